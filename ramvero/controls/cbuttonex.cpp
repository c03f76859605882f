/*
 * Paints a push button by hand and tracks whether the mouse is over it. SubclassDlgItem switches
 * the control to owner drawing, which brings its painting to DrawItem. OnMouseMove keeps m_bHover
 * up to date and repaints on a change, and DrawItem reads it to choose the frame. The hover state
 * lasts as long as the mouse capture that OnMouseMove takes, since only the capture reports moves
 * outside the button.
 */
#include "ramvero/controls/cbuttonex.h"

#include "platform/mfc-ui/syscolor.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

#include <initializer_list>

namespace {

const QColor face(208, 235, 219);
const QColor caption(0, 0, 136);

// A path of horizontal and vertical lines as Windows draws it with MoveTo and LineTo: each line
// ends just before its end point, which the next line starts from.
void drawPath(QPainter &painter, int colorIndex, std::initializer_list<QPoint> points)
{
    const QColor color = ToQColor(GetSysColor(colorIndex));
    const QPoint *from = points.begin();
    // The list needs at least one point, as the loop starts from the second.
    for (const QPoint *to = from + 1; to != points.end(); from = to, ++to) {
        if (from->y() == to->y()) {
            // Going right from 0 to 10 fills 0 to 9, going left from 10 to 0 fills 10 down to 1.
            // The corners given to QRect are both inclusive.
            const int left = qMin(from->x(), to->x() + 1);
            const int right = qMax(from->x(), to->x() - 1);
            painter.fillRect(QRect(QPoint(left, from->y()), QPoint(right, from->y())), color);
        } else {
            const int top = qMin(from->y(), to->y() + 1);
            const int bottom = qMax(from->y(), to->y() - 1);
            painter.fillRect(QRect(QPoint(from->x(), top), QPoint(from->x(), bottom)), color);
        }
    }
}

} // namespace

CButtonEx::CButtonEx()
{
    // Without tracking, Qt reports moves only while a mouse button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

bool CButtonEx::SubclassDlgItem(UINT id, CWnd *parent)
{
    if (!CButton::SubclassDlgItem(id, parent))
        return false;
    ModifyStyle(0, BS_OWNERDRAW);
    return true;
}

void CButtonEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    QPainter &painter = *lpDrawItemStruct->hDC;
    // The right and bottom edges lie just outside the rectangle, so the last visible pixels are at
    // r - 1 and b - 1.
    const CRect item = lpDrawItemStruct->rcItem;
    const int l = item.left;
    const int t = item.top;
    const int r = item.right;
    const int b = item.bottom;
    const bool pressed = lpDrawItemStruct->itemState & ODS_SELECTED;
    const bool disabled = lpDrawItemStruct->itemState & ODS_DISABLED;

    painter.fillRect(item.ToQRect(), face);
    if (pressed) {
        drawPath(painter, COLOR_BTNSHADOW, {{l, b - 1}, {l, t}, {r, t}});
        // Ends at t - 1 so that the pixel at t is still drawn. It comes second and therefore
        // decides the colour of the corners shared with the first path.
        drawPath(painter, COLOR_BTNHIGHLIGHT, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}});
    } else if (m_bHover) {
        drawPath(painter, COLOR_BTNHIGHLIGHT, {{l, b - 1}, {l, t}, {r, t}});
        drawPath(painter, COLOR_3DDKSHADOW, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}});
        // The second frame, one pixel inside the first.
        drawPath(painter, COLOR_3DLIGHT, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 1, t + 1}});
        drawPath(painter, COLOR_BTNSHADOW, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}});
    } else {
        drawPath(painter, COLOR_BTNHIGHLIGHT, {{l, b - 1}, {l, t}, {r, t}});
        drawPath(painter, COLOR_BTNSHADOW, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}});
    }

    const QString text = this->text();
    if (!text.isEmpty()) {
        CRect textRect = item;
        // The caption sits one pixel high; the shift for a pressed button then leaves it one pixel
        // to the right at normal height.
        textRect.OffsetRect(0, -1);
        if (pressed)
            textRect.OffsetRect(1, 1);
        const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
        painter.setFont(font());
        // The white copy must come first: the grey text covers it except for an edge at the lower
        // right, which makes it look engraved.
        if (disabled) {
            CRect embossed = textRect;
            embossed.OffsetRect(1, 1);
            painter.setPen(Qt::white);
            painter.drawText(embossed.ToQRect(), flags, text);
            painter.setPen(ToQColor(GetSysColor(COLOR_GRAYTEXT)));
        } else {
            painter.setPen(caption);
        }
        painter.drawText(textRect.ToQRect(), flags, text);
    }

    if (lpDrawItemStruct->itemState & ODS_FOCUS) {
        CRect focus = item;
        // Three pixels keep the focus frame clear of the two-pixel hover frame.
        focus.DeflateRect(3, 3);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = focus.ToQRect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CButtonEx::OnMouseMove(UINT, CPoint point)
{
    // Starts hovering only if the button's owner is the active window, so buttons of inactive
    // windows stay flat.
    if (!m_bHover && GetCapture() != this && GetActiveWindow() && GetActiveWindow() == GetOwner()) {
        SetCapture();
        m_bHover = true;
        Invalidate();
        UpdateWindow();
        return;
    }
    CRect client;
    GetClientRect(&client);
    // Reached outside the button only through the capture, which must be given up here or other
    // windows would get no mouse input.
    if (!client.PtInRect(point)) {
        m_bHover = false;
        Invalidate();
        UpdateWindow();
        ReleaseCapture();
    }
}
