#pragma once

#include "diary/scriptprint/print/helper/enums.h"

namespace print {
namespace helper {

// A length in a unit; in UNIT_PERCENT the value is a percentage of a reference length.
class Scale
{
public:
    Scale() = default;
    Scale(Unit unit, int value);
    Scale(const Scale &) = default;
    Scale &operator=(const Scale &) = default;
    virtual ~Scale();

    // reference × value / 100 for a percentage (product first, truncated toward zero), else the value.
    int valueOf(int reference) const;

    bool operator==(const Scale &other) const { return unit == other.unit && value == other.value; }
    bool operator!=(const Scale &other) const { return !(*this == other); }

    Unit unit = UNIT_UNDEFINED;
    int value = 0;
};

// Integer results of the engine's arithmetic: computed wide, then held within the 32-bit range, so a
// script's huge number gives a clipped length instead of an overflow.
int clampToInt(long long value);

} // namespace helper
} // namespace print
