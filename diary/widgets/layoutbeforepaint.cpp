#include "diary/widgets/layoutbeforepaint.h"

#include <QEvent>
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
    // Inner layouts first: each one laid out asks its parent's again.
    const QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
    for (auto widget = widgets.crbegin(); widget != widgets.crend(); ++widget) {
        if ((*widget)->layout() && (*widget)->isVisible())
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
