#pragma once

#include "platform/ui/qtdialogprovider.h"

// The program's default boxes: messages with one of the Windows button sets show in the program's
// own message box (CMessageDlgEx); abort/retry/ignore and everything else in Qt's.
class RamveroDialogProvider : public platform::ui::QtDialogProvider
{
public:
    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &request) override;

    // Whether a message shows in the program's own box.
    static bool ShowsOwnBox(const platform::ui::MessageRequest &request);
};
