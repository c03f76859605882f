/*
 * Gives drawing code a GDI-style device context and passes the work on to a DeviceContext held by
 * pointer. A Create method or Attach must fill the empty holder first, and the surface chosen
 * there decides where the output goes. Colours, modes and the current position live in the held
 * context, so they travel with it on Detach. Methods that find no context return a neutral value
 * such as zero, false or null, or an error code, instead of failing hard.
 */
#include "platform/gdi/cdc.h"

#include "platform/gdi/cbitmap.h"
#include "platform/gdi/cbrush.h"
#include "platform/gdi/cfont.h"
#include "platform/gdi/cpalette.h"
#include "platform/gdi/cpen.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/displaysurface.h"
#include "platform/gdi/memorysurface.h"
#include "platform/gdi/printersurface.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <utility>

namespace {

// Without a primary screen the defaults of DeviceGeometry stay in force.
DeviceGeometry screenGeometry()
{
    DeviceGeometry geometry;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        geometry.dpiX = screen->logicalDotsPerInchX();
        geometry.dpiY = screen->logicalDotsPerInchY();
        geometry.pixels = screen->size();
    }
    return geometry;
}

} // namespace

CDC::~CDC()
{
    DeleteDC();
}

bool CDC::CreateDisplayDC(QPainter *painter, const QRegion &updateRegion)
{
    // A holder that is already filled is refused, since overwriting the pointer would leak the
    // context it owns.
    if (m_hDC || !painter)
        return false;
    m_hDC = new DeviceContext(std::make_unique<DisplaySurface>(painter), false);
    // An empty region means that no clip was asked for, so it must not be set: as a clip it would
    // hide everything.
    if (!updateRegion.isEmpty())
        m_hDC->setClipRegion(updateRegion);
    return true;
}

bool CDC::CreateDisplayDC(QPaintDevice *device)
{
    if (m_hDC || !device)
        return false;
    auto surface = std::make_unique<DisplaySurface>(device);
    // The surface begins its own painter, which can fail; checking before the context is made
    // leaves the holder empty, and the unique_ptr frees the surface.
    if (!surface->isActive())
        return false;
    m_hDC = new DeviceContext(std::move(surface), false);
    return true;
}

bool CDC::CreatePrinterDC(QPagedPaintDevice *device)
{
    if (m_hDC || !device)
        return false;
    m_hDC = new DeviceContext(std::make_unique<PrinterSurface>(device), true);
    return true;
}

bool CDC::CreateCompatibleDC(CDC *dc)
{
    if (m_hDC)
        return false;
    // The geometry is copied, so the new context does not depend on the lifetime of the one it was
    // modelled on.
    const DeviceGeometry geometry = dc && dc->m_hDC ? dc->m_hDC->surface().geometry() : screenGeometry();
    m_hDC = new DeviceContext(std::make_unique<MemorySurface>(geometry), false);
    return true;
}

bool CDC::DeleteDC()
{
    if (!m_hDC)
        return false;
    // Detach empties the holder before the context is destroyed, so a second call returns false
    // and the object can be filled again.
    delete Detach();
    return true;
}

// Takes ownership: the context is deleted with this object unless it is detached. It must not be
// held by another CDC at the same time, or both would delete it.
bool CDC::Attach(HDC dc)
{
    if (!dc || m_hDC)
        return false;
    m_hDC = dc;
    return true;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    return dc;
}

bool CDC::IsPrinting() const
{
    return m_hDC && m_hDC->isPrinting();
}

int CDC::GetDeviceCaps(int index) const
{
    return m_hDC ? m_hDC->deviceCaps(index) : 0;
}

int CDC::SetMapMode(int mode)
{
    return m_hDC ? m_hDC->mapping().setMapMode(mode) : 0;
}

int CDC::GetMapMode() const
{
    return m_hDC ? m_hDC->mapping().mapMode() : 0;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    const CPoint previous = m_hDC->mapping().windowOrg();
    m_hDC->mapping().setWindowOrg(CPoint(x, y));
    return previous;
}

CPoint CDC::GetWindowOrg() const
{
    return m_hDC ? m_hDC->mapping().windowOrg() : CPoint();
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    const CPoint previous = m_hDC->mapping().viewportOrg();
    m_hDC->mapping().setViewportOrg(CPoint(x, y));
    return previous;
}

CPoint CDC::GetViewportOrg() const
{
    return m_hDC ? m_hDC->mapping().viewportOrg() : CPoint();
}

void CDC::LPtoDP(CPoint *points, int count) const
{
    // Without a context the points stay unchanged.
    for (int i = 0; m_hDC && i < count; ++i)
        points[i] = m_hDC->mapping().toDevice(points[i]);
}

