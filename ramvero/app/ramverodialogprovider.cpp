/*
 * Sorts message requests between two boxes: those that ShowsOwnBox() accepts are turned into
 * Windows message box flags and shown in CMessageDlgEx, the others go on to the Qt base class. The
 * result of the dialog is turned back into a Qt button, so callers get the same kind of answer
 * either way.
 */
#include "ramvero/app/ramverodialogprovider.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/messageboxstyle.h"
#include "ramvero/app/cmessagedlgex.h"

bool RamveroDialogProvider::ShowsOwnBox(const platform::ui::MessageRequest &request)
{
    UINT type = 0;
    return MessageBoxStyle::FromRequest(request, &type) && (type & MB_TYPEMASK) != MB_ABORTRETRYIGNORE;
}

platform::ui::MessageAnswer RamveroDialogProvider::message(const platform::ui::MessageRequest &request)
{
    if (!ShowsOwnBox(request))
        return QtDialogProvider::message(request);
    // The conversion's result needs no second look, since ShowsOwnBox() has just made the same
    // conversion with success.
    UINT type = 0;
    MessageBoxStyle::FromRequest(request, &type);
    CMessageDlgEx dialog;
    dialog.SetText(CString(request.text));
    dialog.SetIcon(type & MB_ICONMASK);
    dialog.SetButtons(type & MB_TYPEMASK);
    // Without a default in the request the dialog keeps its own.
    if (request.defaultButton != QMessageBox::NoButton)
        dialog.SetDefaultButton(UINT(MessageBoxStyle::ToResult(request.defaultButton)));
    platform::ui::MessageAnswer answer;
    answer.button = MessageBoxStyle::FromResult(dialog.DoModal());
    return answer;
}
