/*
 * Checks the fee calculation's window by driving its form and reading back what its pages draw.
 * Each test gets a new run and a new document from init; most then fill the form, calculate, and
 * draw into a device context that records texts, rules, fonts and positions. The records are
 * searched by text, and expected positions are built up from one rule or row to the next, so an
 * early shift shows in the checks that follow. Page tests need calculateExample first, as the
 * result page has almost nothing to draw before a calculation.
 */
#include "platform/gdi/cprintinfo.h"
#include "platform/mfc-ui/csplitterwnd.h"
#include "platform/mfc-ui/helphook.h"
#include "ramvero/controls/chelpbitmap.h"
#include "ramvero/controls/clabel.h"
#include "ramvero/views/cramverochildframe.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/documents/honorarrun.h"
#include "tests/ramvero/views/pagerecords.h"
#include "tests/support/testmain.h"

#include <QPrinter>
#include <QTemporaryDir>

using namespace PageRecords;

namespace {

// Both heights are fetched once at program start and serve as the units of the layout tests, which
// are written as sums of line heights and fixed gaps. In these pages y falls towards the bottom,
// so going down a line means subtracting a height.
const int titleHeight = PageRecords::titleLineHeight();
const int textHeight = PageRecords::textLineHeight();

} // namespace

// The window of a fee calculation: the controls of form 144, its labels and help icon, the panes,
// the result page with its rows, the printed input page, and the printout of both pages to PDF.
class TestFeeWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<HonorarRun> m_run;
    // Taken from the run in init and not reset in cleanup, so it may be used only between the two.
    CHonorarDoc *m_document = nullptr;
    // Lives as long as the test object and removes its files at the end. It is shared by all tests
    // of the class, so each printout needs a file name of its own.
    QTemporaryDir m_files;

    // Form and result page are looked up from the document on each call, so no pointer to a view
    // has to be kept in step with the document.
    CHonorarInputView *form() const { return HonorarRun::Form(m_document); }
    CHonorarOutputView *result() const { return HonorarRun::Result(m_document); }

    // Project and date are entered after the example's values and before the calculation. The
    // final check shows that no message box came up. If it fails, only this helper returns; the
    // calling test is marked as failed but carries on.
    void calculateExample()
    {
        HonorarRun::FillExample(m_document);
        HonorarRun::SetText(m_document, IDC_PROJEKT, QStringLiteral("Schule"));
        HonorarRun::SetText(m_document, IDC_DATUM, QStringLiteral("1.4.2014"));
        m_document->OnBerechnen(true);
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }

    // The result page as the screen shows it.
    QVector<GdiRecord> screenRecords()
    {
        CRecordingDC dc(RecordingDevice::screen());
        // OnPrepareDC sets up the coordinates of the view and has to come before OnDraw, as it
        // would when the framework paints.
        result()->OnPrepareDC(&dc);
        result()->OnDraw(&dc);
        return dc.records();
    }

    QVector<GdiRecord> printRecords()
    {
        CRecordingDC dc;
        CPrintInfo info;
        // PrintPages is called on the result view, yet its records also hold the input page, which
        // is page 1. Callers pick one with onPage.
        result()->PrintPages(&dc, &info);
        return dc.records();
    }

    // The value drawn in the row of a label: the next text after it.
    static QString valueOf(const QVector<GdiRecord> &records, const QString &label)
    {
        // Only texts are kept, so a rule or another drawing between label and value does not get
        // in the way. With the texts "Grundhonorar" and "70.673 EUR" in a row, the label gives
        // "70.673 EUR".
        const QVector<GdiRecord> texts = [&records] {
            QVector<GdiRecord> found;
            for (const GdiRecord &record : records) {
                if (record.kind == GdiRecord::Text)
                    found << record;
            }
            return found;
        }();
        // The bound stops one short of the end, because a label that is the last text has no value
        // after it. The first exact match counts, so a label that occurs twice gives the value of
        // its first row.
        for (int i = 0; i + 1 < texts.size(); ++i) {
            if (texts.at(i).text == label)
                return texts.at(i + 1).text;
        }
        // An empty string is a valid result, since an unfilled field prints empty. A missing row
        // therefore returns a text that names the label and shows up in the failure message.
        return QStringLiteral("<no row %1>").arg(label);
    }

