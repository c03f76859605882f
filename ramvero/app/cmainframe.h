#pragma once

#include "platform/mfc-ui/cmdiframewnd.h"
#include "platform/mfc-ui/cstatusbar.h"
#include "ramvero/app/crmvmdiclient.h"
#include "ramvero/controls/ctoolbarex.h"

// The calculator's main window: menus, the toolbar of picture buttons, the status bar (hidden at
// first) and the green client area. Its title is always "Kalkuvo", with " - [document]" while a
// document window is maximised. It opens the help pages and takes the files a second start hands
// over (WM_OPENNOW).
class CMainFrame : public CMDIFrameWnd
{
    Q_OBJECT

public:
    CMainFrame();

    static constexpr const char *windowClass = "Kalkuvo - Mainframe";

    bool PreCreateWindow(CREATESTRUCT &cs) override;
    int OnCreate(CCreateContext *context) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Opens the file stored as OpenNow value `number`: 0 when the value was read, else -1. The
    // answer comes at once and the file opens from the event loop right after, so that the start
    // that handed it over ends without waiting for the boxes the opening may show.
    LRESULT OnOpenNow(WPARAM wParam, LPARAM lParam);
    void OnHilfeHonorar();
    void OnHilfeBaukosten();

    CToolBarEx &GetToolBar() { return m_wndToolBar; }
    CStatusBar &GetStatusBar() { return m_wndStatusBar; }
    CRmvMDIClient &GetClient() { return m_wndMDIClient; }

private:
    CStatusBar m_wndStatusBar;
    CToolBarEx m_wndToolBar;
    CRmvMDIClient m_wndMDIClient;
};
