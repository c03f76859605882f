#pragma once

#include "platform/mfc-core/wintypes.h"
#include "platform/ui/dialogrequests.h"

// Translates between the Windows message box (MB_ button set and icon, ID results) and the
// message requests of the dialog seam.
class MessageBoxStyle
{
public:
    static platform::ui::MessageRequest ToRequest(const QString &title, const QString &text, UINT type);
    // IDOK, IDCANCEL, ... for the button that closed the box; IDCANCEL when none did.
    static int ToResult(QMessageBox::StandardButton button);
    // The MB_ button set and icon of a request, false when it has none (custom buttons, a check
    // box, a further text or a button combination Windows has no set for).
    static bool FromRequest(const platform::ui::MessageRequest &request, UINT *type);
    static QMessageBox::StandardButton FromResult(int result);
};
