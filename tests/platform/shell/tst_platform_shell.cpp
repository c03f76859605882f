#include "platform/shell/shell.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

using platform::shell::Shell;

class TestPlatformShell : public QObject
{
    Q_OBJECT

private slots:
    void recorderRecordsAndLaunchesNothing()
    {
        tests::ShellRecorder recorder;
        QVERIFY(Shell::openUrl(QUrl("http://update.example.org/update.php")));
        QVERIFY(Shell::openFile("/tmp/Bericht 1.pdf"));
        QVERIFY(Shell::startDetached("/opt/werklog/verprobe", {"-s"}));
        QCOMPARE(recorder.openedUrls.size(), 2);
        QCOMPARE(recorder.openedUrls.at(0), QUrl("http://update.example.org/update.php"));
        QCOMPARE(recorder.openedUrls.at(1), QUrl::fromLocalFile("/tmp/Bericht 1.pdf"));
        QCOMPARE(recorder.started.size(), 1);
        QCOMPARE(recorder.started.at(0).program, QStringLiteral("/opt/werklog/verprobe"));
        QCOMPARE(recorder.started.at(0).arguments, QStringList{"-s"});
        QVERIFY(recorder.started.at(0).workingDirectory.isEmpty());
    }

    void failuresAreReported()
    {
        tests::ShellRecorder recorder;
        recorder.result = false;
        QVERIFY(!Shell::startDetached("verprobe"));
        QCOMPARE(recorder.started.size(), 1);
    }

    void recordersNestAndRestore()
    {
        tests::ShellRecorder outer;
        {
            tests::ShellRecorder inner;
            Shell::openUrl(QUrl("http://a.example/"));
            QCOMPARE(inner.openedUrls.size(), 1);
        }
        Shell::openUrl(QUrl("http://b.example/"));
        QCOMPARE(outer.openedUrls, QList<QUrl>{QUrl("http://b.example/")});
    }
};

WL_TEST_MAIN(TestPlatformShell)
#include "tst_platform_shell.moc"
