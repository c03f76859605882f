#include "diary/app/keypresseater.h"

#include "diary/document/diaryglobals.h"

#include <QEvent>

bool KeyPressEater::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        documentModified = true;
        return false;
    }
    return QObject::eventFilter(watched, event);
}
