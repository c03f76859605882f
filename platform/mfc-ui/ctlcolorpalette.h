#pragma once

#include "platform/mfc-core/wintypes.h"

class QWidget;

// Gives a control that Qt paints (edits, combo boxes) the text and background colours its parent's
// control-colour handler chooses, through the widget's palette.
class CtlColorPalette
{
public:
    static void Apply(QWidget *control, UINT nCtlColor);
};
