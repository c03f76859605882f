/*
 * Drives the detail calculator of a running estimator through its real widgets and checks what
 * comes out in the document, in the controls and in the dialogs. Each test starts a fresh run,
 * opens a page through ShowPage, then types, clicks or moves a slider so that the change handlers
 * run as they do for a user. The dialogs are scripted: an answer or a handler is queued before the
 * action that opens the dialog, and the recorded calls are compared afterwards. Quantities and
 * texts can also be put straight into the document, which is where the pages and the result
 * dialogs get what they show.
 */
#include "baukosten/pages/cdetail.h"
#include "baukosten/pages/elementpage.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/ccombobox.h"
#include "platform/mfc-ui/cctlcolordc.h"
#include "platform/mfc-ui/cedit.h"
#include "platform/mfc-ui/csliderctrl.h"
#include "platform/mfc-ui/helphook.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QSignalBlocker>

namespace {

// The resting colour of the captions, and of the tab titles of building pages that the tip does
// not name.
constexpr COLORREF darkRed = RGB(153, 0, 0);
// Marks the page the tip names: its tab title and the bright phase of its flashing caption. The
// tip line itself is written in it too.
constexpr COLORREF lightYellow = RGB(255, 255, 128);

// Comes second when an area is typed while its box is unticked and the quantity is still 0; the
// page's request for the quantity comes first.
const QString tickTheBoxToo = QStringLiteral("Bitte aktivieren Sie auch das Kontrollkästchen.");
// Shown for a ceiling reduction of 150 cm but not for 100 cm.
const QString notPlausible = QStringLiteral("Diese Eingabe ist nicht plausibel.");
// The line breaks belong to the message, as the whole text is compared.
const QString ceilingRequest = QStringLiteral(
    "Bitte die Reduktion gegenüber der\nIhrer Mengenermittlung zugrundeliegenden\nKellerdeckenhöhe in cm eingeben.");

// The messages shown so far, in order.
QStringList messages(const tests::ScriptedDialogs &dialogs)
{
    // Dialogs of other kinds are skipped, so a position in this list need not match the position
    // in calls().
    QStringList texts;
    for (const tests::RecordedDialog &call : dialogs.calls()) {
        if (call.kind == tests::RecordedDialog::Message)
            texts << call.message.text;
    }
    return texts;
}

// The id must belong to a line edit on this page. The cast gives null for another kind of control,
// and the callers use the result unchecked.
QLineEdit *edit(CWnd *page, UINT id)
{
    return qobject_cast<QLineEdit *>(page->GetDlgItem(id)->GetSafeHwnd());
}

// Replaces an edit's text keystroke by keystroke, as the user types it.
void type(CWnd *page, UINT id, const QString &text)
{
    // Selecting everything first lets the first key replace the old text. The change handler then
    // sees each stage: "150" arrives as 1, 15 and 150, so a message can come from an intermediate
    // value as well as from the final one.
    QLineEdit *field = edit(page, id);
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Sends a real press and release to the control's widget, so it serves check boxes, help captions
// and icon labels alike.
void click(CWnd *page, UINT id)
{
    QTest::mouseClick(page->GetDlgItem(id)->GetSafeHwnd(), Qt::LeftButton);
}

// Puts the quantities into the document, shown by the page that is open.
void setQuantities(CBaukostenDoc *doc, std::initializer_list<int> values)
{
    // The order is that of the tabs, so {300, 120, 250, 200, 150, 0, 0} leaves the roof and the
    // services without a quantity. At most seven values may be passed; a shorter list leaves the
    // later members as they are.
    int CBaukostenDoc::*const members[] = {&CBaukostenDoc::m_nBgMenge, &CBaukostenDoc::m_nGrMenge,
                                          &CBaukostenDoc::m_nAwMenge, &CBaukostenDoc::m_nIwMenge,
                                          &CBaukostenDoc::m_nDeMenge, &CBaukostenDoc::m_nDaMenge,
                                          &CBaukostenDoc::m_nTeMenge};
    int i = 0;
    for (int value : values)
        doc->*members[i++] = value;
    // Carries the new members to the controls. Without it the open page would go on showing the
    // old quantities, and a later exchange from the page could write them back.
    doc->UpdateViewData(false);
}

// Asks the label for its colours as a parent window does before painting. This gives the colour of
// the current flash phase, which GetTextColor() does not: it reports the resting colour
// throughout.
QColor paintedTextColour(CLabel *label)
{
    CCtlColorDC dc(QFont(), Qt::black, Qt::white);
    label->CtlColor(&dc, CTLCOLOR_STATIC);
    return dc.TextColor();
}

} // namespace

// The detail calculator on the running estimator: its eight pages with their controls, exchange,
// change handlers and messages, the tab colours and flashing caption of the tip, the quantity
// check, and the three dialogs its icons open.
class TestDetailPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaukostenRun> m_run;

