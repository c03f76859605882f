#pragma once

#include "platform/mfc-ui/cctlcolordc.h"

// The pale yellow every dialog of the program paints: its background, and its static texts drawn
// transparent in black on it.
class PaleBrush
{
public:
    static QColor Colour() { return QColor(254, 254, 220); }
    // For the dialog background and for statics: black text and `brush`; for other controls no
    // brush, so that they keep their own colours.
    static HBRUSH CtlColor(CCtlColorDC *pDC, UINT nCtlColor, const QBrush &brush);
};
