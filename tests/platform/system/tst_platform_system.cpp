/*
 * Checks the system helpers against the running machine: the boot clock, the private folders under
 * the temp path, the wording of system errors, thread placement and the font preload. The folder
 * tests call PrivateTempFolder, then look at the result through stateOf and verifyPrivate, which
 * ask the file system directly. Logging rules, an environment variable and the folders on disk are
 * shared by the whole process, so the tests that change them put them back or free the names they
 * took. Work that would change the test's own thread or process is done in a thread or a forked
 * child.
 */
#include "platform/system/fontconfigurationpreload.h"
#include "platform/system/privatetempfolder.h"
#include "platform/system/startoptions.h"
#include "platform/system/systemclock.h"
#include "platform/system/systemerror.h"
#include "platform/system/threadplacement.h"
#include "tests/support/childprocesses.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sched.h>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::system::PrivateTempFolder;
using platform::system::SystemClock;
using platform::system::SystemError;
using platform::system::ThreadPlacement;

namespace {

// The defaults describe nothing at all: a path that cannot be examined stays "no folder, no link",
// so verifyPrivate fails on its first check.
struct FolderState {
    bool isFolder = false;
    bool isLink = false;
    uid_t owner = 0;
    int mode = 0;
};

FolderState stateOf(const QString &path)
{
    FolderState state;
    struct stat info {};
    // lstat looks at the name itself. With stat, a link leading to a private folder would pass as
    // that folder.
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
        state.isFolder = S_ISDIR(info.st_mode);
        state.isLink = S_ISLNK(info.st_mode);
        state.owner = info.st_uid;
        // Keeps the permission bits with setuid, setgid and sticky, and drops the file type. A
        // folder of mode 01700 therefore does not compare equal to 0700.
        state.mode = int(info.st_mode & 07777);
    }
    return state;
}

// Private means a real folder, owned by the effective user and closed to everyone else. A failed
// check leaves only this helper: the test is marked as failed, but its remaining lines still run.
void verifyPrivate(const QString &path)
{
    const FolderState state = stateOf(path);
    QVERIFY2(state.isFolder, qPrintable(path));
    QCOMPARE(state.owner, ::geteuid());
    QCOMPARE(state.mode, 0700);
}

} // namespace

class TestPlatformSystem : public QObject
{
    Q_OBJECT

private slots:
    // Without WERKLOG_DEBUG a program writes no debug message and no warning, Qt's own ones included; with it,
    // all of them.
    void messagesOnlyWithTheDebugVariable_data()
    {
        QTest::addColumn<bool>("debug");
        QTest::newRow("unset") << false;
        QTest::newRow("set") << true;
    }

    void messagesOnlyWithTheDebugVariable()
    {
        QFETCH(bool, debug);
        // Rules set by earlier code in this process would otherwise decide the checks below. They
        // are emptied again at the end for the tests that follow.
        QLoggingCategory::setFilterRules(QString());
        // A null value means the variable was not set, which decides at the end between removing
        // it and writing it back.
        const QByteArray previous = qgetenv("WERKLOG_DEBUG");
        if (debug)
            qputenv("WERKLOG_DEBUG", "1");
        else
            qunsetenv("WERKLOG_DEBUG");
        const char *const argv[] = {"vlxdiary"};
        // With the program name as the single argument there is no option to act on, so handle
        // must return false. The checks after it read the message rules as this call left them.
        QVERIFY(!platform::system::StartOptions::handle(1, argv, "vlxdiary [Projekt.wl2]"));
        const QLoggingCategory *messages = QLoggingCategory::defaultCategory();
        QCOMPARE(messages->isDebugEnabled(), debug);
        QCOMPARE(messages->isInfoEnabled(), debug);
        QCOMPARE(messages->isWarningEnabled(), debug);
        QCOMPARE(messages->isCriticalEnabled(), debug);
        // Qt's categories, whose debug messages Qt itself keeps back.
        QLoggingCategory qtOwn("qt.qpa.xcb");
        QCOMPARE(qtOwn.isWarningEnabled(), debug);
        QCOMPARE(qtOwn.isCriticalEnabled(), debug);
        QLoggingCategory::setFilterRules(QString());
        if (previous.isNull())
            qunsetenv("WERKLOG_DEBUG");
        else
            qputenv("WERKLOG_DEBUG", previous);
    }

