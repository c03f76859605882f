/*
 * Draws the paper page for a rental result on top of CErtragOutputView. SetResults stores a copy
 * and triggers the update, after which the base class reads it through Results() and this class
 * draws from the same member. DrawRows works down the page by lowering y and passes the position
 * of its last rule to DrawRentFactor. The verdict text is broken into lines by VerdictLines, which
 * needs no view.
 */
#include "ramvero/views/cvermietungoutputview.h"

#include "ramvero/calc/rentfactorverdict.h"
#include "ramvero/views/formatamount.h"
#include "ramvero/views/ramveropage.h"

#include <cmath>

namespace {

constexpr int valueLeft = 4100;
const CString yearly("jährlich");

// The page starts a new line of the verdict with these words.
const char *const verdictLineStarts[] = {"Prüfen", "bewerten.", "sollte", "aussichtsreich.", "Optimierung nach."};

} // namespace

CVermietungOutputView::CVermietungOutputView(QWidget *parent) : CErtragOutputView(parent)
{
}

void CVermietungOutputView::SetResults(const CCalcDataVermietung &results)
{
    // The copy comes first because Results() hands this member to the base class, so the steps
    // after it work with the new figures.
    m_results.CopyResults(results);
    TakeProjectTexts();
    OnInitialUpdate();
}

CString CVermietungOutputView::PageTitle() const
{
    return "Ergebnis - Vermietung";
}

int CVermietungOutputView::PaperTop() const
{
    return -1000;
}

QStringList CVermietungOutputView::VerdictLines(double rentFactor)
{
    // With no lines returned, DrawRentFactor skips its loop and the sentence naming the factor is
    // left out too.
    if (std::isnan(rentFactor))
        return {};
    QStringList lines{RentFactorVerdict(rentFactor).ToQString()};
    // The search looks at the last line only, so the order of the words in the array matters. "a
    // Prüfen b bewerten. c" becomes "a", "Prüfen b" and "bewerten. c". A missing word is passed
    // over.
    for (const char *start : verdictLineStarts) {
        QString &last = lines.last();
        const int at = last.indexOf(QLatin1Char(' ') + QString::fromUtf8(start));
        if (at < 0)
            continue;
        // The rest is copied before the line is cut, and +1 drops the space at the break. The
        // reference is not used after the append, which may move the list's strings.
        const QString rest = last.mid(at + 1);
        last.truncate(at);
        lines << rest;
    }
    return lines;
}

void CVermietungOutputView::DrawRows(RamveroPage &page, int x, int y)
{
    const int line = page.TextHeight();
    const int step = line + 100;
    const std::pair<const char *, double> costs[] = {
        {"Finanzierungskosten", m_results.m_dZins},
        {"Instandhaltungskosten", m_results.m_dInstandhaltung},
        {"Verwaltungskosten", m_results.m_dVerwaltung},
        {"Mietausfallwagnis", m_results.m_dMietausfall},
        {"Eigenkapitalverzinsung (1 Jahr)", m_results.m_dEKZins},
    };
    page.SelectTextFont();
    for (size_t i = 0; i < std::size(costs); ++i) {
        if (i > 0)
            y -= step;
        // What DrawRow returns is taken off y in addition to the fixed step, so it shifts
        // everything drawn below.
        y -= DrawRow(page, x, y, costs[i].first, yearly, Amount(costs[i].second), valueLeft);
    }
    y -= 2 * line;
    page.SelectBoldFont();
    y -= DrawRow(page, x, y, "Gesamtkosten", CString(), Amount(m_results.m_dKostenSumme), valueLeft);
    y = DrawProceeds(page, x, y - 2 * line, "Vermietung ", "Vermietung der Stellplätze", yearly, valueLeft);
    int rule = y - page.TitleHeight() - 100;
    page.DrawRule(x, rule);

    y = rule - 2 * line;
    y -= DrawBeforeTaxRow(page, x, y, SurplusWord(m_results.m_dSumme), Amount(m_results.m_dSumme));
    y -= page.BoldHeight();
    y -= DrawBeforeTaxRow(page, x, y, "Anfängliche Nettomietrendite", Percent(m_results.m_dRendite));
    y -= page.BoldHeight();
    // The factor is shown without decimals, so 12.5 reads "13", while the verdict is chosen from
    // the unrounded value.
    y -= DrawBeforeTaxRow(page, x, y, "Mietfaktor", FormatAmount(m_results.m_dMietfaktor, 0));
    rule = y - page.TitleHeight() - 100;
    page.DrawRule(x, rule);
    DrawRentFactor(page, x, rule);
}

void CVermietungOutputView::DrawRentFactor(RamveroPage &page, int x, int rule)
{
    const int line = page.TextHeight();
    const int boldLine = page.BoldHeight();
    page.SelectTextFont();
    int y = DrawLines(page, x, rule - line,
                      {"Der obenstehende Mietfaktor ist ein Überschlagswert für Mietrechnungen",
                       "und errechnet sich aus dem Verhältnis der Gesamtkosten brutto, zu den",
                       "Einnahmen per Jahr. Er stellt im Prinzip die Anzahl der Jahre dar, in denen",
                       "Ihre kompletten Gesamtkosten wieder eingehen, jedoch nur unter der",
                       "theoretischen Annahme, daß Sie keine laufenden Kosten hätten.",
                       "Dieser Faktor ist, gerade in den ersten Jahren, aussagekräftiger, als der",
                       "Überschuss, die Unterdeckung, oder die Rendite."});

    y -= 2 * line;
    page.SelectBoldFont();
    page.Text(x, y, "Je niedriger der Mietfaktor, desto wirtschaftlicher ist Ihr Vorhaben.");
    const QStringList verdict = VerdictLines(m_results.m_dMietfaktor);
    // The first verdict line continues the sentence with the factor; the later ones stand alone,
    // each one bold line lower.
    for (int i = 0; i < verdict.size(); ++i) {
        y -= boldLine;
        const CString text(verdict.at(i));
        page.Text(x, y,
                  i == 0 ? "Ihr Vorhaben ist bei einem Faktor von " + FormatAmount(m_results.m_dMietfaktor, 0) + " "
                               + text
                         : text);
    }

    page.SelectTextFont();
    const int last = DrawLines(page, x, y - 2 * boldLine,
                               {"Optimierungspotential besteht durch steuerliche Betrachtung, die jedoch",
                                "Kenntnisse Ihrer fiskalischen Situation voraussetzt. Fragen Sie hierzu",
                                "Ihren Steuerberater."});
    page.DrawRule(x, last - line - 100);
}
