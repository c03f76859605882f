#pragma once

#include "platform/gdi/wingdi.h"

#include <QFont>
#include <QString>

// Turns a LOGFONT into the Qt font drawn for it. The Windows faces the programs name map to
// metric-compatible fonts installed here, so that text takes the room it took on Windows.
class FontResolver
{
public:
    // pixelsPerUnit: device pixels per logical unit of height; dpiY sizes a font of height 0.
    static QFont toQFont(const LOGFONT &font, double pixelsPerUnit, double dpiY);
    static QString family(const LOGFONT &font);

private:
    static int qtWeight(LONG weight);
    // Cell height (ascent plus descent) per pixel of character height.
    static double cellPerEm(const QFont &font);
};
