/*
 * Draws and runs a round popup whose items divide the circle equally. Painting takes its angles
 * from sectorStart and sectorSpan, while itemAt does the reverse and turns a point into an item,
 * so both must agree on where item 0 lies. Mouse moves set the highlight; a release over the ring
 * goes to activateItem, which hides the menu and calls the slot through Qt's meta-object system.
 */
#include "platform/piemenu/qtpiemenu.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtDebug>

#include <cmath>

namespace platform::piemenu {

namespace {

// The largest icon drawn in a sector, in pixels.
const int MaximumIconSize = 24;

// Gives an invalid method for a null receiver, for a text too short to hold a signature and for an
// unknown name, so callers need only test isValid().
QMetaMethod methodOf(const QObject *receiver, const QByteArray &member)
{
    // SLOT() and SIGNAL() put a code digit before the signature.
    if (!receiver || member.size() < 2)
        return QMetaMethod();
    const QMetaObject *meta = receiver->metaObject();
    return meta->method(meta->indexOfMethod(QMetaObject::normalizedSignature(member.constData() + 1)));
}

} // namespace

QtPieMenu::QtPieMenu(const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setWindowTitle(title);
    // Without tracking, Qt reports moves only while a button is held, and the highlight would not
    // follow a hovering mouse.
    setMouseTracking(true);
    updateShape();
}

void QtPieMenu::setInnerRadius(int radius)
{
    // A radius above the outer one is stored as it is: paintEvent limits it for drawing, and
    // itemAt then finds no item anywhere.
    m_innerRadius = qMax(0, radius);
    update();
}

int QtPieMenu::innerRadius() const
{
    return m_innerRadius;
}

void QtPieMenu::setOuterRadius(int radius)
{
    m_outerRadius = qMax(1, radius);
    updateShape();
}

int QtPieMenu::outerRadius() const
{
    return m_outerRadius;
}

int QtPieMenu::insertItem(const QIcon &icon, QObject *receiver, const char *member)
{
    Item item;
    item.icon = icon;
    item.receiver = receiver;
    item.member = member;
    // A missing method only causes a warning; the item is still added, and a click on it closes
    // the menu without a call.
    if (!methodOf(receiver, item.member).isValid())
        qWarning() << "QtPieMenu: no method" << member << "to call";
    m_items << item;
    update();
    return m_items.size() - 1;
}

int QtPieMenu::count() const
{
    return m_items.size();
}

QIcon QtPieMenu::itemIcon(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).icon : QIcon();
}

void QtPieMenu::setItemEnabled(int index, bool enabled)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items[index].enabled = enabled;
    update();
}

bool QtPieMenu::isItemEnabled(int index) const
{
    return index >= 0 && index < m_items.size() && m_items.at(index).enabled;
}

void QtPieMenu::popup(const QPoint &pos)
{
    // Clears a highlight left over from the last time the menu was shown.
    m_highlighted = -1;
    move(pos - QPoint(width() / 2, height() / 2));
    show();
}

int QtPieMenu::itemAt(const QPoint &pos) const
{
    const QPointF offset = QPointF(pos) - centre();
    const qreal distance = std::hypot(offset.x(), offset.y());
    if (m_items.isEmpty() || distance < m_innerRadius || distance > m_outerRadius)
        return -1;
    // Widget y grows downwards, so it is negated to get angles that run counter-clockwise from
    // three o'clock.
    const qreal angle = std::atan2(-offset.y(), offset.x()) * 180.0 / M_PI;
    // Degrees clockwise from the start of item 0's sector.
    qreal clockwise = std::fmod(90.0 + sectorSpan() / 2 - angle, 360.0);
    // fmod keeps the sign of its first operand. With four items, a point on the left has angle
    // 180, giving 135 - 180 = -45, which becomes 315 and, divided by 90, item 3.
    if (clockwise < 0)
        clockwise += 360.0;
    // Rounding can bring the angle up to a full 360 degrees, which would give an index one past
    // the last item.
    return qMin(int(clockwise / sectorSpan()), m_items.size() - 1);
}

void QtPieMenu::activateItem(int index)
{
    if (!isItemEnabled(index))
        return;
    // A copy, because the called slot may change the item list.
    const Item item = m_items.at(index);
    // Hidden before the call, so that a slot opening a window does not do so under an open popup.
    hide();
    // The QPointer turns null once the receiver is destroyed, and the method then comes back
    // invalid.
    const QMetaMethod method = methodOf(item.receiver, item.member);
    if (method.isValid())
        method.invoke(item.receiver, Qt::DirectConnection);
}

