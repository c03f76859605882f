/*
 * Runs dialogs and property sheets of the MFC-style layer on Qt from templates built in memory,
 * and checks what users and callers would see. makeTables supplies the templates, which
 * initTestCase installs before a dialog looks up its layout by id. The dialog and page classes tie
 * template controls to members through DoDataExchange. Tests that call DoModal first queue an
 * answer in a ScriptedDialogs: either a plain result, or a callback that works on the dialog as a
 * user would and returns the value DoModal hands back. Checks on controls and members mostly
 * follow after DoModal has returned.
 */
#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/cedit.h"
#include "platform/mfc-ui/cpropertypage.h"
#include "platform/mfc-ui/cpropertysheet.h"
#include "platform/mfc-ui/cstatic.h"
#include "platform/mfc-ui/ctabctrl.h"
#include "platform/mfc-ui/ddx.h"
#include "platform/mfc-ui/dialogbuilder.h"
#include "platform/mfc-ui/dialogunits.h"
#include "platform/mfc-ui/resources.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>

namespace {

// Templates, exchanges and tests meet through these ids. pageValue is used by both pages and by
// the child dialog, which works because a control is looked up on its own dialog. Keep 9999
// unused, as one test expects no control under it.
enum : UINT {
    exchangeDialogId = 200,
    firstPageId = 301,
    secondPageId = 302,
    childDialogId = 303,
    nameEdit = 1001,
    countEdit = 1002,
    rateEdit = 1003,
    flagCheck = 1004,
    digitsEdit = 1005,
    readOnlyEdit = 1006,
    hiddenStatic = 1007,
    moreButton = 1010,
    radioA = 1020,
    radioB = 1021,
    radioC = 1022,
    radioD = 1023,
    labelStatic = 1030,
    pageValue = 1100,
};

using Control = DialogControl;

// Returns the tables by value; the test object keeps them as a member, so the pointer it installs
// stays valid for the whole run.
ResourceTables makeTables()
{
    ResourceTables tables;
    DialogTemplate exchange;
    exchange.caption = QStringLiteral("Austausch");
    exchange.cx = 200;
    exchange.cy = 150;
    exchange.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    exchange.fontName = QStringLiteral("MS Sans Serif");
    exchange.fontPointSize = 8;
    // The order counts: tests expect the label first, the "Mehr" button last, and the read-only
    // edit between the digits edit and the hidden static. WS_GROUP on A and C starts a group at
    // each, so A and B exclude one another and so do C and D. The hidden static is the one control
    // without WS_VISIBLE.
    exchange.controls = {
        Control::LText("Name:", labelStatic, 7, 7, 40, 8),
        Control::EditText(nameEdit, 50, 5, 100, 12),
        Control::EditText(countEdit, 50, 20, 50, 12),
        Control::EditText(rateEdit, 50, 35, 50, 12),
        Control::AutoCheckBox("Merken", flagCheck, 7, 50, 80, 10),
        Control::EditText(digitsEdit, 50, 62, 50, 12, ES_NUMBER),
        Control::EditText(readOnlyEdit, 110, 62, 50, 12, ES_READONLY),
        Control::LText("verborgen", hiddenStatic, 7, 77, 40, 8).Without(WS_VISIBLE),
        Control::AutoRadioButton("A", radioA, 7, 90, 30, 10, WS_GROUP | WS_TABSTOP),
        Control::AutoRadioButton("B", radioB, 40, 90, 30, 10),
        Control::AutoRadioButton("C", radioC, 7, 102, 30, 10, WS_GROUP | WS_TABSTOP),
        Control::AutoRadioButton("D", radioD, 40, 102, 30, 10),
        Control::DefPushButton("OK", IDOK, 7, 130, 50, 14),
        Control::PushButton("Abbrechen", IDCANCEL, 60, 130, 50, 14),
        Control::PushButton("Mehr", moreButton, 113, 130, 50, 14),
    };
    tables.dialogs.insert(exchangeDialogId, exchange);
    // Both pages carry an edit with the same id, so one Page class can serve either template. The
    // caption chosen here is what the sheet shows as the tab's text.
    for (UINT id : {firstPageId, secondPageId}) {
        DialogTemplate page;
        page.caption = id == firstPageId ? QStringLiteral("Erste") : QStringLiteral("Zweite");
        page.cx = id == firstPageId ? 150 : 180;
        page.cy = 80;
        page.style = WS_CHILD | WS_CAPTION;
        page.fontName = QStringLiteral("MS Sans Serif");
        page.controls = {Control::EditText(pageValue, 7, 7, 60, 12)};
        tables.dialogs.insert(id, page);
    }
    // The child template has neither caption nor font name. Its static is the control that
    // ChildDialog's label member takes over.
    DialogTemplate child;
    child.cx = 120;
    child.cy = 40;
    child.style = WS_CHILD;
    child.controls = {Control::EditText(pageValue, 7, 7, 60, 12), Control::LText("Hinweis", labelStatic, 7, 22, 60, 8)};
    tables.dialogs.insert(childDialogId, child);
    return tables;
}

// Holds one member for each kind of exchange and counts the commands and change notices it
// receives. Its members are public so that tests can set them before DoModal and read them
// afterwards.
class ExchangeDialog : public CDialog
{
public:
    ExchangeDialog() : CDialog(exchangeDialogId)
    {
        MapCommand(moreButton, [this] { ++morePressed; });
        // Counts change notices from the name edit, so a test can tell text set through the dialog
        // from text that an exchange fills in.
        MapNotify(nameEdit, EN_CHANGE, [this] { ++nameChanges; });
    }

