/*
 * Runs the preferences sheet of the settings store with a script in the user's place and compares
 * the fields shown and the presets stored. edit() queues the script and opens the sheet through
 * EditPreferences; page() switches pages, and presets() reads the store afterwards or in between.
 * Leaving a page checks and saves it, so the order in which a script visits pages decides what
 * reaches the store, even when the sheet is cancelled later. Messages are answered from a queue
 * that has to be filled before the action that brings them up and must be empty at the end of each
 * test.
 */
#include "platform/mfc-ui/cbutton.h"
#include "ramvero/controls/clabel.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/controls/ctabctrlex.h"
#include "ramvero/dialogs/cpreisedlg.h"
#include "ramvero/dialogs/cpreiseprozentsaetzedlg.h"
#include "ramvero/dialogs/cpreisesonstigesdlg.h"
#include "ramvero/dialogs/cpropertysheetex2.h"
#include "ramvero/resource.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/dialogs/optionsfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"


#include <cmath>
#include <functional>

namespace {

const QString shareMessage = QStringLiteral("Die Summe der Anteile von KG 300 und KG 400 ergeben nicht 100%");
const QString resetQuestion = QStringLiteral("Wollen Sie die Daten wirklich auf die Vorgabe zurücksetzen?");

// The values are the page indexes of the sheet and have to follow the order of its tabs:
// Baupreise, Preise / Faktoren, Prozentsätze.
enum Page { Prices, OtherPrices, Percentages };

// Gives the text as displayed, rounded and grouped, such as "6.982"; value() gives the number
// behind it.
CString text(CWnd *page, UINT id)
{
    CString shown;
    page->GetDlgItemText(id, shown);
    return shown;
}

// Returns the edit's number without the rounding of its text. The control has to be a CNumEdit,
// since the cast is not checked.
double value(CWnd *page, UINT id)
{
    return dynamic_cast<CNumEdit *>(page->GetDlgItem(id))->GetValue();
}

// The store's presets.
struct Presets {
    // Takes a snapshot: the getters fill this object's own arrays, so one taken before an edit can
    // be compared with one taken after it.
    explicit Presets(const CSettings &settings)
    {
        settings.GetNutzTypen(useTypes, useTypePrices);
        settings.GetSonstiges(outdoorNames, outdoor, artNames, art, demolitionNames, demolition, factors, maintenance);
        settings.GetPercentages(percent[0], percent[1], percent[2], percent[3], percent[4], percent[5], percent[6],
                                percent[7]);
    }

    CStringArray useTypes;
    CArray<double> useTypePrices;
    CStringArray outdoorNames, artNames, demolitionNames;
    CArray<double> outdoor, art, demolition, factors, maintenance;
    // Fractions and not percent, so 80,5 % is held as 0.805.
    double percent[8] = {};
};

QStringList names(const CStringArray &list)
{
    QStringList texts;
    for (const CString &name : list)
        texts << name.ToQString();
    return texts;
}

} // namespace

// The preferences sheet "Voreinstellungen" on the settings store: the sheet's buttons, focus,
// colours and Enter key, the three pages loading, saving and resetting the presets in the active
// currency at today's index, the share check, and what Cancel keeps.
class TestPreferences : public QObject
{
    Q_OBJECT

    std::unique_ptr<OptionsFixture> m_options;
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;

    void useIni(const RmvIniFixture &ini)
    {
        // Ends the old fixture before the new one is built; assigning alone would have both alive
        // for a moment.
        m_options.reset();
        m_options = std::make_unique<OptionsFixture>(ini);
    }

    // Runs the store's preferences with `script` as the user.
    void edit(const std::function<void(CPropertySheetEx2 *)> &script)
    {
        // The script is queued first because EditPreferences returns only after the sheet has
        // ended. A script therefore has to send IDOK or IDCANCEL, or press a key that does.
        m_dialogs->answerDialog([&script](QDialog *shown) {
            script(static_cast<CPropertySheetEx2 *>(shown));
            return shown->result();
        });
        m_options->settings->EditPreferences();
    }

    // Switching away saves the page that was showing, so calling this can write to the store. If
    // that page refuses to be left, the requested page is returned all the same without being the
    // active one.
    static CDialog *page(CPropertySheetEx2 *sheet, Page index)
    {
        // A page that is already showing is not activated again, so asking for it twice has no
        // side effect.
        if (sheet->GetActiveIndex() != index)
            sheet->SetActivePage(index);
        return sheet->GetPage(index);
    }

    static void press(CWnd *page, UINT button) { dynamic_cast<CButton *>(page->GetDlgItem(button))->click(); }

    // Reads the store anew on each call, also while the sheet is open.
    Presets presets() const { return Presets(*m_options->settings); }

    // Focus and key tests need an active window. A failing wait returns from this helper only, and
    // the script that called it goes on.
    void showActive(QWidget *window)
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private slots:
    void init()
    {
        m_options = std::make_unique<OptionsFixture>();
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
    }