void QtPieMenu::updateShape()
{
    // The odd side leaves a middle pixel: radius 75 gives 151 pixels, 75 on either side of it.
    const int side = 2 * m_outerRadius + 1;
    setFixedSize(side, side);
    setMask(QRegion(0, 0, side, side, QRegion::Ellipse));
    update();
}

QPointF QtPieMenu::centre() const
{
    return QPointF(width() / 2.0, height() / 2.0);
}

qreal QtPieMenu::sectorSpan() const
{
    // The full circle for an empty menu avoids a division by zero.
    return m_items.isEmpty() ? 360.0 : 360.0 / m_items.size();
}

qreal QtPieMenu::sectorStart(int index) const
{
    // Sectors are centred on their direction. With four items, item 0 runs from 45 to 135 degrees
    // around the top and item 1 from -45 to 45 on the right.
    return 90.0 + sectorSpan() / 2 - (index + 1) * sectorSpan();
}

void QtPieMenu::setHighlighted(int index)
{
    if (index == m_highlighted)
        return;
    m_highlighted = index;
    update();
}

void QtPieMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF middle = centre();
    // Half a pixel less keeps the outline inside the widget.
    const qreal outer = m_outerRadius - 0.5;
    const qreal inner = qMin<qreal>(m_innerRadius, outer);
    const QRectF outerRect(middle.x() - outer, middle.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerRect(middle.x() - inner, middle.y() - inner, 2 * inner, 2 * inner);

    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().window());
    painter.drawEllipse(outerRect);

    const qreal iconRadius = (inner + outer) / 2;
    // Icons take at most 70 percent of the ring's width: radii 10 and 75 give int(64.5 * 0.7) =
    // 45, cut to 24.
    const int iconSize = qMin(MaximumIconSize, int((outer - inner) * 0.7));
    for (int index = 0; index < m_items.size(); ++index) {
        const Item &item = m_items.at(index);
        const qreal start = sectorStart(index);
        QPainterPath sector;
        sector.arcMoveTo(outerRect, start);
        sector.arcTo(outerRect, start, sectorSpan());
        // Runs back along the inner edge in the opposite direction; arcTo joins the two arcs with
        // a straight side, and closing the path adds the other.
        sector.arcTo(innerRect, start + sectorSpan(), -sectorSpan());
        sector.closeSubpath();
        QColor fill = palette().color(QPalette::Button);
        // Tested before the highlight, so a disabled sector keeps its grey whatever m_highlighted
        // holds.
        if (!item.enabled)
            fill = palette().color(QPalette::Disabled, QPalette::Window).darker(110);
        else if (index == m_highlighted)
            fill = palette().color(QPalette::Highlight);
        painter.setBrush(fill);
        painter.drawPath(sector);

        const qreal middleAngle = (start + sectorSpan() / 2) * M_PI / 180.0;
        const QPointF iconCentre = middle + QPointF(std::cos(middleAngle), -std::sin(middleAngle)) * iconRadius;
        const QRect iconRect(int(iconCentre.x() - iconSize / 2.0), int(iconCentre.y() - iconSize / 2.0), iconSize,
                             iconSize);
        item.icon.paint(&painter, iconRect, Qt::AlignCenter, item.enabled ? QIcon::Normal : QIcon::Disabled);
    }
}

void QtPieMenu::mouseMoveEvent(QMouseEvent *event)
{
    const int index = itemAt(event->pos());
    setHighlighted(isItemEnabled(index) ? index : -1);
}

void QtPieMenu::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = itemAt(event->pos());
    // A release on a disabled sector also ends here, and the menu stays open.
    if (index >= 0) {
        activateItem(index);
        return;
    }
    // The release of the press that opened the menu lands in its centre and leaves it open.
    const QPointF offset = QPointF(event->pos()) - centre();
    if (std::hypot(offset.x(), offset.y()) > m_innerRadius)
        hide();
}

void QtPieMenu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

void QtPieMenu::leaveEvent(QEvent *event)
{
    setHighlighted(-1);
    QWidget::leaveEvent(event);
}

} // namespace platform::piemenu
