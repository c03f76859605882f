#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

class QThread;

// "PRAGMA quick_check" of a project file through a connection of its own: at once, or in a thread of its
// own, behind the window's work, while the program goes on.
class ProjectFileCheck : public QObject
{
    Q_OBJECT

public:
    enum Verdict {
        Passed,
        // The file fails the check, or SQLite cannot read it as a database.
        Damaged,
        // The file never was a database: it begins neither as every SQLite database does nor with zeros.
        NotAProject,
        // The file could not be checked, a lock or a read failed: reason() says why. Nothing is known of it.
        Unreadable,
    };
    struct Result {
        Verdict verdict = Unreadable;
        QString reason;
    };

    // A check that may write first rolls back what a crashed program left in the file's journal, as any open
    // would; a read-only one never writes. recordLocks: false where the file's file system takes no record locks,
    // so that SQLite locks nothing.
    static Result run(const QString &path, bool mayWrite, bool recordLocks = true);
    // The file passes a read-only check.
    static bool passes(const QString &path, bool mayWrite);

    // The read-only check of path, run in a thread once started.
    ProjectFileCheck(const QString &path, bool recordLocks, QObject *parent = nullptr);
    // Stops a check still running, whose result nobody asks for any more, and waits for the thread.
    ~ProjectFileCheck() override;

    // Starts the thread, which takes only what other work leaves of the processors; once only.
    void start();
    QString path() const { return m_path; }
    // The result has been announced by finished().
    bool isFinished() const { return m_finished; }
    // Waits, in any thread, until a check started has ended: result() then answers at once.
    void awaitStarted();
    // The result, waiting for the thread's check if it is under way; one not started is checked at once in the
    // caller's thread.
    Result result();

signals:
    // In this object's thread.
    void finished();

private:
    // `running` is the check in a thread, which may stop it; null for a check at once.
    static Result check(const QString &path, bool mayWrite, bool recordLocks, ProjectFileCheck *running);
    // The thread's connection while it checks: false when the check was stopped before it began.
    bool shareConnection(void *handle);

    QString m_path;
    bool m_recordLocks;
    QMutex m_connectionMutex;
    void *m_connection = nullptr;
    bool m_stopped = false;
    QThread *m_thread = nullptr;
    // The result, once a check ran to its end; guarded by the mutex while the thread runs.
    Result m_result;
    bool m_checked = false;
    bool m_finished = false;
};