    // Runs in both directions, as pDX decides: members into controls when the dialog starts,
    // controls into members on OK. The order matters when a field fails, because fields before it
    // have been read by then and those after it have not.
    void DoDataExchange(CDataExchange *pDX) override
    {
        DDX_Text(pDX, nameEdit, name);
        DDX_Text(pDX, countEdit, count);
        DDX_Text(pDX, rateEdit, rate);
        DDX_Check(pDX, flagCheck, flag);
        // takeOver has to be set before the dialog is made, as the first exchange is what puts the
        // member in the control's place.
        if (takeOver)
            DDX_Control(pDX, readOnlyEdit, member);
    }

    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override
    {
        if (!yellow)
            return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
        // Transparent text lets the returned brush show behind the letters, where an opaque mode
        // would fill in the text background colour.
        pDC->SetBkMode(TRANSPARENT);
        return QBrush(QColor(254, 254, 220));
    }

    // The result of GetDlgItem is used at once, so the id must belong to a control of a dialog
    // that has been made.
    QWidget *control(UINT id) const { return GetDlgItem(id)->GetSafeHwnd(); }

    // Starting values that the first exchange must show: the tests look for "Haus", "2.5" and a
    // ticked box before they change anything.
    CString name = "Haus";
    int count = 3;
    double rate = 2.5;
    int flag = 1;
    int morePressed = 0;
    int nameChanges = 0;
    bool takeOver = false;
    bool yellow = false;
    CEdit member;
};

// A page made and destroyed on demand inside a host window; its label is a member that blinks.
class ChildDialog : public CDialog
{
public:
    void DoDataExchange(CDataExchange *pDX) override
    {
        DDX_Text(pDX, pageValue, value);
        DDX_Control(pDX, labelStatic, label);
    }
    bool OnInitDialog() override
    {
        // The base call comes first because its exchange attaches label to the template's static;
        // the timer set next then belongs to the control in the window.
        CDialog::OnInitDialog();
        label.SetTimer(1, 1000);
        return true;
    }
    // Counts how often the window goes, so that a test can require exactly one call for one
    // DestroyWindow.
    void OnDestroy() override { ++destroyed; }

    int value = 7;
    int destroyed = 0;
    CStatic label;
};

// Shows the dialog made by DoModal's hook, so that focus and key handling work as in its loop.
void showActive(QDialog *dialog)
{
    // Key events go to the focus widget, and a widget gets focus only in an active window; hence
    // the wait. QVERIFY returns from this helper alone on a timeout, with the failure recorded
    // against the running test.
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

// Works on an int that belongs to the test, so the int must outlive the page. The test can thus
// watch the moment at which the page writes its value back.
class Page : public CPropertyPage
{
public:
    Page(UINT id, int *value) : CPropertyPage(id), m_value(value) {}
    void DoDataExchange(CDataExchange *pDX) override { DDX_Text(pDX, pageValue, *m_value); }
    // Stores nothing itself: a new value seen by a test has come through DoDataExchange, while
    // okCalls shows that OK reached the page.
    void OnOK() override { ++okCalls; }
    int okCalls = 0;

private:
    int *m_value;
};

// The page must have been created, or there is no control to find. The cast yields null if the
// control is of another class, and callers use the result without a check.
CEdit *pageEdit(CPropertyPage *page)
{
    return dynamic_cast<CEdit *>(page->GetDlgItem(pageValue));
}

} // namespace

class TestMfcUiDialogs : public QObject
{
    Q_OBJECT

