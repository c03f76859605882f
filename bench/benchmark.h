#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <functional>

// What every benchmark program shares: timing, the copy of a file with cp as the baseline, and the line
// printed per measure: "<measure>: <ratio>x <baseline> (<figure> vs <baseline figure>, median of N)".
class Benchmark
{
public:
    // The monotonic clock, which every process of the machine reads alike, in nanoseconds.
    static qint64 clockNanoseconds();
    // The wall time of work in nanoseconds.
    static qint64 nanoseconds(const std::function<void()> &work);
    // The wall time of `cp source <copy>` as a process, the copy beside the source and removed afterwards;
    // -1 when cp fails.
    static qint64 copyNanoseconds(const QString &source);
    // The same copy followed by `sync <copy>`, which waits until the copy is on the disk: the least a save
    // that must survive a crash can cost.
    static qint64 syncedCopyNanoseconds(const QString &source);
    // Runs program with arguments to its end and answers its exit code, -1 when it could not start or did not
    // exit; its standard output goes to output. For a baseline run between work measured in this process: the
    // child is spawned without a fork, which would leave every page of this process to fault on its next write.
    static int run(const QString &program, const QStringList &arguments, QByteArray *output);
    static double median(QVector<qint64> values);
    // The largest resident size of this process so far in bytes; -1 when the system does not say.
    static qint64 peakMemory();
    // Before the application object exists: the Qt platform offscreen, the settings and data folders inside
    // folder. False when the folder is not valid.
    static bool isolateIn(const QTemporaryDir &folder);
    // Runs this program again, with the same arguments, on an X server of its own with a window manager
    // (tests/support/with-display), unless it runs there already; returns only there.
    static void runOnDisplay(char **argv);

    // Times in nanoseconds, sizes in bytes.
    static void printTimes(const QString &measure, const QVector<qint64> &figures, const QString &baseline,
                           const QVector<qint64> &baselineFigures);
    static void printSizes(const QString &measure, const QVector<qint64> &figures, const QString &baseline,
                           const QVector<qint64> &baselineFigures);
    // The longest waits of a window's event loop in nanoseconds, against the most a user's input should wait.
    static void printWaits(const QString &measure, const QVector<qint64> &waits);
    // Items per second from the times in nanoseconds of doing `items` items each run.
    static void printRates(const QString &measure, int items, const QVector<qint64> &times, const QString &baseline,
                           const QVector<qint64> &baselineTimes);

private:
    static void print(const QString &measure, double figure, double baselineFigure, const QString &baseline,
                      int count, const std::function<QString(double)> &format);
};

namespace bench {

// Ends the benchmark with "<program>: <what>" on the error output.
[[noreturn]] void fail(const QString &what);
void require(bool condition, const QString &what);

} // namespace bench
