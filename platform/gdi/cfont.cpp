/*
 * Packs font settings into a LOGFONT, makes a font object from it and hands that to the base
 * class, which refuses it when a handle is already held.
 */
#include "platform/gdi/cfont.h"

#include "platform/gdi/gdiobjectdata.h"

#include <cstring>

bool CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char *faceName)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfCharSet = charSet;
    font.lfOutPrecision = outPrecision;
    font.lfClipPrecision = clipPrecision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitchAndFamily;
    // At most LF_FACESIZE - 1 characters are copied, so a longer name is cut.
    if (faceName)
        std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}

bool CFont::CreateFontIndirect(const LOGFONT *font)
{
    return font && TakeNew(GdiObjectData::createFont(*font));
}

bool CFont::GetLogFont(LOGFONT *font) const
{
    // The kind is checked because Attach takes a handle of any kind; on failure the caller's
    // struct stays untouched.
    if (!m_hObject || m_hObject->kind() != GdiObjectKind::Font || !font)
        return false;
    *font = m_hObject->font();
    return true;
}

CFont *CFont::FromHandle(HFONT font)
{
    return static_cast<CFont *>(CGdiObject::FromHandle(font));
}
