#include "diary/document/connectionfile.h"

#include "diary/document/projectfileuri.h"
#include "platform/files/filelocks.h"
#include "platform/files/pendingfile.h"
#include "platform/system/systemerror.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <cerrno>
#include <sqlite3.h>

using platform::files::FileLocks;
using platform::files::PendingFile;

namespace {

sqlite3 *handleOf(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    return handle.isValid() ? *static_cast<sqlite3 *const *>(handle.constData()) : nullptr;
}

} // namespace

bool ConnectionFile::isGone(const QSqlDatabase &database)
{
    sqlite3 *connection = handleOf(database);
    int moved = 0;
    return connection && sqlite3_file_control(connection, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK
           && moved != 0;
}

void ConnectionFile::interrupt(const QSqlDatabase &database)
{
    if (sqlite3 *connection = handleOf(database))
        sqlite3_interrupt(connection);
}

void ConnectionFile::openJournal(const QSqlDatabase &database, bool justMade)
{
    QSqlQuery query(database);
    const int userVersion = query.exec(QStringLiteral("PRAGMA user_version")) && query.next() ? query.value(0).toInt() : 0;
    const QString synchronous =
        query.exec(QStringLiteral("PRAGMA synchronous")) && query.next() ? query.value(0).toString() : QString();
    if (justMade)
        query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    query.exec(QStringLiteral("PRAGMA user_version = %1").arg(userVersion));
    if (justMade && !synchronous.isEmpty())
        query.exec(QStringLiteral("PRAGMA synchronous = %1").arg(synchronous));
}

bool ConnectionFile::copyTo(const QSqlDatabase &database, const QString &target, QString *reason)
{
    return copyTo(handleOf(database), target, reason);
}

bool ConnectionFile::copyTo(sqlite3 *source, const QString &target, QString *reason)
{
    if (!source) {
        if (reason)
            *reason = QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE));
        return false;
    }
    // SQLite opens the copy by its name.
    PendingFile copy(target);
    if (!copy.open(PendingFile::Named, reason))
        return false;
    sqlite3 *destination = nullptr;
    int result = sqlite3_open_v2(
        ProjectFileUri::of(copy.name(), FileLocks::recordLocksWork(copy.descriptor())).constData(), &destination,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    // The copy is synced and put in place as a whole; a journal would only be one more file beside it.
    if (result == SQLITE_OK)
        result = sqlite3_exec(destination, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(destination, "main", source, "main");
        result = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(destination);
        if (backup) {
            const int finished = sqlite3_backup_finish(backup);
            result = result == SQLITE_DONE ? finished : result;
        }
    }
    // The backup takes the source's file format with it; a copy in write-ahead-log mode would keep its writes
    // in a log beside it, which no copy of the file takes.
    if (result == SQLITE_OK)
        result = sqlite3_exec(destination, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    // A read of the source that failed left its reason with the source.
    const bool sourceFailed = (result & 0xff) == SQLITE_IOERR && sqlite3_system_errno(destination) == 0;
    const QString failed = result == SQLITE_OK ? QString() : failure(sourceFailed ? source : destination, result);
    sqlite3_close(destination);
    if (result != SQLITE_OK) {
        if (reason)
            *reason = failed;
        return false;
    }
    return copy.replaceTarget(reason);
}

namespace {

bool isLock(int result)
{
    return (result & 0xff) == SQLITE_BUSY || (result & 0xff) == SQLITE_LOCKED;
}

// The results of a system call on the file that failed.
bool isSystemFailure(int result)
{
    switch (result & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

} // namespace

QString ConnectionFile::failure(sqlite3 *connection, int result)
{
    if (isLock(result))
        return tr("Die Datei wird von einem anderen Programm gesperrt");
    if (isSystemFailure(result)) {
        if (const int error = connection ? sqlite3_system_errno(connection) : 0)
            return platform::system::SystemError::text(error);
        // SQLite keeps no number for the write a full disk refused.
        if ((result & 0xff) == SQLITE_FULL)
            return platform::system::SystemError::text(ENOSPC);
    }
    return QString::fromUtf8(sqlite3_errstr(result));
}

QString ConnectionFile::fileFailure(const QSqlDatabase &database, const QSqlError &error)
{
    bool numbered = false;
    const int result = error.nativeErrorCode().toInt(&numbered);
    if (!numbered || !(isLock(result) || isSystemFailure(result)))
        return QString();
    return failure(handleOf(database), result);
}
