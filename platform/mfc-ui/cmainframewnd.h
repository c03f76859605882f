#pragma once

#include "platform/mfc-ui/cframewnd.h"

#include <QMainWindow>

class QDragEnterEvent;
class QDropEvent;

// A program's main window: the menu bar of its resource, toolbar and status bar, files dropped on
// it, and the end of the program when it closes. As it is, it is the main window of a single-
// document program, whose one view fills it; CMDIFrameWnd adds the document windows.
// PreCreateWindow may give the window's place and size and WS_MAXIMIZE, which opens it maximised.
class CMainFrameWnd : public QMainWindow, public CFrameWnd
{
    Q_OBJECT

public:
    explicit CMainFrameWnd(QWidget *parent = nullptr);

    bool LoadFrame(UINT resourceId, quint32 style, CWnd *parent, CCreateContext *context) override;
    void SetClientWidget(QWidget *client) override;
    // As the program's main window: asks to save the documents and closes them first.
    void OnClose() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnIdleUpdateCmdUI() override;

    // Files dropped on the window open (DragAcceptFiles).
    void DragAcceptFiles(bool accept = true);
    virtual void OnDropFiles(const QStringList &paths);
    // Toolbar and status bar: shown or hidden by their ids, as the View menu does.
    bool OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI *pCmdUI);
    QWidget *GetControlBar(UINT id) const;

protected:
    void PlaceWindow(const CREATESTRUCT &cs) override;
    // Brings the bars up to date once the events at hand are handled, as Windows does when idle.
    void RequestIdleUpdate();

    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool m_bCloseAllowed = false;
    bool m_bInCloseEvent = false;
    bool m_bIdleUpdatePending = false;
};
