#pragma once

#include "platform/mfc-ui/cmainframewnd.h"
#include "platform/mfc-ui/cstatusbar.h"
#include "platform/mfc-ui/ctoolbar.h"

// The estimator's main window: opens maximised, with the toolbar of the file, report, settings
// and help commands and a status bar of the message pane alone.
class CMainFrame : public CMainFrameWnd
{
    Q_OBJECT

public:
    CMainFrame();

    bool PreCreateWindow(CREATESTRUCT &cs) override;
    // -1 when a bar cannot be made.
    int OnCreate(CCreateContext *context) override;

    CToolBar &GetToolBar() { return m_wndToolBar; }
    CStatusBar &GetStatusBar() { return m_wndStatusBar; }

private:
    // The window it opens in, and returns to from maximised, shows the view's page whole, as far
    // as the screen has room.
    void FitView();

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
};
