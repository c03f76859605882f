#include "tests/platform/files/failingfilesystemcalls.h"

#include <cerrno>
#include <sys/stat.h>

namespace tests {

FailingFileSystemCalls::FailingFileSystemCalls(Call failing, int nth, int error)
    : m_failing(failing)
    , m_nth(nth)
    , m_error(error)
{
    m_previous = install(this);
}

FailingFileSystemCalls::~FailingFileSystemCalls()
{
    install(m_previous);
}

bool FailingFileSystemCalls::failsNow(Call call)
{
    if (++m_counts[call] != m_nth || call != m_failing)
        return false;
    m_failed = true;
    errno = m_error;
    return true;
}

ssize_t FailingFileSystemCalls::write(int descriptor, const void *data, size_t size)
{
    return failsNow(Write) ? -1 : FileSystemCalls::write(descriptor, data, size);
}

ssize_t FailingFileSystemCalls::copyRange(int in, int out, size_t size)
{
    return failsNow(Write) ? -1 : FileSystemCalls::copyRange(in, out, size);
}

int FailingFileSystemCalls::fsync(int descriptor)
{
    struct stat info {};
    const bool folder = ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode);
    if (!failsNow(Fsync))
        return FileSystemCalls::fsync(descriptor);
    m_failedOnFolder = folder;
    return -1;
}

bool FailingFileSystemCalls::counts(const char *name) const
{
    return m_folder.isEmpty() || QByteArray(name).startsWith(m_folder);
}

int FailingFileSystemCalls::rename(const char *from, const char *to)
{
    if (counts(to) && failsNow(Rename))
        return -1;
    if (m_watch)
        m_watch(from, to);
    return FileSystemCalls::rename(from, to);
}

int FailingFileSystemCalls::link(const char *existing, const char *name)
{
    return counts(name) && failsNow(Link) ? -1 : FileSystemCalls::link(existing, name);
}

} // namespace tests
