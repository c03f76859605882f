/*
 * Free GDI functions that check their arguments where needed and pass the work to GdiObjectData or
 * to the device context behind the handle. Failure is reported by value, as null, false or 0, so
 * callers must test the result.
 */
#include "platform/gdi/wingdi.h"

#include "platform/gdi/devicecontext.h"
#include "platform/gdi/gdiobjectdata.h"

#include <QVector>

HGDIOBJ GetStockObject(int index)
{
    return GdiObjectData::stock(index);
}

bool DeleteObject(HGDIOBJ object)
{
    return GdiObjectData::destroy(object);
}

HPALETTE CreatePalette(const LOGPALETTE *palette)
{
    if (!palette || palette->palNumEntries == 0)
        return nullptr;
    QVector<PALETTEENTRY> entries(palette->palNumEntries);
    // Reads past the declared one-element array, so the caller's block must really hold
    // palNumEntries entries.
    for (int i = 0; i < entries.size(); ++i)
        entries[i] = palette->palPalEntry[i];
    return GdiObjectData::createPalette(entries);
}

HPALETTE CreateHalftonePalette(HDC)
{
    // A 6 x 6 x 6 colour cube and a ramp of 40 greys.
    QVector<PALETTEENTRY> entries;
    constexpr int Levels[] = {0, 51, 102, 153, 204, 255};
    for (int red : Levels) {
        for (int green : Levels) {
            for (int blue : Levels)
                entries.append(PALETTEENTRY{BYTE(red), BYTE(green), BYTE(blue), 0});
        }
    }
    constexpr int Greys = 40;
    for (int i = 0; i < Greys; ++i) {
        // Dividing by 41 leaves out black and white, which the cube already has: the ramp runs
        // from 6 to 248. With the cube's 216 colours this makes 256 entries.
        const BYTE grey = BYTE((i + 1) * 255 / (Greys + 1));
        entries.append(PALETTEENTRY{grey, grey, grey, 0});
    }
    return GdiObjectData::createPalette(entries);
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool)
{
    // Handle types are aliases of one pointer type, so the compiler accepts a pen or font here;
    // the kind has to be checked at run time.
    if (!dc || !palette || palette->kind() != GdiObjectKind::Palette)
        return nullptr;
    return dc->select(palette);
}

int SetStretchBltMode(HDC dc, int mode)
{
    if (!dc || (mode != BLACKONWHITE && mode != COLORONCOLOR && mode != HALFTONE))
        return 0;
    const int previous = dc->stretchBltMode;
    dc->stretchBltMode = mode;
    return previous;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void *bits, const BITMAPINFO *info, UINT usage,
                  DWORD rop)
{
    if (!dc || usage != DIB_RGB_COLORS || rop != SRCCOPY)
        return 0;
    // Extents are added with their sign: y 200 and height -50 give top 200 and bottom 150. That
    // reversed order is what conveys mirroring, so the rectangles must not be normalised here.
    return dc->stretchDIBits(CRect(xDest, yDest, xDest + destWidth, yDest + destHeight),
                             CRect(xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight), bits, info);
}