    void tickCountIsMillisecondsSinceBoot()
    {
        QElapsedTimer timer;
        timer.start();
        // Read after the timer started, so the timer's reference cannot be the later of the two.
        // The one millisecond allowed below covers the rounding of two clocks.
        const quint64 first = SystemClock::tickCount();
        // The monotonic clock also starts at boot but stops during suspend, so it can only be behind.
        QVERIFY(first + 1 >= quint64(timer.msecsSinceReference()));
        QThread::msleep(40);
        const quint64 second = SystemClock::tickCount();
        // Milliseconds: at least the sleep, at most what the monotonic clock counted around both.
        const quint64 around = quint64(timer.elapsed());
        // Both bounds leave one millisecond for rounding: with 41 counted around the sleep,
        // differences from 39 to 42 pass. A clock counting seconds or microseconds falls far
        // outside.
        QVERIFY2(second - first >= 39 && second - first <= around + 1,
                 qPrintable(QStringLiteral("%1 of %2").arg(second - first).arg(around)));
    }

    void folderIsMadePrivateUnderTheTempPath()
    {
        const QString path = PrivateTempFolder::path();
        QCOMPARE(QFileInfo(path).absolutePath(), QDir::tempPath());
        verifyPrivate(path);
        // A second call must find the folder it made and return it, not take its own earlier work
        // for a foreign name.
        QCOMPARE(PrivateTempFolder::path(), path);
    }

    void ownFolderWithWiderModeIsNarrowed()
    {
        const QString path = PrivateTempFolder::path();
        // The folder stays the user's own but is now readable by others. path() must close it
        // again under the same name instead of moving to another one.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
        QCOMPARE(PrivateTempFolder::path(), path);
        verifyPrivate(path);
    }

