#include "platform/mfc-ui/cmdichildwnd.h"

#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cformview.h"
#include "platform/mfc-ui/cmdiclientwnd.h"
#include "platform/mfc-ui/cmdiframewnd.h"
#include "platform/mfc-ui/cwinapp.h"

#include <QCloseEvent>
#include <QHash>
#include <QMdiArea>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>

CMDIChildWnd::CMDIChildWnd(QWidget *parent) : QMdiSubWindow(parent), CFrameWnd(this)
{
}

CMDIChildWnd::~CMDIChildWnd() = default;

bool CMDIChildWnd::LoadFrame(UINT resourceId, quint32 style, CWnd *parent, CCreateContext *context)
{
    m_pMDIFrame = dynamic_cast<CMDIFrameWnd *>(parent ? parent : AfxGetMainWnd());
    if (!m_pMDIFrame || !m_pMDIFrame->GetMDIClient())
        return false;
    m_nMenuId = resourceId;
    m_pMDIFrame->GetMDIClient()->addSubWindow(this);
    hide();
    if (!CFrameWnd::LoadFrame(resourceId, style | WS_CHILD, parent, context))
        return false;
    // Made while the active window is maximised, the area has maximised this one already as it
    // showed with its views; it keeps the area's size.
    if (!isMaximized())
        resize(sizeHint());
    return true;
}

QSize CMDIChildWnd::UsableClientSize() const
{
    return widget() ? widget()->sizeHint() : QSize();
}

QSize CMDIChildWnd::sizeHint() const
{
    QSize usable = UsableClientSize();
    if (!usable.isValid())
        return QMdiSubWindow::sizeHint();
    // The frame around the client, as the sub-window lays it out.
    QStyleOptionTitleBar titleBar;
    titleBar.initFrom(this);
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar, this) + 4;
    usable += QSize(2 * border, title + border);
    if (const QMdiArea *area = mdiArea())
        usable = usable.boundedTo(area->viewport()->size());
    return usable.expandedTo(minimumSizeHint());
}

CMDIFrameWnd *CMDIChildWnd::GetMDIFrame() const
{
    return m_pMDIFrame;
}

void CMDIChildWnd::SetClientWidget(QWidget *client)
{
    setWidget(client);
    client->installEventFilter(this);
}

void CMDIChildWnd::GetClientRect(CRect *rect) const
{
    if (!widget()) {
        CFrameWnd::GetClientRect(rect);
        return;
    }
    *rect = CRect(0, 0, widget()->width(), widget()->height());
}

bool CMDIChildWnd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        const QSize size = widget()->size();
        OnSize(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, size.width(), size.height());
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void CMDIChildWnd::ActivateFrame(int showCommand)
{
    if (showCommand == -1) {
        CMDIChildWnd *active = m_pMDIFrame ? m_pMDIFrame->MDIGetActive() : nullptr;
        const bool maximize = (GetStyle() & WS_MAXIMIZE) || (active && active != this && active->isMaximized());
        showCommand = maximize ? SW_SHOWMAXIMIZED : SW_SHOW;
    }
    ShowWindow(showCommand);
    MDIActivate();
    // Made while the area is maximised, the window was activated before it had its views and kept
    // the focus itself; the keys go into its view all the same.
    CWnd *view = GetActiveView();
    if (hasFocus() && view && isAncestorOf(view->GetSafeHwnd()))
        view->SetFocus();
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    showMaximized();
}

void CMDIChildWnd::MDIRestore()
{
    showNormal();
}

void CMDIChildWnd::DestroyFrame()
{
    if (m_bDestroying)
        return;
    CMDIFrameWnd *frame = m_pMDIFrame;
    const bool maximized = isMaximized();
    // The control each other window's form had the focus on last: the area's activation and the maximising below
    // move the focus within the next one to a control of their own choice.
    QHash<CMDIChildWnd *, QPointer<QWidget>> lastFocus;
    for (CMDIChildWnd *other : frame ? frame->MDIGetChildren() : QList<CMDIChildWnd *>()) {
        if (const auto *form = dynamic_cast<const CFormView *>(other->GetActiveView()); form && other != this)
            lastFocus.insert(other, form->GetLastFocus());
    }
    if (frame && frame->GetMDIClient())
        frame->GetMDIClient()->removeSubWindow(this);
    CFrameWnd::DestroyFrame();
    if (!frame)
        return;
    // The area restores the others as this one goes; the next active one takes its place maximised.
    if (CMDIChildWnd *next = frame->MDIGetActive()) {
        if (maximized)
            next->showMaximized();
        QWidget *focus = lastFocus.value(next);
        if (focus && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::OtherFocusReason);
    }
    frame->ChildFramesChanged();
}

void CMDIChildWnd::OnUpdateFrameTitle(bool addToTitle)
{
    CDocument *document = GetActiveDocument();
    if (addToTitle && document) {
        QString title = document->GetTitle().ToQString();
        if (m_nWindow > 0)
            title += QStringLiteral(":%1").arg(m_nWindow);
        SendWindowText(title);
    }
    if (m_pMDIFrame)
        m_pMDIFrame->OnUpdateFrameTitle(true);
}

void CMDIChildWnd::closeEvent(QCloseEvent *event)
{
    if (m_bDestroying) {
        event->accept();
        return;
    }
    event->ignore();
    OnClose();
}

void CMDIChildWnd::changeEvent(QEvent *event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // A size kept from before, below the usable one, is not restored.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) && mdiArea()) {
        const QSize usable = size().expandedTo(sizeHint());
        if (usable != size())
            resize(usable);
        KeepInClientArea();
    }
    if (m_pMDIFrame)
        m_pMDIFrame->OnUpdateFrameTitle(true);
}

void CMDIChildWnd::showEvent(QShowEvent *event)
{
    // The area places a window it shows a step lower and further right than the last one.
    QMdiSubWindow::showEvent(event);
    KeepInClientArea();
}

void CMDIChildWnd::KeepInClientArea()
{
    const QMdiArea *area = mdiArea();
    if (!area || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        return;
    const QSize room = area->viewport()->size();
    const QSize wanted = m_sizeBeforeFit.isValid() ? m_sizeBeforeFit : size();
    const QSize kept = wanted.boundedTo(room);
    const QPoint corner(qBound(0, x(), room.width() - kept.width()), qBound(0, y(), room.height() - kept.height()));
    m_sizeBeforeFit = kept == wanted ? QSize() : wanted;
    if (QRect(corner, kept) == geometry())
        return;
    m_bFitting = true;
    setGeometry(QRect(corner, kept));
    m_bFitting = false;
}

void CMDIChildWnd::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    // Resized otherwise, by the user or an arrangement, the window keeps its new size.
    if (!m_bFitting && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        m_sizeBeforeFit = QSize();
}
