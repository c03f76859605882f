/*
 * Resolves a length against a reference and narrows wide results to int by clamping.
 */
#include "diary/scriptprint/print/helper/scale.h"

#include <limits>

namespace print {
namespace helper {

Scale::Scale(Unit unit, int value) : unit(unit), value(value) {}

Scale::~Scale() = default;

int Scale::valueOf(int reference) const
{
    if (unit != UNIT_PERCENT)
        return value;
    // Widened before multiplying, since 3000000 × 1000 exceeds an int. 50 percent of 15 gives 750
    // / 100 = 7.
    return clampToInt(static_cast<long long>(reference) * value / 100);
}

int clampToInt(long long value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace helper
} // namespace print