    // The reference points into the view of the current run and must not be kept beyond the test.
    CDetail &Detail() { return m_run->View()->m_Detail; }

    // Shows the detail calculator with the cost-group page `index`.
    CWnd *ShowPage(int index)
    {
        // The outer strip comes first: page 0 is the quick calculator, page 1 the detail
        // calculator that holds the inner strip.
        m_run->View()->m_TabCtrl.SelectPage(1);
        Detail().m_TabCtrl.SelectPage(index);
        // This is the page really shown. A switch is refused while the page being left holds a bad
        // number, and then the old page comes back here.
        return Detail().m_TabCtrl.GetCurrentPage();
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so no quantity, tick
    // or queued answer carries over.
    void init()
    {
        m_run = std::make_unique<BaukostenRun>();
        // When the start fails, Qt Test skips the test function, so the tests can use the view and
        // the document without checking.
        QVERIFY(m_run->Start());
    }

    // Runs after a failed test too.
    void cleanup() { m_run.reset(); }

    void stripHoldsTheEightPagesInOrder()
    {
        ShowPage(0);
        CDetail &detail = Detail();
        QCOMPARE(detail.m_TabCtrl.GetPageCount(), 8);
        const char *titles[] = {"Baugrube", "Gründung", "Außenwände", "Innenwände",
                                "Decken",   "Dächer",   "Technik",    "Non-Baukosten"};
        const char *topics[] = {"Detail-BGi", "Detail-GRi", "Detail-AWi", "Detail-IWi",
                                "Detail-DEi", "Detail-DAi", "Detail-TEi", "Detail-NON"};
        // The ids run without a gap for the seven building pages only; the last page jumps from
        // 142 to 144. The area test relies on this when it turns a template id into a page index.
        const UINT templates[] = {136, 137, 138, 139, 140, 141, 142, 144};
        for (int i = 0; i < 8; ++i) {
            detail.m_TabCtrl.SelectPage(i);
            MyTabCtrl::CMyTabPage *page = detail.m_TabCtrl.GetCurrentPage();
            // The help topic is put together from the list above: "Detail-BGi" becomes
            // "Baukosten.chm::/Detail-BGi.html>Window2".
            QCOMPARE(page->GetTabInfo().strTitle, CString(titles[i]));
            QCOMPARE(page->GetTabInfo().strHelpTopic,
                     CString("Baukosten.chm::/") + topics[i] + ".html>Window2");
            QCOMPARE(page->GetDialogId(), templates[i]);
        }
        // The strip stands in the middle of the detail page at the size of the page shown.
        QCOMPARE(detail.m_TabCtrl.GetDlgCtrlID(), 1u);
        CRect client;
        detail.GetClientRect(&client);
        // The loop has left the last page open, so the centring is measured with the size of the
        // non-building page.
        const CRect ideal = detail.m_TabCtrl.GetIdealRect();
        QCOMPARE(detail.m_TabCtrl.pos(),
                 QPoint((client.Width() - ideal.Width()) / 2, (client.Height() - ideal.Height()) / 2));
    }

    void pagesLoadTheirSlidersAndCaptions()
    {
        CBaukostenDoc *doc = m_run->Document();
        // Set before a page is opened, so that the check on slider 1233 below shows the position
        // coming from the document.
        doc->m_nDaBelag = 95;
        const std::vector<const ElementPage *> elements = ElementPage::All();
        // Entry i of the table is matched with tab i. The eighth tab has no quantity caption of
        // this kind and is covered by its own tests.
        for (int i = 0; i < 7; ++i) {
            const ElementPage &element = *elements[size_t(i)];
            CWnd *page = ShowPage(i);
            const QString name = QString::fromUtf8(element.title);
            auto *quantity = dynamic_cast<CLabel *>(page->GetDlgItem(element.quantityCaption));
            QVERIFY2(quantity, qPrintable(name));
            QCOMPARE(quantity->GetLogFont().lfWeight, LONG(FW_BOLD));
            // A negative height in a LOGFONT means the height of the characters, not of the whole
            // line cell.
            QCOMPARE(quantity->GetLogFont().lfHeight, -10);
            // SS_NOTIFY makes a static control report clicks; a caption needs it to open its help
            // topic.
            QVERIFY(quantity->GetStyle() & SS_NOTIFY);
            QCOMPARE(quantity->cursor().shape(), Qt::WhatsThisCursor);
            for (const ElementPage::Option &option : element.options) {
                const QString row = name + QLatin1Char(' ') + QString::fromUtf8(option.captionText);
                auto *caption = dynamic_cast<CLabel *>(page->GetDlgItem(option.caption));
                QVERIFY2(caption, qPrintable(row));
                QCOMPARE(caption->GetTextColor(), darkRed);
                QVERIFY(caption->GetStyle() & SS_NOTIFY);
                // Options with a check box have no range, so only their caption is checked here.
                if (option.input == ElementPage::Input::Slider) {
                    auto *slider = dynamic_cast<CSliderCtrl *>(page->GetDlgItem(option.control));
                    QCOMPARE(slider->GetRangeMin(), option.low);
                    QCOMPARE(slider->GetRangeMax(), option.high);
                    // The table names the document member behind the slider, so each slider is
                    // compared with its own value and not with a copied constant.
                    QCOMPARE(slider->GetPos(), doc->*option.member);
                }
            }
            auto *total = dynamic_cast<CLabel *>(page->GetDlgItem(element.totalText));
            QVERIFY2(total, qPrintable(name));
            // The total is plain output: it has no help topic and does not react to clicks.
            QVERIFY(!(total->GetStyle() & SS_NOTIFY));
            QCOMPARE(total->GetLogFont().lfWeight, LONG(FW_BOLD));
        }
        QCOMPARE(dynamic_cast<CSliderCtrl *>(ShowPage(5)->GetDlgItem(1233))->GetPos(), 95);

        // A caption opens its topic; the quantity caption carries the page's code alone.
        HelpHook::Clear();
        CWnd *baugrube = ShowPage(0);
        // The two clicks show how topics are built: the quantity caption gives "Detail-BG", an
        // option adds its own code, as in "Detail-BG-DH". The tab's own topic ends in "i" instead.
        click(baugrube, 1077);
        click(baugrube, 1083);
        QCOMPARE(HelpHook::Calls().size(), 2);
        QCOMPARE(HelpHook::Calls().at(0).topic, QStringLiteral("Baukosten.chm::/Detail-BG.html>Window2"));
        QCOMPARE(HelpHook::Calls().at(1).topic, QStringLiteral("Baukosten.chm::/Detail-BG-DH.html>Window2"));
    }

    void technikShowsItsFittingsAmount()
    {
        CBaukostenDoc *doc = m_run->Document();
        // Both texts are put in ready formatted, and the page must show them unchanged.
        doc->m_strEbSumme = "12.345,00 EUR";
        doc->m_strTeFaktor6 = "98%";
        CWnd *page = ShowPage(6);
        CString text;
        page->GetDlgItemText(1254, text);
        QCOMPARE(text, CString("12.345,00 EUR"));
        page->GetDlgItemText(1258, text);
        QCOMPARE(text, CString("98%"));
        QVERIFY(dynamic_cast<CSliderCtrl *>(page->GetDlgItem(1255)));
    }

    // Done-when 1: the messages of the Baugrube page.
    void reducedCeilingAsksAndWarns()
    {
        tests::ScriptedDialogs &dialogs = m_run->dialogs;
        CWnd *page = ShowPage(0);
        // A quantity is taken in and priced at once.
        page->SetDlgItemText(1000, "500");
        // Setting the text from code reaches the change handler just as typing does. The price
        // below is 500 times 10,69 EUR, which gives 5.345,00 EUR.
        QCOMPARE(m_run->Document()->m_nBgMenge, 500);
        CString total;
        page->GetDlgItemText(1084, total);
        QCOMPARE(total, CString("5.345,00 EUR"));
        QVERIFY(dialogs.calls().isEmpty());

        // The message is modal, so its answer has to be waiting before the click.
        dialogs.answer(QMessageBox::Ok);
        click(page, 1075);
        QCOMPARE(messages(dialogs), QStringList{ceilingRequest});
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Baukosten"));
        QCOMPARE(dialogs.last().message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The message only asks: the quantity stays and the box remains ticked.
        QCOMPARE(m_run->Document()->m_nBgMenge, 500);
        QCOMPARE(m_run->Document()->m_bBgDeckenhoehe, 1);

        dialogs.clear();
        dialogs.answer(QMessageBox::Ok);
        // Of the stages 1, 15 and 150 only the last one is objected to, hence a single message.
        // The value is stored all the same.
        type(page, 1003, QStringLiteral("150"));
        QCOMPARE(messages(dialogs), QStringList{notPlausible});
        QCOMPARE(m_run->Document()->m_nBgDeckenhoeheCm, 150);

        dialogs.clear();
        type(page, 1003, QStringLiteral("100"));
        QVERIFY(dialogs.calls().isEmpty());
        QCOMPARE(m_run->Document()->m_nBgDeckenhoeheCm, 100);

        // Leaving the page and the detail calculator, and coming back, fills the edits without a
        // message.
        ShowPage(1);
        m_run->View()->m_TabCtrl.SelectPage(0);
        page = ShowPage(0);
        QVERIFY(dialogs.calls().isEmpty());
        CString reduction;
        page->GetDlgItemText(1003, reduction);
        QCOMPARE(reduction, CString("100"));
    }

    void areaBeforeQuantityAndBoxAsksForBoth()
    {
        tests::ScriptedDialogs &dialogs = m_run->dialogs;
        CWnd *page = ShowPage(0);
        // One keystroke brings up two messages, so two answers are queued.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QTest::keyClick(edit(page, 1003), Qt::Key_5);
        QCOMPARE(messages(dialogs),
                 (QStringList{QStringLiteral("Bitte erst die Menge der Baugrube eingeben."), tickTheBoxToo}));
        // Every keystroke asks again; the area still goes into the document.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QTest::keyClick(edit(page, 1003), Qt::Key_0);
        QCOMPARE(messages(dialogs).size(), 4);
        QCOMPARE(m_run->Document()->m_nBgDeckenhoeheCm, 50);
    }

    void everyAreaRowAsksForItsArea_data()
    {
        // Gives one row for each option that has a check box with an area, taken from the page
        // tables, so an option added there is tested without a change here.
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<UINT>("box");
        QTest::addColumn<UINT>("area");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("quantityMissing");
        for (const ElementPage *element : ElementPage::All()) {
            for (const ElementPage::Option &option : element->options) {
                // The page index is the distance of the template id from the first page's: 138
                // less 136 is 2, the outer walls.
                if (option.input == ElementPage::Input::CheckWithArea)
                    QTest::newRow(option.topicCode)
                        << int(element->templateId - IDD_DETAIL_BG) << option.control << option.areaEdit
                        << QString::fromUtf8(option.areaRequest) << QString::fromUtf8(element->quantityMissing);
            }
        }
    }

    void everyAreaRowAsksForItsArea()
    {
        QFETCH(int, pageIndex);
        QFETCH(UINT, box);
        QFETCH(UINT, area);
        QFETCH(QString, request);
        QFETCH(QString, quantityMissing);
        tests::ScriptedDialogs &dialogs = m_run->dialogs;
        CWnd *page = ShowPage(pageIndex);
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        // The page is fresh, with no quantity and the box unticked, so a single digit is enough to
        // bring up both messages.
        QTest::keyClick(edit(page, area), Qt::Key_7);
        QCOMPARE(messages(dialogs), (QStringList{quantityMissing, tickTheBoxToo}));

        // Ticked with the area 0: the row asks for it; with an area nothing is asked.
        auto setQuietly = [page, area](const char *text) {
            // Keeps the change handler from running. It would otherwise show its messages here and
            // blur what the click on the box does.
            const QSignalBlocker quiet(edit(page, area));
            page->SetDlgItemText(area, text);
        };
        dialogs.clear();
        setQuietly("0");
        dialogs.answer(QMessageBox::Ok);
        click(page, box);
        QCOMPARE(messages(dialogs), QStringList{request});
        // Unticks the box, so that the last click ticks it again, this time with an area of 20.
        click(page, box);
        setQuietly("20");
        dialogs.clear();
        click(page, box);
        QVERIFY(dialogs.calls().isEmpty());
    }

    void boxesAndSlidersRecalculateAtOnce()
    {
        CBaukostenDoc *doc = m_run->Document();
        CWnd *page = ShowPage(0);
        page->SetDlgItemText(1000, "300");
        click(page, 1001);
        QCOMPARE(doc->m_bBgGrundwasser, 1);
        // The click on the box must leave the quantity as it was.
        QCOMPARE(doc->m_nBgMenge, 300);
        // The next quantity is asked for now.
        QCOMPARE(doc->m_strDetailTipp, CString("GrMenge"));

        auto *slider = dynamic_cast<CSliderCtrl *>(page->GetDlgItem(1359));
        slider->setFocus();
        // The slider counts in percent and starts at 100. One key step gives 101, and End jumps to
        // the upper limit of 116.
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(doc->m_nBgBodenklasse, 101);
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(doc->m_nBgBodenklasse, 116);
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }

    // A slider move reprices its page at once; the detail total, the non-building page and the
    // detail result show the same texts.
    void pagesAndTheResultShowTheSamePrices()
    {
        CBaukostenDoc *doc = m_run->Document();
        CWnd *page = ShowPage(0);
        // All seven quantities are given, so the total and the fee cannot stay at zero.
        setQuantities(doc, {350, 100, 260, 220, 200, 160, 300});
        auto *slider = dynamic_cast<CSliderCtrl *>(page->GetDlgItem(1359));
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(doc->m_nBgBodenklasse, 116);

        CString text;
        // Returns a copy, so results kept from earlier calls survive the next read into the shared
        // string.
        const auto shows = [&text](CWnd *window, UINT id) {
            window->GetDlgItemText(id, text);
            return text;
        };
        QCOMPARE(shows(page, 1086), CString("116%"));
        QCOMPARE(shows(page, 1092), CString("116%"));
        // The unit price is shown rounded but used unrounded: 10,69 times 1,16 is 12,4004, shown
        // as 12,40, and 350 times 12,4004 gives the 4.340,14 EUR below. Multiplying the rounded
        // price would give 4.340,00.
        QCOMPARE(shows(page, 1085), CString("12,40 EUR / m3"));
        QCOMPARE(shows(page, 1084), CString("4.340,14 EUR"));
        const CString total = shows(&Detail(), IDC_DETAIL_GESAMT);
        QCOMPARE(total, doc->m_strDetailGesamt);
        QVERIFY(total != CString("0,00 EUR"));
        CWnd *nonBuilding = ShowPage(7);
        const CString fee = shows(nonBuilding, IDC_NON_BETRAG_HONORAR);
        QCOMPARE(fee, doc->m_strDetailHonorar);
        QVERIFY(fee != CString("0,00 EUR"));

        QMap<UINT, CString> result;
        // The handler runs while the result dialog is open, which is when its texts can be read.
        // The click below returns once the dialog is closed.
        m_run->dialogs.answerDialog([&result](QDialog *dialog) {
            for (UINT id : {1264u, 1267u, 1282u})
                CWnd::FromHandle(dialog)->GetDlgItemText(id, result[id]);
            return int(IDCANCEL);
        });
        click(&Detail(), IDC_DETAIL_ERGEBNIS);
        QCOMPARE(result.value(1264), CString("4.340,14 EUR"));
        QCOMPARE(result.value(1267), fee);
        QCOMPARE(result.value(1282), total);
    }

    // Done-when 2: the tip names the roof, its tab turns light yellow and its caption flashes.
    void tipColoursTheTabOfTheMissingQuantity()
    {
        CBaukostenDoc *doc = m_run->Document();
        ShowPage(0);
        // An otherwise unused colour serves as a marker: colouring the tabs for the tip must leave
        // the non-building page alone, as it has no quantity of its own.
        Detail().m_NON.SetTabTextColor(RGB(1, 2, 3));
        // Roof and services are both without a quantity, to show that the tip picks the first of
        // them.
        setQuantities(doc, {300, 120, 250, 200, 150, 0, 0});
        auto *slider = dynamic_cast<CSliderCtrl *>(Detail().m_TabCtrl.GetCurrentPage()->GetDlgItem(1359));
        // A user's change makes the estimate and its tip be worked out anew.
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(doc->m_strDetailTipp, CString("DaMenge"));

        CDetail &detail = Detail();
        QCOMPARE(detail.m_DA.GetTabInfo().crText, lightYellow);
        // The services tab stays dark red although its quantity is 0 as well: one tab is
        // highlighted at a time.
        for (MyTabCtrl::CMyTabPage *page : std::initializer_list<MyTabCtrl::CMyTabPage *>{
                 &detail.m_BG, &detail.m_GR, &detail.m_AW, &detail.m_IW, &detail.m_DE, &detail.m_TE})
            QCOMPARE(page->GetTabInfo().crText, darkRed);
        QCOMPARE(detail.m_NON.GetTabInfo().crText, RGB(1, 2, 3));

        auto *baugrubeMenge = dynamic_cast<CLabel *>(detail.m_BG.GetDlgItem(1077));
        QVERIFY(!baugrubeMenge->IsFlashing());
        QCOMPARE(baugrubeMenge->GetTextColor(), darkRed);
        CWnd *roof = ShowPage(5);
        auto *roofMenge = dynamic_cast<CLabel *>(roof->GetDlgItem(1207));
        QVERIFY(roofMenge->IsFlashing());
        QCOMPARE(roofMenge->GetTextColor(), darkRed);
        // The painted colour changes with the flash phase, so a single look could hit the dark
        // one. The check is repeated for up to three seconds.
        QTRY_COMPARE_WITH_TIMEOUT(paintedTextColour(roofMenge), ToQColor(lightYellow), 3000);

        // The tip line shows the tip.
        CString tip;
        detail.GetDlgItemText(IDC_DETAIL_TIPP, tip);
        QCOMPARE(tip, doc->m_strDetailTippText);
        QVERIFY(tip.ToQString().contains(QStringLiteral("\"Dächer\"")));
    }

    void plausibilityIconShowsTheCheckJustRun_data()
    {
        QTest::addColumn<bool>("allGiven");
        QTest::newRow("roof and services missing") << false;
        QTest::newRow("all in bounds") << true;
    }

    void plausibilityIconShowsTheCheckJustRun()
    {
        QFETCH(bool, allGiven);
        CBaukostenDoc *doc = m_run->Document();
        ShowPage(0);
        setQuantities(doc, {300, 120, 250, 200, 150, allGiven ? 150 : 0, allGiven ? 200 : 0});
        // A marker that the click on the icon has to overwrite: the check must run before the
        // dialog shows its result.
        doc->m_strPruefung = "vorher";
        QString shown;
        m_run->dialogs.answerDialog([&shown](QDialog *dialog) {
            CString text;
            CWnd::FromHandle(dialog)->GetDlgItemText(IDC_PRUEFUNG, text);
            shown = text.ToQString();
            return int(IDCANCEL);
        });
        click(&Detail(), IDC_DETAIL_PRUEFUNG);
        QCOMPARE(m_run->dialogs.last().dialogClass, QStringLiteral("CCheckit"));
        QCOMPARE(shown, doc->m_strPruefung.ToQString());
        if (allGiven) {
            QCOMPARE(shown, QStringLiteral("Alles in Ordnung."));
        } else {
            // Each page without a quantity gets a line of its own, in tab order; a page that has
            // one is not listed.
            QVERIFY(shown.contains(QStringLiteral("+ Dächer\n+ Technik\n")));
            QVERIFY(!shown.contains(QStringLiteral("+ Decken")));
        }
    }

    void quantityCheckBoxRunsTheCheckAgain()
    {
        CBaukostenDoc *doc = m_run->Document();
        ShowPage(0);
        // Only the excavation, at 1001, is too high; the other six quantities pass the check.
        setQuantities(doc, {1001, 120, 250, 200, 150, 150, 200});
        QCOMPARE(doc->m_bMengenpruefung, 1);
        click(&Detail(), IDC_MENGENPRUEFUNG);
        QCOMPARE(doc->m_bMengenpruefung, 0);
        // With the box unticked the same 1001 is accepted, so the bounds are left out of the
        // check.
        QCOMPARE(doc->m_strPruefung, CString("Alles in Ordnung."));
        click(&Detail(), IDC_MENGENPRUEFUNG);
        QCOMPARE(doc->m_bMengenpruefung, 1);
        QVERIFY(doc->m_strPruefung.ToQString().startsWith(QStringLiteral("Ihre Mengenermittlung ist noch nicht plausibel")));
        QCOMPARE(doc->m_bPlausibel, 0);
        CString tip;
        Detail().GetDlgItemText(IDC_DETAIL_TIPP, tip);
        // The tip line now carries the warning about the quantity. The leading blank is part of
        // the text.
        QCOMPARE(tip, CString(" Die Mengenangabe der Baugrube ist wahrscheinlich zu hoch!"));
    }

    void resultAndTradeKeyIconsShowTheDocument()
    {
        CBaukostenDoc *doc = m_run->Document();
        ShowPage(0);
        // Both values go into the document after the page is open and without a refresh, so the
        // dialogs have to take them from the document.
        doc->m_dDetailBaukosten = 100000;
        doc->m_strBgSumme = "2.000,00 EUR";
        CString concrete;
        m_run->dialogs.answerDialog([&concrete](QDialog *dialog) {
            CWnd::FromHandle(dialog)->GetDlgItemText(1312, concrete);
            return int(IDCANCEL);
        });
        click(&Detail(), IDC_DETAIL_GEWERKE);
        QCOMPARE(m_run->dialogs.last().dialogClass, QStringLiteral("CDetailGew"));
        // The share shown here is 17.5 percent of the 100000 set above.
        QCOMPARE(concrete, CString("17.500,00 EUR"));

        CString excavation;
        m_run->dialogs.answerDialog([&excavation](QDialog *dialog) {
            CWnd::FromHandle(dialog)->GetDlgItemText(1264, excavation);
            return int(IDCANCEL);
        });
        click(&Detail(), IDC_DETAIL_ERGEBNIS);
        QCOMPARE(m_run->dialogs.last().dialogClass, QStringLiteral("CDetailErg"));
        QCOMPARE(excavation, CString("2.000,00 EUR"));
    }

    void previewIconOfTheResultOpensTheDetailPreview()
    {
        CBaukostenView *view = m_run->View();
        ShowPage(0);
        // Starts from the opposite value, so that the check at the end shows the flag being
        // cleared on the way to the detail preview.
        view->m_bSchnellDruck = true;
        // The handlers are used in the order they are queued: this one for the result dialog, the
        // next for the preview. It passes on the result that the click left in the dialog, since a
        // fixed code would hide it.
        m_run->dialogs.answerDialog([](QDialog *dialog) {
            click(CWnd::FromHandle(dialog), IDC_DETAILERG_VORSCHAU);
            return dialog->result();
        });
        // Stays at -1 if the preview handler never runs, which the last comparison would reveal.
        int previewPages = -1;
        m_run->dialogs.answerDialog([&previewPages](QDialog *dialog) {
            // The preview is laid out only when asked to, so the pages are counted after an
            // update.
            dialog->findChild<QPrintPreviewWidget *>()->updatePreview();
            previewPages = dialog->findChild<QPrintPreviewWidget *>()->pageCount();
            return int(QDialog::Rejected);
        });
        click(&Detail(), IDC_DETAIL_ERGEBNIS);
        QCOMPARE(m_run->dialogs.last().dialogClass, QStringLiteral("QPrintPreviewDialog"));
        QVERIFY(!view->m_bSchnellDruck);
        QCOMPARE(previewPages, 2);
    }

    void badNumberKeepsThePageAndItsMembersUpToIt()
    {
        CBaukostenDoc *doc = m_run->Document();
        CWnd *page = ShowPage(1);
        // The insulated area is the last member of the page, after every box.
        auto *filter = dynamic_cast<CButton *>(page->GetDlgItem(1114));
        // Ticked from code, not by a click. That the document has it in the end shows the exchange
        // getting through the boxes before it stops at the area.
        filter->SetCheck(BST_CHECKED);
        {
            // Without this the change handler would meet the bad number at once, and not when the
            // page is left.
            const QSignalBlocker quiet(edit(page, 1104));
            page->SetDlgItemText(1104, "12a");
        }
        m_run->dialogs.answer(QMessageBox::Ok);
        // Leaving a page takes its controls into the document first. The number cannot be read, so
        // the message appears and the switch does not happen.
        Detail().m_TabCtrl.SelectPage(2);
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Das Feld \"Gründung: Dämmung Wohnraum-Sohle? [m2]\" nimmt diesen Text nicht auf.\n"
                                "Geben Sie eine ganze Zahl zwischen -2147483648 und 2147483647 ein."));
        QCOMPARE(Detail().m_TabCtrl.GetCurrentPage(), static_cast<MyTabCtrl::CMyTabPage *>(&Detail().m_GR));
        // The rejected text stays in the edit for the user to correct.
        QCOMPARE(edit(page, 1104)->text(), QStringLiteral("12a"));
        QCOMPARE(doc->m_bGrOhneFilterschicht, 1);

        // The quick calculator's tab cannot be reached either while the number is bad.
        m_run->dialogs.answer(QMessageBox::Ok);
        m_run->View()->m_TabCtrl.SelectPage(0);
        QCOMPARE(m_run->View()->m_TabCtrl.GetCurrentPage(), static_cast<MyTabCtrl::CMyTabPage *>(&Detail()));
    }

