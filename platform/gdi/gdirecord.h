#pragma once

#include "platform/gdi/gdiobjectdata.h"
#include "platform/gdi/wingdi.h"
#include "platform/mfc-core/crect.h"

#include <QSize>
#include <QString>

// One drawing operation as a recording device context logged it, in logical units.
struct GdiRecord {
    enum Kind { Text, Line, Rectangle, Fill, Image };

    Kind kind = Text;
    int page = 0;              // pages started before it; 0 outside a paged document

    // Text: one record per TextOut and per line of DrawText.
    QString text;
    bool fromDrawText = false;
    CPoint point;              // TextOut: the reference point; DrawText: the line's upper left corner
    UINT align = 0;            // the text alignment in effect
    UINT format = 0;           // DrawText: its format
    CRect box;                 // the cell the text covers: left, top, right, bottom as on the page
    bool clipped = false;      // DrawText clips to `rect`
    LOGFONT font;
    COLORREF textColor = 0;
    int bkMode = OPAQUE;
    COLORREF bkColor = 0;

    // Line: from `point` to `end`, the end point left out as GDI does.
    CPoint end;
    PenSpec pen;               // Line and Rectangle

    CRect rect;                // DrawText's rectangle; Rectangle, Fill and Image: the rectangle given
    BrushSpec brush;           // Rectangle
    COLORREF color = 0;        // Fill

    QSize imageSize;           // Image: source pixels
    bool mirrorX = false;
    bool mirrorY = false;

    QString faceName() const { return QString::fromLatin1(font.lfFaceName); }
};
