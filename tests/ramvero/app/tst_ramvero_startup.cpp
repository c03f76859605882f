/*
 * Runs the application inside the test process, where dialogs are answered from a script and
 * started programs are recorded instead of run, except in one test. A test prepares what it needs
 * of rmv.ini, stored settings, files and dialog answers, then starts a RamveroRun and looks at the
 * frame, the document lists, the dialogs and the recorded programs. The settings store is the
 * state shared between runs: init clears it, and later runs within one test see what earlier ones
 * wrote.
 */
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cmdichildwnd.h"
#include "platform/shell/shell.h"
#include "ramvero/app/csettings.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/app/ramveroappfixture.h"
#include "tests/support/childprocesses.h"
#include "tests/support/testmain.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStatusBar>

namespace {

const QString version = QStringLiteral("Die Datei rmv.ini besitzt nicht die benötigte Versionsnummer!");
const QString unreadable = QStringLiteral("Fehler beim lesen von rmv.ini!");

// The values a user stored before: currencies and price index.
void storeUserState()
{
    // WA_Cur and WA_Bez hold 5, the value of WA_0_ID, not the position 0 of the entry. A
    // successful run without stored values ends with WA_Count 3, so the 1 here would reveal
    // defaults written over the user's values.
    QSettings settings = ostranaSettings();
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("WA_Count"), 1);
    settings.setValue(QStringLiteral("WA_0_Name"), QStringLiteral("CHF"));
    settings.setValue(QStringLiteral("WA_0_Title"), QStringLiteral("Schweizer Franken"));
    settings.setValue(QStringLiteral("WA_0_Faktor"), QStringLiteral("1.100000"));
    settings.setValue(QStringLiteral("WA_0_ID"), 5);
    settings.setValue(QStringLiteral("WA_0_Statik"), 0);
    settings.setValue(QStringLiteral("WA_Cur"), 5);
    settings.setValue(QStringLiteral("WA_Bez"), 5);
    settings.setValue(QStringLiteral("BI_Year1Value"), QStringLiteral("170.000000"));
    settings.setValue(QStringLiteral("BI_SelYear"), 1);
}

// Takes only the direct keys of the Settings group that begin with WA_ or BI_, so a change to
// ShowStartHinweis does not disturb a comparison. The map is sorted by key, which makes two
// snapshots comparable whatever order the keys were stored in.
QVariantMap storedState()
{
    QSettings settings = ostranaSettings();
    settings.beginGroup(QStringLiteral("Settings"));
    QVariantMap values;
    for (const QString &key : settings.childKeys()) {
        if (key.startsWith(QLatin1String("WA_")) || key.startsWith(QLatin1String("BI_")))
            values.insert(key, settings.value(key));
    }
    return values;
}

} // namespace

