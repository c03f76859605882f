/*
 * Runs a Python script as a child process that reports on its standard output: "holding" once the
 * statements ran, "done" after the last one. Between the two it waits until its input closes or
 * the time is over. isHolding reads the first line and finish expects only the second, so
 * isHolding has to be called before finish.
 */
#include "tests/diary/document/otherprogramwrite.h"

namespace {

// Without an isolation level Python opens no transaction of its own, so a BEGIN must be among the
// statements. An exception, such as for a locked file, ends the script with a nonzero exit code.
const char Script[] = "import select, sqlite3, sys\n"
                      "path, hold, last = sys.argv[1], float(sys.argv[2]), sys.argv[3]\n"
                      "c = sqlite3.connect(path, timeout=0, isolation_level=None)\n"
                      "for statement in sys.argv[4:]:\n"
                      "    c.execute(statement)\n"
                      "print('holding', flush=True)\n"
                      "select.select([sys.stdin], [], [], hold)\n"
                      "if last:\n"
                      "    c.execute(last)\n"
                      "print('done', flush=True)\n";

} // namespace

OtherProgramWrite::OtherProgramWrite(const QString &path, const QStringList &statements, int holdMilliseconds,
                                     const QString &last)
{
    // 1500 milliseconds are passed as "1.5". The statements come last because the script takes
    // every argument from the fourth on as one.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral("-c"), QString::fromLatin1(Script), path,
                                QString::number(holdMilliseconds / 1000.0), last}
                        + statements);
}

OtherProgramWrite::~OtherProgramWrite()
{
    m_process.closeWriteChannel();
    m_process.waitForFinished(60000);
}

bool OtherProgramWrite::isHolding(QString *error)
{
    // The state is tested too, as a script that failed ends without writing a line.
    while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning)
        m_process.waitForReadyRead(30000);
    if (m_process.readLine().trimmed() == "holding")
        return true;
    *error = QString::fromLocal8Bit(m_process.readAllStandardError());
    return false;
}

bool OtherProgramWrite::finish()
{
    m_process.closeWriteChannel();
    // An end the event loop has seen already is waited for no more.
    return (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(60000))
           && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0
           && m_process.readAllStandardOutput().trimmed() == "done";
}