    ResourceTables m_tables = makeTables();

private slots:
    // Install receives a pointer, so the tables stay in this object; the pointer is taken out
    // again once the last test is over.
    void initTestCase() { Resources::Install(&m_tables); }
    void cleanupTestCase() { Resources::Install(nullptr); }

    void controlsComeFromTheTemplateInDialogUnits()
    {
        ExchangeDialog dialog;
        tests::ScriptedDialogs dialogs;
        // A plain number ends the dialog with that result, without a callback. The controls can
        // still be inspected afterwards because the dialog object lives on in the test.
        dialogs.answerDialog(int(IDCANCEL));
        QCOMPARE(dialog.DoModal(), int(IDCANCEL));
        QCOMPARE(dialogs.last().kind, tests::RecordedDialog::Dialog);
        QCOMPARE(dialogs.last().dialogTitle, QStringLiteral("Austausch"));

        // Dialog units depend on the font, so the expected pixels are worked out from the
        // template's own font instead of being written down as fixed numbers.
        const DialogUnits units(DialogBuilder::TemplateFont(*Resources::Dialog(exchangeDialogId)));
        QCOMPARE(dialog.size(), units.ToPixels(QSize(200, 150)));
        QCOMPARE(dialog.control(nameEdit)->geometry(), units.ToPixels(QRect(50, 5, 100, 12)));
        QCOMPARE(dialog.GetDlgItem(labelStatic)->GetStyle() & WS_VISIBLE, quint32(WS_VISIBLE));
        // isHidden tells the control's own state; isVisible would also depend on whether the
        // dialog around it is on screen.
        QVERIFY(dialog.control(hiddenStatic)->isHidden());
        QVERIFY(!dialog.GetDlgItem(9999));
        // The template order is the tab order.
        const QVector<CWnd *> controls = dialog.GetControls();
        QCOMPARE(controls.first()->GetDlgCtrlID(), UINT(labelStatic));
        QCOMPARE(controls.last()->GetDlgCtrlID(), UINT(moreButton));
    }

    void dataGoesIntoTheControlsAndBackOnOk()
    {
        ExchangeDialog dialog;
        tests::ScriptedDialogs dialogs;
        CString shownName;
        CString shownRate;
        UINT shownFlag = 0;
        // The callback reads the controls before it writes to them, which separates the exchange
        // at the start from the one on OK.
        dialogs.answerDialog([&](QDialog *shown) {
            auto *exchange = dynamic_cast<ExchangeDialog *>(shown);
            exchange->GetDlgItemText(nameEdit, shownName);
            exchange->GetDlgItemText(rateEdit, shownRate);
            shownFlag = exchange->IsDlgButtonChecked(flagCheck);
            exchange->SetDlgItemText(nameEdit, "Halle");
            // The blanks around the number are part of the check: " 12 " has to arrive in count as
            // 12.
            exchange->SetDlgItemText(countEdit, " 12 ");
            exchange->SetDlgItemText(rateEdit, "0.125");
            // The box starts ticked because flag is 1, so one click clears it and flag comes back
            // as 0.
            QTest::mouseClick(exchange->control(flagCheck), Qt::LeftButton);
            // OK sent as a command runs the exchange and ends the dialog, so result() already
            // holds the outcome when the callback returns it.
            exchange->SendMessage(WM_COMMAND, IDOK);
            return exchange->result();
        });
        QCOMPARE(dialog.DoModal(), int(IDOK));
        QCOMPARE(shownName, CString("Haus"));
        QCOMPARE(shownRate, CString("2.5"));
        QCOMPARE(shownFlag, UINT(BST_CHECKED));
        QCOMPARE(dialog.name, CString("Halle"));
        QCOMPARE(dialog.count, 12);
        QCOMPARE(dialog.rate, 0.125);
        QCOMPARE(dialog.flag, 0);
    }

