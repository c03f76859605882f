/*
 * Opens files for scripts; a stream that failed stays a child until this object goes.
 */
#include "diary/scriptprint/vlxscriptioapi.h"

#include "diary/scriptprint/vlxscriptiostream.h"

QObject *VLXScriptIoAPI::openFileStream(const QString &filepath, int mode)
{
    auto *stream = new VLXScriptIoStream(filepath, mode, this);
    return stream->isOpen() ? stream : nullptr;
}
