/*
 * Builds a parentless probe for whatever key and specification Qt passes, ignoring both.
 */
#include "bench/probe/windowprobeplugin.h"

#include "bench/probe/windowprobe.h"

QObject *WindowProbePlugin::create(const QString &, const QString &)
{
    return new WindowProbe;
}
