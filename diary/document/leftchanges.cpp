/*
 * Works out how a working copy differs from its project file and turns that into lines for the
 * user. The constructor attaches the project file under a second schema name, so that one
 * connection can query both sides, and compares table by table. Report rows and rows that carry a
 * report's id yield report ids; other tables yield a single yes or no. The ids are then looked up
 * on both sides, and where each is found decides between changed, new and deleted.
 */
#include "diary/document/leftchanges.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

#include <optional>

namespace {

const QString Main = QStringLiteral("main");
const QString Saved = QStringLiteral("saved");

QString quoted(const QString &name)
{
    // Doubling keeps a quote inside the name from ending it: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QStringList columnsOf(const QSqlDatabase &connection, const QString &schema, const QString &table)
{
    QStringList columns;
    QSqlQuery query(connection);
    if (query.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoted(table)))) {
        while (query.next())
            columns << query.value(1).toString();
    }
    return columns;
}

QStringList tablesOf(const QSqlDatabase &connection, const QString &schema)
{
    QStringList tables;
    QSqlQuery query(connection);
    if (query.exec(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
                       .arg(schema))) {
        while (query.next())
            tables << query.value(0).toString();
    }
    return tables;
}

// The values of key in the rows one side holds and the other not, compared in the columns both have; the first
// such column where key is empty. None where the comparison failed.
std::optional<QSet<qint64>> differingKeys(const QSqlDatabase &connection, const QString &table, const QString &key)
{
    QStringList common;
    const QStringList saved = columnsOf(connection, Saved, table);
    for (const QString &column : columnsOf(connection, Main, table)) {
        // The project's report counter moves with each new report, which is named as such.
        if (saved.contains(column) && column != QLatin1String("entrycounter"))
            common << quoted(column);
    }
    // Without a key the first common column stands in, which is enough for a caller that only asks
    // whether the set is empty.
    const QString keyColumn = key.isEmpty() ? common.value(0) : quoted(key);
    if (keyColumn.isEmpty() || !common.contains(keyColumn))
        return std::nullopt;
    // Only %1 is filled here. With columns id and number of table entry, the main side ends up as
    // SELECT "id","number" FROM main."entry".
    const QString side = QStringLiteral("SELECT %1 FROM %2.%3").arg(common.join(QLatin1Char(',')));
    const QString main = side.arg(Main, quoted(table));
    const QString other = side.arg(Saved, quoted(table));
    QSqlQuery query(connection);
    // Each EXCEPT keeps the rows one side has and the other lacks, with two NULLs counted as
    // equal. A row edited in place shows up in both halves under the same key, which UNION leaves
    // once; an added or deleted row shows up in one half.
    if (!query.exec(QStringLiteral("SELECT %1 FROM (%2 EXCEPT %3) UNION SELECT %1 FROM (%3 EXCEPT %2)")
                        .arg(keyColumn, main, other))) {
        qDebug() << "LeftChanges:" << table << query.lastError().text();
        return std::nullopt;
    }
    QSet<qint64> keys;
    while (query.next())
        keys.insert(query.value(0).toLongLong());
    return keys;
}

struct Report {
    QString number;
    QDate date;
};

QMap<qint64, Report> reportsIn(const QSqlDatabase &connection, const QString &schema, const QSet<qint64> &ids)
{
    QMap<qint64, Report> reports;
    QSqlQuery query(connection);
    // A schema name cannot be bound, so it goes into the text. An id without a row on this side
    // stays out of the map, and the constructor tells new and deleted reports by that gap.
    query.prepare(QStringLiteral("SELECT number, inspection_date FROM %1.entry WHERE id = :id").arg(schema));
    for (const qint64 id : ids) {
        query.bindValue(QStringLiteral(":id"), id);
        if (query.exec() && query.next())
            reports.insert(id, {query.value(0).toString(), query.value(1).toDate()});
    }
    return reports;
}

QString reportName(const Report &report)
{
    return report.date.isValid() ? LeftChanges::tr("Bericht %1 vom %2")
                                       .arg(report.number, report.date.toString(QStringLiteral("dd.MM.yyyy")))
                                 : LeftChanges::tr("Bericht %1").arg(report.number);
}

} // namespace

LeftChanges::LeftChanges(const QSqlDatabase &connection, const QString &projectFile, int typedEntry)
{
    QSqlQuery attach(connection);
    attach.prepare(QStringLiteral("ATTACH DATABASE :file AS %1").arg(Saved));
    attach.bindValue(QStringLiteral(":file"), projectFile);
    bool compared = attach.exec();
    QMap<qint64, Report> now;
    QMap<qint64, Report> before;
    bool otherData = false;
    if (compared) {
        // Pictures are compared through the report rows that show them; id counters and meta keys move without an
        // edit of the user's.
        const QStringList passedOver = {QStringLiteral("image"), QStringLiteral("id_generator"), QStringLiteral("meta")};
        const QStringList savedTables = tablesOf(connection, Saved);
        QSet<qint64> reports;
        for (const QString &table : tablesOf(connection, Main)) {
            if (!savedTables.contains(table) || passedOver.contains(table))
                continue;
            const bool entryTable = table == QLatin1String("entry");
            const bool ofReports =
                entryTable || columnsOf(connection, Main, table).contains(QStringLiteral("entry_id"));
            // One line covers all tables without report rows, so after the first difference the
            // rest need no comparison.
            if (!ofReports && otherData)
                continue;
            const std::optional<QSet<qint64>> keys =
                differingKeys(connection, table, entryTable ? QStringLiteral("id")
                                                 : ofReports ? QStringLiteral("entry_id") : QString());
            // One table that could not be compared is enough for the closing notice, while
            // differences found in others are still listed.
            compared = compared && keys;
            if (keys && ofReports)
                reports.unite(*keys);
            else if (keys && !keys->isEmpty())
                otherData = true;
        }
        // Both lookups must come before the detach, after which the saved schema is gone.
        now = reportsIn(connection, Main, reports);
        before = reportsIn(connection, Saved, reports);
        QSqlQuery(connection).exec(QStringLiteral("DETACH DATABASE %1").arg(Saved));
    }

    // In the order of their numbers, as the report list has them.
    QMap<QString, QString> reportLines;
    // Say ids 5, 6 and 7 differ, with 5 in both maps, 6 only in now and 7 only in before: 5 is
    // changed, 6 is new, and 7 is left to the second loop as deleted.
    for (auto report = now.cbegin(); report != now.cend(); ++report) {
        reportLines.insert(report->number, (before.contains(report.key()) ? tr("%1: geändert") : tr("%1: neu angelegt"))
                                               .arg(reportName(*report)));
    }
    for (auto report = before.cbegin(); report != before.cend(); ++report) {
        if (!now.contains(report.key()))
            reportLines.insert(report->number, tr("%1: gelöscht").arg(reportName(*report)));
    }
    m_lines = reportLines.values();
    if (otherData)
        m_lines << tr("Projektdaten, Firmen oder Adresslisten: geändert");
    if (!compared)
        m_lines << tr("Welche Berichte sich geändert haben, ließ sich nicht feststellen: die Datei konnte nicht mit "
                      "der Arbeitskopie verglichen werden.");
    if (typedEntry > 0) {
        // Read from the working copy, so this needs no attachment; an id without a report there
        // adds no line.
        const QMap<qint64, Report> typed = reportsIn(connection, Main, {typedEntry});
        if (typed.contains(typedEntry))
            m_lines << tr("%1: Ihre Eingaben, die noch nicht übernommen waren, stehen wieder in ihren Feldern")
                           .arg(reportName(typed[typedEntry]));
    }
}
