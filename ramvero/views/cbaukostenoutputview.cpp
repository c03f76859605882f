/*
 * Keeps a copy of a cost estimate's result and draws it as a page of amount rows with closing
 * advice. SetResults stores the figures, takes the project texts and raises the flag that
 * HasResult reports, then runs the view's initial update. DrawRows works from those stored figures
 * and moves down the page by subtracting from y, in twips. A row that needs more than one text
 * line reports the extra depth, which is taken off y before the normal step.
 */
#include "ramvero/views/cbaukostenoutputview.h"

#include "ramvero/views/formatamount.h"
#include "ramvero/views/ramveropage.h"

namespace {

constexpr int valueLeft = 4100;
// The per-m² amount follows the 48 characters of its line, 80 twips each.
constexpr int perSquareMetreOffset = 80 * 48;

} // namespace

CBaukostenOutputView::CBaukostenOutputView(QWidget *parent) : CRamveroOutputView(parent)
{
}

void CBaukostenOutputView::SetResults(const CCalcDataBaukosten &results)
{
    // The copy, the texts and the flag must all be in place before OnInitialUpdate, so that the
    // update finds a complete result.
    m_results = results;
    TakeProjectTexts();
    m_bResultPresent = true;
    OnInitialUpdate();
}

CString CBaukostenOutputView::PageTitle() const
{
    return "Ergebnis - Baukostenüberschlag";
}

int CBaukostenOutputView::PaperTop() const
{
    return -2000;
}

void CBaukostenOutputView::DrawRows(RamveroPage &page, int x, int y)
{
    const int line = page.TextHeight();
    const int step = line + 100;
    const std::pair<const char *, double> costGroups[] = {
        {"KGr. 100    Grundstück", m_results.m_dKG100},
        {"KGr. 200    Herrichten und Erschließen", m_results.m_dKG200},
        {"KGr. 300    Bauwerk - Baukonstruktion", m_results.m_dKG300},
        {"KGr. 400    Bauwerk - Technische Anlagen", m_results.m_dKG400},
        {"KGr. 500    Außenanlagen", m_results.m_dKG500},
        {"KGr. 600    Ausstattung und Kunstwerke", m_results.m_dKG600},
        {"KGr. 700    Baunebenkosten", m_results.m_dKG700},
    };
    for (const auto &[label, amount] : costGroups) {
        // Two subtractions per row: first the extra depth the row reports, then the fixed step of
        // one text line plus 100 twips. Without the first, a row that ran lower would be
        // overprinted by the next.
        y -= DrawRow(page, x, y, label, "netto", Amount(amount), valueLeft);
        y -= step;
    }
    y -= step;  // an empty row
    y -= DrawRow(page, x, y, "Unvorhergesehenes", "netto", Amount(m_results.m_dUnvorher), valueLeft);
    y -= step;
    y -= DrawRow(page, x, y, "Steuern", CString(), Amount(m_results.m_dSteuern), valueLeft);
    y -= step;
    page.SelectBoldFont();
    y -= DrawRow(page, x, y, "Gesamtsumme", "brutto", Amount(m_results.m_dGesamt), valueLeft);

    // The gap to the rule is measured with the title height, not the text height, so it is
    // independent of the row step.
    const int rule = y - page.TitleHeight() - 100;
    page.DrawRule(x, rule);
    page.SelectTextFont();
    y = rule - line;
    page.Text(x, y, "Die Investitionskosten pro Quadratmeter Nutzfläche, also vermietbarer");
    y -= line;
    // One Row holds both the sentence and its bold amount, so Below covers whichever of the two
    // ends lower.
    RamveroPage::Row perSquareMetre(page, x, y);
    perSquareMetre.Text(x, "oder verkaufbarer Fläche, betragen brutto       ");
    page.SelectBoldFont();
    perSquareMetre.Text(x + perSquareMetreOffset, Amount(m_results.m_dInvProQm));
    page.SelectTextFont();
    y -= perSquareMetre.Below() + 2 * line;
    const char *const advice[] = {"Jetzt sollten Sie überlegen, ob Sie an dem betreffenden Standort einen",
                                  "Verkaufspreis erzielen könnten, der darüber liegt. Wenn nicht, dann ist",
                                  "das Projekt u.U. unwirtschaftlich und Sie sollten genauere Berechnungen",
                                  "vornehmen."};
    // After the loop y is already one line past the text, so the last drawn position is kept
    // apart: with four lines it is three line heights below the first, and the rule is placed from
    // there.
    int last = y;
    for (const char *text : advice) {
        page.Text(x, y, text);
        last = y;
        y -= line;
    }
    page.DrawRule(x, last - line - 100);
}
