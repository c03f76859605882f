/*
 * Reads a BMP file into memory it owns and stretches it onto a device context. Read wraps
 * ReadChecked, which holds the stated sizes against the file, fills two buffers and only then sets
 * the members; a refused file ends in Empty. The raw pointers point into those buffers, so both
 * must change together, and a null m_lpBMIH marks the object as empty for GetDimensions and Draw.
 * SetSystemPalette supplies a palette where the file brought no colour table, and belongs between
 * Read and Draw.
 */
#include "baukosten/report/cdib.h"

#include "platform/gdi/cdc.h"
#include "platform/mfc-core/cexception.h"
#include "platform/mfc-core/cfile.h"
#include "platform/mfc-ui/cwinapp.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr qint64 fileHeaderSize = sizeof(BITMAPFILEHEADER);
constexpr qint64 infoHeaderSize = sizeof(BITMAPINFOHEADER);

// The colour-table entries a header asks for: the colours used, else the full table of a
// paletted depth.
int colorTableEntries(const BITMAPINFOHEADER &header)
{
    // The cap keeps a huge count from turning negative in the cast; ReadChecked then refuses it as
    // above 256. With 0 stated, 8 bits per pixel mean 256 entries and 24 mean none.
    if (header.biClrUsed != 0)
        return int(std::min<DWORD>(header.biClrUsed, DWORD(std::numeric_limits<int>::max())));
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

bool readExactly(CFile *file, void *buffer, qint64 count)
{
    return file->Read(buffer, count) == count;
}

// What can be drawn at all: a supported depth, one plane, a size, rows that are not compressed.
bool describesADrawableBitmap(const BITMAPINFOHEADER &header, qint64 headerBlockSize)
{
    // Headers longer than the plain one pass as long as they end before the pixels.
    if (header.biSize < infoHeaderSize || header.biSize > headerBlockSize)
        return false;
    // The smallest LONG has no positive counterpart, so taking the absolute height later would
    // overflow.
    if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == std::numeric_limits<LONG>::min())
        return false;
    if (header.biPlanes != 1)
        return false;
    const WORD depth = header.biBitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return false;
    // The three colour masks follow the 40-byte header, so the block needs at least 52 bytes.
    if (header.biCompression == BI_BITFIELDS)
        return (depth == 16 || depth == 32) && infoHeaderSize + 3 * qint64(sizeof(DWORD)) <= headerBlockSize;
    return header.biCompression == BI_RGB;
}

} // namespace

CDib::CDib()
{
    Empty();
}

CDib::~CDib()
{
    Empty();
}

bool CDib::Read(CFile *file)
{
    bool read = false;
    try {
        read = ReadChecked(file);
    } catch (const CException &) {
    } catch (const std::bad_alloc &) {
    }
    if (!read) {
        Empty();
        AfxMessageBox("Lesefehler", MB_OK);
    }
    return read;
}

