// Each dialog and box of the estimator, opened by its command or its page's icon under a window manager, opens
// centred over the main window, its frame on the screen.

#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"
#include "tests/support/windowplace.h"


#include <memory>

using tests::ModalHands;

class TestBaukostenPlacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaukostenDesktop> m_desktop;

    CMainFrame *frame() const { return m_desktop->Frame(); }
    CBaukostenView *view() const { return static_cast<CBaukostenView *>(frame()->GetActiveView()); }

private slots:
    // The main window over a part of the screen, off its centre, as a person may have left it.
    void initTestCase()
    {
        m_desktop = std::make_unique<BaukostenDesktop>();
        QVERIFY(m_desktop->Start());
        tests::WindowPlace::placeOffCentre(frame());
    }

    void cleanupTestCase() { m_desktop.reset(); }

    void dialogOfACommand_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<UINT>("page");    // of the main strip, whose icon opens the dialog
        QTest::addColumn<UINT>("opener");  // a command, or the icon
        QTest::addColumn<bool>("changed"); // the document, before the command
        QTest::newRow("Info") << "Info über Baukosten" << UINT(0) << UINT(ID_APP_ABOUT) << false;
        QTest::newRow("Einstellungen") << "Einstellungen" << UINT(0) << UINT(ID_EINSTELLUNGEN) << false;
        QTest::newRow("Schnellrechner Ergebnis") << "Schnellrechner Ergebnis" << UINT(0) << UINT(IDC_SCHNELL_ERGEBNIS)
                                                 << false;
        QTest::newRow("Detailrechner Ergebnis") << "Detailrechner Ergebnis" << UINT(1) << UINT(IDC_DETAIL_ERGEBNIS)
                                                << false;
        QTest::newRow("Gewerkeschlüssel") << "Gewerkeschlüssel" << UINT(1) << UINT(IDC_DETAIL_GEWERKE) << false;
        QTest::newRow("Plausibilitätsprüfung") << "Plausibilitätsprüfung" << UINT(1) << UINT(IDC_DETAIL_PRUEFUNG)
                                               << false;
        QTest::newRow("Öffnen") << "Öffnen" << UINT(0) << UINT(ID_FILE_OPEN) << false;
        QTest::newRow("Speichern unter") << "Speichern unter" << UINT(0) << UINT(ID_FILE_SAVE_AS) << false;
        QTest::newRow("Druckereinrichtung") << "Seite einrichten" << UINT(0) << UINT(ID_FILE_PRINT_SETUP) << false;
        QTest::newRow("Drucken") << "Drucken" << UINT(0) << UINT(ID_DRUCKEN_SCHNELL) << false;
        QTest::newRow("Seitenansicht") << "Druckvorschau" << UINT(0) << UINT(ID_VORSCHAU_DETAIL) << false;
        QTest::newRow("Frage bei Neu") << "Baukosten" << UINT(0) << UINT(ID_FILE_NEW) << true;
    }

    // The window the command opens is checked and closed by Escape.
    void dialogOfACommand()
    {
        QFETCH(QString, title);
        QFETCH(UINT, page);
        QFETCH(UINT, opener);
        QFETCH(bool, changed);
        view()->m_TabCtrl.SelectPage(int(page));
        view()->GetDocument()->SetModifiedFlag(changed);
        ModalHands hands;
        QString fault = QStringLiteral("nothing opened");
        hands.expect(title, [&fault, this](QWidget *opened) {
            fault = tests::WindowPlace::fault(opened, frame());
            ModalHands::pressKey(Qt::Key_Escape);
        });
        if (CWnd *icon = view()->m_TabCtrl.GetCurrentPage()->GetDlgItem(opener))
            ModalHands::clickAt(icon->GetSafeHwnd());
        else
            frame()->SendMessage(WM_COMMAND, opener);
        const bool answered = hands.waitUntilAnswered();
        view()->GetDocument()->SetModifiedFlag(false);
        QVERIFY2(answered, qPrintable(hands.state()));
        QCOMPARE(hands.unexpected(), QStringList());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

WL_FLOW_TEST_MAIN(TestBaukostenPlacement)
#include "tst_baukostenplacement.moc"
