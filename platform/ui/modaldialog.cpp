#include "platform/ui/modaldialog.h"

#include "platform/ui/dialogprovider.h"

namespace platform::ui {

int ModalDialog::exec(QDialog *dialog)
{
    return DialogProvider::current().exec(dialog);
}

} // namespace platform::ui
