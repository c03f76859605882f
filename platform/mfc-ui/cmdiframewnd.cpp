/*
 * Lets the main window follow whichever document window is current in the client area: commands
 * and keys are offered to that window first, and the menu and title are taken from it. The client
 * area is held by a guarded pointer that turns null when the area is destroyed, so methods test it
 * before use. An activation reported by the area and a child frame that leaves both end in
 * OnActiveChildChanged, which sets menu and title and asks for an update of the bars.
 * DoSetWindowText remembers the title it sets, so that changeEvent can tell it from one that Qt
 * has set.
 */
#include "platform/mfc-ui/cmdiframewnd.h"

#include "platform/mfc-ui/ccmdui.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cmdichildwnd.h"
#include "platform/mfc-ui/cmdiclientwnd.h"
#include "platform/mfc-ui/cwinapp.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

CMDIFrameWnd::CMDIFrameWnd(QWidget *parent) : CMainFrameWnd(parent)
{
    MapCommand(ID_WINDOW_CASCADE, &CMDIFrameWnd::MDICascade);
    // Both tile commands run the same arrangement, as QMdiArea::tileSubWindows takes no direction.
    MapCommand(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::MDITile);
    MapCommand(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::MDITile);
    MapCommand(ID_WINDOW_ARRANGE, &CMDIFrameWnd::MDIIconArrange);
    // In the standard numbering of these ids the range also takes in cascade and horizontal tile,
    // so one handler disables all four commands while no document window is current.
    MapUpdateRange(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT,
                   [this](CCmdUI *pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); });
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // Closing the widget below hides the document windows, which must not report back.
    if (m_pMDIClient)
        m_pMDIClient->blockSignals(true);
    // The area is destroyed only later, with the base class, so its windows can still be listed
    // here. Once detached, they skip the frame when they update their titles.
    for (CMDIChildWnd *child : MDIGetChildren())
        child->DetachFromFrame();
}

bool CMDIFrameWnd::LoadFrame(UINT resourceId, quint32 style, CWnd *parent, CCreateContext *context)
{
    // Kept apart from m_nMenuId, the menu shown at present, so that the frame's own menu can come
    // back when no document window is left.
    m_nDefaultMenu = resourceId;
    return CMainFrameWnd::LoadFrame(resourceId, style, parent, context);
}

bool CMDIFrameWnd::OnCreateClient(CCreateContext *)
{
    auto *client = new CMDIClientWnd(this);
    client->InitControl(0, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, QString(), QRect(), true);
    setCentralWidget(client);
    AttachMDIClient(client);
    return true;
}

// Reached from OnCreateClient and from CMDIClientWnd::PreSubclassWindow; the area attached last is
// the one the frame works with. Each call adds a connection, so a second call with the same area
// would run the handler twice for one activation.
void CMDIFrameWnd::AttachMDIClient(CMDIClientWnd *client)
{
    m_pMDIClient = client;
    m_hWndMDIClient = client;
    connect(client, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        // Qt reports a null window when none is active any more; the cast then gives null, and
        // only menu, title and bars are brought up to date.
        if (auto *child = dynamic_cast<CMDIChildWnd *>(window))
            child->OnActivated();
        OnActiveChildChanged();
    });
}

CMDIChildWnd *CMDIFrameWnd::MDIGetActive() const
{
    // The current window also while the application is not active.
    return m_pMDIClient ? dynamic_cast<CMDIChildWnd *>(m_pMDIClient->currentSubWindow()) : nullptr;
}

QList<CMDIChildWnd *> CMDIFrameWnd::MDIGetChildren() const
{
    QList<CMDIChildWnd *> children;
    if (!m_pMDIClient)
        return children;
    for (QMdiSubWindow *window : m_pMDIClient->subWindowList()) {
        if (auto *child = dynamic_cast<CMDIChildWnd *>(window))
            children << child;
    }
    return children;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd *child)
{
    if (m_pMDIClient)
        m_pMDIClient->setActiveSubWindow(child);
}

void CMDIFrameWnd::MDINext()
{
    if (m_pMDIClient)
        m_pMDIClient->activateNextSubWindow();
}

void CMDIFrameWnd::MDIPrev()
{
    if (m_pMDIClient)
        m_pMDIClient->activatePreviousSubWindow();
}

void CMDIFrameWnd::MDICascade()
{
    if (!m_pMDIClient)
        return;
    // Each window a title bar lower and further right than the one below it, at its usable size as
    // far as the client area has room from there; the active one ends on top.
    const QRect area = m_pMDIClient->viewport()->rect();
    QMdiSubWindow *active = m_pMDIClient->activeSubWindow();
    int offset = 0;
    // Stacking order runs from the bottom window to the topmost, so windows placed later, further
    // down and right, are those already lying in front.
    for (QMdiSubWindow *window : m_pMDIClient->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isVisible() || window->isMinimized())
            continue;
        window->showNormal();
        // Starts again at the corner when the rest of the area is below the window's least size:
        // in an area 600 high, offset 480 leaves 120, so a window that needs 150 goes to offset 0.
        if (offset > 0 && (area.width() - offset < window->minimumSizeHint().width()
                           || area.height() - offset < window->minimumSizeHint().height()))
            offset = 0;
        const QSize room = area.size() - QSize(offset, offset);
        // With an area of 800 x 600 and offset 60 the room is 740 x 540; a window whose hint is
        // 780 x 400 gets 740 x 400.
        window->setGeometry(QRect(QPoint(offset, offset), window->sizeHint().boundedTo(room)));
        QStyleOptionTitleBar titleBar;
        titleBar.initFrom(window);
        // Title bars 24 high give the offsets 0, 24, 48. Hidden and minimised windows were skipped
        // above and leave no gap.
        offset += window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar, window);
    }
    if (active)
        m_pMDIClient->setActiveSubWindow(active);
}

