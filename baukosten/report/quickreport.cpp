/*
 * Prints the quick report on a grid of rows: the inputs given, the result groups and the sum. One
 * Rows object carries the current row number through Draw and drawGroup, so each printed row
 * decides where the next one goes and a left-out value leaves no gap. Rows are opened with Start
 * and closed with End; the result heading and the line above the sum are drawn directly and need
 * Skip to make room.
 */
#include "baukosten/report/quickreport.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/report/reportpainter.h"

#include <optional>
#include <vector>

namespace {

constexpr int rowHeight = 55;
// Row 11 lies 11 * 55 = 605 under the top; the heading at 495 is on row 9, so row 10 stays free.
constexpr int firstInputRow = 11;

struct Item {
    const char *label;
    CString value;
};

CString area(int squareMetres)
{
    CString text;
    text.Format("%d m2", squareMetres);
    return text;
}

// Rows counted from the top of the page, 55 units apart; a row that needs more lines moves the
// top, and so the rows after it, down.
class Rows
{
public:
    Rows(ReportPainter &painter, int first) : m_painter(painter), m_n(first) {}

    // Follows the painter's top, so the row number itself needs no correction after a row that
    // wraps.
    int Y() const { return m_painter.T() - m_n * rowHeight; }
    void Skip(int rows) { m_n += rows; }

    // The row at Y(), until End.
    ReportPainter::Row &Start() { return m_row.emplace(m_painter, Y(), rowHeight); }
    // Must follow each Start: it reads the depth before dropping the row, and the reference Start
    // returned is invalid afterwards.
    void End()
    {
        m_painter.LowerTop(m_row->Below());
        m_row.reset();
        Skip(1);
    }

    void Input(const Item &item)
    {
        ReportPainter::Row &row = Start();
        row.Left(m_painter.L() + 100, item.label);
        row.Left(m_painter.L() + 600, item.value);
        End();
    }

private:
    ReportPainter &m_painter;
    int m_n;
    std::optional<ReportPainter::Row> m_row;
};

// A group label stands on the row of its first item. Items of the first group always print,
// those of the others only with a value.
void drawGroup(ReportPainter &painter, Rows &rows, const char *label, const std::vector<Item> &items,
               bool emptyItemsToo)
{
    painter.UseHeadingFont();
    // Null means that no row is open. With only Maklercourtage and Notar filled, the label and
    // Maklercourtage share the first row and Notar opens the second.
    ReportPainter::Row *row = &rows.Start();
    row->Left(painter.L() + 100, label);
    painter.UseTextFont();
    for (const Item &item : items) {
        if (!emptyItemsToo && item.value.IsEmpty())
            continue;
        if (!row)
            row = &rows.Start();
        row->Left(painter.L() + 600, item.label);
        row->Right(painter.L() + 1400, item.value);
        rows.End();
        row = nullptr;
    }
    // A label without items keeps its row.
    if (row)
        rows.End();
}

} // namespace

void QuickReport::Draw(ReportPainter &painter, const CBaukostenDoc &doc)
{
    painter.UseHeadingFont();
    painter.Left(painter.L() + 100, painter.T() - 495, "Berechnungsgrundlagen: ");
    painter.UseTextFont();

    Rows rows(painter, firstInputRow);
    const std::vector<Item> choices = {
        {"Region: ", doc.m_strRegion},
        {"Bauwerkstyp: ", doc.m_strBauwerkstyp},
    };
    for (const Item &item : choices) {
        if (!item.value.IsEmpty())
            rows.Input(item);
    }
    // An area of 0 counts as not given, like an empty text.
    if (doc.m_nWohnflaeche != 0)
        rows.Input({"Wohnfläche: ", area(doc.m_nWohnflaeche)});
    if (doc.m_nKellerflaeche != 0)
        rows.Input({"Kellerfläche: ", area(doc.m_nKellerflaeche)});
    // A list of its own, because the two areas print between it and the first choices.
    const std::vector<Item> options = {
        {"Bauwerksgeometrie: ", doc.m_strGeometrie},
        {"Geschoßanzahl: ", doc.m_strGeschosse},
        {"Dachform: ", doc.m_strDachform},
        {"Grundriss: ", doc.m_strGrundrisse},
        {"Gründung: ", doc.m_strGruendung},
        {"Baukonstruktion: ", doc.m_strBaukonstruktion},
        {"Fertigteile: ", doc.m_strFertigteile},
        {"Wintergarten: ", doc.m_strWintergarten},
        {"Glasflächen-Anteil: ", doc.m_strGlasanteil},
        {"Ausstattung / Ausbau: ", doc.m_strAusbau},
        {"Zuwegung: ", doc.m_strZuwegung},
        {"Lage: ", doc.m_strLage},
        {"Konjunktur: ", doc.m_strKonjunktur},
    };
    for (const Item &item : options) {
        if (!item.value.IsEmpty())
            rows.Input(item);
    }

    // Two rows stay free above the result heading and one below it: after a last input on row 20,
    // the heading is on row 23 and the results start on row 25.
    rows.Skip(2);
    painter.UseHeadingFont();
    painter.Left(painter.L() + 100, rows.Y(), "Berechnungsergebnis: ");
    rows.Skip(2);
    painter.UseTextFont();

    // The group totals only decide whether a group prints; they are not printed themselves.
    if (!doc.m_strSchnellBaukosten.IsEmpty())
        drawGroup(painter, rows, "Baukosten: ",
                  {{"Bauwerks-Konstruktion: ", doc.m_strSchnellKonstruktion},
                   {"Bauwerks-Technik: ", doc.m_strSchnellTechnik},
                   {"Baunebenkosten: ", doc.m_strSchnellNebenkosten}},
                  true);
    // Empty items are left out in this group and the next, while the building costs print all
    // three.
    if (!doc.m_strSchnellGrundstueck.IsEmpty())
        drawGroup(painter, rows, "Grundstück: ",
                  {{"Grundstückspreis: ", doc.m_strSchnellGrundstueckspreis},
                   {"Maklercourtage: ", doc.m_strSchnellMakler},
                   {"Notar- / Gerichtskosten: ", doc.m_strSchnellNotar},
                   {"Erschließungskosten: ", doc.m_strSchnellErschliessung},
                   {"Freiflächen: ", doc.m_strSchnellFreiflaechen}},
                  false);
    if (!doc.m_strSchnellSteuern.IsEmpty())
        drawGroup(painter, rows, "Steuern: ",
                  {{"Grunderwerbsteuer: ", doc.m_strSchnellGrunderwerbsteuer},
                   {"Umsatzsteuer: ", doc.m_strSchnellUmsatzsteuer}},
                  false);

    if (!doc.m_strSchnellGesamt.IsEmpty()) {
        // The line takes the height of the row after the last group, so the sum needs the one
        // below.
        painter.Line(painter.L() + 100, rows.Y(), painter.L() + 1400);
        rows.Skip(1);
        painter.UseHeadingFont();
        ReportPainter::Row &sum = rows.Start();
        sum.Left(painter.L() + 100, "Summe: ");
        sum.Right(painter.L() + 1400, doc.m_strSchnellGesamt);
        rows.End();
    }
}
