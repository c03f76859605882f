#include "platform/gdi/devicecontext.h"

#include "platform/gdi/dibimage.h"

#include <cmath>

namespace {

int rounded(double value)
{
    return int(std::lround(value));
}

} // namespace

DeviceContext::DeviceContext(std::unique_ptr<DcSurface> surface, bool printing)
    : m_surface(std::move(surface)), m_mapping(m_surface->geometry().dpiX, m_surface->geometry().dpiY),
      m_printing(printing), m_pen(GdiObjectData::stock(BLACK_PEN)), m_brush(GdiObjectData::stock(WHITE_BRUSH)),
      m_font(GdiObjectData::stock(SYSTEM_FONT)), m_bitmap(GdiObjectData::defaultBitmap()),
      m_palette(GdiObjectData::stock(DEFAULT_PALETTE))
{
    m_surface->setContext(&m_mapping, &m_clip);
    for (HGDIOBJ object : {m_pen, m_brush, m_font, m_bitmap, m_palette})
        GdiObjectData::retain(object);
}

DeviceContext::~DeviceContext()
{
    // The surface stops drawing into the selected bitmap before that may go.
    m_surface.reset();
    for (HGDIOBJ object : {m_pen, m_brush, m_font, m_bitmap, m_palette})
        GdiObjectData::release(object);
}

int DeviceContext::deviceCaps(int index) const
{
    const DeviceGeometry geometry = m_surface->geometry();
    constexpr double MillimetresPerInch = 25.4;
    switch (index) {
    case LOGPIXELSX: return rounded(geometry.dpiX);
    case LOGPIXELSY: return rounded(geometry.dpiY);
    case HORZRES: return geometry.pixels.width();
    case VERTRES: return geometry.pixels.height();
    case HORZSIZE: return rounded(geometry.pixels.width() / geometry.dpiX * MillimetresPerInch);
    case VERTSIZE: return rounded(geometry.pixels.height() / geometry.dpiY * MillimetresPerInch);
    case PHYSICALWIDTH: return geometry.physicalPixels.width();
    case PHYSICALHEIGHT: return geometry.physicalPixels.height();
    case PHYSICALOFFSETX: return geometry.physicalOffset.x();
    case PHYSICALOFFSETY: return geometry.physicalOffset.y();
    default: return 0;
    }
}

HGDIOBJ *DeviceContext::slot(GdiObjectKind kind)
{
    switch (kind) {
    case GdiObjectKind::Pen: return &m_pen;
    case GdiObjectKind::Brush: return &m_brush;
    case GdiObjectKind::Font: return &m_font;
    case GdiObjectKind::Bitmap: return &m_bitmap;
    case GdiObjectKind::Palette: return &m_palette;
    }
    return nullptr;
}

HGDIOBJ DeviceContext::select(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    HGDIOBJ *current = slot(object->kind());
    const HGDIOBJ previous = *current;
    if (object == previous)
        return previous;
    if (object->kind() == GdiObjectKind::Bitmap
        && !m_surface->selectBitmap(object == GdiObjectData::defaultBitmap() ? nullptr : &object->bitmap()))
        return nullptr;
    GdiObjectData::retain(object);
    *current = object;
    return GdiObjectData::release(previous) ? previous : nullptr;
}

QRect DeviceContext::deviceRect(const CRect &rect) const
{
    const CPoint a = m_mapping.toDevice(CPoint(rect.left, rect.top));
    const CPoint b = m_mapping.toDevice(CPoint(rect.right, rect.bottom));
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
}

