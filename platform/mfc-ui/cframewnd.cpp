/*
 * Runs a frame window from creation to destruction and routes its commands. LoadFrame sets up
 * style, title, icon, accelerators and document before OnCreate makes the client;
 * InitialUpdateFrame then initialises the views, shows the window and sets its title. Menu entries
 * and accelerator keys both become WM_COMMAND messages, while OnCmdMsg offers commands and update
 * requests to view, document, frame and application in turn. The document and active view are
 * shared by routing, titles and closing, and closing detaches the frame from its document before
 * the window is deleted later.
 */
#include "platform/mfc-ui/cframewnd.h"

#include "platform/mfc-ui/ccmdui.h"
#include "platform/mfc-ui/ccreatecontext.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/crecentfilelist.h"
#include "platform/mfc-ui/csplitterwnd.h"
#include "platform/mfc-ui/cview.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/menuitem.h"
#include "platform/mfc-ui/resources.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// A menu entry as an update handler sees it.
class ActionCmdUI : public CCmdUI
{
public:
    // The command id travels in the action's data, where BuildMenu and UpdateMenu put it.
    explicit ActionCmdUI(QAction *action) : m_action(action) { m_nID = action->data().toUInt(); }

    void Enable(bool on) override
    {
        CCmdUI::Enable(on);
        m_action->setEnabled(on);
    }
    void SetCheck(int check) override
    {
        // An action must be checkable before it can be checked; setChecked has no effect on it
        // otherwise.
        m_action->setCheckable(true);
        m_action->setChecked(check != 0);
    }
    void SetText(const CString &text) override { m_action->setText(text.ToQString()); }

private:
    QAction *m_action;
};

// The status-bar prompt of a command: its string up to the line break.
QString promptOf(UINT id)
{
    return Resources::QtString(id).section(QLatin1Char('\n'), 0, 0);
}

