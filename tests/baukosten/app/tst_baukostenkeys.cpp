// Every window and dialog of the estimator worked by keys on a desktop of its own: Tab and Backtab reach every
// enabled input of both calculators and of each cost-group page, each in view, and one round changes nothing,
// marks nothing and opens nothing.

#include "baukosten/pages/cdetail.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/support/keyboardwalker.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <memory>

using tests::KeyboardWalker;
using tests::ModalHands;

class TestBaukostenKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaukostenDesktop> m_desktop;

    CMainFrame *frame() const { return m_desktop->Frame(); }
    CBaukostenView *view() const { return static_cast<CBaukostenView *>(frame()->GetActiveView()); }

private slots:
    void init()
    {
        m_desktop = std::make_unique<BaukostenDesktop>();
        QVERIFY(m_desktop->Start());
    }

    void cleanup() { m_desktop.reset(); }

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