void CDC::LPtoDP(CRect *rect) const
{
    // The two corners are converted separately and not put in order, so an axis that runs the
    // other way leaves top and bottom swapped.
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    LPtoDP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void CDC::LPtoDP(CSize *size) const
{
    if (!m_hDC)
        return;
    // Origins play no part in a size. The absolute scale keeps the sign when an axis is flipped:
    // with a vertical scale of -0.5 a height of 10 becomes 5, not -5.
    size->cx = int(std::lround(size->cx * std::abs(m_hDC->mapping().scaleX())));
    size->cy = int(std::lround(size->cy * std::abs(m_hDC->mapping().scaleY())));
}

void CDC::DPtoLP(CPoint *points, int count) const
{
    for (int i = 0; m_hDC && i < count; ++i)
        points[i] = m_hDC->mapping().toLogical(points[i]);
}

void CDC::DPtoLP(CRect *rect) const
{
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    DPtoLP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void CDC::DPtoLP(CSize *size) const
{
    if (!m_hDC)
        return;
    size->cx = int(std::lround(size->cx / std::abs(m_hDC->mapping().scaleX())));
    size->cy = int(std::lround(size->cy / std::abs(m_hDC->mapping().scaleY())));
}

// Shared by the SelectObject overloads, which wrap the returned handle of the previous object in
// their own class.
HGDIOBJ CDC::Select(CGdiObject *object)
{
    if (!m_hDC || !object)
        return nullptr;
    return m_hDC->select(object->GetSafeHandle());
}

CPen *CDC::SelectObject(CPen *pen)
{
    return CPen::FromHandle(Select(pen));
}

CBrush *CDC::SelectObject(CBrush *brush)
{
    // FromHandle casts without a check, so this relies on the context returning the previous brush
    // when a brush is selected.
    return CBrush::FromHandle(Select(brush));
}

CFont *CDC::SelectObject(CFont *font)
{
    return CFont::FromHandle(Select(font));
}

CBitmap *CDC::SelectObject(CBitmap *bitmap)
{
    return CBitmap::FromHandle(Select(bitmap));
}

CGdiObject *CDC::SelectObject(CGdiObject *object)
{
    return CGdiObject::FromHandle(Select(object));
}

CGdiObject *CDC::SelectStockObject(int index)
{
    return m_hDC ? CGdiObject::FromHandle(m_hDC->select(::GetStockObject(index))) : nullptr;
}

CPalette *CDC::SelectPalette(CPalette *palette, bool forceBackground)
{
    // A null palette is passed on as a null handle, and the context is not tested here but left to
    // the global function.
    return CPalette::FromHandle(::SelectPalette(m_hDC, palette ? palette->GetSafeHandle() : nullptr, forceBackground));
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    // 0 is also the value of black, so the result alone does not tell a missing context from a
    // black text colour.
    if (!m_hDC)
        return 0;
    return std::exchange(m_hDC->textColor, color);
}

COLORREF CDC::GetTextColor() const
{
    return m_hDC ? m_hDC->textColor : 0;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    if (!m_hDC)
        return 0;
    return std::exchange(m_hDC->bkColor, color);
}

COLORREF CDC::GetBkColor() const
{
    return m_hDC ? m_hDC->bkColor : 0;
}

int CDC::SetBkMode(int mode)
{
    // An unknown mode leaves the current one in place; 0 is neither OPAQUE nor TRANSPARENT and so
    // marks the failure.
    if (!m_hDC || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return std::exchange(m_hDC->bkMode, mode);
}

int CDC::GetBkMode() const
{
    return m_hDC ? m_hDC->bkMode : 0;
}

UINT CDC::SetTextAlign(UINT flags)
{
    if (!m_hDC)
        return 0;
    return std::exchange(m_hDC->textAlign, flags);
}

UINT CDC::GetTextAlign() const
{
    return m_hDC ? m_hDC->textAlign : 0;
}

int CDC::SetStretchBltMode(int mode)
{
    return ::SetStretchBltMode(m_hDC, mode);
}

int CDC::GetStretchBltMode() const
{
    return m_hDC ? m_hDC->stretchBltMode : 0;
}

bool CDC::GetTextMetrics(TEXTMETRIC *metrics) const
{
    if (!m_hDC || !metrics)
        return false;
    *metrics = m_hDC->textMetrics();
    return true;
}

CSize CDC::GetTextExtent(const CString &text) const
{
    return m_hDC ? m_hDC->textExtent(text.ToQString()) : CSize();
}

bool CDC::TextOut(int x, int y, const CString &text)
{
    if (!m_hDC)
        return false;
    m_hDC->textOut(x, y, text.ToQString());
    return true;
}

int CDC::DrawText(const CString &text, const CRect &rect, UINT format)
{
    return m_hDC ? m_hDC->drawText(text.ToQString(), rect, format) : 0;
}

CPoint CDC::MoveTo(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    // Draws nothing; it stores the new position and returns the old one, so that a caller can
    // restore it.
    return std::exchange(m_hDC->position, CPoint(x, y));
}

bool CDC::LineTo(int x, int y)
{
    if (!m_hDC)
        return false;
    m_hDC->lineTo(x, y);
    return true;
}

bool CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!m_hDC)
        return false;
    m_hDC->rectangle(CRect(left, top, right, bottom));
    return true;
}

void CDC::FillRect(const CRect &rect, CBrush *brush)
{
    if (m_hDC && brush)
        m_hDC->fillRect(rect, brush->GetSafeHandle());
}

void CDC::FillSolidRect(const CRect &rect, COLORREF color)
{
    if (m_hDC)
        m_hDC->fillSolidRect(rect, color);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    // Turns position and size into edges: x 10 and width 5 give left 10 and right 15. A negative
    // size gives a rectangle with its edges reversed, which Draw3dRect uses.
    FillSolidRect(CRect(x, y, x + width, y + height), color);
}

void CDC::Draw3dRect(const CRect &rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect.left, rect.top, rect.Width(), rect.Height(), topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left strips stop one unit short, so the corners at top right and bottom left
    // belong to the other colour. For x 0 and width 10 the top strip runs from 0 to 9.
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    // A width of -1 reaches inwards from the right edge, here from 10 back to 9, so the frame
    // stays inside the rectangle.
    FillSolidRect(x + width, y, -1, height, bottomRight);
    FillSolidRect(x, y + height, width, -1, bottomRight);
}

void CDC::DrawFocusRect(const CRect &rect)
{
    // FillSolidRect changes the background colour with each dot, so it is saved here and put back
    // at the end.
    const COLORREF background = GetBkColor();
    const COLORREF dot = GetTextColor();
    for (int x = rect.left; x < rect.right; x += 2) {
        FillSolidRect(x, rect.top, 1, 1, dot);
        // Right and bottom edges are exclusive, so the last row lies at bottom - 1.
        FillSolidRect(x, rect.bottom - 1, 1, 1, dot);
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        FillSolidRect(rect.left, y, 1, 1, dot);
        FillSolidRect(rect.right - 1, y, 1, 1, dot);
    }
    SetBkColor(background);
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC *source, int xSource, int ySource, DWORD rop)
{
    // Only a plain copy is supported; another raster operation is refused before anything is
    // drawn. The source gives just an origin, as the size is that of the target.
    if (!m_hDC || !source || !source->m_hDC || rop != SRCCOPY)
        return false;
    return m_hDC->bitBlt(CRect(x, y, x + width, y + height), *source->m_hDC, CPoint(xSource, ySource));
}

// Needs a context: both callers test for one before they get here.
int CDC::ClipType() const
{
    const std::optional<QRegion> &clip = m_hDC->clipRegion();
    // No clip set means the whole surface, which counts as a single rectangle. That differs from a
    // clip that is set but empty, where nothing can be drawn.
    if (!clip)
        return SIMPLEREGION;
    if (clip->isEmpty())
        return NULLREGION;
    // Cutting a strip out of the middle of a rectangle leaves two rectangles, so the result is
    // then COMPLEXREGION.
    return clip->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::GetClipBox(CRect *rect) const
{
    if (!m_hDC || !rect)
        return RGN_ERROR;
    *rect = m_hDC->clipBox();
    return ClipType();
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    if (!m_hDC)
        return RGN_ERROR;
    m_hDC->excludeClipRect(CRect(left, top, right, bottom));
    return ClipType();
}

int CDC::StartDoc(const CString &documentName)
{
    // The document calls go straight to the surface, whose kind decides the outcome; -1 stands for
    // a missing context.
    return m_hDC ? m_hDC->surface().startDoc(documentName.ToQString()) : -1;
}

int CDC::StartPage()
{
    return m_hDC ? m_hDC->surface().startPage() : -1;
}

int CDC::EndPage()
{
    return m_hDC ? m_hDC->surface().endPage() : -1;
}

int CDC::EndDoc()
{
    return m_hDC ? m_hDC->surface().endDoc() : -1;
}

int CDC::AbortDoc()
{
    return m_hDC ? m_hDC->surface().abortDoc() : -1;
}
