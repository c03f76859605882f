#include "diary/app/diarystartup.h"
#include "diary/app/startuprecording.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/editor/vlxitemdelegate.h"
#include "platform/system/fontconfigurationpreload.h"
#include "platform/system/startoptions.h"

#include <QApplication>
#include <QtPlugin>

// PNG icons read their pictures when first used.
Q_IMPORT_PLUGIN(PngIconEnginePlugin)
// PNG pictures in the resources are read without loading every image format plug-in.
Q_IMPORT_PLUGIN(PngResourceImagePlugin)

int main(int argc, char **argv)
{
    if (const auto ended = platform::system::StartOptions::handle(argc, argv, "vlxdiary [Projekt.wl2]"))
        return *ended;
    // The window's first text needs the fonts; their configuration is read while the program starts.
    platform::system::FontConfigurationPreload::start();
    Q_INIT_RESOURCE(vlxdatabase);
    Q_INIT_RESOURCE(diaryicons);
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    VLXItemDelegate::registerFactory();
    const StartupRecording recording;
    return DiaryStartup::run();
}
