#pragma once

#include "platform/ui/dialogprovider.h"

namespace platform::ui {

// Shows the real Qt message boxes and file dialogs.
class QtDialogProvider : public DialogProvider
{
public:
    MessageAnswer message(const MessageRequest &request) override;
    QWidget *notice(const MessageRequest &request) override;
    FileAnswer file(const FileRequest &request) override;
    void prepareFiles(QWidget *window) override;
    int exec(QDialog *dialog) override;
};

} // namespace platform::ui
