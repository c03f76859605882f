/*
 * Turns each drawing call into GdiRecord entries instead of pixels, and answers text measurements
 * by arithmetic on the font height alone. Every record starts in record(), which stamps the
 * current page, so the document calls matter only for numbering and for their return codes.
 * Records pile up across documents until clear() is called, and clear() leaves the page number and
 * document state alone.
 */
#include "platform/gdi/recordingsurface.h"

#include "platform/gdi/dcmapping.h"

#include <cmath>

namespace {

constexpr double DefaultCharacterHeight = 12;

} // namespace

RecordingSurface::RecordingSurface(const DeviceGeometry &geometry) : m_geometry(geometry) {}

void RecordingSurface::clear()
{
    m_records.clear();
}

DeviceGeometry RecordingSurface::geometry() const
{
    return m_geometry;
}

// A negative lfHeight is the character height and a positive one the cell height, which includes
// internal leading. So -20 gives 20, and 22 gives 22 - 2 = 20. The divisor is 11.0 to keep the
// division fractional.
double RecordingSurface::characterHeight(const LOGFONT &font)
{
    if (font.lfHeight < 0)
        return -double(font.lfHeight);
    if (font.lfHeight > 0)
        return font.lfHeight - font.lfHeight / 11.0;
    return DefaultCharacterHeight;
}

FontMetrics RecordingSurface::fontMetrics(const LOGFONT &font)
{
    // For a character height of 20: ascent 18, descent 4, height 22, internal leading 2, external
    // leading 1, average width 10. A positive lfHeight therefore comes back as the height, apart
    // from floating-point rounding.
    const double em = characterHeight(font);
    FontMetrics metrics;
    metrics.ascent = 0.9 * em;
    metrics.descent = 0.2 * em;
    metrics.height = metrics.ascent + metrics.descent;
    metrics.internalLeading = metrics.height - em;
    metrics.externalLeading = 0.05 * em;
    metrics.aveCharWidth = em / 2;
    metrics.maxCharWidth = em;
    return metrics;
}

double RecordingSurface::textWidth(const LOGFONT &font, const QString &text)
{
    // Counts UTF-16 units, so a character stored as a surrogate pair measures double. Four units
    // at height 20 give 40.
    return text.size() * characterHeight(font) / 2;
}

GdiRecord RecordingSurface::record(GdiRecord::Kind kind) const
{
    GdiRecord made;
    made.kind = kind;
    // Page 0 marks anything drawn before the first startPage(). Ending a page or document does not
    // reset the number, so later drawing keeps the last page until startDoc() or startPage()
    // changes it.
    made.page = m_page;
    return made;
}

void RecordingSurface::drawText(const TextCall &call, const TextStyle &style, const QVector<TextRun> &runs,
                                const CRect *clipRect)
{
    const int down = mapping().down();
    // One record per run: a DrawText call that yields three runs leaves three records sharing the
    // call's rectangle, format and style.
    for (const TextRun &run : runs) {
        GdiRecord text = record(GdiRecord::Text);
        text.text = run.line.text;
        text.fromDrawText = call.kind == TextCall::DrawText;
        // DrawText records where the run was laid out; other text keeps the caller's own reference
        // point, to be read together with the alignment flags.
        text.point = text.fromDrawText ? CPoint(rounded(run.topLeft.x()), rounded(run.topLeft.y())) : call.point;
        text.align = call.align;
        text.format = call.format;
        text.rect = call.rect;
        text.clipped = clipRect != nullptr;
        // The height is multiplied by the direction of down, so where y grows upwards a top of 100
        // and a height of 22 give a bottom of 78.
        text.box = CRect(rounded(run.topLeft.x()), rounded(run.topLeft.y()), rounded(run.topLeft.x() + run.width),
                         rounded(run.topLeft.y() + down * run.height));
        text.font = style.font;
        text.textColor = style.color;
        text.bkMode = style.bkMode;
        text.bkColor = style.bkColor;
        m_records.append(text);
    }
}

void RecordingSurface::drawLine(const CPoint &from, const CPoint &to, const PenSpec &pen)
{
    GdiRecord line = record(GdiRecord::Line);
    line.point = from;
    line.end = to;
    line.pen = pen;
    m_records.append(line);
}

void RecordingSurface::drawRectangle(const CRect &rect, const PenSpec &pen, const BrushSpec &brush)
{
    GdiRecord rectangle = record(GdiRecord::Rectangle);
    rectangle.rect = rect;
    rectangle.pen = pen;
    rectangle.brush = brush;
    m_records.append(rectangle);
}

void RecordingSurface::fillRect(const CRect &rect, COLORREF color)
{
    GdiRecord fill = record(GdiRecord::Fill);
    fill.rect = rect;
    fill.color = color;
    m_records.append(fill);
}

void RecordingSurface::drawImage(const ImageCall &call)
{
    GdiRecord image = record(GdiRecord::Image);
    image.rect = call.rect;
    image.imageSize = call.sourceSize;
    image.mirrorX = call.mirrorX;
    image.mirrorY = call.mirrorY;
    m_records.append(image);
}

int RecordingSurface::startDoc(const QString &)
{
    // A second startDoc() without an end is refused and leaves the page count as it was.
    if (m_inDocument)
        return -1;
    m_inDocument = true;
    m_page = 0;
    return 1;
}

int RecordingSurface::startPage()
{
    if (!m_inDocument)
        return -1;
    ++m_page;
    return 1;
}

int RecordingSurface::endPage()
{
    return m_inDocument ? 1 : -1;
}

int RecordingSurface::endDoc()
{
    if (!m_inDocument)
        return -1;
    m_inDocument = false;
    return 1;
}

int RecordingSurface::abortDoc()
{
    // Succeeds even with no document open, and keeps what was recorded so far.
    m_inDocument = false;
    return 1;
}
