#include "platform/gdi/memorysurface.h"

MemorySurface::MemorySurface(const DeviceGeometry &compatibleWith)
    : m_geometry(compatibleWith), m_pixel(1, 1, QImage::Format_RGB32)
{
    m_pixel.fill(Qt::black);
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
    if (m_painter.isActive())
        m_painter.end();
    m_bitmap = bitmap ? bitmap : &m_pixel;
    return m_painter.begin(m_bitmap);
}

QPainter *MemorySurface::painter()
{
    return m_painter.isActive() ? &m_painter : nullptr;
}

QPaintDevice *MemorySurface::device() const
{
    return m_bitmap;
}
