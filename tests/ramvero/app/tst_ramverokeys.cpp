// Every window and dialog of the calculator worked by keys on a desktop of its own: Tab and Backtab reach every
// enabled input, each in view, and one round changes nothing and opens nothing.

#include "platform/mfc-ui/cmdichildwnd.h"
#include "platform/mfc-ui/cmdiclientwnd.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cformview.h"
#include "platform/mfc-ui/cpropertypage.h"
#include "platform/mfc-ui/cpropertysheet.h"
#include "ramvero/app/cstarthinweisdlg.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/dialogs/cwaehrungaddeditdlg.h"
#include "ramvero/resource.h"
#include "tests/ramvero/app/ramverodesktop.h"
#include "platform/mfc-ui/cstatic.h"
#include "tests/support/keyboardwalker.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>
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

// What a dialog's walk found, closed afterwards with the button.
ModalHands::Step walkedAndClosed(KeyboardWalker::Findings &findings, const QString &button)
{
    return [&findings, button](QWidget *dialog) {
        KeyboardWalker walker(dialog);
        walker.setClickableCheck(isClickablePicture);
        if (auto *sheet = dynamic_cast<CPropertySheet *>(dialog)) {
            for (int page = 1; page < sheet->GetPageCount(); ++page)
                walker.addState(sheet->GetPage(page)->GetCaption(), [sheet, page] { sheet->SetActivePage(page); });
        }
        findings = walker.walk();
        ModalHands::clickButton(dialog, button);
    };
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(CMainFrame *)>)

class TestRamveroKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<RamveroDesktop> m_desktop;

    CMainFrame *frame() const { return m_desktop->Frame(); }

    // A fee, a sale and a rental window, each with a form of its own.
    void openFeeSaleAndRental()
    {
        ModalHands hands;
        for (UINT command : {UINT(ID_FILE_NEW_HONORAR), UINT(ID_FILE_NEW_VERKAUF), UINT(ID_FILE_NEW_VERMIETUNG)}) {
            hands.expectShowing(QStringLiteral("Kalkuvo"), QStringLiteral("Sollen Daten aus einer Baukostenermittlung"),
                                ModalHands::click(QStringLiteral("Nein")));
            frame()->SendMessage(WM_COMMAND, command);
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
        }
    }

    // Every document window maximised over the whole client area or inside it.
    void verifyNoWindowPastTheClientArea()
    {
        const QRect area = frame()->GetMDIClient()->viewport()->rect();
        for (CMDIChildWnd *child : frame()->MDIGetChildren()) {
            QVERIFY2(child->isMaximized() ? child->geometry() == area : area.contains(child->geometry()),
                     qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6x%7").arg(child->windowTitle()).arg(child->x())
                                    .arg(child->y()).arg(child->width()).arg(child->height()).arg(area.width())
                                    .arg(area.height())));
        }
    }

    // The main window takes the given share of the screen, as on a screen changed while the program runs, until the
    // client area has its new size.
    void changeScreenShare(qreal share)
    {
        QWidget *client = frame()->GetMDIClient()->viewport();
        const QSize before = client->size();
        const QRect screen = frame()->screen()->availableGeometry();
        frame()->showNormal();
        if (share < 1)
            frame()->setGeometry(QRect(screen.topLeft(), screen.size() * share));
        else
            frame()->showMaximized();
        QTRY_VERIFY(client->size() != before);
        ModalHands::letEventsThrough();
    }

