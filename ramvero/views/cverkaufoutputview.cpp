/*
 * Prints the result of a sale calculation: costs, proceeds, surplus and return, followed by a
 * fixed text of advice. SetResults copies the figures, takes the project texts and refreshes the
 * view. DrawRows then carries y down the page from one call to the next and passes the position of
 * its closing rule to DrawAdvice, which continues below it. One advice line is completed with an
 * amount worked out from the interim interest.
 */
#include "ramvero/views/cverkaufoutputview.h"

#include "ramvero/views/ramveropage.h"

namespace {

constexpr int valueLeft = 3900;
// The possible saving on the interim financing stands in line 7 of the advice.
constexpr int savingLine = 6;
// Both offsets count from the row's x, which leaves 1200 twips for the amount before the closing
// word.
constexpr int savingOffset = 4300;
constexpr int savingEndOffset = 5500;
constexpr double savingShare = 0.25;

// Each entry is one printed line. Inserting or removing one shifts the positions that savingLine
// and startsParagraph refer to.
const char *const advice[] = {
    "Optimierungspotential besteht event. noch bei den Finanzierungskosten,",
    "da der Kredit meist nicht in vollem Umfang gleich zu Beginn der Bauzeit",
    "benötigt wird.",
    "Es werden über die Bauphase verteilte Abschlagszahlungen fällig und",
    "für den noch nicht beanspruchten Geldbetrag werden in dieser Zeit",
    "deutlich geringere Zinsen berechnet (Bereitstellungszins).",
    "Im Optimalfall lassen sich so vielleicht nochmal",
    "Dies zu berechnen erfordert jedoch Kenntnisse der Bankkonditionen und,",
    "vor allem, des geplanten Bauablaufes.",
    "Optimierungspotential besteht weiterhin durch steuerliche Betrachtung,",
    "die ebenfalls Kentnisse Ihrer fiskalischen Situation voraussetzt.",
    "Fragen Sie hierzu Ihren Steuerberater.",
    "Außerdem sollten Sie berücksichtigen, daß Sie die Mehrwertsteuer,",
    "die auf die Investitionssumme berechnet wurde mit der Mehrwertsteuer,",
    "die Sie an anderer Stelle selbst einnehmen, verrechnen können. Den",
    "Verkauf der gewerblichen Flächen, z.B., dürfen Sie mit Mehrwertsteuer",
    "belegen.",
};

// An empty line stands before these lines of the advice.
bool startsParagraph(int line)
{
    // Counted from 0, these are the tenth and thirteenth lines.
    return line == 9 || line == 12;
}

} // namespace

CVerkaufOutputView::CVerkaufOutputView(QWidget *parent) : CErtragOutputView(parent)
{
}

void CVerkaufOutputView::SetResults(const CCalcDataVerkauf &results)
{
    m_results.CopyResults(results);
    TakeProjectTexts();
    OnInitialUpdate();
}

CString CVerkaufOutputView::PageTitle() const
{
    return "Ergebnis - Verkauf";
}

int CVerkaufOutputView::PaperTop() const
{
    // The page starts 500 twips higher on paper than that of the fee calculation.
    return -1500;
}

void CVerkaufOutputView::DrawRows(RamveroPage &page, int x, int y)
{
    const int line = page.TextHeight();
    const int step = line + 100;
    page.SelectTextFont();
    y -= DrawRow(page, x, y, "Investitionskosten", CString(), Amount(m_results.m_dInvest), valueLeft);
    y -= step;
    y -= DrawRow(page, x, y, "Zwischenfinanzierung (1 Jahr)", CString(), Amount(m_results.m_dZins), valueLeft);
    y -= step;
    y -= DrawRow(page, x, y, "Eigenkapitalverzinsung (1 Jahr)", CString(), Amount(m_results.m_dEKZins), valueLeft);
    // The total stands two text lines below the last cost row: with a line of 240 that is 480
    // instead of the usual step of 340.
    y -= 2 * line;
    page.SelectBoldFont();
    y -= DrawRow(page, x, y, "Gesamtkosten", CString(), Amount(m_results.m_dKostenSumme), valueLeft);
    // DrawProceeds returns the new y itself, whereas DrawRow and DrawBeforeTaxRow return a depth
    // to subtract.
    y = DrawProceeds(page, x, y - 2 * line, "Verkauf ", "Verkauf der Stellplätze", CString(), valueLeft);
    y -= 2 * line;
    // The label is chosen from the same sum that is printed beside it.
    y -= DrawBeforeTaxRow(page, x, y, SurplusWord(m_results.m_dSumme), Amount(m_results.m_dSumme));
    y -= page.BoldHeight();
    y -= DrawBeforeTaxRow(page, x, y, "Rendite", Percent(m_results.m_dRendite));
    const int rule = y - page.TitleHeight() - 100;
    page.DrawRule(x, rule);
    DrawAdvice(page, x, rule);
}

void CVerkaufOutputView::DrawAdvice(RamveroPage &page, int x, int rule)
{
    const int line = page.TextHeight();
    page.SelectTextFont();
    int y = rule - line;
    int last = y;
    for (int i = 0; i < int(std::size(advice)); ++i) {
        if (startsParagraph(i))
            y -= line;
        if (i == savingLine) {
            // The three pieces share one Row, so its Below covers the whole line, and any extra
            // depth moves the following lines down.
            RamveroPage::Row row(page, x, y);
            row.Text(x, advice[i]);
            page.SelectBoldFont();
            // A quarter of the interim interest: 8000 is shown as 2000.
            row.Text(x + savingOffset, Amount(m_results.m_dZins * savingShare));
            // Back to the normal font for the closing word and the advice lines after it.
            page.SelectTextFont();
            row.Text(x + savingEndOffset, "einsparen.");
            y -= row.Below();
        } else {
            page.Text(x, y, advice[i]);
        }
        // Kept because y has already moved on when the loop ends: with a line of 240 and the last
        // line at -14000, the rule stands at -14340.
        last = y;
        y -= line;
    }
    page.DrawRule(x, last - line - 100);
}