    void badNumbersStopTheExchangeAtTheirField_data()
    {
        QTest::addColumn<UINT>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Two fields, three messages: text that is no whole number, text that is no number, and a
        // whole number out of range. The last one names the limits of int.
        const QString whole = QStringLiteral("Geben Sie eine ganze Zahl ein.");
        const QString real = QStringLiteral("Geben Sie eine Zahl ein.");
        QTest::newRow("letters after digits") << UINT(countEdit) << "12a" << whole;
        QTest::newRow("empty") << UINT(countEdit) << "" << whole;
        QTest::newRow("decimal in a whole number") << UINT(countEdit) << "1.5" << whole;
        const QString range = QStringLiteral("Geben Sie eine ganze Zahl zwischen -2147483648 und 2147483647 ein.");
        // One more than the largest int, 2147483647, so it is the smallest positive number that
        // must be refused.
        QTest::newRow("whole number past int") << UINT(countEdit) << "2147483648" << range;
        // Twenty digits do not fit in 64 bits either. The text is still a whole number, so the
        // message has to speak of the range and not of the format.
        QTest::newRow("whole number past long long") << UINT(countEdit) << "-99999999999999999999" << range;
        // Decimals are read with a full stop, as the accepted "0.125" shows, so a comma makes the
        // text invalid even beside German messages.
        QTest::newRow("decimal comma") << UINT(rateEdit) << "1,5" << real;
        QTest::newRow("no number") << UINT(rateEdit) << "abc" << real;
    }

    void badNumbersStopTheExchangeAtTheirField()
    {
        QFETCH(UINT, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ExchangeDialog dialog;
        tests::ScriptedDialogs dialogs;
        bool stayed = false;
        QWidget *focused = nullptr;
        QString selected;
        dialogs.answerDialog([&](QDialog *shown) {
            auto *exchange = dynamic_cast<ExchangeDialog *>(shown);
            showActive(exchange);
            exchange->SetDlgItemText(field, CString(text));
            // The message box opens inside the SendMessage below, so its answer has to be queued
            // before OK is sent.
            dialogs.answer(QMessageBox::Ok);
            exchange->SendMessage(WM_COMMAND, IDOK);
            stayed = exchange->isVisible();
            // Focus and selection are noted here, while the dialog is still active; after DoModal
            // the focus could be elsewhere.
            focused = QApplication::focusWidget();
            selected = static_cast<QLineEdit *>(exchange->control(field))->selectedText();
            // OK did not end the dialog, so the callback gives a result of its own to let DoModal
            // return.
            return int(IDCANCEL);
        });
        QCOMPARE(dialog.DoModal(), int(IDCANCEL));
        // The dialog stays, with the offending field focused and selected.
        QVERIFY(stayed);
        QCOMPARE(focused, dialog.control(field));
        QCOMPARE(selected, text);
        // The dialog itself is call 0 and the message box call 1. More calls would mean that the
        // exchange went on to complain about another field.
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.calls().at(1).message.text, message);
        QCOMPARE(dialogs.calls().at(1).message.icon, QMessageBox::NoIcon);
        // In the count rows the bad text must not reach the member. In the rate rows count has
        // been read before the failure, from its untouched text "3".
        QCOMPARE(dialog.count, 3);
    }

    void enterAndEscapeActAsInWindows_data()
    {
        // A result of -1 stands for a dialog that the key did not close; morePressed tells whether
        // the key ran the "Mehr" button instead.
        QTest::addColumn<UINT>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("disableOk");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("morePressed");
        QTest::newRow("Enter in an edit runs the default button") << UINT(nameEdit) << int(Qt::Key_Return) << false
                                                                  << int(IDOK) << 0;
        QTest::newRow("Enter on a push button runs that button") << UINT(moreButton) << int(Qt::Key_Return)
                                                                 << false << -1 << 1;
        QTest::newRow("keypad Enter too") << UINT(nameEdit) << int(Qt::Key_Enter) << false << int(IDOK) << 0;
        QTest::newRow("a disabled default button does nothing") << UINT(nameEdit) << int(Qt::Key_Return) << true
                                                                << -1 << 0;
        QTest::newRow("Escape cancels") << UINT(nameEdit) << int(Qt::Key_Escape) << false << int(IDCANCEL) << 0;
    }

