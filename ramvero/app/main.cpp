#include "platform/ui/dialogprovider.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/ramverodialogprovider.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    RamveroDialogProvider dialogs;
    platform::ui::DialogProvider::install(&dialogs);
    CRamveroApp app;
    const int result = app.Run();
    platform::ui::DialogProvider::install(nullptr);
    return result;
}
