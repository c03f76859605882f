/*
 * Gives tests child processes in known states and reads their state and parent from /proc. A test
 * writes the script, has it started, waits for the pid file it leaves, then looks that pid up or
 * lists the zombies. The subreaper flag belongs to the whole process, so the first object
 * destroyed clears it for any other.
 */
#include "tests/support/childprocesses.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tests {

ChildProcesses::ChildProcesses()
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

ChildProcesses::~ChildProcesses()
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    // What a failed test left behind does not fail the tests after it.
    for (const qint64 pid : zombies())
        ::waitpid(pid_t(pid), nullptr, WNOHANG);
}

ChildProcesses::State ChildProcesses::of(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const QByteArray line = stat.readAll();
    // From "7 (a) b) S 1 ..." the last bracket leaves "S 1 ...": field 0 is the state, field 1 the
    // parent.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2)
        return {};
    return {fields.at(0).at(0), fields.at(1).toLongLong()};
}

bool ChildProcesses::writeShortLivedProgram(const QString &path)
{
    QFile program(path);
    if (!program.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The rename makes the .pid file appear with its content complete, so a waiter cannot read it
    // half written.
    program.write("#!/bin/sh\necho $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0.pid\"\n");
    program.close();
    return program.setPermissions(program.permissions() | QFile::ExeOwner);
}

qint64 ChildProcesses::waitForShortLivedProgram(const QString &path)
{
    return waitForNotedPid(path + QStringLiteral(".pid"));
}

qint64 ChildProcesses::waitForNotedPid(const QString &file)
{
    QFile noted(file);
    if (!QTest::qWaitFor([&noted] { return noted.exists(); }) || !noted.open(QIODevice::ReadOnly))
        return 0;
    return noted.readAll().trimmed().toLongLong();
}

qint64 ChildProcesses::endedPid()
{
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stdio buffers copied from the test process.
    if (child == 0)
        ::_exit(0);
    return child > 0 && ::waitpid(child, nullptr, 0) == child ? child : 0;
}

qint64 ChildProcesses::unreapedPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    siginfo_t ended = {};
    // WNOWAIT waits for the end but leaves the child a zombie.
    return child > 0 && ::waitid(P_PID, id_t(child), &ended, WEXITED | WNOWAIT) == 0 ? child : 0;
}

QList<qint64> ChildProcesses::zombies()
{
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        const State process = isPid ? of(pid) : State();
        if (process.state == 'Z' && process.parent == getpid())
            found << pid;
    }
    return found;
}

bool ChildProcesses::waitForLine(QProcess &child, const QByteArray &line)
{
    for (;;) {
        while (child.canReadLine()) {
            if (child.readLine() == line)
                return true;
        }
        // Asked after the buffered lines are read, so the last lines of an ended child still
        // count.
        if (child.state() == QProcess::NotRunning)
            return false;
        child.waitForReadyRead(1000);
    }
}

} // namespace tests
