#include "diary/editor/vlxcompanytableview.h"

#include <QEvent>

VLXCompanyTableView::VLXCompanyTableView(QWidget *parent)
    : VLXTableView(parent)
{
}

void VLXCompanyTableView::customEvent(QEvent *event)
{
    if (event->type() != EditableEvent)
        VLXTableView::customEvent(event);
}
