/*
 * Sets up the manager with one 10 point font for the flow tests and builds their rectangles.
 */
#include "tests/diary/scriptprint/flowrun.h"

FlowRun::FlowRun()
{
    manager.createFont("f", "Arial", print::helper::Scale(print::helper::UNIT_POINT, 10), false, false);
    manager.prepare();
}

print::helper::Position FlowRun::box(int left, int top, int right, int bottom)
{
    // Position takes bottom before top.
    return print::helper::Position(print::helper::UNIT_HIMETRIC, left, bottom, right, top);
}
