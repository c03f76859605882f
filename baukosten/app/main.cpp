#include "baukosten/app/cbaukostenapp.h"
#include "platform/system/startoptions.h"

#include <QApplication>
#include <QtPlugin>

// Qt's own icons, those of the tool bar among them, read their pictures when first drawn, not with the window.
Q_IMPORT_PLUGIN(PngIconEnginePlugin)
// PNG pictures in the resources are read without loading every image format plug-in.
Q_IMPORT_PLUGIN(PngResourceImagePlugin)

int main(int argc, char **argv)
{
    if (const auto ended = platform::system::StartOptions::handle(argc, argv, "baukosten [Datei.tvl]"))
        return *ended;
    QApplication application(argc, argv);
    CBaukostenApp app;
    return app.Run();
}
