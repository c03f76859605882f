// bench-project-file: opening, saving, closing, making reports and moving between them on a generated
// project of 2.000 reports, each against copying the same file with cp in the same run. The saves are measured as
// the user waits for them, in the diary itself on an X display with a window manager, watched by the window probe:
// each run a fresh process started with the file, whose save command of the menu is timed until the window takes
// input again, against cp + sync of the file between the runs: the save in place at 250 and 2.000 reports, save
// as through its file dialog at 250, 2.000, 8.000 and 16.000 (alone with --save-as or --save-in-place, at the report
// counts after it), each as the first command after the open and 1.5 s after it, until the window takes input again
// and what the save left for later has run; the save as from the name given in its dialog, the dialog in a line of
// its own against Qt's file dialog in an empty Qt Widgets app. The peak memory is that of `vlxdiary <file>` as a
// whole process at its end.

#include "bench/benchmark.h"
#include "bench/diaryruns.h"
#include "bench/windowsaves.h"
#include "bench/generatedproject.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxitemdelegate.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTime>
#include <QtPlugin>

namespace {

const int Repetitions = 5;
const int ReportCount = 2000;
const int SmallReportCount = 10;
const int LargeReportCount = 8000;
const int LargestReportCount = 16000;
const int SmallSaveReportCount = 250;
const char OpenAndCloseArgument[] = "--open-and-close";
// Run the save as lines, or the save in place lines, alone, at the report counts that follow it, or at all of theirs.
const char SaveAsArgument[] = "--save-as";
const char SaveInPlaceArgument[] = "--save-in-place";

using bench::fail;
using bench::require;

// The child's part of the whole-process measure: opens and closes the file.
int openAndClose(const QString &path)
{
    VLXDocument document;
    require(document.openDocument(path), QStringLiteral("cannot open ") + path);
    require(document.closeDocument(), QStringLiteral("cannot close ") + path);
    return 0;
}

// Asks for the 18 models of a report and every row of them, as the report editor does when it shows it.
void showReport(VLXDocument &document, int id)
{
    for (VLXSqlTableModel *model :
         {document.modelEntryAttendee(id), document.modelEntryWorkforce(id), document.modelEntryTimeRecording(id),
          document.modelEntryDelay(id), document.modelEntryObstruction(id), document.modelEntryDfcy(id),
          document.modelEntryAcceptance(id), document.modelEntryPhoto1(id), document.modelEntryPhoto2(id),
          document.modelEntryPhoto3(id), document.modelEntryDirective(id), document.modelEntryAuxiliaryservice(id),
          document.modelEntryConstructionmeasure(id), document.modelEntryConstructionmaterial(id),
          document.modelEntryScheduleddelivery(id), document.modelEntryTelephoneNotice(id),
          document.modelEntryConcern(id), document.modelEntryEquipment(id)})
        rowCountFetched(model);
}

void makeReport(VLXDocument &document)
{
    require(document.appendEntry() >= 0, QStringLiteral("no report made"));
    require(document.modelEntryAll()->submitAllLogged(), QStringLiteral("report not stored"));
}

void deleteLastReport(VLXDocument &document)
{
    require(document.deleteEntry(rowCountFetched(document.modelEntryAll()) - 1), QStringLiteral("report not deleted"));
}

void measureOpenClose(const QString &path)
{
    VLXDocument document;
    QVector<qint64> open, close, copies;
    for (int run = 0; run < Repetitions; ++run) {
        open << Benchmark::nanoseconds([&] { require(document.openDocument(path), QStringLiteral("cannot open")); });
        close << Benchmark::nanoseconds([&] { require(document.closeDocument(), QStringLiteral("cannot close")); });
        copies << Benchmark::copyNanoseconds(path);
    }
    Benchmark::printTimes(QStringLiteral("open"), open, QStringLiteral("cp"), copies);
    Benchmark::printTimes(QStringLiteral("close"), close, QStringLiteral("cp"), copies);
}

void measureProcess(const QString &path)
{
    QVector<qint64> times, memory, copies, sizes;
    bench::keepAsItsUser(path);
    for (int run = 0; run < Repetitions; ++run) {
        QProcess child;
        times << Benchmark::nanoseconds([&] {
            child.start(QCoreApplication::applicationFilePath(), {QLatin1String(OpenAndCloseArgument), path});
            require(child.waitForFinished(-1) && child.exitCode() == 0, QStringLiteral("the open in a process failed"));
        });
        copies << Benchmark::copyNanoseconds(path);
        memory << bench::runWithFile(path, ReportCount).endMemory;
        sizes << QFileInfo(path).size();
    }
    Benchmark::printTimes(QStringLiteral("open and close as a process"), times, QStringLiteral("cp"), copies);
    Benchmark::printSizes(QStringLiteral("peak memory of `vlxdiary <file>` as a whole process, read at its end (the "
                                         "open, the check of the file's pages and all else it ran, the window's "
                                         "close)"),
                          memory, QStringLiteral("file size"), sizes);
}

void measureReports(const QString &path, const QString &smallPath)
{
    VLXDocument document;
    QVector<qint64> large, small, moves, smallShows;
    // As in the large project, each report timed comes after another one was shown.
    require(document.openDocument(smallPath), QStringLiteral("cannot open the small project"));
    for (int run = 0; run < Repetitions; ++run) {
        showReport(document, SmallReportCount);
        smallShows << Benchmark::nanoseconds([&] { showReport(document, 1 + run); });
    }
    require(document.closeDocument(), QStringLiteral("cannot close"));

    require(document.newDocument(), QStringLiteral("no new document"));
    deleteLastReport(document);
    for (int run = 0; run < Repetitions; ++run) {
        small << Benchmark::nanoseconds([&] { makeReport(document); });
        deleteLastReport(document);
    }
    require(document.closeDocument(), QStringLiteral("cannot close"));

    require(document.openDocument(path), QStringLiteral("cannot open"));
    // Each jump goes to a report not shown before, starting at the last.
    for (int run = 0; run < Repetitions; ++run) {
        showReport(document, 1);
        moves << Benchmark::nanoseconds([&] { showReport(document, ReportCount - run); });
    }
    // Report 2.000 is made again each time.
    deleteLastReport(document);
    for (int run = 0; run < Repetitions; ++run) {
        large << Benchmark::nanoseconds([&] { makeReport(document); });
        deleteLastReport(document);
    }
    require(document.closeDocument(), QStringLiteral("cannot close"));
    Benchmark::printTimes(QStringLiteral("make report %1").arg(ReportCount), large, QStringLiteral("report 1"), small);
    Benchmark::printTimes(QStringLiteral("move from report 1 to %1").arg(ReportCount), moves,
                          QStringLiteral("report 1 of %1").arg(SmallReportCount), smallShows);
}

} // namespace