bool CDib::ReadChecked(CFile *file)
{
    Empty();
    // Offsets in the file header count from the file header itself.
    const qint64 available = file->GetLength() - file->GetPosition();
    BITMAPFILEHEADER fileHeader;
    if (!readExactly(file, &fileHeader, fileHeaderSize))
        return false;
    // Every size is checked against the file before anything is allocated for it.
    if (fileHeader.bfOffBits < fileHeaderSize + infoHeaderSize || fileHeader.bfOffBits > available)
        return false;
    const qint64 headerBlockSize = qint64(fileHeader.bfOffBits) - fileHeaderSize;
    std::vector<BYTE> header(static_cast<size_t>(headerBlockSize));
    if (!readExactly(file, header.data(), headerBlockSize))
        return false;
    BITMAPINFOHEADER info;
    std::memcpy(&info, header.data(), infoHeaderSize);
    if (!describesADrawableBitmap(info, headerBlockSize))
        return false;

    const int entries = colorTableEntries(info);
    // A full 8-bit table needs 40 + 256 * 4 = 1064 bytes ahead of the pixels.
    if (entries > 256 || qint64(info.biSize) + qint64(entries) * qint64(sizeof(RGBQUAD)) > headerBlockSize)
        return false;

    // Drawing reads every row, so the stated size must hold them and the file the stated size.
    const qint64 pixelBytes = available - fileHeader.bfOffBits;
    // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32 * 4
    // gives 16 bytes. A positive width keeps the result at 4 or more, so the division below never
    // meets zero.
    const qint64 stride = (qint64(info.biWidth) * info.biBitCount + 31) / 32 * 4;
    const qint64 rows = std::abs(qint64(info.biHeight));
    // Dividing avoids the product of stride and rows, which could overflow before it is compared.
    if (rows > pixelBytes / stride)
        return false;
    const qint64 rowsSize = stride * rows;
    // Uncompressed bitmaps may state 0 here; the computed size is used then.
    const qint64 imageSize = info.biSizeImage != 0 ? qint64(info.biSizeImage) : rowsSize;
    if (rowsSize > imageSize || imageSize > pixelBytes)
        return false;
    std::vector<BYTE> pixels(static_cast<size_t>(imageSize));
    if (!readExactly(file, pixels.data(), imageSize))
        return false;

    m_header = std::move(header);
    m_pixels = std::move(pixels);
    // Taken after the moves, since the pointers must refer to the members' buffers.
    m_lpBMIH = reinterpret_cast<BITMAPINFOHEADER *>(m_header.data());
    m_lpvColorTable = m_header.data() + info.biSize;
    m_lpImage = m_pixels.data();
    m_nColorTableEntries = entries;
    if (m_nColorTableEntries > 0)
        MakePalette();
    return true;
}

void CDib::MakePalette()
{
    // LOGPALETTE already holds one entry, so the buffer has room for one more than needed.
    std::vector<BYTE> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(m_nColorTableEntries));
    auto *palette = reinterpret_cast<LOGPALETTE *>(memory.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(m_nColorTableEntries);
    const auto *table = static_cast<const RGBQUAD *>(m_lpvColorTable);
    for (int i = 0; i < m_nColorTableEntries; ++i)
        palette->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    if (m_hPalette)
        DeleteObject(m_hPalette);
    m_hPalette = CreatePalette(palette);
}

bool CDib::SetSystemPalette(CDC *dc)
{
    if (m_nColorTableEntries != 0)
        return false;
    if (m_hPalette)
        DeleteObject(m_hPalette);
    m_hPalette = CreateHalftonePalette(dc ? dc->GetSafeHdc() : nullptr);
    return true;
}

CSize CDib::GetDimensions() const
{
    if (!m_lpBMIH)
        return CSize(0, 0);
    // Rows stored top-down have a negative height; the picture is as high either way.
    return CSize(m_lpBMIH->biWidth, std::abs(m_lpBMIH->biHeight));
}

bool CDib::Draw(CDC *dc, CPoint origin, CSize size)
{
    if (!m_lpBMIH)
        return false;
    const HDC hdc = dc->GetSafeHdc();
    const HPALETTE previous = m_hPalette ? ::SelectPalette(hdc, m_hPalette, true) : nullptr;
    // Surplus rows and columns are dropped when shrinking, not blended; the mode stays set on the
    // context.
    dc->SetStretchBltMode(COLORONCOLOR);
    const CSize pixels = GetDimensions();
    ::StretchDIBits(hdc, origin.x, origin.y, size.cx, size.cy, 0, 0, pixels.cx, pixels.cy, m_lpImage,
                    reinterpret_cast<const BITMAPINFO *>(m_lpBMIH), DIB_RGB_COLORS, SRCCOPY);
    // The palette goes back out, so the context never holds one this object deletes.
    if (previous)
        ::SelectPalette(hdc, previous, true);
    return true;
}

void CDib::Empty()
{
    // The palette is a GDI object behind a plain handle, so no member's destructor would release
    // it.
    if (m_hPalette)
        DeleteObject(m_hPalette);
    m_hPalette = nullptr;
    m_header.clear();
    m_header.shrink_to_fit();
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_lpvColorTable = nullptr;
    m_lpImage = nullptr;
    m_lpBMIH = nullptr;
    m_nColorTableEntries = 0;
}
