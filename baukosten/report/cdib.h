#pragma once

#include "platform/gdi/wingdi.h"
#include "platform/mfc-core/cobject.h"
#include "platform/mfc-core/cpoint.h"
#include "platform/mfc-core/csize.h"

#include <vector>

class CDC;
class CFile;

// One device-independent bitmap read from a Windows BMP file, drawn stretched onto a device
// context: the report's logo. A file that cannot be read, or whose header does not describe a
// bitmap that fits inside it, is refused with "Lesefehler" and leaves the object empty.
class CDib : public CObject
{
public:
    CDib();
    ~CDib() override;
    CDib(const CDib &) = delete;
    CDib &operator=(const CDib &) = delete;

    // Reads a BMP from the file's current position.
    bool Read(CFile *file);
    // A bitmap without colour table gets a halftone palette (true); one with a table keeps the
    // palette made from it (false).
    bool SetSystemPalette(CDC *dc);
    // Width and height in pixels; (0, 0) without a bitmap.
    CSize GetDimensions() const;
    // The whole bitmap stretched to `size` at `origin`; a negative height turns it upright where
    // y grows upwards. False without a bitmap.
    bool Draw(CDC *dc, CPoint origin, CSize size);
    void Empty();

    bool IsEmpty() const { return m_lpBMIH == nullptr; }
    int GetColorTableEntries() const { return m_nColorTableEntries; }
    HPALETTE GetPalette() const { return m_hPalette; }

private:
    bool ReadChecked(CFile *file);
    void MakePalette();

    // Header block (BITMAPINFOHEADER and colour table) and pixels, owned here.
    std::vector<BYTE> m_header;
    std::vector<BYTE> m_pixels;

    const void *m_lpvColorTable = nullptr;
    BYTE *m_lpImage = nullptr;
    BITMAPINFOHEADER *m_lpBMIH = nullptr;
    int m_nColorTableEntries = 0;
    HPALETTE m_hPalette = nullptr;
};
