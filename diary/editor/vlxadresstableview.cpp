/*
 * Drops EditableEvent in customEvent and hands other custom events on to VLXTableView.
 */
#include "diary/editor/vlxadresstableview.h"

#include <QEvent>

VLXAdressTableView::VLXAdressTableView(QWidget *parent)
    : VLXTableView(parent)
{
}

void VLXAdressTableView::customEvent(QEvent *event)
{
    if (event->type() != EditableEvent)
        VLXTableView::customEvent(event);
}
