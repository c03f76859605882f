#pragma once

class QSqlDatabase;
struct sqlite3;

// While it lives, statements prepared on an SQLite connection may only read: writes, schema changes, ATTACH,
// PRAGMA and transaction control fail when prepared ("not authorized"), before they can change anything.
// Report templates are files users pass around; their data sources must not change the open project.
class ReadOnlyGuard
{
public:
    explicit ReadOnlyGuard(const QSqlDatabase &database);
    ~ReadOnlyGuard();
    ReadOnlyGuard(const ReadOnlyGuard &) = delete;
    ReadOnlyGuard &operator=(const ReadOnlyGuard &) = delete;

    // False when the connection is not an open SQLite one: then nothing guards it.
    bool isActive() const { return m_connection != nullptr; }
    // The guarded connection; null when inactive.
    sqlite3 *connection() const { return m_connection; }

private:
    sqlite3 *m_connection = nullptr;
};
