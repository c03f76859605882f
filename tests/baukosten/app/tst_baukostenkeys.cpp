// Every window and dialog of the estimator worked by keys on a desktop of its own: Tab and Backtab reach every
// enabled input of both calculators and of each cost-group page, each in view, and one round changes nothing,
// marks nothing and opens nothing.

#include "baukosten/pages/cdetail.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/ui/dialogprovider.h"
#include "platform/ui/qtdialogprovider.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/support/fewstops.h"
#include "tests/support/keyboardwalker.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <memory>

using tests::KeyboardWalker;
using tests::ModalHands;

class TestBaukostenKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_program;
    std::unique_ptr<tests::ShellRecorder> m_shell;
    std::unique_ptr<platform::ui::QtDialogProvider> m_dialogs;
    std::unique_ptr<CBaukostenApp> m_app;

    CMainFrame *frame() const { return static_cast<CMainFrame *>(m_app->m_pMainWnd); }
    CBaukostenView *view() const { return static_cast<CBaukostenView *>(frame()->GetActiveView()); }

private slots:
    void init()
    {
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
        m_program = std::make_unique<ProgramFolder>();
        m_shell = std::make_unique<tests::ShellRecorder>();
        m_dialogs = std::make_unique<platform::ui::QtDialogProvider>();
        platform::ui::DialogProvider::install(m_dialogs.get());
        m_app = std::make_unique<CBaukostenApp>();
        m_app->m_arguments = QStringList();
        QVERIFY(m_app->InitInstance());
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
    }

    void cleanup()
    {
        if (m_app) {
            view()->GetDocument()->SetModifiedFlag(false);
            m_app->DestroyMainWindow();
            m_app->ExitInstance();
            m_app.reset();
        }
        settle();
        platform::ui::DialogProvider::install(nullptr);
        m_dialogs.reset();
        m_shell.reset();
        m_program.reset();
    }

    // The quick calculator, the detail calculator and each of its cost-group pages.
    void theMainWindowWithEachPage()
    {
        // A house, so that the pages show their figures.
        CBaukostenDoc *document = view()->GetDocument();
        document->m_nWohnflaeche = 140;
        document->m_nKellerflaeche = 70;
        document->m_nGrundstueck = 80000;
        QVERIFY(document->UpdateViewData(false));
        document->CalcSchnell();
        document->RecalcDetail();
        document->SetModifiedFlag(false);

        KeyboardWalker walker(frame());
        walker.setMarkCheck([document] { return document->IsModified(); });
        CBaukostenView *shown = view();
        walker.addState(QStringLiteral("Detailrechner"), [shown] { shown->m_TabCtrl.SelectPage(1); });
        for (int page = 1; page < shown->m_Detail.m_TabCtrl.GetPageCount(); ++page) {
            walker.addState(QStringLiteral("Detailrechner, Seite %1").arg(page + 1),
                            [shown, page] { shown->m_Detail.m_TabCtrl.SelectPage(page); });
        }
        QVERIFY(KeyboardWalker::report(walker.walk()));
    }

    // The dialogs of the menus and of the pages' icons.
    void eachDialog_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<UINT>("page");    // of the main strip, whose icon opens the dialog
        QTest::addColumn<UINT>("opener");  // a command, or the icon
        QTest::newRow("Info") << "Info über Baukosten" << UINT(0) << UINT(ID_APP_ABOUT);
        QTest::newRow("Einstellungen") << "Einstellungen" << UINT(0) << UINT(ID_EINSTELLUNGEN);
        QTest::newRow("Schnellrechner Ergebnis") << "Schnellrechner Ergebnis" << UINT(0) << UINT(IDC_SCHNELL_ERGEBNIS);
        QTest::newRow("Detailrechner Ergebnis") << "Detailrechner Ergebnis" << UINT(1) << UINT(IDC_DETAIL_ERGEBNIS);
        QTest::newRow("Gewerkeschlüssel") << "Gewerkeschlüssel" << UINT(1) << UINT(IDC_DETAIL_GEWERKE);
        QTest::newRow("Plausibilitätsprüfung") << "Plausibilitätsprüfung" << UINT(1) << UINT(IDC_DETAIL_PRUEFUNG);
    }

    void eachDialog()
    {
        QFETCH(QString, title);
        QFETCH(UINT, page);
        QFETCH(UINT, opener);
        view()->m_TabCtrl.SelectPage(int(page));
        KeyboardWalker::Findings findings;
        ModalHands hands;
        hands.expect(title, [&findings](QWidget *dialog) {
            KeyboardWalker walker(dialog);
            findings = walker.walk();
            tests::forgiveFewStops(findings, dialog);
            ModalHands::pressKey(Qt::Key_Escape);
        });
        CWnd *icon = view()->m_TabCtrl.GetCurrentPage()->GetDlgItem(opener);
        if (icon)
            ModalHands::clickAt(icon->GetSafeHwnd());
        else
            frame()->SendMessage(WM_COMMAND, opener);
        QVERIFY2(hands.waitUntilAnswered(120000), qPrintable(hands.state()));
        QCOMPARE(hands.unexpected(), QStringList());
        QVERIFY(KeyboardWalker::report(findings));
    }
};

WL_FLOW_TEST_MAIN(TestBaukostenKeys)
#include "tst_baukostenkeys.moc"
