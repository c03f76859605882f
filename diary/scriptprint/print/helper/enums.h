#pragma once

// The engine's flag values; scripts pass them as plain numbers, so every enumeration has a fixed underlying
// type and holds any number a script sends (an unknown unit converts to 0).
namespace print {
namespace helper {

enum Unit : int {
    UNIT_PIXEL = 0,
    UNIT_POINT = 1,
    UNIT_CENTIMETRE = 2,
    UNIT_MILLIMETRE = 3,
    UNIT_LOMETRIC = 4,
    UNIT_HIMETRIC = 5,
    UNIT_PERCENT = 6,
    UNIT_UNDEFINED = 7
};

// Horizontal alignment of a text or image inside its box.
enum Align : int { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

// Vertical alignment inside the box.
enum VAlign : int { VALIGN_TOP = 0, VALIGN_MIDDLE = 1, VALIGN_BOTTOM = 2 };

enum Fitting : int { FITTING_AUTO = 0, FITTING_MANUAL = 1 };

// Horizontal placement of a flow item in its frame.
enum Placement : int { POSITION_LEFT = 0, POSITION_CENTER = 1, POSITION_RIGHT = 2 };

// Hundredths of a millimetre one unit is worth; 0 for the units that cannot be converted.
int unitFactor(Unit unit);

} // namespace helper
} // namespace print
