#pragma once

#include "platform/gdi/wingdi.h"
#include "platform/mfc-core/cpoint.h"
#include "platform/mfc-core/crect.h"

#include <QPointF>
#include <QRect>

#include <cmath>

// Rounded half away from zero, as Windows rounds.
inline int rounded(double value)
{
    return int(std::lround(value));
}

// Logical to device coordinates of one device context: the mapping mode's unit and y direction,
// the window origin (logical) and the viewport origin (device pixels).
class DcMapping
{
public:
    DcMapping(double dpiX, double dpiY);

    int mapMode() const { return m_mapMode; }
    // Returns the previous mode; 0 (and nothing changed) for a mode not supported here.
    int setMapMode(int mode);

    CPoint windowOrg() const { return m_windowOrg; }
    CPoint viewportOrg() const { return m_viewportOrg; }
    void setWindowOrg(const CPoint &origin) { m_windowOrg = origin; }
    void setViewportOrg(const CPoint &origin) { m_viewportOrg = origin; }

    // Device pixels per logical unit; scaleY is negative where y grows upwards.
    double scaleX() const;
    double scaleY() const;
    // +1 where logical y grows down the page, -1 where it grows upwards.
    int down() const { return scaleY() < 0 ? -1 : 1; }

    QPointF toDevice(const QPointF &logical) const;
    QPointF toLogical(const QPointF &device) const;
    // Rounded half away from zero, as Windows does.
    CPoint toDevice(const CPoint &logical) const;
    CPoint toLogical(const CPoint &device) const;
    // The device pixels a logical rectangle covers, whichever way its corners lie.
    QRect toDevice(const CRect &logical) const;

private:
    double unitsPerInch() const;

    double m_dpiX;
    double m_dpiY;
    int m_mapMode = MM_TEXT;
    CPoint m_windowOrg;
    CPoint m_viewportOrg;
};
