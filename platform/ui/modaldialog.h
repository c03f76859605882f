#pragma once

class QDialog;

namespace platform::ui {

// Runs one of our own modal dialogs; tests answer it like a message box.
class ModalDialog
{
public:
    static int exec(QDialog *dialog);
};

} // namespace platform::ui
