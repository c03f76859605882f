#pragma once

#include <vector>

class CBaukostenDoc;

// The typical shares of the construction elements in the detail building costs, with the band
// around the typical amount that passes unremarked, in the order the check reports them.
class CostShares
{
public:
    struct Share {
        double CBaukostenDoc::*cost;
        double typical;
        double bandLow;   // factors of the typical amount; a cost on the edge passes
        double bandHigh;
        const char *lineStart;  // the line is lineStart, the share in whole per cent, lineEnd
        const char *lineEnd;
        const char *tip;
    };

    static const std::vector<Share> &All();
};
