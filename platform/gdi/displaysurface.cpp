/*
 * Supplies PainterSurface with a painter and device, through either a borrowed painter or one
 * owned here.
 */
#include "platform/gdi/displaysurface.h"

#include <QPaintDevice>

DisplaySurface::DisplaySurface(QPainter *painter) : m_painter(painter) {}

// m_ownPainter is declared before m_painter, so it exists when its pointer is taken.
DisplaySurface::DisplaySurface(QPaintDevice *device)
    : m_ownPainter(std::make_unique<QPainter>(device)), m_painter(m_ownPainter.get())
{
}

DisplaySurface::~DisplaySurface() = default;

DeviceGeometry DisplaySurface::geometry() const
{
    const QPaintDevice *target = device();
    DeviceGeometry geometry;
    if (target) {
        geometry.dpiX = target->logicalDpiX();
        geometry.dpiY = target->logicalDpiY();
        geometry.pixels = QSize(target->width(), target->height());
    }
    return geometry;
}

QPainter *DisplaySurface::painter()
{
    // Null makes PainterSurface::begin give up, so nothing is drawn.
    return m_painter->isActive() ? m_painter : nullptr;
}

QPaintDevice *DisplaySurface::device() const
{
    return m_painter->device();
}
