#pragma once

#include <QGenericPlugin>

// Loaded into a program by Qt when QT_QPA_GENERIC_PLUGINS names "wlprobe": makes the WindowProbe that watches
// the program for the benchmarks.
class WindowProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "windowprobe.json")

public:
    QObject *create(const QString &name, const QString &parameters) override;
};
