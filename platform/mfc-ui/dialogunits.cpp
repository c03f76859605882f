/*
 * Measures the font once, in the constructor, and scales by the two base values from then on. Text
 * metrics are needed there, so a QGuiApplication has to exist first.
 */
#include "platform/mfc-ui/dialogunits.h"

#include <QFontMetrics>

namespace {

// MulDiv: rounded to the nearest.
int mulDiv(int value, int numerator, int denominator)
{
    // The product is taken in 64 bits so that it cannot overflow. Half the divisor is added away
    // from zero: 1 unit at base 6 gives (6 + 2) / 4 = 2, and -1 gives -2.
    const long long product = static_cast<long long>(value) * numerator;
    return static_cast<int>(product >= 0 ? (product + denominator / 2) / denominator
                                         : (product - denominator / 2) / denominator);
}

} // namespace

DialogUnits::DialogUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    // Windows' average: the width of the 52 letters, halved and rounded.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // letters / 26 is twice the average width, so adding 1 before halving rounds it: 338 pixels
    // give 13, then 7.
    m_baseX = qMax(1, (letters / 26 + 1) / 2);
    m_baseY = qMax(1, metrics.height());
}

int DialogUnits::ToPixelsX(int units) const
{
    return mulDiv(units, m_baseX, 4);
}

int DialogUnits::ToPixelsY(int units) const
{
    return mulDiv(units, m_baseY, 8);
}

QRect DialogUnits::ToPixels(const QRect &units) const
{
    // The edges are converted, not the size, so controls that touch in units also touch in pixels.
    // At base 6, x 1 and width 1 give edges 2 and 3, a width of 1, where the width alone would
    // give 2.
    const int left = ToPixelsX(units.x());
    const int top = ToPixelsY(units.y());
    return QRect(left, top, ToPixelsX(units.x() + units.width()) - left,
                 ToPixelsY(units.y() + units.height()) - top);
}

QSize DialogUnits::ToPixels(const QSize &units) const
{
    return QSize(ToPixelsX(units.width()), ToPixelsY(units.height()));
}
