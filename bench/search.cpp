// bench-search: the full-text search through the search window of the diary's main window, over generated
// projects of 2.000 and 8.000 reports, against the sqlite3 command line running a LIKE over the same tables and
// columns (company references joined) in the same run.

#include "bench/benchmark.h"
#include "bench/generatedproject.h"
#include "bench/likesearch.h"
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

void measure(const QString &path, int reports)
{
    VLXMainWindow window;
    window.show();
    require(window.openDocument(path, true, true) == 0, QStringLiteral("cannot open ") + path);
    auto *widget = window.findChild<VLXSearchWidget *>();
    widget->findChild<QLineEdit *>(QStringLiteral("lineEditSearchText"))->setText(QLatin1String(SearchText));
    auto *button = widget->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"));
    auto *tree = widget->findChild<QTreeWidget *>();

    const QString query = bench::likeQuery(QLatin1String(SearchText));
    // sqlite3 reads the file the window opened; the working copy beside it holds the same rows.
    QVector<qint64> searches;
    QVector<qint64> likes;
    int sqliteReports = 0;
    for (int i = 0; i < Repetitions; ++i) {
        searches << Benchmark::nanoseconds([&] { button->click(); });
        likes << Benchmark::nanoseconds([&] { sqliteReports = bench::runSqlite(path, query); });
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

// PNG icons and pictures are read as in the diary.
Q_IMPORT_PLUGIN(PngIconEnginePlugin)
Q_IMPORT_PLUGIN(PngResourceImagePlugin)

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
