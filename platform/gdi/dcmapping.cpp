/*
 * Converts points by subtracting one origin, scaling and adding the other; toLogical runs the same
 * steps backwards. The integer versions go through the floating-point ones and round only at the
 * end. The origins and the mode are shared by both directions, so a change to either affects the
 * next conversion.
 */
#include "platform/gdi/dcmapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int roundAway(double value)
{
    return int(std::lround(value));
}

} // namespace

DcMapping::DcMapping(double dpiX, double dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}

int DcMapping::setMapMode(int mode)
{
    if (mode != MM_TEXT && mode != MM_TWIPS && mode != MM_LOMETRIC)
        return 0;
    const int previous = m_mapMode;
    m_mapMode = mode;
    return previous;
}

double DcMapping::unitsPerInch() const
{
    switch (m_mapMode) {
    case MM_TWIPS: return 1440;
    case MM_LOMETRIC: return 254;
    // MM_TEXT lands here, but both scale methods test for it first, so the 0 never becomes a
    // divisor.
    default: return 0;
    }
}

double DcMapping::scaleX() const
{
    return m_mapMode == MM_TEXT ? 1.0 : m_dpiX / unitsPerInch();
}

double DcMapping::scaleY() const
{
    // The minus sign turns y over: in MM_TWIPS at 600 dpi, logical y -1440 becomes device y 600
    // with both origins at zero.
    return m_mapMode == MM_TEXT ? 1.0 : -m_dpiY / unitsPerInch();
}

QPointF DcMapping::toDevice(const QPointF &logical) const
{
    return QPointF((logical.x() - m_windowOrg.x) * scaleX() + m_viewportOrg.x,
                   (logical.y() - m_windowOrg.y) * scaleY() + m_viewportOrg.y);
}

QPointF DcMapping::toLogical(const QPointF &device) const
{
    return QPointF((device.x() - m_viewportOrg.x) / scaleX() + m_windowOrg.x,
                   (device.y() - m_viewportOrg.y) / scaleY() + m_windowOrg.y);
}

CPoint DcMapping::toDevice(const CPoint &logical) const
{
    const QPointF device = toDevice(QPointF(logical.x, logical.y));
    return CPoint(roundAway(device.x()), roundAway(device.y()));
}

CPoint DcMapping::toLogical(const CPoint &device) const
{
    const QPointF logical = toLogical(QPointF(device.x, device.y));
    return CPoint(roundAway(logical.x()), roundAway(logical.y()));
}

QRect DcMapping::toDevice(const CRect &logical) const
{
    const CPoint a = toDevice(CPoint(logical.left, logical.top));
    const CPoint b = toDevice(CPoint(logical.right, logical.bottom));
    // The corners can swap on the device, so the smaller coordinates give the origin and the
    // absolute differences the size.
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
}