// The key with its modifiers as one number, to compare with the accelerator table. Enter on the
// keypad counts as Return, and the keypad modifier is masked out, so both keys find the same
// entry.
int keyOf(const QKeyEvent *event)
{
    int key = event->key() == Qt::Key_Enter ? int(Qt::Key_Return) : event->key();
    return key | int(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

CFrameWnd::CFrameWnd(QWidget *self) : CWnd(self)
{
    // Both pane commands share one handler, which tells them apart by id; their entries are
    // enabled only while the active view sits in a splitter.
    MapCommandRangeEx(ID_NEXT_PANE, ID_PREV_PANE, [this](UINT id) { return OnNextPaneCmd(id); });
    MapUpdateRange(ID_NEXT_PANE, ID_PREV_PANE, [this](CCmdUI *pCmdUI) { pCmdUI->Enable(ActiveSplitter() != nullptr); });
}

CSplitterWnd *CFrameWnd::ActiveSplitter() const
{
    // The cast gives null both for no active view and for an active window that is not a CView, so
    // either means no splitter.
    auto *view = dynamic_cast<CView *>(m_pViewActive);
    return view ? view->GetParentSplitter() : nullptr;
}

bool CFrameWnd::OnNextPaneCmd(UINT id)
{
    CSplitterWnd *splitter = ActiveSplitter();
    if (!splitter)
        return false;
    splitter->ActivateNext(id == ID_PREV_PANE);
    return true;
}

void CFrameWnd::OnSize(UINT, int, int)
{
}

CFrameWnd::~CFrameWnd()
{
    // Takes the frame off its document's list, so that the document keeps no pointer to it. After
    // DestroyFrame the member is already null and nothing is done twice.
    if (m_pDocument)
        m_pDocument->RemoveFrame(this);
}

bool CFrameWnd::LoadFrame(UINT resourceId, quint32 style, CWnd *, CCreateContext *context)
{
    CREATESTRUCT cs;
    cs.style = style;
    // PreCreateWindow may change the style or refuse; a refusal returns before the frame has been
    // touched.
    if (!PreCreateWindow(cs))
        return false;
    // Removing all bits and adding cs.style replaces the style whole, including what
    // PreCreateWindow changed.
    ModifyStyle(~0u, cs.style);
    PlaceWindow(cs);
    m_nIDHelp = resourceId;
    // Only the first line of the resource string is the title: "Editor\nText" gives "Editor".
    m_strTitle = Resources::QtString(resourceId).section(QLatin1Char('\n'), 0, 0);
    const QIcon icon = Resources::Icon(resourceId);
    if (!icon.isNull()) {
        m_hWnd->setWindowIcon(icon);
        // Windows without an icon of their own, document windows and dialogs, show the program's: the first
        // frame's, instead of the toolkit's logo.
        if (QApplication::windowIcon().isNull())
            QApplication::setWindowIcon(icon);
    }
    LoadAccelTable(resourceId);
    // The document is attached before OnCreate, so views made there already find it on the frame.
    // If OnCreate fails, the frame stays attached until it is destroyed.
    if (context && context->m_pCurrentDoc) {
        m_pDocument = context->m_pCurrentDoc;
        m_pDocument->AddFrame(this);
    }
    return OnCreate(context) != -1;
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT &)
{
    return true;
}

int CFrameWnd::OnCreate(CCreateContext *context)
{
    return OnCreateClient(context) ? 0 : -1;
}

bool CFrameWnd::OnCreateClient(CCreateContext *context)
{
    // A context without a view class is no failure: the frame is made without a view, and a
    // derived class can supply another client.
    if (context && context->m_pNewViewClass)
        return CreateView(context) != nullptr;
    return true;
}

CWnd *CFrameWnd::CreateView(CCreateContext *context, UINT id)
{
    CWnd *view = CView::CreateInContext(context->m_pNewViewClass, GetControlParent(), id, context);
    if (!view)
        return nullptr;
    SetClientWidget(view->GetSafeHwnd());
    // Only the first view becomes the active one; making further views does not change it.
    if (!m_pViewActive)
        m_pViewActive = view;
    return view;
}

void CFrameWnd::SetClientWidget(QWidget *client)
{
    client->setParent(GetControlParent());
    client->setGeometry(GetControlParent()->rect());
    // Changing a widget's parent hides it, so the client has to be shown again.
    client->show();
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    ShowWindow(showCommand == -1 ? SW_SHOW : showCommand);
    m_hWnd->raise();
    m_hWnd->activateWindow();
}

void CFrameWnd::InitialUpdateFrame(bool makeVisible)
{
    // Views made as panes of a splitter: the first pane becomes the active view.
    if (!m_pViewActive) {
        const QList<QWidget *> descendants = m_hWnd->findChildren<QWidget *>();
        for (QWidget *widget : descendants) {
            auto *view = dynamic_cast<CView *>(widget);
            if (view && view->GetDlgCtrlID() == AFX_IDW_PANE_FIRST) {
                m_pViewActive = view;
                break;
            }
        }
    }
    // Sent before the window is shown, so that the views have had their initial update when they
    // first appear.
    SendMessageToDescendants(WM_INITIALUPDATE);
    if (makeVisible) {
        // The program's main window shows first as its start asked (hidden to print), then as usual.
        int showCommand = -1;
        CWinApp *app = AfxGetApp();
        // The start's show command is used once. Setting it to -1 makes any later call show the
        // window with SW_SHOW, through ActivateFrame.
        if (app && app->m_pMainWnd == this) {
            showCommand = app->m_nCmdShow;
            app->m_nCmdShow = -1;
        }
        ActivateFrame(showCommand);
    }
    OnUpdateFrameTitle(true);
}

void CFrameWnd::DestroyFrame()
{
    // Detaching from the document or destroying the window may lead back here; the flag makes a
    // repeated call do nothing.
    if (m_bDestroying)
        return;
    m_bDestroying = true;
    if (m_pDocument) {
        m_pDocument->RemoveFrame(this);
        // Cleared so that the destructor does not remove the frame from the document a second
        // time.
        m_pDocument = nullptr;
    }
    DestroyWindow();
    // The frame may be closing from within one of its own handlers, so it must live until control
    // is back in the event loop.
    m_hWnd->deleteLater();
}

void CFrameWnd::OnClose()
{
    CDocument *document = GetActiveDocument();
    // The document can refuse, for instance when the user cancels saving; the frame then stays
    // open and unchanged.
    if (document && !document->CanCloseFrame(this))
        return;
    // When this is the document's only frame and the document deletes itself, closing goes through
    // the document instead of DestroyFrame. With a second frame open, only this frame goes and the
    // document stays.
    if (document && document->m_bAutoDelete && document->GetFrames() == QList<CFrameWnd *>{this}) {
        document->OnCloseDocument();
        return;
    }
    DestroyFrame();
}

CDocument *CFrameWnd::GetActiveDocument()
{
    return m_pDocument;
}

void CFrameWnd::SetActiveView(CWnd *view)
{
    m_pViewActive = view;
}

void CFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    CDocument *document = GetActiveDocument();
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && document)
        UpdateFrameTitleForDocument(document->GetTitle().ToQString());
    else
        UpdateFrameTitleForDocument(QString());
}

