#pragma once

#include <climits>
#include <vector>

class CBaukostenDoc;

// The seven quantities of the detail calculator, one per construction element, in the order they
// are asked for and checked: what a missing one or one out of its bounds reports, and the tip
// that leads to the cost-group page where it is entered.
class DetailQuantities
{
public:
    static constexpr int noLowerBound = INT_MIN;

    struct Quantity {
        int CBaukostenDoc::*member;
        const char *missingLine;
        int lowest;   // a value equal to a bound passes
        int highest;
        const char *tooLowLine;
        const char *tooLowWarning;
        const char *tooHighLine;
        const char *tooHighWarning;
        const char *tipText;
        const char *tipKey;
    };

    static const std::vector<Quantity> &All();
};
