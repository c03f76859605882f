/*
 * Holds the drawing state of a device context and passes drawing calls to its surface with that
 * state filled in. The surface reads the mapping and clip region through pointers set once in the
 * constructor, so changes to either reach it without a further call. Selected objects are retained
 * while they sit in their slots and released when replaced or when the context ends. Rectangles go
 * to the surface in logical units, while the clip region is kept in device pixels.
 */
#include "platform/gdi/devicecontext.h"

#include "platform/gdi/dibimage.h"

#include <cmath>

// m_surface is declared before m_mapping and so is initialised first; the mapping's resolution is
// read from it. Reordering those members would break this.
DeviceContext::DeviceContext(std::unique_ptr<DcSurface> surface, bool printing)
    : m_surface(std::move(surface)), m_mapping(m_surface->geometry().dpiX, m_surface->geometry().dpiY),
      m_printing(printing), m_pen(GdiObjectData::stock(BLACK_PEN)), m_brush(GdiObjectData::stock(WHITE_BRUSH)),
      m_font(GdiObjectData::stock(SYSTEM_FONT)), m_bitmap(GdiObjectData::defaultBitmap()),
      m_palette(GdiObjectData::stock(DEFAULT_PALETTE))
{
    m_surface->setContext(&m_mapping, &m_clip);
    // One reference per slot, matched by the release in select or in the destructor.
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
    // Pixels to inches to millimetres: 4761 pixels at 600 dpi are 7.935 inches, reported as 202.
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

// Puts the object into the slot for its kind and moves the references along. Null comes back for a
// null object, for a bitmap the surface refuses, and when the previous object does not survive its
// release.
HGDIOBJ DeviceContext::select(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    HGDIOBJ *current = slot(object->kind());
    const HGDIOBJ previous = *current;
    // Selecting the current object again leaves its reference count as it is.
    if (object == previous)
        return previous;
    // The surface is asked before anything changes, so a refusal leaves the old bitmap selected.
    // The default bitmap is passed as null, which tells a memory surface to use its own pixel.
    if (object->kind() == GdiObjectKind::Bitmap
        && !m_surface->selectBitmap(object == GdiObjectData::defaultBitmap() ? nullptr : &object->bitmap()))
        return nullptr;
    GdiObjectData::retain(object);
    *current = object;
    // Releasing may free the previous object, so it is returned only if it still exists.
    return GdiObjectData::release(previous) ? previous : nullptr;
}

CRect DeviceContext::clipBox() const
{
    const QRect box = m_clip ? m_clip->boundingRect() : QRect(QPoint(0, 0), m_surface->geometry().pixels);
    const CPoint topLeft = m_mapping.toLogical(CPoint(box.x(), box.y()));
    // Uses x plus width because QRect::right() is one pixel less; the logical box has an exclusive
    // right and bottom edge.
    const CPoint bottomRight = m_mapping.toLogical(CPoint(box.x() + box.width(), box.y() + box.height()));
    return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void DeviceContext::excludeClipRect(const CRect &rect)
{
    // With no clip region yet, the cut is made from the whole device area. Excluding all of it
    // leaves an empty region, which is not the same as having none.
    const QRegion current = m_clip ? *m_clip : QRegion(QRect(QPoint(0, 0), m_surface->geometry().pixels));
    m_clip = current.subtracted(m_mapping.toDevice(rect));
}

void DeviceContext::lineTo(int x, int y)
{
    const CPoint end(x, y);
    m_surface->drawLine(position, end, m_pen->pen());
    // The end point becomes the start of the next line, so successive calls draw a connected path.
    position = end;
}

void DeviceContext::rectangle(const CRect &rect)
{
    m_surface->drawRectangle(rect, m_pen->pen(), m_brush->brush());
}

void DeviceContext::fillRect(const CRect &rect, HGDIOBJ brush)
{
    // A null brush style paints nothing, and a handle that is no brush is ignored.
    if (!brush || brush->kind() != GdiObjectKind::Brush || brush->brush().style == BS_NULL)
        return;
    m_surface->fillRect(rect, brush->brush().color);
}

void DeviceContext::fillSolidRect(const CRect &rect, COLORREF color)
{
    // MFC fills through the background colour, so the context keeps that colour afterwards.
    bkColor = color;
    m_surface->fillRect(rect, color);
}

void DeviceContext::setMirrors(ImageCall *call, const QSize &sourceExtent) const
{
    // Unrounded points keep the direction of an extent smaller than a pixel, which rounding could
    // turn into zero.
    const QPointF a = m_mapping.toDevice(QPointF(call->rect.left, call->rect.top));
    const QPointF b = m_mapping.toDevice(QPointF(call->rect.right, call->rect.bottom));
    call->mirrorX = (b.x() - a.x() < 0) != (sourceExtent.width() < 0);
    // Two reversals cancel out. In MM_TWIPS a rectangle from top 0 to bottom -100 runs down the
    // device, so a positive source height gives no mirroring; with bottom 100 it is mirrored.
    call->mirrorY = (b.y() - a.y() < 0) != (sourceExtent.height() < 0);
}

bool DeviceContext::bitBlt(const CRect &destination, DeviceContext &source, const CPoint &sourceOrigin)
{
    // The source takes the destination's logical size, but its own mapping turns that into pixels,
    // so the two contexts may differ in scale.
    const CRect sourceRect(sourceOrigin.x, sourceOrigin.y, sourceOrigin.x + destination.Width(),
                           sourceOrigin.y + destination.Height());
    const QRect pixels = source.mapping().toDevice(sourceRect);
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
    // The smaller edge and the absolute size describe the area to cut out; the signs of the source
    // extents are used later, for mirroring.
    const int left = std::min(source.left, source.right);
    const int firstRow = std::min(source.top, source.bottom);
    const QSize extent(std::abs(source.Width()), std::abs(source.Height()));
    const bool bottomUp = info->bmiHeader.biHeight > 0;
    // Source rows of a bottom-up bitmap count from the bottom, while the converted image counts
    // from the top. With 100 rows, a source of 20 rows starting at row 10 begins at 100 - (10 +
    // 20) = 70.
    const int top = bottomUp ? upright.height() - (firstRow + extent.height()) : firstRow;
    ImageCall call;
    call.rect = destination;
    call.image = upright.copy(left, top, extent.width(), extent.height());
    call.sourceSize = extent;
    call.smooth = stretchBltMode == HALFTONE;
    setMirrors(&call, QSize(source.Width(), source.Height()));
    m_surface->drawImage(call);
    // The result is the number of source rows, not the height drawn; 0 means nothing was drawn.
    return extent.height();
}
