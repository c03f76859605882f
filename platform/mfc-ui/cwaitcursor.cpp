/*
 * Pushes and pops Qt's stack of override cursors, so wait cursors nest.
 */
#include "platform/mfc-ui/cwaitcursor.h"

#include <QApplication>
#include <QCursor>

CWaitCursor::CWaitCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    QApplication::restoreOverrideCursor();
}
