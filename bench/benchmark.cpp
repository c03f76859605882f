/*
 * Times work in this process or in child processes and prints the median beside that of a
 * baseline, as a ratio and in readable units. The public print functions reduce their lists to one
 * figure each, choose a format and leave the line itself to print. The copy baselines go through
 * run, so their times include starting the process. isolateIn and runOnDisplay work through
 * environment variables, which child processes inherit.
 */
#include "bench/benchmark.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; passing it on gives a child the variables set
// here.
extern char **environ;

namespace {

// Three significant digits in the largest unit that keeps the number at 1 or more.
QString scaled(double value, const std::initializer_list<std::pair<double, const char *>> &units)
{
    for (const auto &[factor, unit] : units) {
        // The units must run from the largest to the smallest and end with factor 1, which takes
        // whatever is left, even 0. 2500000 ns fails 1e9, passes 1e6 and becomes "2.5 ms".
        if (value >= factor || factor == 1)
            return QStringLiteral("%1 %2").arg(QString::number(value / factor, 'g', 3), QString::fromUtf8(unit));
    }
    return QString::number(value);
}

qint64 copyTime(const QString &source, bool synced)
{
    const QString copy = source + QStringLiteral(".cp");
    int result = -1;
    QByteArray output;
    // Spawned without a fork, which would leave the work measured next in this process to fault on its pages.
    const qint64 time = Benchmark::nanoseconds([&] {
        // The exit code leaves through the captured variable, since only the time is returned. The
        // sync counts in the same measurement and is left out after a failed copy.
        result = Benchmark::run(QStringLiteral("cp"), {source, copy}, &output);
        if (result == 0 && synced)
            result = Benchmark::run(QStringLiteral("sync"), {copy}, &output);
    });
    // Outside the timed part, and also after a failure, as cp may have left a partial file.
    QFile::remove(copy);
    return result == 0 ? time : -1;
}

} // namespace

qint64 Benchmark::clockNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying, so a 32-bit time_t cannot overflow: 3 s and 5 ns give
    // 3000000005.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

qint64 Benchmark::nanoseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

bool Benchmark::isolateIn(const QTemporaryDir &folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!folder.isValid())
        return false;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    return true;
}

void Benchmark::runOnDisplay(char **argv)
{
    const char displayed[] = "WL_BENCH_ON_DISPLAY";
    // The variable set below is inherited by the restarted program, which returns here; without it
    // the program would restart itself without end.
    if (qEnvironmentVariableIsSet(displayed))
        return;
    qputenv(displayed, "1");
    QByteArray script = WL_SOURCE_DIR "/tests/support/with-display";
    // Resolved to the real path here, because inside the script /proc/self would name another
    // process.
    QByteArray program = QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    QVector<char *> arguments{script.data(), program.data()};
    // Skips argv[0], whose place the resolved path takes. The list only borrows its pointers, so
    // script and program must live until execv, which also needs the closing null.
    for (char **argument = argv + 1; *argument; ++argument)
        arguments << *argument;
    arguments << nullptr;
    // Returns only on failure, so the next line needs no condition.
    execv(script.constData(), arguments.data());
    bench::fail(QStringLiteral("cannot run ") + QString::fromLocal8Bit(script));
}

qint64 Benchmark::copyNanoseconds(const QString &source)
{
    return copyTime(source, false);
}

qint64 Benchmark::syncedCopyNanoseconds(const QString &source)
{
    return copyTime(source, true);
}

