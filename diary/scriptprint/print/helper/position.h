#pragma once

#include "diary/scriptprint/print/helper/enums.h"

namespace print {
namespace helper {

// An axis-parallel rectangle in a unit. The y axis points down the page: top < bottom for a positive
// height. The constructor takes the edges in the order of the fields (scripts write [unit, left, top,
// right, bottom]).
class Position
{
public:
    Position() = default;
    Position(Unit unit, int left, int bottom, int right, int top);
    Position(const Position &) = default;
    Position &operator=(const Position &) = default;
    virtual ~Position();

    int width() const { return right - left; }
    int height() const { return bottom - top; }

    bool operator==(const Position &other) const;
    bool operator!=(const Position &other) const { return !(*this == other); }

    Unit unit = UNIT_UNDEFINED;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

} // namespace helper
} // namespace print
