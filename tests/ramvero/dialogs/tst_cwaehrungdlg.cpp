/*
 * Drives a CWaehrungDlg the way a user would and compares what it shows and what it hands back.
 * Each dialog test goes through run(), which fills the dialog from the options fixture, queues a
 * script and calls DoModal; the script then selects rows, clicks buttons and ends the dialog while
 * the test's locals collect what it saw. Message boxes and the nested value dialog are answered
 * from the same queue, so an answer has to be queued before the click that needs it. After DoModal
 * the dialog's members hold the outcome. Two further tests check the conversion between numbers
 * and texts without a dialog.
 */
#include "platform/mfc-ui/cbutton.h"
#include "ramvero/controls/clistctrlex.h"
#include "ramvero/dialogs/cwaehrungaddeditdlg.h"
#include "ramvero/dialogs/cwaehrungdlg.h"
#include "ramvero/dialogs/stringtodouble.h"
#include "ramvero/resource.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/dialogs/optionsfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QHeaderView>

#include <cmath>
#include <functional>

namespace {

// These texts are compared word for word with the recorded messages, so a changed wording in the
// dialog has to be changed here as well.
const QString noSelection = QStringLiteral("Es wurde keine Währung ausgewählt!");
const QString fixedValue = QStringLiteral("Diese Währung hat einen festen Wert und kann nicht geändert werden.");
const QString inUse = QStringLiteral("Die Währung ist gerade in Benutzung und kann daher nicht verändert werden.");

// The cast gives null when the control is not a CListCtrlEx. The helpers below use the result at
// once, so the dialog has to be open with its list created.
CListCtrlEx *rowsOf(CWaehrungDlg *dialog)
{
    return dynamic_cast<CListCtrlEx *>(dialog->GetDlgItem(IDC_WAEHRUNG_LISTE));
}

// The row showing a currency name, -1 for none.
int rowOf(CWaehrungDlg *dialog, const char *name)
{
    CListCtrlEx *rows = rowsOf(dialog);
    for (int row = 0; row < rows->GetItemCount(); ++row) {
        // Column 0 holds the short name such as "DM"; the title "Deutsche Mark" stands in column 1
        // and is not searched.
        if (rows->GetItemText(row, 0) == CString(name))
            return row;
    }
    return -1;
}

// The name has to be in the list: rowOf's -1 for an unknown name would be passed on as the row
// number.
void select(CWaehrungDlg *dialog, const char *name)
{
    rowsOf(dialog)->SetItemState(rowOf(dialog, name), LVIS_SELECTED, LVIS_SELECTED);
}

// The handler runs inside this call, which is why callers read the message or the changed rows
// right after it and queue their answers before it.
void click(CWaehrungDlg *dialog, UINT button)
{
    dynamic_cast<CButton *>(dialog->GetDlgItem(button))->click();
}

// Shows title and short name together, as in "Deutsche Mark (DM)".
CString activeText(CWaehrungDlg *dialog)
{
    CString text;
    dialog->GetDlgItemText(IDC_AKTUELLE_WAEHRUNG, text);
    return text;
}

// Keeps the order of the array, so comparing the result checks the sorting along with the
// contents.
QStringList namesOf(const CArray<SWaehrungInf> &currencies)
{
    QStringList names;
    for (const SWaehrungInf &currency : currencies)
        names << currency.m_strName.ToQString();
    return names;
}

} // namespace

// The number texts of the dialogs, and the currency dialog: its list, the choice of the active
// currency, value changes with their refusals, the reset to rmv.ini, the order of a sorted list
// and its Enter key.
class TestCWaehrungDlg : public QObject
{
    Q_OBJECT

    std::unique_ptr<OptionsFixture> m_options;
    // Holds the queue of answers and the record of the dialogs that were opened, with the currency
    // dialog itself as the first entry.
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;

