#pragma once

class CBaukostenDoc;
class ReportPainter;

// Page 2 of the detail report: the detail building costs spread over the trades of the trade key.
class TradeKeyPage
{
public:
    static const char *Heading() { return "Baukosten nach prozentualem Gewerkeschlüssel (Durchschnittswerte!): "; }
    static void DrawTable(ReportPainter &painter, const CBaukostenDoc &doc);
};
