#pragma once

#include <QCoreApplication>
#include <QString>

class QSqlDatabase;
class QSqlError;
struct sqlite3;

// The database file an SQLite connection holds open. Its name may go while the connection lives (the folder
// removed, the file deleted): SQLite keeps reading and writing the file through its descriptor, so the
// connection still holds every committed edit.
class ConnectionFile
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionFile)

public:
    // Whether the file is no longer found under the name the connection opened it by.
    static bool isGone(const QSqlDatabase &database);

    // SQLite makes no journal for a file that has lost its name and then takes no more writes, while in exclusive
    // locking mode a journal once made stays open as long as the connection. Makes it now, through a write that
    // changes nothing, so that edits go on when the name goes. The write waits for the disk as the connection's
    // others do, unless the file was just made: one not yet on the disk has nothing a torn page could cost, and
    // waiting would write a whole copied project out while the user waits for the open.
    static void openJournal(const QSqlDatabase &database, bool justMade);

    // Writes the connection's database into target through SQLite's online backup; target is replaced as a
    // whole, synced to the disk, or left as it was. The copy has a rollback journal, also where the database is
    // in write-ahead-log mode. False with the reason (when asked for one).
    static bool copyTo(const QSqlDatabase &database, const QString &target, QString *reason = nullptr);
    // The same from a connection opened through SQLite's own interface.
    static bool copyTo(sqlite3 *source, const QString &target, QString *reason = nullptr);

    // Ends the statements the connection runs as interrupted; callable from any thread.
    static void interrupt(const QSqlDatabase &database);

    // Why a call on the connection failed with result: the system's reason where a system call failed, a file
    // another program keeps locked, else SQLite's words.
    static QString failure(sqlite3 *connection, int result);
    // Why a statement on the database failed with error, as failure() words it, where the file failed it (a system
    // call, a full disk, a lock); empty for an error of the statement itself.
    static QString fileFailure(const QSqlDatabase &database, const QSqlError &error);
};
