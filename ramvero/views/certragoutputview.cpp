/*
 * Supplies the drawing steps shared by result pages that get their figures from a derived class
 * through Results. HasResult decides from the usage name in row A whether there is anything to
 * show. The drawing helpers take a start position and report how far they got, either as a y or as
 * an extra depth, so that the caller can continue below them. They leave their last selected font
 * active.
 */
#include "ramvero/views/certragoutputview.h"

#include "ramvero/calc/ccalcdataertrag.h"
#include "ramvero/views/formatamount.h"
#include "ramvero/views/ramveropage.h"

namespace {

// Both offsets count from the row's x, not from the page edge.
constexpr int beforeTaxOffset = 3600;
constexpr int beforeTaxValueLeft = 4100;

} // namespace

CErtragOutputView::CErtragOutputView(QWidget *parent) : CRamveroOutputView(parent)
{
}

CString CErtragOutputView::SurplusWord(double surplus)
{
    // A surplus of exactly 0 counts as "UNTERDECKUNG".
    return surplus > 0 ? "ÜBERSCHUSS" : "UNTERDECKUNG";
}

CString CErtragOutputView::Percent(double value)
{
    return FormatAmount(value, 2) + " %";
}

bool CErtragOutputView::HasResult() const
{
    return !Results().m_strNutzung[0].IsEmpty();
}

int CErtragOutputView::DrawProceeds(RamveroPage &page, int x, int y, const CString &verb,
                                    const CString &parkingLabel, const CString &tag, int valueLeft)
{
    const CCalcDataErtrag &results = Results();
    const int line = page.TextHeight();
    const int step = line + 100;
    const double proceeds[] = {results.m_dNutzenA, results.m_dNutzenB, results.m_dNutzenC, results.m_dNutzenD};
    page.SelectTextFont();
    for (size_t row = 0; row < 4; ++row) {
        y -= DrawRow(page, x, y, verb + results.m_strNutzung[row], tag, Amount(proceeds[row]), valueLeft);
        y -= step;
    }
    y -= DrawRow(page, x, y, parkingLabel, tag, Amount(results.m_dStellplaetze), valueLeft);
    y -= 2 * line;
    page.SelectBoldFont();
    // Any extra depth of the total row is already taken off the returned y, but not its own line
    // height; the caller still has to step down. The bold font stays selected.
    y -= DrawRow(page, x, y, "Gesamtnutzen", CString(), Amount(results.m_dNutzenSumme), valueLeft);
    return y;
}

int CErtragOutputView::DrawBeforeTaxRow(RamveroPage &page, int x, int y, const CString &label,
                                        const CString &value)
{
    // The font is switched between the parts of a single Row, so the label, the note and the value
    // share a line and one Below. The bold font stays selected afterwards.
    RamveroPage::Row row(page, x, y);
    page.SelectBoldFont();
    row.Text(x, label);
    page.SelectTextFont();
    row.Text(x + beforeTaxOffset, "vor Steuern");
    page.SelectBoldFont();
    row.RightAligned(x + beforeTaxValueLeft, x + RamveroPage::width, value);
    return row.Below();
}

int CErtragOutputView::DrawLines(RamveroPage &page, int x, int y, std::initializer_list<const char *> lines)
{
    // Starting from y means that an empty list returns the start position unchanged.
    int last = y;
    for (const char *text : lines) {
        page.Text(x, y, text);
        last = y;
        y -= page.TextHeight();
    }
    return last;
}
