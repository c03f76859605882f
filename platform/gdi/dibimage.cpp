/*
 * Decodes a device-independent bitmap row by row into a 32-bit image. toImage first checks the
 * header, returning a null image for what it cannot read, and only then touches the colour table,
 * masks or pixels. Paletted pixels become indexes into colorTable's result, 24-bit pixels are read
 * as three bytes, and 16- and 32-bit pixels are assembled into a number that three ChannelMask
 * objects split into colours.
 */
#include "platform/gdi/dibimage.h"

#include <QVector>

#include <cstdlib>
#include <cstring>

namespace {

// One channel of a BI_BITFIELDS pixel scaled to 0..255.
class ChannelMask
{
public:
    explicit ChannelMask(DWORD mask) : m_mask(mask)
    {
        // A zero mask has no set bit to stop the loop below; leaving m_max at 0 makes the channel
        // read as 0.
        if (!mask)
            return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++m_shift;
        }
        // What remains after the shift is the channel's largest value: 0x7C00 gives shift 10 and
        // maximum 31.
        m_max = mask;
    }

    int value(DWORD pixel) const
    {
        if (!m_max)
            return 0;
        // With a maximum of 31, a field of 31 becomes 255 and a field of 16 becomes 4080 / 31 =
        // 131.
        return int(((pixel & m_mask) >> m_shift) * 255 / m_max);
    }

private:
    DWORD m_mask;
    int m_shift = 0;
    DWORD m_max = 0;
};

// The masks directly follow the basic header, whatever biSize says; longer headers hold them at
// the same offset. Copying the bytes avoids relying on their alignment.
DWORD readMask(const BITMAPINFO *info, int index)
{
    DWORD mask = 0;
    std::memcpy(&mask, reinterpret_cast<const BYTE *>(info) + sizeof(BITMAPINFOHEADER) + index * sizeof(DWORD),
                sizeof(DWORD));
    return mask;
}

} // namespace

int DibImage::stride(const BITMAPINFOHEADER &header)
{
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // 16 bytes. The 64-bit product keeps a wide row from overflowing.
    return int((qint64(header.biWidth) * header.biBitCount + 31) / 32 * 4);
}

QVector<QRgb> DibImage::colorTable(const BITMAPINFO *info)
{
    const BITMAPINFOHEADER &header = info->bmiHeader;
    int entries = int(header.biClrUsed);
    if (entries == 0 || entries > (1 << header.biBitCount))
        entries = 1 << header.biBitCount;
    const auto *table = reinterpret_cast<const RGBQUAD *>(reinterpret_cast<const BYTE *>(info) + header.biSize);
    // Sized for each index the bit depth can express, so a pixel beyond a short table reads black
    // instead of running past the end.
    QVector<QRgb> colors(1 << header.biBitCount, qRgb(0, 0, 0));
    for (int i = 0; i < entries; ++i)
        colors[i] = qRgb(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
    return colors;
}

QImage DibImage::toImage(const BITMAPINFO *info, const void *bits)
{
    if (!info || !bits)
        return QImage();
    const BITMAPINFOHEADER &header = info->bmiHeader;
    const int bitCount = header.biBitCount;
    const bool paletted = bitCount == 1 || bitCount == 4 || bitCount == 8;
    const bool bitfields = header.biCompression == BI_BITFIELDS && (bitCount == 16 || bitCount == 32);
    const bool plain =
        header.biCompression == BI_RGB && (paletted || bitCount == 16 || bitCount == 24 || bitCount == 32);
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight == 0
        || (!plain && !bitfields))
        return QImage();

    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    const bool bottomUp = header.biHeight > 0;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();

    const QVector<QRgb> colors = paletted ? colorTable(info) : QVector<QRgb>();
    // BI_RGB 16-bit pixels are 5-5-5.
    const ChannelMask red(bitfields ? readMask(info, 0) : (bitCount == 16 ? 0x7C00 : 0x00FF0000));
    const ChannelMask green(bitfields ? readMask(info, 1) : (bitCount == 16 ? 0x03E0 : 0x0000FF00));
    const ChannelMask blue(bitfields ? readMask(info, 2) : (bitCount == 16 ? 0x001F : 0x000000FF));

    const auto *data = static_cast<const BYTE *>(bits);
    const int rowBytes = stride(header);
    for (int y = 0; y < height; ++y) {
        // A positive height means the last row is stored first, so image row 0 comes from stored
        // row height - 1.
        const BYTE *row = data + qint64(bottomUp ? height - 1 - y : y) * rowBytes;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (paletted) {
                const int bitOffset = x * bitCount;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 and
                // x = 1 gives shift 0 in the same byte.
                const int shift = 8 - bitCount - bitOffset % 8;
                const int index = (row[bitOffset / 8] >> shift) & ((1 << bitCount) - 1);
                line[x] = colors[index];
            } else if (bitCount == 24) {
                const BYTE *pixel = row + x * 3;
                // The bytes are stored blue, green, red.
                line[x] = qRgb(pixel[2], pixel[1], pixel[0]);
            } else {
                const int bytes = bitCount / 8;
                // Builds the value low byte first, independent of the host's byte order and of
                // alignment.
                DWORD pixel = 0;
                for (int b = 0; b < bytes; ++b)
                    pixel |= DWORD(row[x * bytes + b]) << (8 * b);
                line[x] = qRgb(red.value(pixel), green.value(pixel), blue.value(pixel));
            }
        }
    }
    return image;
}
