#include "platform/files/filegenerations.h"

#include "platform/files/filesystemcalls.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

bool FileGenerations::shift(const NameOf &nameOf, int newest, int oldest, QString *reason)
{
    if (::unlink(QFile::encodeName(nameOf(oldest)).constData()) != 0 && errno != ENOENT)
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
