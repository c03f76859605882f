/*
 * Reads a file through in pieces of up to 1 MB, discarding the data, to learn the errno of a
 * failing read; the path overload opens the file and hands its descriptor to the other.
 */
#include "platform/files/filereadcheck.h"

#include "platform/files/filesystemcalls.h"
#include "platform/files/releasedfileretry.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace platform::files {

namespace {

constexpr size_t ReadCheckBufferSize = 1024 * 1024;

} // namespace

int FileReadCheck::errorReading(int descriptor)
{
    const std::unique_ptr<char[]> buffer(new char[ReadCheckBufferSize]);
    // The offset is counted here, as a positioned read leaves the descriptor's own position alone.
    for (off_t offset = 0;;) {
        const ssize_t read = ReleasedFileRetry::run([descriptor, &buffer, offset] {
            return FileSystemCalls::current().readAt(descriptor, buffer.get(), ReadCheckBufferSize, offset);
        });
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return errno;
        if (read == 0)
            return 0;
        offset += read;
    }
}

int FileReadCheck::errorReading(const QString &path)
{
    const int descriptor = ReleasedFileRetry::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A failed open is reported like a failed read: a missing file gives ENOENT.
    if (descriptor < 0)
        return errno;
    const int error = errorReading(descriptor);
    ::close(descriptor);
    return error;
}

} // namespace platform::files
