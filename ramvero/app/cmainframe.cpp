/*
 * Builds the main window in OnCreate, first the client area, then the toolbar and status bar, and
 * last a picture button over each toolbar item that has one. WindowProc then steps in for two
 * messages: it rewrites each title that is set, and it passes WM_OPENNOW to OnOpenNow. That method
 * reads a path from the registry and leaves the opening to the event loop. Help commands reach
 * their handlers through the map filled in the constructor.
 */
#include "ramvero/app/cmainframe.h"

#include "platform/mfc-ui/cwinapp.h"
#include "platform/registry/cregkey.h"
#include "ramvero/app/helppages.h"
#include "ramvero/app/registrykeys.h"
#include "ramvero/resource.h"

#include <QFileInfo>
#include <QTimer>

namespace {

const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The width of the item each picture button covers; the about button keeps its item.
int itemWidth(UINT command)
{
    switch (command) {
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        return 22;
    case ID_BERECHNEN:
        return 40;
    case ID_APP_ABOUT:
        return 0;
    default:
        return 68;
    }
}

// An image index beyond the toolbar's ten images: the item shows no picture of its own.
constexpr int noImage = 16;

} // namespace

CMainFrame::CMainFrame()
{
    MapCommand(ID_HILFE_HONORAR, &CMainFrame::OnHilfeHonorar);
    MapCommand(ID_HILFE_BAUKOSTEN, &CMainFrame::OnHilfeBaukosten);
    MapCommand(ID_HELP_FINDER, &CMainFrame::OnHelpFinder);
    MapCommand(ID_CONTEXT_HELP, &CMainFrame::OnContextHelp);
    MapCommand(ID_HELP, &CMainFrame::OnHelp);
    // Shares the handler of ID_HELP_FINDER.
    MapCommand(ID_DEFAULT_HELP, &CMainFrame::OnHelpFinder);
}

bool CMainFrame::PreCreateWindow(CREATESTRUCT &cs)
{
    cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE | WS_MAXIMIZE;
    cs.lpszClass = QLatin1String(windowClass);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CCreateContext *context)
{
    if (CMDIFrameWnd::OnCreate(context) == -1)
        return -1;
    // The base class has to create the client window first, as this attaches to its handle.
    if (!m_wndMDIClient.SubclassWindow(m_hWndMDIClient))
        return -1;
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR)
        || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)
        || !m_wndStatusBar.SetIndicators(indicators, int(std::size(indicators))))
        return -1;
    m_wndStatusBar.hide();
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);

    // Turns the items under picture buttons into gaps of the right width and lays the buttons over
    // them.
    for (int i = 0; i < m_wndToolBar.GetCount(); ++i) {
        const UINT command = m_wndToolBar.GetItemID(i);
        CToolbarButton *button = m_wndToolBar.ButtonFor(command);
        if (!button)
            continue;
        // The last argument is a width for a separator but an image index for a button. A width of
        // 0 therefore means that the item stays a button, with noImage in place of a picture.
        if (itemWidth(command) > 0)
            m_wndToolBar.SetButtonInfo(i, command, TBBS_SEPARATOR, itemWidth(command));
        else
            m_wndToolBar.SetButtonInfo(i, command, TBBS_BUTTON, noImage);
        // Read only after SetButtonInfo, which changes the item's width and so the place of the
        // items after it.
        CRect rect;
        m_wndToolBar.GetItemRect(i, &rect);
        if (!button->Create(CString(), WS_CHILD | WS_VISIBLE, rect, &m_wndToolBar, command))
            return 0;
    }
    // The wording does not show: WindowProc puts the program's name in its place.
    SetWindowText("Title");
    return 0;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT) {
        // Only a maximised document window's part of the title stays.
        const QString &requested = *reinterpret_cast<const QString *>(lParam);
        // "Title" becomes "Kalkuvo", and "Title - [A]" becomes "Kalkuvo - [A]". The base class
        // gets a pointer to this local string, which lives until the call returns.
        QString title = QStringLiteral("Kalkuvo");
        const int document = requested.indexOf(QLatin1String(" - ["));
        if (document >= 0)
            title += requested.mid(document);
        return CMDIFrameWnd::WindowProc(message, wParam, reinterpret_cast<LPARAM>(&title));
    }
    if (message == WM_OPENNOW)
        return OnOpenNow(wParam, lParam);
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

LRESULT CMainFrame::OnOpenNow(WPARAM, LPARAM lParam)
{
    // The other start wrote the value just before; the registry calls read the file anew.
    CRegKey key;
    if (key.Create(platform::registry::HKEY_CURRENT_USER, RegistryKeys::openNow) != platform::registry::ERROR_SUCCESS)
        return -1;
    QString path;
    // The message carries only the value's name as a number: 3 reads the value "3".
    if (key.ReadString(QString::number(lParam), path) != platform::registry::ERROR_SUCCESS)
        return -1;
    key.Close();
    // A relative name counts from the current folder of the moment it is handed over.
    QTimer::singleShot(0, GetSafeHwnd(), [path = QFileInfo(path).absoluteFilePath()] {
        if (CWinApp *app = AfxGetApp())
            app->OpenDocumentFile(path);
    });
    return 0;
}

void CMainFrame::OnHilfeHonorar()
{
    HelpPages::Open(HelpPages::feePage);
}

void CMainFrame::OnHilfeBaukosten()
{
    HelpPages::Open(HelpPages::costPage);
}
