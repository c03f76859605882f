#include "platform/mfc-ui/cmdiclientwnd.h"

#include "platform/mfc-ui/cmdiframewnd.h"

#include <QMouseEvent>

CMDIClientWnd::CMDIClientWnd(QWidget *parent) : QMdiArea(parent), CWnd(this)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CMDIClientWnd::OnRButtonDown(UINT, CPoint)
{
}

void CMDIClientWnd::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        OnRButtonDown(0x0002, CPoint(event->pos()));
    else
        QMdiArea::mousePressEvent(event);
}

void CMDIClientWnd::PreSubclassWindow()
{
    if (auto *frame = dynamic_cast<CMDIFrameWnd *>(CWnd::FromHandle(parentWidget())))
        frame->AttachMDIClient(this);
}
