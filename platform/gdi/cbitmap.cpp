/*
 * Creates an off-screen image with the resolution of a given device context and hands it to the
 * base class as a new GDI object.
 */
#include "platform/gdi/cbitmap.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdiobjectdata.h"

#include <QImage>

#include <cmath>

bool CBitmap::CreateCompatibleBitmap(CDC *dc, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    QImage image(width, height, QImage::Format_RGB32);
    // Qt returns a null image when it cannot allocate the pixels.
    if (image.isNull())
        return false;
    image.fill(Qt::black);
    if (dc && dc->GetSafeHdc()) {
        // QImage stores dots per metre: 96 dpi * 39.37 gives 3780 after rounding.
        constexpr double InchesPerMetre = 100 / 2.54;
        image.setDotsPerMeterX(int(std::lround(dc->GetDeviceCaps(LOGPIXELSX) * InchesPerMetre)));
        image.setDotsPerMeterY(int(std::lround(dc->GetDeviceCaps(LOGPIXELSY) * InchesPerMetre)));
    }
    return TakeNew(GdiObjectData::createBitmap(image));
}

CBitmap *CBitmap::FromHandle(HBITMAP bitmap)
{
    return static_cast<CBitmap *>(CGdiObject::FromHandle(bitmap));
}
