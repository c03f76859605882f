#pragma once

#include <QString>
#include <QVector>

#include <functional>

// What every benchmark program shares: timing, the copy of a file with cp as the baseline, and the line
// printed per measure: "<measure>: <ratio>x <baseline> (<figure> vs <baseline figure>, median of N)".
class Benchmark
{
public:
    // The wall time of work in nanoseconds.
    static qint64 nanoseconds(const std::function<void()> &work);
    // The wall time of `cp source <copy>` as a process, the copy beside the source and removed afterwards;
    // -1 when cp fails.
    static qint64 copyNanoseconds(const QString &source);
    // The same copy followed by `sync <copy>`, which waits until the copy is on the disk: the least a save
    // that must survive a crash can cost.
    static qint64 syncedCopyNanoseconds(const QString &source);
    static double median(QVector<qint64> values);

    // Times in nanoseconds, sizes in bytes.
    static void printTimes(const QString &measure, const QVector<qint64> &figures, const QString &baseline,
                           const QVector<qint64> &baselineFigures);
    static void printSizes(const QString &measure, const QVector<qint64> &figures, const QString &baseline,
                           const QVector<qint64> &baselineFigures);
    // Items per second from the times in nanoseconds of doing `items` items each run.
    static void printRates(const QString &measure, int items, const QVector<qint64> &times, const QString &baseline,
                           const QVector<qint64> &baselineTimes);

private:
    static void print(const QString &measure, double figure, double baselineFigure, const QString &baseline,
                      int count, const std::function<QString(double)> &format);
};
