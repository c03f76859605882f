/*
 * Prints the cost table by merging a list of rows with a list of horizontal rules. rowsOf turns
 * the document's ready amounts into rows in print order, DrawTable draws the rules that lie above
 * each row before the row itself, and drawRow prints the columns that are filled. Positions are
 * distances from the painter's top, which drawRow lowers when a row wraps, so the order of drawing
 * decides where later rows and rules land.
 */
#include "baukosten/report/detailcostpage.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/report/reportpainter.h"

#include <iterator>
#include <optional>
#include <vector>

namespace {

// The rows' distance, which a row needing more lines takes for each.
constexpr int rowStep = 50;

// A text right-aligned at L + x.
struct Column {
    CString text;
    int x;
};

// One row, `below` units under the top: a label, then up to a quantity (with the multiplication
// mark right at L + 950), a price (with an equals sign right at L + 1520) and the amount.
struct CostRow {
    int below;
    const char *label;
    CString amount;
    std::optional<Column> quantity;
    std::optional<Column> price;
    // Independent of the quantity: the fee has a mark without a quantity, the value added tax a
    // quantity without a mark.
    CString mark;
    bool heading = false;
};

CString count(int value, const char *unit)
{
    CString text;
    text.Format("%i %s", value, unit);
    return text;
}

CostRow priced(int below, const char *label, Column quantity, Column price, const CString &amount)
{
    return {below, label, amount, quantity, price, "x"};
}

CostRow total(int below, const char *label, const CString &amount)
{
    return {below, label, amount, std::nullopt, std::nullopt, ""};
}

// Works on its own copy, so it can wrap the result of priced or total inside the list.
CostRow heading(CostRow row)
{
    row.heading = true;
    return row;
}

std::vector<CostRow> rowsOf(const CBaukostenDoc &doc)
{
    const CString &base = doc.m_strDetailBaukosten;
    const CString &land = doc.m_strDetailGrundstueckspreis;
    // The rows Einbauten, Technik and Baukosten all print this one quantity.
    const CString bgf = count(doc.m_nTeMenge, "BGF");
    // Reads as zone and rate "für" building costs = fee: the long mark takes the place of the
    // quantity, which stays unset.
    CostRow fee = total(1150, "Architektenhonorar", doc.m_strDetailHonorar);
    fee.price = Column{base, 1407};
    fee.mark = doc.m_strNonHonorarzone + " und " + doc.m_strNonHonorarsatz + " für";
    // The rate is fixed text, while the amount comes from the document. The price column holds
    // words instead of a figure, so the multiplication mark is cleared.
    CostRow vat = priced(2000, "Umsatzsteuer", {"19,0 %", 805}, {"auf alle Kosten außer Grundstück", 1407},
                         doc.m_strDetailUmsatzsteuer);
    vat.mark = "";
    // Must stay in ascending order of distance, because DrawTable moves through the rules only
    // forwards.
    return {
        priced(550, "Baugrube", {count(doc.m_nBgMenge, "m3"), 800}, {doc.m_strBgPreis, 1400}, doc.m_strBgSumme),
        priced(600, "Gründung", {count(doc.m_nGrMenge, "m2"), 784}, {doc.m_strGrPreis, 1384}, doc.m_strGrSumme),
        priced(650, "Außenwände", {count(doc.m_nAwMenge, "m2"), 784}, {doc.m_strAwPreis, 1384}, doc.m_strAwSumme),
        priced(700, "Innenwände", {count(doc.m_nIwMenge, "m2"), 784}, {doc.m_strIwPreis, 1384}, doc.m_strIwSumme),
        priced(750, "Decken", {count(doc.m_nDeMenge, "m2"), 784}, {doc.m_strDePreis, 1384}, doc.m_strDeSumme),
        priced(800, "Dächer", {count(doc.m_nDaMenge, "m2"), 784}, {doc.m_strDaPreis, 1384}, doc.m_strDaSumme),
        priced(850, "Einbauten", {bgf, 805}, {doc.m_strEbPreis, 1407}, doc.m_strEbSumme),
        priced(900, "Technik", {bgf, 805}, {doc.m_strTePreis, 1407}, doc.m_strTeSumme),
        heading(priced(1000, "Baukosten", {bgf, 805}, {doc.m_strDetailBaukostenBGF, 1407}, base)),
        fee,
        priced(1200, "Baunebenkosten (sonstige)", {doc.m_strNonNebenkosten, 805}, {base, 1407},
               doc.m_strDetailNebenkostenSonstige),
        heading(total(1300, "Baunebenkosten", doc.m_strDetailNebenkosten)),
        total(1450, "Grundstückspreis", land),
        priced(1500, "Maklercourtage", {doc.m_strNonMakler, 805}, {land, 1407}, doc.m_strDetailMakler),
        priced(1550, "Notar- / Gerichtskosten", {doc.m_strNonNotar, 805}, {land, 1407}, doc.m_strDetailNotar),
        total(1600, "Erschließungskosten", doc.m_strDetailErschliessung),
        priced(1650, "Freiflächen", {count(doc.m_nNonFreiflaechen, "m2"), 784}, {doc.m_strDetailFreiflaechenPreis, 1384},
               doc.m_strDetailFreiflaechen),
        priced(1700, "Ausstattung", {count(doc.m_nNonAusstattung, "BGF"), 805}, {doc.m_strDetailAusstattungPreis, 1407},
               doc.m_strDetailAusstattung),
        heading(total(1800, "Non-Baukosten", doc.m_strDetailNonBaukosten)),
        priced(1950, "Grunderwerbsteuer", {"3,5 %", 805}, {land, 1407}, doc.m_strDetailGrunderwerbsteuer),
        vat,
        heading(total(2100, "Steuern", doc.m_strDetailSteuern)),
        heading(total(2250, "Gesamtkosten", doc.m_strDetailGesamt)),
    };
}

// A row that needs more lines moves the top, and so the rows and rules after it, down.
void drawRow(ReportPainter &painter, const CostRow &row)
{
    const int left = painter.L();
    if (row.heading)
        painter.UseHeadingFont();
    else
        painter.UseTextFont();
    // Starts from the current top: if an earlier row pushed it down by 50, the row at 600 lands
    // 650 under the old top.
    ReportPainter::Row line(painter, painter.T() - row.below, rowStep);
    line.Left(left + 100, row.label);
    if (row.quantity)
        line.Right(left + row.quantity->x, row.quantity->text);
    if (!row.mark.IsEmpty())
        line.Right(left + 950, row.mark);
    if (row.price) {
        line.Right(left + row.price->x, row.price->text);
        line.Right(left + 1520, "=");
    }
    line.Right(painter.R() - 100, row.amount);
    // Comes last, when the column that needs the most lines has been set.
    painter.LowerTop(line.Below());
}

} // namespace

void DetailCostPage::DrawTable(ReportPainter &painter, const CBaukostenDoc &doc)
{
    // The last two form a double rule above the total.
    const int rules[] = {950, 1250, 1750, 2050, 2195, 2200};
    const int *rule = std::begin(rules);
    for (const CostRow &row : rowsOf(doc)) {
        // Before the row at 1000 this draws the rule at 950, before the one at 2250 both 2195 and
        // 2200. They use the top as it is before that row can lower it.
        for (; rule != std::end(rules) && *rule < row.below; ++rule)
            painter.Rule(painter.T() - *rule);
        drawRow(painter, row);
    }
    // Serves rules below the last row; with that row at 2250 none is left by now.
    for (; rule != std::end(rules); ++rule)
        painter.Rule(painter.T() - *rule);
}
