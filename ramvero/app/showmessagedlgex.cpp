/*
 * Shows messages by turning MFC style flags into a platform request and the chosen button back
 * into an MFC result; the id variant loads its text first and then calls the other.
 */
#include "ramvero/app/showmessagedlgex.h"

#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/cwnd.h"
#include "platform/mfc-ui/messageboxstyle.h"
#include "platform/mfc-ui/resources.h"
#include "platform/ui/messagebox.h"
#include "ramvero/resource.h"

int ShowMessageDlgEx(const CString &text, UINT buttons, UINT icon, UINT)
{
    const QString caption = Resources::QtString(IDR_MAINFRAME);
    platform::ui::MessageRequest request = MessageBoxStyle::ToRequest(caption, text.ToQString(), buttons | icon);
    // Without a main window the box is shown with no parent.
    if (CWnd *main = AfxGetMainWnd())
        request.parent = main->GetSafeHwnd();
    return MessageBoxStyle::ToResult(platform::ui::MessageBox::ask(request).button);
}

int ShowMessageDlgExId(UINT stringId, UINT buttons, UINT icon, UINT helpId)
{
    CString text;
    if (!Resources::LoadString(stringId, &text))
        return -1;
    return ShowMessageDlgEx(text, buttons, icon, helpId);
}