    void enterAndEscapeActAsInWindows()
    {
        QFETCH(UINT, focus);
        QFETCH(int, key);
        QFETCH(bool, disableOk);
        QFETCH(int, result);
        QFETCH(int, morePressed);
        ExchangeDialog dialog;
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog([&](QDialog *shown) {
            auto *exchange = dynamic_cast<ExchangeDialog *>(shown);
            showActive(exchange);
            // Must come before the key, since the row with a disabled OK checks that Enter then
            // has no effect, neither closing the dialog nor running another button.
            exchange->GetDlgItem(IDOK)->EnableWindow(!disableOk);
            exchange->GetDlgItem(focus)->SetFocus();
            // The key goes to the widget that really holds the focus, not to the dialog, so the
            // path through the control is tested as well. Keypad Enter carries the modifier that a
            // real keypad sends.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            const bool ended = !exchange->isVisible();
            return ended ? exchange->result() : -1;
        });
        QCOMPARE(dialog.DoModal(), result);
        QCOMPARE(dialog.morePressed, morePressed);
    }

    void notificationsWaitUntilTheExchangeIsOver()
    {
        ExchangeDialog dialog;
        tests::ScriptedDialogs dialogs;
        int afterInit = -1;
        dialogs.answerDialog([&](QDialog *) {
            // Taken inside the callback, when the first exchange is over and nothing has been
            // typed: a count above 0 could only come from that exchange.
            afterInit = dialog.nameChanges;
            return int(IDCANCEL);
        });
        dialog.DoModal();
        // Filling the edit during OnInitDialog's exchange told the dialog nothing.
        QCOMPARE(afterInit, 0);
        // Text set from outside an exchange does notify, taking the count from 0 to 1.
        // UpdateData(false) below changes the text again, yet the count has to stay at 1.
        dialog.SetDlgItemText(nameEdit, "Garage");
        QCOMPARE(dialog.nameChanges, 1);
        dialog.name = "Scheune";
        dialog.UpdateData(false);
        QCOMPARE(dialog.nameChanges, 1);
        CString text;
        dialog.GetDlgItemText(nameEdit, text);
        QCOMPARE(text, CString("Scheune"));
    }

    void autoRadioButtonsClearTheirGroupOnly()
    {
        ExchangeDialog dialog;
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog(int(IDCANCEL));
        dialog.DoModal();
        // The order of clicks makes the check: A is set, C is set in the other group, then B has
        // to clear A and leave C alone.
        QTest::mouseClick(dialog.control(radioA), Qt::LeftButton);
        QTest::mouseClick(dialog.control(radioC), Qt::LeftButton);
        QTest::mouseClick(dialog.control(radioB), Qt::LeftButton);
        QCOMPARE(dialog.IsDlgButtonChecked(radioA), UINT(BST_UNCHECKED));
        QCOMPARE(dialog.IsDlgButtonChecked(radioB), UINT(BST_CHECKED));
        QCOMPARE(dialog.IsDlgButtonChecked(radioC), UINT(BST_CHECKED));
        // The first two arguments bound the range to be cleared and the third names the button to
        // set, so C goes off and D comes on.
        dialog.CheckRadioButton(radioC, radioD, radioD);
        QCOMPARE(dialog.IsDlgButtonChecked(radioC), UINT(BST_UNCHECKED));
        QCOMPARE(dialog.IsDlgButtonChecked(radioD), UINT(BST_CHECKED));
    }

