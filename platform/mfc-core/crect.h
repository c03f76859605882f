/*
 * Keeps a rectangle as four edges and derives size, centre and hit tests from them. The edges are
 * stored as given, not sorted, so a width can be negative.
 */
#pragma once

#include "platform/mfc-core/cpoint.h"
#include "platform/mfc-core/csize.h"

#include <QRect>

// A rectangle with the Windows conventions: its right and bottom edges lie just outside it, so
// its width is right - left.
class CRect
{
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    // Goes by the width because QRect's own right() lies one inside: left 10 and width 5 give
    // right() 14 there, but right 15 here.
    CRect(const QRect &rect) : left(rect.left()), top(rect.top()), right(rect.left() + rect.width()),
                               bottom(rect.top() + rect.height()) {}

    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool PtInRect(const CPoint &point) const
    {
        // Left and top belong to the rectangle, right and bottom do not, so neighbours sharing an
        // edge never both claim a point.
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Moves both sides inward, so 0..10 deflated by 2 becomes 2..8; crossed edges count as empty.
    void DeflateRect(int dx, int dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
    }
    void InflateRect(int dx, int dy) { DeflateRect(-dx, -dy); }
    bool operator==(const CRect &other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const CRect &other) const { return !(*this == other); }

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
