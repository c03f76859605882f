/*
 * Turns a table of searched columns into one SQL statement and counts the rows that the sqlite3
 * program prints for it. The statement is made of one SELECT per column, so a column added to the
 * table is searched without further code. A company reference is matched through a join on the
 * company's own text, not on its id. The caller passes the built statement on to the run, which
 * knows nothing of its form.
 */
#include "bench/likesearch.h"

#include "bench/benchmark.h"

#include <QPair>
#include <QStringList>
#include <QVector>

namespace {

// The searched columns per table; "company_id" stands for the referenced company's lastname, company and type.
const QVector<QPair<QString, QStringList>> SearchedColumns{
    {"entry",
     {"inspection_date", "inspection_time_from", "inspection_time_to", "env_time", "env_weather1", "env_weather2",
      "env_weather3", "env_temperature", "env_humidity", "progress", "special_incidents", "deficiencies", "tests",
      "notice", "interventions", "construction_material_sample"}},
    {"entry_progress", {"description", "company_id"}},
    {"entry_attendee", {"company_id", "comment"}},
    {"entry_workforce", {"company_id", "comment", "person_count", "person_type", "man_hours"}},
    {"entry_concern", {"description", "company_id"}},
    {"entry_task", {"description", "company_id"}},
    {"entry_telephone_notice", {"description", "company_id", "time"}},
    {"entry_constructionmeasure", {"description", "timefrom", "timeto", "company_id"}},
    {"entry_constructionmaterial",
     {"material", "quantity", "unit", "process", "company_id", "material_temperature", "conditions", "workflow",
      "note"}},
    {"entry_scheduleddelivery", {"deliverynumber", "deliveryindex", "deliverydate", "company_id", "comment"}},
    {"entry_equipment",
     {"equipment", "operating_zone", "company_id", "entry_time", "exit_time", "operating_time", "downtime",
      "downtime_reasons", "comment"}},
};

} // namespace

namespace bench {

// Hits per report: one row per matching field, counted by report.
QString likeQuery(const QString &text)
{
    // The first and last percent signs stay as LIKE wildcards around the text: "Beton" gives
    // '%Beton%', which matches anywhere in a field.
    const QString pattern = QStringLiteral("'%%1%'").arg(text);
    QStringList selects;
    for (const auto &table : SearchedColumns) {
        const QString report = table.first == QLatin1String("entry") ? QStringLiteral("t.id") : QStringLiteral("t.entry_id");
        for (const QString &column : table.second) {
            if (column == QLatin1String("company_id"))
                selects << QStringLiteral("SELECT %1 AS report FROM %2 t JOIN company c ON c.id = t.company_id WHERE "
                                          "c.lastname LIKE %3 OR c.company LIKE %3 OR c.type LIKE %3")
                               .arg(report, table.first, pattern);
            else
                selects << QStringLiteral("SELECT %1 AS report FROM %2 t WHERE t.%3 LIKE %4")
                               .arg(report, table.first, column, pattern);
        }
    }
    // UNION ALL keeps equal rows, which the count needs: report 7 with hits in progress and notice
    // comes in twice and gives 7 with 2, where UNION would leave 1.
    return QStringLiteral("SELECT report, count(*) FROM (%1) GROUP BY report;")
        .arg(selects.join(QStringLiteral(" UNION ALL ")));
}

// The rows sqlite3 prints, one per report with hits.
int runSqlite(const QString &path, const QString &query)
{
    QByteArray output;
    // Checked before counting, since a failed run without output would otherwise pass for a search
    // without hits.
    require(Benchmark::run(QStringLiteral("sqlite3"), {path, query}, &output) == 0, QStringLiteral("sqlite3 failed"));
    // The last line break leaves an empty part, skipped here: "3|1\n7|2\n" counts as 2, no output
    // as 0.
    return QString::fromLocal8Bit(output).split('\n', Qt::SkipEmptyParts).size();
}

} // namespace bench
