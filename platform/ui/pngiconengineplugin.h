#pragma once

#include <QIconEnginePlugin>

namespace platform::ui {

// Icons from PNG pictures in the resources take their pictures when first drawn or asked for, not when made:
// a window builds many icons at once, most of them for menus not open yet. The pictures are decoded ahead on a
// thread of their own (PngPredecoder) and read through the resource image reader (PngResourceImagePlugin).
// Picked by QIcon for the suffix "png" once a program imports it (Q_IMPORT_PLUGIN(PngIconEnginePlugin)); icons
// look as Qt's own make them.
class PngIconEnginePlugin : public QIconEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QIconEngineFactoryInterface_iid FILE "pngiconengineplugin.json")

public:
    QIconEngine *create(const QString &fileName = QString()) override;
};

} // namespace platform::ui
