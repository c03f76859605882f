/*
 * Stacks horizontal strokes one unit apart, each below the one before, into a thick rule.
 */
#include "ramvero/views/drawrule.h"

#include "platform/gdi/cdc.h"

namespace {

constexpr int ruleLines = 17;

} // namespace

void DrawRule(CDC *pDC, int x, int y, int width)
{
    for (int line = 0; line < ruleLines; ++line) {
        pDC->MoveTo(x, y - line);
        pDC->LineTo(x + width, y - line);
    }
}
