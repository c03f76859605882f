#include "baukosten/app/cmainframe.h"

#include "baukosten/resource.h"

#include <QLayout>
#include <QScreen>

CMainFrame::CMainFrame() = default;

bool CMainFrame::PreCreateWindow(CREATESTRUCT &cs)
{
    if (!CMainFrameWnd::PreCreateWindow(cs))
        return false;
    cs.x = 25;
    cs.y = 25;
    cs.cx = 540;
    cs.cy = 530;
    cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
    return true;
}

int CMainFrame::OnCreate(CCreateContext *context)
{
    if (CMainFrameWnd::OnCreate(context) == -1)
        return -1;
    // A flat bar with tips and prompts; gripper and dynamic size of a floating bar have no
    // counterpart here, where bars stay docked.
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, AFX_IDW_TOOLBAR)
        || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    const UINT indicators[] = {ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)
        || !m_wndStatusBar.SetIndicators(indicators, 1))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    FitView();
    return 0;
}

void CMainFrame::FitView()
{
    // The frame's size hint holds the view's and the bars'; the tool bar's height comes from its
    // buttons, which it got after its layout had measured it.
    m_wndToolBar.layout()->invalidate();
    layout()->invalidate();
    QSize fitting = size().expandedTo(sizeHint());
    if (const QScreen *shownOn = screen())
        fitting = fitting.boundedTo(shownOn->availableSize());
    // A window not shown yet forgets being maximised when resized.
    const Qt::WindowStates state = windowState();
    resize(fitting);
    setWindowState(state);
}