    void nonBuildingPageOffersItsChoices()
    {
        CBaukostenDoc *doc = m_run->Document();
        // 0 stands for DM and 1 for EUR in the labels checked below.
        doc->m_nWaehrung = 0;
        CWnd *page = ShowPage(7);
        // Lists the entries in the order the box shows them, so the comparisons cover the order as
        // well.
        auto entries = [page](UINT id) {
            auto *combo = dynamic_cast<CComboBox *>(page->GetDlgItem(id));
            QStringList list;
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString text;
                combo->GetLBText(i, text);
                list << text.ToQString();
            }
            return list;
        };
        QCOMPARE(entries(IDC_NON_NEBENKOSTEN),
                 (QStringList{"0,0 %", "1,0 %", "2,0 %", "3,0 %", "4,0 %", "5,0 %", "6,0 %", "7,0 %", "8,0 %",
                              "9,0 %", "10,0 %"}));
        QCOMPARE(entries(IDC_NON_HONORARZONE), (QStringList{"HZ I", "HZ II", "HZ III", "HZ IV", "HZ V"}));
        QCOMPARE(entries(IDC_NON_HONORARSATZ), (QStringList{"Mindestsatz", "Mittelsatz", "Höchstsatz"}));
        QCOMPARE(entries(IDC_NON_MAKLER).size(), 11);
        QCOMPARE(entries(IDC_NON_NOTAR).size(), 12);
        QVERIFY(page->GetDlgItem(IDC_NON_MAKLER)->GetStyle() & CBS_SORT);
        QVERIFY(page->GetDlgItem(IDC_NON_NOTAR)->GetStyle() & CBS_SORT);
        // This list must keep the order in which it was filled: sorted as text, "10,0 %" would
        // come before "2,0 %".
        QVERIFY(!(page->GetDlgItem(IDC_NON_NEBENKOSTEN)->GetStyle() & CBS_SORT));
        CString text;
        page->GetDlgItemText(IDC_NON_NEBENKOSTEN, text);
        QCOMPARE(text, CString("6,0 %"));