    void editsTakeOnlyDigitsOrNothing()
    {
        ExchangeDialog dialog;
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog(int(IDCANCEL));
        dialog.DoModal();
        auto *digits = static_cast<QLineEdit *>(dialog.control(digitsEdit));
        // The five keys hold two that are no digits; the letter and the comma drop out and "123"
        // remains.
        QTest::keyClicks(digits, QStringLiteral("1a2,3"));
        QCOMPARE(digits->text(), QStringLiteral("123"));
        auto *readOnly = static_cast<QLineEdit *>(dialog.control(readOnlyEdit));
        // Read-only stops the user, not the program: the text set here arrives, and the keys typed
        // after it change nothing.
        dialog.SetDlgItemText(readOnlyEdit, "fest");
        QTest::keyClicks(readOnly, QStringLiteral("xy"));
        QCOMPARE(readOnly->text(), QStringLiteral("fest"));
        auto *edit = dynamic_cast<CEdit *>(dialog.GetDlgItem(nameEdit));
        edit->SetReadOnly(true);
        // The style bit and Qt's own flag have to change together, since either may be asked for
        // the state.
        QVERIFY(edit->GetStyle() & ES_READONLY);
        QVERIFY(edit->isReadOnly());
    }

    // The digits-only style refuses what is not a digit with a beep and a tip at the field.
    void digitsOnlyEditsSayWhatTheyRefuse_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("held");
        // Typed text is judged key by key, so "150," keeps its digits. A paste is taken or refused
        // whole: "-50" leaves "150" as it was, while "50" is appended to give "15050".
        QTest::newRow("a comma typed") << QString() << "150," << false << "150";
        QTest::newRow("a minus typed") << QString() << "-50" << false << "50";
        QTest::newRow("a paste with a minus") << "150" << "-50" << true << "150";
        QTest::newRow("a paste of digits") << "150" << "50" << true << "15050";
        // Text set by the program may hold full stops. They stay when the user types on: 7 is
        // added, the comma is refused, and "1.5007" results.
        QTest::newRow("a program's full stops stay") << "1.500" << "7," << false << "1.5007";
    }

