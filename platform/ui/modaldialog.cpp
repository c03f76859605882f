/*
 * Hands a modal dialog to the current DialogProvider, which runs it, and returns the provider's
 * result.
 */
#include "platform/ui/modaldialog.h"

#include "platform/ui/dialogprovider.h"

namespace platform::ui {

int ModalDialog::exec(QDialog *dialog)
{
    return DialogProvider::current().exec(dialog);
}

int ModalDialog::execProgress(QDialog *dialog)
{
    return DialogProvider::current().execProgress(dialog);
}

} // namespace platform::ui
