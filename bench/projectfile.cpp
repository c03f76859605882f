// bench-project-file: opening, saving, closing, making reports and moving between them on a generated
// project of 2.000 reports (the saves also at 8.000), each against copying the same file with cp in the same run.
// The save in place is measured as the user waits for it: from the main window's save command, on an X display
// with a window manager, until the window takes input again.

#include "bench/benchmark.h"
#include "bench/eventloopidle.h"
#include "bench/generatedproject.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxitemdelegate.h"
#include "platform/ui/consoledialogs.h"

#include <QAction>
#include <QApplication>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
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
const int BackupCount = 5;
const char OpenAndCloseArgument[] = "--open-and-close";

using bench::fail;
using bench::require;


// The child's part of the whole-process measure: opens and closes the file, prints its peak memory.
int openAndClose(const QString &path)
{
    VLXDocument document;
    require(document.openDocument(path), QStringLiteral("cannot open ") + path);
    require(document.closeDocument(), QStringLiteral("cannot close ") + path);
    QTextStream(stdout) << Benchmark::peakMemory() << '\n';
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

// The save command of a window with the file open, timed from the command until the window takes input again.
class WindowSaves
{
public:
    explicit WindowSaves(const QString &path)
    {
        m_window.show();
        require(m_window.openDocument(path, true, true) == 0, QStringLiteral("cannot open ") + path);
        m_save = m_window.findChild<QAction *>(QStringLiteral("actionFileSave"));
        require(m_save, QStringLiteral("no save command"));
        EventLoopIdle::waitUntilIdle();
    }
    ~WindowSaves() { m_window.closeDocument(false); }

    qint64 save()
    {
        const qint64 start = Benchmark::clockNanoseconds();
        m_save->trigger();
        return EventLoopIdle::waitUntilIdle() - start;
    }

private:
    VLXMainWindow m_window;
    QAction *m_save = nullptr;
};

void measureSaves(const QString &path, int reports, const QString &folder)
{
    // The backups exist before the saves are timed, so that each timed save rotates all five. The first save
    // after an open also meets the check of the opened file, which the saves after it never do.
    QSettings().setValue(QLatin1String(backupCountSettingsKey), BackupCount);
    QVector<qint64> saveInPlace, saveAfterOpen, saveAs, saveCopies, syncedCopies, afterOpenCopies;
    {
        WindowSaves window(path);
        for (int backup = 0; backup < BackupCount; ++backup)
            window.save();
        for (int run = 0; run < Repetitions; ++run) {
            saveInPlace << window.save();
            syncedCopies << Benchmark::syncedCopyNanoseconds(path);
        }
    }
    // The save as soon as the window takes input after the open of the file.
    for (int run = 0; run < Repetitions; ++run) {
        WindowSaves window(path);
        saveAfterOpen << window.save();
        afterOpenCopies << Benchmark::syncedCopyNanoseconds(path);
    }
    VLXDocument document;
    const QString other = QDir(folder).filePath(QStringLiteral("saved-as.wl2"));
    for (int run = 0; run < Repetitions; ++run) {
        require(document.openDocument(path), QStringLiteral("cannot open"));
        saveAs << Benchmark::nanoseconds([&] { require(document.saveDocument(other) == 0, QStringLiteral("cannot save as")); });
        require(document.closeDocument(), QStringLiteral("cannot close"));
        QFile::remove(other);
        saveCopies << Benchmark::copyNanoseconds(path);
    }
    const QString inPlace =
        QStringLiteral("save in place from the window until it takes input again, %1 backups, %2 reports")
            .arg(BackupCount)
            .arg(reports);
    const QString as = QStringLiteral("save as, %1 reports").arg(reports);
    // What the saves cost beyond the copy that waits for the disk, as each of them must.
    Benchmark::printTimes(inPlace, saveInPlace, QStringLiteral("cp and sync"), syncedCopies);
    Benchmark::printTimes(QStringLiteral("first save in place as soon as the window takes input after the open, %1 "
                                         "reports")
                              .arg(reports),
                          saveAfterOpen, QStringLiteral("cp and sync"), afterOpenCopies);
    Benchmark::printTimes(as, saveAs, QStringLiteral("cp"), saveCopies);
    Benchmark::printTimes(as, saveAs, QStringLiteral("cp and sync"), syncedCopies);
}

void measureProcess(const QString &path)
{
    QVector<qint64> times, memory, copies, sizes;
    for (int run = 0; run < Repetitions; ++run) {
        QProcess child;
        times << Benchmark::nanoseconds([&] {
            child.start(QCoreApplication::applicationFilePath(), {QLatin1String(OpenAndCloseArgument), path});
            require(child.waitForFinished(-1) && child.exitCode() == 0, QStringLiteral("the open in a process failed"));
        });
        memory << child.readAllStandardOutput().trimmed().toLongLong();
        copies << Benchmark::copyNanoseconds(path);
        sizes << QFileInfo(path).size();
    }
    Benchmark::printTimes(QStringLiteral("open and close as a process"), times, QStringLiteral("cp"), copies);
    Benchmark::printSizes(QStringLiteral("open peak memory"), memory, QStringLiteral("file size"), sizes);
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
    setDiaryApplicationNames();
    VLXItemDelegate::registerFactory();
    platform::ui::ConsoleDialogs dialogs;
    platform::ui::DialogProvider::install(&dialogs);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String(OpenAndCloseArgument))
        return openAndClose(arguments.at(2));

    const QString path = folder.filePath(QStringLiteral("project.wl2"));
    const QString smallPath = folder.filePath(QStringLiteral("small.wl2"));
    QDir().mkpath(folder.filePath(QStringLiteral("pictures")));
    bench::makeProject(path, ReportCount, folder.filePath(QStringLiteral("pictures")));
    bench::makeProject(smallPath, SmallReportCount, folder.filePath(QStringLiteral("pictures")));
    QTextStream(stdout) << "bench-project-file: " << ReportCount << " reports, "
                        << QString::number(QFileInfo(path).size() / 1e6, 'f', 1) << " MB\n";

    measureOpenClose(path);
    measureSaves(path, ReportCount, folder.path());
    // The save also at the size of a project of many years.
    const QString largePath = folder.filePath(QStringLiteral("large.wl2"));
    bench::makeProject(largePath, LargeReportCount, folder.filePath(QStringLiteral("pictures")));
    measureSaves(largePath, LargeReportCount, folder.path());
    QFile::remove(largePath);
    measureProcess(path);
    measureReports(path, smallPath);
    return 0;
}
