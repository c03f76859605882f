#include "platform/mfc-ui/cmdichildwnd.h"

#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cformview.h"
#include "platform/mfc-ui/cmdiclientwnd.h"
#include "platform/mfc-ui/cmdiframewnd.h"
#include "platform/mfc-ui/cwinapp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>

CMDIChildWnd::CMDIChildWnd(QWidget *parent) : QMdiSubWindow(parent), CFrameWnd(this)
{
    // The area moves the focus within a window it activates to a control of its own choice, unless a click into one
    // of its controls has put the focus there already.
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { m_focusOnActivation = FocusToGoOnIn(); });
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
    // Shown maximised over another one, it moves the focus within itself before it becomes the active one.
    const QPointer<QWidget> focus = FocusToGoOnIn();
    ShowWindow(showCommand);
    MDIActivate();
    GoOnIn(focus);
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

QWidget *CMDIChildWnd::FormsLastFocus() const
{
    const auto *form = dynamic_cast<const CFormView *>(GetActiveView());
    return form ? form->GetLastFocus() : nullptr;
}

QWidget *CMDIChildWnd::FocusToGoOnIn() const
{
    QWidget *focus = QApplication::focusWidget();
    return isAncestorOf(focus) ? focus : FormsLastFocus();
}

void CMDIChildWnd::GoOnIn(QWidget *focus)
{
    if (focus && focus->isVisible() && focus->isEnabled() && !focus->hasFocus())
        focus->setFocus(Qt::OtherFocusReason);
}

void CMDIChildWnd::OnActivated()
{
    GoOnIn(m_focusOnActivation);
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
    if (frame && frame->GetMDIClient())
        frame->GetMDIClient()->removeSubWindow(this);
    CFrameWnd::DestroyFrame();
    if (!frame)
        return;
    // The area restores the others as this one goes; the next active one takes its place maximised.
    if (CMDIChildWnd *next = frame->MDIGetActive(); next && maximized)
        next->showMaximized();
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
    // A size kept from before, below the usable one, is not restored. Activation changes the state too, and leaves a
    // window the size it has (a tile).
    const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowMinimized;
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    if ((before & sized) && !(windowState() & sized) && mdiArea()) {
        const QSize usable = size().expandedTo(sizeHint());
        if (usable != size())
            resize(usable);
        KeepInClientArea();
    }
    // Maximising or restoring hides the window a moment, which hands its focus on to the next of its controls.
    if (((before ^ windowState()) & Qt::WindowMaximized) && isAncestorOf(QApplication::focusWidget()))
        GoOnIn(FormsLastFocus());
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
