/*
 * Checks how Shell opens addresses and files and starts programs, and how HeldStart makes a held
 * child wait. While a ShellRecorder lives, calls end in its lists and nothing runs; the other
 * tests start real shells in a temporary folder and judge them by the files they leave there.
 * Process states and the list of zombies then show that ended programs were reaped. Several tests
 * steer by the event loop: QThread::msleep keeps it still, while qWait and the QTRY macros let it
 * run, so swapping one for the other changes what is proved. Working folder, environment and
 * standard input belong to the whole process, so tests that replace them put them back.
 */
#include "platform/shell/heldstart.h"
#include "platform/shell/shell.h"
#include "tests/support/childprocesses.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using platform::shell::Shell;
using tests::ChildProcesses;

// A slot ending in _data fills the rows for the slot of the same name, which runs once for each
// row. QFETCH finds a column by its name and type, so both slots must change together.
class TestPlatformShell : public QObject
{
    Q_OBJECT

private slots:
    void recorderRecordsAndLaunchesNothing()
    {
        // Has to exist before the first Shell call; it takes the calls until the end of the scope.
        tests::ShellRecorder recorder;
        QVERIFY(Shell::openUrl(QUrl("http://update.example.org/update.php")));
        QVERIFY(Shell::openFile("/tmp/Bericht 1.pdf"));
        QVERIFY(Shell::startDetached("/opt/werklog/verprobe", {"-s"}));
        // Addresses and files share one list in the order of the calls, a file as its file URL,
        // while started programs have a list of their own.
        QCOMPARE(recorder.openedUrls.size(), 2);
        QCOMPARE(recorder.openedUrls.at(0), QUrl("http://update.example.org/update.php"));
        QCOMPARE(recorder.openedUrls.at(1), QUrl::fromLocalFile("/tmp/Bericht 1.pdf"));
        QCOMPARE(recorder.started.size(), 1);
        QCOMPARE(recorder.started.at(0).program, QStringLiteral("/opt/werklog/verprobe"));
        QCOMPARE(recorder.started.at(0).arguments, QStringList{"-s"});
        QVERIFY(recorder.started.at(0).workingDirectory.isEmpty());
    }

