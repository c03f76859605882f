/*
 * Holds an integer width and height and converts them to and from QSize, implicitly on the way in
 * and by name on the way out.
 */
#pragma once

#include <QSize>

// A size in Windows terms.
class CSize
{
public:
    CSize() = default;
    CSize(int width, int height) : cx(width), cy(height) {}
    CSize(const QSize &size) : cx(size.width()), cy(size.height()) {}

    QSize ToQSize() const { return QSize(cx, cy); }
    bool operator==(const CSize &other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(const CSize &other) const { return !(*this == other); }

    int cx = 0;
    int cy = 0;
};
