#pragma once

#include "diary/document/projectfilestate.h"

#include <QString>

#include <memory>

struct sqlite3;

// A connection to a project file through SQLite's own interface, holding a transaction that must not overlap a
// write of another program (another diary, a sync client, sqlite3): it begins once such a write is done, or gives
// up when the write goes on past the wait. A file SQLite cannot read as a database has no such writer. The
// document keeps the connection of its file from the open to the save, so that SQLite counts the commits of other
// connections in between, also those only a write-ahead log holds. The connection trusts the file's schema no more
// than the project's connections do; where the file system takes no record locks it locks nothing.
class ProjectFileConnection
{
public:
    enum Transaction {
        // Waits only for a write that has pages in the file already.
        Reading,
        // Also waits for a write that has begun, and keeps others from beginning one (SQLite's reserved lock);
        // they may still read. A file in write-ahead-log mode takes a rollback journal first, its log checkpointed
        // into it and removed with its index, so that no log is left to be played into a file that replaces it.
        Writing
    };
    enum Outcome {
        Begun,
        // Another program kept writing the file past the wait.
        Busy,
        // Writing: another program keeps the file open in write-ahead-log mode, and with it the log.
        LogKeptAlive,
        // No file, or none SQLite can read as a database: nobody writes it through SQLite.
        NoDatabase,
        // The file could not be read: failure() says why.
        Failed,
        // No transaction.
        Ended
    };
    // How long a write under way is waited for.
    static const int WriterWaitMilliseconds = 10000;
    // How long other connections are waited for to let go of a log: one that only reads goes soon.
    static const int LogWaitMilliseconds = 2000;

    ProjectFileConnection(const QString &path, Transaction transaction);
    // Ends the transaction, which writes nothing.
    ~ProjectFileConnection();
    ProjectFileConnection(const ProjectFileConnection &) = delete;
    ProjectFileConnection &operator=(const ProjectFileConnection &) = delete;

    // A connection that has noted the file as it is now (remember()), its transaction ended.
    static std::unique_ptr<ProjectFileConnection> remembering(const QString &path);

    // Begins a transaction once the last has ended. A file replaced under the connection's name since it was
    // opened is opened anew, since the transaction must hold the file that bears the name.
    Outcome begin(Transaction transaction);
    // Ends the transaction; the connection stays, and with it SQLite's count.
    void end();
    Outcome outcome() const { return m_outcome; }
    bool isBusy() const { return m_outcome == Busy; }
    bool isBegun() const { return m_outcome == Begun; }
    // Why the file could not be read, in words for a box.
    QString failure() const { return m_failure; }
    // The transaction sees the file in write-ahead-log mode.
    bool isInWriteAheadLogMode() const;

    // Notes the file as the transaction sees it, to be compared by later transactions.
    void remember();
    // The file as remembered; not valid while nothing is.
    ProjectFileState rememberedState() const { return m_remembered.state; }
    // Whether the file that bears the name is no longer the one remembered, as the last transaction began: another
    // program replaced it, wrote it or committed to it. False while nothing was remembered.
    bool changedSinceRemembered() const { return m_changed; }

    // Brings what the write-ahead log holds into the file itself, once the transactions of other programs that
    // keep it from doing so have ended (waited for as a write under way is); the file then changes no more when
    // the last connection closes. Outside a transaction; true at once for a file without a log. Otherwise false
    // with the reason.
    bool checkpointLog(QString *reason);

    // The file system takes record locks, and SQLite locks the file.
    bool recordLocksWork() const { return m_recordLocksWork; }
    sqlite3 *handle() const { return m_connection; }
    // A descriptor of the file that stays open with the connection (-1 where the file cannot be read), through
    // which it is read while the transaction holds it: closing any descriptor of the file would end the
    // transaction's locks, which belong to the process.
    int descriptor() const { return m_descriptor; }
    // The file the connection has open still bears its name.
    bool bearsTheName() const;

private:
    struct Seen {
        ProjectFileState state;
        qint64 dataVersion = -1;
    };

    void open();
    void close();
    // Sets the outcome.
    void beginOnce(Transaction transaction);
    void beginWriting();
    // Checkpoints and removes the log, which SQLite does only while no other connection has the file open.
    Outcome leaveWriteAheadLogMode();
    // Compares the file as the transaction began with the one remembered.
    void noteChanges();
    Outcome outcomeOf(int result);
    // The first column of the statement's first row, as text; null where there is none.
    QByteArray pragma(const char *sql, int *result = nullptr) const;
    qint64 dataVersion() const;
    int execute(const char *sql);

    QString m_path;
    int m_descriptor = -1;
    // Why the file could not be opened for reading (errno); 0 when it could.
    int m_openError = 0;
    sqlite3 *m_connection = nullptr;
    int m_openResult = 0;
    bool m_recordLocksWork = true;
    Outcome m_outcome = Ended;
    QString m_failure;
    bool m_hasRemembered = false;
    Seen m_remembered;
    // SQLite's count of the connection opened since is not that of the one remembered.
    bool m_reopenedSinceRemembered = false;
    bool m_changed = false;
};
