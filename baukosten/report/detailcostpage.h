#pragma once

class CBaukostenDoc;
class ReportPainter;

// Page 1 of the detail report: the costs by quantities and construction elements, the incidental
// and non-building costs, the taxes and the total.
class DetailCostPage
{
public:
    static const char *Heading() { return "Baukosten nach Mengen und Bauteilen: "; }
    static void DrawTable(ReportPainter &painter, const CBaukostenDoc &doc);
};
