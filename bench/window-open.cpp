// bench-window-open: the first open of a generated project in a fresh process of the diary's main window, as
// the user waits for it: from the open command until the window's views are filled and its event loop is idle,
// against cp of the file in the same run, at 2.000 and 8.000 reports. Also until the check of the file's pages
// has ended, after which a save need not wait for it, and the process's peak memory with the file open against
// the same window without a file. Each run is a process of this program.

#include "bench/benchmark.h"
#include "bench/diaryprocess.h"
#include "bench/generatedproject.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/projectfilecheck.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxspellchecker.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QtPlugin>

#include <cstdlib>
#include <functional>

namespace {

const int Repetitions = 5;
const char WindowMode[] = "--window";
// The event loop counts as idle from the first of this many passes running in which it had nothing else to do:
// a timer of no interval fired within QuietPassNanoseconds.
const int QuietPasses = 3;
const qint64 QuietPassNanoseconds = 2000000;

using bench::require;

// Calls then with the clock at which the event loop, once running, became idle.
void whenIdle(const std::function<void(qint64 idleSince)> &then, int quietPasses = 0, qint64 idleSince = 0)
{
    const qint64 scheduled = Benchmark::clockNanoseconds();
    QTimer::singleShot(0, [then, quietPasses, idleSince, scheduled] {
        const bool running = QThread::currentThread()->loopLevel() > 0;
        const bool quiet = running && Benchmark::clockNanoseconds() - scheduled < QuietPassNanoseconds;
        if (!quiet)
            whenIdle(then);
        else if (quietPasses + 1 < QuietPasses)
            whenIdle(then, quietPasses + 1, quietPasses == 0 ? scheduled : idleSince);
        else
            then(quietPasses == 0 ? scheduled : idleSince);
    });
}

// Calls then once the check of the opened file's pages has been settled and its object is gone.
void whenChecked(VLXDocument *document, const std::function<void()> &then)
{
    if (!document->findChild<ProjectFileCheck *>()) {
        then();
        return;
    }
    QTimer::singleShot(1, [document, then] { whenChecked(document, then); });
}

// Opens path in the window the start-up made (none for an empty path), and prints the nanoseconds until the
// window is idle, until the page check is settled, and the peak memory; then ends the process.
void measureOpen(const QString &path)
{
    auto *window = qobject_cast<VLXMainWindow *>(mainWindow);
    require(window, QStringLiteral("no main window"));
    auto *document = window->findChild<VLXDocument *>();
    // The start-up parses the dictionary on a worker thread, which a user choosing a file leaves time for.
    if (spellChecker)
        spellChecker->spell(QStringLiteral("Bau"));
    const qint64 start = Benchmark::clockNanoseconds();
    if (!path.isEmpty())
        require(window->openDocument(path, false, true) == 0, QStringLiteral("cannot open ") + path);
    whenIdle([start, document](qint64 idleSince) {
        const qint64 opened = idleSince - start;
        whenChecked(document, [start, opened] {
            const qint64 checked = Benchmark::clockNanoseconds() - start;
            QTextStream(stdout) << opened << ' ' << checked << ' ' << Benchmark::peakMemory() << Qt::endl;
            std::_Exit(0);
        });
    });
}

struct WindowRun {
    qint64 opened;
    qint64 checked;
    qint64 memory;
};

// A process of this program that opens path in the window; an empty path opens nothing.
WindowRun runProcess(const QString &path)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QLatin1String(WindowMode), path});
    require(process.waitForFinished(300000) && process.exitCode() == 0,
            QStringLiteral("the window run failed: ") + QString::fromLocal8Bit(process.readAllStandardError()));
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    require(figures.size() == 3, QStringLiteral("the window run printed no figures"));
    // The next run opens the file afresh, as its first open, instead of taking up this one's working copy.
    if (!path.isEmpty())
        QFile::remove(path + QLatin1String(WorkingCopySuffix));
    return {figures.at(0).toLongLong(), figures.at(1).toLongLong(), figures.at(2).toLongLong()};
}

void measure(const QString &path, int reports)
{
    QTextStream(stdout) << "bench-window-open: " << reports << " reports, "
                        << QString::number(QFileInfo(path).size() / 1e6, 'f', 1) << " MB" << Qt::endl;
    QVector<qint64> opened, checked, memory, copies, emptyMemory;
    for (int run = 0; run < Repetitions; ++run) {
        const WindowRun open = runProcess(path);
        opened << open.opened;
        checked << open.checked;
        memory << open.memory;
        copies << Benchmark::copyNanoseconds(path);
        emptyMemory << runProcess(QString()).memory;
    }
    const QString size = QStringLiteral(" at %1 reports").arg(reports);
    Benchmark::printTimes(QStringLiteral("open in the window") + size, opened, QStringLiteral("cp"), copies);
    Benchmark::printTimes(QStringLiteral("open in the window until the page check ends") + size, checked,
                          QStringLiteral("cp"), copies);
    Benchmark::printSizes(QStringLiteral("peak memory of the window with the file open") + size, memory,
                          QStringLiteral("without a file"), emptyMemory);
}

} // namespace

// PNG icons read their pictures when first used, as in the diary.
Q_IMPORT_PLUGIN(PngIconEnginePlugin)

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], WindowMode) == 0) {
        Q_INIT_RESOURCE(vlxdatabase);
        Q_INIT_RESOURCE(diaryicons);
        // The window sees no argument: it would take one for a file to open at start.
        const QString path = QString::fromLocal8Bit(argv[2]);
        return bench::runDiary(1, argv, [path] { whenIdle([path](qint64) { measureOpen(path); }); });
    }

    // The runs inherit the isolated settings: the German language, whose dictionary lies in the build tree.
    QTemporaryDir folder;
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    Q_INIT_RESOURCE(vlxdatabase);
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    platform::ui::ConsoleDialogs dialogs;
    platform::ui::DialogProvider::install(&dialogs);
    QSettings().setValue(QStringLiteral("language"), 42);
    QSettings().sync();

    bench::measureProjects(folder.path(), measure);
    return 0;
}
