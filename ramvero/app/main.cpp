#include "platform/system/startoptions.h"
#include "platform/ui/dialogprovider.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/ramverodialogprovider.h"

#include <QApplication>
#include <QtPlugin>

// Qt's own icons, those of the tool bar among them, read their pictures when first drawn, not with the window.
Q_IMPORT_PLUGIN(PngIconEnginePlugin)
// PNG pictures in the resources are read without loading every image format plug-in.
Q_IMPORT_PLUGIN(PngResourceImagePlugin)

int main(int argc, char **argv)
{
    if (const auto ended =
            platform::system::StartOptions::handle(argc, argv, "ramvero [Dokument.rbk|.rhn|.rvk|.rvm]"))
        return *ended;
    QApplication application(argc, argv);
    RamveroDialogProvider dialogs;
    platform::ui::DialogProvider::install(&dialogs);
    CRamveroApp app;
    const int result = app.Run();
    platform::ui::DialogProvider::install(nullptr);
    return result;
}
