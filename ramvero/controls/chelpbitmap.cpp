/*
 * Shows a help cursor over an icon and turns a click on it into a help request.
 */
#include "ramvero/controls/chelpbitmap.h"

#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/helphook.h"
#include "platform/mfc-ui/resources.h"
#include "ramvero/resource.h"

#include <QCursor>

namespace {

constexpr quintptr helpContextBase = 0x10000;

} // namespace

CHelpBitmap::CHelpBitmap(int helpId) : m_nHelpId(helpId)
{
    // If the cursor resource cannot be loaded, the control keeps its usual cursor.
    QCursor cursor;
    if (Resources::Cursor(IDC_HELPCURSOR, &cursor))
        setCursor(cursor);
}

void CHelpBitmap::OnLButtonUp(UINT flags, CPoint point)
{
    CStatic::OnLButtonUp(flags, point);
    if (m_nHelpId == -1)
        return;
    const quintptr context = quintptr(m_nHelpId) + helpContextBase;
    // Without an application object the request goes straight to the help hook.
    if (CWinApp *app = AfxGetApp())
        app->WinHelp(context, HELP_CONTEXT);
    else
        HelpHook::WinHelp(QString(), HELP_CONTEXT, context);
}
