/*
 * Manages the life of the objects behind GDI handles. The create functions return a heap object as
 * the handle; retain and release count the contexts that have it selected, and destroy either
 * frees it or leaves that to the last release. Stock objects stay with static owners, and destroy
 * leaves them alone. A handle and its MFC wrapper point at each other, so the destructor has to
 * cut both links.
 */
#include "platform/gdi/gdiobjectdata.h"

#include "platform/gdi/cbitmap.h"
#include "platform/gdi/cbrush.h"
#include "platform/gdi/cfont.h"
#include "platform/gdi/cpalette.h"
#include "platform/gdi/cpen.h"

#include <array>
#include <cstring>

namespace {

LOGFONT stockFont(const char *face, LONG height, LONG weight)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The stock array is indexed by the stock number itself, and DEFAULT_GUI_FONT is the highest slot
// filled.
constexpr int StockCount = DEFAULT_GUI_FONT + 1;

} // namespace

GdiObjectData::GdiObjectData(GdiObjectKind kind) : m_kind(kind) {}

GdiObjectData::~GdiObjectData()
{
    // The temporary wrapper lets go of the handle before it is destroyed with this object's
    // members.
    if (m_temporaryWrapper)
        m_temporaryWrapper->Detach();
    // The owner outlives the handle here, so its pointer is cleared rather than left dangling.
    if (m_owner)
        m_owner->m_hObject = nullptr;
}

HGDIOBJ GdiObjectData::createPen(const PenSpec &pen)
{
    auto *data = new GdiObjectData(GdiObjectKind::Pen);
    data->m_pen = pen;
    return data;
}

HGDIOBJ GdiObjectData::createBrush(const BrushSpec &brush)
{
    auto *data = new GdiObjectData(GdiObjectKind::Brush);
    data->m_brush = brush;
    return data;
}

HGDIOBJ GdiObjectData::createFont(const LOGFONT &font)
{
    auto *data = new GdiObjectData(GdiObjectKind::Font);
    data->m_font = font;
    // Ends the name even when the caller filled the whole array, since GdiRecord::faceName reads
    // up to a terminator.
    data->m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return data;
}

HGDIOBJ GdiObjectData::createBitmap(const QImage &image)
{
    auto *data = new GdiObjectData(GdiObjectKind::Bitmap);
    data->m_bitmap = image;
    return data;
}

HGDIOBJ GdiObjectData::createPalette(const QVector<PALETTEENTRY> &entries)
{
    auto *data = new GdiObjectData(GdiObjectKind::Palette);
    data->m_palette = entries;
    return data;
}

HGDIOBJ GdiObjectData::stock(int index)
{
    // Built once, on the first call, so later calls for an index return the same handle.
    static const std::array<std::unique_ptr<GdiObjectData>, StockCount> objects = [] {
        std::array<std::unique_ptr<GdiObjectData>, StockCount> made;
        const auto brush = [](COLORREF color, UINT style) {
            return std::unique_ptr<GdiObjectData>(createBrush(BrushSpec{style, color}));
        };
        const auto pen = [](COLORREF color, int style) {
            return std::unique_ptr<GdiObjectData>(createPen(PenSpec{style, 0, color}));
        };
        made[WHITE_BRUSH] = brush(RGB(255, 255, 255), BS_SOLID);
        made[BLACK_BRUSH] = brush(RGB(0, 0, 0), BS_SOLID);
        made[NULL_BRUSH] = brush(RGB(0, 0, 0), BS_NULL);
        made[WHITE_PEN] = pen(RGB(255, 255, 255), PS_SOLID);
        made[BLACK_PEN] = pen(RGB(0, 0, 0), PS_SOLID);
        made[NULL_PEN] = pen(RGB(0, 0, 0), PS_NULL);
        made[SYSTEM_FONT].reset(createFont(stockFont("System", 16, FW_BOLD)));
        made[DEFAULT_GUI_FONT].reset(createFont(stockFont("MS Shell Dlg", -11, FW_NORMAL)));
        made[DEFAULT_PALETTE].reset(createPalette({{0, 0, 0, 0}, {255, 255, 255, 0}}));
        // Marks the filled slots in one pass; a newly added stock object is covered without
        // further code. Unfilled slots stay null, and stock returns null for them.
        for (auto &object : made) {
            if (object)
                object->m_stock = true;
        }
        return made;
    }();
    if (index < 0 || index >= StockCount)
        return nullptr;
    return objects[index].get();
}

HGDIOBJ GdiObjectData::defaultBitmap()
{
    static const std::unique_ptr<GdiObjectData> bitmap = [] {
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(Qt::black);
        std::unique_ptr<GdiObjectData> made(createBitmap(pixel));
        // Each memory context can share this bitmap, so it must survive a destroy call like the
        // other stock objects.
        made->m_stock = true;
        return made;
    }();
    return bitmap.get();
}

// Deleting a selected object succeeds at once but frees it later: with one selection, destroy sets
// m_deletePending and returns true, and the release that brings the count to 0 deletes it.
bool GdiObjectData::destroy(HGDIOBJ object)
{
    if (!object)
        return false;
    // Reports success without freeing, so callers may delete a stock handle like their own.
    if (object->m_stock)
        return true;
    if (object->m_selections > 0) {
        object->m_deletePending = true;
        return true;
    }
    delete object;
    return true;
}

// Each call needs one matching release, or a pending deletion is never carried out.
void GdiObjectData::retain(HGDIOBJ object)
{
    if (object)
        ++object->m_selections;
}

bool GdiObjectData::release(HGDIOBJ object)
{
    if (!object)
        return false;
    --object->m_selections;
    // After this deletion the handle is dangling, which the false result tells the caller. Stock
    // objects are counted too but never become pending, because destroy returns before marking
    // them.
    if (object->m_selections == 0 && object->m_deletePending) {
        delete object;
        return false;
    }
    return true;
}

CGdiObject *GdiObjectData::wrapper()
{
    if (m_owner)
        return m_owner;
    // Made on first use and then kept, so repeated calls return the same wrapper until the handle
    // goes.
    if (!m_temporaryWrapper) {
        // The cases cover each GdiObjectKind; a new kind needs one here, or the assignment below
        // dereferences null.
        switch (m_kind) {
        case GdiObjectKind::Pen: m_temporaryWrapper = std::make_unique<CPen>(); break;
        case GdiObjectKind::Brush: m_temporaryWrapper = std::make_unique<CBrush>(); break;
        case GdiObjectKind::Font: m_temporaryWrapper = std::make_unique<CFont>(); break;
        case GdiObjectKind::Bitmap: m_temporaryWrapper = std::make_unique<CBitmap>(); break;
        case GdiObjectKind::Palette: m_temporaryWrapper = std::make_unique<CPalette>(); break;
        }
        // Wraps without owning: the wrapper goes when the handle goes.
        m_temporaryWrapper->m_hObject = this;
    }
    return m_temporaryWrapper.get();
}
