#pragma once

class CDC;

// The thick rule of the printed pages: 17 lines from x to x + width at y, y - 1, ..., y - 16, with
// the pen selected.
void DrawRule(CDC *pDC, int x, int y, int width);