int Benchmark::run(const QString &program, const QStringList &arguments, QByteArray *output)
{
    // Owns the bytes that argv points into, so it has to last until the child is spawned.
    QVector<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        encoded << argument.toLocal8Bit();
    QVector<char *> argv;
    for (QByteArray &argument : encoded)
        argv << argument.data();
    argv << nullptr;

    int pipeEnds[2];
    // Both ends close themselves in the child; the copy that dup2 makes as its standard output
    // does not inherit the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv.first(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a writing end, the loop below would never see the end of the output.
    // After a failed spawn no writer is left, and the first read returns 0.
    close(pipeEnds[1]);
    output->clear();
    char buffer[65536];
    // Reads to the end before waiting for the child: one that fills the pipe would block on
    // writing and never exit.
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0)
            output->append(buffer, int(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Benchmark::median(QVector<qint64> values)
{
    if (values.isEmpty())
        return 0;
    // Sorts the parameter's own copy, leaving the caller's order alone. For 10, 20, 40 and 90 the
    // result is (20 + 40) / 2.0 = 30.
    std::sort(values.begin(), values.end());
    const int middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2.0;
}

qint64 Benchmark::peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The kernel gives the figure in kB: "VmHWM: 20480 kB" becomes 20480 * 1024 = 20971520
        // bytes.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

void Benchmark::printTimes(const QString &measure, const QVector<qint64> &figures, const QString &baseline,
                           const QVector<qint64> &baselineFigures)
{
    print(measure, median(figures), median(baselineFigures), baseline, figures.size(), [](double nanoseconds) {
        return scaled(nanoseconds, {{1e9, "s"}, {1e6, "ms"}, {1e3, "µs"}, {1, "ns"}});
    });
}

void Benchmark::printSizes(const QString &measure, const QVector<qint64> &figures, const QString &baseline,
                           const QVector<qint64> &baselineFigures)
{
    print(measure, median(figures), median(baselineFigures), baseline, figures.size(), [](double bytes) {
        return scaled(bytes, {{1 << 30, "GiB"}, {1 << 20, "MiB"}, {1 << 10, "KiB"}, {1, "B"}});
    });
}

void Benchmark::printWaits(const QString &measure, const QVector<qint64> &waits)
{
    const qint64 longestInputWait = 100000000;
    // The limit is repeated to form a list whose median is the limit itself. Without waits both
    // medians are 0 and the ratio is printed as "-".
    printTimes(measure, waits, QStringLiteral("100 ms"), QVector<qint64>(waits.size(), longestInputWait));
}

void Benchmark::printRates(const QString &measure, int items, const QVector<qint64> &times, const QString &baseline,
                           const QVector<qint64> &baselineTimes)
{
    const auto rate = [items](const QVector<qint64> &nanoseconds) {
        const double time = median(nanoseconds);
        // 100 items in a median of 2e9 ns make 50 per second. Here a ratio above 1 means faster
        // than the baseline, the reverse of printTimes.
        return time > 0 ? items * 1e9 / time : 0;
    };
    print(measure, rate(times), rate(baselineTimes), baseline, times.size(),
          [](double perSecond) { return QString::number(perSecond, 'g', 3) + QStringLiteral("/s"); });
}

void Benchmark::print(const QString &measure, double figure, double baselineFigure, const QString &baseline,
                      int count, const std::function<QString(double)> &format)
{
    // 3 s against 1.5 s gives "2.00"; a baseline of 0 has no ratio.
    const QString ratio = baselineFigure > 0 ? QString::number(figure / baselineFigure, 'f', 2) : QStringLiteral("-");
    QTextStream out(stdout);
    // Otherwise the locale's codec applies, which may have no "µ" for the microseconds.
    out.setCodec("UTF-8");
    out << measure << ": " << ratio << "x " << baseline << " (" << format(figure) << " vs "
                        << format(baselineFigure) << ", median of " << count << ")\n";
}

namespace bench {

void fail(const QString &what)
{
    // glibc's name of the program, known before any application object.
    QTextStream(stderr) << program_invocation_short_name << ": " << what << '\n';
    std::exit(1);
}

// The caller builds the text of what even when the condition holds, which costs time inside
// measured work.
void require(bool condition, const QString &what)
{
    if (!condition)
        fail(what);
}

} // namespace bench
