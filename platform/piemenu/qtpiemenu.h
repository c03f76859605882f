#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

namespace platform::piemenu {

// A circular popup menu: its items are sectors of a ring, in insertion order clockwise from the top, each
// showing its icon. A click on an enabled sector closes the menu and calls the item's slot; disabled sectors
// are drawn greyed and do nothing. Hidden until popup().
class QtPieMenu : public QWidget
{
    Q_OBJECT

public:
    QtPieMenu(const QString &title, QWidget *parent = nullptr);

    void setInnerRadius(int radius);
    int innerRadius() const;
    void setOuterRadius(int radius);
    int outerRadius() const;

    // Appends an item whose activation calls member (a SLOT() of receiver, without arguments); its index.
    int insertItem(const QIcon &icon, QObject *receiver, const char *member);
    int count() const;
    QIcon itemIcon(int index) const;
    void setItemEnabled(int index, bool enabled);
    bool isItemEnabled(int index) const;

    // Shows the menu centred on pos (global coordinates).
    void popup(const QPoint &pos);

    // The item whose sector holds pos (widget coordinates); -1 in the centre and outside the ring.
    int itemAt(const QPoint &pos) const;
    // What a click on the item does: closes the menu and calls the slot; a disabled item or an index out of
    // range does nothing.
    void activateItem(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Item {
        QIcon icon;
        QPointer<QObject> receiver;
        QByteArray member;
        bool enabled = true;
    };

    // Resizes the widget and its circular mask to the outer radius.
    void updateShape();
    QPointF centre() const;
    // The sector's angles in degrees, counter-clockwise from three o'clock as QPainterPath takes them.
    qreal sectorStart(int index) const;
    qreal sectorSpan() const;
    void setHighlighted(int index);

    QVector<Item> m_items;
    int m_innerRadius = 10;
    int m_outerRadius = 75;
    int m_highlighted = -1;
};

} // namespace platform::piemenu