    // The dialog over the fixture's currencies, with a fourth one that may be changed, and
    // `active` active; runs `script` as the user.
    int run(CWaehrungDlg &dialog, int active, const std::function<void(CWaehrungDlg *)> &script)
    {
        // The dialog works on its own copy, so changes made in a test show in
        // dialog.m_arrWaehrungen.
        dialog.m_arrWaehrungen = m_options->app.m_arrWaehrungen;
        // The values are name, title, factor, id and the fixed flag. With false the factor may be
        // edited, and id 7 differs from the ids 2, 1 and 5 of EUR, DM and CHF.
        dialog.m_arrWaehrungen.append(SWaehrungInf("USD", "US-Dollar", 1.1, 7, false));
        // This is an id and not a row number: 1 stands for DM in the second row, 5 for CHF in the
        // third.
        dialog.m_nAktuelleWaehrung = active;
        // Queued before DoModal, which blocks until the dialog ends. Capturing the script by
        // reference is enough because it runs while run() is still on the stack.
        m_dialogs->answerDialog([&script](QDialog *shown) {
            script(static_cast<CWaehrungDlg *>(shown));
            // The result comes from the IDOK or IDCANCEL command that the script caused, so a
            // script has to end the dialog itself.
            return shown->result();
        });
        return dialog.DoModal();
    }

    // Refers to the dialog recorded last, so it has to be read before the script opens another
    // one.
    QString lastMessage() const { return m_dialogs->last().message.text; }

private slots:
    // Each test function, and each data row of one, starts with fresh currencies and an empty
    // queue, since Qt Test calls init before every run.
    void init()
    {
        m_options = std::make_unique<OptionsFixture>();
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
    }

    void cleanup()
    {
        // The count is taken before the queue is destroyed but compared last: a failing QCOMPARE
        // returns at once and would otherwise skip the two resets. A leftover answer means that an
        // expected dialog did not appear.
        const int pending = m_dialogs->pendingAnswers();
        m_dialogs.reset();
        m_options.reset();
        QCOMPARE(pending, 0);
    }

