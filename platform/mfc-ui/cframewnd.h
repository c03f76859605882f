#pragma once

#include "platform/mfc-ui/accelerator.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/createstruct.h"
#include "platform/mfc-ui/cwnd.h"

#include <QString>

class CCmdUI;
class CDocument;
class CSplitterWnd;
class QMenu;
class QMenuBar;
struct CCreateContext;
struct MenuItem;

// The frame side of the main window and of document windows: its document and active view, the
// window title, menus from menu resources, accelerator tables, bars and the routing of commands:
// the active view, then the frame's document, then the frame itself and, for a top-level frame,
// the application.
class CFrameWnd : public CWnd
{
public:
    explicit CFrameWnd(QWidget *self);
    ~CFrameWnd() override;

    // Sets the frame up from resource `resourceId` (title string, menu, accelerators) and makes
    // its contents; false when OnCreate fails.
    virtual bool LoadFrame(UINT resourceId, quint32 style, CWnd *parent, CCreateContext *context);
    virtual bool PreCreateWindow(CREATESTRUCT &cs);
    // Builds the frame's contents; -1 fails the creation. The base makes the client.
    virtual int OnCreate(CCreateContext *context);
    virtual bool OnCreateClient(CCreateContext *context);
    // The first view from the context's maker, made the frame's client.
    CWnd *CreateView(CCreateContext *context, UINT id = AFX_IDW_PANE_FIRST);
    // Makes a widget (a view, a splitter) the frame's client, filling it.
    virtual void SetClientWidget(QWidget *client);

    // The client area has a new size (document windows).
    virtual void OnSize(UINT type, int cx, int cy);
    // ID_NEXT_PANE and ID_PREV_PANE: the next pane of the active view's splitter.
    bool OnNextPaneCmd(UINT id);

    virtual void ActivateFrame(int showCommand = -1);
    // Views get WM_INITIALUPDATE, then the frame shows.
    virtual void InitialUpdateFrame(bool makeVisible);
    // Closes the window and deletes the frame once control returns to the event loop.
    virtual void DestroyFrame();
    // The close request of the window (its close box, WM_CLOSE): may ask to save.
    virtual void OnClose();

    virtual CDocument *GetActiveDocument();
    CWnd *GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CWnd *view);

    QString GetTitle() const { return m_strTitle; }
    void SetTitle(const QString &title) { m_strTitle = title; }
    virtual void OnUpdateFrameTitle(bool addToTitle);
    // "title - document" (":n" added for a numbered window); the title alone without a name.
    QString TitleForDocument(const QString &documentName) const;
    void UpdateFrameTitleForDocument(const QString &documentName);

    bool OnCmdMsg(UINT nID, int nCode, CCmdUI *pCmdUI = nullptr, bool probe = false) override;
    bool PreTranslateMessage(MSG *pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Sends a message to every framework window inside this one.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Brings menu entries, bars and controls up to date with the command handlers.
    virtual void OnIdleUpdateCmdUI();

    // Help commands: the program's help file, through the help hook.
    void OnHelp();
    void OnHelpFinder();
    void OnHelpIndex();
    void OnContextHelp();

    int m_nWindow = 0;  // the window's number among its document's frames, 0 when alone
    UINT m_nIDHelp = 0;

protected:
    // Places the window as PreCreateWindow asked; the base leaves that to its container.
    virtual void PlaceWindow(const CREATESTRUCT &) {}
    // The splitter the active view is a pane of, or none.
    CSplitterWnd *ActiveSplitter() const;
    // Whether this frame is inside another (a document window) or top level.
    bool IsChildFrame() const { return GetParentFrame() != nullptr; }
    // The accelerator table of resource `id`, or none.
    void LoadAccelTable(UINT id);
    bool TranslateAccelerator(const MSG *pMsg, CWnd *target);
    // Builds a menu from a menu resource; its entries send their command to this frame.
    QMenu *BuildMenu(const QVector<MenuItem> &items, const QString &title, QWidget *parent);
    // Fills a menu bar from menu resource `id`, keeping built menus for later switches.
    void SetMenuResource(QMenuBar *bar, UINT id);
    void UpdateMenu(QMenu *menu);

    CDocument *m_pDocument = nullptr;
    CWnd *m_pViewActive = nullptr;
    QString m_strTitle;
    const AcceleratorTable *m_hAccelTable = nullptr;
    UINT m_nMenuId = 0;
    bool m_bAutoMenuEnable = true;
    bool m_bDestroying = false;

private:
    QHash<UINT, QVector<QMenu *>> m_menus;
};
