// bench-startup: the start of each program of the suite on an X display with a window manager, from starting
// the process until its window is painted (its picture final, its event loop idle), against an empty Qt Widgets
// program started the same way in the same run. Each start is a process of the program itself, watched by the
// window probe. The first start of each program counts, as a user meets it after the installation (with only the
// language chosen and the calculator's start notice ticked away); the later ones find what the earlier stored.
// The diary's first start of a new user has lines of its own: every one of its starts finds a home folder of its
// own whose settings hold only the chosen language, and an installation whose update checker has no mark of a user
// who turned its offline message off; offline, as the benchmarks run, the checker shows its box. Its lines: until
// the diary's window is painted (what it paints once the box has taken the focus outside the clock); until the box
// is painted; until the window takes input again once the box is answered (the box's OK clicked by the probe as
// soon as the box is painted; the time the answer took outside the clock).

#include "bench/benchmark.h"
#include "bench/diaryruns.h"
#include "bench/probedprogram.h"
#include "platform/registry/cregkey.h"
#include "ramvero/app/registrykeys.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

const int Repetitions = 7;

} // namespace

int main(int argc, char **argv)
{
    Benchmark::runOnDisplay(argv);
    QTemporaryDir folder;
    bench::require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    QCoreApplication application(argc, argv);
    // The diary in German, whose dictionary lies in the build tree; the calculator without its start notice, as
    // a user has it who ticked it away.
    bench::setUpDiaryUser();
    CRegKey::WriteKeyDWORD(platform::registry::HKEY_CURRENT_USER, RegistryKeys::settings, QStringLiteral("ShowStartHinweis"), 0);

    bench::measureNewUserStart(folder.path(), Repetitions);

    for (const char *program : {"vlxdiary", "ramvero", "baukosten"}) {
        const QString name = QLatin1String(program);
        QVector<qint64> times, emptyTimes;
        for (int run = 0; run < Repetitions; ++run) {
            times << ProbedProgram::run(name).shown.nanoseconds();
            emptyTimes << ProbedProgram::run(QLatin1String(ProbedProgram::EmptyApp)).shown.nanoseconds();
        }
        Benchmark::printTimes(QStringLiteral("start of %1 until its window is painted, the first start counted "
                                             "(outside the clock: what it paints once the update checker's box "
                                             "has taken the focus)")
                                  .arg(name),
                              times, QStringLiteral("an empty Qt Widgets app"), emptyTimes);
    }
    return 0;
}
