#pragma once

#include <QSqlDatabase>
#include <QString>

// The connection "WLGDOC" through which templates read the open document, here on a file of the test's own.
namespace documentconnection {

inline QSqlDatabase open(const QString &path)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("WLGDOC"));
    database.setDatabaseName(path);
    database.open();
    return database;
}

inline QSqlDatabase current()
{
    return QSqlDatabase::database(QStringLiteral("WLGDOC"), false);
}

inline void close()
{
    current().close();
    QSqlDatabase::removeDatabase(QStringLiteral("WLGDOC"));
}

} // namespace documentconnection
