// bench-window-open: the diary opening a large project as its user does, on an X display with a window manager,
// with the settings a user has (one session with the project before the measured ones, ended by closing the
// window, stores them; the file-size warning at the program's default, ticked away for the files above it, as
// its box offers at their first open).
// At 2.000, 8.000 and 16.000 generated reports, each run a fresh diary process watched by the window probe:
// - the open from a file manager: `vlxdiary <file>` from starting the process until the report list shows the
//   newest report and the window takes input, against the start without a file plus cp of the file;
// - the open from the menu: once the start without a file has settled, from the recent-file menu command until
//   the list shows the newest report and the window takes input, against cp; the same open also seen from outside
//   the program, independent of the probe (ScreenWatch): until the last drawing on the screen before the window's
//   close and a _NET_WM_PING sent after it answered by the window.
// The baselines run between the runs; the peak memory of the process of the open from the menu, read at its end,
// against that of the start without a file.
// Each size twice: a project of finished reports, then one of drafts. Report counts given as arguments measure
// those sizes alone.

#include "bench/benchmark.h"
#include "bench/diaryruns.h"
#include "bench/generatedproject.h"
#include "bench/screenwatch.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int Repetitions = 5;
// The program counts a megabyte as 1.024.000 bytes, never fewer than this.
const qint64 BytesPerMegabyte = 1000000;

using bench::require;

QVector<qint64> sums(const QVector<qint64> &first, const QVector<qint64> &second)
{
    QVector<qint64> sum;
    for (int run = 0; run < first.size(); ++run)
        sum << first.at(run) + second.at(run);
    return sum;
}

void measure(const QString &path, int reports, bench::ReportState state)
{
    bench::keepAsItsUser(path);
    // The session before: the window's size and docks, the lists and the rest of what a user's settings hold.
    bench::runOpeningFromMenu(path, reports, state);

    QVector<qint64> fromFileManager, withoutFile, fileManagerCopies, fromMenu, menuCopies, openMemory, emptyMemory;
    QVector<qint64> fileManagerWaits, menuWaits, menuSeen;
    for (int run = 0; run < Repetitions; ++run) {
        const ProbedProgram::Run withFile = bench::runWithFile(path, reports, {}, state);
        fromFileManager << withFile.shown.nanoseconds();
        fileManagerWaits << withFile.shown.longestWait;
        const ProbedProgram::Run empty = bench::runWithoutFile();
        withoutFile << empty.shown.nanoseconds();
        emptyMemory << empty.endMemory;
        fileManagerCopies << Benchmark::copyNanoseconds(path);
        const ScreenWatch screen;
        const ProbedProgram::Run menu = bench::runOpeningFromMenu(path, reports, state);
        const qint64 seen = screen.settledAndAnswered(menu.opened.start, menu.closing);
        require(seen > 0, QStringLiteral("the window answered no ping after the open from the menu"));
        menuSeen << seen - menu.opened.start;
        fromMenu << menu.opened.nanoseconds();
        menuWaits << menu.opened.longestWait;
        openMemory << menu.endMemory;
        menuCopies << Benchmark::copyNanoseconds(path);
    }

    const bool drafts = state == bench::ReportState::Drafts;
    QTextStream(stdout) << "bench-window-open: " << reports << (drafts ? " drafts, " : " reports, ")
                        << QString::number(QFileInfo(path).size() / 1e6, 'f', 1) << " MB" << Qt::endl;
    const QString size = (drafts ? QStringLiteral(" at %1 drafts") : QStringLiteral(" at %1 reports")).arg(reports);
    const QString fileManager = QStringLiteral("open from a file manager, `vlxdiary <file>` from the process start "
                                               "until the list shows the newest report and the window takes input "
                                               "(outside the clock: the check of the file's pages once the window "
                                               "takes input, the window's close)")
                                + size;
    Benchmark::printTimes(fileManager, fromFileManager, QStringLiteral("the start without a file + cp"),
                          sums(withoutFile, fileManagerCopies));
    Benchmark::printTimes(QStringLiteral("the same open from a file manager") + size, fromFileManager,
                          QStringLiteral("the start without a file"), withoutFile);
    Benchmark::printTimes(QStringLiteral("the same open from a file manager") + size, fromFileManager,
                          QStringLiteral("cp"), fileManagerCopies);
    Benchmark::printTimes(QStringLiteral("open from the menu in a fresh process with a user's settings, from the "
                                         "recent-file command until the list shows the newest report and the window "
                                         "takes input (outside the clock: the start before it, the check of the "
                                         "file's pages once the window takes input, the window's close)")
                              + size,
                          fromMenu, QStringLiteral("cp"), menuCopies);
    Benchmark::printTimes(QStringLiteral("the same open from the menu seen from outside the program, from the "
                                         "recent-file command until the screen's last drawing before the close (a "
                                         "blinking text cursor aside) and a round trip through the X server sent "
                                         "after it answered by the window")
                              + size,
                          menuSeen, QStringLiteral("cp"), menuCopies);
    Benchmark::printSizes(QStringLiteral("peak memory of the whole process of the open from the menu, read at its end "
                                         "(the open, the check of the file's pages and all else it ran, the "
                                         "window's close)")
                              + size,
                          openMemory, QStringLiteral("the start without a file, read at its end"), emptyMemory);
    Benchmark::printWaits(QStringLiteral("longest wait of the window's input in the open from a file manager, from its "
                                         "first paint until the list shows the newest report")
                              + size,
                          fileManagerWaits);
    Benchmark::printWaits(QStringLiteral("longest wait of the window's input in the open from the menu") + size,
                          menuWaits);
}

} // namespace

int main(int argc, char **argv)
{
    Benchmark::runOnDisplay(argv);
    // The runs inherit the isolated settings.
    QTemporaryDir folder;
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    Q_INIT_RESOURCE(vlxdatabase);
    QApplication application(argc, argv);
    bench::setUpDiaryUser();

    QVector<int> sizes;
    for (const QString &argument : QCoreApplication::arguments().mid(1))
        sizes << argument.toInt();
    if (sizes.isEmpty())
        sizes = {2000, 8000, 16000};
    for (const bench::ReportState state : {bench::ReportState::Locked, bench::ReportState::Drafts}) {
        bench::measureProjects(
            folder.path(), [state](const QString &path, int reports) { measure(path, reports, state); }, sizes,
            state);
    }
    return 0;
}
