/*
 * Holds integer coordinates and converts them to and from QPoint, implicitly on the way in and by
 * name on the way out.
 */
#pragma once

#include <QPoint>

// A point in Windows terms.
class CPoint
{
public:
    CPoint() = default;
    CPoint(int xValue, int yValue) : x(xValue), y(yValue) {}
    CPoint(const QPoint &point) : x(point.x()), y(point.y()) {}

    QPoint ToQPoint() const { return QPoint(x, y); }
    bool operator==(const CPoint &other) const { return x == other.x && y == other.y; }
    bool operator!=(const CPoint &other) const { return !(*this == other); }

    int x = 0;
    int y = 0;
};
