/*
 * Pushes a cursor onto Qt's application-wide stack and pops the top one at destruction.
 */
#include "diary/document/vlxoverridecursor.h"

#include <QCursor>
#include <QGuiApplication>

VLXOverrideCursor::VLXOverrideCursor(int shape)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CursorShape(shape)));
}

VLXOverrideCursor::~VLXOverrideCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
