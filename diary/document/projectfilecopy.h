#pragma once

#include <QString>

#include <memory>

class ProjectFileConnection;

// The copy of a project file that a document works on, made while no other program writes the file: a
// connection to the file holds a read transaction over the copy, so that a write under way (another diary, a
// sync client, sqlite3) is waited for and never copied half. A file in write-ahead-log mode is copied through
// SQLite's online backup instead, which also takes what its log holds, and becomes a file with a rollback
// journal.
class ProjectFileCopy
{
public:
    enum Result { Copied, Busy, Failed };

    // Told on the copying thread while the copy holds the file. The transaction ends once copied() returns, so
    // that another reader of the file may read it, as it is copied, until then.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        // Once the transaction holds the file (not told where it never does), remembering it as it is copied:
        // whether the copy is of the file's bytes as they lie (not one through SQLite's backup).
        virtual void holding(const ProjectFileConnection &file, bool asItLies) = 0;
        // Asked before the copy is written, whether or not the file is held: false leaves the copy unwritten, and
        // the copy answers Failed with no reason.
        virtual bool mayWrite() = 0;
        // The copy is written, complete or not.
        virtual void copied(bool complete) = 0;
    };

    // Copies path to copy, a name that must be free. Busy when another program kept writing the file past
    // ProjectFileConnection's wait; Failed with the reason where the file could not be read or the copy not be
    // written. Nothing is left behind then. The connection that held the file over the copy goes to connection
    // (when asked for), remembering the file as copied, its transaction ended.
    // A file SQLite cannot read as a database is copied as it is: no program writes it through SQLite, and the
    // check of its pages tells what it is.
    static Result make(const QString &path, const QString &copy,
                       std::unique_ptr<ProjectFileConnection> *connection = nullptr, QString *reason = nullptr,
                       Observer *observer = nullptr);
    // The same through a connection the caller keeps, which remembers nothing new and ends the transaction; Busy
    // comes with a reason too. The copy keeps the file's modification time.
    static Result makeThrough(ProjectFileConnection &file, const QString &copy, QString *reason = nullptr);
};
