/*
 * Opens an SQLite file read-only under a connection name of its own and keeps just that name; each
 * method looks the connection up again. tableNames and value build on column, while rows and
 * declaredColumns run queries of their own. A query that fails yields an empty list or an invalid
 * value, like one without rows, so isOpen is what tells an unreadable path from an empty result.
 */
#include "tests/diary/document/projectfilereader.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Only counts up, so that two readers never share a name: addDatabase would replace a connection
// that has the same one.
int s_readers = 0;

} // namespace

ProjectFileReader::ProjectFileReader(const QString &path)
    : m_connection(QStringLiteral("READBACK%1").arg(++s_readers))
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    // Opened read-only, SQLite does not create a missing file, so this fails for one; the caller
    // learns it from isOpen.
    database.open();
}

ProjectFileReader::~ProjectFileReader()
{
    // The temporary QSqlDatabase is gone at the end of this statement, as removeDatabase wants no
    // object left that uses the connection. The false keeps the lookup from opening it again.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool ProjectFileReader::isOpen() const
{
    return QSqlDatabase::database(m_connection, false).isOpen();
}

QStringList ProjectFileReader::tableNames() const
{
    QStringList names;
    for (const QVariant &name : column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")))
        names << name.toString();
    return names;
}

QVector<QPair<QString, QString>> ProjectFileReader::declaredColumns(const QString &table) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :name"));
    query.bindValue(QStringLiteral(":name"), table);
    QVector<QPair<QString, QString>> columns;
    if (!query.exec() || !query.next())
        return columns;
    const QString statement = query.value(0).toString();
    const int open = statement.indexOf(QLatin1Char('('));
    const int close = statement.lastIndexOf(QLatin1Char(')'));
    // "CREATE TABLE meta(key TEXT PRIMARY KEY,value TEXT NOT NULL)" gives key with "TEXT PRIMARY
    // KEY" and value with "TEXT NOT NULL". Every comma separates, so the definitions must have
    // none inside them.
    const QString body = statement.mid(open + 1, close - open - 1).simplified();
    for (const QString &piece : body.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString definition = piece.trimmed();
        const int blank = definition.indexOf(QLatin1Char(' '));
        columns.append({definition.left(blank), definition.mid(blank + 1).trimmed()});
    }
    return columns;
}

QVariantList ProjectFileReader::column(const QString &sql) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    QVariantList values;
    if (!query.exec(sql))
        return values;
    while (query.next())
        values << query.value(0);
    return values;
}

QStringList ProjectFileReader::rows(const QString &sql) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    QStringList rows;
    if (!query.exec(sql))
        return rows;
    while (query.next()) {
        QStringList columns;
        for (int column = 0; column < query.record().count(); ++column)
            columns << query.value(column).toString();
        rows << columns.join(QLatin1String(" | "));
    }
    return rows;
}

QVariant ProjectFileReader::value(const QString &sql) const
{
    // Reads all rows and takes the first; value(0) of an empty list is an invalid QVariant.
    return column(sql).value(0);
}
