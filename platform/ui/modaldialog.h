#pragma once

class QDialog;

namespace platform::ui {

// Runs one of our own modal dialogs; tests answer it like a message box.
class ModalDialog
{
public:
    static int exec(QDialog *dialog);
    // A box over work going on meanwhile, which closes it, accepted, once done; tests let it run.
    static int execProgress(QDialog *dialog);
};

} // namespace platform::ui
