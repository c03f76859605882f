// bench-search: the full-text search of the diary's search window as its user meets it, on an X display with a
// window manager, over generated projects of 2.000, 8.000 and 16.000 reports: each run a fresh diary process,
// watched by the window probe, started with the file as from a file manager (a session before stores the user's
// settings); once the list shows the newest report, the search for "Beton" typed into the search window and
// started with its button, timed from the click until the hits are painted and the window takes input. The first
// search after the open is the headline; two more in the same process follow it. Against the sqlite3 command line
// running a LIKE over the same tables and columns (company references joined) in the same run, the same reports
// found.

#include "bench/benchmark.h"
#include "bench/diaryruns.h"
#include "bench/generatedproject.h"
#include "bench/likesearch.h"
#include "bench/probe/windowprobe.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int Repetitions = 5;
const int SearchesPerRun = 3;
// In the work, the notes, the materials and the measures of about a third of the reports.
const char SearchText[] = "Beton";

using bench::require;

void measure(const QString &path, int reports)
{
    const QString query = bench::likeQuery(QLatin1String(SearchText));
    const QMap<QString, QString> searches{{QLatin1String(WindowProbe::SearchVariable), QLatin1String(SearchText)},
                                          {QLatin1String(WindowProbe::SearchesVariable), QString::number(SearchesPerRun)}};
    bench::keepAsItsUser(path);
    bench::runWithFile(path, reports);

    QVector<qint64> first, later, firstLikes, laterLikes;
    int found = 0;
    for (int run = 0; run < Repetitions; ++run) {
        const ProbedProgram::Run diary = bench::runWithFile(path, reports, searches);
        require(diary.searches.size() == SearchesPerRun, QStringLiteral("the searches did not all end"));
        int sqliteReports = 0;
        firstLikes << Benchmark::nanoseconds([&] { sqliteReports = bench::runSqlite(path, query); });
        laterLikes << Benchmark::nanoseconds([&] { sqliteReports = bench::runSqlite(path, query); });
        for (const ProbedProgram::Step &search : diary.searches)
            require(search.reports == sqliteReports,
                    QStringLiteral("the search found %1 reports, sqlite3 %2").arg(search.reports).arg(sqliteReports));
        first << diary.searches.first().nanoseconds();
        for (int search = 1; search < SearchesPerRun; ++search)
            later << diary.searches.at(search).nanoseconds();
        found = sqliteReports;
    }

    QTextStream(stdout) << "bench-search: " << reports << " reports, " << found << " with hits for \"" << SearchText
                        << "\"" << Qt::endl;
    const QString size = QStringLiteral(" at %1 reports").arg(reports);
    Benchmark::printTimes(QStringLiteral("first search after the open, from the click until the hits are painted and "
                                         "the window takes input (outside the clock: the start and open before it, "
                                         "the typing)")
                              + size,
                          first, QStringLiteral("sqlite3 LIKE"), firstLikes);
    Benchmark::printTimes(QStringLiteral("second and third search in the same window, painted the same way") + size,
                          later, QStringLiteral("sqlite3 LIKE"), laterLikes);
}

} // namespace

int main(int argc, char **argv)
{
    Benchmark::runOnDisplay(argv);
    QTemporaryDir folder;
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    Q_INIT_RESOURCE(vlxdatabase);
    QApplication application(argc, argv);
    bench::setUpDiaryUser();

    bench::measureProjects(folder.path(), measure, {2000, 8000, 16000});
    return 0;
}
