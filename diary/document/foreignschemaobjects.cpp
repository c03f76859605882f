#include "diary/document/foreignschemaobjects.h"

#include "diary/document/vlxdocument.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// The tables and indexes of the diary's schema, in lower case: every file version has a part of them, and
// the migration adds the rest.
struct OwnObjects {
    QSet<QString> tables;
    QSet<QString> indexes;
};

const OwnObjects &ownObjects()
{
    static const OwnObjects own = [] {
        static const QRegularExpression name(
            QStringLiteral("^CREATE (TABLE|INDEX IF NOT EXISTS) (\\w+)"), QRegularExpression::CaseInsensitiveOption);
        OwnObjects objects;
        for (const QString &statement : VLXDocument::schemaStatements()) {
            const QRegularExpressionMatch match = name.match(statement.simplified());
            if (match.hasMatch())
                (match.captured(1).startsWith(QLatin1String("TABLE"), Qt::CaseInsensitive) ? objects.tables
                                                                                              : objects.indexes)
                    .insert(match.captured(2).toLower());
        }
        return objects;
    }();
    return own;
}

// SQLite's own tables (the AUTOINCREMENT counters, statistics) and the indexes of its constraints.
bool isSqliteObject(const QString &name)
{
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

bool isForeign(const QString &type, const QString &name, const QString &sql)
{
    if (type == QLatin1String("table"))
        return !isSqliteObject(name)
               && (!ownObjects().tables.contains(name.toLower())
                   || sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive));
    if (type == QLatin1String("index"))
        return !isSqliteObject(name) && !ownObjects().indexes.contains(name.toLower());
    // The diary makes no triggers and no views.
    return true;
}

QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

void ForeignSchemaObjects::distrust(const QSqlDatabase &database)
{
    QSqlQuery(database).exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
}

bool ForeignSchemaObjects::strip(const QSqlDatabase &database, QStringList *removed, QString *error)
{
    removed->clear();
    QSqlQuery query(database);
    // Triggers first, so that no drop runs one, then views, which may read tables; a table takes its
    // indexes and triggers along, hence IF EXISTS.
    const char *const types[] = {"trigger", "view", "table", "index"};
    QStringList drops;
    for (const char *type : types) {
        query.prepare(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = :type"));
        query.bindValue(QStringLiteral(":type"), QLatin1String(type));
        if (!query.exec()) {
            *error = query.lastError().text();
            return false;
        }
        while (query.next()) {
            const QString name = query.value(0).toString();
            if (isForeign(QLatin1String(type), name, query.value(1).toString())) {
                drops << QStringLiteral("DROP %1 IF EXISTS main.%2").arg(QString::fromLatin1(type).toUpper(), quotedName(name));
                removed->append(QLatin1String(type) + QLatin1Char(' ') + name);
            }
        }
    }
    if (drops.isEmpty())
        return true;

    QSqlDatabase connection = database;
    connection.transaction();
    for (const QString &drop : qAsConst(drops)) {
        if (!query.exec(drop)) {
            *error = query.lastError().text();
            connection.rollback();
            removed->clear();
            return false;
        }
    }
    if (!connection.commit()) {
        *error = connection.lastError().text();
        connection.rollback();
        removed->clear();
        return false;
    }
    return true;
}