        auto *outdoor = dynamic_cast<CSliderCtrl *>(page->GetDlgItem(IDC_NON_FREIFLAECHEN_QUALITAET));
        auto *fitOut = dynamic_cast<CSliderCtrl *>(page->GetDlgItem(IDC_NON_AUSSTATTUNG_QUALITAET));
        QCOMPARE((QVector<int>{outdoor->GetRangeMin(), outdoor->GetRangeMax(), outdoor->GetPos()}),
                 (QVector<int>{72, 144, 100}));
        QCOMPARE((QVector<int>{fitOut->GetRangeMin(), fitOut->GetRangeMax(), fitOut->GetPos()}),
                 (QVector<int>{32, 320, 100}));

        page->GetDlgItemText(IDC_NON_LBL_GRUNDSTUECK, text);
        QCOMPARE(text, CString("Grundstück [DM]:"));
        page->GetDlgItemText(IDC_NON_LBL_ERSCHLIESSUNG, text);
        QCOMPARE(text, CString("Erschließung [DM]:"));
        doc->m_nWaehrung = 1;
        // The labels take up the new currency with the refresh; the page need not be opened again.
        doc->UpdateViewData(false);
        page->GetDlgItemText(IDC_NON_LBL_GRUNDSTUECK, text);
        QCOMPARE(text, CString("Grundstück [EUR]:"));
    }

    void nonBuildingInputsRecalculateButTheFitOutArea_data()
    {
        QTest::addColumn<int>("grossFloorArea");
        QTest::addColumn<QString>("message");
        QTest::newRow("no BGF yet") << 0
                                    << "Bitte geben Sie die BGF im Register \"Technik\" in dem Feld \"Menge\" ein.";
        QTest::newRow("BGF given") << 180 << "Die BGF haben Sie im Register \"Technik\" bereits eingegeben.";
    }

    void nonBuildingInputsRecalculateButTheFitOutArea()
    {
        QFETCH(int, grossFloorArea);
        QFETCH(QString, message);
        CBaukostenDoc *doc = m_run->Document();
        // The gross floor area is the quantity of the services page, so this one member decides
        // which of the two messages appears.
        doc->m_nTeMenge = grossFloorArea;
        CWnd *page = ShowPage(7);
        type(page, IDC_NON_GRUNDSTUECK, QStringLiteral("9"));
        QCOMPARE(doc->m_nNonGrundstueck, 9);
        // The box starts out ticked, so one click clears it.
        click(page, IDC_NON_GRUNDERWERBSTEUER);
        QCOMPARE(doc->m_bNonGrunderwerbsteuer, 0);
        auto *zone = dynamic_cast<CComboBox *>(page->GetDlgItem(IDC_NON_HONORARZONE));
        zone->setCurrentIndex(4);
        // Qt emits activated() only when a user picks an entry, not for setCurrentIndex(), so the
        // signal is sent by hand to reach the handler.
        emit zone->activated(4);
        QCOMPARE(doc->m_strNonHonorarzone, CString("HZ V"));
        auto *slider = dynamic_cast<CSliderCtrl *>(page->GetDlgItem(IDC_NON_FREIFLAECHEN_QUALITAET));
        QTest::keyClick(slider, Qt::Key_Home);
        QCOMPARE(doc->m_nNonFreiflaechenQualitaet, 72);
        // None of the four inputs so far, an edit, a box, a list and a slider, brings up a
        // message.
        QVERIFY(m_run->dialogs.calls().isEmpty());

        m_run->dialogs.answer(QMessageBox::Ok);
        // Typing a fit-out area brings up a message in both rows; only its wording depends on the
        // floor area.
        QTest::keyClick(edit(page, IDC_NON_AUSSTATTUNG), Qt::Key_4);
        QCOMPARE(messages(m_run->dialogs), QStringList{message});
        // The fit-out area waits for the next exchange.
        QCOMPARE(doc->m_nNonAusstattung, 0);
    }

    void tipLineIconsAndTotalAreStyled()
    {
        ShowPage(0);
        CDetail &detail = Detail();
        auto *tip = dynamic_cast<CLabel *>(detail.GetDlgItem(IDC_DETAIL_TIPP));
        QVERIFY(tip);
        QCOMPARE(tip->GetLogFont().lfWeight, LONG(FW_BOLD));
        QCOMPARE(tip->GetLogFont().lfHeight, -10);
        QCOMPARE(tip->GetTextColor(), lightYellow);
        QVERIFY(tip->GetExStyle() & WS_EX_STATICEDGE);
        CCtlColorDC dc(QFont(), Qt::black, Qt::white);
        // CtlColor() returns the brush for the background, so this checks the grey behind the
        // light yellow text.
        QCOMPARE(tip->CtlColor(&dc, CTLCOLOR_STATIC).color(), QColor(130, 130, 130));
        for (UINT id : {UINT(IDC_DETAIL_ERGEBNIS), UINT(IDC_DETAIL_GEWERKE), UINT(IDC_DETAIL_PRUEFUNG)}) {
            auto *icon = dynamic_cast<CLabel *>(detail.GetDlgItem(id));
            QVERIFY(icon);
            // The icons are labels too and need SS_NOTIFY to receive the clicks that open their
            // dialogs.
            QVERIFY(icon->GetStyle() & SS_NOTIFY);
            QCOMPARE(icon->cursor().shape(), Qt::PointingHandCursor);
        }
        for (UINT id : {UINT(IDC_DETAIL_LBL_GESAMT), UINT(IDC_DETAIL_GESAMT)})
            QCOMPARE(dynamic_cast<CLabel *>(detail.GetDlgItem(id))->GetLogFont().lfWeight, LONG(FW_BOLD));
        CString total;
        detail.GetDlgItemText(IDC_DETAIL_GESAMT, total);
        // With no quantity entered the total is a formatted zero, not an empty text.
        QCOMPARE(total, CString("0,00 EUR"));
    }
};

// The moc output is included below because a class with Q_OBJECT defined in a source file needs
// its meta-object code in the same translation unit.
WL_TEST_MAIN(TestDetailPages)
#include "tst_detailpages.moc"
