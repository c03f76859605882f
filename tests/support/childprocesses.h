#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QProcess;

namespace tests {

// The processes this test process started, as /proc shows them. While an object lives, this process is the
// subreaper of its descendants: a process whose parent ends comes to this one rather than to init, so that a
// start that leaves its program for someone else to reap shows here as a zombie too. Zombies left when the object
// goes are reaped.
class ChildProcesses
{
public:
    struct State {
        char state = 0;   // 0 when the process is gone
        qint64 parent = 0;
    };

    ChildProcesses();
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses &) = delete;
    ChildProcesses &operator=(const ChildProcesses &) = delete;

    static State of(qint64 pid);
    // Writes a program to path that, started, notes its process id in path + ".pid" and ends.
    static bool writeShortLivedProgram(const QString &path);
    // The process id the program at path noted, once it started; 0 when it does not start.
    static qint64 waitForShortLivedProgram(const QString &path);
    // The process id a program wrote into file, once the file is there; 0 when it does not come.
    static qint64 waitForNotedPid(const QString &file);
    // The id of a child that has ended and been reaped: no process bears it now.
    static qint64 endedPid();
    // The id of a child that has ended and is not reaped: a zombie until the caller reaps it.
    static qint64 unreapedPid();
    // The children of this process that ended without being reaped.
    static QList<qint64> zombies();
    // Reads what a child writes, a test log's lines included, until the line (with its newline); false when the
    // child ends without writing it.
    static bool waitForLine(QProcess &child, const QByteArray &line);
};

} // namespace tests
