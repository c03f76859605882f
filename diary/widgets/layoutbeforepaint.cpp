#include "diary/widgets/layoutbeforepaint.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QWidget>

LayoutBeforePaint::LayoutBeforePaint(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void LayoutBeforePaint::beforeNextPaint(QWidget *window)
{
    if (!window->findChild<LayoutBeforePaint *>(QString(), Qt::FindDirectChildrenOnly))
        new LayoutBeforePaint(window);
}

bool LayoutBeforePaint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::UpdateRequest)
        return QObject::eventFilter(watched, event);
    // Inner layouts first: each one laid out asks its parent's again. An item view lays out its rows a turn
    // after its model changed, and repaints itself whole then, after the paint to come.
    const QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
    for (auto widget = widgets.crbegin(); widget != widgets.crend(); ++widget) {
        if (!(*widget)->isVisible())
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(*widget); view && !qobject_cast<QHeaderView *>(view))
            view->doItemsLayout();
        if ((*widget)->layout())
            (*widget)->layout()->activate();
    }
    if (m_window->layout())
        m_window->layout()->activate();
    m_window->removeEventFilter(this);
    // No longer the window's: asked again before it is deleted, the window gets a new one.
    setParent(nullptr);
    deleteLater();
    return false;
}