    void cleanup()
    {
        // Read before the queue is destroyed and compared after both resets, because a failing
        // QCOMPARE returns and would skip them. An unused answer shows that an expected message
        // did not come.
        const int pending = m_dialogs->pendingAnswers();
        m_dialogs.reset();
        m_options.reset();
        QCOMPARE(pending, 0);
    }

    // Gathers tabs, button geometry, first focus and background colour while the sheet is open and
    // compares them after it has closed.
    void theSheetHasThreePagesAndCentredButtons()
    {
        QStringList tabs;
        QRect ok, cancel;
        int width = 0;
        UINT focused = 0;
        QColor background;
        edit([&](CPropertySheetEx2 *sheet) {
            for (int i = 0; i < sheet->GetTabControl()->count(); ++i)
                tabs << sheet->GetTabControl()->tabText(i);
            ok = sheet->GetDlgItem(IDOK)->GetSafeHwnd()->geometry();
            cancel = sheet->GetDlgItem(IDCANCEL)->GetSafeHwnd()->geometry();
            width = sheet->width();
            QVERIFY(!sheet->GetDlgItem(IDHELP));
            auto *strip = dynamic_cast<CTabCtrlEx *>(sheet->GetTabControl());
            QVERIFY(strip);
            QVERIFY(strip->GetStyle() & TCS_OWNERDRAWFIXED);
            QVERIFY(dynamic_cast<CButtonEx *>(sheet->GetDlgItem(IDCANCEL)));
            showActive(sheet);
            // The focused Qt widget is mapped back to its window object to get the control id,
            // here expected to be that of Cancel.
            focused = CWnd::FromHandle(QApplication::focusWidget())->GetDlgCtrlID();
            // Takes a single pixel close to the lower left corner, where the sheet's own
            // background shows.
            background = sheet->grab(QRect(1, sheet->height() - 3, 1, 1)).toImage().pixelColor(0, 0);
            // The user's choice of a tab still changes the page.
            strip->setCurrentIndex(Percentages);
            QCOMPARE(sheet->GetActiveIndex(), int(Percentages));
            sheet->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(tabs, QStringList({"Baupreise", "Preise / Faktoren", "Prozentsätze"}));
        const int middle = width / 2;
        // The two buttons lie evenly around the middle: OK covers the 76 pixels from middle - 80
        // to middle - 4, Cancel those from middle + 4 to middle + 80, which leaves a gap of 8.
        QCOMPARE(ok.left(), middle - 80);
        QCOMPARE(ok.width(), 76);
        QCOMPARE(cancel.left(), middle + 4);
        QCOMPARE(cancel.width(), 76);
        QCOMPARE(ok.top(), cancel.top());
        QCOMPARE(focused, UINT(IDCANCEL));
        QCOMPARE(background, QColor(254, 254, 220));
    }

    void enterClicksTheFocusedButtonAndConfirmsInAField_data()
    {
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<UINT>("focus");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("messages");
        QTest::newRow("in an edit") << int(Prices) << UINT(IDC_NUTZTYP_PREIS_ERSTER) << int(IDOK) << 0;
        // Enter on this button brings up the reset question and leaves the sheet open, hence the
        // result 0 and one message.
        QTest::newRow("on the reset button") << int(Percentages) << UINT(IDC_VORGABE_ZURUECKSETZEN) << 0 << 1;
        QTest::newRow("on OK") << int(Prices) << UINT(IDOK) << int(IDOK) << 0;
        QTest::newRow("on Cancel") << int(Prices) << UINT(IDCANCEL) << int(IDCANCEL) << 0;
    }

    void enterClicksTheFocusedButtonAndConfirmsInAField()
    {
        QFETCH(int, pageIndex);
        QFETCH(UINT, focus);
        QFETCH(int, result);
        QFETCH(int, messages);
        int afterEnter = -1;
        edit([&](CPropertySheetEx2 *sheet) {
            showActive(sheet);
            CDialog *shownPage = page(sheet, Page(pageIndex));
            // The field and the reset button belong to the page, OK and Cancel to the sheet, so
            // the sheet is asked when the page does not know the id.
            CWnd *control = shownPage->GetDlgItem(focus) ? shownPage->GetDlgItem(focus) : sheet->GetDlgItem(focus);
            control->SetFocus();
            // Queued only when the question is expected; in the other rows the answer would be
            // left over and fail cleanup.
            if (messages)
                m_dialogs->answer(QMessageBox::No);
            QTest::keyClick(control->GetSafeHwnd(), Qt::Key_Return);
            // Read before the sheet is cancelled below, since that would replace the 0 of a sheet
            // that is still open.
            afterEnter = sheet->result();
            if (afterEnter == 0)
                sheet->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(afterEnter, result);
        // The sheet itself is the first recorded call, so the messages are counted on top of 1.
        QCOMPARE(m_dialogs->calls().size(), 1 + messages);
        if (messages)
            QCOMPARE(m_dialogs->last().message.text, resetQuestion);
    }

    void percentagesShowAsPercentWithAComma()
    {
        QStringList shown;
        edit([&](CPropertySheetEx2 *sheet) {
            CDialog *percentages = page(sheet, Percentages);
            // Relies on the eight ids being consecutive and in the order of the expected texts,
            // from KG 300's share to the loss of rent.
            for (UINT id = IDC_ANTEIL_KG3; id <= IDC_MIETAUSFALLWAGNIS; ++id)
                shown << text(percentages, id).ToQString();
            sheet->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(shown, QStringList({"80,5", "19,5", "15,0", "5,0", "19,0", "5,0", "4,0", "5,0"}));
        // One decimal is the least, as in "15,0", but further digits are kept: 0.1234567 becomes
        // "12,34567" and is not cut to "12,3".
        QCOMPARE(CPreiseProzentSaetzeDlg::FormatPercent(0.1234567), CString("12,34567"));
    }

    void fieldsThatAreNoSoundValueAreRefusedByName_data()
    {
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString amount = QStringLiteral("Bitte geben Sie bei \"%1\" eine Zahl ab 0 ein.");
        const QString percent = QStringLiteral("Bitte geben Sie bei \"%1\" einen Prozentsatz von 0 bis 100 ein.");
        // A text that is no number is named as such before the request.
        const QString letters = QStringLiteral("\"abc\" ist keine Zahl. ");
        // A field is identified in the message by its label, so each row pairs an id with the name
        // the user sees beside it. Prices and factors ask for a number from 0, percentages for one
        // from 0 to 100.
        QTest::newRow("a price of letters") << int(Prices) << UINT(IDC_NUTZTYP_PREIS_ERSTER) << "abc"
                                            << letters + amount.arg("Einfamilienhaus");
        QTest::newRow("a negative price") << int(Prices) << UINT(IDC_NUTZTYP_PREIS_ERSTER + 10) << "-5"
                                          << amount.arg("Schule");
        // A number followed by letters counts as no number, so the 12 at the front is not taken.
        // The name in the message is the one entered for the free use type, "Garage".
        QTest::newRow("a number with letters") << int(Prices) << UINT(IDC_JOKER_PREIS) << "12a"
                                               << "\"12a\" ist keine Zahl. " + amount.arg("Garage");
        QTest::newRow("a factor of letters") << int(OtherPrices) << UINT(IDC_MEMI_ERSTER) << "abc"
                                             << letters + amount.arg("Aufwendige Gründung");
        QTest::newRow("a negative maintenance") << int(OtherPrices) << UINT(IDC_INSTANDHALTUNG_KOSTEN) << "-5"
                                                << amount.arg("Instandhaltung Kosten");
        QTest::newRow("a negative tax") << int(Percentages) << UINT(IDC_ANTEIL_KG3 + 4) << "-5"
                                        << percent.arg("Mehrwertsteuer");
        QTest::newRow("above a hundred") << int(Percentages) << UINT(IDC_ANTEIL_KG3 + 6) << "101"
                                         << percent.arg("Verwaltungskosten");
        QTest::newRow("a percentage of letters") << int(Percentages) << UINT(IDC_ANTEIL_KG3 + 3) << "abc"
                                                 << letters + percent.arg("Unvorhergesehenes");
        // An emptied field gets the plain request without the part about the text being no number.
        QTest::newRow("an emptied price") << int(Prices) << UINT(IDC_NUTZTYP_PREIS_ERSTER + 4) << ""
                                          << amount.arg("Büroraum");
        // A blank alone is treated like an empty field.
        QTest::newRow("an emptied grade") << int(OtherPrices) << UINT(IDC_KUNSTW_MINIMAL) << " "
                                          << amount.arg("Kunstwerke minimal");
        QTest::newRow("an emptied percentage") << int(Percentages) << UINT(IDC_VERWALTUNGSKOSTEN) << ""
                                               << percent.arg("Verwaltungskosten");
    }

    // Types one bad value, tries to leave the page and then to confirm the sheet. Both attempts
    // must be refused with the same message, and the store must be as it was before.
    void fieldsThatAreNoSoundValueAreRefusedByName()
    {
        QFETCH(int, pageIndex);
        QFETCH(UINT, id);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const Presets before = presets();
        // The -1 is neither a page index nor the result of an open sheet, so a script that did not
        // get this far is noticed.
        int activeAfterLeaving = -1;
        int resultAfterOk = -1;
        QWidget *focused = nullptr;
        QWidget *field = nullptr;
        edit([&](CPropertySheetEx2 *sheet) {
            CDialog *shown = page(sheet, Page(pageIndex));
            field = shown->GetDlgItem(id)->GetSafeHwnd();
            shown->SetDlgItemText(id, CString(typed));
            // One answer is for the attempt to change the page, the other for OK.
            m_dialogs->answer(QMessageBox::Ok).answer(QMessageBox::Ok);
            // The target has to differ from the page under test, otherwise there would be no page
            // to leave.
            sheet->SetActivePage(pageIndex == Prices ? OtherPrices : Prices);
            activeAfterLeaving = sheet->GetActiveIndex();
            // After the refusal the focus has to be in the field the message complains about, so
            // the user can correct it right away.
            focused = sheet->focusWidget();
            sheet->SendMessage(WM_COMMAND, IDOK);
            resultAfterOk = sheet->result();
            // The refused OK left the sheet open, so it is cancelled here. Cancel does not check
            // the fields, so no third message follows.
            sheet->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(activeAfterLeaving, pageIndex);
        QCOMPARE(focused, field);
        QCOMPARE(resultAfterOk, 0);
        // The calls are the sheet itself, the refusal on leaving and the refusal on OK.
        QCOMPARE(m_dialogs->calls().size(), 3);
        QCOMPARE(m_dialogs->calls().at(1).message.text, message);
        QCOMPARE(m_dialogs->calls().at(2).message.text, message);
        QCOMPARE(m_dialogs->calls().at(1).message.icon, QMessageBox::Warning);
        const Presets after = presets();
        QCOMPARE(names(after.useTypes), names(before.useTypes));
        QCOMPARE(after.useTypePrices, before.useTypePrices);
        QCOMPARE(after.factors, before.factors);
        QCOMPARE(after.maintenance, before.maintenance);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(after.percent[i], before.percent[i]);
    }

    void sharesMustAddUpToAHundred_data()
    {
        QTest::addColumn<QString>("kg3");
        QTest::addColumn<QString>("kg4");
        QTest::addColumn<bool>("passes");
        QTest::newRow("80,5 and 19,5") << "80,5" << "19,5" << true;
        // The sum is 99, so both leaving the page and OK are refused.
        QTest::newRow("80 and 19") << "80" << "19" << false;
        // Not exactly 1 in double precision, but a hundred percent.
        QTest::newRow("80,6 and 19,4") << "80,6" << "19,4" << true;
        QTest::newRow("70,3 and 29,7") << "70,3" << "29,7" << true;
        QTest::newRow("100 and 0") << "100" << "0" << true;
        // A point is read as a decimal sign in the percentages, so "80.5" means 80,5; in the
        // prices "2.500" means 2500.
        QTest::newRow("a point reads too") << "80.5" << "19,5" << true;
    }

    // Enters both shares, leaves the page and confirms. Shares that add up are saved on leaving;
    // others keep the page showing and the store at its former 0.805.
    void sharesMustAddUpToAHundred()
    {
        QFETCH(QString, kg3);
        QFETCH(QString, kg4);
        QFETCH(bool, passes);
        int activeAfterLeaving = -1;
        int resultAfterOk = -1;
        edit([&](CPropertySheetEx2 *sheet) {
            CDialog *percentages = page(sheet, Percentages);
            percentages->SetDlgItemText(IDC_ANTEIL_KG3, CString(kg3));
            percentages->SetDlgItemText(IDC_ANTEIL_KG4, CString(kg4));
            // Two refusals are expected, one for the page change and one for OK. In the passing
            // case an extra answer would stay in the queue and fail cleanup.
            if (!passes)
                m_dialogs->answer(QMessageBox::Ok).answer(QMessageBox::Ok);
            sheet->SetActivePage(Prices);
            activeAfterLeaving = sheet->GetActiveIndex();
            sheet->SendMessage(WM_COMMAND, IDOK);
            resultAfterOk = sheet->result();
            // Only a refused sheet is still open and needs cancelling.
            if (resultAfterOk == 0)
                sheet->SendMessage(WM_COMMAND, IDCANCEL);
        });
        const Presets stored = presets();
        if (passes) {
            QCOMPARE(activeAfterLeaving, int(Prices));
            QCOMPARE(resultAfterOk, int(IDOK));
            // The typed percent is stored as a fraction, 80,5 as 0.805. The tolerance leaves room
            // for the last bit lost in the division by 100.
            QVERIFY(std::fabs(stored.percent[0] - QString(kg3).replace(',', '.').toDouble() / 100) < 1e-15);
            QCOMPARE(m_dialogs->calls().size(), 1);
        } else {
            QCOMPARE(activeAfterLeaving, int(Percentages));
            QCOMPARE(resultAfterOk, 0);
            QCOMPARE(m_dialogs->calls().at(1).message.text, shareMessage);
            QCOMPARE(m_dialogs->calls().at(1).message.icon, QMessageBox::Warning);
            QCOMPARE(stored.percent[0], 0.805);
        }
    }

    void eachEditWritesItsOwnPercentage()
    {
        edit([&](CPropertySheetEx2 *sheet) {
            CDialog *percentages = page(sheet, Percentages);
            // The eight values all differ, so a percentage saved in another one's place is
            // noticed. The first two add up to 100, as the share check requires.
            const char *typed[] = {"80,5", "19,5", "12", "7", "16", "3,5", "2", "6"};
            // Field i is reached by its offset from the first id, so this order has to match both
            // the ids and the expected list below.
            for (UINT i = 0; i < 8; ++i)
                percentages->SetDlgItemText(IDC_ANTEIL_KG3 + i, typed[i]);
            sheet->SendMessage(WM_COMMAND, IDOK);
        });
        const Presets stored = presets();
        // In the store's order: shares, incidental costs, unforeseen (1173), value-added tax,
        // land transfer tax (1175), administration, loss of rent.
        const double expected[] = {0.805, 0.195, 0.12, 0.07, 0.16, 0.035, 0.02, 0.06};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(stored.percent[i], expected[i]);
    }

    // The active currency is given by its id: 2 for euro, 1 for mark, 5 for franc.
    void unitLabelsNameTheActiveCurrency_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("otherUnit");
        QTest::newRow("euro") << 2 << "EUR / m2 HNF" << "EUR / m2 UBF";
        QTest::newRow("mark") << 1 << "DM / m2 HNF" << "DM / m2 UBF";
        QTest::newRow("franc") << 5 << "CHF / m2 HNF" << "CHF / m2 UBF";
    }

    void unitLabelsNameTheActiveCurrency()
    {
        QFETCH(int, active);
        QFETCH(QString, unit);
        QFETCH(QString, otherUnit);
        // Set before the sheet opens, because the labels are read from pages created for this
        // currency.
        m_options->app.m_nWACur = active;
        CString first, last, outdoor, maintenance;
        edit([&](CPropertySheetEx2 *sheet) {
            // The first and the last price label are compared, so a loop that stops early or
            // starts late is noticed.
            first = text(page(sheet, Prices), IDC_EINHEIT_ERSTE);
            last = text(page(sheet, Prices), IDC_EINHEIT_LETZTE);
            outdoor = text(page(sheet, OtherPrices), 1147);
            maintenance = text(page(sheet, OtherPrices), 1163);
            sheet->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(first, CString(unit));
        QCOMPARE(last, CString(unit));
        // This label refers to another area than the prices, UBF instead of HNF, while the
        // maintenance label shares the HNF unit with them.
        QCOMPARE(outdoor, CString(otherUnit));
        QCOMPARE(maintenance, CString(unit));
    }

    // Checks the conversion in both directions: stored prices are multiplied by the index factors
    // and the currency factor for display and divided by them when saved, while maintenance uses
    // the currency factor alone.
    void pricesShowAtTodaysIndexInTheActiveCurrency()
    {
        // Base year 3 at 124.4 and the mark active: 2000 stored shows as 2000 * 1.4347539 *
        // 1.244 * 1.95583, and comes back through the inverse.
        m_options->app.m_nBISelYear = 3;
        m_options->app.m_dBIYear3Value = 124.4;
        m_options->app.m_nWACur = 1;
        // Comes to about 6981.66, which the edit shows rounded as "6.982".
        const double shownPrice = 2000 * 1.4347539 * 1.244 * 1.95583;
        double shownHouse = 0, shownJoker = 0, shownMaintenance = 0;
        CString jokerName, houseText;
        edit([&](CPropertySheetEx2 *sheet) {
            CDialog *prices = page(sheet, Prices);
            shownHouse = value(prices, IDC_NUTZTYP_PREIS_ERSTER);
            houseText = text(prices, IDC_NUTZTYP_PREIS_ERSTER);
            shownJoker = value(prices, IDC_JOKER_PREIS);
            jokerName = text(prices, IDC_JOKER_NAME);
            // "Büroraum", the fifth name.
            prices->SetDlgItemText(IDC_NUTZTYP_PREIS_ERSTER + 4, "1.000");
            shownMaintenance = value(page(sheet, OtherPrices), IDC_INSTANDHALTUNG_KOSTEN);
            sheet->SendMessage(WM_COMMAND, IDOK);
        });
        QVERIFY(std::fabs(shownHouse - shownPrice) < 1e-5);
        QCOMPARE(houseText, CString("6.982"));
        // The free use type has a quarter of the house's stored price, so 500 against 2000.
        QVERIFY(std::fabs(shownJoker - shownPrice / 4) < 1e-5);
        QCOMPARE(jokerName, CString("Garage"));
        // Maintenance follows the currency only.
        QVERIFY(std::fabs(shownMaintenance - 12.5 * 1.95583) < 1e-5);
        const Presets stored = presets();
        // The free use type is stored behind a "Joker{}" prefix, which the name field leaves out.
        QCOMPARE(names(stored.useTypes), QStringList({"Einfamilienhaus", "Büroraum", "Joker{}Garage"}));
        // The untouched price has to return as 2000. Saving the displayed 6.982 instead of the
        // exact number would give about 2000.1 and miss the tolerance.
        QVERIFY(std::fabs(stored.useTypePrices.at(0) - 2000) < 1e-3);
        // The typed 1000 is a price at today's index in marks, so it is divided by about 3.4908
        // and stored as roughly 286.46.
        QVERIFY(std::fabs(stored.useTypePrices.at(1) - 1000 / (1.434753965 * 1.244 * 1.95583)) < 1e-9);
        QVERIFY(std::fabs(stored.maintenance.at(0) - 12.5) < 1e-9);
    }

    // Saves the sheet twice with different names for the free use type. The second name must
    // replace the first instead of adding another entry, and the use types already stored must
    // keep their places.
    void theFreeUseTypeIsAddedOnceAndUnknownNamesKeepTheirPrice()
    {
        RmvIniFixture ini = RmvIniFixture::complete();
        ini.set("BAUKOSTEN", "nutztyp", "|Einfamilienhaus||Bürohaus||Hotel|");
        // The ini's prices are divided when they are read: 20000 becomes 2000 and 15000 becomes
        // 1500.
        ini.set("BAUKOSTEN", "nutztypdata", "|20000||15000||9000|");
        useIni(ini);
        // The first round adds "Remise" as a fourth use type, the second finds it there and
        // renames it to "Schuppen".
        for (const char *name : {"Remise", "Schuppen"}) {
            edit([&](CPropertySheetEx2 *sheet) {
                CDialog *prices = page(sheet, Prices);
                prices->SetDlgItemText(IDC_JOKER_NAME, name);
                prices->SetDlgItemText(IDC_JOKER_PREIS, "750");
                // This edit belongs to "Hotel", the third stored use type, whose price changes
                // from 900 to 1234. "Bürohaus" has no typed value and stays at 1500.
                prices->SetDlgItemText(IDC_NUTZTYP_PREIS_ERSTER + 9, "1.234");
                sheet->SendMessage(WM_COMMAND, IDOK);
            });
        }
        const Presets stored = presets();
        QCOMPARE(names(stored.useTypes), QStringList({"Einfamilienhaus", "Bürohaus", "Hotel", "Joker{}Schuppen"}));
        QCOMPARE(stored.useTypePrices, CArray<double>({2000, 1500, 1234, 750}));
        // The name comes back without the "Joker{}" prefix it is stored with.
        QCOMPARE(m_options->settings->GetJokerName(), CString("Schuppen"));
    }

    // Reads sample fields of each group, changes one outdoor grade, one factor and the
    // maintenance, and checks that each ends up in its own place in the store.
    void gradesFactorsAndMaintenance()
    {
        RmvIniFixture ini = RmvIniFixture::complete();
        ini.set("BAUKOSTEN", "aussenfl", "|minimal||standard||exquisit|");
        // Three grades are stored while the page has more edits, so the edits have to be filled by
        // name: "exquisit" is third in the list but belongs to the edit with offset 3.
        ini.set("BAUKOSTEN", "aussenfldata", "|300||500||900|");
        useIni(ini);
        QVector<double> shown;
        edit([&](CPropertySheetEx2 *sheet) {
            CDialog *other = page(sheet, OtherPrices);
            for (UINT id : std::initializer_list<UINT>{IDC_AUSSENFL_MINIMAL, IDC_AUSSENFL_MINIMAL + 1, IDC_AUSSENFL_MINIMAL + 3,
                            IDC_KUNSTW_MINIMAL + 3, IDC_ABBRUCHKOST_NORMAL + 1, IDC_MEMI_ERSTER + 7,
                            IDC_INSTANDHALTUNG_KOSTEN})
                shown << value(other, id);
            // Offset 3 is "exquisit", so the 95 must replace the third stored price, the 90.
            other->SetDlgItemText(IDC_AUSSENFL_MINIMAL + 3, "95");
            other->SetDlgItemText(IDC_MEMI_ERSTER, "11");
            other->SetDlgItemText(IDC_INSTANDHALTUNG_KOSTEN, "14,5");
            sheet->SendMessage(WM_COMMAND, IDOK);
        });
        // "standard" names no grade: its edit stays empty and its price as it was.
        QCOMPARE(shown, QVector<double>({30, 0, 90, 40, 45, 8, 12.5}));
        const Presets stored = presets();
        // The middle 50 survives although no edit shows it. The empty edit does not stop OK
        // either, unlike an emptied edit whose grade is stored.
        QCOMPARE(stored.outdoor, CArray<double>({30, 50, 95}));
        QCOMPARE(stored.factors.at(0), 11.0);
        QCOMPARE(stored.factors.size(), 8);
        QCOMPARE(stored.maintenance, CArray<double>({14.5}));
    }

    // Covers an ini with three factors instead of eight and without a usable maintenance price.
    // The missing ones are shown as 0 and written as 0 on saving.
    void shortFactorListsShowZeroAndAreFilledUp()
    {
        RmvIniFixture ini = RmvIniFixture::complete();
        ini.set("BAUKOSTEN", "memidata", "|1||2||3|");
        // A text without the bars gives an empty list, which the check before the edit confirms.
        ini.set("VERMIETUNG", "instandhaltungdata", "keine");
        useIni(ini);
        QCOMPARE(presets().maintenance.size(), 0);
        QVector<double> shown;
        edit([&](CPropertySheetEx2 *sheet) {
            CDialog *other = page(sheet, OtherPrices);
            for (UINT id : std::initializer_list<UINT>{IDC_MEMI_ERSTER + 2, IDC_MEMI_ERSTER + 3, IDC_MEMI_ERSTER + 7, IDC_INSTANDHALTUNG_KOSTEN})
                shown << value(other, id);
            // Writes the eighth factor while the fourth to seventh do not exist in the store, so
            // the list has to grow to its full length for the 8 to land in the right place.
            other->SetDlgItemText(IDC_MEMI_ERSTER + 7, "8");
            sheet->SendMessage(WM_COMMAND, IDOK);
        });
        QCOMPARE(shown, QVector<double>({3, 0, 0, 0}));
        const Presets stored = presets();
        QCOMPARE(stored.factors, CArray<double>({1, 2, 3, 0, 0, 0, 0, 8}));
        // The empty list gets its one entry on saving, with the 0 that the edit showed.
        QCOMPARE(stored.maintenance, CArray<double>({0}));
    }

    // Calls the page's colour handler directly with a heading and with an ordinary label. The
    // heading must get its own brush, the label the background of the sheet.
    void headingsKeepTheirOwnColours()
    {
        edit([&](CPropertySheetEx2 *sheet) {
            CDialog *other = page(sheet, OtherPrices);
            auto *heading = dynamic_cast<CLabel *>(other->GetDlgItem(IDC_UEBERSCHRIFT_MEMI));
            // Stops here if the control is not a CLabel, since the lines below use the pointer.
            QVERIFY(heading);
            QVERIFY(heading->GetLabelFont().underline());
            CCtlColorDC dc(QFont(), Qt::red, Qt::white);
            QCOMPARE(other->OnCtlColor(&dc, heading, CTLCOLOR_STATIC), heading->GetBkBrush());
            // Starts with red text on white, so the black text and the transparent mode checked
            // below can only come from the handler.
            CCtlColorDC plain(QFont(), Qt::red, Qt::white);
            QCOMPARE(other->OnCtlColor(&plain, other->GetDlgItem(IDC_EINHEIT_ERSTE), CTLCOLOR_STATIC).color(),
                     QColor(254, 254, 220));
            QCOMPARE(plain.TextColor(), QColor(Qt::black));
            QCOMPARE(plain.GetBkMode(), TRANSPARENT);
            sheet->SendMessage(WM_COMMAND, IDCANCEL);
        });
    }

    // Stores values that differ from the defaults, then answers the reset question with No and
    // with Yes on each page. The reset fills the edits alone; the store changes only when a page
    // is left or confirmed.
    void resetFillsTheEditsOnly()
    {
        // The registry's presets differ from rmv.ini's.
        edit([&](CPropertySheetEx2 *sheet) {
            page(sheet, Prices)->SetDlgItemText(IDC_NUTZTYP_PREIS_ERSTER, "2.500");
            page(sheet, OtherPrices)->SetDlgItemText(IDC_ABBRUCHKOST_NORMAL, "33");
            page(sheet, Percentages)->SetDlgItemText(IDC_BAUNEBENKOSTEN, "20");
            // OK keeps all three changes, which the second sheet then starts from: 2500, 33 and 20
            // percent.
            sheet->SendMessage(WM_COMMAND, IDOK);
        });
        QVector<double> afterNo, afterYes;
        QString percentAfterYes;
        edit([&](CPropertySheetEx2 *sheet) {
            // Going from page to page saves each one left, which is harmless here because after No
            // the fields still hold the stored values.
            for (Page each : {Prices, OtherPrices, Percentages}) {
                m_dialogs->answer(QMessageBox::No);
                press(page(sheet, each), IDC_VORGABE_ZURUECKSETZEN);
            }
            QCOMPARE(m_dialogs->last().message.text, resetQuestion);
            QCOMPARE(m_dialogs->last().message.icon, QMessageBox::Question);
            QCOMPARE(m_dialogs->last().message.buttons, QMessageBox::Yes | QMessageBox::No);
            afterNo << value(page(sheet, Prices), IDC_NUTZTYP_PREIS_ERSTER)
                    << value(page(sheet, OtherPrices), IDC_ABBRUCHKOST_NORMAL);
            m_dialogs->answer(QMessageBox::Yes);
            press(page(sheet, Prices), IDC_VORGABE_ZURUECKSETZEN);
            // The store is untouched until the page is saved.
            QVERIFY(std::fabs(presets().useTypePrices.at(0) - 2500) < 1e-9);
            for (Page each : {OtherPrices, Percentages}) {
                m_dialogs->answer(QMessageBox::Yes);
                press(page(sheet, each), IDC_VORGABE_ZURUECKSETZEN);
            }
            // GetPage reads the edits without changing the page. page() would leave the
            // percentages here and thereby save them, and the last check of this test would fail.
            afterYes << value(sheet->GetPage(Prices), IDC_NUTZTYP_PREIS_ERSTER)
                     << value(sheet->GetPage(OtherPrices), IDC_ABBRUCHKOST_NORMAL);
            percentAfterYes = text(sheet->GetPage(Percentages), IDC_BAUNEBENKOSTEN).ToQString();
            sheet->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(afterNo, QVector<double>({2500, 33}));
        QCOMPARE(afterYes, QVector<double>({2000, 25}));
        QCOMPARE(percentAfterYes, QStringLiteral("15,0"));
        // The pages left for the next one saved the defaults; the percentages, shown when
        // Cancel ended the sheet, did not.
        const Presets stored = presets();
        QVERIFY(std::fabs(stored.useTypePrices.at(0) - 2000) < 1e-9);
        QCOMPARE(stored.demolition.at(0), 25.0);
        QCOMPARE(stored.percent[2], 0.2);
    }

    // When the defaults cannot be read, Yes must leave the typed values alone instead of filling
    // the edits with zeros.
    void aResetWithoutDefaultsChangesNothing()
    {
        // Presets kept in the registry, and an ini whose price divisor is missing.
        edit([&](CPropertySheetEx2 *sheet) { sheet->SendMessage(WM_COMMAND, IDOK); });
        // Replaces the store but keeps the fixture, so the folder and the registry with the
        // presets saved above remain. The old store has to be gone before the new one is created.
        m_options->settings.reset();
        RmvIniFixture ini = RmvIniFixture::complete();
        ini.set("BAUKOSTEN", "KEY", "0");
        m_options->settings = std::make_unique<CSettings>(ini.write(m_options->folder()));
        // The global pointer still refers to the store destroyed above and has to be set to the
        // new one before the sheet opens.
        g_pSettings = m_options->settings.get();
        QVector<double> shown;
        edit([&](CPropertySheetEx2 *sheet) {
            page(sheet, Prices)->SetDlgItemText(IDC_NUTZTYP_PREIS_ERSTER, "2.500");
            page(sheet, OtherPrices)->SetDlgItemText(IDC_ABBRUCHKOST_NORMAL, "33");
            for (Page each : {Prices, OtherPrices}) {
                // Only the question gets an answer; no error message is expected after it.
                m_dialogs->answer(QMessageBox::Yes);
                press(page(sheet, each), IDC_VORGABE_ZURUECKSETZEN);
            }
            // Going back to the prices saves the second page first. The typed 2500 and 33 are
            // still in the edits after the failed reset.
            shown << value(page(sheet, Prices), IDC_NUTZTYP_PREIS_ERSTER)
                  << value(page(sheet, OtherPrices), IDC_ABBRUCHKOST_NORMAL);
            sheet->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(shown, QVector<double>({2500, 33}));
    }

    // Cancel discards only the page that is showing: the price was saved when its page was left,
    // the percentage stays at 0.15.
    void cancelKeepsWhatALeftPageSaved()
    {
        edit([&](CPropertySheetEx2 *sheet) {
            page(sheet, Prices)->SetDlgItemText(IDC_NUTZTYP_PREIS_ERSTER, "2.200");
            page(sheet, Percentages)->SetDlgItemText(IDC_BAUNEBENKOSTEN, "20");
            // Not saved: the page is showing when Cancel ends the sheet.
            sheet->SendMessage(WM_COMMAND, IDCANCEL);
        });
        const Presets stored = presets();
        QVERIFY(std::fabs(stored.useTypePrices.at(0) - 2200) < 1e-9);
        QCOMPARE(stored.percent[2], 0.15);
        // Nothing changed for the open documents, so nothing is said.
        QCOMPARE(m_dialogs->calls().size(), 1);
    }

    // The one recorded call is the sheet itself, so OK is not followed by a message when no
    // document is open.
    void okWithoutOpenDocumentsSaysNothing()
    {
        edit([&](CPropertySheetEx2 *sheet) { sheet->SendMessage(WM_COMMAND, IDOK); });
        QCOMPARE(m_dialogs->calls().size(), 1);
    }
};

// The generated code for the Q_OBJECT class above has to be compiled with this source file, which
// the include after this line provides.
WL_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