// With the title "Editor", the document "Plan" and window number 2 this gives "Editor - Plan:2";
// number 0 gives "Editor - Plan". Without FWS_ADDTOTITLE or a document name it stays "Editor".
QString CFrameWnd::TitleForDocument(const QString &documentName) const
{
    QString title = m_strTitle;
    if ((GetStyle() & FWS_ADDTOTITLE) && !documentName.isEmpty()) {
        title += QStringLiteral(" - ") + documentName;
        if (m_nWindow > 0)
            title += QStringLiteral(":%1").arg(m_nWindow);
    }
    return title;
}

void CFrameWnd::UpdateFrameTitleForDocument(const QString &documentName)
{
    SetWindowText(CString(TitleForDocument(documentName)));
}

// The first target to return true ends the search, so a view's handler hides one for the same
// command in the document, frame or application. A child frame stops before the application.
bool CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI *pCmdUI, bool probe)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pCmdUI, probe))
        return true;
    if (m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pCmdUI, probe))
        return true;
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, probe))
        return true;
    if (IsChildFrame())
        return false;
    CWinApp *app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pCmdUI, probe);
}

void CFrameWnd::LoadAccelTable(UINT id)
{
    m_hAccelTable = Resources::Accelerators(id);
}

bool CFrameWnd::TranslateAccelerator(const MSG *pMsg, CWnd *target)
{
    if (!m_hAccelTable || pMsg->message != WM_KEYDOWN || !pMsg->event)
        return false;
    // The cast relies on a WM_KEYDOWN message carrying a QKeyEvent as its event.
    const int key = keyOf(static_cast<const QKeyEvent *>(pMsg->event));
    for (const Accelerator &accelerator : *m_hAccelTable) {
        if (accelerator.key == key) {
            // The 1 in the high word marks the command as coming from an accelerator, as Windows
            // does. The key counts as used once an entry matches, whatever the target does with
            // the command, and the first matching entry wins.
            target->SendMessage(WM_COMMAND, MAKEWPARAM(accelerator.id, 1));
            return true;
        }
    }
    return false;
}

bool CFrameWnd::PreTranslateMessage(MSG *pMsg)
{
    return TranslateAccelerator(pMsg, this);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled here and not passed on, so whether the window closes is decided in OnClose alone.
    if (message == WM_CLOSE) {
        OnClose();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam)
{
    const QList<QWidget *> descendants = m_hWnd->findChildren<QWidget *>();
    for (QWidget *widget : descendants) {
        // Plain toolkit widgets without a framework window give null and are skipped.
        if (CWnd *window = CWnd::FromHandle(widget))
            window->SendMessage(message, wParam, lParam);
    }
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
}

QMenu *CFrameWnd::BuildMenu(const QVector<MenuItem> &items, const QString &title, QWidget *parent)
{
    auto *menu = new QMenu(title, parent);
    for (const MenuItem &item : items) {
        if (item.separator) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            // A submenu is built by the same method with this menu as its parent, so it is deleted
            // with it and brings itself up to date when it opens.
            menu->addMenu(BuildMenu(item.popup, item.text, menu));
        } else {
            QAction *action = menu->addAction(item.text);
            action->setData(item.id);
            action->setStatusTip(promptOf(item.id));
            action->setEnabled(!item.grayed);
            // Kept because the recent-file entry has its text replaced by a file name; UpdateMenu
            // restores this one when the list is empty.
            action->setProperty("resourceText", item.text);
            QObject::connect(action, &QAction::triggered, m_hWnd, [this, action] {
                SendMessage(WM_COMMAND, action->data().toUInt());
            });
        }
    }
    // Entries are brought up to date each time the menu is about to open, so their state needs no
    // refreshing in between.
    QObject::connect(menu, &QMenu::aboutToShow, m_hWnd, [this, menu] { UpdateMenu(menu); });
    return menu;
}

