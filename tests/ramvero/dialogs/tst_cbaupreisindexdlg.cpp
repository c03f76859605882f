/*
 * Plays a user against the modal price index dialog and compares what it shows, refuses and hands
 * back. A test fills the dialog's members, passes a script to run(), which queues it and opens the
 * dialog, and reads the members again once DoModal has returned. The script works while the dialog
 * is open and reports through variables captured by reference. Qt Test calls init() and cleanup()
 * around each test function and each of its data rows, so the settings and the answer queue are
 * new every time.
 */
#include "platform/mfc-ui/cbutton.h"
#include "ramvero/dialogs/cbaupreisindexdlg.h"
#include "ramvero/resource.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/dialogs/optionsfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <functional>

namespace {

// The box texts are compared as whole strings, so they have to match the dialog's wording to the
// character, line breaks included.
const QString characterMessage =
    QStringLiteral("Es sind nur folgende Zeichen erlaubt:\nDie Ziffern 0-9\nKomma (,)");
const QString indexMessage = QStringLiteral(
    "Bitte geben Sie für das gewählte Bezugsjahr einen Index größer als 0 und höchstens 10.000 ein.");

// Reads what the control displays, such as "124,17", whereas the dialog's member is handed back
// with a point.
CString fieldText(CDialog *dialog, UINT id)
{
    CString text;
    dialog->GetDlgItemText(id, text);
    return text;
}

} // namespace

// The building price index dialog: the index shown cut to two decimals with a comma and handed
// back with a point, the allowed characters, a selected base year without an index, the reset,
// the choice of the base year and the Enter key.
class TestCBaupreisindexDlg : public QObject
{
    Q_OBJECT

    std::unique_ptr<OptionsFixture> m_options;
    // A member, so that a running script can queue answers for further boxes and a test can look
    // through calls() after the dialog has closed.
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;

    // The dialog with the application's index formatted as the price index command does it.
    int run(CBaupreisindexDlg &dialog, const std::function<void(CBaupreisindexDlg *)> &script)
    {
        // The lambda holds `script` by reference, which works because DoModal runs it before run()
        // returns. The returned result is 0 as long as neither OK nor Cancel has ended the dialog.
        m_dialogs->answerDialog([&script](QDialog *shown) {
            script(static_cast<CBaupreisindexDlg *>(shown));
            return shown->result();
        });
        return dialog.DoModal();
    }

    // SendMessage returns only after the command has been handled, so a script can read result()
    // on the next line and tell an accepted OK from a refused one.
    static void ok(CDialog *dialog) { dialog->SendMessage(WM_COMMAND, IDOK); }

    // Focus checks need this first: Qt names an application focus widget only in an active window.
    // If the QVERIFY fails, it leaves just this helper, and the calling script goes on.
    void showActive(CDialog *dialog)
    {
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
    }

private slots:
    void init()
    {
        m_options = std::make_unique<OptionsFixture>();
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
    }

    // The count is taken before the queue is destroyed and compared last, because a failing
    // QCOMPARE returns at once and would skip the teardown after it. A leftover answer means that
    // an expected dialog or box never opened.
    void cleanup()
    {
        const int pending = m_dialogs->pendingAnswers();
        m_dialogs.reset();
        m_options.reset();
        QCOMPARE(pending, 0);
    }