// PNG icons and pictures are read as in the diary.
Q_IMPORT_PLUGIN(PngIconEnginePlugin)
Q_IMPORT_PLUGIN(PngResourceImagePlugin)

int main(int argc, char **argv)
{
    Benchmark::runOnDisplay(argv);
    Q_INIT_RESOURCE(vlxdatabase);
    Q_INIT_RESOURCE(diaryicons);
    // Settings, backups of the settings and temporary files stay inside the run's folder.
    QTemporaryDir folder;
    if (argc < 3 || qstrcmp(argv[1], OpenAndCloseArgument) != 0) {
        require(folder.isValid(), QStringLiteral("no temporary folder"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    }
    QApplication application(argc, argv);
    bench::setUpDiaryUser();
    VLXItemDelegate::registerFactory();
    platform::ui::ConsoleDialogs dialogs;
    platform::ui::DialogProvider::install(&dialogs);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String(OpenAndCloseArgument))
        return openAndClose(arguments.at(2));

    const QString path = folder.filePath(QStringLiteral("project.wl2"));
    const QString smallPath = folder.filePath(QStringLiteral("small.wl2"));
    QDir().mkpath(folder.filePath(QStringLiteral("pictures")));
    const bool saveAsAlone = arguments.value(1) == QLatin1String(SaveAsArgument);
    if (saveAsAlone || arguments.value(1) == QLatin1String(SaveInPlaceArgument)) {
        QList<int> counts;
        for (const QString &count : arguments.mid(2))
            counts << count.toInt();
        if (counts.isEmpty())
            counts = saveAsAlone ? QList<int>{SmallSaveReportCount, ReportCount, LargeReportCount, LargestReportCount}
                                 : QList<int>{SmallSaveReportCount, ReportCount};
        for (int reports : qAsConst(counts))
            saveAsAlone ? bench::measureSaveAs(folder.path(), reports)
                        : bench::measureSaveInPlace(folder.path(), reports);
        return 0;
    }
    bench::makeProject(path, ReportCount, folder.filePath(QStringLiteral("pictures")));
    bench::makeProject(smallPath, SmallReportCount, folder.filePath(QStringLiteral("pictures")));
    QTextStream(stdout) << "bench-project-file: " << ReportCount << " reports, "
                        << QString::number(QFileInfo(path).size() / 1e6, 'f', 1) << " MB\n";

    measureOpenClose(path);
    for (int reports : {SmallSaveReportCount, ReportCount})
        bench::measureSaveInPlace(folder.path(), reports);
    // Save as also at the sizes of projects of many years.
    for (int reports : {SmallSaveReportCount, ReportCount, LargeReportCount, LargestReportCount})
        bench::measureSaveAs(folder.path(), reports);
    measureProcess(path);
    measureReports(path, smallPath);
    return 0;
}
