/*
 * Draws list headings with a sort arrow. SetSortImage stores the column and direction and makes
 * the heading owner-drawn; DrawItem then paints background, caption and, for the stored column
 * only, the arrow. A column marked earlier keeps its owner-drawn style and so comes through
 * DrawItem too, just without an arrow.
 */
#include "ramvero/controls/cheaderctrlex.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/syscolor.h"

#include <QFontMetrics>
#include <QPainter>

#include <initializer_list>

namespace {

// Takes at least one point. Each line includes both of its ends, so neighbouring lines share a
// pixel.
void drawPolyline(QPainter &painter, int colorIndex, std::initializer_list<QPoint> points)
{
    painter.setPen(QPen(ToQColor(GetSysColor(colorIndex)), 1));
    const QPoint *from = points.begin();
    for (const QPoint *to = from + 1; to != points.end(); from = to, ++to)
        painter.drawLine(*from, *to);
}

Qt::Alignment alignmentOf(int format)
{
    if (format & HDF_CENTER)
        return Qt::AlignHCenter;
    if (format & HDF_RIGHT)
        return Qt::AlignRight;
    // Left alignment has no bit of its own; it is the absence of the other two.
    return Qt::AlignLeft;
}

} // namespace

int CHeaderCtrlEx::SetSortImage(int column, bool ascending)
{
    const int previous = m_nSortCol;
    m_nSortCol = column;
    m_bSortAsc = ascending;
    HDITEM item;
    // Only the format is read and written back, so text and width stay as they are, and the added
    // flag keeps the alignment.
    item.mask = HDI_FORMAT;
    if (GetItem(column, &item)) {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(column, &item);
    }
    Invalidate();
    return previous;
}

void CHeaderCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    QPainter &painter = *lpDrawItemStruct->hDC;
    const CRect item = lpDrawItemStruct->rcItem;
    const int column = int(lpDrawItemStruct->itemID);
    // Paired with restore() at the end, so that clipping, font and pen do not carry over to
    // whatever is painted next.
    painter.save();
    painter.setClipRect(item.ToQRect());
    painter.fillRect(item.ToQRect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
    painter.setFont(font());
    const QFontMetrics metrics(painter.font());
    // Two space widths: the unit for the margins and the arrow, which thus grow with the font.
    const int o = 2 * metrics.horizontalAdvance(QLatin1Char(' '));

    // Zero-filled, so the caption is empty if GetItem supplies nothing.
    char text[255] = {};
    HDITEM heading;
    heading.mask = HDI_TEXT | HDI_FORMAT;
    heading.pszText = text;
    heading.cchTextMax = sizeof text;
    GetItem(column, &heading);

    CRect label = item;
    // The heading is being pressed.
    if (lpDrawItemStruct->itemState == ODS_SELECTED) {
        label.left += 1;
        label.right += 1;
        label.top += 2;
    }
    label.left += o;
    label.right -= o;
    // Room for the arrow: with `o` at 6 and a heading from 0 to 100, the label ends at 82 instead
    // of 94, and the arrow starts at 83.
    if (column == m_nSortCol)
        label.right -= 2 * o;
    if (label.left < label.right) {
        const QString caption = CString::FromCp1252(text, int(qstrlen(text))).ToQString();
        painter.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
        painter.drawText(label.ToQRect(), int(alignmentOf(heading.fmt) | Qt::AlignVCenter | Qt::TextSingleLine),
                         metrics.elidedText(caption, Qt::ElideRight, label.Width()));
    }

    if (column == m_nSortCol) {
        const int r = item.right;
        const int b = item.bottom;
        if (m_bSortAsc) {
            // The highlight draws the right side and the base, the shadow the left side. The
            // heights count from 0, which relies on the heading starting at the top of the
            // control.
            drawPolyline(painter, COLOR_BTNHIGHLIGHT, {{r - 2 * o, o - 1}, {r - 3 * o / 2, b - o}, {r - 5 * o / 2 - 2, b - o}});
            drawPolyline(painter, COLOR_BTNSHADOW, {{r - 5 * o / 2 - 1, b - o - 1}, {r - 2 * o, o - 2}});
        } else {
            drawPolyline(painter, COLOR_BTNHIGHLIGHT, {{r - 3 * o / 2, o - 1}, {r - 2 * o - 1, b - o + 1}});
            drawPolyline(painter, COLOR_BTNSHADOW, {{r - 2 * o - 1, b - o}, {r - 5 * o / 2 - 1, o - 1}, {r - 3 * o / 2, o - 1}});
        }
    }
    painter.restore();
}
