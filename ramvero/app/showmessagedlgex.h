#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-core/wintypes.h"

// Every message of the program: shown captioned "Kalkuvo" through the dialog seam, by default in
// the program's own message box; answers IDOK, IDCANCEL, IDRETRY, IDYES or IDNO. The help id is
// passed on only with MB_ABORTRETRYIGNORE, which shows the platform's box.
int ShowMessageDlgEx(const CString &text, UINT buttons, UINT icon, UINT helpId);
// The same with a string of the string table; -1 and nothing shown when there is no such string.
int ShowMessageDlgExId(UINT stringId, UINT buttons, UINT icon, UINT helpId);
