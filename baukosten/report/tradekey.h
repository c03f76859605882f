#pragma once

#include <vector>

// The trade key: average shares of 24 trades in the building costs, in three groups. The report
// and the trade-key dialog spell some trades differently; each keeps its own spelling.
class TradeKey
{
public:
    struct Trade {
        const char *printedName;
        const char *dialogName;
        const char *shareText;
        double share;
    };
    struct Group {
        const char *name;
        const char *shareText;
        double share;
        std::vector<Trade> trades;
    };

    static const std::vector<Group> &Groups();
};
