#pragma once

#include "platform/gdi/wingdi.h"

#include <QImage>

// Reads the pixels of a device-independent bitmap into an upright image: 1, 4 and 8 bits through
// the colour table, 16 and 32 bits as BI_RGB or BI_BITFIELDS, 24 bits as BI_RGB. The caller
// vouches that `bits` holds every row. Null for any other format.
class DibImage
{
public:
    static QImage toImage(const BITMAPINFO *info, const void *bits);

private:
    static int stride(const BITMAPINFOHEADER &header);
    static QVector<QRgb> colorTable(const BITMAPINFO *info);
};