    void foreignNameIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("symbolic link to a folder") << "link";
        QTest::newRow("plain file") << "file";
        QTest::newRow("folder of another user") << "foreign";
    }

    // Puts something that is not the user's own folder under the preferred name, checks that
    // path() goes elsewhere and leaves the occupant as it is, then frees the name and checks that
    // path() returns to it.
    void foreignNameIsLeftAlone()
    {
        QFETCH(QString, kind);
        const QString preferred = PrivateTempFolder::path();
        // The name must be free first, as neither the link nor the new folder can be made over an
        // existing one.
        QVERIFY(QDir(preferred).removeRecursively());
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());

        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere.path(), preferred));
        } else if (kind == QLatin1String("file")) {
            QFile file(preferred);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(QDir().mkdir(preferred));
            QVERIFY(::chown(QFile::encodeName(preferred).constData(), 65534, 65534) == 0);
            // An own folder with too wide a mode is narrowed, so this mode, read again below,
            // shows whether path() also touched a folder that is not its own.
            QVERIFY(::chmod(QFile::encodeName(preferred).constData(), 0777) == 0);
        }

        const QString used = PrivateTempFolder::path();
        QVERIFY(used != preferred);
        // The slash belongs to the comparison: without it a neighbour such as /tmp2 would count as
        // lying under /tmp.
        QVERIFY(used.startsWith(QDir::tempPath() + QLatin1Char('/')));
        verifyPrivate(used);
        QCOMPARE(PrivateTempFolder::path(), used);
        if (kind == QLatin1String("link"))
            QCOMPARE(stateOf(preferred).isLink, true);
        if (kind == QLatin1String("foreign"))
            QCOMPARE(stateOf(preferred).mode, 0777);

        // Removes the link or the file and fails on a folder, which the next line takes. In the
        // other order the recursive removal would reach through the link into its target.
        QFile::remove(preferred);
        QDir(preferred).removeRecursively();
        QCOMPARE(PrivateTempFolder::path(), preferred);
        verifyPrivate(preferred);
    }

    void sessionFolderBelongsToTheProcess()
    {
        const QString session = PrivateTempFolder::sessionPath();
        QCOMPARE(QFileInfo(session).absolutePath(), PrivateTempFolder::path());
        // For process 4711 the name begins with run-4711-. The closing hyphen keeps process 47110
        // from matching.
        QVERIFY2(QFileInfo(session).fileName().startsWith(QStringLiteral("run-%1-").arg(::getpid())), qPrintable(session));
        verifyPrivate(session);
        QCOMPARE(PrivateTempFolder::sessionPath(), session);
        // Removed behind its back, it is made again.
        QVERIFY(QDir(session).removeRecursively());
        // Not compared with the earlier path: the new folder may have another name, but it must
        // exist and be private.
        const QString again = PrivateTempFolder::sessionPath();
        QVERIFY(!again.isEmpty());
        verifyPrivate(again);
    }

    // What a crashed process left goes when the next one makes its folder; folders of running ones stay.
    void foldersOfEndedProcessesAreRemoved()
    {
        const QString parent = PrivateTempFolder::path();
        // The test's own folder exists before the leftovers are planted, so the clearing observed
        // below is the one done by the child.
        const QString own = PrivateTempFolder::sessionPath();
        const qint64 ended = tests::ChildProcesses::endedPid();
        QVERIFY(ended > 0);
        // Named after a process that has ended, and not empty, so removing it takes a recursive
        // removal.
        const QString left = QStringLiteral("%1/run-%2-abcdef").arg(parent).arg(ended);
        QVERIFY(QDir().mkpath(left + QStringLiteral("/wlg_temp.123456")));
        // Has the prefix but no process number, so it belongs to no process that could have ended
        // and must survive both clearings.
        const QString foreign = parent + QStringLiteral("/run-fremd");
        QVERIFY(QDir().mkdir(foreign));

        // A forked child is a process of its own: it makes its own folder, and it is killed without a chance
        // to remove it.
        int channel[2];
        QVERIFY(::pipe(channel) == 0);
        const pid_t child = ::fork();
        // The child leaves through _exit on each path, so no exit handler or destructor copied
        // from the test process runs in it.
        if (child == 0) {
            const QByteArray made = QFile::encodeName(PrivateTempFolder::sessionPath()) + '\n';
            if (::write(channel[1], made.constData(), size_t(made.size())) != made.size())
                ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        QVERIFY(child > 0);
        ::close(channel[1]);
        char buffer[4096];
        // Waits until the child has made its folder and reported it. As the parent closed its own
        // write end, a child that ends early yields 0 here instead of a wait without end.
        const ssize_t read = ::read(channel[0], buffer, sizeof buffer);
        ::close(channel[0]);
        QVERIFY(read > 1);
        const QString childFolder = QFile::decodeName(QByteArray(buffer, int(read) - 1));
        QVERIFY2(childFolder.startsWith(QStringLiteral("%1/run-%2-").arg(parent).arg(child)), qPrintable(childFolder));
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(QFileInfo(own).isDir());
        QVERIFY(QFileInfo(foreign).isDir());
        QVERIFY(QFileInfo(childFolder).isDir());

        ::kill(child, SIGKILL);
        // Until it is waited for, a killed process keeps its number and would still look like an
        // existing one to the clearing below.
        QCOMPARE(::waitpid(child, nullptr, 0), child);
        QVERIFY(QFileInfo(childFolder).isDir());
        // The next process to start clears it; the test's own process counts as that once its folder is gone.
        QVERIFY(QDir(own).removeRecursively());
        // Called for its effect only: making a new session folder is what clears those of ended
        // processes.
        PrivateTempFolder::sessionPath();
        QVERIFY(!QFileInfo::exists(childFolder));
        QVERIFY(QFileInfo(foreign).isDir());
        QVERIFY(QDir(foreign).removeRecursively());
    }
    // The reasons a user meets in German, whatever language the system speaks; the rest in the system's words.
    void systemErrorReasons_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("disk full") << ENOSPC << "Auf dem Datenträger ist kein Platz mehr frei";
        QTest::newRow("quota") << EDQUOT << "Der zugeteilte Speicherplatz (Quota) ist aufgebraucht";
        QTest::newRow("read-only file system") << EROFS << "Das Dateisystem ist schreibgeschützt";
        QTest::newRow("no permission") << EACCES << "Keine Berechtigung";
        QTest::newRow("not permitted") << EPERM << "Der Vorgang ist nicht erlaubt";
        QTest::newRow("missing file or folder") << ENOENT << "Die Datei oder der Ordner ist nicht vorhanden";
        QTest::newRow("input/output error") << EIO << "Ein-/Ausgabefehler beim Zugriff auf den Datenträger";
        QTest::newRow("file system without locks") << ENOLCK << "Das Dateisystem unterstützt keine Dateisperren";
        // The expected text is asked of Qt at run time, so these rows hold in whatever language
        // the system speaks.
        QTest::newRow("other: file exists") << EEXIST << qt_error_string(EEXIST);
        QTest::newRow("other: not a folder") << ENOTDIR << qt_error_string(ENOTDIR);
    }

    void systemErrorReasons()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(SystemError::text(error), text);
    }

    // Qt's files keep no error number: their reason is found from the system's words.
    void fileReasons()
    {
        QTemporaryDir dir;
        QFile missing(dir.filePath(QStringLiteral("missing/list.txt")));
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        QCOMPARE(SystemError::text(missing), QStringLiteral("Die Datei oder der Ordner ist nicht vorhanden"));

        QFile folder(dir.path());
        QVERIFY(!folder.open(QIODevice::WriteOnly));
        QCOMPARE(SystemError::text(folder), qt_error_string(EISDIR));

        // A reason that is no system error stays as Qt words it.
        QSaveFile cancelled(dir.filePath(QStringLiteral("list.txt")));
        QVERIFY(cancelled.open(QIODevice::WriteOnly));
        // Makes commit fail without a failing system call, so the reason is a sentence of Qt's own
        // that matches no error number.
        cancelled.cancelWriting();
        QVERIFY(!cancelled.commit());
        QCOMPARE(SystemError::text(cancelled), cancelled.errorString());
        // Two empty texts would also have compared equal above.
        QVERIFY(!cancelled.errorString().isEmpty());
    }

    // A thread started on its starter's processor moves off it where it may run on another, and may then run
    // wherever it could before; with nowhere else to go it stays. One the scheduler started elsewhere stays there.
    void threadLeavesItsStartingProcessor_data()
    {
        QTest::addColumn<int>("processors");
        QTest::addColumn<bool>("onStartersProcessor");
        QTest::addColumn<bool>("moves");
        QTest::newRow("two processors") << 2 << true << true;
        QTest::newRow("one processor") << 1 << true << false;
        QTest::newRow("started elsewhere") << 2 << false << false;
    }

    void threadLeavesItsStartingProcessor()
    {
        QFETCH(int, processors);
        QFETCH(bool, onStartersProcessor);
        QFETCH(bool, moves);
        cpu_set_t process;
        QCOMPARE(::sched_getaffinity(0, sizeof process, &process), 0);
        QVector<int> usable;
        // Collects the first processors the test may use; their numbers need not be adjacent. From
        // an affinity of 2, 5 and 6 with two wanted, it takes 2 and 5.
        for (int cpu = 0; cpu < CPU_SETSIZE && usable.size() < processors; ++cpu) {
            if (CPU_ISSET(cpu, &process))
                usable << cpu;
        }
        if (usable.size() < processors)
            QSKIP("This machine lets the test use a single processor only.");

        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        for (int cpu : usable)
            CPU_SET(cpu, &allowed);
        // The thread below is put on the first processor in each row. Naming the last one as the
        // starter's therefore makes it a thread that was started elsewhere.
        const int starter = onStartersProcessor ? usable.first() : usable.last();
        int started = -1;
        int after = -1;
        cpu_set_t allowedAfter;
        CPU_ZERO(&allowedAfter);
        std::thread([&] {
            cpu_set_t first;
            CPU_ZERO(&first);
            CPU_SET(usable.first(), &first);
            // The narrow mask brings the thread onto the first processor, and the wider one then
            // lets it leave without making it. With the wide mask alone, the scheduler would
            // choose where it begins.
            if (::sched_setaffinity(0, sizeof first, &first) != 0
                || ::sched_setaffinity(0, sizeof allowed, &allowed) != 0)
                return;
            started = ::sched_getcpu();
            ThreadPlacement::leaveStartingProcessor(starter);
            after = ::sched_getcpu();
            ::sched_getaffinity(0, sizeof allowedAfter, &allowedAfter);
        }).join();

        QCOMPARE(started, usable.first());
        QCOMPARE(after, moves ? usable.last() : usable.first());
        // Any narrowing used to push the thread away must have been undone again.
        QVERIFY(CPU_EQUAL(&allowedAfter, &allowed));
    }

    void threadRunsBehindOthersAlone()
    {
        // -1 is a valid nice value, so only errno tells a failure from a result. -100 lies outside
        // the range of nice values.
        const auto niceOf = [](pid_t thread) {
            errno = 0;
            const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
            return errno == 0 ? nice : -100;
        };
        const int before = niceOf(::getpid());
        if (before >= 19)
            QSKIP("The test runs at the lowest priority already.");
        int behind = -100;
        std::thread([&] {
            ThreadPlacement::runBehindOthers();
            // On Linux the nice value belongs to a thread, so the thread's own number is asked
            // for, not that of the process.
            behind = niceOf(static_cast<pid_t>(::syscall(SYS_gettid)));
        }).join();

        // A higher nice value means a smaller share of the processor.
        QVERIFY(behind > before);
        // The thread that started it keeps its share.
        QCOMPARE(niceOf(static_cast<pid_t>(::syscall(SYS_gettid))), before);
    }

    // Qt's first look at the fonts may come while their configuration is still being read beside it: it finds the
    // system's fonts all the same.
    void fontsAreFoundWhileTheirConfigurationLoads()
    {
        platform::system::FontConfigurationPreload::start();
        const QStringList families = QFontDatabase().families();
        // Comes after the families were asked for, as waiting earlier would finish the loading and
        // leave nothing for that first look to overlap with.
        platform::system::FontConfigurationPreload::await();
        QVERIFY2(families.contains(QStringLiteral("DejaVu Sans")), qPrintable(families.join(QLatin1String(", "))));
    }
};

WL_TEST_MAIN(TestPlatformSystem)
#include "tst_platform_system.moc"
