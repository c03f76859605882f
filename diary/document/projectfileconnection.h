#pragma once

#include "diary/document/projectfilestate.h"

#include <QString>

struct sqlite3;

// A connection to a project file through SQLite's own interface, holding a transaction that must not overlap a
// write of another program (another diary, a sync client, sqlite3): it begins once such a write is done, or gives
// up when the write goes on past the wait. A file SQLite cannot read as a database has no such writer. The
// connection trusts the file's schema no more than the project's connections do.
class ProjectFileConnection
{
public:
    enum Transaction {
        // Waits only for a write that has pages in the file already.
        Reading,
        // Also waits for a write that has begun, and keeps others from beginning one (SQLite's reserved lock);
        // they may still read.
        Writing
    };
    // How long a write under way is waited for.
    static const int WriterWaitMilliseconds = 10000;

    ProjectFileConnection(const QString &path, Transaction transaction);
    // Ends the transaction, which writes nothing.
    ~ProjectFileConnection();
    ProjectFileConnection(const ProjectFileConnection &) = delete;
    ProjectFileConnection &operator=(const ProjectFileConnection &) = delete;

    // Another program kept writing the file past the wait.
    bool isBusy() const;
    // The transaction holds the file.
    bool isBegun() const;
    sqlite3 *handle() const { return m_connection; }
    // A descriptor of the file that stays open with the connection (-1 where the file cannot be read), through
    // which it is read while the transaction holds it: closing any descriptor of the file would end the
    // transaction's locks, which belong to the process.
    int descriptor() const { return m_descriptor; }
    // The file's state now, read through descriptor().
    ProjectFileState state() const;

private:
    int m_descriptor = -1;
    sqlite3 *m_connection = nullptr;
    int m_result = 0;
};