    // A file of a type the desktop knows no program for is not handed on, and the caller learns so.
    void fileWithoutAProgramIsNotHandedOn()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
            QSKIP("The desktop's file types are asked through xdg-mime, which is not installed.");
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("Bericht.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        file.close();
        // The desktop looks up its file types and their programs below these folders. Each
        // variable is pointed at a path in the temporary folder that is never created, so no
        // program can be found for the PDF, whatever the machine has installed.
        const QStringList variables{"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
        QMap<QString, QByteArray> kept;
        for (const QString &variable : variables) {
            // A variable that was not set gives a null array, which the loop below takes as the
            // sign to unset it again rather than leave it set but empty.
            kept.insert(variable, qgetenv(qPrintable(variable)));
            qputenv(qPrintable(variable), QFile::encodeName(folder.filePath(variable)));
        }
        // Only kept here and checked after the environment is back: a failing QVERIFY leaves the
        // slot at once and would skip the restoring.
        const bool opened = Shell::openFile(pdf);
        for (const QString &variable : variables) {
            if (kept.value(variable).isNull())
                qunsetenv(qPrintable(variable));
            else
                qputenv(qPrintable(variable), kept.value(variable));
        }
        QVERIFY(!opened);
    }

    void startedProgramsRunInTheirWorkingFolderAndLeaveNoZombie()
    {
        QTemporaryDir folder;
        QFile config(folder.filePath(QStringLiteral("config.txt")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("server\n");
        config.close();
        // From "/" the relative name config.txt leads to the file only if the program really gets
        // the folder passed to it.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QStringLiteral("/")));
        // The order in the script matters: seen.txt appears by renaming, as the last step, so once
        // it exists both its content and pid.txt are complete. Writing to seen.txt directly would
        // let the test read it half written.
        const bool started = Shell::startDetached(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("cat config.txt > seen.tmp && echo $$ > pid.txt && mv seen.tmp seen.txt")},
            folder.path());
        QDir::setCurrent(previous);
        QVERIFY(started);

        QTRY_VERIFY(QFile::exists(folder.filePath(QStringLiteral("seen.txt"))));
        QFile seen(folder.filePath(QStringLiteral("seen.txt")));
        QVERIFY(seen.open(QIODevice::ReadOnly));
        QCOMPARE(seen.readAll(), QByteArray("server\n"));
        QFile pidFile(folder.filePath(QStringLiteral("pid.txt")));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        // The shell's $$ is its own process id. Text that is no number gives 0, which the next
        // check refuses.
        const qint64 pid = pidFile.readAll().trimmed().toLongLong();
        QVERIFY(pid > 0);
        // Ended and reaped.
        QTRY_COMPARE(ChildProcesses::of(pid).state, char(0));
        QCOMPARE(ChildProcesses::zombies(), QList<qint64>());
    }

    // A detached program that ends while this process runs is reaped by it, not left to whoever inherits it: no
    // zombie remains where this process is the one that would inherit it.
    void detachedProgramIsReapedByItsStarter_data()
    {
        QTest::addColumn<bool>("onceShown");
        QTest::newRow("at once") << false;
        QTest::newRow("once the window is shown") << true;
    }

    void detachedProgramIsReapedByItsStarter()
    {
        QFETCH(bool, onceShown);
        ChildProcesses children;
        QTemporaryDir folder;
        QWidget window;
        window.show();
        const QStringList arguments{QStringLiteral("-c"), QStringLiteral("echo $$ > pid.tmp && mv pid.tmp pid.txt")};
        // The start that waits for the window returns true before the program has run, so it is
        // the noted pid below, not this result, that shows it did.
        QVERIFY(onceShown ? Shell::startDetachedOnceShown(QStringLiteral("/bin/sh"), arguments, folder.path())
                          : Shell::startDetached(QStringLiteral("/bin/sh"), arguments, folder.path()));
        const qint64 pid = ChildProcesses::waitForNotedPid(folder.filePath(QStringLiteral("pid.txt")));
        QVERIFY(pid > 0);
        QTRY_COMPARE(ChildProcesses::of(pid).state, char(0));
        QCOMPARE(ChildProcesses::zombies(), QList<qint64>());
    }

    // What a detached program gets is its arguments as given, whatever a shell would make of them; a program
    // that cannot be run is reported, and nothing is left running.
    void detachedProgramGetsItsArgumentsAsGiven_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("started");
        QTest::newRow("plain") << "/bin/sh" << QStringList{"-s", "x"} << true;
        // A shell in between would split at the blanks, drop the quotes, replace $HOME and * and
        // break the line at the signs. The empty argument must arrive too, and "-c" must not be
        // taken for an option.
        QTest::newRow("blanks, quotes and shell signs")
            << "/bin/sh" << QStringList{"zwei Wörter", "\"zitiert\" 'auch'", "$HOME", "a;b|c&", "*", "", "-c"} << true;
        QTest::newRow("found on the path") << "sh" << QStringList{"x"} << true;
        QTest::newRow("missing program") << "/nicht/da/verprobe" << QStringList{"-s"} << false;
        QTest::newRow("missing on the path") << "werklog-gibt-es-nicht" << QStringList() << false;
    }

    void detachedProgramGetsItsArgumentsAsGiven()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, started);
        QTemporaryDir folder;
        // The shell as the program writes the arguments it got, one a line, behind its script.
        const QString script = QStringLiteral("printf '%s\\n' \"$@\" > args.tmp && mv args.tmp args.txt");
        // With -c, a shell takes the first argument behind the script as $0, so the extra "sh"
        // fills that place and "$@" is exactly the row's arguments: "-s", "x" are written as two
        // lines. The script is added by the ending of the program's name, which a new row has to
        // keep in mind.
        const QStringList given = program.endsWith(QLatin1String("sh")) ? QStringList{"-c", script, "sh"} + arguments
                                                                          : arguments;
        QCOMPARE(Shell::startDetached(program, given, folder.path()), started);
        if (!started) {
            // Time for a program started in spite of the false result to leave a file.
            QTest::qWait(100);
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
            QCOMPARE(ChildProcesses::zombies(), QList<qint64>());
            return;
        }
        QTRY_VERIFY(QFile::exists(folder.filePath(QStringLiteral("args.txt"))));
        QFile written(folder.filePath(QStringLiteral("args.txt")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'));
        // Every line ends in a line feed, so "-s\nx\n" splits into "-s", "x" and an empty rest,
        // which goes here; an empty argument stays as an empty line before it. Rows that start
        // must have at least one argument, as printf writes a line even without any, and none with
        // a line feed in it.
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines, arguments);
        // Reaped once ended.
        QTRY_COMPARE(ChildProcesses::zombies(), QList<qint64>());
    }

