// Every window and dialog of the calculator, made once and shown offscreen, shows each of its texts whole, and
// the wheel passing over a dialog turns none of its controls that do not have the focus.

#include "platform/mfc-ui/cpropertypage.h"
#include "platform/mfc-ui/cpropertysheet.h"
#include "platform/mfc-ui/modulefilename.h"
#include "ramvero/app/cmessagedlgex.h"
#include "ramvero/app/cstarthinweisdlg.h"
#include "ramvero/dialogs/cwaehrungaddeditdlg.h"
#include "tests/ramvero/app/ramveroappfixture.h"
#include "tests/support/formwalker.h"
#include "tests/support/testmain.h"

namespace {

// The controls of the shown dialog that a wheel turned without the focus.
QStringList turnedByWheel(QDialog *dialog)
{
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return {QStringLiteral("the dialog is not shown")};
    const QStringList turned = tests::FormWalker::turnedByWheelWithoutFocus(dialog);
    dialog->hide();
    return turned;
}

// Walks the dialog the code under test shows modally, every page of a property sheet, and cancels it: the texts
// that do not show whole go to cuts, the controls a wheel turned without the focus to turned.
tests::ScriptedDialogs::DialogScript walkedAndCancelled(QStringList &cuts, QStringList &turned)
{
    return [&cuts, &turned](QDialog *dialog) {
        tests::FormWalker::showWidestEntries(dialog);
        if (auto *sheet = dynamic_cast<CPropertySheet *>(dialog)) {
            for (int page = 0; page < sheet->GetPageCount(); ++page) {
                sheet->SetActivePage(page);
                cuts << tests::FormWalker::cutTextsAtDefaultAndMinimumSize(dialog);
                turned << turnedByWheel(dialog);
            }
        } else {
            cuts << tests::FormWalker::cutTextsAtDefaultAndMinimumSize(dialog);
            turned << turnedByWheel(dialog);
        }
        return int(IDCANCEL);
    };
}

} // namespace

class TestRamveroForms : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;
    std::unique_ptr<tests::ShellRecorder> m_shell;
    std::unique_ptr<CRamveroApp> m_app;

    CMainFrame *frame() const { return static_cast<CMainFrame *>(m_app->m_pMainWnd); }

private slots:
    void init()
    {
        // The program folder with the shipped configuration.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(tests::TestEnvironment::binFolder() + QStringLiteral("/rmv.ini"),
                            m_folder->filePath(QStringLiteral("rmv.ini"))));
        ModuleFileName::Redirect(m_folder->filePath(QStringLiteral("ramvero")));
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
        m_shell = std::make_unique<tests::ShellRecorder>();
        ostranaSettings().setValue(QStringLiteral("Settings/ShowStartHinweis"), 0);
        m_app = std::make_unique<CRamveroApp>();
        m_app->m_arguments = QStringList();
        QVERIFY(m_app->InitInstance());
    }

    void cleanup()
    {
        m_app->DestroyMainWindow();
        m_app->ExitInstance();
        m_app.reset();
        settle();
        m_shell.reset();
        m_dialogs.reset();
        ModuleFileName::Redirect(QString());
        m_folder.reset();
    }

    void mainWindowAndDocumentWindows_data()
    {
        QTest::addColumn<UINT>("command");   // 0: the main window without documents
        QTest::addColumn<bool>("asksForCosts");
        QTest::newRow("Hauptfenster") << UINT(0) << false;
        QTest::newRow("Baukosten") << UINT(ID_FILE_NEW_BAUKOSTEN) << false;
        QTest::newRow("Honorar") << UINT(ID_FILE_NEW_HONORAR) << true;
        QTest::newRow("Verkauf") << UINT(ID_FILE_NEW_VERKAUF) << true;
        QTest::newRow("Vermietung") << UINT(ID_FILE_NEW_VERMIETUNG) << true;
    }

    void mainWindowAndDocumentWindows()
    {
        QFETCH(UINT, command);
        QFETCH(bool, asksForCosts);
        // A new fee, sale or rental asks whether to take over a saved cost estimate: no.
        if (asksForCosts)
            m_dialogs->answer(QMessageBox::No);
        if (command != 0)
            frame()->SendMessage(WM_COMMAND, command);
        // The lists of a form come from the program's presets: each shows its widest entry.
        tests::FormWalker::showWidestEntries(frame()->GetSafeHwnd());
        QVERIFY(tests::FormWalker::reportCuts(
            tests::FormWalker::cutTextsAtDefaultAndMinimumSize(frame()->GetSafeHwnd())));
    }

    void dialogsOfTheMenus_data()
    {
        QTest::addColumn<UINT>("command");
        QTest::newRow("Info") << UINT(ID_APP_ABOUT);
        QTest::newRow("Voreinstellungen") << UINT(ID_VOREINSTELLUNGEN);
        QTest::newRow("Baupreisindex") << UINT(ID_BAUPREISINDEX);
        QTest::newRow("Währung") << UINT(ID_WAEHRUNG);
    }

    void dialogsOfTheMenus()
    {
        QFETCH(UINT, command);
        QStringList cuts;
        QStringList turned;
        m_dialogs->answerDialog(walkedAndCancelled(cuts, turned));
        frame()->SendMessage(WM_COMMAND, command);
        QCOMPARE(m_dialogs->calls().size(), 1);
        QVERIFY(tests::FormWalker::reportCuts(cuts));
        QVERIFY2(turned.isEmpty(), qPrintable(turned.join(QLatin1Char('\n'))));
    }

    void dialogsOfTheirOwn_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::newRow("Starthinweis") << 0;
        QTest::newRow("Wert bearbeiten") << 1;
        QTest::newRow("Meldung") << 2;
    }

    void dialogsOfTheirOwn()
    {
        QFETCH(int, dialog);
        QStringList cuts;
        QStringList turned;
        m_dialogs->answerDialog(walkedAndCancelled(cuts, turned));
        if (dialog == 0) {
            CStartHinweisDlg hint(frame());
            hint.DoModal();
        } else if (dialog == 1) {
            CWaehrungAddEditDlg value(frame());
            value.m_strName = "CHF";
            value.m_strTitel = "Schweizer Franken";
            value.m_strFaktor = "1.200000";
            value.DoModal();
        } else {
            CMessageDlgEx message(frame());
            message.SetText("Das Öffnen weiterer Dokumente könnte die Systemressourcen überlasten. Schließen Sie "
                            "ein Dokument um ein neues zu öffnen oder zu erstellen.");
            message.SetButtons(MB_YESNOCANCEL);
            message.DoModal();
        }
        QCOMPARE(m_dialogs->calls().size(), 1);
        QVERIFY(tests::FormWalker::reportCuts(cuts));
        QVERIFY2(turned.isEmpty(), qPrintable(turned.join(QLatin1Char('\n'))));
    }
};

WL_TEST_MAIN(TestRamveroForms)
#include "tst_ramveroforms.moc"
