// Every window and dialog of the estimator worked by keys on a desktop of its own: Tab and Backtab reach every
// enabled input of both calculators and of each cost-group page, each in view, and one round changes nothing,
// marks nothing and opens nothing.

#include "baukosten/pages/cdetail.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "platform/mfc-ui/cstatic.h"
#include "tests/support/keyboardwalker.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QImage>

#include <memory>

using tests::KeyboardWalker;
using tests::ModalHands;

namespace {

// A picture that opens something when clicked, which keys must reach too.
bool isClickablePicture(const QWidget *widget)
{
    const auto *picture = dynamic_cast<const CStatic *>(widget);
    return picture && picture->IsClickablePicture();
}

} // namespace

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
        walker.setClickableCheck(isClickablePicture);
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
            walker.setClickableCheck(isClickablePicture);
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

    // Each icon that opens a dialog is reached by Tab, shows that it has the focus, and opens its dialog by Space and
    // by Return.
    void eachIconOpensByKeys_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<UINT>("page");
        QTest::addColumn<UINT>("icon");
        QTest::addColumn<int>("key");
        const struct {
            const char *title;
            UINT page;
            UINT icon;
        } icons[] = {{"Schnellrechner Ergebnis", 0, IDC_SCHNELL_ERGEBNIS},
                     {"Detailrechner Ergebnis", 1, IDC_DETAIL_ERGEBNIS},
                     {"Gewerkeschlüssel", 1, IDC_DETAIL_GEWERKE},
                     {"Plausibilitätsprüfung", 1, IDC_DETAIL_PRUEFUNG}};
        for (const auto &icon : icons) {
            const QString title = QString::fromUtf8(icon.title);
            QTest::addRow("%s, Leertaste", icon.title) << title << icon.page << icon.icon << int(Qt::Key_Space);
            QTest::addRow("%s, Eingabe", icon.title) << title << icon.page << icon.icon << int(Qt::Key_Return);
        }
    }

    void eachIconOpensByKeys()
    {
        QFETCH(QString, title);
        QFETCH(UINT, page);
        QFETCH(UINT, icon);
        QFETCH(int, key);
        view()->m_TabCtrl.SelectPage(int(page));
        MyTabCtrl::CMyTabPage *shown = view()->m_TabCtrl.GetCurrentPage();
        QWidget *target = shown->GetDlgItem(icon)->GetSafeHwnd();
        shown->FirstTabStop()->SetFocus();
        int step = 0;
        do
            ModalHands::pressKey(Qt::Key_Tab);
        while (++step < 100 && QApplication::focusWidget() != target);
        QVERIFY2(QApplication::focusWidget() == target, qPrintable(title + QStringLiteral(": not reached by Tab")));
        const QImage focused = target->grab().toImage();
        ModalHands::pressKey(Qt::Key_Tab);
        QVERIFY2(target->grab().toImage() != focused, "the focus does not show");
        ModalHands::pressKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), target);

        ModalHands hands;
        hands.expect(title, [](QWidget *) { ModalHands::pressKey(Qt::Key_Escape); });
        ModalHands::pressKey(key);
        QVERIFY2(hands.waitUntilAnswered(120000), qPrintable(hands.state()));
        QCOMPARE(hands.unexpected(), QStringList());
    }
};

WL_FLOW_TEST_MAIN(TestBaukostenKeys)
#include "tst_baukostenkeys.moc"
