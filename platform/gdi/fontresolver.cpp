/*
 * Builds a QFont from a LOGFONT by choosing the family, applying the style and finally working out
 * the pixel size. That order matters: a positive height is converted through faceMetrics, which
 * must measure the family, weight and slant that will be drawn.
 */
#include "platform/gdi/fontresolver.h"

#include <QFontMetricsF>

#include <cmath>
#include <QByteArray>

namespace {

constexpr double DefaultHeightPoints = 12;
constexpr int MeasureSize = 1000;

// Windows faces and the installed fonts with their metrics.
struct FaceSubstitute {
    const char *windowsFace;
    const char *family;
};

constexpr FaceSubstitute Substitutes[] = {
    {"Arial", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"System", "Liberation Sans"},
};

} // namespace

QString FontResolver::family(const LOGFONT &font)
{
    // The bounded length keeps a name that fills the array without a terminator from being read
    // past its end.
    const QString face = QString::fromLatin1(font.lfFaceName, int(qstrnlen(font.lfFaceName, LF_FACESIZE)));
    if (face.isEmpty())
        return QStringLiteral("Liberation Sans");
    // Compares whole names without regard to case; a face not in the table passes through
    // unchanged.
    for (const FaceSubstitute &substitute : Substitutes) {
        if (face.compare(QLatin1String(substitute.windowsFace), Qt::CaseInsensitive) == 0)
            return QLatin1String(substitute.family);
    }
    return face;
}

QFont FontResolver::toQFont(const LOGFONT &font, double pixelsPerUnit, double dpiY)
{
    QFont result(family(font));
    result.setStyleHint((font.lfPitchAndFamily & 0xF0) == FF_ROMAN ? QFont::Serif : QFont::SansSerif);
    result.setWeight(qtWeight(font.lfWeight));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    // GDI places glyphs by their advances alone.
    result.setKerning(false);
    result = withoutLigatures(result);

    const double height = std::abs(double(font.lfHeight)) * pixelsPerUnit;
    double em = 0;
    // A negative height is the em size itself, while a positive one is the cell height, ascent
    // plus descent. With a face of 0.9 + 0.2, a 20-pixel cell gives 20 / 1.1 = 18.18, set as 18
    // pixels.
    if (font.lfHeight < 0) {
        em = height;
    } else if (font.lfHeight > 0) {
        const FaceMetrics face = faceMetrics(result);
        em = std::round(height) / (face.ascent + face.descent);
    } else {
        // At 96 dpi this gives 12 * 96 / 72 = 16 pixels.
        em = DefaultHeightPoints * dpiY / 72;
    }
    // Qt does not accept a pixel size of zero, which a small height or scale could round to.
    result.setPixelSize(std::max(1, int(std::lround(em))));
    return result;
}

QFont FontResolver::withoutLigatures(QFont font)
{
    // Scripts that need shaping to be read keep it; Latin, Greek and the like are then set glyph by glyph.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

int FontResolver::qtWeight(LONG weight)
{
    // Must come before the table, where a weight of 0 would match the first step and turn thin.
    if (weight == FW_DONTCARE)
        return QFont::Normal;
    struct Step {
        LONG upTo;
        int qtWeight;
    };
    static constexpr Step Steps[] = {{150, QFont::Thin},   {250, QFont::ExtraLight}, {350, QFont::Light},
                                     {450, QFont::Normal}, {550, QFont::Medium},     {650, QFont::DemiBold},
                                     {750, QFont::Bold},   {850, QFont::ExtraBold}};
    // The first limit not below the weight decides: 400 falls under 450 and is normal, 700 under
    // 750 and is bold, 900 passes them all and is black.
    for (const Step &step : Steps) {
        if (weight <= step.upTo)
            return step.qtWeight;
    }
    return QFont::Black;
}

FontResolver::FaceMetrics FontResolver::faceMetrics(const QFont &font)
{
    QFont large(font);
    large.setPixelSize(MeasureSize);
    const QFontMetricsF metrics(large);
    FaceMetrics face;
    face.ascent = metrics.ascent() / MeasureSize;
    face.descent = metrics.descent() / MeasureSize;
    // Some faces report negative leading, which counts as none.
    face.leading = std::max(0.0, metrics.leading()) / MeasureSize;
    face.averageWidth = metrics.averageCharWidth() / MeasureSize;
    face.maxWidth = metrics.maxWidth() / MeasureSize;
    return face;
}
