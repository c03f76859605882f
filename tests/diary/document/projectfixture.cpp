/*
 * Puts an open document's SQLite file into a chosen state with plain SQL and reads values back
 * from it. The functions that change rows share one order: drop the document's models, write over
 * the connection of VLXDocument, then create the models again so that they load the new rows.
 * Statements sent through run() fail the running test when they fail, while the query helpers
 * answer with an empty or invalid result. savedNewDocument() stands apart, as it works on a
 * document of its own and leaves just a file behind.
 */
#include "tests/diary/document/projectfixture.h"

#include "diary/document/vlxdocument.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVariant>

namespace projectfixture {

namespace {

// Executes the statement prepared last. qFail() records the failure with the database's message
// but does not leave the caller, which goes on with its next step.
void run(QSqlQuery &query)
{
    if (!query.exec())
        QTest::qFail(qPrintable(query.lastError().text()), __FILE__, __LINE__);
}

} // namespace

QVector<Report> reports(const QStringList &numbers, const QDate &date)
{
    QVector<Report> result;
    // The suffix decides the lock: "7" becomes a locked report, "7 (Entwurf)" an open one.
    for (const QString &number : numbers)
        result << Report{number, !number.endsWith(QLatin1String("(Entwurf)")), date};
    return result;
}

void setReports(VLXDocument *document, const QVector<Report> &reports)
{
    document->deleteModels();
    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral("DELETE FROM entry"));
    run(query);
    int id = 0;
    for (const Report &report : reports) {
        query.prepare(QStringLiteral(
            "INSERT INTO entry (id, locked, number, inspection_date, inspection_time_from, inspection_time_to, "
            "env_time, env_weather1, env_weather2, env_weather3, env_temperature, env_humidity, progress, "
            "deficiencies, construction_material_sample, print_notice, print_telephone_notice) "
            "VALUES (:id, :locked, :number, :date, '08:00:00', '12:00:00', '08:00:00', '', '', '', '', '', '', '', "
            "0, 1, 1)"));
        // Counting up before use gives the first report id 1. After the loop id holds the last one
        // used, or 0 for an empty list, which is what the counter below needs.
        query.bindValue(QStringLiteral(":id"), ++id);
        query.bindValue(QStringLiteral(":locked"), report.locked ? 1 : 0);
        query.bindValue(QStringLiteral(":number"), report.number);
        // An invalid date is stored as an empty string and not as NULL; a valid one as ISO text
        // such as 2024-05-06.
        query.bindValue(QStringLiteral(":date"), report.date.isValid() ? QVariant(report.date.toString(Qt::ISODate))
                                                                        : QVariant(QStringLiteral("")));
        run(query);
    }
    // New reports continue after these.
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO id_generator (id_table, id_counter) VALUES ('entry', :id)"));
    query.bindValue(QStringLiteral(":id"), id);
    run(query);
    document->createModels();
}

void setPredecessorNumbers(VLXDocument *document, const QVector<QPair<QString, QString>> &numbersAndPaths)
{
    document->deleteModels();
    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral("DELETE FROM external_entry_number"));
    run(query);
    for (const auto &entry : numbersAndPaths) {
        query.prepare(QStringLiteral("INSERT INTO external_entry_number (number, filepath) VALUES (:number, :path)"));
        query.bindValue(QStringLiteral(":number"), entry.first);
        query.bindValue(QStringLiteral(":path"), entry.second);
        run(query);
    }
    document->createModels();
}

void insertRows(VLXDocument *document, const QString &table, const QStringList &columns,
                const QVector<QVariantList> &rows)
{
    document->deleteModels();
    QSqlQuery query(VLXDocument::database());
    // Three columns give "?, ?, ?, ", and cutting two characters leaves "?, ?, ?". At least one
    // column is needed, or there is nothing to cut.
    const QString placeholders = QStringLiteral("?, ").repeated(columns.size()).chopped(2);
    for (const QVariantList &row : rows) {
        // Names of tables and columns cannot be bound, so they go into the text as they are. The
        // values are bound by position and must follow the order of columns.
        query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, columns.join(QStringLiteral(", ")), placeholders));
        for (const QVariant &value : row)
            query.addBindValue(value);
        run(query);
    }
    // The largest id is taken over the whole table, including rows from before this call, so the
    // table needs an id column.
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO id_generator (id_table, id_counter) "
                                 "SELECT :table, max(id) FROM %1")
                      .arg(table));
    query.bindValue(QStringLiteral(":table"), table);
    run(query);
    document->createModels();
}

void execute(VLXDocument *document, const QStringList &statements)
{
    document->deleteModels();
    QSqlQuery query(VLXDocument::database());
    for (const QString &statement : statements) {
        // SQLite prepares one statement at a time, so each string must hold exactly one.
        query.prepare(statement);
        run(query);
    }
    document->createModels();
}

QVariantList queryColumn(const QString &sql)
{
    QSqlQuery query(VLXDocument::database());
    QVariantList values;
    // A failing query looks the same to the caller as one without rows.
    if (!query.exec(sql))
        return values;
    while (query.next())
        values << query.value(0);
    return values;
}

QString savedNewDocument(const QString &file)
{
    VLXDocument maker;
    // Each step runs only if the one before it worked. saveDocument() reports success with 0, the
    // other two with true.
    if (!maker.newDocument() || maker.saveDocument(file) != 0 || !maker.closeDocument())
        return QString();
    return file;
}

QVariant queryValue(const QString &sql)
{
    return queryColumn(sql).value(0);
}

QStringList tablesWithoutIndexOn(const QString &column)
{
    QStringList tables;
    // An index counts only if the column is its first one (seqno 0): an index on (a, b) covers a
    // but not b. The column name is placed inside quotes in the text, so it must not contain a
    // quote itself.
    const QString sql = QStringLiteral(
        "SELECT t.name FROM sqlite_master t WHERE t.type = 'table' "
        "AND EXISTS (SELECT 1 FROM pragma_table_info(t.name) c WHERE c.name = '%1') "
        "AND NOT EXISTS (SELECT 1 FROM pragma_index_list(t.name) l, pragma_index_info(l.name) i "
        "WHERE i.seqno = 0 AND i.name = '%1') ORDER BY t.name");
    for (const QVariant &table : queryColumn(sql.arg(column)))
        tables << table.toString();
    return tables;
}

} // namespace projectfixture