    void childRunsInItsFolderAndIsReapedWhenItEnds()
    {
        QTemporaryDir folder;
        QObject owner;
        QVERIFY(Shell::startChild(QStringLiteral("/bin/sh"),
                                  {QStringLiteral("-c"), QStringLiteral("echo $$ > pid.tmp && mv pid.tmp pid.txt")},
                                  folder.path(), &owner));
        const qint64 pid = ChildProcesses::waitForNotedPid(folder.filePath(QStringLiteral("pid.txt")));
        QVERIFY(pid > 0);
        QTRY_COMPARE(ChildProcesses::of(pid).state, char(0));
        // An ended child leaves no object behind at its owner, so an owner that lives long does
        // not gather them. Polled, as the object may go later than the process.
        QTRY_VERIFY(owner.findChildren<QObject *>().isEmpty());
        QCOMPARE(ChildProcesses::zombies(), QList<qint64>());
    }

    void childStillRunningEndsWithItsOwner()
    {
        QTemporaryDir folder;
        auto owner = std::make_unique<QObject>();
        // exec puts sleep in the shell's place under the same pid, so the noted pid is that of the
        // program still running and no second process is left when it is ended.
        QVERIFY(Shell::startChild(QStringLiteral("/bin/sh"),
                                  {QStringLiteral("-c"), QStringLiteral("echo $$ > pid.tmp && mv pid.tmp pid.txt && "
                                                                        "exec sleep 60")},
                                  folder.path(), owner.get()));
        const qint64 pid = ChildProcesses::waitForNotedPid(folder.filePath(QStringLiteral("pid.txt")));
        // The child must still run here, or its end below would not be the owner's doing.
        QCOMPARE(ChildProcesses::of(pid).state == 0, false);
        owner.reset();
        // Compared once, without polling: the child must be ended and reaped by the time the
        // owner's destructor returns.
        QCOMPARE(ChildProcesses::of(pid).state, char(0));
        QCOMPARE(ChildProcesses::zombies(), QList<qint64>());
    }

    // A program started with a window starts once the window is on screen, never before the event loop runs
    // to paint it; a program that cannot be run is reported at once.
    void programStartedWithAWindowWaitsForItsPaint_data()
    {
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("started");
        QTest::newRow("window shown") << true << "/bin/sh" << true;
        QTest::newRow("no window") << false << "/bin/sh" << true;
        QTest::newRow("missing program") << true << "/nicht/da/verprobe" << false;
    }

