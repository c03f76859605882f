/*
 * Searches all descendants, not just direct children, and returns the first exact tooltip match.
 */
#include "tests/diary/editor/tableviewbuttons.h"

#include <QToolButton>

QToolButton *tableViewButton(QWidget *widget, const QString &toolTip)
{
    for (QToolButton *button : widget->findChildren<QToolButton *>()) {
        if (button->toolTip() == toolTip)
            return button;
    }
    return nullptr;
}