class TestRamveroStartup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Settings outlive a run, so a hint flag or currency left by an earlier test or data row
        // would change the next start. The folder itself is removed too and has to be made again.
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
    }

    void startsInTheProgramFolderAndShowsTheHintOnce()
    {
        {
            // The inner block destroys this run before the next one is built, while the settings
            // it wrote stay for the second start to read.
            RamveroRun run;
            // The answer must be queued before Start, because the hint opens during it. Passing
            // true leads to a stored ShowStartHinweis of 0, passing false to 1.
            answerStartHint(run.dialogs, true);
            QVERIFY(run.Start());
            QCOMPARE(ostranaSettings().value(QStringLiteral("Pfad")).toString(), run.folder.path());
            CMainFrame *frame = run.Frame();
            QCOMPARE(frame->windowTitle(), QStringLiteral("Kalkuvo"));
            QVERIFY(frame->GetStatusBar().isHidden());
            QVERIFY(!frame->GetToolBar().isHidden());
            QVERIFY(frame->isMaximized());
            QVERIFY(frame->acceptDrops());
            QCOMPARE(run.app->GetOpenDocumentCount(), 0);
            QCOMPARE(run.dialogs.calls().size(), 1);
            QCOMPARE(run.dialogs.last().dialogClass, QStringLiteral("CStartHinweisDlg"));
            QCOMPARE(run.dialogs.last().dialogTitle, QStringLiteral("Kalkuvo"));
            QCOMPARE(ostranaSettings().value(QStringLiteral("Settings/ShowStartHinweis")).toInt(), 0);
            QCOMPARE(run.shell.started.size(), 1);
            // This test puts no verprobe file into the folder, and the bare name is started; with
            // a file there, the full path is used.
            QCOMPARE(run.shell.started.first().program, QStringLiteral("verprobe"));
            QVERIFY(run.shell.started.first().arguments.isEmpty());
            QCOMPARE(run.shell.started.first().workingDirectory, run.folder.path());
            // Qt's own texts are German.
            QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
                     QStringLiteral("Abbrechen"));
            QCOMPARE(QPrintPreviewDialog().windowTitle(), QStringLiteral("Druckvorschau"));
            // g_pSettings is set while the program runs and null again after Finish, so nothing
            // may use it past that point.
            QVERIFY(g_pSettings);
            QCOMPARE(run.Finish(), 0);
            QVERIFY(!g_pSettings);
        }
        // The next start shows no hint: an unscripted dialog would fail here.
        RamveroRun again;
        // Start is used rather than StartWithoutHint, so that it is the 0 stored by the first run
        // that keeps the hint away.
        QVERIFY(again.Start());
        QVERIFY(again.dialogs.calls().isEmpty());
        QCOMPARE(ostranaSettings().value(QStringLiteral("Settings/ShowStartHinweis")).toInt(), 0);
    }

    void anUntickedHintComesAgain()
    {
        // The first pass starts without a stored flag, the second with the 1 that the first one
        // left; both must show the hint exactly once.
        for (int start = 0; start < 2; ++start) {
            RamveroRun run;
            answerStartHint(run.dialogs, false);
            QVERIFY(run.Start());
            QCOMPARE(run.dialogs.calls().size(), 1);
            QCOMPARE(ostranaSettings().value(QStringLiteral("Settings/ShowStartHinweis")).toInt(), 1);
        }
    }

    void theUpdateCheckerBesideTheProgramStartsFromThere()
    {
        RamveroRun run;
        QFile checker(run.folder.filePath(QStringLiteral("verprobe")));
        QVERIFY(checker.open(QIODevice::WriteOnly));
        checker.setPermissions(checker.permissions() | QFile::ExeOwner);
        // Wherever the user starts the program from, the checker runs in the program folder beside its files.
        const QString previous = QDir::currentPath();
        // With "/" as the current folder, a checker started in the current folder instead of the
        // program folder would show up below.
        QVERIFY(QDir::setCurrent(QStringLiteral("/")));
        const bool started = run.StartWithoutHint();
        // The folder is restored before the result is checked, because a failing QVERIFY returns
        // at once and would leave the later tests in "/".
        QDir::setCurrent(previous);
        QVERIFY(started);
        QCOMPARE(run.shell.started.size(), 1);
        QCOMPARE(run.shell.started.first().program, checker.fileName());
        QCOMPARE(run.shell.started.first().workingDirectory, run.folder.path());
    }

    // The update checker that ends while the program runs is reaped by the program: no zombie is left, also where
    // this process would inherit a checker handed off to others.
    void theUpdateCheckerIsReapedWhenItEnds()
    {
        tests::ChildProcesses children;
        RamveroRun run;
        // Takes out the run's recording shell so that the checker really starts as a process. This
        // has to come after the run is built and before it starts.
        platform::shell::Shell::install(nullptr);
        const QString checker = run.folder.filePath(QStringLiteral("verprobe"));
        QVERIFY(tests::ChildProcesses::writeShortLivedProgram(checker));
        QVERIFY(run.StartWithoutHint());
        const qint64 pid = tests::ChildProcesses::waitForShortLivedProgram(checker);
        // Proves that a checker did run; without it, the checks for a vanished process could pass
        // when nothing had been started.
        QVERIFY(pid > 0);
        // The macro keeps processing events while it waits, which gives the program the chance to
        // collect its ended child.
        QTRY_COMPARE(tests::ChildProcesses::of(pid).state, char(0));
        QCOMPARE(tests::ChildProcesses::zombies(), QList<qint64>());
    }

    void failedStartsLeaveTheStoredValues_data()
    {
        QTest::addColumn<QString>("versionValue");
        QTest::addColumn<bool>("dropInfo");
        QTest::addColumn<bool>("dropIni");
        QTest::addColumn<bool>("dropCurrencies");
        QTest::addColumn<QString>("message");
        // Each row spoils one thing and keeps the rest valid: 2.172 is just below the 2.173 of the
        // other rows, and a missing section gives the same message as a wrong number.
        QTest::newRow("version 2.172") << "2.172" << false << false << false << version;
        QTest::newRow("no INFO section") << "2.173" << true << false << false << version;
        QTest::newRow("no rmv.ini") << "2.173" << false << true << false << unreadable;
        QTest::newRow("no currency defaults") << "2.173" << false << false << true
                                              << QStringLiteral("Fehler beim auslesen der \"rmv.ini\".");
    }

    void failedStartsLeaveTheStoredValues()
    {
        QFETCH(QString, versionValue);
        QFETCH(bool, dropInfo);
        QFETCH(bool, dropIni);
        QFETCH(bool, dropCurrencies);
        QFETCH(QString, message);
        RmvIniFixture ini = RmvIniFixture::complete();
        ini.set("INFO", "Version", versionValue.toLatin1());
        // The right version stays under INFO2, so a lookup that matched a section by the beginning
        // of its name would find it and let the start succeed.
        if (dropInfo)
            ini.remove("INFO", "Version").set("INFO2", "Version", "2.173");
        if (dropCurrencies)
            ini.remove("SETTINGS", "waehrungtitle");
        // Without currency defaults nothing is stored beforehand; the comparison at the end then
        // checks that the failed start adds no values of its own.
        if (!dropCurrencies)
            storeUserState();
        RamveroRun run(ini);
        if (dropIni)
            run.folder.removeIni();
        // Taken after all preparation and before the start, so any difference later comes from the
        // run.
        const QVariantMap before = storedState();
        // One answer is enough although the hint is not switched off: these failures end the start
        // before the hint would open.
        run.dialogs.answer(QMessageBox::Ok);
        QVERIFY(!run.Start());
        QVERIFY(!run.app->m_pMainWnd);
        const platform::ui::MessageRequest shown = run.dialogs.last().message;
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.title, QStringLiteral("Kalkuvo"));
        QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QVERIFY(run.shell.started.isEmpty());
        // Finish is where a successful run stores its state, so it is called here as well to check
        // that a failed start writes nothing over the user's values.
        run.Finish();
        QCOMPARE(storedState(), before);
    }

    void theStateIsStoredAtTheEndOfARun()
    {
        RamveroRun run;
        QVERIFY(run.StartWithoutHint());
        run.app->m_nWACur = 1;
        run.app->m_dBIYear2Value = 140.5;
        const QString file = run.folder.writeDocument(QStringLiteral("haus.rbk"), "Keller");
        QVERIFY(run.app->OpenDocumentFile(file));
        run.Finish();
        QSettings settings = ostranaSettings();
        QCOMPARE(settings.value(QStringLiteral("Settings/WA_Cur")).toInt(), 1);
        QCOMPARE(settings.value(QStringLiteral("Settings/WA_Count")).toInt(), 3);
        // Numbers with a fraction are stored as text with six decimals, so 140.5 becomes
        // 140.500000.
        QCOMPARE(settings.value(QStringLiteral("Settings/BI_Year2Value")).toString(), QStringLiteral("140.500000"));
        QVERIFY(settings.contains(QStringLiteral("Voreinstellungen/nutztyp/itemcount")));
        const QSettings profile(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrana"),
                                QStringLiteral("Kalkuvo"));
        QCOMPARE(profile.value(QStringLiteral("Recent File List/File1")).toString(), file);
    }

    void aFileOnTheCommandLineOpensInTheFrame()
    {
        RamveroRun run;
        const QString file = run.folder.writeDocument(QStringLiteral("verkauf.rvk"), "Laden");
        QVERIFY(run.StartWithoutHint({file}));
        QCOMPARE(run.app->m_listVerkaufDocs.size(), 1);
        // The size check above must come first, since first() needs a list that is not empty. The
        // cast relies on the fixture's documents being of type FamilyDocument.
        auto *document = static_cast<FamilyDocument *>(run.app->m_listVerkaufDocs.first());
        QCOMPARE(document->content, CString("Laden"));
        QCOMPARE(run.Frame()->windowTitle(), QStringLiteral("Kalkuvo - [verkauf.rvk]"));
        QCOMPARE(run.shell.started.size(), 1);
    }

    void aFileThatCannotBeOpenedEndsTheStart()
    {
        RamveroRun run;
        const QString file = run.folder.filePath(QStringLiteral("leer.rbk"));
        // Opening for writing creates the file with no content, and the temporary closes it at the
        // end of the statement. The start thus meets an existing file of 0 bytes, not a missing
        // one.
        QFile(file).open(QIODevice::WriteOnly);
        run.dialogs.answer(QMessageBox::Ok);
        QVERIFY(!run.StartWithoutHint({file}));
        QCOMPARE(run.dialogs.last().message.text, QStringLiteral("Unerwartetes Dateiformat."));
        QCOMPARE(run.app->GetOpenDocumentCount(), 0);
        QVERIFY(run.shell.started.isEmpty());
    }

    void unregisterHasNothingToRemove()
    {
        RamveroRun run;
        run.dialogs.answer(QMessageBox::Ok);
        // A false result does not mean an error here: the command is done and the program has no
        // reason to go on.
        QVERIFY(!run.StartWithoutHint({QStringLiteral("/unregister")}));
        QCOMPARE(run.dialogs.last().message.text, QStringLiteral("Die Registrierungseinträge wurden entfernt."));
        QCOMPARE(run.dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(run.app->m_pCmdInfo->m_nShellCommand, CCommandLineInfo::AppUnregister);
    }

    void printingOpensHiddenAndPrintsDirectly_data()
    {
        QTest::addColumn<QStringList>("switches");
        QTest::newRow("/p") << QStringList{"/p"};
        QTest::newRow("/pt") << QStringList{"/pt"};
    }

    void printingOpensHiddenAndPrintsDirectly()
    {
        QFETCH(QStringList, switches);
        RamveroRun run;
        const QString file = run.folder.writeDocument(QStringLiteral("haus.rbk"), "Dach");
        // The switch comes first, then the file, then a printer name, which belongs to /pt; /p
        // must cope with the extra argument. The start returns false because the program ends
        // after printing.
        QVERIFY(!run.StartWithoutHint(switches << file << QStringLiteral("Drucker")));
        QCOMPARE(run.app->m_nCmdShow, int(SW_HIDE));
        QCOMPARE(run.app->m_listBaukostenDocs.size(), 1);
        QCOMPARE(static_cast<FamilyDocument *>(run.app->m_listBaukostenDocs.first())->printed, 1);
        QVERIFY(!run.app->m_pCmdInfo);
    }

    void ddeStartsHiddenAndGoesOn()
    {
        RamveroRun run;
        // Hidden as for printing, but the start succeeds and the update checker is started.
        QVERIFY(run.StartWithoutHint({QStringLiteral("/dde")}));
        QCOMPARE(run.app->m_nCmdShow, int(SW_HIDE));
        QCOMPARE(run.shell.started.size(), 1);
    }

    void aStartWithoutAFileRunsBesideAnotherInstance()
    {
        RamveroRun first;
        QVERIFY(first.StartWithoutHint());
        // The first run stays alive during this start. With no file to hand over, the second one
        // opens its own frame instead of ending.
        RamveroRun second;
        QVERIFY(second.StartWithoutHint());
        QVERIFY(second.Frame());
    }
};

WL_TEST_MAIN(TestRamveroStartup)
#include "tst_ramvero_startup.moc"
