// bench-search: the full-text search through the search window of the diary's main window, over generated
// projects of 2.000 and 8.000 reports, against the sqlite3 command line running a LIKE over the same tables and
// columns (company references joined) in the same run.

#include "bench/benchmark.h"
#include "bench/generatedproject.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/app/vlxsearchwidget.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/editor/vlxitemdelegate.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <QtPlugin>

namespace {

const int Repetitions = 5;
// In the report text, the materials and the measures of every report.
const char SearchText[] = "Beton";

using bench::require;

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

// Hits per report: one row per matching field, counted by report.
QString likeQuery(const QString &text)
{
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
    return QStringLiteral("SELECT report, count(*) FROM (%1) GROUP BY report;")
        .arg(selects.join(QStringLiteral(" UNION ALL ")));
}

// The rows sqlite3 prints, one per report with hits.
int runSqlite(const QString &path, const QString &query)
{
    QByteArray output;
    require(Benchmark::run(QStringLiteral("sqlite3"), {path, query}, &output) == 0, QStringLiteral("sqlite3 failed"));
    return QString::fromLocal8Bit(output).split('\n', Qt::SkipEmptyParts).size();
}

void measure(const QString &path, int reports)
{
    VLXMainWindow window;
    window.show();
    require(window.openDocument(path, true, true) == 0, QStringLiteral("cannot open ") + path);
    auto *widget = window.findChild<VLXSearchWidget *>();
    widget->findChild<QLineEdit *>(QStringLiteral("lineEditSearchText"))->setText(QLatin1String(SearchText));
    auto *button = widget->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"));
    auto *tree = widget->findChild<QTreeWidget *>();

    const QString query = likeQuery(QLatin1String(SearchText));
    // sqlite3 reads the file the window opened; the working copy beside it holds the same rows.
    QVector<qint64> searches;
    QVector<qint64> likes;
    int sqliteReports = 0;
    for (int i = 0; i < Repetitions; ++i) {
        searches << Benchmark::nanoseconds([&] { button->click(); });
        likes << Benchmark::nanoseconds([&] { sqliteReports = runSqlite(path, query); });
    }
    require(tree->topLevelItemCount() == sqliteReports,
            QStringLiteral("the search found %1 reports, sqlite3 %2").arg(tree->topLevelItemCount()).arg(sqliteReports));

    QTextStream(stdout) << "bench-search: " << reports << " reports, " << tree->topLevelItemCount()
                        << " with hits for \"" << SearchText << "\"\n";
    Benchmark::printTimes(QStringLiteral("search at %1 reports").arg(reports), searches, QStringLiteral("sqlite3 LIKE"),
                          likes);
    // The first search also reads the rows of the lists that the open left for later.
    Benchmark::printTimes(QStringLiteral("first search after the open at %1 reports").arg(reports), {searches.first()},
                          QStringLiteral("first sqlite3 LIKE"), {likes.first()});
    window.closeDocument(false);
}

} // namespace

// PNG icons read their pictures when first used, as in the diary.
Q_IMPORT_PLUGIN(PngIconEnginePlugin)

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(vlxdatabase);
    Q_INIT_RESOURCE(diaryicons);
    QTemporaryDir folder;
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    VLXItemDelegate::registerFactory();
    platform::ui::ConsoleDialogs dialogs;
    platform::ui::DialogProvider::install(&dialogs);

    bench::measureProjects(folder.path(), measure);
    return 0;
}
