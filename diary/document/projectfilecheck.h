#pragma once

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
    // Waits for the thread.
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
    QString m_path;
    QThread *m_thread = nullptr;
    std::atomic<bool> m_passed{false};
    bool m_finished = false;
};
