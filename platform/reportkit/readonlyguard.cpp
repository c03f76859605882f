/*
 * Installs an SQLite authorizer that lets only reading actions pass while a statement is prepared,
 * and removes it when the guard ends.
 */
#include "platform/reportkit/readonlyguard.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

int allowReadingOnly(void *, int action, const char *, const char *, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

} // namespace

ReadOnlyGuard::ReadOnlyGuard(const QSqlDatabase &database)
{
    if (!database.isOpen() || !database.driver())
        return;
    const QVariant handle = database.driver()->handle();
    // The handle is read as an SQLite pointer only once its type name says it is one.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.data());
    if (connection && sqlite3_set_authorizer(connection, &allowReadingOnly, nullptr) == SQLITE_OK)
        m_connection = connection;
}

ReadOnlyGuard::~ReadOnlyGuard()
{
    // SQLite keeps one authorizer per connection, so guards on the same connection must not
    // overlap, and it has to stay open until here.
    if (m_connection)
        sqlite3_set_authorizer(m_connection, nullptr, nullptr);
}
