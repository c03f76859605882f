#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class QThread;

// "PRAGMA quick_check" of a project file through a connection of its own: at once, or in a thread of its
// own while the program goes on.
class ProjectFileCheck : public QObject
{
    Q_OBJECT

public:
    // False for a file that fails the check or is no database. A check that may write first rolls back
    // what a crashed program left in the file's journal, as any open would; a read-only one never writes.
    static bool passes(const QString &path, bool mayWrite);

    // Starts the read-only check of path in a thread.
    explicit ProjectFileCheck(const QString &path, QObject *parent = nullptr);
    // Stops a check still running, whose result nobody asks for any more, and waits for the thread.
    ~ProjectFileCheck() override;

    QString path() const { return m_path; }
    // The result has been announced by finished().
    bool isFinished() const { return m_finished; }
    // The result, waiting for it if need be.
    bool passed();

signals:
    // In this object's thread.
    void finished(bool passed);

private:
    // `running` is the check in a thread, which may stop it; null for a check at once.
    static bool check(const QString &path, bool mayWrite, ProjectFileCheck *running);
    // The thread's connection while it checks: false when the check was stopped before it began.
    bool shareConnection(void *handle);

    QString m_path;
    QMutex m_connectionMutex;
    void *m_connection = nullptr;
    bool m_stopped = false;
    QThread *m_thread = nullptr;
    std::atomic<bool> m_passed{false};
    bool m_finished = false;
};