private slots:
    void init()
    {
        m_desktop = std::make_unique<RamveroDesktop>();
        QVERIFY(m_desktop->Start());
    }

    void cleanup() { m_desktop.reset(); }

    // The main window with the window of each kind of calculation, its form filled from the presets. (Without a
    // document it holds no control that takes the focus: its menus and tool bar are worked by Alt and the mouse.)
    void theMainWindowWithEachDocument_data()
    {
        QTest::addColumn<UINT>("command");
        QTest::newRow("Baukostenüberschlag") << UINT(ID_FILE_NEW_BAUKOSTEN);
        QTest::newRow("Honorar") << UINT(ID_FILE_NEW_HONORAR);
        QTest::newRow("Verkauf") << UINT(ID_FILE_NEW_VERKAUF);
        QTest::newRow("Vermietung") << UINT(ID_FILE_NEW_VERMIETUNG);
    }

    void theMainWindowWithEachDocument()
    {
        QFETCH(UINT, command);
        ModalHands hands;
        if (command != ID_FILE_NEW_BAUKOSTEN)
            hands.expectShowing(QStringLiteral("Kalkuvo"), QStringLiteral("Sollen Daten aus einer Baukostenermittlung"),
                                ModalHands::click(QStringLiteral("Nein")));
        frame()->SendMessage(WM_COMMAND, command);
        QVERIFY(hands.waitUntilAnswered());
        QVERIFY(frame()->MDIGetActive());
        KeyboardWalker walker(frame());
        walker.setClickableCheck(isClickablePicture);
        const KeyboardWalker::Findings findings = walker.walk();
        QVERIFY(KeyboardWalker::report(findings));
    }

    // The dialogs of the menus, each page of the preferences sheet among them, and the program's own boxes.
    void eachDialog_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("closeWith");
        QTest::addColumn<std::function<void(CMainFrame *)>>("open");
        const auto command = [](UINT id) { return [id](CMainFrame *frame) { frame->SendMessage(WM_COMMAND, id); }; };
        QTest::newRow("Info über Kalkuvo") << "Info über Kalkuvo" << "OK" << std::function<void(CMainFrame *)>(command(ID_APP_ABOUT));
        QTest::newRow("Voreinstellungen") << "Voreinstellungen" << "Abbrechen"
                                          << std::function<void(CMainFrame *)>(command(ID_VOREINSTELLUNGEN));
        QTest::newRow("Baupreisindex") << "Baupreisindex" << "Abbrechen"
                                       << std::function<void(CMainFrame *)>(command(ID_BAUPREISINDEX));
        QTest::newRow("Währung") << "Umrechnung" << "Abbrechen" << std::function<void(CMainFrame *)>(command(ID_WAEHRUNG));
        QTest::newRow("Wert bearbeiten") << "Wert bearbeiten" << "Abbrechen"
                                         << std::function<void(CMainFrame *)>([](CMainFrame *frame) {
                                                CWaehrungAddEditDlg value(frame);
                                                value.m_strName = "CHF";
                                                value.m_strTitel = "Schweizer Franken";
                                                value.m_strFaktor = "1.200000";
                                                value.DoModal();
                                            });
        QTest::newRow("Starthinweis") << "Kalkuvo" << "OK" << std::function<void(CMainFrame *)>([](CMainFrame *frame) {
            CStartHinweisDlg hint(frame);
            hint.DoModal();
        });
        QTest::newRow("Frage") << "Kalkuvo" << "Abbrechen" << std::function<void(CMainFrame *)>([](CMainFrame *) {
            ShowMessageDlgEx("Änderungen in Honorar1 speichern?", MB_YESNOCANCEL, MB_ICONINFORMATION, 0);
        });
    }

    void eachDialog()
    {
        QFETCH(QString, title);
        QFETCH(QString, closeWith);
        QFETCH(std::function<void(CMainFrame *)>, open);
        KeyboardWalker::Findings findings;
        ModalHands hands;
        hands.expect(title, walkedAndClosed(findings, closeWith));
        open(frame());
        QVERIFY2(hands.waitUntilAnswered(120000), qPrintable(hands.state()));
        QCOMPARE(hands.unexpected(), QStringList());
        QVERIFY(KeyboardWalker::report(findings));
    }

    // A question opens with its default button focused, and the focus shows at once: the button looks as it does
    // once Tab and Backtab have come back to it. Return then answers with that button.
    void aQuestionShowsItsFocusedDefaultButton_data()
    {
        QTest::addColumn<UINT>("buttons");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("answer");
        QTest::newRow("Ja/Nein") << UINT(MB_YESNO) << "Ja" << int(IDYES);
        QTest::newRow("Ja/Nein, Nein vorgegeben") << UINT(MB_YESNO | MB_DEFBUTTON2) << "Nein" << int(IDNO);
        QTest::newRow("Ja/Nein/Abbrechen") << UINT(MB_YESNOCANCEL) << "Ja" << int(IDYES);
    }

    void aQuestionShowsItsFocusedDefaultButton()
    {
        QFETCH(UINT, buttons);
        QFETCH(QString, focused);
        QFETCH(int, answer);
        ModalHands hands;
        QString atOpen;
        QImage opened;
        QImage afterKeys;
        hands.expect(QStringLiteral("Kalkuvo"), [&](QWidget *) {
            auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
            atOpen = button ? button->text().remove(QLatin1Char('&')) : QString();
            if (!button)
                return;
            opened = button->grab().toImage();
            ModalHands::pressKey(Qt::Key_Tab);
            ModalHands::pressKey(Qt::Key_Backtab);
            afterKeys = button->grab().toImage();
            ModalHands::pressKey(Qt::Key_Return);
        });
        const int answered = ShowMessageDlgEx("Sollen die Beträge umgerechnet werden?", buttons, MB_ICONQUESTION, 0);
        QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
        QCOMPARE(atOpen, focused);
        QVERIFY(!opened.isNull());
        QCOMPARE(opened, afterKeys);
        QCOMPARE(answered, answer);
    }

    // The fee, sale and rental windows open maximised; Ctrl+F4 closes the active one and the next one stays
    // maximised, the others within the client area.
    void closingOneLeavesTheOthersMaximised()
    {
        openFeeSaleAndRental();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(frame()->MDIGetChildren().size(), 3);
        QVERIFY(frame()->MDIGetActive()->isMaximized());
        CMDIChildWnd *closed = frame()->MDIGetActive();
        closed->GetActiveView()->SetFocus();
        ModalHands::pressKey(Qt::Key_F4, Qt::ControlModifier);
        QTRY_COMPARE(frame()->MDIGetChildren().size(), 2);
        CMDIChildWnd *active = frame()->MDIGetActive();
        QVERIFY(active && active != closed);
        QVERIFY(active->isMaximized());
        const QRect area = frame()->GetMDIClient()->viewport()->rect();
        for (CMDIChildWnd *child : frame()->MDIGetChildren())
            QVERIFY(child->isMaximized() || area.contains(child->geometry()));
    }

    // A window brought forward by keys (Ctrl+F6, Ctrl+Shift+F6, Ctrl+F4 closing the active one, Ctrl+O choosing its
    // file) takes the keys in the field last used in it, each time; a click into a field of a window side by side
    // keeps that field.
    void theNextWindowGoesOnInItsLastField_data()
    {
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<QStringList>("steps");
        const auto steps = [](const char *list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); };
        QTest::newRow("Ctrl+F4 twice") << false << steps("Ctrl+F4 Ctrl+F4");
        QTest::newRow("Ctrl+F6, Ctrl+F4") << false << steps("Ctrl+F6 Ctrl+F4");
        QTest::newRow("Ctrl+F6 twice") << false << steps("Ctrl+F6 Ctrl+F6");
        QTest::newRow("Ctrl+Shift+F6, Ctrl+F4") << false << steps("Ctrl+Shift+F6 Ctrl+F4");
        QTest::newRow("Ctrl+O of an open file, Ctrl+F4") << false << steps("Ctrl+O Ctrl+F4");
        QTest::newRow("Ctrl+F6, side by side by the menu, Ctrl+F6") << false << steps("Ctrl+F6 tile Ctrl+F6");
        QTest::newRow("side by side: Ctrl+F6, Ctrl+Shift+F6") << true << steps("Ctrl+F6 Ctrl+Shift+F6");
        QTest::newRow("side by side: click, Ctrl+F6") << true << steps("click Ctrl+F6");
        QTest::newRow("side by side: Ctrl+F6, click, Ctrl+F4") << true << steps("Ctrl+F6 click Ctrl+F4");
    }

    void theNextWindowGoesOnInItsLastField()
    {
        QFETCH(bool, sideBySide);
        QFETCH(QStringList, steps);
        openFeeSaleAndRental();
        if (QTest::currentTestFailed())
            return;
        // Saved, where a step opens a window's file again.
        const QTemporaryDir files;
        if (steps.contains(QLatin1String("Ctrl+O"))) {
            for (CMDIChildWnd *child : frame()->MDIGetChildren()) {
                CDocument *document = child->GetActiveDocument();
                const QString path = files.filePath(document->GetTitle().ToQString());
                QVERIFY(document->OnSaveDocument(path));
                document->SetPathName(path);
            }
        }
        if (sideBySide) {
            ModalHands::pressKey(Qt::Key_F, Qt::AltModifier);
            ModalHands::pressKey(Qt::Key_N);
            QTRY_VERIFY(!frame()->MDIGetActive()->isMaximized());
        }
        const auto fieldOf = [](CMDIChildWnd *child, UINT id) -> QWidget * {
            for (QWidget *widget : child->findChildren<QWidget *>()) {
                if (CWnd *control = CWnd::FromHandle(widget); control && control->GetDlgCtrlID() == id)
                    return widget;
            }
            return nullptr;
        };
        // Clicked as a person does, scrolled into view first where the window shows little of its form.
        const auto clickInto = [](CMDIChildWnd *child, QWidget *field) {
            if (auto *form = dynamic_cast<CFormView *>(child->GetActiveView()))
                form->ScrollIntoView(field);
            ModalHands::clickAt(field);
        };
        // The control ids first, which a failure names.
        const auto idOf = [](QWidget *widget) {
            CWnd *control = widget ? CWnd::FromHandle(widget) : nullptr;
            return control ? int(control->GetDlgCtrlID()) : -1;
        };
        QMap<CMDIChildWnd *, QWidget *> used;
        const QList<CMDIChildWnd *> children = frame()->MDIGetChildren();
        const UINT ids[] = {IDC_ORT, IDC_DATUM, IDC_PROJEKT};
        for (int i = 0; i < children.size(); ++i) {
            if (!sideBySide)
                children.at(i)->MDIActivate();
            QWidget *field = fieldOf(children.at(i), ids[i % 3]);
            QVERIFY(field);
            clickInto(children.at(i), field);
            QTRY_COMPARE(QApplication::focusWidget(), field);
            QCOMPARE(frame()->MDIGetActive(), children.at(i));
            used.insert(children.at(i), field);
        }
        for (const QString &step : steps) {
            CMDIChildWnd *before = frame()->MDIGetActive();
            const int count = frame()->MDIGetChildren().size();
            CMDIChildWnd *behind = nullptr;
            for (CMDIChildWnd *child : frame()->MDIGetChildren()) {
                if (child != before)
                    behind = child;
            }
            QVERIFY(behind);
            if (step == QLatin1String("click")) {
                // Another field than the one last used.
                QWidget *field = fieldOf(behind, idOf(used.value(behind)) == IDC_DATUM ? IDC_ORT : IDC_DATUM);
                QVERIFY(field);
                clickInto(behind, field);
                used.insert(behind, field);
            } else if (step == QLatin1String("Ctrl+O")) {
                ModalHands hands;
                hands.expect(QString(), ModalHands::chooseFile(behind->GetActiveDocument()->GetPathName()));
                ModalHands::pressKey(Qt::Key_O, Qt::ControlModifier);
                QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
                QCOMPARE(frame()->MDIGetActive(), behind);
            } else if (step == QLatin1String("tile")) {
                ModalHands::pressKey(Qt::Key_F, Qt::AltModifier);
                ModalHands::pressKey(Qt::Key_N);
            } else {
                const Qt::KeyboardModifiers modifiers =
                    step.startsWith(QLatin1String("Ctrl+Shift+")) ? Qt::ControlModifier | Qt::ShiftModifier
                                                                  : Qt::ControlModifier;
                ModalHands::pressKey(step.endsWith(QLatin1String("F4")) ? Qt::Key_F4 : Qt::Key_F6, modifiers);
            }
            if (step == QLatin1String("Ctrl+F4"))
                QTRY_COMPARE(frame()->MDIGetChildren().size(), count - 1);
            else if (step == QLatin1String("tile"))
                QTRY_VERIFY(!before->isMaximized());
            else
                QTRY_VERIFY(frame()->MDIGetActive() != before);
            ModalHands::letEventsThrough();
            CMDIChildWnd *active = frame()->MDIGetActive();
            QVERIFY2(active && (active != before) == (step != QLatin1String("tile")), qPrintable(step));
            QVERIFY2(idOf(QApplication::focusWidget()) == idOf(used.value(active)),
                     qPrintable(QStringLiteral("%1: %2 instead of %3")
                                    .arg(step)
                                    .arg(idOf(QApplication::focusWidget()))
                                    .arg(idOf(used.value(active)))));
            QCOMPARE(QApplication::focusWidget(), used.value(active));
        }
    }

    // The screen shrinks and grows while the program runs: the maximised window stays maximised over the client
    // area. Cascaded by the window menu's keys, the windows keep inside the area as it shrinks.
    void windowsFollowAScreenChange()
    {
        openFeeSaleAndRental();
        if (QTest::currentTestFailed())
            return;
        CMDIChildWnd *active = frame()->MDIGetActive();
        QVERIFY(active && active->isMaximized());
        for (qreal share : {0.6, 0.8, 1.0}) {
            changeScreenShare(share);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(frame()->MDIGetActive(), active);
            QVERIFY(active->isMaximized());
            verifyNoWindowPastTheClientArea();
        }
        active->GetActiveView()->SetFocus();
        ModalHands::pressKey(Qt::Key_F, Qt::AltModifier);
        ModalHands::pressKey(Qt::Key_L);
        QTRY_VERIFY(!active->isMaximized());
        for (CMDIChildWnd *child : frame()->MDIGetChildren())
            QVERIFY(!child->isMaximized());
        verifyNoWindowPastTheClientArea();
        for (qreal share : {0.6, 0.8, 1.0}) {
            changeScreenShare(share);
            verifyNoWindowPastTheClientArea();
        }
    }

    // Return in a field of the preferences sheet confirms it, as in any dialog.
    void returnInAFieldConfirmsThePreferences()
    {
        ModalHands hands;
        int result = -1;
        hands.expect(QStringLiteral("Voreinstellungen"), [&result](QWidget *sheet) {
            QLineEdit *field = sheet->findChild<QLineEdit *>();
            if (!field)
                return;
            field->setFocus(Qt::TabFocusReason);
            ModalHands::pressKey(Qt::Key_Return);
            ModalHands::letEventsThrough();
            if (sheet->isVisible())
                ModalHands::clickButton(sheet, QStringLiteral("Abbrechen"));
            else
                result = static_cast<QDialog *>(sheet)->result();
        });
        frame()->SendMessage(WM_COMMAND, ID_VOREINSTELLUNGEN);
        QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
        QCOMPARE(hands.unexpected(), QStringList());
        QCOMPARE(result, int(IDOK));
    }
};

WL_FLOW_TEST_MAIN(TestRamveroKeys)
#include "tst_ramverokeys.moc"
