#pragma once

#include "platform/gdi/wingdi.h"

#include <QFont>
#include <QString>

// Turns a LOGFONT into the Qt font drawn for it. The Windows faces the programs name map to
// metric-compatible fonts installed here, so that text takes the room it took on Windows.
class FontResolver
{
public:
    // The face's metrics per pixel of character height, measured large so that hinting does not
    // round them.
    struct FaceMetrics {
        double ascent = 0;
        double descent = 0;
        double leading = 0;
        double averageWidth = 0;
        double maxWidth = 0;
    };

    static FaceMetrics faceMetrics(const QFont &font);
    // pixelsPerUnit: device pixels per logical unit of height; dpiY sizes a font of height 0.
    static QFont toQFont(const LOGFONT &font, double pixelsPerUnit, double dpiY);
    static QString family(const LOGFONT &font);
    // The font with each letter drawn as a glyph of its own: a ligature glyph stands in a PDF's text for the
    // letters it joins, so that "fl" or "ffi" words are then neither found nor copied as typed.
    static QFont withoutLigatures(QFont font);

private:
    static int qtWeight(LONG weight);
};