    void programStartedWithAWindowWaitsForItsPaint()
    {
        QFETCH(bool, withWindow);
        QFETCH(QString, program);
        QFETCH(bool, started);
        QTemporaryDir folder;
        QWidget window;
        if (withWindow)
            window.show();
        const QStringList arguments{QStringLiteral("-c"), QStringLiteral("echo > started.txt")};
        QCOMPARE(Shell::startDetachedOnceShown(program, arguments, folder.path()), started);
        // Sleeps without running the event loop, so the window cannot be painted meanwhile, yet
        // long enough for a shell started too early to leave its file.
        QThread::msleep(200);
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("started.txt"))));
        if (!started) {
            // Here the event loop does run, so a start that was put off although false was
            // returned would show.
            QTest::qWait(300);
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
            return;
        }
        QTRY_VERIFY(QFile::exists(folder.filePath(QStringLiteral("started.txt"))));
        // Checked only with a window: one that was never shown has no window handle to ask.
        if (withWindow)
            QVERIFY(window.windowHandle()->isExposed());
        QTRY_COMPARE(ChildProcesses::zombies(), QList<qint64>());
    }

    // A held child runs at once, told so by its environment, with its input open until the release, which waits
    // for the windows shown so far to be painted; a child whose owner goes is ended with it. A program that cannot be
    // run is reported at once.
    void heldChildGoesOnOnceReleasedAndPainted_data()
    {
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<bool>("ownerGoes");
        QTest::newRow("window shown") << true << false;
        QTest::newRow("no window") << false << false;
        QTest::newRow("owner gone") << true << true;
    }

    void heldChildGoesOnOnceReleasedAndPainted()
    {
        QFETCH(bool, withWindow);
        QFETCH(bool, ownerGoes);
        QTemporaryDir folder;
        QWidget window;
        if (withWindow)
            window.show();
        auto owner = std::make_unique<QObject>();
        // Tried first with the same owner: a failed start must leave no object there, and the
        // check for an empty owner at the end then speaks of the second child alone.
        QVERIFY(!Shell::startHeldChild(QStringLiteral("/nicht/da/verprobe"), {}, folder.path(), owner.get()));
        QVERIFY(owner->findChildren<QObject *>().isEmpty());
        // The child notes that it runs and how it is held, then reads its input to the end.
        QVERIFY(Shell::startHeldChild(QStringLiteral("/bin/sh"),
                                      {QStringLiteral("-c"),
                                       QStringLiteral("echo \"$WERKLOG_HELD_START\" > running.tmp && mv running.tmp "
                                                      "running.txt && cat > /dev/null && echo > released.txt")},
                                      folder.path(), owner.get()));
        // The script's cat returns only at the end of its input, so released.txt cannot appear
        // while the pipe's writing end is open.
        QFile running(folder.filePath(QStringLiteral("running.txt")));
        QTRY_VERIFY(running.exists());
        QVERIFY(running.open(QIODevice::ReadOnly));
        QCOMPARE(running.readAll(), QByteArray("1\n"));
        const QString released = folder.filePath(QStringLiteral("released.txt"));
        // Runs the event loop, so the window can be painted here; that alone must not release the
        // child.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(released));
        if (ownerGoes) {
            owner.reset();
            QTest::qWait(300);
            // Merely closing the pipe would let cat finish and the script write this file. Its
            // absence shows that the child was ended, not released.
            QVERIFY(!QFile::exists(released));
            QCOMPARE(ChildProcesses::zombies(), QList<qint64>());
            return;
        }
        // Only asks for the release: even without a window, or with one shown long before, it
        // takes effect from the event loop and not within this call.
        Shell::releaseHeldChildrenOnceShown(owner.get());
        // Not before the event loop has seen the windows painted.
        QThread::msleep(200);
        QVERIFY(!QFile::exists(released));
        QTRY_VERIFY(QFile::exists(released));
        if (withWindow)
            QVERIFY(window.windowHandle()->isExposed());
        QTRY_VERIFY(owner->findChildren<QObject *>().isEmpty());
        QTRY_COMPARE(ChildProcesses::zombies(), QList<qint64>());
    }

    // The held child's side waits for the end of its input only where it was held with a pipe; the variable goes,
    // so that its own children are not held.
    void heldStartWaitsForTheEndOfItsInput_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<bool>("waits");
        QTest::newRow("held") << QByteArray("1") << true << true;
        // The empty value stands for a variable that is not set. The pipe is open all the same, so
        // only the missing variable can make the call return at once.
        QTest::newRow("not held") << QByteArray() << true << false;
        QTest::newRow("input no pipe") << QByteArray("1") << false << false;
    }

    void heldStartWaitsForTheEndOfItsInput()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, pipe);
        QFETCH(bool, waits);
        // Keeps the real standard input open under another number, to be put back after the run.
        const int savedInput = ::dup(STDIN_FILENO);
        QVERIFY(savedInput >= 0);
        int ends[2] = {-1, -1};
        if (pipe) {
            // The leading :: is needed, as the column's bool hides the function of that name.
            // Afterwards standard input is the only reading end and ends[1] the only writing end,
            // so closing that one brings the end of input.
            QCOMPARE(::pipe(ends), 0);
            ::dup2(ends[0], STDIN_FILENO);
            ::close(ends[0]);
        } else {
            const int empty = ::open("/dev/null", O_RDONLY);
            ::dup2(empty, STDIN_FILENO);
            ::close(empty);
        }
        // Set before the thread starts, as changing the environment while another thread uses it
        // is not safe.
        if (variable.isEmpty())
            qunsetenv(platform::shell::HeldStart::Variable);
        else
            qputenv(platform::shell::HeldStart::Variable, variable);
        std::atomic<bool> returned{false};
        // The wait blocks its caller, so it gets a thread of its own and the test can look on from
        // outside.
        std::thread waiting([&returned] {
            platform::shell::HeldStart::waitForRelease();
            returned = true;
        });
        QThread::msleep(200);
        // Read before the pipe is closed; after that the call returns in the waiting row too and
        // the rows could not be told apart.
        const bool returnedBeforeTheEnd = returned;
        if (pipe) {
            // Standard input still holds the reading end, so the write succeeds even in the row
            // where nobody reads.
            QCOMPARE(::write(ends[1], "x", 1), ssize_t(1));
            ::close(ends[1]);
        }
        // The thread must be done before standard input is exchanged under it. The checks come
        // after the restoring, so that a failing one does not leave the pipe to later tests.
        waiting.join();
        ::dup2(savedInput, STDIN_FILENO);
        ::close(savedInput);
        QCOMPARE(returnedBeforeTheEnd, !waits);
        QVERIFY(!qEnvironmentVariableIsSet(platform::shell::HeldStart::Variable));
    }

    void missingChildIsReported()
    {
        QObject owner;
        QVERIFY(!Shell::startChild(QStringLiteral("/nicht/da/verprobe"), {QStringLiteral("-s")}, QString(), &owner));
        QVERIFY(owner.findChildren<QObject *>().isEmpty());
    }

    void failuresAreReported()
    {
        tests::ShellRecorder recorder;
        // Shell now returns false, but the recorder still notes what was asked for.
        recorder.result = false;
        QVERIFY(!Shell::startDetached("verprobe"));
        QCOMPARE(recorder.started.size(), 1);
        QObject owner;
        QVERIFY(!Shell::startChild("/opt/werklog/verprobe", {"-s"}, "/opt/werklog", &owner));
        // Still 1: a child is noted in a list apart from the detached programs.
        QCOMPARE(recorder.started.size(), 1);
        QCOMPARE(recorder.children.size(), 1);
        QCOMPARE(recorder.children.first().program, QStringLiteral("/opt/werklog/verprobe"));
        QCOMPARE(recorder.children.first().arguments, QStringList{"-s"});
        QCOMPARE(recorder.children.first().workingDirectory, QStringLiteral("/opt/werklog"));
    }

    void recordersNestAndRestore()
    {
        tests::ShellRecorder outer;
        {
            // The newer recorder takes the calls until its scope ends, then the outer one gets
            // them again. They must go in the reverse order of their making, which the block
            // ensures.
            tests::ShellRecorder inner;
            Shell::openUrl(QUrl("http://a.example/"));
            QCOMPARE(inner.openedUrls.size(), 1);
        }
        Shell::openUrl(QUrl("http://b.example/"));
        // Compares the whole list, so an address that had also reached the outer recorder during
        // the inner scope would fail here.
        QCOMPARE(outer.openedUrls, QList<QUrl>{QUrl("http://b.example/")});
    }
};

// The moc file is included below because a class with Q_OBJECT in a .cpp file needs its generated
// code in the same unit, after the class is declared.
WL_TEST_MAIN(TestPlatformShell)
#include "tst_platform_shell.moc"