    // The localized form drops trailing zeros after the comma and the comma with them, so 2.0
    // becomes "2", whereas the plain form keeps six decimals.
    void numberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("localized");
        QTest::addColumn<QString>("plain");
        QTest::newRow("1.91") << 1.91 << "1,91" << "1.910000";
        QTest::newRow("whole") << 2.0 << "2" << "2.000000";
        QTest::newRow("no grouping") << 1000000.5 << "1000000,5" << "1000000.500000";
        // Guards the trimming: cutting zeros without regard to the comma would turn "100" into
        // "1".
        QTest::newRow("zeros before the comma stay") << 100.0 << "100" << "100.000000";
        QTest::newRow("zero") << 0.0 << "0" << "0.000000";
        QTest::newRow("negative") << -2.5 << "-2,5" << "-2.500000";
        QTest::newRow("six decimals") << 1.9558333 << "1,955833" << "1.955833";
    }

    void numberTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, localized);
        QFETCH(QString, plain);
        QCOMPARE(DoubleToString(value, true), CString(localized));
        QCOMPARE(DoubleToString(value, false), CString(plain));
        // The texts carry six decimals at most, so the way back is compared with the rounded
        // value: 1.9558333 is written as "1,955833" and read as 1.955833.
        QCOMPARE(StringToDouble(CString(localized), true), std::round(value * 1e6) / 1e6);
        QCOMPARE(StringToDouble(CString(plain), false), std::round(value * 1e6) / 1e6);
    }

    void textsReadTheGermanWay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("localized");
        QTest::addColumn<double>("plain");
        // Read the German way the points are skipped and the comma starts the decimals. Read
        // plainly, the number ends at the second point, so "1.000" gives 1.
        QTest::newRow("grouped") << "1.000.000,5" << 1000000.5 << 1.0;
        QTest::newRow("points are groups") << "1.91" << 191.0 << 1.91;
        // Plain reading stops at the first comma and gives 1, the German one at the second and
        // gives 1.2.
        QTest::newRow("second comma ends") << "1,2,3" << 1.2 << 1.0;
        // A text without a leading number, like an empty one, reads as 0 and raises no error, so a
        // caller cannot tell it from a typed zero.
        QTest::newRow("no number") << "abc" << 0.0 << 0.0;
        QTest::newRow("empty") << "" << 0.0 << 0.0;
    }

    void textsReadTheGermanWay()
    {
        QFETCH(QString, text);
        QFETCH(double, localized);
        QFETCH(double, plain);
        QCOMPARE(StringToDouble(CString(text), true), localized);
        QCOMPARE(StringToDouble(CString(text), false), plain);
    }

    // Opens the dialog with DM active, closes it unchanged with OK and checks the list layout, the
    // cell texts and that the currencies come back as they went in.
    void theListShowsTheCurrencies()
    {
        CWaehrungDlg dialog;
        // The list is still read after run() has returned, so its rows have to outlast DoModal;
        // the dialog object lives to the end of the test.
        CListCtrlEx *rows = nullptr;
        int clientWidth = 0;
        QVector<int> widths;
        QStringList headings;
        const int result = run(dialog, 1, [&](CWaehrungDlg *shown) {
            rows = rowsOf(shown);
            CRect client;
            rows->GetClientRect(&client);
            clientWidth = client.Width();
            for (int column = 0; column < 4; ++column) {
                widths << rows->GetColumnWidth(column);
                headings << rows->headerItem()->text(column);
            }
            // A failing QCOMPARE in here leaves the lambda only, before IDOK is sent. The failure
            // is recorded, and the checks after run() still go ahead.
            QCOMPARE(activeText(shown), CString("Deutsche Mark (DM)"));
            shown->SendMessage(WM_COMMAND, IDOK);
        });
        QCOMPARE(result, int(IDOK));
        QCOMPARE(headings, QStringList({"Währung", "Titel", "1 EUR =", "ID"}));
        // The visible columns take two, three and one sixths in whole pixels. A client width of
        // 400 gives 66 and so 132, 198 and 66, with 4 pixels left over.
        const int sixth = clientWidth / 6;
        // With a width of 0 the expected widths would all be 0 and the comparison would prove
        // nothing.
        QVERIFY(sixth > 0);
        QCOMPARE(widths, QVector<int>({sixth * 2, sixth * 3, sixth, 0}));
        // The columns of texts, name and title, have kind 0; those of numbers, factor and ID, have
        // kind 1.
        QCOMPARE(rows->m_arrColumnKinds, QVector<int>({0, 0, 1, 1}));
        QCOMPARE(rows->GetItemText(1, 0), CString("DM"));
        QCOMPARE(rows->GetItemText(1, 1), CString("Deutsche Mark"));
        QCOMPARE(rows->GetItemText(1, 2), CString("1,95583"));
        QCOMPARE(rows->GetItemText(1, 3), CString("1"));
        // The item data carries the fixed flag: 1 for DM, whose value is fixed, and 0 for CHF.
        QCOMPARE(rows->GetItemData(1), quintptr(1));
        QCOMPARE(rows->GetItemData(2), quintptr(0));
        // OK hands the list back as it was.
        QCOMPARE(namesOf(dialog.m_arrWaehrungen), QStringList({"EUR", "DM", "CHF", "USD"}));
        QCOMPARE(dialog.m_arrWaehrungen.at(1).m_dFaktor, 1.95583);
        QVERIFY(dialog.m_arrWaehrungen.at(1).m_bStatik);
        QCOMPARE(dialog.m_arrWaehrungen.at(3).m_nID, 7);
        QCOMPARE(dialog.m_nAktuelleWaehrung, 1);
        QCOMPARE(dialog.GetInUseId(), 1);
    }

    // Starts with EUR active, chooses EUR again and then CHF, and tells the two cases apart by
    // whether the rows kept their selection.
    void anotherCurrencyBecomesActive()
    {
        CWaehrungDlg dialog;
        bool keptSelection = false;
        run(dialog, 2, [&](CWaehrungDlg *shown) {
            // The active one again changes nothing, not even the rows.
            select(shown, "EUR");
            click(shown, IDC_ALS_AKTUELLE_WAEHRUNG);
            // Reloading the rows clears the selection, so a selection still on EUR shows that the
            // list was left alone.
            keptSelection = rowsOf(shown)->GetNextItem(-1, LVNI_SELECTED) == rowOf(shown, "EUR");
            select(shown, "CHF");
            click(shown, IDC_ALS_AKTUELLE_WAEHRUNG);
            QCOMPARE(activeText(shown), CString("Schweizer Franken (CHF)"));
            QCOMPARE(rowsOf(shown)->GetSelectedCount(), 0U);
            shown->SendMessage(WM_COMMAND, IDOK);
        });
        QVERIFY(keptSelection);
        QCOMPARE(dialog.m_nAktuelleWaehrung, 5);
        // The id in use stays the one the dialog was opened with, 2 for EUR, although the active
        // currency is now 5.
        QCOMPARE(dialog.GetInUseId(), 2);
    }

    // Collects the refusals in the order they appear and compares them at the end: two without a
    // selection, one for a fixed currency and two for the currency in use.
    void valuesOfFixedAndInUseCurrenciesCannotChange()
    {
        CWaehrungDlg dialog;
        QStringList messages;
        run(dialog, 5, [&](CWaehrungDlg *shown) {
            // Nothing is selected yet, so both buttons have to refuse with the same message.
            for (UINT button : {IDC_WERT_AENDERN, IDC_ALS_AKTUELLE_WAEHRUNG}) {
                m_dialogs->answer(QMessageBox::Ok);
                click(shown, button);
                messages << lastMessage();
            }
            QCOMPARE(m_dialogs->last().message.icon, QMessageBox::Warning);
            select(shown, "DM");
            m_dialogs->answer(QMessageBox::Ok);
            click(shown, IDC_WERT_AENDERN);
            messages << lastMessage();
            // CHF has id 5, the currency the dialog was opened with. It is not fixed, so the
            // refusal can come only from its being in use.
            select(shown, "CHF");
            m_dialogs->answer(QMessageBox::Ok);
            click(shown, IDC_WERT_AENDERN);
            messages << lastMessage();
            // The one in use when the dialog opened stays in use after another became active.
            select(shown, "USD");
            click(shown, IDC_ALS_AKTUELLE_WAEHRUNG);
            select(shown, "CHF");
            m_dialogs->answer(QMessageBox::Ok);
            click(shown, IDC_WERT_AENDERN);
            messages << lastMessage();
            shown->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(messages, QStringList({noSelection, noSelection, fixedValue, inUse, inUse}));
        QCOMPARE(dialog.GetInUseId(), 5);
    }

    // The value dialog opens inside the click and has its own script, nested in the outer one. It
    // first tries 0, gets the refusal and then enters a valid factor.
    void aValueChangeRefusesZeroAndTakesTheNewFactor()
    {
        CWaehrungDlg dialog;
        CString offered;
        bool nameLocked = false;
        CString shownAfter;
        run(dialog, 2, [&](CWaehrungDlg *shown) {
            select(shown, "USD");
            m_dialogs->answerDialog([&](QDialog *valueDialog) {
                auto *value = static_cast<CWaehrungAddEditDlg *>(valueDialog);
                // The field is offered the plain form with a point and six decimals, while the
                // text typed below uses a comma.
                offered = value->m_strFaktor;
                nameLocked = !value->GetDlgItem(IDC_WAEHRUNG_NAME)->IsWindowEnabled();
                m_dialogs->answer(QMessageBox::Ok);
                value->SetDlgItemText(IDC_WAEHRUNG_FAKTOR, "0");
                value->SendMessage(WM_COMMAND, IDOK);
                // A result other than 0 would mean that the 0 was accepted and the dialog has
                // ended, so the script stops there instead of typing on.
                if (value->result() != 0)
                    return value->result();
                value->SetDlgItemText(IDC_WAEHRUNG_FAKTOR, "1,91");
                value->SendMessage(WM_COMMAND, IDOK);
                return value->result();
            });
            click(shown, IDC_WERT_AENDERN);
            shownAfter = rowsOf(shown)->GetItemText(rowOf(shown, "USD"), 2);
            shown->SendMessage(WM_COMMAND, IDOK);
        });
        QCOMPARE(offered, CString("1.100000"));
        QVERIFY(nameLocked);
        // Calls are recorded in the order of opening: 0 is the currency dialog, 1 the value dialog
        // and 2 the refusal of the zero.
        QCOMPARE(m_dialogs->calls().at(2).message.text, QStringLiteral("Bitte geben Sie einen Wert größer als 0 ein."));
        QCOMPARE(shownAfter, CString("1,91"));
        QCOMPARE(dialog.m_arrWaehrungen.at(3).m_dFaktor, 1.91);
        QCOMPARE(dialog.m_arrWaehrungen.at(3).m_strName, CString("USD"));
    }

    // The typed 3 must not reach the currency, whose factor stays 1.1 even though the outer dialog
    // is closed with OK.
    void aCancelledValueChangeKeepsTheFactor()
    {
        CWaehrungDlg dialog;
        run(dialog, 2, [&](CWaehrungDlg *shown) {
            select(shown, "USD");
            m_dialogs->answerDialog([](QDialog *value) {
                static_cast<CDialog *>(value)->SetDlgItemText(IDC_WAEHRUNG_FAKTOR, "3");
                static_cast<CDialog *>(value)->SendMessage(WM_COMMAND, IDCANCEL);
                return value->result();
            });
            click(shown, IDC_WERT_AENDERN);
            // The rows were loaded again: the selection is gone.
            QCOMPARE(rowsOf(shown)->GetSelectedCount(), 0U);
            shown->SendMessage(WM_COMMAND, IDOK);
        });
        QCOMPARE(dialog.m_arrWaehrungen.at(3).m_dFaktor, 1.1);
    }

    // Declines the reset once and confirms it once. Of the four currencies in the ini, those with
    // the ids 0 and -1 are left out, which leaves EUR and GBP.
    void resetReturnsToTheIniWithoutIdsBelowOne()
    {
        RmvIniFixture ini = RmvIniFixture::complete();
        // Each entry stands between its own bars, and the lists belong together by position: the
        // fourth entries give id 9, GBP, Pfund, 0.85 and not fixed.
        ini.set("SETTINGS", "waehrungid", "|2||0||-1||9|");
        ini.set("SETTINGS", "waehrungname", "|EUR||ATS||FRF||GBP|");
        ini.set("SETTINGS", "waehrungtitle", "|Euro||Schilling||Franc||Pfund|");
        ini.set("SETTINGS", "waehrungfaktor", "|1||13.7603||6.55957||0.85|");
        ini.set("SETTINGS", "waehrungstatik", "|true||true||true||false|");
        ini.set("SETTINGS", "waehrungaktuell", "9");
        // The old fixture has to go first. Assigning directly would build the second one while the
        // first still exists.
        m_options.reset();
        m_options = std::make_unique<OptionsFixture>(ini);
        CWaehrungDlg dialog;
        QString question;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        run(dialog, 5, [&](CWaehrungDlg *shown) {
            m_dialogs->answer(QMessageBox::No);
            click(shown, IDC_WAEHRUNG_ZURUECKSETZEN);
            // After No the four currencies from run() are still there; the ini's list without its
            // two dropped entries would give 2.
            QCOMPARE(rowsOf(shown)->GetItemCount(), 4);
            m_dialogs->answer(QMessageBox::Yes);
            click(shown, IDC_WAEHRUNG_ZURUECKSETZEN);
            question = lastMessage();
            icon = m_dialogs->last().message.icon;
            QCOMPARE(activeText(shown), CString("Pfund (GBP)"));
            shown->SendMessage(WM_COMMAND, IDOK);
        });
        QCOMPARE(question, QStringLiteral("Wollen Sie die Daten wirklich auf die Vorgabe zurücksetzen?"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(namesOf(dialog.m_arrWaehrungen), QStringList({"EUR", "GBP"}));
        QCOMPARE(dialog.m_arrWaehrungen.at(1).m_dFaktor, 0.85);
        QVERIFY(!dialog.m_arrWaehrungen.at(1).m_bStatik);
        QCOMPARE(dialog.m_nAktuelleWaehrung, 9);
        // A reset replaces currencies and active id but not the id in use, which stays 5 although
        // no currency in the new list has it.
        QCOMPARE(dialog.GetInUseId(), 5);
    }

    void aFaultyIniResetsNothing()
    {
        RmvIniFixture ini = RmvIniFixture::complete();
        // Only the titles are replaced, by a list of two. The reset then has to give up as a whole
        // instead of taking over the lists that can be read.
        ini.set("SETTINGS", "waehrungtitle", "|Euro||Deutsche Mark|");
        m_options.reset();
        m_options = std::make_unique<OptionsFixture>(ini);
        CWaehrungDlg dialog;
        run(dialog, 5, [&](CWaehrungDlg *shown) {
            // The answers are used up in order: Yes for the question, Ok for the error message
            // that follows it.
            m_dialogs->answer(QMessageBox::Yes).answer(QMessageBox::Ok);
            click(shown, IDC_WAEHRUNG_ZURUECKSETZEN);
            shown->SendMessage(WM_COMMAND, IDOK);
        });
        QCOMPARE(lastMessage(), QStringLiteral("Fehler beim auslesen der \"rmv.ini\"."));
        QCOMPARE(namesOf(dialog.m_arrWaehrungen), QStringList({"EUR", "DM", "CHF", "USD"}));
        QCOMPARE(dialog.m_nAktuelleWaehrung, 5);
    }

    // Sorts the list by name with two clicks on the heading and checks that OK returns the
    // currencies in the order shown, each with its own fixed flag.
    void aSortedListKeepsItsOrder()
    {
        CWaehrungDlg dialog;
        run(dialog, 2, [&](CWaehrungDlg *shown) {
            // The clicks aim at real positions in the header, so the dialog has to be visible and
            // laid out first.
            shown->show();
            QHeaderView *header = rowsOf(shown)->header();
            const QPoint name(header->sectionViewportPosition(0) + 5, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, name);
            // The second click turns the order round to descending: USD, EUR, DM, CHF.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, name);
            // The fixed flags went with their rows.
            QCOMPARE(rowsOf(shown)->GetItemData(rowOf(shown, "EUR")), quintptr(1));
            QCOMPARE(rowsOf(shown)->GetItemData(rowOf(shown, "CHF")), quintptr(0));
            shown->SendMessage(WM_COMMAND, IDOK);
        });
        QCOMPARE(namesOf(dialog.m_arrWaehrungen), QStringList({"USD", "EUR", "DM", "CHF"}));
        // After sorting, index 1 is EUR, which is fixed, and index 3 is CHF, which is not.
        QVERIFY(dialog.m_arrWaehrungen.at(1).m_bStatik);
        QVERIFY(!dialog.m_arrWaehrungen.at(3).m_bStatik);
    }

    // Enter in the list takes the row its cursor is on as the active currency and closes the dialog; Enter on OK
    // leaves the active currency as the button chose it, Enter on Cancel cancels.
    void enterTakesTheHighlightedRowInTheList_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<UINT>("focus");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("active");
        const UINT list = IDC_WAEHRUNG_LISTE;
        // The cursor starts on the first row, EUR. One step down reaches DM with id 1, two steps
        // reach CHF with id 5.
        QTest::newRow("Down, Enter") << QList<int>{Qt::Key_Down} << list << int(IDOK) << 1;
        QTest::newRow("Down, Down, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Down} << list << int(IDOK) << 5;
        QTest::newRow("Enter on the active row") << QList<int>{} << list << int(IDOK) << 2;
        QTest::newRow("Down, then Enter on OK") << QList<int>{Qt::Key_Down} << UINT(IDOK) << int(IDOK) << 2;
        // The value for the active currency is not compared here, because the test looks at it
        // only after OK.
        QTest::newRow("Down, then Enter on Cancel") << QList<int>{Qt::Key_Down} << UINT(IDCANCEL) << int(IDCANCEL) << 2;
    }

    void enterTakesTheHighlightedRowInTheList()
    {
        QFETCH(QList<int>, keys);
        QFETCH(UINT, focus);
        QFETCH(int, result);
        QFETCH(int, active);
        CWaehrungDlg dialog;
        QCOMPARE(run(dialog, 2,
                     [&](CWaehrungDlg *shown) {
                         shown->show();
                         shown->activateWindow();
                         // Key presses and focus changes depend on the window being active, so the
                         // script waits for that before it touches the list.
                         QVERIFY(QTest::qWaitForWindowActive(shown));
                         CListCtrlEx *rows = rowsOf(shown);
                         rows->setFocus(Qt::TabFocusReason);
                         for (int key : keys)
                             QTest::keyClick(rows, Qt::Key(key));
                         // The focus moves after the cursor keys, so Enter on OK arrives while the
                         // list's cursor already stands on another row, which must not count.
                         CWnd *control = shown->GetDlgItem(focus);
                         control->SetFocus();
                         QTest::keyClick(control->GetSafeHwnd(), Qt::Key_Return);
                     }),
                 result);
        if (result == IDOK)
            QCOMPARE(dialog.m_nAktuelleWaehrung, active);
        // The single recorded call is the currency dialog itself, so Enter brought up no message.
        QVERIFY(m_dialogs->calls().size() == 1);
    }

    // The row the list's cursor moves to, by a key or the mouse, is the one the button makes the active currency.
    void theRowTheCursorMovesToIsChosen_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Home") << QList<int>{Qt::Key_Home} << "Euro (EUR)";
        // The cursor has nowhere to go here, yet the row must count as chosen; otherwise the
        // button would complain that no currency is selected.
        QTest::newRow("Up on the first row") << QList<int>{Qt::Key_Up} << "Euro (EUR)";
        QTest::newRow("Page Up") << QList<int>{Qt::Key_PageUp} << "Euro (EUR)";
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << "Deutsche Mark (DM)";
        QTest::newRow("Down and Up") << QList<int>{Qt::Key_Down, Qt::Key_Up} << "Euro (EUR)";
        QTest::newRow("End") << QList<int>{Qt::Key_End} << "US-Dollar (USD)";
        QTest::newRow("End twice") << QList<int>{Qt::Key_End, Qt::Key_End} << "US-Dollar (USD)";
        // The four rows fit on one page, so Page Down lands on the last one, just as End does.
        QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown} << "US-Dollar (USD)";
        // An empty key list tells the test to click the USD row with the mouse instead.
        QTest::newRow("mouse") << QList<int>{} << "US-Dollar (USD)";
    }

    void theRowTheCursorMovesToIsChosen()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, chosen);
        CWaehrungDlg dialog;
        // CHF is active at the start and is not the expected currency of any row above, so a
        // passing case needs a real change.
        run(dialog, 5, [&](CWaehrungDlg *shown) {
            shown->show();
            shown->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shown));
            CListCtrlEx *rows = rowsOf(shown);
            rows->setFocus(Qt::TabFocusReason);
            for (int key : keys)
                QTest::keyClick(rows, Qt::Key(key));
            if (keys.isEmpty()) {
                // The rectangle is in viewport coordinates, so the click goes to the viewport and
                // not to the list widget.
                const QRect last = rows->visualItemRect(rows->topLevelItem(rowOf(shown, "USD")));
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, last.center());
            }
            click(shown, IDC_ALS_AKTUELLE_WAEHRUNG);
            QCOMPARE(activeText(shown), CString(chosen));
            shown->SendMessage(WM_COMMAND, IDOK);
        });
        // A message here would mean that the button found no selected row; its text is printed
        // with the failure.
        for (const tests::RecordedDialog &call : m_dialogs->calls())
            QVERIFY2(call.kind != tests::RecordedDialog::Message, qPrintable(call.message.text));
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
WL_TEST_MAIN(TestCWaehrungDlg)
#include "tst_cwaehrungdlg.moc"
