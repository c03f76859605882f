#pragma once

#include "platform/gdi/wingdi.h"

#include <QImage>
#include <QVector>

#include <memory>

class CGdiObject;

enum class GdiObjectKind { Pen, Brush, Font, Bitmap, Palette };

struct PenSpec {
    int style = PS_SOLID;
    int width = 0;   // logical units; 0 and 1 draw one device pixel wide
    COLORREF color = RGB(0, 0, 0);
};

struct BrushSpec {
    UINT style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);
};

// What a GDI handle points to: one pen, brush, font, bitmap or palette. A device context that has
// it selected keeps it alive, so deleting it while selected frees it only once it is deselected.
class GdiObjectData
{
public:
    static HGDIOBJ createPen(const PenSpec &pen);
    static HGDIOBJ createBrush(const BrushSpec &brush);
    static HGDIOBJ createFont(const LOGFONT &font);
    static HGDIOBJ createBitmap(const QImage &image);
    static HGDIOBJ createPalette(const QVector<PALETTEENTRY> &entries);

    // Null for an index that names no stock object.
    static HGDIOBJ stock(int index);
    // The one-pixel bitmap a memory device context starts with.
    static HGDIOBJ defaultBitmap();

    // False for a null handle; stock objects are never freed.
    static bool destroy(HGDIOBJ object);
    static void retain(HGDIOBJ object);
    // False when the object was freed by this release (it had been deleted while selected).
    static bool release(HGDIOBJ object);

    GdiObjectKind kind() const { return m_kind; }
    const PenSpec &pen() const { return m_pen; }
    const BrushSpec &brush() const { return m_brush; }
    const LOGFONT &font() const { return m_font; }
    QImage &bitmap() { return m_bitmap; }
    const QVector<PALETTEENTRY> &palette() const { return m_palette; }

    // The MFC object for the handle: the one that owns it, else one kept by the handle itself.
    CGdiObject *wrapper();
    CGdiObject *owner() const { return m_owner; }
    void setOwner(CGdiObject *owner) { m_owner = owner; }

    ~GdiObjectData();

private:
    explicit GdiObjectData(GdiObjectKind kind);

    GdiObjectKind m_kind;
    PenSpec m_pen;
    BrushSpec m_brush;
    LOGFONT m_font;
    QImage m_bitmap;
    QVector<PALETTEENTRY> m_palette;
    bool m_stock = false;
    bool m_deletePending = false;
    int m_selections = 0;
    CGdiObject *m_owner = nullptr;
    std::unique_ptr<CGdiObject> m_temporaryWrapper;
};
