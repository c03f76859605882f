// Each dialog and box of the calculator, opened by its command under a window manager, opens centred over the
// window it belongs to, its frame on the screen.

#include "platform/mfc-ui/afxres.h"
#include "ramvero/documents/cramverodoc.h"
#include "ramvero/resource.h"
#include "tests/ramvero/app/ramverodesktop.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"
#include "tests/support/windowplace.h"

#include <QScreen>
#include <QSettings>

#include <memory>

using tests::ModalHands;

class TestRamveroPlacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<RamveroDesktop> m_desktop;

    CMainFrame *frame() const { return m_desktop->Frame(); }
    CRamveroDoc *document() const { return dynamic_cast<CRamveroDoc *>(frame()->GetActiveDocument()); }

private slots:
    // A cost estimate open, whose menu holds every command, in a main window over a part of the screen, off its
    // centre, as a person may have left it.
    void initTestCase()
    {
        m_desktop = std::make_unique<RamveroDesktop>();
        QVERIFY(m_desktop->Start());
        frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_BAUKOSTEN);
        QVERIFY(document());
        tests::WindowPlace::placeOffCentre(frame());
    }

    void cleanupTestCase() { m_desktop.reset(); }

    void dialogOfACommand_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<UINT>("command");
        QTest::addColumn<bool>("changed");  // the document, before the command
        QTest::newRow("Info") << "Info über Kalkuvo" << UINT(ID_APP_ABOUT) << false;
        QTest::newRow("Voreinstellungen") << "Voreinstellungen" << UINT(ID_VOREINSTELLUNGEN) << false;
        QTest::newRow("Baupreisindex") << "Baupreisindex" << UINT(ID_BAUPREISINDEX) << false;
        QTest::newRow("Währung") << "Umrechnung" << UINT(ID_WAEHRUNG) << false;
        QTest::newRow("Öffnen") << "Öffnen" << UINT(ID_FILE_OPEN) << false;
        QTest::newRow("Speichern unter") << "Speichern unter" << UINT(ID_FILE_SAVE_AS) << false;
        QTest::newRow("Druckereinrichtung") << "Seite einrichten" << UINT(ID_FILE_PRINT_SETUP) << false;
        QTest::newRow("Drucken") << "Drucken" << UINT(ID_FILE_PRINT) << false;
        QTest::newRow("Druckvorschau") << "Druckvorschau" << UINT(ID_FILE_PRINT_PREVIEW) << false;
        QTest::newRow("Frage beim Schließen") << "Kalkuvo" << UINT(ID_FILE_CLOSE) << true;
    }

    // The window the command opens is checked and closed by Escape.
    void dialogOfACommand()
    {
        QFETCH(QString, title);
        QFETCH(UINT, command);
        QFETCH(bool, changed);
        document()->m_bProjektChanged = changed;
        ModalHands hands;
        QString fault = QStringLiteral("nothing opened");
        hands.expect(title, [&fault, this](QWidget *opened) {
            fault = tests::WindowPlace::fault(opened, frame());
            ModalHands::pressKey(Qt::Key_Escape);
        });
        frame()->SendMessage(WM_COMMAND, command);
        const bool answered = hands.waitUntilAnswered();
        document()->m_bProjektChanged = false;
        QVERIFY2(answered, qPrintable(hands.state()));
        QCOMPARE(hands.unexpected(), QStringList());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A box opened in a dialog belongs to that dialog, wherever it was moved.
    void aBoxOverADialog()
    {
        ModalHands hands;
        QString fault = QStringLiteral("nothing opened");
        QWidget *currencies = nullptr;
        hands.expect(QStringLiteral("Umrechnung"), [&currencies](QWidget *dialog) {
            currencies = dialog;
            dialog->move(dialog->screen()->availableGeometry().topLeft());
            QTest::qWait(300);
            ModalHands::clickButton(dialog, QStringLiteral("Zurücksetzen auf Voreinstellungen"));
            ModalHands::clickButton(dialog, QStringLiteral("Abbrechen"));
        });
        hands.expectShowing(QStringLiteral("Kalkuvo"), QStringLiteral("wirklich auf die Vorgabe zurücksetzen"),
                            [&fault, &currencies](QWidget *box) {
                                fault = tests::WindowPlace::fault(box, currencies);
                                ModalHands::clickButton(box, QStringLiteral("Nein"));
                            });
        frame()->SendMessage(WM_COMMAND, ID_WAEHRUNG);
        QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
        QCOMPARE(hands.unexpected(), QStringList());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A new user's start hint comes up over the main window the program has just shown maximised, once the window
    // manager has placed it. Starts the program anew.
    void theStartHintOverTheNewWindow()
    {
        m_desktop.reset();
        m_desktop = std::make_unique<RamveroDesktop>();
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrana"), QStringLiteral("Ostrana"))
            .setValue(QStringLiteral("Settings/ShowStartHinweis"), 1);
        ModalHands hands;
        QString fault = QStringLiteral("nothing opened");
        hands.expect(QStringLiteral("Kalkuvo"), [&fault, this](QWidget *hint) {
            fault = tests::WindowPlace::fault(hint, frame());
            ModalHands::pressKey(Qt::Key_Escape);
        });
        QVERIFY(m_desktop->Start());
        QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
        QCOMPARE(hands.unexpected(), QStringList());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

WL_FLOW_TEST_MAIN(TestRamveroPlacement)
#include "tst_ramveroplacement.moc"
