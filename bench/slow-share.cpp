// bench-slow-share: the diary with its files on a slow network share: a folder mounted through FUSE by the program
// slowshare beside this one, whose every read or write waits 1 ms, every sync 20 ms and every other call 0.5 ms;
// the share is unmounted however the benchmark ends (slowshare ends with it).
// Skipped where FUSE cannot be used (no /dev/fuse to open). On that share, each against its baseline there, in the
// same run, on an X display with a window manager, watched by the window probe:
// - the save in place and save as at 2.000 reports through the window, against cp + sync;
// - `vlxdiary <file>` at 2.000 reports, from the process start until the list shows the newest report and the
//   window takes input, against the start without a file + 2 cp;
// - the first start of a new user whose home, with the settings and data folders in it, lies on the share, offline
//   (the update checker's box shown and answered), against an empty Qt Widgets app started with its home there;
//   alone with --new-user.

#include "bench/benchmark.h"
#include "bench/diaryruns.h"
#include "bench/generatedproject.h"
#include "bench/windowsaves.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace {

const int Repetitions = 5;
const int ReportCount = 2000;
const int MountWaitMilliseconds = 10000;
const QString Where = QStringLiteral(" on a slow share");

using bench::require;

bool fuseUsable()
{
    const int device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (device < 0)
        return false;
    ::close(device);
    return QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("slowshare")));
}

bool isMounted(const QString &mountPoint)
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    const QByteArray point = QFile::encodeName(QFileInfo(mountPoint).absoluteFilePath());
    for (const QByteArray &line : mounts.readAll().split('\n')) {
        if (line.split(' ').value(1) == point)
            return true;
    }
    return false;
}

// The folder inside the given one mounted as the share while this lives.
class SlowShare
{
public:
    explicit SlowShare(const QString &folder)
        : m_mountPoint(QDir(folder).filePath(QStringLiteral("share")))
    {
        const QString source = QDir(folder).filePath(QStringLiteral("share-source"));
        require(QDir().mkpath(source) && QDir().mkpath(m_mountPoint), QStringLiteral("no folders for the share"));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The share ends with this process, however it ends (a failed measure, a signal), and unmounts itself.
        m_process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("slowshare")),
                        {source, m_mountPoint, QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("auto_unmount")});
        for (int waited = 0; !isMounted(m_mountPoint) && waited < MountWaitMilliseconds; waited += 10) {
            require(m_process.state() != QProcess::NotRunning, QStringLiteral("slowshare ended"));
            QThread::msleep(10);
        }
        require(isMounted(m_mountPoint), QStringLiteral("the share was not mounted"));
    }
    ~SlowShare()
    {
        QByteArray output;
        // A file still open keeps the share mounted: the program's own end then unmounts it once it is closed.
        if (Benchmark::run(QStringLiteral("fusermount3"), {QStringLiteral("-u"), m_mountPoint}, &output) != 0)
            m_process.terminate();
        m_process.waitForFinished();
    }
    QString path() const { return m_mountPoint; }

private:
    QString m_mountPoint;
    QProcess m_process;
};

QVector<qint64> startsAndCopies(const QVector<qint64> &starts, const QVector<qint64> &copies)
{
    QVector<qint64> sums;
    for (int run = 0; run < starts.size(); ++run)
        sums << starts.at(run) + 2 * copies.at(run);
    return sums;
}

void measureOpen(const QString &share, const QString &pictures)
{
    const QString path = QDir(share).filePath(QStringLiteral("open.wl2"));
    bench::makeProject(path, ReportCount, pictures);
    bench::keepAsItsUser(path);
    // The session before, whose settings the measured ones find.
    bench::runWithFile(path, ReportCount);
    QVector<qint64> opens, starts, copies, waits;
    for (int run = 0; run < Repetitions; ++run) {
        const ProbedProgram::Step shown = bench::runWithFile(path, ReportCount).shown;
        opens << shown.nanoseconds();
        waits << shown.longestWait;
        starts << bench::runWithoutFile().shown.nanoseconds();
        copies << Benchmark::copyNanoseconds(path);
    }
    QFile::remove(path);
    Benchmark::printTimes(QStringLiteral("open from a file manager, `vlxdiary <file>` from the process start until the "
                                         "list shows the newest report and the window takes input (outside the "
                                         "clock: the check of the file's pages once the window takes input, the "
                                         "window's close) at %1 reports%2")
                              .arg(ReportCount)
                              .arg(Where),
                          opens, QStringLiteral("the start without a file + 2 cp"), startsAndCopies(starts, copies));
    Benchmark::printWaits(QStringLiteral("longest wait of the window's input in the same open, from its first paint "
                                         "until the list shows the newest report, at %1 reports%2")
                              .arg(ReportCount)
                              .arg(Where),
                          waits);
}

} // namespace

int main(int argc, char **argv)
{
    Benchmark::runOnDisplay(argv);
    QTemporaryDir folder;
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    Q_INIT_RESOURCE(vlxdatabase);
    QApplication application(argc, argv);
    bench::setUpDiaryUser();
    // A box of the document this process makes the projects with is answered on the console, not waited for.
    platform::ui::ConsoleDialogs dialogs;
    platform::ui::DialogProvider::install(&dialogs);
    if (!fuseUsable()) {
        QTextStream(stdout) << "bench-slow-share: skipped, FUSE cannot be used here" << Qt::endl;
        return 0;
    }
    const QString pictures = folder.filePath(QStringLiteral("pictures"));
    require(QDir().mkpath(pictures), QStringLiteral("no folder for the pictures"));
    SlowShare share(folder.path());
    QTextStream(stdout) << "bench-slow-share: " << ReportCount << " reports on a FUSE share with 1 ms per read or "
                        << "write, 20 ms per sync, 0.5 ms per other call" << Qt::endl;
    bench::measureNewUserStart(share.path(), Repetitions, Where);
    if (QCoreApplication::arguments().contains(QStringLiteral("--new-user")))
        return 0;
    measureOpen(share.path(), pictures);
    bench::measureSaveInPlace(share.path(), ReportCount, Where);
    bench::measureSaveAs(share.path(), ReportCount, Where);
    return 0;
}
