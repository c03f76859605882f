/*
 * Holds the provider that dialogs go through as a plain pointer it does not own: an installed
 * provider must outlive its time as the current one.
 */
#include "platform/ui/dialogprovider.h"

#include "platform/ui/qtdialogprovider.h"

namespace platform::ui {

namespace {
DialogProvider *installedProvider = nullptr;
}

DialogProvider::~DialogProvider() = default;

int DialogProvider::execProgress(QDialog *dialog)
{
    return exec(dialog);
}

void DialogProvider::prepareFiles(QWidget *)
{
}

DialogProvider &DialogProvider::current()
{
    // Built on the first call, even when another provider is installed.
    static QtDialogProvider qtProvider;
    return installedProvider ? *installedProvider : qtProvider;
}

DialogProvider *DialogProvider::install(DialogProvider *provider)
{
    DialogProvider *previous = installedProvider;
    installedProvider = provider;
    return previous;
}

} // namespace platform::ui
