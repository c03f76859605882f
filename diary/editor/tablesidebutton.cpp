#include "diary/editor/tablesidebutton.h"

#include <QKeyEvent>

TableSideButton::TableSideButton(QWidget *parent)
    : QToolButton(parent)
{
}

void TableSideButton::keyPressEvent(QKeyEvent *event)
{
    QToolButton::keyPressEvent(event);
    if (event->isAccepted())
        return;
    // The keys a view edits its current cell with: a typed character and the edit key.
    const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed || event->key() == Qt::Key_F2)
        event->accept();
}
