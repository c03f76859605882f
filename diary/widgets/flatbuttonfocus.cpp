/*
 * Switches a button's flat look off on FocusIn and on again on FocusOut, and passes the events on.
 */
#include "diary/widgets/flatbuttonfocus.h"

#include <QEvent>
#include <QPushButton>

FlatButtonFocus::FlatButtonFocus(QPushButton *button)
    : QObject(button)
    , m_button(button)
{
    button->installEventFilter(this);
}

void FlatButtonFocus::showInside(QWidget *form)
{
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        // Flatness is tested just here: a button made flat later gets no filter. The button owns
        // the filter.
        if (button->isFlat())
            new FlatButtonFocus(button);
    }
}

bool FlatButtonFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_button->setFlat(event->type() == QEvent::FocusOut);
    return QObject::eventFilter(watched, event);
}
