#include "platform/mfc-ui/instancechannel.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/app/ramveroappfixture.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>

namespace {

QString program()
{
    return tests::TestEnvironment::binFolder() + QStringLiteral("/ramvero");
}

// Runs the program to its end while this process goes on answering.
bool runToEnd(QProcess &process, const QStringList &arguments, const QString &workingFolder = QString())
{
    process.setProgram(program());
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    process.start();
    return process.waitForStarted(30000) && finished.wait(120000);
}

// Starts a copy of the program in `folder` beside rmv.ini and an update checker that leaves the mark "checked",
// and waits until its channel is up, which it is once the main frame exists.
void startInFolder(QTemporaryDir &folder, bool hint, QProcess &process)
{
    const QString copy = folder.filePath(QStringLiteral("ramvero"));
    QVERIFY(QFile::copy(program(), copy));
    QVERIFY(QFile::copy(tests::TestEnvironment::binFolder() + QStringLiteral("/rmv.ini"),
                        folder.filePath(QStringLiteral("rmv.ini"))));
    const QString checked = folder.filePath(QStringLiteral("checked"));
    QFile checker(folder.filePath(QStringLiteral("verprobe")));
    QVERIFY(checker.open(QIODevice::WriteOnly));
    checker.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(checked).toUtf8());
    checker.close();
    QVERIFY(checker.setPermissions(checker.permissions() | QFileDevice::ExeOwner));
    ostranaSettings().setValue(QStringLiteral("Settings/ShowStartHinweis"), hint ? 1 : 0);
    process.setProgram(copy);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    QVERIFY(process.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(InstanceChannel::ServerName(QLatin1String(CMainFrame::windowClass))),
                             60000);
}

// The desktop's request to end the program (SIGTERM), which ends it normally.
void endOnRequest(QProcess &process)
{
    process.terminate();
    const bool ended = process.waitForFinished(60000);
    if (!ended)
        process.kill();
    QVERIFY(ended);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

} // namespace

class TestRamveroProgram : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
    }

    void aSecondStartHandsItsFileToTheRunningInstance()
    {
        RamveroRun running;
        QVERIFY(running.StartWithoutHint());
        const QString first = running.folder.writeDocument(QStringLiteral("erste.rbk"), "eins");
        const QString second = running.folder.writeDocument(QStringLiteral("zweite.rhn"), "zwei");

        QProcess start;
        QVERIFY(runToEnd(start, {first}));
        QCOMPARE(start.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.exitCode(), 0);
        QCOMPARE(running.app->m_listBaukostenDocs.size(), 1);
        QCOMPARE(running.app->m_listBaukostenDocs.first()->GetPathName(), first);
        QCOMPARE(ostranaSettings().value(QStringLiteral("OpenNow/0")).toString(), first);

        QProcess next;
        QVERIFY(runToEnd(next, {second}));
        QCOMPARE(next.exitCode(), 0);
        QCOMPARE(ostranaSettings().value(QStringLiteral("OpenNow/1")).toString(), second);
        QCOMPARE(running.app->m_listHonorarDocs.size(), 1);
        // The running instance takes no second hint and starts no second update check.
        QCOMPARE(running.shell.started.size(), 1);
        QCOMPARE(running.dialogs.calls().size(), 0);
    }

    void longAndRelativePathsArriveUnchanged()
    {
        RamveroRun running;
        QVERIFY(running.StartWithoutHint());
        const QString folder = QString(150, QLatin1Char('o'));
        QVERIFY(QDir(running.folder.path()).mkpath(folder));
        const int used = running.folder.filePath(folder).size() + 1;
        const QString longName = folder + QLatin1Char('/') + QString(300 - used - 4, QLatin1Char('l'))
                                 + QStringLiteral(".rbk");
        const QString longPath = running.folder.writeDocument(longName, "lang");
        QCOMPARE(longPath.toUtf8().size(), 300);
        QProcess start;
        QVERIFY(runToEnd(start, {longPath}));
        QCOMPARE(running.app->m_listBaukostenDocs.size(), 1);
        QCOMPARE(running.app->m_listBaukostenDocs.first()->GetPathName(), longPath);

        // A relative name goes over as it is and counts from the running instance's folder.
        running.folder.writeDocument(QStringLiteral("relativ.rvk"), "rel");
        const QString current = QDir::currentPath();
        QDir::setCurrent(running.folder.path());
        QProcess relative;
        const bool ran = runToEnd(relative, {QStringLiteral("relativ.rvk")}, running.folder.path());
        QDir::setCurrent(current);
        QVERIFY(ran);
        QCOMPARE(ostranaSettings().value(QStringLiteral("OpenNow/1")).toString(), QStringLiteral("relativ.rvk"));
        QCOMPARE(running.app->m_listVerkaufDocs.size(), 1);
    }

    // The desktop's request to end the program (SIGTERM) ends it as the close button would, also while the start
    // hint waits for its OK; the update checker is not started for a program that is ending.
    // A second start with a file that cannot be read ends at once; the running program shows the box about it, and
    // the desktop's request ends it with the box open.
    void aDamagedFileHandedOverLeavesTheBoxToTheRunningProgram()
    {
        QTemporaryDir folder;
        QProcess running;
        startInFolder(folder, false, running);
        const QString damaged = folder.filePath(QStringLiteral("kaputt.rbk"));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kein Dokument");
        file.close();
        QProcess second;
        QVERIFY(runToEnd(second, {damaged}));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(ostranaSettings().value(QStringLiteral("OpenNow/0")).toString(), damaged);
        endOnRequest(running);
    }

    void startsInAProgramFolderAndQuits_data()
    {
        QTest::addColumn<bool>("hint");
        QTest::newRow("without the start hint") << false;
        QTest::newRow("while the start hint waits") << true;
    }

    void startsInAProgramFolderAndQuits()
    {
        QFETCH(bool, hint);
        QTemporaryDir folder;
        QProcess process;
        startInFolder(folder, hint, process);
        const QString checked = folder.filePath(QStringLiteral("checked"));
        if (!hint)
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(checked), 60000);
        endOnRequest(process);
        QSettings settings = ostranaSettings();
        QCOMPARE(settings.value(QStringLiteral("Pfad")).toString(), folder.path());
        QCOMPARE(settings.value(QStringLiteral("Settings/WA_Count")).toInt(), 2);
        QCOMPARE(settings.value(QStringLiteral("Settings/ShowStartHinweis")).toInt(), hint ? 1 : 0);
        QVERIFY(!QFile::exists(InstanceChannel::ServerName(QLatin1String(CMainFrame::windowClass))));
        if (hint) {
            QTest::qWait(1000);
            QVERIFY(!QFile::exists(checked));
        }
    }
};

WL_TEST_MAIN(TestRamveroProgram)
#include "tst_ramvero_program.moc"
