#pragma once

#include "platform/mfc-core/cstring.h"

// The regions of the settings dialog, in the order of its radio buttons, with their cost factors.
class RegionTable
{
public:
    struct Region {
        CString name;
        double factor;
    };

    static constexpr int Count = 17;

    // Any index outside the table, negative ones included, is the national average.
    static Region At(int index);
};
