/*
 * Runs the main window on top of QMainWindow: it places the window, shows and hides the control
 * bars, opens dropped files and refreshes the toolbars from the event loop. Closing goes through
 * OnClose and closeEvent, which may each be entered first and call each other; m_bCloseAllowed and
 * m_bInCloseEvent keep that from looping.
 */
#include "platform/mfc-ui/cmainframewnd.h"

#include "platform/mfc-ui/ccmdui.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cstatusbar.h"
#include "platform/mfc-ui/ctoolbar.h"
#include "platform/mfc-ui/cwinapp.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// Keeps the file addresses and drops others such as web links; the list is empty when there is no
// data.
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

CMainFrameWnd::CMainFrameWnd(QWidget *parent) : QMainWindow(parent), CFrameWnd(this)
{
    // The command id is also the control id of the bar, so one pair of handlers serves the whole
    // range through GetControlBar.
    MapCommandRangeEx(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, [this](UINT id) { return OnBarCheck(id); });
    MapUpdateRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, [this](CCmdUI *pCmdUI) { OnUpdateControlBarMenu(pCmdUI); });
}

bool CMainFrameWnd::LoadFrame(UINT resourceId, quint32 style, CWnd *parent, CCreateContext *context)
{
    SetMenuResource(menuBar(), resourceId);
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context))
        return false;
    // Reached only after the base class has succeeded. The toolbar update is merely queued and
    // runs once control is back in the event loop.
    OnUpdateFrameTitle(true);
    RequestIdleUpdate();
    return true;
}

// Position and size count as pairs: CW_USEDEFAULT in either half leaves both halves as they are.
void CMainFrameWnd::PlaceWindow(const CREATESTRUCT &cs)
{
    if (cs.x != CW_USEDEFAULT && cs.y != CW_USEDEFAULT)
        move(cs.x, cs.y);
    if (cs.cx != CW_USEDEFAULT && cs.cy != CW_USEDEFAULT)
        resize(cs.cx, cs.cy);
    // The place and size above are those the window returns to from the maximised state.
    if (cs.style & WS_MAXIMIZE)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainFrameWnd::SetClientWidget(QWidget *client)
{
    setCentralWidget(client);
    client->show();
}

void CMainFrameWnd::OnClose()
{
    CWinApp *app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // A refusal leaves m_bCloseAllowed false, so the window stays open and no document is
        // closed.
        if (!app->SaveAllModified())
            return;
        // A document shown in this window lets go of it, so that closing the documents leaves
        // the window to this close.
        if (m_pDocument) {
            m_pDocument->RemoveFrame(this);
            m_pDocument = nullptr;
        }
        app->CloseAllDocuments();
    }
    // Set before close(), whose close event then skips OnClose and is accepted.
    m_bCloseAllowed = true;
    // Inside a close event the event itself closes the window: a close() there does nothing.
    if (!m_bInCloseEvent)
        close();
}

// A close by the user arrives here first and asks OnClose, whose answer is read from
// m_bCloseAllowed. If OnClose was called directly, the flag is already set.
void CMainFrameWnd::closeEvent(QCloseEvent *event)
{
    if (!m_bCloseAllowed) {
        m_bInCloseEvent = true;
        OnClose();
        m_bInCloseEvent = false;
    }
    event->setAccepted(m_bCloseAllowed);
}

LRESULT CMainFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        RequestIdleUpdate();
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// Several requests before the event loop runs give a single update. The window is the timer's
// context, so destroying it cancels the call.
void CMainFrameWnd::RequestIdleUpdate()
{
    if (m_bIdleUpdatePending)
        return;
    m_bIdleUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that a request made during it queues another one.
        m_bIdleUpdatePending = false;
        OnIdleUpdateCmdUI();
    });
}

void CMainFrameWnd::OnIdleUpdateCmdUI()
{
    for (CToolBar *bar : findChildren<CToolBar *>())
        bar->OnUpdateCmdUI(this, m_bAutoMenuEnable);
}

void CMainFrameWnd::DragAcceptFiles(bool accept)
{
    setAcceptDrops(accept);
}

void CMainFrameWnd::OnDropFiles(const QStringList &paths)
{
    ActivateFrame();
    CWinApp *app = AfxGetApp();
    for (const QString &path : paths) {
        if (app)
            app->OpenDocumentFile(path);
    }
}

void CMainFrameWnd::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag without local files is not accepted, and Qt then sends no drop for it.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrameWnd::dropEvent(QDropEvent *event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    OnDropFiles(paths);
}

QWidget *CMainFrameWnd::GetControlBar(UINT id) const
{
    for (QWidget *widget : findChildren<QWidget *>()) {
        CWnd *window = CWnd::FromHandle(widget);
        // The type is checked too, because another child may have the same id.
        if (window && window->GetDlgCtrlID() == id
            && (dynamic_cast<CToolBar *>(window) || dynamic_cast<CStatusBar *>(window)))
            return widget;
    }
    return nullptr;
}

bool CMainFrameWnd::OnBarCheck(UINT id)
{
    QWidget *bar = GetControlBar(id);
    if (!bar)
        return false;
    // isHidden tells the bar's own setting, even while the frame itself is not shown, so this
    // flips it reliably.
    bar->setVisible(bar->isHidden());
    return true;
}

void CMainFrameWnd::OnUpdateControlBarMenu(CCmdUI *pCmdUI)
{
    // Without a bar the menu entry is unchecked and disabled; otherwise the check mark follows the
    // same isHidden that OnBarCheck flips.
    QWidget *bar = GetControlBar(pCmdUI->m_nID);
    if (!bar) {
        pCmdUI->SetCheck(0);
        pCmdUI->Enable(false);
        return;
    }
    pCmdUI->SetCheck(bar->isHidden() ? 0 : 1);
    pCmdUI->Enable(true);
}
