#pragma once

#include <QImageIOPlugin>

namespace platform::ui {

// Reads the PNG pictures in the resources (the programs' own and Qt's, such as its styles' pictures) with Qt's
// PNG reader. Without it Qt's image reader, not knowing the suffix "png" from a plug-in, first loads every image
// format plug-in, with its libraries, to ask each whether it reads the picture; on a program's start that costs
// more than the picture. Files elsewhere and pictures that are no PNG go the usual way. Picked for the suffix
// "png" once a program imports it (Q_IMPORT_PLUGIN(PngResourceImagePlugin)).
class PngResourceImagePlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "pngresourceimageplugin.json")

public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override;
    QImageIOHandler *create(QIODevice *device, const QByteArray &format = QByteArray()) const override;
};

} // namespace platform::ui