void CMDIFrameWnd::MDITile()
{
    if (!m_pMDIClient)
        return;
    m_pMDIClient->tileSubWindows();
    // A tile below a window's least size leaves it reaching past the area.
    for (CMDIChildWnd *child : MDIGetChildren())
        child->KeepInClientArea();
}

void CMDIFrameWnd::MDIIconArrange()
{
    // Minimised windows in a row along the bottom edge.
    if (!m_pMDIClient)
        return;
    // The left edge of the next minimised window: three of them, 160 wide, land at 0, 160 and 320,
    // in the order they were added.
    int x = 0;
    for (QMdiSubWindow *window : m_pMDIClient->subWindowList()) {
        if (!window->isMinimized())
            continue;
        window->move(x, m_pMDIClient->viewport()->height() - window->height());
        x += window->width();
    }
}

CDocument *CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd *child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    CMDIChildWnd *child = MDIGetActive();
    const bool maximized = child && child->isMaximized();
    CDocument *document = child ? child->GetActiveDocument() : nullptr;
    QString title;
    // For the window "Plan:2" of the document "Plan", a restored window passes "Plan" to
    // TitleForDocument, without the window number. A maximised one passes an empty text and has "
    // - [Plan:2]" appended below.
    if (addToTitle && child && !maximized && document)
        title = TitleForDocument(document->GetTitle().ToQString());
    else
        title = TitleForDocument(child && !maximized ? child->windowTitle() : QString());
    // The system's multi-document frame names a maximised document window after its own title.
    if (maximized)
        title += QStringLiteral(" - [") + child->windowTitle() + QLatin1Char(']');
    SendWindowText(title);
}

void CMDIFrameWnd::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt renames the window itself when a document window is maximised or restored; that title
    // takes the same way as ours.
    if (event->type() == QEvent::WindowTitleChange && !m_bSettingTitle && windowTitle() != m_strExpectedTitle)
        SendWindowText(windowTitle());
}

void CMDIFrameWnd::DoSetWindowText(const QString &text)
{
    // setWindowTitle delivers its change event before it returns. The flag keeps changeEvent from
    // sending that title round again, and the remembered text does the same for an event that
    // comes later with an equal title.
    m_bSettingTitle = true;
    m_strExpectedTitle = text;
    setWindowTitle(text);
    m_bSettingTitle = false;
}

bool CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI *pCmdUI, bool probe)
{
    CMDIChildWnd *child = MDIGetActive();
    if (child && child->OnCmdMsg(nID, nCode, pCmdUI, probe))
        return true;
    return CFrameWnd::OnCmdMsg(nID, nCode, pCmdUI, probe);
}

bool CMDIFrameWnd::PreTranslateMessage(MSG *pMsg)
{
    CMDIChildWnd *child = MDIGetActive();
    if (child && child->PreTranslateMessage(pMsg))
        return true;
    // Tried before the fixed keys below, so an accelerator of the program on Ctrl+F6, for example,
    // takes precedence over them.
    if (TranslateAccelerator(pMsg, this))
        return true;
    // The cast below depends on this test, as other messages need not carry a QKeyEvent.
    if (pMsg->message != WM_KEYDOWN || !child)
        return false;
    // The system accelerators of the document windows.
    const auto *key = static_cast<const QKeyEvent *>(pMsg->event);
    // Modifiers are compared for equality: Ctrl+Alt+F4 passes through unhandled, and Shift alone
    // decides whether F6 goes forwards or backwards.
    if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_F4) {
        child->SendMessage(WM_CLOSE);
        return true;
    }
    if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_F6) {
        MDINext();
        return true;
    }
    if (key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && key->key() == Qt::Key_F6) {
        MDIPrev();
        return true;
    }
    return false;
}

void CMDIFrameWnd::ChildFramesChanged()
{
    OnActiveChildChanged();
}

void CMDIFrameWnd::OnActiveChildChanged()
{
    CMDIChildWnd *child = MDIGetActive();
    // A child whose menu id is 0 has no menu of its own and leaves the frame's in place.
    const UINT menu = child && child->GetMenuResource() != 0 ? child->GetMenuResource() : m_nDefaultMenu;
    // Moving between two windows of the same document type leaves the menu bar untouched.
    if (menu != m_nMenuId)
        SetMenuResource(menuBar(), menu);
    OnUpdateFrameTitle(true);
    RequestIdleUpdate();
}
