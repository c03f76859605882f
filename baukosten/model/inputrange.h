#pragma once

class CBaukostenDoc;

// The whole numbers a page's number field takes: none below 0, and no more digits than the field shows whole;
// the calculations shown from them keep to their fields too. A file holding another number is a damaged one.
class InputRange
{
public:
    // Land prices and development costs.
    static constexpr int largestAmount = 999999999;
    // Areas, volumes and the cellar height reduction.
    static constexpr int largestQuantity = 999999;

    // The largest number the field of `member` takes, a typed amount, area or volume.
    static int Largest(int CBaukostenDoc::*member);
    static bool Holds(int CBaukostenDoc::*member, int value);
};