void CFrameWnd::SetMenuResource(QMenuBar *bar, UINT id)
{
    // Menus are built once for each id. A missing resource is remembered as an empty list, so it
    // is not looked up again and leaves the bar empty.
    if (!m_menus.contains(id)) {
        QVector<QMenu *> menus;
        if (const MenuTemplate *resource = Resources::Menu(id)) {
            for (const MenuItem &item : *resource)
                menus << BuildMenu(item.popup, item.text, m_hWnd);
        }
        m_menus.insert(id, menus);
    }
    m_nMenuId = id;
    // This takes the menus off the bar without deleting them: they belong to the frame's window
    // and can be put back on a later switch.
    bar->clear();
    for (QMenu *menu : m_menus.value(id))
        bar->addMenu(menu);
}

void CFrameWnd::UpdateMenu(QMenu *menu)
{
    CWinApp *app = AfxGetApp();
    CRecentFileList *recent = app ? app->GetRecentFileList() : nullptr;
    // A copy of the list, so entries can be deleted and inserted during the loop; entries added
    // here are not visited in the same pass.
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isSeparator() || action->menu())
            continue;
        const UINT id = action->data().toUInt();
        if (id > ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
            // Entries beyond the first are made anew from the list below.
            delete action;
            continue;
        }
        if (id == ID_FILE_MRU_FILE1) {
            if (!recent || recent->GetCount() == 0) {
                action->setText(action->property("resourceText").toString());
                action->setEnabled(false);
                continue;
            }
            action->setText(recent->GetDisplayName(0));
            // An earlier pass with an empty list may have disabled the entry.
            action->setEnabled(true);
            QAction *previous = action;
            // With three recent files the resource's own entry shows file 0, and two new ones get
            // ID_FILE_MRU_FILE1 + 1 and + 2. Each goes right after the one before it, which keeps
            // the list's order.
            for (int i = 1; i < recent->GetCount(); ++i) {
                auto *entry = new QAction(recent->GetDisplayName(i), menu);
                entry->setData(ID_FILE_MRU_FILE1 + UINT(i));
                entry->setStatusTip(promptOf(ID_FILE_MRU_FILE1 + UINT(i)));
                QObject::connect(entry, &QAction::triggered, m_hWnd, [this, entry] {
                    SendMessage(WM_COMMAND, entry->data().toUInt());
                });
                const QList<QAction *> current = menu->actions();
                const int next = current.indexOf(previous) + 1;
                // When the previous entry is the menu's last, there is no action at that index and
                // the null makes insertAction append.
                menu->insertAction(current.value(next, nullptr), entry);
                previous = entry;
            }
            continue;
        }
        ActionCmdUI state(action);
        // Asks the command handlers for the entry's state, starting at this frame; with
        // m_bAutoMenuEnable set, an entry without a handler is greyed.
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}

void CFrameWnd::OnHelp()
{
    // The frame's help topic is its resource id offset by HID_BASE_RESOURCE; without an
    // application nothing happens.
    if (CWinApp *app = AfxGetApp())
        app->WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
}

void CFrameWnd::OnHelpFinder()
{
    if (CWinApp *app = AfxGetApp())
        app->WinHelp(0, HELP_FINDER);
}

void CFrameWnd::OnHelpIndex()
{
    if (CWinApp *app = AfxGetApp())
        app->WinHelp(0, HELP_INDEX);
}

void CFrameWnd::OnContextHelp()
{
    // The help for what is clicked next; without a help file, the frame's own topic.
    OnHelp();
}
