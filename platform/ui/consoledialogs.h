#pragma once

#include "platform/ui/dialogprovider.h"

namespace platform::ui {

// For programs that run without anyone to answer: a box is written to stderr and taken as cancelled,
// file dialogs and modal dialogs as cancelled.
class ConsoleDialogs : public DialogProvider
{
public:
    MessageAnswer message(const MessageRequest &request) override;
    QWidget *notice(const MessageRequest &request) override;
    FileAnswer file(const FileRequest &request) override;
    int exec(QDialog *dialog) override;
};

} // namespace platform::ui