CRect DeviceContext::clipBox() const
{
    const QRect box = m_clip ? m_clip->boundingRect() : QRect(QPoint(0, 0), m_surface->geometry().pixels);
    const CPoint topLeft = m_mapping.toLogical(CPoint(box.x(), box.y()));
    const CPoint bottomRight = m_mapping.toLogical(CPoint(box.x() + box.width(), box.y() + box.height()));
    return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void DeviceContext::excludeClipRect(const CRect &rect)
{
    const QRegion current = m_clip ? *m_clip : QRegion(QRect(QPoint(0, 0), m_surface->geometry().pixels));
    m_clip = current.subtracted(deviceRect(rect));
}

TextStyle DeviceContext::textStyle() const
{
    return TextStyle{font(), textColor, bkMode, bkColor};
}

FontMetrics DeviceContext::fontMetrics()
{
    return m_surface->fontMetrics(font());
}

TEXTMETRIC DeviceContext::textMetrics()
{
    const FontMetrics metrics = fontMetrics();
    const LOGFONT &logFont = font();
    TEXTMETRIC result;
    result.tmAscent = rounded(metrics.ascent);
    result.tmDescent = rounded(metrics.descent);
    result.tmHeight = result.tmAscent + result.tmDescent;
    result.tmInternalLeading = rounded(metrics.internalLeading);
    result.tmExternalLeading = rounded(metrics.externalLeading);
    result.tmAveCharWidth = rounded(metrics.aveCharWidth);
    result.tmMaxCharWidth = rounded(metrics.maxCharWidth);
    result.tmWeight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    result.tmItalic = logFont.lfItalic;
    result.tmUnderlined = logFont.lfUnderline;
    result.tmStruckOut = logFont.lfStrikeOut;
    result.tmPitchAndFamily = logFont.lfPitchAndFamily & 0xF0;
    result.tmCharSet = logFont.lfCharSet;
    return result;
}

CSize DeviceContext::textExtent(const QString &text)
{
    return CSize(rounded(m_surface->textWidth(font(), text)), textMetrics().tmHeight);
}

QPointF DeviceContext::cellTopLeft(const QPointF &reference, double width, const FontMetrics &metrics) const
{
    double left = reference.x();
    if ((textAlign & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if ((textAlign & TA_CENTER) == TA_RIGHT)
        left -= width;
    double top = reference.y();
    const int down = m_mapping.down();
    if ((textAlign & TA_BASELINE) == TA_BASELINE)
        top -= down * metrics.ascent;
    else if ((textAlign & TA_BASELINE) == TA_BOTTOM)
        top -= down * metrics.height;
    return QPointF(left, top);
}

void DeviceContext::textOut(int x, int y, const QString &text)
{
    const FontMetrics metrics = fontMetrics();
    const double width = m_surface->textWidth(font(), text);
    TextCall call;
    call.kind = TextCall::TextOut;
    call.point = CPoint(x, y);
    call.align = textAlign;
    const TextRun run{TextLine{text, {}}, cellTopLeft(QPointF(x, y), width, metrics), width, metrics.height};
    m_surface->drawText(call, textStyle(), {run}, nullptr);
}

int DeviceContext::drawText(const QString &text, const CRect &rect, UINT format)
{
    const FontMetrics metrics = fontMetrics();
    const auto measure = [this](const QString &line) { return m_surface->textWidth(font(), line); };
    const double width = rect.right - rect.left;
    const QVector<TextLine> lines = TextLayout::lines(text, format, width, measure);

    const int down = m_mapping.down();
    const double lineHeight = metrics.height;
    double top = rect.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            top = rect.bottom - down * lineHeight;
        else if (format & DT_VCENTER)
            top = rect.top + down * ((rect.bottom - rect.top) * down - lineHeight) / 2;
    }

    // Each line goes out like TextOut at its left end, so the text alignment moves it as on Windows.
    QVector<TextRun> runs;
    for (int i = 0; i < lines.size(); ++i) {
        const double lineWidth = measure(lines[i].text);
        double left = rect.left;
        if (format & DT_CENTER)
            left += (width - lineWidth) / 2;
        else if (format & DT_RIGHT)
            left = rect.right - lineWidth;
        const QPointF reference(left, top + down * i * lineHeight);
        runs.append(TextRun{lines[i], cellTopLeft(reference, lineWidth, metrics), lineWidth, lineHeight});
    }

    TextCall call;
    call.kind = TextCall::DrawText;
    call.rect = rect;
    call.align = textAlign;
    call.format = format;
    m_surface->drawText(call, textStyle(), runs, (format & DT_NOCLIP) ? nullptr : &rect);

    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return rounded((top - rect.top) * down + lineHeight);
    return rounded(lines.size() * lineHeight);
}

void DeviceContext::lineTo(int x, int y)
{
    const CPoint end(x, y);
    m_surface->drawLine(position, end, m_pen->pen());
    position = end;
}

void DeviceContext::rectangle(const CRect &rect)
{
    m_surface->drawRectangle(rect, m_pen->pen(), m_brush->brush());
}

void DeviceContext::fillRect(const CRect &rect, HBRUSH brush)
{
    if (!brush || brush->kind() != GdiObjectKind::Brush || brush->brush().style == BS_NULL)
        return;
    m_surface->fillRect(rect, brush->brush().color);
}

void DeviceContext::fillSolidRect(const CRect &rect, COLORREF color)
{
    // Filled the way MFC does it, through the background colour, which keeps the new colour.
    bkColor = color;
    m_surface->fillRect(rect, color);
}

void DeviceContext::setMirrors(ImageCall *call, const QSize &sourceExtent) const
{
    const QPointF a = m_mapping.toDevice(QPointF(call->rect.left, call->rect.top));
    const QPointF b = m_mapping.toDevice(QPointF(call->rect.right, call->rect.bottom));
    call->mirrorX = (b.x() - a.x() < 0) != (sourceExtent.width() < 0);
    call->mirrorY = (b.y() - a.y() < 0) != (sourceExtent.height() < 0);
}

bool DeviceContext::bitBlt(const CRect &destination, DeviceContext &source, const CPoint &sourceOrigin)
{
    const CRect sourceRect(sourceOrigin.x, sourceOrigin.y, sourceOrigin.x + destination.Width(),
                           sourceOrigin.y + destination.Height());
    const QRect pixels = source.deviceRect(sourceRect);
    ImageCall call;
    call.rect = destination;
    call.image = source.surface().grab(pixels);
    call.sourceSize = pixels.size();
    m_surface->drawImage(call);
    return true;
}

int DeviceContext::stretchDIBits(const CRect &destination, const CRect &source, const void *bits,
                                 const BITMAPINFO *info)
{
    const QImage upright = DibImage::toImage(info, bits);
    if (upright.isNull() || destination.Width() == 0 || destination.Height() == 0 || source.Width() == 0
        || source.Height() == 0)
        return 0;
    const int left = std::min(source.left, source.right);
    const int bottom = std::min(source.top, source.bottom);
    const QSize extent(std::abs(source.Width()), std::abs(source.Height()));
    const bool bottomUp = info->bmiHeader.biHeight > 0;
    const int top = bottomUp ? upright.height() - (bottom + extent.height()) : bottom;
    ImageCall call;
    call.rect = destination;
    call.image = upright.copy(left, top, extent.width(), extent.height());
    call.sourceSize = extent;
    call.smooth = stretchBltMode == HALFTONE;
    setMirrors(&call, QSize(source.Width(), source.Height()));
    m_surface->drawImage(call);
    return extent.height();
}
