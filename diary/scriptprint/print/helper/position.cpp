/*
 * Stores the rectangle's edges exactly as given, without sorting or converting them, and compares
 * rectangles field by field.
 */
#include "diary/scriptprint/print/helper/position.h"

namespace print {
namespace helper {

Position::Position(Unit unit, int left, int bottom, int right, int top)
    : unit(unit), left(left), bottom(bottom), right(right), top(top)
{
}

Position::~Position() = default;

bool Position::operator==(const Position &other) const
{
    // Units are not converted, so an edge of 1 centimetre and one of 10 millimetres compare
    // unequal.
    return unit == other.unit && left == other.left && bottom == other.bottom && right == other.right
        && top == other.top;
}

} // namespace helper
} // namespace print
