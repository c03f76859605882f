#pragma once

// What a number of an input record can be, as the forms and the calculations hold it. A file whose
// record holds another value is a damaged one (Check throws as an unreadable archive does), so that
// the document is not opened rather than shown with a value it never had.
class FieldRange
{
public:
    // The largest amount, area, count or price: nine digits, as many as a form field shows whole.
    static constexpr double largestAmount = 999999999;

    // An amount, area, count or price: from 0 to the largest.
    static bool Amount(double value);
    // A percentage from 0 to 100.
    static bool Percent(double value);
    // Tenths of a percent, from 0 to 100 %.
    static bool TenthsOfPercent(double value);
    // A fee zone of the tables, a whole number from 1 to 5, or 0 for none chosen.
    static bool Zone(double value);
    // A box: 0 or 1; a pair of boxes: -1, 0 or 1.
    static bool Box(double value);
    static bool BoxPair(double value);

    // Throws CArchiveException unless `holdable`.
    static void Check(bool holdable);
};