    void digitsOnlyEditsSayWhatTheyRefuse()
    {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, held);
        ExchangeDialog dialog;
        // Created without DoModal, so the window stays open while keys and paste are sent, and the
        // test has to destroy it itself at the end.
        QVERIFY(dialog.Create(exchangeDialogId, nullptr));
        dialog.ShowWindow(SW_SHOW);
        auto *digits = static_cast<QLineEdit *>(dialog.control(digitsEdit));
        dialog.SetDlgItemText(digitsEdit, CString(start));
        // A tip left over from an earlier row would make the visibility check below pass or fail
        // for the wrong reason.
        QToolTip::hideText();
        digits->setFocus();
        // Moves the cursor behind the text without selecting it, so that new digits are appended
        // and do not replace the start text.
        digits->end(false);
        if (pasted) {
            QApplication::clipboard()->setText(typed);
            QTest::keySequence(digits, QKeySequence::Paste);
        } else {
            QTest::keyClicks(digits, typed);
        }
        QCOMPARE(digits->text(), held);
        // Works out from the input whether a tip is due: "-50" without its digits leaves "-", so
        // something was refused; "50" leaves nothing.
        const bool refused = !QString(typed).remove(QRegularExpression(QStringLiteral("[0-9]"))).isEmpty();
        QCOMPARE(QToolTip::isVisible(), refused);
        if (refused)
            QCOMPARE(QToolTip::text(), QStringLiteral("Unzulässiges Zeichen\nSie können hier nur Zahlen eingeben."));
        // Digits go on as before.
        QTest::keyClicks(digits, QStringLiteral("9"));
        QCOMPARE(digits->text(), held + QStringLiteral("9"));
        QToolTip::hideText();
        dialog.DestroyWindow();
    }

    void aMemberTakesOverATemplateControl()
    {
        ExchangeDialog dialog;
        dialog.takeOver = true;
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog(int(IDCANCEL));
        // Measures where the template puts the control when no member takes over. The inner
        // ScriptedDialogs ends with the lambda, before the dialog under test runs with the outer
        // one.
        const QRect geometry = [&] {
            tests::ScriptedDialogs probe;
            ExchangeDialog plain;
            probe.answerDialog(int(IDCANCEL));
            plain.DoModal();
            return plain.control(readOnlyEdit)->geometry();
        }();
        dialog.DoModal();
        CEdit &member = dialog.member;
        QCOMPARE(dialog.GetDlgItem(readOnlyEdit), static_cast<CWnd *>(&member));
        QCOMPARE(member.GetDlgCtrlID(), UINT(readOnlyEdit));
        QVERIFY(member.GetStyle() & ES_READONLY);
        QVERIFY(member.isReadOnly());
        QCOMPARE(member.parentWidget(), static_cast<QWidget *>(&dialog));
        QCOMPARE(member.geometry(), geometry);
        const QVector<CWnd *> controls = dialog.GetControls();
        // Taking over must not move the control to the end of the list, so its neighbours are
        // compared with those in the template.
        const int position = controls.indexOf(&member);
        QCOMPARE(controls.at(position - 1)->GetDlgCtrlID(), UINT(digitsEdit));
        QCOMPARE(controls.at(position + 1)->GetDlgCtrlID(), UINT(hiddenStatic));
        // Tab goes on from the field before to the member.
        QCOMPARE(dialog.control(digitsEdit)->nextInFocusChain(), static_cast<QWidget *>(&member));
    }

    void controlColoursPaintTheDialogAndItsStatics()
    {
        ExchangeDialog dialog;
        dialog.yellow = true;
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog(int(IDCANCEL));
        dialog.DoModal();
        const QColor yellow(254, 254, 220);
        const QImage whole = dialog.grab().toImage();
        // The controls start 7 units from the edges, so the pixel at 2, 2 shows bare dialog
        // background.
        QCOMPARE(whole.pixelColor(2, 2), yellow);
        const QImage label = dialog.control(labelStatic)->grab().toImage();
        // The lower right corner lies away from the short label text, so the pixel there is the
        // background brush.
        QCOMPARE(label.pixelColor(label.width() - 1, label.height() - 1), yellow);
        // Controls that Qt paints take the colours through their palette.
        QWidget *edit = dialog.control(rateEdit);
        // The edit is painted once before its palette is read, so the comparison sees the colours
        // that painting has given it.
        edit->grab();
        QCOMPARE(edit->palette().color(QPalette::Base), yellow);
        const QImage field = edit->grab().toImage();
        // Six pixels in from the right is past the border and well beyond the short text "2.5",
        // halfway down the field.
        QCOMPARE(field.pixelColor(field.width() - 6, field.height() / 2), yellow);
    }

    void sheetPagesLoadOnFirstShowAndSaveWhenLeft()
    {
        int first = 5;
        int second = 7;
        Page firstPage(firstPageId, &first);
        Page secondPage(secondPageId, &second);
        CPropertySheet sheet("Voreinstellungen");
        sheet.AddPage(&firstPage);
        sheet.AddPage(&secondPage);
        tests::ScriptedDialogs dialogs;
        // The starting values are the opposite of what is expected, so a callback that never ran
        // could not pass the checks below.
        bool secondMadeAtStart = true;
        QString firstShown;
        int indexAfterFailure = -1;
        int tabAfterFailure = -1;
        bool secondMadeAfterFailure = true;
        int firstAfterLeaving = 0;
        QString secondShown;
        dialogs.answerDialog([&](QDialog *) {
            secondMadeAtStart = secondPage.IsCreated();
            firstShown = pageEdit(&firstPage)->text();
            pageEdit(&firstPage)->setText(QStringLiteral("x"));
            dialogs.answer(QMessageBox::Ok);
            // Leaving the first page reads its edit. The "x" fails, so both the sheet's index and
            // the tab control have to be back at 0, with the second page not even created.
            sheet.GetTabControl()->setCurrentIndex(1);
            indexAfterFailure = sheet.GetActiveIndex();
            tabAfterFailure = sheet.GetTabControl()->currentIndex();
            secondMadeAfterFailure = secondPage.IsCreated();
            pageEdit(&firstPage)->setText(QStringLiteral("50"));
            sheet.GetTabControl()->setCurrentIndex(1);
            // Read before OK is pressed: the value has to be stored as soon as the page is left.
            firstAfterLeaving = first;
            secondShown = pageEdit(&secondPage)->text();
            pageEdit(&secondPage)->setText(QStringLiteral("70"));
            sheet.SendMessage(WM_COMMAND, IDOK);
            return sheet.result();
        });
        QCOMPARE(sheet.DoModal(), int(IDOK));
        QVERIFY(!secondMadeAtStart);
        QCOMPARE(firstShown, QStringLiteral("5"));
        QCOMPARE(dialogs.calls().at(1).message.text, QStringLiteral("Geben Sie eine ganze Zahl ein."));
        QCOMPARE(indexAfterFailure, 0);
        QCOMPARE(tabAfterFailure, 0);
        QVERIFY(!secondMadeAfterFailure);
        QCOMPARE(firstAfterLeaving, 50);
        QCOMPARE(secondShown, QStringLiteral("7"));
        QCOMPARE(second, 70);
        // OK reaches both pages, including the first one, which is not showing at that moment.
        QCOMPARE(firstPage.okCalls, 1);
        QCOMPARE(secondPage.okCalls, 1);
        QCOMPARE(sheet.GetTabControl()->tabText(1), QStringLiteral("Zweite"));
        // OK and Cancel only.
        QVERIFY(!sheet.GetDlgItem(0x3021));
        QVERIFY(!sheet.GetDlgItem(IDHELP));
        CString cancel;
        sheet.GetDlgItem(IDCANCEL)->GetWindowText(cancel);
        QCOMPARE(cancel, CString("Abbrechen"));
    }

    void aChildDialogIsMadeAnewAfterItsWindowWent()
    {
        CDialog host;
        host.show();
        ChildDialog child;
        QVERIFY(child.Create(childDialogId, &host, WS_CHILD));
        // Kept only to be compared with the later edit's address; the widget behind it goes with
        // the window and must not be used again.
        QWidget *firstEdit = child.GetDlgItem(pageValue)->GetSafeHwnd();
        QCOMPARE(child.label.GetSafeHwnd()->parentWidget(), static_cast<QWidget *>(&child));
        QCOMPARE(child.label.GetSafeHwnd()->findChildren<QTimer *>().size(), 1);
        // Changed in the member without an exchange. The edit of the second window has to show 8,
        // which proves that Create runs the exchange afresh.
        child.value = 8;

        QVERIFY(child.DestroyWindow());
        QVERIFY(!child.IsWindow());
        QCOMPARE(child.destroyed, 1);
        QVERIFY(!child.isVisible());
        QVERIFY(!child.GetDlgItem(pageValue));
        // The member stays, out of the window, with its timer stopped.
        QVERIFY(!child.label.GetSafeHwnd()->parentWidget());
        QVERIFY(child.label.GetSafeHwnd()->findChildren<QTimer *>().isEmpty());
        // A second call finds no window and reports false.
        QVERIFY(!child.DestroyWindow());

        QVERIFY(child.Create(childDialogId, &host, WS_CHILD));
        QVERIFY(child.IsWindow());
        CWnd *edit = child.GetDlgItem(pageValue);
        QVERIFY(edit);
        QVERIFY(edit->GetSafeHwnd() != firstEdit);
        CString shown;
        edit->GetWindowText(shown);
        QCOMPARE(shown, CString("8"));
        // The same member takes the static's place again and gets its text from the template once
        // more, although it had been out of a window in between.
        QCOMPARE(child.GetDlgItem(labelStatic), static_cast<CWnd *>(&child.label));
        CString hint;
        child.label.GetWindowText(hint);
        QCOMPARE(hint, CString("Hinweis"));
    }

    void cancelKeepsTheShowingPagesValue()
    {
        int first = 5;
        int second = 7;
        Page firstPage(firstPageId, &first);
        Page secondPage(secondPageId, &second);
        // The last argument picks the page shown first. The second page is therefore created at
        // once, and its edit can be used in the callback.
        CPropertySheet sheet("Voreinstellungen", nullptr, 1);
        sheet.AddPage(&firstPage);
        sheet.AddPage(&secondPage);
        tests::ScriptedDialogs dialogs;
        int shownPage = -1;
        dialogs.answerDialog([&](QDialog *) {
            shownPage = sheet.GetActiveIndex();
            pageEdit(&secondPage)->setText(QStringLiteral("70"));
            sheet.SendMessage(WM_COMMAND, IDCANCEL);
            return sheet.result();
        });
        QCOMPARE(sheet.DoModal(), int(IDCANCEL));
        QCOMPARE(shownPage, 1);
        // Cancel must neither store the typed 70 nor call the page's OnOK.
        QCOMPARE(second, 7);
        QCOMPARE(secondPage.okCalls, 0);
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this source and not
// in a header.
WL_TEST_MAIN(TestMfcUiDialogs)
#include "tst_mfcui_dialogs.moc"
