#pragma once

#include "platform/gdi/gdiobjectdata.h"
#include "platform/gdi/textlayout.h"
#include "platform/gdi/wingdi.h"
#include "platform/mfc-core/crect.h"

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QSize>

#include <optional>

class DcMapping;

// Font metrics in logical units, all positive whichever way y grows.
struct FontMetrics {
    double height = 0;
    double ascent = 0;
    double descent = 0;
    double internalLeading = 0;
    double externalLeading = 0;
    double aveCharWidth = 0;
    double maxCharWidth = 0;
};

// What GetDeviceCaps reports, in device pixels. A page has a physical size and the offset of its
// printable area; a screen has neither.
struct DeviceGeometry {
    double dpiX = 96;
    double dpiY = 96;
    QSize pixels{0, 0};
    QSize physicalPixels{0, 0};
    QPoint physicalOffset;
};

// One TextOut or DrawText call as the program made it.
struct TextCall {
    enum Kind { TextOut, DrawText };
    Kind kind = TextOut;
    CPoint point;     // TextOut: the reference point
    CRect rect;       // DrawText: the rectangle
    UINT align = 0;   // the text alignment in effect
    UINT format = 0;  // DrawText: the format
};

struct TextStyle {
    LOGFONT font;
    COLORREF color = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
};

// One laid-out line: its cell starts at topLeft (the upper left corner on the page, in logical
// units) and is width by height logical units.
struct TextRun {
    TextLine line;
    QPointF topLeft;
    double width = 0;
    double height = 0;
};

// A bitmap copied into a logical rectangle (as the program gave it); source already upright.
struct ImageCall {
    CRect rect;
    QImage image;
    QSize sourceSize;
    bool mirrorX = false;
    bool mirrorY = false;
    bool smooth = false;
};

// The device behind a device context: it measures text and draws what the context has resolved.
// The context owns the mapping and the clip region and hands them over once.
class DcSurface
{
public:
    virtual ~DcSurface();

    void setContext(const DcMapping *mapping, const std::optional<QRegion> *clip);

    virtual DeviceGeometry geometry() const = 0;
    virtual FontMetrics fontMetrics(const LOGFONT &font) = 0;
    virtual double textWidth(const LOGFONT &font, const QString &text) = 0;

    // clipRect: DrawText's rectangle when it clips, else null.
    virtual void drawText(const TextCall &call, const TextStyle &style, const QVector<TextRun> &runs,
                          const CRect *clipRect) = 0;
    virtual void drawLine(const CPoint &from, const CPoint &to, const PenSpec &pen) = 0;
    virtual void drawRectangle(const CRect &rect, const PenSpec &pen, const BrushSpec &brush) = 0;
    virtual void fillRect(const CRect &rect, COLORREF color) = 0;
    virtual void drawImage(const ImageCall &call) = 0;

    // The device pixels of a rectangle, for surfaces that keep them (memory bitmaps).
    virtual QImage grab(const QRect &deviceRect) const;
    // A memory surface draws into the bitmap selected into its context (null: a pixel of its own);
    // other surfaces take no bitmap.
    virtual bool selectBitmap(QImage *bitmap);

    // Paged output; a surface without pages refuses StartDoc.
    virtual int startDoc(const QString &documentName);
    virtual int startPage();
    virtual int endPage();
    virtual int endDoc();
    virtual int abortDoc();

protected:
    const DcMapping &mapping() const { return *m_mapping; }
    // The context's clip region in device pixels, or null when it has none.
    const QRegion *clip() const { return m_clip && *m_clip ? &**m_clip : nullptr; }

private:
    const DcMapping *m_mapping = nullptr;
    const std::optional<QRegion> *m_clip = nullptr;
};
