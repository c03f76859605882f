// bench-window-open: the diary as a user meets a large project, on an X display with a window manager, with the
// settings a user has: one session with the project before the measured ones, ended by closing the window, stores
// them. A fresh vlxdiary process, once its start has settled, opens a generated project of 2.000, 8.000 and
// 16.000 reports through its recent-file menu; the open is measured from the menu command until the report list
// shows the newest report and the event loop is idle, against cp of the file. Then the first search for "Beton"
// in its search window, from the click until the hits are shown, against the sqlite3 command line running a LIKE
// over the same columns (the same reports found). The process's peak memory after each, against the same program
// without a file. Each run is a process of the diary itself, watched by the window probe; the baselines run
// between them.

#include "bench/benchmark.h"
#include "bench/generatedproject.h"
#include "bench/likesearch.h"
#include "bench/probe/windowprobe.h"
#include "bench/probedprogram.h"
#include "diary/app/vlxfilesizeconfigdialog.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/helpers.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int Repetitions = 5;
const char Diary[] = "vlxdiary";
// In the report text, the materials and the measures of every report.
const char SearchText[] = "Beton";

using bench::require;

void measure(const QString &path, int reports)
{
    // The file is the most recent one of the menu, as after the user's last session with it.
    QSettings().setValue(QStringLiteral("recentFileList"), QStringList{QFileInfo(path).absoluteFilePath()});
    QSettings().sync();
    const QMap<QString, QString> variables{
        {QLatin1String(WindowProbe::OpenVariable), path},
        {QLatin1String(WindowProbe::NewestVariable), QStringLiteral("%1").arg(reports, 4, 10, QLatin1Char('0'))},
        {QLatin1String(WindowProbe::SearchVariable), QLatin1String(SearchText)}};
    const QString query = bench::likeQuery(QLatin1String(SearchText));
    // The session before: the window's size and docks, the lists and the rest of what a user's settings hold.
    QMap<QString, QString> session = variables;
    session.remove(QLatin1String(WindowProbe::SearchVariable));
    session.insert(QLatin1String(WindowProbe::CloseVariable), QStringLiteral("1"));
    ProbedProgram::run(QLatin1String(Diary), session);

    QVector<qint64> opened, searched, openMemory, searchMemory, copies, likes, emptyMemory;
    for (int run = 0; run < Repetitions; ++run) {
        const ProbedProgram::Run diary = ProbedProgram::run(QLatin1String(Diary), variables);
        // The next run opens the file afresh, as its first open, instead of taking up this one's working copy.
        QFile::remove(path + QLatin1String(WorkingCopySuffix));
        opened << diary.opened.nanoseconds();
        searched << diary.searched.nanoseconds();
        openMemory << diary.opened.memory;
        searchMemory << diary.searched.memory;
        copies << Benchmark::copyNanoseconds(path);
        int sqliteReports = 0;
        likes << Benchmark::nanoseconds([&] { sqliteReports = bench::runSqlite(path, query); });
        require(diary.searched.reports == sqliteReports,
                QStringLiteral("the search found %1 reports, sqlite3 %2").arg(diary.searched.reports).arg(sqliteReports));
        emptyMemory << ProbedProgram::run(QLatin1String(Diary)).shown.memory;
    }

    QTextStream(stdout) << "bench-window-open: " << reports << " reports, "
                        << QString::number(QFileInfo(path).size() / 1e6, 'f', 1) << " MB" << Qt::endl;
    const QString size = QStringLiteral(" at %1 reports").arg(reports);
    Benchmark::printTimes(QStringLiteral("open in the window from the menu until the list shows the newest report "
                                         "(outside the clock: the start before it, the check of the file's pages "
                                         "after it)")
                              + size,
                          opened, QStringLiteral("cp"), copies);
    Benchmark::printTimes(QStringLiteral("first search in the window until the hits are shown") + size, searched,
                          QStringLiteral("sqlite3 LIKE"), likes);
    Benchmark::printSizes(QStringLiteral("peak memory of the window after the open") + size, openMemory,
                          QStringLiteral("without a file"), emptyMemory);
    Benchmark::printSizes(QStringLiteral("peak memory of the window after the first search") + size, searchMemory,
                          QStringLiteral("without a file"), emptyMemory);
}

} // namespace

int main(int argc, char **argv)
{
    Benchmark::runOnDisplay(argv);
    // The runs inherit the isolated settings: the German language, whose dictionary lies in the build tree.
    QTemporaryDir folder;
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    Q_INIT_RESOURCE(vlxdatabase);
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    QSettings().setValue(QStringLiteral("language"), 42);
    // A user who works on a large project has raised the size above which each open offers the master-data
    // export in a box of its own.
    QSettings().setValue(QLatin1String(VLXFileSizeConfigDialog::SettingsKey), 1000);
    QSettings().sync();

    bench::measureProjects(folder.path(), measure, {2000, 8000, 16000});
    return 0;
}
