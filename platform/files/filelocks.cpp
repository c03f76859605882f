#include "platform/files/filelocks.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace platform::files {

bool FileLocks::lockedByOtherProcess(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A write lock over the whole file conflicts with every lock of another process; our own never do.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    const bool locked = ::fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(descriptor);
    return locked;
}

} // namespace platform::files
