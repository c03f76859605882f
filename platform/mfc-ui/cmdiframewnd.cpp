#include "platform/mfc-ui/cmdiframewnd.h"

#include "platform/mfc-ui/ccmdui.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cmdichildwnd.h"
#include "platform/mfc-ui/cmdiclientwnd.h"
#include "platform/mfc-ui/cstatusbar.h"
#include "platform/mfc-ui/ctoolbar.h"
#include "platform/mfc-ui/cwinapp.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

QStringList localFiles(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

CMDIFrameWnd::CMDIFrameWnd(QWidget *parent) : QMainWindow(parent), CFrameWnd(this)
{
    MapCommandRangeEx(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, [this](UINT id) { return OnBarCheck(id); });
    MapUpdateRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, [this](CCmdUI *pCmdUI) { OnUpdateControlBarMenu(pCmdUI); });
    MapCommand(ID_WINDOW_CASCADE, &CMDIFrameWnd::MDICascade);
    MapCommand(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::MDITile);
    MapCommand(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::MDITile);
    MapCommand(ID_WINDOW_ARRANGE, &CMDIFrameWnd::MDIIconArrange);
    MapUpdateRange(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT,
                   [this](CCmdUI *pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); });
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // Closing the widget below hides the document windows, which must not report back.
    if (m_pMDIClient)
        m_pMDIClient->blockSignals(true);
    for (CMDIChildWnd *child : MDIGetChildren())
        child->DetachFromFrame();
}

bool CMDIFrameWnd::LoadFrame(UINT resourceId, quint32 style, CWnd *parent, CCreateContext *context)
{
    m_nDefaultMenu = resourceId;
    SetMenuResource(menuBar(), resourceId);
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context))
        return false;
    OnUpdateFrameTitle(true);
    RequestIdleUpdate();
    return true;
}

bool CMDIFrameWnd::OnCreateClient(CCreateContext *)
{
    auto *client = new CMDIClientWnd(this);
    client->InitControl(0, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, QString(), QRect(), true);
    setCentralWidget(client);
    AttachMDIClient(client);
    return true;
}

void CMDIFrameWnd::AttachMDIClient(CMDIClientWnd *client)
{
    m_pMDIClient = client;
    m_hWndMDIClient = client;
    connect(client, &QMdiArea::subWindowActivated, this, [this] { OnActiveChildChanged(); });
}

void CMDIFrameWnd::OnClose()
{
    CWinApp *app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments();
    }
    m_bCloseAllowed = true;
    close();
}

void CMDIFrameWnd::closeEvent(QCloseEvent *event)
{
    if (m_bCloseAllowed) {
        event->accept();
        return;
    }
    event->ignore();
    OnClose();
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

void CMDIFrameWnd::MDICascade()
{
    if (m_pMDIClient)
        m_pMDIClient->cascadeSubWindows();
}

void CMDIFrameWnd::MDITile()
{
    if (m_pMDIClient)
        m_pMDIClient->tileSubWindows();
}

void CMDIFrameWnd::MDIIconArrange()
{
    // Minimised windows in a row along the bottom edge.
    if (!m_pMDIClient)
        return;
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
    if (TranslateAccelerator(pMsg, this))
        return true;
    if (pMsg->message != WM_KEYDOWN || !child)
        return false;
    // The system accelerators of the document windows.
    const auto *key = static_cast<const QKeyEvent *>(pMsg->event);
    if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_F4) {
        child->SendMessage(WM_CLOSE);
        return true;
    }
    if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_F6) {
        MDINext();
        return true;
    }
    return false;
}

LRESULT CMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        RequestIdleUpdate();
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CMDIFrameWnd::RequestIdleUpdate()
{
    if (m_bIdleUpdatePending)
        return;
    m_bIdleUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_bIdleUpdatePending = false;
        OnIdleUpdateCmdUI();
    });
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
    for (CToolBar *bar : findChildren<CToolBar *>())
        bar->OnUpdateCmdUI(this, m_bAutoMenuEnable);
}

void CMDIFrameWnd::DragAcceptFiles(bool accept)
{
    setAcceptDrops(accept);
}

void CMDIFrameWnd::OnDropFiles(const QStringList &paths)
{
    ActivateFrame();
    CWinApp *app = AfxGetApp();
    for (const QString &path : paths) {
        if (app)
            app->OpenDocumentFile(path);
    }
}

void CMDIFrameWnd::dragEnterEvent(QDragEnterEvent *event)
{
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMDIFrameWnd::dropEvent(QDropEvent *event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    OnDropFiles(paths);
}

QWidget *CMDIFrameWnd::GetControlBar(UINT id) const
{
    for (QWidget *widget : findChildren<QWidget *>()) {
        CWnd *window = CWnd::FromHandle(widget);
        if (window && window->GetDlgCtrlID() == id
            && (dynamic_cast<CToolBar *>(window) || dynamic_cast<CStatusBar *>(window)))
            return widget;
    }
    return nullptr;
}

bool CMDIFrameWnd::OnBarCheck(UINT id)
{
    QWidget *bar = GetControlBar(id);
    if (!bar)
        return false;
    bar->setVisible(bar->isHidden());
    return true;
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI *pCmdUI)
{
    QWidget *bar = GetControlBar(pCmdUI->m_nID);
    if (!bar) {
        pCmdUI->SetCheck(0);
        pCmdUI->Enable(false);
        return;
    }
    pCmdUI->SetCheck(bar->isHidden() ? 0 : 1);
    pCmdUI->Enable(true);
}

void CMDIFrameWnd::ChildFramesChanged()
{
    OnActiveChildChanged();
}

void CMDIFrameWnd::OnActiveChildChanged()
{
    CMDIChildWnd *child = MDIGetActive();
    const UINT menu = child && child->GetMenuResource() != 0 ? child->GetMenuResource() : m_nDefaultMenu;
    if (menu != m_nMenuId)
        SetMenuResource(menuBar(), menu);
    OnUpdateFrameTitle(true);
    RequestIdleUpdate();
}
