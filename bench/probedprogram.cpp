#include "bench/probedprogram.h"

#include "bench/benchmark.h"
#include "bench/probe/windowprobe.h"
#include "verprobe/core/checkfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const int RunLimitMilliseconds = 300000;

// The built programs: those of this benchmark's build, or those of the folder ProgramsVariable names.
QDir programsFolder()
{
    const QString other = qEnvironmentVariable(ProbedProgram::ProgramsVariable);
    return QDir(other.isEmpty() ? QCoreApplication::applicationDirPath() : other);
}

// The programs run from a copy of the programs' folder, beside links to the other folders of its build tree: what
// they write there (the update checker's files, a user dictionary) stays out of the build tree. The baselines'
// program is this benchmark's own. In the marked copy the update checker finds the mark of a user who turned off
// its message about a failed check: started by the diary at its start it then ends without a window, as it does
// online when there is nothing new; started by the calculators, which ask it in person, it shows its box, as it
// does for their users. The unmarked copy is an installation as a new user meets it: what the checker wrote into
// the programs' folder in earlier runs or tests (its marks, the versions it reported) is not copied.
QString programFolder(bool marked)
{
    static QTemporaryDir root;
    bench::require(root.isValid(), QStringLiteral("no temporary folder"));
    const QString name = marked ? QStringLiteral("bin") : QStringLiteral("bin-unmarked");
    const QDir copy(root.filePath(name));
    if (copy.exists())
        return copy.path();
    const QDir build = programsFolder();
    bench::require(build.exists(QStringLiteral("vlxdiary")), QStringLiteral("no programs in ") + build.path());
    bench::require(copy.mkpath(QStringLiteral(".")), QStringLiteral("no program folder"));
    const QString emptyApp = QLatin1String(ProbedProgram::EmptyApp);
    const QStringList checkerWritten{verprobe::KnownVersionsFile, verprobe::ErrorMarkFile, verprobe::UpToDateMarkFile};
    for (const QFileInfo &entry : build.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (checkerWritten.contains(entry.fileName()))
            continue;
        const QString target = copy.filePath(entry.fileName());
        bench::require(entry.fileName() == emptyApp
                           || (entry.isDir() ? QFile::link(entry.absoluteFilePath(), target)
                                             : QFile::copy(entry.absoluteFilePath(), target)),
                       QStringLiteral("cannot copy ") + entry.absoluteFilePath());
    }
    bench::require(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(emptyApp), copy.filePath(emptyApp)),
                   QStringLiteral("cannot copy ") + emptyApp);
    // Once for both copies.
    const QString tree = QFileInfo(build.absolutePath()).absolutePath();
    for (const QFileInfo &entry : QDir(tree).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.absoluteFilePath() != build.absolutePath() && !QFileInfo::exists(root.filePath(entry.fileName())))
            QFile::link(entry.absoluteFilePath(), root.filePath(entry.fileName()));
    }
    if (marked)
        verprobe::SetNoMessagesMark(copy.filePath(verprobe::ErrorMarkFile), true);
    return copy.path();
}

} // namespace

QString ProbedProgram::probeFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("probe"));
}

ProbedProgram::Run ProbedProgram::run(const QString &name, const QMap<QString, QString> &variables,
                                      const QStringList &arguments)
{
    QTemporaryDir folder;
    bench::require(folder.isValid(), QStringLiteral("no temporary folder"));
    const QString reportPath = folder.filePath(QStringLiteral("probe.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The benchmark itself may run offscreen; the program runs on the display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), probeFolder());
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("wlprobe"));
    environment.insert(QLatin1String(WindowProbe::ReportVariable), reportPath);
    for (auto variable = variables.begin(); variable != variables.end(); ++variable)
        environment.insert(variable.key(), variable.value());

    const QString programs = programFolder(!variables.contains(QLatin1String(WindowProbe::BoxVariable)));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(programs);
    // What the program says goes into the message of a failed run.
    const QString outputPath = folder.filePath(QStringLiteral("output.txt"));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(outputPath);
    const QString program = QDir(programs).filePath(name);
    const qint64 started = Benchmark::clockNanoseconds();
    process.start(program, arguments);
    const bool ended = process.waitForFinished(RunLimitMilliseconds);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }

    QFile report(reportPath);
    const QList<QByteArray> lines = report.open(QIODevice::ReadOnly) ? report.readAll().split('\n') : QList<QByteArray>();
    QFile output(outputPath);
    const QByteArray said = output.open(QIODevice::ReadOnly) ? output.readAll().right(2000) : QByteArray();
    bench::require(ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                   QStringLiteral("%1 did not run through: %2\n%3")
                       .arg(name, QString::fromLocal8Bit(lines.join(" / ")), QString::fromLocal8Bit(said)));
    Run run;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        const auto number = [&fields](int field) { return fields.value(field).toLongLong(); };
        if (fields.first() == "shown")
            run.shown = {started, number(1), number(2), 0, number(3)};
        else if (fields.first() == "opened")
            run.opened = {number(1), number(2), number(3), 0, number(4)};
        else if (fields.first() == "searched")
            run.searches << Step{number(1), number(2), number(3), int(number(4)), 0};
        else if (fields.first() == "saved") {
            run.saved = {number(1), number(2), number(3), 0, number(5)};
            run.answered = number(4);
        }
        else if (fields.first() == "box")
            run.box = {number(1), number(2), run.box.resumed};
        else if (fields.first() == "resumed")
            run.box.resumed = number(1);
        else if (fields.first() == "ended") {
            run.closing = number(1);
            run.endMemory = number(2);
        }
    }
    bench::require(run.shown.end > 0, name + QStringLiteral(": its window was not shown"));
    return run;
}
