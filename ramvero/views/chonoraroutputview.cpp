/*
 * Prints the figures of a fee calculation as four ruled sections. SetResults stores a copy of the
 * result and refreshes the view; the base class's OnDraw later prepares page, head and starting
 * point and calls DrawRows, which reads only that copy. The sums beyond the stored figures are
 * derived afresh at each drawing. Before the first SetResults, HasResult is false and the base
 * leaves the page without head and rows.
 */
#include "ramvero/views/chonoraroutputview.h"

#include "ramvero/views/ramveropage.h"
#include "ramvero/views/shonorarsummen.h"

namespace {

// Left bound of the amounts, counted from the row's x; DrawRow aligns them to the row's right end.
constexpr int valueLeft = 4100;

} // namespace

CHonorarOutputView::CHonorarOutputView(QWidget *parent) : CRamveroOutputView(parent)
{
}

void CHonorarOutputView::SetResults(const CCalcDataHonorar &results)
{
    m_results = results;
    // Besides copying the head texts this lifts an earlier ClearResults; without it the new
    // figures would stay hidden.
    TakeProjectTexts();
    m_bResultPresent = true;
    OnInitialUpdate();
}

CString CHonorarOutputView::PageTitle() const
{
    return "Ergebnis - Honorarermittlung";
}

int CHonorarOutputView::PaperTop() const
{
    // Applies on paper only; on the screen the base starts the page at its own top.
    return -2000;
}

void CHonorarOutputView::DrawRows(RamveroPage &page, int x, int y)
{
    const int line = page.TextHeight();
    const int step = line + 100;
    const CCalcDataHonorar &r = m_results;
    const SHonorarSummen sums(r);
    struct Row {
        const char *label;
        double amount;
        bool bold;
    };
    // A section's last row takes no step: its rule follows a title line and 100 twips below it,
    // and the next row one text line and 100 twips below the rule.
    const auto drawSection = [&](std::initializer_list<Row> rows) {
        int last = y;
        for (const Row &row : rows) {
            if (row.bold)
                page.SelectBoldFont();
            else
                page.SelectTextFont();
            // DrawRow returns only the extra depth of a row that needed more than one line, so the
            // normal step is taken separately.
            y -= DrawRow(page, x, y, row.label, CString(), Amount(row.amount), valueLeft);
            last = y;
            y -= step;
        }
        // With a title line of 400 and a text line of 240, a last row at -5000 puts the rule at
        // -5500 and the next section at -5840.
        const int rule = last - page.TitleHeight() - 100;
        page.DrawRule(x, rule);
        y = rule - step;
    };

    drawSection({{"Anrechenbare Kosten, gem. § 33 HOAI", r.m_dAK14, false}});
    drawSection({{"Honorar für Leistungsphase 1", r.m_dH1, false},
                 {"Honorar für Leistungsphase 2", r.m_dH2, false},
                 {"Honorar für Leistungsphase 3", r.m_dH3, false},
                 {"Honorar für Leistungsphase 4", r.m_dH4, false},
                 {"Honorar für Leistungsphase 5", r.m_dH5, false},
                 {"Honorar für Leistungsphase 6", r.m_dH6, false},
                 {"Honorar für Leistungsphase 7", r.m_dH7, false},
                 {"Honorar für Leistungsphase 8", r.m_dH8, false},
                 {"Honorar für Leistungsphase 9", r.m_dH9, false},
                 {"Grundhonorar", r.m_dH, true}});
    drawSection({{"Besondere Leistungen", r.m_dBL, false},
                 {"Zusätzliche Leistungen", r.m_dZL, false},
                 {"Sonstige Leistungen", r.m_dSL, false},
                 {"Zeithonorar", r.m_dZH, false},
                 {"Nebenkosten", r.m_dNK, false},
                 {"Umbauzuschlag", sums.m_dUmbauzuschlag, false},
                 {"Sonstige Zuschläge", sums.m_dSonstigeZuschlaege, false},
                 {"Sonstige Abzüge", sums.m_dAbzuege, false},
                 {"Zusatzhonorar", r.m_dZ, true}});
    drawSection({{"Gesamthonorar", sums.m_dGesamt, true},
                 {"Mehrwertsteuer 19%", sums.m_dMehrwertsteuer, false},
                 {"Gesamthonorar brutto", sums.m_dBrutto, true}});
}
