#include "ramvero/app/ramverodialogprovider.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/messageboxstyle.h"
#include "ramvero/app/cmessagedlgex.h"

platform::ui::MessageAnswer RamveroDialogProvider::message(const platform::ui::MessageRequest &request)
{
    UINT type = 0;
    if (!MessageBoxStyle::FromRequest(request, &type) || (type & MB_TYPEMASK) == MB_ABORTRETRYIGNORE)
        return QtDialogProvider::message(request);
    CMessageDlgEx dialog;
    dialog.SetText(CString(request.text));
    dialog.SetIcon(type & MB_ICONMASK);
    dialog.SetButtons(type & MB_TYPEMASK);
    platform::ui::MessageAnswer answer;
    answer.button = MessageBoxStyle::FromResult(dialog.DoModal());
    return answer;
}
