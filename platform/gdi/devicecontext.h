#pragma once

#include "platform/gdi/dcmapping.h"
#include "platform/gdi/dcsurface.h"
#include "platform/gdi/gdiobjectdata.h"
#include "platform/gdi/wingdi.h"
#include "platform/mfc-core/crect.h"
#include "platform/mfc-core/csize.h"

#include <QRegion>

#include <memory>
#include <optional>

// What an HDC names: the state of one device context (mapping, selected objects, text and
// background attributes, current position, clip region) and the rules GDI draws by, on a surface.
class DeviceContext
{
public:
    DeviceContext(std::unique_ptr<DcSurface> surface, bool printing);
    ~DeviceContext();
    DeviceContext(const DeviceContext &) = delete;
    DeviceContext &operator=(const DeviceContext &) = delete;

    DcSurface &surface() { return *m_surface; }
    const DcMapping &mapping() const { return m_mapping; }
    DcMapping &mapping() { return m_mapping; }
    bool isPrinting() const { return m_printing; }
    int deviceCaps(int index) const;

    // Returns the object of the same kind selected before, or null when that one was deleted
    // while selected and is gone now.
    HGDIOBJ select(HGDIOBJ object);

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int stretchBltMode = BLACKONWHITE;
    CPoint position;

    // In device pixels; the whole device when there is none.
    const std::optional<QRegion> &clipRegion() const { return m_clip; }
    void setClipRegion(const QRegion &deviceRegion) { m_clip = deviceRegion; }
    CRect clipBox() const;
    void excludeClipRect(const CRect &rect);

    FontMetrics fontMetrics();
    TEXTMETRIC textMetrics();
    CSize textExtent(const QString &text);
    void textOut(int x, int y, const QString &text);
    int drawText(const QString &text, const CRect &rect, UINT format);

    void lineTo(int x, int y);
    void rectangle(const CRect &rect);
    void fillRect(const CRect &rect, HGDIOBJ brush);
    void fillSolidRect(const CRect &rect, COLORREF color);
    bool bitBlt(const CRect &destination, DeviceContext &source, const CPoint &sourceOrigin);
    // The source rectangle is in bitmap pixels, counted from the bottom row in a bottom-up bitmap.
    int stretchDIBits(const CRect &destination, const CRect &source, const void *bits, const BITMAPINFO *info);

private:
    HGDIOBJ *slot(GdiObjectKind kind);
    const LOGFONT &font() const { return m_font->font(); }
    TextStyle textStyle() const;
    // The upper left corner of a text cell whose reference point lies as the text alignment says.
    QPointF cellTopLeft(const QPointF &reference, double width, const FontMetrics &metrics) const;
    // An axis mirrors when the destination's extent on the device and the source's differ in sign.
    void setMirrors(ImageCall *call, const QSize &sourceExtent) const;

    std::unique_ptr<DcSurface> m_surface;
    DcMapping m_mapping;
    bool m_printing;
    std::optional<QRegion> m_clip;
    HGDIOBJ m_pen;
    HGDIOBJ m_brush;
    HGDIOBJ m_font;
    HGDIOBJ m_bitmap;
    HGDIOBJ m_palette;
};
