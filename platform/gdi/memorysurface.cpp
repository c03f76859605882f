/*
 * Keeps one painter open on the selected bitmap, or on the surface's own pixel when none is
 * selected.
 */
#include "platform/gdi/memorysurface.h"

MemorySurface::MemorySurface(const DeviceGeometry &compatibleWith)
    : m_geometry(compatibleWith), m_pixel(1, 1, QImage::Format_RGB32)
{
    m_pixel.fill(Qt::black);
    // Opens the painter on m_pixel, giving m_bitmap a target before grab can use it.
    selectBitmap(nullptr);
}

MemorySurface::~MemorySurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

DeviceGeometry MemorySurface::geometry() const
{
    return m_geometry;
}

QImage MemorySurface::grab(const QRect &deviceRect) const
{
    return m_bitmap->copy(deviceRect);
}

bool MemorySurface::selectBitmap(QImage *bitmap)
{
    QImage *target = bitmap ? bitmap : &m_pixel;
    // The painter serves one device at a time, and ending it also frees the old bitmap for another
    // painter.
    if (m_painter.isActive())
        m_painter.end();
    if (m_painter.begin(target)) {
        m_bitmap = target;
        return true;
    }
    // A bitmap another context draws into stays with that one.
    if (m_bitmap)
        m_painter.begin(m_bitmap);
    return false;
}

QPainter *MemorySurface::painter()
{
    return m_painter.isActive() ? &m_painter : nullptr;
}

QPaintDevice *MemorySurface::device() const
{
    return m_bitmap;
}