private slots:
    void init()
    {
        m_run = std::make_unique<HonorarRun>();
        QVERIFY(m_run->Start());
        m_document = m_run->NewHonorar();
        QVERIFY(m_document);
        // Forgets the dialogs recorded while the run started and the document was made, so that
        // later checks for an empty list speak only of the test itself.
        m_run->dialogs.clear();
    }

    void cleanup() { m_run.reset(); }

    void formHasTheControlsOfItsTable()
    {
        int lists = 0;
        QVector<UINT> fields;
        QVector<UINT> shownHelp;
        int helpIcons = 0;
        QStringList shownTexts;
        // Lists and help icons are counted whether hidden or not, while number fields and other
        // controls are collected only if not hidden. isHidden reports the control's own state, so
        // the result does not depend on whether the window around it is on the screen.
        for (CWnd *control : form()->GetControls()) {
            const UINT id = control->GetDlgCtrlID();
            if (dynamic_cast<CComboBoxEx2 *>(control)) {
                ++lists;
                QVERIFY(control->GetStyle() & CBS_SORT);
            } else if (dynamic_cast<CNumEdit *>(control)) {
                QVERIFY(control->GetStyle() & ES_NUMBER);
                if (!control->GetSafeHwnd()->isHidden())
                    fields << id;
            } else if (auto *help = dynamic_cast<CHelpBitmap *>(control)) {
                ++helpIcons;
                QVERIFY(help->m_nHelpId >= 40022);
                if (!help->isHidden())
                    shownHelp << id;
            } else if (!control->GetSafeHwnd()->isHidden()) {
                CString text;
                control->GetWindowText(text);
                shownTexts << text.ToQString();
            }
        }
        QCOMPARE(lists, 14);
        // The vector is compared in order, so this also fixes the sequence in which the form
        // returns its number fields.
        QCOMPARE(fields, (QVector<UINT>{IDC_KB_BAUWERK, IDC_KB_TECHNIK, IDC_BESONDERE_LEISTUNGEN,
                                        IDC_SONSTIGE_LEISTUNGEN, IDC_ZUSAETZLICHE_LEISTUNGEN, IDC_ZEITHONORAR,
                                        IDC_NEBENKOSTEN}));
        QCOMPARE(helpIcons, 13);
        QCOMPARE(shownHelp, QVector<UINT>{IDC_HILFE_HONORAR});
        QCOMPARE(dynamic_cast<CHelpBitmap *>(form()->GetDlgItem(IDC_HILFE_HONORAR))->m_nHelpId, 40026);
        // Two cost lines stay hidden with their captions; no unit is shown anywhere.
        QVERIFY(shownTexts.contains(QStringLiteral("Kostenberechnung:")));
        QVERIFY(!shownTexts.contains(QStringLiteral("Kostenanschlag:")));
        QVERIFY(!shownTexts.contains(QStringLiteral("Kostenfeststellung:")));
        // A count is used because contains would still pass if a second caption with this text
        // became visible.
        QCOMPARE(shownTexts.count(QStringLiteral("Bauwerk:")), 1);
        QVERIFY(shownTexts.contains(QStringLiteral("Es wird die HOAI 2013 zugrundegelegt.")));
        // contains on a string list compares whole entries, so this rules out a separate unit text
        // and not the letters within a longer one.
        QVERIFY(!shownTexts.contains(QStringLiteral("EUR")));

        auto *title = dynamic_cast<CLabel *>(form()->GetDlgItem(IDC_TITEL));
        QVERIFY(title);
        QCOMPARE(form()->GetItemText(IDC_TITEL), CString("Honorarermittlung - Architekten\nnach HOAI 2013"));
        QCOMPARE(title->GetLabelFont().pixelSize(), 23);
        QVERIFY(title->GetLabelFont().bold());
        for (UINT id : {UINT(IDC_LPHASEN_TITEL), UINT(IDC_PROJEKT_TITEL), UINT(IDC_PROJEKT_TITEL + 1),
                        UINT(IDC_PROJEKT_TITEL + 2), UINT(IDC_DATUM_TITEL)}) {
            auto *label = dynamic_cast<CLabel *>(form()->GetDlgItem(id));
            // The same checks run for five ids, so the message names the one that failed.
            QVERIFY2(label, qPrintable(QString::number(id)));
            QVERIFY(label->GetLabelFont().bold());
            QCOMPARE(label->GetTextColor(), RGB(0, 0, 136));
            QCOMPARE(label->GetBkBrush().color(), QColor(208, 235, 219));
            // The labels paint themselves; the view's colours are for the plain statics.
            CCtlColorDC dc(QFont(), Qt::black, Qt::white);
            QCOMPARE(form()->OnCtlColor(&dc, label, CTLCOLOR_STATIC).color(), QColor(208, 235, 219));
        }
        QCOMPARE(form()->GetItemText(IDC_LPHASEN_TITEL), CString("Beauftragte Leistungsphasen:"));
        QCOMPARE(form()->GetItemText(IDC_DATUM_TITEL), CString("Datum:"));
    }

    void helpIconOpensTheWebPageAndItsTopic()
    {
        // The hook's calls are counted below, so calls from earlier are removed first.
        HelpHook::Clear();
        QWidget *icon = form()->GetDlgItem(IDC_HILFE_HONORAR)->GetSafeHwnd();
        QTest::mouseClick(icon, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(m_run->shell.openedUrls,
                 QList<QUrl>{QUrl(QStringLiteral("https://www.ostrana.example/hilfe/hoai2-hilfe.html"))});
        QCOMPARE(HelpHook::Calls().size(), 1);
        // The topic is the icon's help number, 40026, plus 65536, which makes 105562.
        QCOMPARE(HelpHook::Calls().first().data, quintptr(65536 + 40026));
    }

    void windowHasTheFormAboveTheResult()
    {
        auto *window = static_cast<CRamveroChildFrame *>(HonorarRun::Window(m_document));
        QVERIFY(window->isMaximized());
        CSplitterWnd *splitter = window->GetSplitter();
        QCOMPARE(splitter->GetPane(0, 0), static_cast<CWnd *>(form()));
        QCOMPARE(splitter->GetPane(1, 0), static_cast<CWnd *>(result()));
        // A new document has its form as the active view, so input goes there and not to the
        // result page.
        QCOMPARE(window->GetActiveView(), static_cast<CWnd *>(form()));
        QCOMPARE(form()->GetLineDeviceSize(), CSize(8, 20));
    }

    void exampleThroughTheForm()
    {
        // Before any calculation the result page draws a single record; the rows checked below can
        // therefore come only from the calculation.
        QCOMPARE(screenRecords().size(), 1);
        calculateExample();
        // The records are kept in a variable because textOn returns a pointer into the vector it
        // searches, which must still exist when the font is read.
        const QVector<GdiRecord> records = screenRecords();
        QCOMPARE(valueOf(records, QStringLiteral("Anrechenbare Kosten, gem. § 33 HOAI")), QStringLiteral("500.000 EUR"));
        // Agrees with the base fee below: phase 1 is set to 2 %, and 2 % of 70.673 is 1.413,46,
        // shown as 1.413.
        QCOMPARE(valueOf(records, QStringLiteral("Honorar für Leistungsphase 1")), QStringLiteral("1.413 EUR"));
        QCOMPARE(valueOf(records, QStringLiteral("Honorar für Leistungsphase 8")), QStringLiteral("22.616 EUR"));
        QCOMPARE(valueOf(records, QStringLiteral("Grundhonorar")), QStringLiteral("70.673 EUR"));
        QCOMPARE(textOn(records, QStringLiteral("Grundhonorar"))->font.lfWeight, FW_BOLD);
        QCOMPARE(textOn(records, QStringLiteral("70.673 EUR"))->font.lfWeight, FW_BOLD);
        QVERIFY(textOn(records, QStringLiteral("Ergebnis - Honorarermittlung")));
        QVERIFY(textOn(records, QStringLiteral("Projekt: Schule")));
    }

    void derivedRows_data()
    {
        QTest::addColumn<double>("basicFee");
        QTest::addColumn<double>("additionalFee");
        QTest::addColumn<double>("rebuilding");
        QTest::addColumn<double>("deductions");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("values");
        const QStringList sums{"Gesamthonorar", "Mehrwertsteuer 19%", "Gesamthonorar brutto"};
        // The sum is 12345 + 1000 = 13345. Its tax of 19 % is 2535.55, shown as 2.536, and the
        // gross amount is 15880.55, shown as 15.881.
        QTest::newRow("total, tax and gross") << 12345.0 << 1000.0 << 0.0 << 0.0 << sums
                                              << QStringList{"13.345 EUR", "2.536 EUR", "15.881 EUR"};
        // A deduction is normally drawn with a minus sign. This row makes sure that zero appears
        // as "0 EUR" and not as "-0 EUR".
        QTest::newRow("no deduction has no sign")
            << 12345.0 << 0.0 << 0.0 << 0.0 << QStringList{"Sonstige Abzüge"} << QStringList{"0 EUR"};
        // Both rates apply to the basic fee: 20 % of 10000 gives 2.000, and 5 % gives 500, which
        // is drawn as a negative amount.
        QTest::newRow("surcharge and deduction")
            << 10000.0 << 0.0 << 20.0 << 5.0 << QStringList{"Umbauzuschlag", "Sonstige Abzüge"}
            << QStringList{"2.000 EUR", "-500 EUR"};
    }

    void derivedRows()
    {
        QFETCH(double, basicFee);
        QFETCH(double, additionalFee);
        QFETCH(double, rebuilding);
        QFETCH(double, deductions);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, values);
        CCalcDataHonorar copy;
        copy.m_dH = basicFee;
        copy.m_dZ = additionalFee;
        copy.m_dUZ = rebuilding;
        copy.m_dAB = deductions;
        // The results are handed to the page directly, without the form and its calculation, so
        // the rows depend only on the four values set above.
        result()->SetResults(copy);
        const QVector<GdiRecord> records = screenRecords();
        // Rows and values are paired by index, so both lists of a data row need the same length.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(valueOf(records, rows.at(i)), values.at(i));
    }

    void resultPageLayout()
    {
        calculateExample();
        CRecordingDC dc(RecordingDevice::printerA4());
        result()->OnPrepareDC(&dc);
        result()->OnDraw(&dc);
        const QVector<GdiRecord> records = dc.records();
        const int x = 2000;
        QCOMPARE(textOn(records, QStringLiteral("Ergebnis - Honorarermittlung"))->point, CPoint(x, -2000));
        const QVector<int> rules = ruleTops(records, x);
        QCOMPARE(rules.size(), 5);
        // Positions are negative and fall down the page: three title lines below the title comes
        // the first rule, and one more title line below that the first row.
        QCOMPARE(rules.at(0), -2000 - 3 * titleHeight);

        // A section's rule stands a title line and 100 below its last row; the next row a text
        // line and 100 below the rule.
        const int step = textHeight + 100;
        const int first = -2000 - 4 * titleHeight;
        const GdiRecord *costs = textOn(records, QStringLiteral("Anrechenbare Kosten, gem. § 33 HOAI"));
        QCOMPARE(costs->point, CPoint(x, first));
        const GdiRecord *value = textOn(records, QStringLiteral("500.000 EUR"));
        // The value's rectangle ends at x + 6580 = 8580, the same right edge the input page uses.
        // Its bottom is the smaller number, as y falls downwards.
        QCOMPARE(value->rect, CRect(x + 4100, first, x + 6580, first - textHeight));
        // The format is masked before the comparison because other drawing flags may be set
        // besides DT_RIGHT.
        QCOMPARE(value->format & DT_RIGHT, DT_RIGHT);
        QCOMPARE(rules.at(1), first - titleHeight - 100);
        const int phase1 = rules.at(1) - step;
        QCOMPARE(textOn(records, QStringLiteral("Honorar für Leistungsphase 1"))->point.y, phase1);
        const GdiRecord *basicFee = textOn(records, QStringLiteral("Grundhonorar"));
        // The nine work phases take the steps 0 to 8 below phase 1, so the base fee stands on step
        // 9.
        QCOMPARE(basicFee->point.y, phase1 - 9 * step);
        QCOMPARE(textOn(records, QStringLiteral("70.673 EUR"))->rect.bottom, basicFee->point.y - textHeight);
        QCOMPARE(rules.at(2), basicFee->point.y - titleHeight - 100);
        const GdiRecord *extra = textOn(records, QStringLiteral("Zusatzhonorar"));
        QCOMPARE(textOn(records, QStringLiteral("Besondere Leistungen"))->point.y, rules.at(2) - step);
        // The first extra stands one step below the rule and the total nine steps below it, so the
        // total is the ninth row of its section.
        QCOMPARE(extra->point.y, rules.at(2) - 9 * step);
        QCOMPARE(extra->font.lfWeight, FW_BOLD);
        QCOMPARE(textOn(records, QStringLiteral("Sonstige Abzüge"))->font.lfWeight, FW_NORMAL);
        QCOMPARE(rules.at(3), extra->point.y - titleHeight - 100);
        const GdiRecord *gross = textOn(records, QStringLiteral("Gesamthonorar brutto"));
        // Total, tax and gross fee follow one another in this section, which puts the gross fee on
        // the third step below the rule.
        QCOMPARE(gross->point.y, rules.at(3) - 3 * step);
        QCOMPARE(rules.at(4), gross->point.y - titleHeight - 100);
        // The eligible costs of the later work phases are not shown.
        QCOMPARE(valueOf(records, QStringLiteral("Nebenkosten")), QStringLiteral("0 EUR"));
    }

    void inputPageLayout()
    {
        calculateExample();
        // These three changes come after the calculation and are not calculated again. The printed
        // page shows them all the same, so it takes its values from the form as it stands.
        HonorarRun::SetText(m_document, IDC_STRASSE, QStringLiteral("Ring 2"));
        HonorarRun::SetNumber(m_document, IDC_NEBENKOSTEN, 1500);
        HonorarRun::List(m_document, IDC_LPHASE5)->SetCurSel(-1);
        const QVector<GdiRecord> page = onPage(printRecords(), 1);

        const GdiRecord *title = textOn(page, QStringLiteral("Honorarermittlung - Architekten"));
        QVERIFY(title);
        QCOMPARE(title->point, CPoint(2000, -2000));
        // A negative lfHeight asks for the height of the characters themselves, without the extra
        // space of the line.
        QCOMPARE(title->font.lfHeight, -350);
        const int head = -2000 - 2 * titleHeight;
        // The date shares its line with the project, whose text joins name and street with a
        // comma.
        QCOMPARE(textOn(page, QStringLiteral("1.4.2014"))->rect, CRect(2000, head, 8580, head - textHeight));
        QCOMPARE(textOn(page, QStringLiteral("Projekt: Schule, Ring 2"))->point, CPoint(2000, head));

        const QVector<int> rules = ruleTops(page, 2000);
        QCOMPARE(rules.size(), 5);
        QCOMPARE(rules.at(0), head - titleHeight);
        const int step = textHeight + 100;

        // Adding 100 moves up, so the row begins 100 less than a text line below the rule. The
        // rule after it follows a full step lower, and the cost row and the heading repeat this
        // pattern.
        const int zoneY = rules.at(0) + 100 - textHeight;
        QCOMPARE(textOn(page, QStringLiteral("Honorarzone:"))->point, CPoint(2000, zoneY));
        // The zone is wider than the room from x 3500: its rectangle reaches as far left as the text needs.
        const GdiRecord *zone = textOn(page, QStringLiteral("Zone III"));
        // The left edge depends on the width of the text and is replaced by 3500 on both sides,
        // which leaves top, right and bottom to be compared. The next check only asks that the
        // real edge is not further right.
        QCOMPARE(CRect(3500, zone->rect.top, zone->rect.right, zone->rect.bottom),
                 CRect(3500, zoneY, 4200, zoneY - textHeight));
        QVERIFY(zone->rect.left <= 3500);
        QCOMPARE(textOn(page, QStringLiteral("Honorarsatz:"))->point, CPoint(6300, zoneY));
        QCOMPARE(textOn(page, QStringLiteral("Mittelsatz"))->rect, CRect(6700, zoneY, 8580, zoneY - textHeight));
        QCOMPARE(rules.at(1), zoneY - step);

        // The cost fields named by their cost groups, without a currency.
        const int costsY = rules.at(1) + 100 - textHeight;
        QCOMPARE(textOn(page, QStringLiteral("Kostenberechnung"))->point, CPoint(2000, costsY));
        QCOMPARE(textOn(page, QStringLiteral("KG 300:"))->point, CPoint(4000, costsY));
        QCOMPARE(textOn(page, QStringLiteral("400.000"))->rect, CRect(4800, costsY, 5800, costsY - textHeight));
        QCOMPARE(textOn(page, QStringLiteral("KG 400:"))->point, CPoint(6300, costsY));
        QCOMPARE(textOn(page, QStringLiteral("100.000"))->rect, CRect(6600, costsY, 8580, costsY - textHeight));
        QCOMPARE(rules.at(2), costsY - step);

        const int headingY = rules.at(2) + 100 - textHeight;
        const GdiRecord *heading = textOn(page, QStringLiteral("Beauftragte Leistungsphasen:"));
        QCOMPARE(heading->point, CPoint(2000, headingY));
        QCOMPARE(heading->font.lfWeight, FW_BOLD);
        const int phase1 = headingY + 100 - 2 * textHeight;
        QCOMPARE(textOn(page, QStringLiteral("L.-Phase 1:"))->point, CPoint(2000, phase1));
        QCOMPARE(textOn(page, QStringLiteral("2 %"))->rect, CRect(2300, phase1, 4700, phase1 - textHeight));
        QCOMPARE(textOn(page, QStringLiteral("L.-Phase 2:"))->point, CPoint(6300, phase1));
        QCOMPARE(textOn(page, QStringLiteral("7 %"))->rect, CRect(7000, phase1, 8580, phase1 - textHeight));
        // A list without a selection prints an empty value beside its caption.
        const GdiRecord *phase5 = textOn(page, QStringLiteral("L.-Phase 5:"));
        // Two phases share a row: 1 and 2 on step 0, 3 and 4 on step 1, 5 and 6 on step 2. Phase 9
        // thus stands on step 4, and the rule closes the block on step 5.
        QCOMPARE(phase5->point.y, phase1 - 2 * step);
        // An empty text cannot be told from others by searching, so the value is taken as the
        // record right after its caption. This relies on each value being drawn directly after the
        // caption.
        const GdiRecord *empty = phase5 + 1;
        QCOMPARE(empty->text, QString());
        QCOMPARE(empty->rect.left, 2300);
        QCOMPARE(textOn(page, QStringLiteral("L.-Phase 9:"))->point.y, phase1 - 4 * step);
        QCOMPARE(rules.at(3), phase1 - 5 * step);

        // A wider gap before the extras.
        const int extrasY = rules.at(3) - 100 - textHeight;
        QCOMPARE(textOn(page, QStringLiteral("Besondere Leistungen:"))->point, CPoint(2000, extrasY));
        QCOMPARE(textOn(page, QStringLiteral("Nebenkost.:"))->point, CPoint(6300, extrasY - 2 * step));
        QCOMPARE(textOn(page, QStringLiteral("1.500"))->rect, CRect(7000, extrasY - 2 * step, 8580,
                                                                    extrasY - 2 * step - textHeight));
        QCOMPARE(textOn(page, QStringLiteral("Umbauzuschlag:"))->point, CPoint(2000, extrasY - 2 * step));
        QCOMPARE(textOn(page, QStringLiteral("Abzüge:"))->point, CPoint(6300, extrasY - 3 * step));
        QCOMPARE(rules.at(4), extrasY - 4 * step);
        QVERIFY(!textOn(page, QStringLiteral("Kostenanschlag")));
        // A field never given a number prints empty, not its currency hint.
        QCOMPARE(valueOf(page, QStringLiteral("Besondere Leistungen:")), QString());
    }

    void printoutToPdf()
    {
        const QString before = m_files.filePath(QStringLiteral("vorher.pdf"));
        // The file name is set on the application's printer before the command is sent. The suffix
        // .pdf makes Qt write a PDF, which needs no real printer.
        m_run->app->GetPrinter()->setOutputFileName(before);
        // SendMessage returns only after the command has been handled, so the file can be read on
        // the next line.
        form()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        // Without a calculation only the input page is printed; afterwards the result page follows
        // as the second.
        QCOMPARE(tests::PdfText::pageCount(before), 1);

        calculateExample();
        const QString path = m_files.filePath(QStringLiteral("honorar.pdf"));
        // A second file name keeps the page count below from being read from the earlier printout.
        m_run->app->GetPrinter()->setOutputFileName(path);
        form()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        QCOMPARE(tests::PdfText::pageCount(path), 2);
        const QStringList pages = pdfPages(path);
        QVERIFY(pages.at(0).contains(QStringLiteral("Honorarermittlung - Architekten")));
        // The cost groups' captions of the paper, not those of the form.
        for (const char *caption : {"Kostenberechnung", "KG 300:", "KG 400:", "Nebenkost.:"})
            QVERIFY2(pages.at(0).contains(QString::fromUtf8(caption)), caption);
        // The form writes "Bauwerk:" and "Nebenkosten:", the paper "KG 300:" and "Nebenkost.:".
        // Finding one of the form's texts here would mean that its captions were printed.
        QVERIFY(!pages.at(0).contains(QStringLiteral("Bauwerk:")));
        QVERIFY(!pages.at(0).contains(QStringLiteral("Nebenkosten:")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Ergebnis - Honorarermittlung")));
        QVERIFY(pages.at(1).contains(QStringLiteral("70.673 EUR")));

        // Five rules on the input page.
        QCOMPARE(ruleTops(onPage(printRecords(), 1), 2000).size(), 5);
        // Neither the calculation nor the two direct printouts may open a dialog.
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }
};

// The code moc generates for the class is included after it, because a class with Q_OBJECT in a
// .cpp file has no header from which it could be built separately.
WL_TEST_MAIN(TestFeeWindow)
#include "tst_feewindow.moc"
