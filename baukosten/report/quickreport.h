#pragma once

class CBaukostenDoc;
class ReportPainter;

// The body of the quick report: the inputs that were given, then the result groups whose totals
// are not empty, and the sum.
class QuickReport
{
public:
    static void Draw(ReportPainter &painter, const CBaukostenDoc &doc);
};
