#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Converts dialog units of a dialog font into pixels: a horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its height.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont &font);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(const QRect &units) const;
    QSize ToPixels(const QSize &units) const;

private:
    int m_baseX;
    int m_baseY;
};
