#include "diary/document/foreignschemaobjects.h"

#include "diary/document/statementbound.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

QString quotedName(QString name)
{
    // A quotation mark inside the name is doubled: a"b becomes "a""b".
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

void ForeignSchemaObjects::distrust(const QSqlDatabase &database)
{
    QSqlQuery(database).exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    StatementBound::install(database);
}

bool ForeignSchemaObjects::dropTriggers(const QSqlDatabase &database, QStringList *removed, QString *error)
{
    removed->clear();
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT name, tbl_name FROM main.sqlite_master WHERE type = 'trigger' ORDER BY name"))) {
        *error = query.lastError().text();
        return false;
    }
    // All names are collected before the first drop, because the same query object runs the drops
    // and loses its result then.
    QStringList drops;
    while (query.next()) {
        const QString name = query.value(0).toString();
        drops << QStringLiteral("DROP TRIGGER IF EXISTS main.%1").arg(quotedName(name));
        removed->append(tr("Trigger „%1“ der Tabelle „%2“")
                            .arg(name, query.value(1).toString()));
    }
    if (drops.isEmpty())
        return true;

    // A copy refers to the same connection; it is needed because transaction(), commit() and
    // rollback() are not const.
    QSqlDatabase connection = database;
    connection.transaction();
    for (const QString &drop : qAsConst(drops)) {
        if (!query.exec(drop)) {
            *error = query.lastError().text();
            connection.rollback();
            // The list was filled before the drops; after the rollback it would name triggers that
            // are still there.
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
