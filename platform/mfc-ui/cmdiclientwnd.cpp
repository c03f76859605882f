/*
 * Keeps the document windows in step with the area they live in: a resize lets each of them fit
 * itself in again, and destruction cuts their link to the frame. A right click goes to a virtual
 * handler in place of QMdiArea's own handling.
 */
#include "platform/mfc-ui/cmdiclientwnd.h"

#include "platform/mfc-ui/cmdichildwnd.h"
#include "platform/mfc-ui/cmdiframewnd.h"

#include <QMouseEvent>

CMDIClientWnd::CMDIClientWnd(QWidget *parent) : QMdiArea(parent), CWnd(this)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CMDIClientWnd::~CMDIClientWnd()
{
    // The document windows go with the client area, while the frame may be going already.
    blockSignals(true);
    // The sub-windows are still alive here, as the base class deletes its child widgets only after
    // this body has run.
    for (QMdiSubWindow *window : subWindowList()) {
        if (auto *child = dynamic_cast<CMDIChildWnd *>(window))
            child->DetachFromFrame();
    }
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

void CMDIClientWnd::resizeEvent(QResizeEvent *event)
{
    QMdiArea::resizeEvent(event);
    for (QMdiSubWindow *window : subWindowList()) {
        if (auto *child = dynamic_cast<CMDIChildWnd *>(window))
            child->KeepInClientArea();
    }
}

void CMDIClientWnd::PreSubclassWindow()
{
    // Under a parent that is no multi-document frame the cast gives null and nothing is attached.
    if (auto *frame = dynamic_cast<CMDIFrameWnd *>(CWnd::FromHandle(parentWidget())))
        frame->AttachMDIClient(this);
}