    void theIndexIsShownCutToTwoDecimals_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("handedBack");
        QTest::newRow("two decimals") << "124.170000" << "124,17" << "124.17";
        // Rounding would give 124,18 here and 125 in the next row. Trailing zeros go, as in
        // 124.170000, but 124.4 is not padded to two decimals.
        QTest::newRow("cut, not rounded") << "124.178900" << "124,17" << "124.17";
        QTest::newRow("almost the next") << "124.999999" << "124,99" << "124.99";
        QTest::newRow("one decimal") << "124.4" << "124,4" << "124.4";
        QTest::newRow("whole") << "124" << "124" << "124";
    }

    void theIndexIsShownCutToTwoDecimals()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, handedBack);
        CBaupreisindexDlg dialog;
        dialog.m_strYear3Value = CString(stored);
        CString field;
        QCOMPARE(run(dialog,
                     [&](CBaupreisindexDlg *shownDialog) {
                         field = fieldText(shownDialog, IDC_INDEX_JAHR3);
                         ok(shownDialog);
                     }),
                 int(IDOK));
        QCOMPARE(field, CString(shown));
        QCOMPARE(dialog.m_strYear3Value, CString(handedBack));
    }

    void onlyBaseYearThreeIsShown()
    {
        CBaupreisindexDlg dialog;
        dialog.m_nSelYear = 1;
        run(dialog, [&](CBaupreisindexDlg *shown) {
            // isHidden() tells whether a control was hidden explicitly, so it holds even while the
            // dialog itself is not on screen. A failing check returns from the lambda, not from
            // the test function.
            for (UINT hidden : {IDC_BEZUGSJAHR1, IDC_BEZUGSJAHR2, IDC_INDEX_JAHR1, IDC_INDEX_JAHR2})
                QVERIFY(shown->GetDlgItem(hidden)->GetSafeHwnd()->isHidden());
            QVERIFY(!shown->GetDlgItem(IDC_INDEX_JAHR3)->GetSafeHwnd()->isHidden());
            // A stored base year 1 leaves the visible choice unchecked.
            QCOMPARE(shown->IsDlgButtonChecked(IDC_BEZUGSJAHR1), UINT(BST_CHECKED));
            QCOMPARE(shown->IsDlgButtonChecked(IDC_BEZUGSJAHR3), UINT(BST_UNCHECKED));
            shown->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(dialog.m_nSelYear, 1);
    }

    void typedIndexesComeBackWithAPoint_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("handedBack");
        QTest::newRow("comma") << "130,5" << "130.5";
        QTest::newRow("whole") << "131" << "131";
        // The limit itself is accepted; 10000,01 is among the refused values further down.
        QTest::newRow("the highest") << "10000" << "10000";
    }

    void typedIndexesComeBackWithAPoint()
    {
        QFETCH(QString, typed);
        QFETCH(QString, handedBack);
        CBaupreisindexDlg dialog;
        // Six decimals go in for the years without a visible field, and they come back cut in the
        // same way: 168.180000 as 168.18. The script picks no base year, and 3 is handed back.
        dialog.m_strYear1Value = "168.180000";
        dialog.m_strYear2Value = "135.010000";
        run(dialog, [&](CBaupreisindexDlg *shown) {
            shown->SetDlgItemText(IDC_INDEX_JAHR3, CString(typed));
            ok(shown);
        });
        QCOMPARE(dialog.m_strYear3Value, CString(handedBack));
        // The hidden years pass through.
        QCOMPARE(dialog.m_strYear1Value, CString("168.18"));
        QCOMPARE(dialog.m_strYear2Value, CString("135.01"));
        QCOMPARE(dialog.m_nSelYear, 3);
    }

    void otherCharactersAreRefused()
    {
        CBaupreisindexDlg dialog;
        int refused = -1;
        QWidget *focused = nullptr;
        QCOMPARE(run(dialog,
                     [&](CBaupreisindexDlg *shown) {
                         showActive(shown);
                         // The answer has to be queued before OK is sent, since the message box
                         // opens and waits inside that call.
                         m_dialogs->answer(QMessageBox::Ok);
                         shown->SetDlgItemText(IDC_INDEX_JAHR3, "130.5");
                         ok(shown);
                         refused = shown->result();
                         // Taken while the dialog is still open, because the second OK closes it
                         // and the focus moves away.
                         focused = QApplication::focusWidget();
                         shown->SetDlgItemText(IDC_INDEX_JAHR3, "130,5");
                         ok(shown);
                     }),
                 int(IDOK));
        QCOMPARE(refused, 0);
        // Entry 0 is the dialog itself, so entry 1 is the first message box.
        QCOMPARE(m_dialogs->calls().at(1).message.text, characterMessage);
        QCOMPARE(m_dialogs->calls().at(1).message.icon, QMessageBox::Warning);
        QCOMPARE(focused, dialog.GetDlgItem(IDC_INDEX_JAHR3)->GetSafeHwnd());
        QCOMPARE(dialog.m_strYear3Value, CString("130.5"));
    }

    void theSelectedYearNeedsAnIndexAboveZeroAndUpTo10000_data()
    {
        // A text that is no number is named as such before the request.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << indexMessage;
        QTest::newRow("zero") << "0" << indexMessage;
        QTest::newRow("zero with decimals") << "0,00" << indexMessage;
        // A lone comma passes the character check and fails only when read as a number. Both
        // sentences come in one box, so one queued answer is enough. The + binds tighter than <<,
        // which makes the joined text a single column.
        QTest::newRow("a comma") << "," << "\",\" ist keine Zahl. " + indexMessage;
        QTest::newRow("several commas") << "1,2,3" << "\"1,2,3\" ist keine Zahl. " + indexMessage;
        QTest::newRow("above 10.000") << "10000,01" << indexMessage;
        QTest::newRow("far too large") << "99999999999" << indexMessage;
    }

    void theSelectedYearNeedsAnIndexAboveZeroAndUpTo10000()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        CBaupreisindexDlg dialog;
        // Starts at -1 so that a script that never ran cannot pass for a refusal, which leaves 0.
        int refused = -1;
        run(dialog, [&](CBaupreisindexDlg *shown) {
            m_dialogs->answer(QMessageBox::Ok);
            shown->SetDlgItemText(IDC_INDEX_JAHR3, CString(typed));
            ok(shown);
            refused = shown->result();
            shown->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(refused, 0);
        QCOMPARE(m_dialogs->last().message.text, message);
        QCOMPARE(m_dialogs->last().message.icon, QMessageBox::Warning);
    }

    // Year 1 is emptied through the member before the dialog opens, year 2 through its hidden
    // field while it is open. Neither stops OK, as only the selected year needs an index.
    void emptyIndexesOfOtherYearsPass()
    {
        CBaupreisindexDlg dialog;
        dialog.m_strYear1Value = "";
        QCOMPARE(run(dialog,
                     [](CBaupreisindexDlg *shown) {
                         shown->SetDlgItemText(IDC_INDEX_JAHR2, "");
                         ok(shown);
                     }),
                 int(IDOK));
        QCOMPARE(dialog.m_strYear1Value, CString());
        QCOMPARE(dialog.m_strYear2Value, CString());
    }

    void resetSetsTheFirstQuarterOf2014()
    {
        CBaupreisindexDlg dialog;
        dialog.m_nSelYear = 3;
        run(dialog, [&](CBaupreisindexDlg *shown) {
            // Another value goes in first, so that 124,17 can only come from the reset button.
            shown->SetDlgItemText(IDC_INDEX_JAHR3, "99");
            dynamic_cast<CButton *>(shown->GetDlgItem(IDC_INDEX_ZURUECKSETZEN))->click();
            QCOMPARE(fieldText(shown, IDC_INDEX_JAHR1), CString());
            QCOMPARE(fieldText(shown, IDC_INDEX_JAHR2), CString());
            QCOMPARE(fieldText(shown, IDC_INDEX_JAHR3), CString("124,17"));
            ok(shown);
        });
        // No question was asked.
        QCOMPARE(m_dialogs->calls().size(), 1);
        QCOMPARE(dialog.m_strYear1Value, CString());
        QCOMPARE(dialog.m_strYear2Value, CString());
        QCOMPARE(dialog.m_strYear3Value, CString("124.17"));
        QCOMPARE(dialog.m_nSelYear, 3);
    }

    void focusingTheIndexSelectsItsYear()
    {
        CBaupreisindexDlg dialog;
        // Starting from year 2, whose button is hidden, shows that the focus alone moves the
        // choice.
        dialog.m_nSelYear = 2;
        run(dialog, [&](CBaupreisindexDlg *shown) {
            showActive(shown);
            shown->GetDlgItem(IDC_INDEX_JAHR3)->SetFocus();
            QCOMPARE(shown->IsDlgButtonChecked(IDC_BEZUGSJAHR3), UINT(BST_CHECKED));
            QCOMPARE(shown->IsDlgButtonChecked(IDC_BEZUGSJAHR2), UINT(BST_UNCHECKED));
            ok(shown);
        });
        QCOMPARE(dialog.m_nSelYear, 3);
    }

    void clickingTheChoiceSelectsItsYear()
    {
        CBaupreisindexDlg dialog;
        dialog.m_nSelYear = 1;
        run(dialog, [&](CBaupreisindexDlg *shown) {
            // click() needs neither focus nor an active window, so this reaches the choice without
            // passing through the index field.
            dynamic_cast<CButton *>(shown->GetDlgItem(IDC_BEZUGSJAHR3))->click();
            ok(shown);
        });
        QCOMPARE(dialog.m_nSelYear, 3);
    }

    void theEnterKey_data()
    {
        QTest::addColumn<UINT>("focus");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("index");
        // The casts give the values exactly the column types, which Qt Test insists on when a row
        // is filled and fetched.
        QTest::newRow("in the index") << UINT(IDC_INDEX_JAHR3) << int(IDOK) << "99";
        QTest::newRow("on Cancel") << UINT(IDCANCEL) << int(IDCANCEL) << "124.4";
        QTest::newRow("on reset, then OK") << UINT(IDC_INDEX_ZURUECKSETZEN) << int(IDOK) << "124.17";
    }

    void theEnterKey()
    {
        QFETCH(UINT, focus);
        QFETCH(int, result);
        QFETCH(QString, index);
        CBaupreisindexDlg dialog;
        int afterEnter = -1;
        QCOMPARE(run(dialog,
                     [&](CBaupreisindexDlg *shown) {
                         showActive(shown);
                         shown->SetDlgItemText(IDC_INDEX_JAHR3, "99");
                         CWnd *control = shown->GetDlgItem(focus);
                         control->SetFocus();
                         QTest::keyClick(control->GetSafeHwnd(), Qt::Key_Return);
                         afterEnter = shown->result();
                         // Only Enter on the reset button leaves the dialog open: the typed 99
                         // becomes 124,17, and the OK sent here hands back 124.17. In the other
                         // rows Enter has already ended the dialog.
                         if (afterEnter == 0) {
                             shown->GetDlgItem(IDOK)->SetFocus();
                             ok(shown);
                         }
                     }),
                 result);
        QCOMPARE(afterEnter, focus == IDC_INDEX_ZURUECKSETZEN ? 0 : result);
        if (result == IDOK)
            QCOMPARE(dialog.m_strYear3Value, CString(index));
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included after it.
WL_TEST_MAIN(TestCBaupreisindexDlg)
#include "tst_cbaupreisindexdlg.moc"
