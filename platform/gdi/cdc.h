#pragma once

#include "platform/gdi/wingdi.h"
#include "platform/mfc-core/cpoint.h"
#include "platform/mfc-core/crect.h"
#include "platform/mfc-core/csize.h"
#include "platform/mfc-core/cstring.h"

#include <QRegion>

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPalette;
class CPen;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// A device context: draws in logical units through the mapping mode onto a screen, a printer or
// PDF page, an off-screen bitmap, or a recording (CRecordingDC). The context it holds (m_hDC) is
// deleted with it unless detached, as in MFC.
class CDC
{
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC &) = delete;
    CDC &operator=(const CDC &) = delete;

    // A screen: a painter the caller has begun on a widget, pixmap or image and keeps; the update
    // region of a paint event, when given, is the clip region.
    bool CreateDisplayDC(QPainter *painter, const QRegion &updateRegion = QRegion());
    // A screen with a painter of its own on the device.
    bool CreateDisplayDC(QPaintDevice *device);
    // Paper (a QPrinter, a preview's printer or a QPdfWriter); IsPrinting is true.
    bool CreatePrinterDC(QPagedPaintDevice *device);
    // Off-screen, drawing into the bitmap selected into it; null: compatible with the screen.
    bool CreateCompatibleDC(CDC *dc);
    bool DeleteDC();

    HDC GetSafeHdc() const { return m_hDC; }
    bool Attach(HDC dc);
    HDC Detach();

    bool IsPrinting() const;
    int GetDeviceCaps(int index) const;

    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(const CPoint &origin) { return SetWindowOrg(origin.x, origin.y); }
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(const CPoint &origin) { return SetViewportOrg(origin.x, origin.y); }
    CPoint GetViewportOrg() const;
    void LPtoDP(CPoint *points, int count = 1) const;
    void LPtoDP(CRect *rect) const;
    // Sizes keep their sign; only the scale applies.
    void LPtoDP(CSize *size) const;
    void DPtoLP(CPoint *points, int count = 1) const;
    void DPtoLP(CRect *rect) const;
    void DPtoLP(CSize *size) const;

    // Each returns the object selected before, or null when that was deleted while selected.
    CPen *SelectObject(CPen *pen);
    CBrush *SelectObject(CBrush *brush);
    CFont *SelectObject(CFont *font);
    CBitmap *SelectObject(CBitmap *bitmap);
    CGdiObject *SelectObject(CGdiObject *object);
    CGdiObject *SelectStockObject(int index);
    CPalette *SelectPalette(CPalette *palette, bool forceBackground);

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;

    bool GetTextMetrics(TEXTMETRIC *metrics) const;
    CSize GetTextExtent(const CString &text) const;
    bool TextOut(int x, int y, const CString &text);
    // Honours DT_LEFT/CENTER/RIGHT, DT_TOP/VCENTER/BOTTOM (single line), DT_SINGLELINE,
    // DT_WORDBREAK, DT_NOCLIP and DT_NOPREFIX; returns the height of the text drawn.
    int DrawText(const CString &text, const CRect &rect, UINT format);
    int DrawText(const CString &text, CRect *rect, UINT format) { return DrawText(text, *rect, format); }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(const CPoint &point) { return MoveTo(point.x, point.y); }
    bool LineTo(int x, int y);
    bool LineTo(const CPoint &point) { return LineTo(point.x, point.y); }
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const CRect &rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    bool Rectangle(const CRect *rect) { return Rectangle(*rect); }
    void FillRect(const CRect &rect, CBrush *brush);
    void FillRect(const CRect *rect, CBrush *brush) { FillRect(*rect, brush); }
    // Leaves the background colour set to `color`, as MFC does.
    void FillSolidRect(const CRect &rect, COLORREF color);
    void FillSolidRect(const CRect *rect, COLORREF color) { FillSolidRect(*rect, color); }
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    void Draw3dRect(const CRect &rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(const CRect *rect, COLORREF topLeft, COLORREF bottomRight)
    {
        Draw3dRect(*rect, topLeft, bottomRight);
    }
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
    // The dotted frame that marks the focus just inside the rectangle: every other pixel in the
    // text colour (Windows inverts them).
    void DrawFocusRect(const CRect &rect);
    bool BitBlt(int x, int y, int width, int height, CDC *source, int xSource, int ySource, DWORD rop);

    int GetClipBox(CRect *rect) const;
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const CRect &rect) { return ExcludeClipRect(rect.left, rect.top, rect.right, rect.bottom); }
    int ExcludeClipRect(const CRect *rect) { return ExcludeClipRect(*rect); }

    // A paged document; only printer and recording contexts have one.
    int StartDoc(const CString &documentName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    HDC m_hDC = nullptr;

private:
    HGDIOBJ Select(CGdiObject *object);
    // The region type of the clip box.
    int ClipType() const;
};
