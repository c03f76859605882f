/*
 * Paints a whole tab control itself, from the background to the captions. SubclassWindow attaches
 * the control and switches it to owner drawing; from then on paintEvent asks it for its tab
 * rectangles, selection and captions at each repaint and keeps no copy of them. The painting order
 * matters, since later parts cover earlier ones.
 */
#include "ramvero/controls/ctabctrlex.h"

#include "platform/mfc-ui/syscolor.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

const QColor paleYellow(254, 254, 220);
constexpr int captionLength = 48;

// A frame of one pixel, one colour at the top and left, another at the bottom and right; the
// rectangle's right and bottom edges lie just outside it.
void draw3dRect(QPainter &painter, const CRect &rect, const QColor &topLeft, const QColor &bottomRight)
{
    // The top and left lines stop one pixel short, which leaves the top right and bottom left
    // corners to the second colour. A rectangle from 0 to 10 has its last column at 9.
    const int width = rect.Width();
    const int height = rect.Height();
    painter.fillRect(rect.left, rect.top, width - 1, 1, topLeft);
    painter.fillRect(rect.left, rect.top, 1, height - 1, topLeft);
    painter.fillRect(rect.right - 1, rect.top, 1, height, bottomRight);
    painter.fillRect(rect.left, rect.bottom - 1, width, 1, bottomRight);
}

// The raised outer frame and the sunken one inside it.
void drawFrames(QPainter &painter, CRect rect)
{
    const QColor light = ToQColor(GetSysColor(COLOR_3DLIGHT));
    const QColor shadow = ToQColor(GetSysColor(COLOR_BTNSHADOW));
    draw3dRect(painter, rect, light, shadow);
    // The rectangle is a copy, so the caller's stays as it was.
    rect.DeflateRect(1, 1);
    draw3dRect(painter, rect, shadow, light);
}

} // namespace

bool CTabCtrlEx::SubclassWindow(QWidget *tabs)
{
    if (!CTabCtrl::SubclassWindow(tabs))
        return false;
    ModifyStyle(0, TCS_OWNERDRAWFIXED);
    return true;
}

CString CTabCtrlEx::GetCaption(int index) const
{
    // One byte more than the limit holds the terminating zero, and cchTextMax counts it too: a
    // caption of 60 characters comes back with 48.
    char caption[captionLength + 1] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    GetItem(index, &item);
    return CString::FromCp1252(caption, int(qstrlen(caption)));
}

void CTabCtrlEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    CRect client;
    GetClientRect(&client);
    painter.fillRect(client.ToQRect(), paleYellow);
    // Without a tab there is no rectangle to tell where the display area begins, so only the
    // background is painted.
    if (GetItemCount() == 0)
        return;

    CRect first;
    GetItemRect(0, &first);
    CRect display = client;
    display.top = first.bottom;
    // Drawn before the tabs, whose frames reach over its top edge.
    drawFrames(painter, display);

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    painter.setFont(font);
    // Measures with the font the painter uses, so that the shortened captions fit.
    const QFontMetrics metrics(font);
    for (int index = 0; index < GetItemCount(); ++index) {
        CRect tab;
        GetItemRect(index, &tab);
        const bool selected = index == GetCurSel();
        painter.fillRect(tab.ToQRect(), paleYellow);
        CRect frame = tab;
        // The two extra rows lie on the display area's double frame. With a tab bottom at 20 these
        // are rows 20 and 21, which the selected tab then paints over between its side lines to
        // open the edge.
        frame.bottom += 2;
        if (!selected)
            frame.DeflateRect(2, 0);
        drawFrames(painter, frame);
        if (selected) {
            // Joins the tab to the display area.
            painter.fillRect(tab.left + 2, tab.bottom, tab.Width() - 4, 2, paleYellow);
        }
        CRect caption = tab;
        caption.DeflateRect(4, 2);
        painter.setPen(selected ? QColor(0, 0, 255) : QColor(Qt::black));
        painter.drawText(caption.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine,
                         metrics.elidedText(GetCaption(index).ToQString(), Qt::ElideRight, caption.Width()));
        // The focus, reached by Tab, is the dotted frame around the selected caption.
        if (selected && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // Set after initFrom, which puts in the rectangle of the whole control.
            focus.rect = caption.ToQRect();
            focus.backgroundColor = paleYellow;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}
