#include "platform/files/filegenerations.h"

#include "platform/files/deferredremoval.h"
#include "platform/files/filesystemcalls.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace platform::files {

bool FileGenerations::shift(const NameOf &nameOf, int newest, int oldest, QString *reason)
{
    if (!DeferredRemoval::remove(nameOf(oldest)) && errno != ENOENT)
        return FileSystemCalls::fail(reason);
    // Each target name has just been moved away (or never existed), so no rename replaces a file.
    for (int generation = oldest - 1; generation >= newest; --generation) {
        const QByteArray from = QFile::encodeName(nameOf(generation));
        struct stat info {};
        if (::lstat(from.constData(), &info) != 0)
            continue;
        if (FileSystemCalls::current().rename(from.constData(), QFile::encodeName(nameOf(generation + 1)).constData())
            != 0)
            return FileSystemCalls::fail(reason);
    }
    return true;
}

} // namespace platform::files
