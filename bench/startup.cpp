// bench-startup: the diary's start, from the process start to the first pass of its event loop, against a
// bare QApplication with an empty QMainWindow run the same way in the same run. Each run is a process of
// this program, which prints the clock at its first event-loop pass and ends there.

#include "bench/benchmark.h"
#include "bench/diaryprocess.h"
#include "diary/document/diaryapplicationnames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QtPlugin>

#include <cstdlib>

namespace {

const int Repetitions = 7;
const char DiaryMode[] = "--diary";
const char BareMode[] = "--bare";

// Prints the clock once the event loop runs, and ends the process there: the teardown is not measured.
void endAtFirstLoopPass()
{
    QTimer::singleShot(0, [] {
        if (QThread::currentThread()->loopLevel() == 0) {
            endAtFirstLoopPass();
            return;
        }
        QTextStream(stdout) << Benchmark::clockNanoseconds() << Qt::endl;
        std::_Exit(0);
    });
}

int runBare(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    endAtFirstLoopPass();
    return QApplication::exec();
}

// Nanoseconds from starting the process to its first event-loop pass.
qint64 startTime(const QString &program, const char *mode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 started = Benchmark::clockNanoseconds();
    process.start(program, {QLatin1String(mode)});
    bench::require(process.waitForFinished(120000) && process.exitCode() == 0,
                   QStringLiteral("%1 %2 failed: %3").arg(program, QLatin1String(mode),
                                                         QString::fromLocal8Bit(process.readAllStandardError())));
    const qint64 firstPass = process.readAllStandardOutput().trimmed().toLongLong();
    bench::require(firstPass > started, QStringLiteral("%1 %2 printed no time").arg(program, QLatin1String(mode)));
    return firstPass - started;
}

} // namespace

// PNG icons read their pictures when first used, as in the diary.
Q_IMPORT_PLUGIN(PngIconEnginePlugin)

int main(int argc, char **argv)
{
    // The measured programs see no argument: the mode would be taken for a file to open.
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == DiaryMode) {
        Q_INIT_RESOURCE(vlxdatabase);
        Q_INIT_RESOURCE(diaryicons);
        return bench::runDiary(1, argv, endAtFirstLoopPass);
    }
    if (mode == BareMode)
        return runBare(1, argv);

    // The runs inherit the isolated settings: the German language, whose dictionary lies in the build tree.
    QTemporaryDir folder;
    bench::require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    QCoreApplication application(argc, argv);
    setDiaryApplicationNames();
    QSettings().setValue(QStringLiteral("language"), 42);
    QSettings().sync();

    const QString program = QCoreApplication::applicationFilePath();
    QVector<qint64> diaryTimes, bareTimes;
    for (int run = 0; run < Repetitions; ++run) {
        diaryTimes << startTime(program, DiaryMode);
        bareTimes << startTime(program, BareMode);
    }
    Benchmark::printTimes(QStringLiteral("startup"), diaryTimes, QStringLiteral("bare QApplication+QMainWindow"),
                          bareTimes);
    return 0;
}
