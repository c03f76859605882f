/*
 * Forwards each file operation to its system call and lets another object take over: install swaps
 * a pointer that current looks up on every call, falling back to one shared default object.
 * Failures come back through the return value and errno, which fail turns into text.
 */
#include "platform/files/filesystemcalls.h"

#include "platform/system/systemerror.h"

#include <QByteArray>
#include <QString>

#include <cerrno>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

// Returned by reference so that install can assign it; null stands for the system's calls.
FileSystemCalls *&installedCalls()
{
    static FileSystemCalls *calls = nullptr;
    return calls;
}

} // namespace

ssize_t FileSystemCalls::write(int descriptor, const void *data, size_t size)
{
    return ::write(descriptor, data, size);
}

ssize_t FileSystemCalls::readAt(int descriptor, void *data, size_t size, off_t offset)
{
    return ::pread(descriptor, data, size, offset);
}

ssize_t FileSystemCalls::copyRange(int in, int out, size_t size)
{
    return ::copy_file_range(in, nullptr, out, nullptr, size, 0);
}

int FileSystemCalls::fsync(int descriptor)
{
    return ::fsync(descriptor);
}

int FileSystemCalls::changeMode(int descriptor, mode_t mode)
{
    return ::fchmod(descriptor, mode);
}

int FileSystemCalls::rename(const char *from, const char *to)
{
    return ::rename(from, to);
}

int FileSystemCalls::link(const char *existing, const char *name)
{
    return ::link(existing, name);
}

int FileSystemCalls::openUnnamed(const char *folder, mode_t mode)
{
    // Without O_EXCL, which would forbid nameUnnamed to link the file later.
    return ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
}

int FileSystemCalls::nameUnnamed(int descriptor, const char *name)
{
    // Linking the descriptor itself (AT_EMPTY_PATH) needs a privilege; its entry in /proc does not.
    const QByteArray entry = "/proc/self/fd/" + QByteArray::number(descriptor);
    // The entry is a symbolic link: without AT_SYMLINK_FOLLOW the link itself would be meant, not
    // the open file.
    return ::linkat(AT_FDCWD, entry.constData(), AT_FDCWD, name, AT_SYMLINK_FOLLOW);
}

int FileSystemCalls::recordLock(int descriptor, int command, struct flock *lock)
{
    return ::fcntl(descriptor, command, lock);
}

int FileSystemCalls::wholeFileLock(int descriptor, int operation)
{
    return ::flock(descriptor, operation);
}

FileSystemCalls &FileSystemCalls::current()
{
    static FileSystemCalls system;
    return installedCalls() ? *installedCalls() : system;
}

FileSystemCalls *FileSystemCalls::install(FileSystemCalls *calls)
{
    // Handing the returned pointer back to install restores the earlier state, null included.
    FileSystemCalls *previous = installedCalls();
    installedCalls() = calls;
    return previous;
}

bool FileSystemCalls::fail(QString *reason)
{
    // Reads errno as it stands, so no other call may come between the failure and this one.
    if (reason)
        *reason = platform::system::SystemError::text(errno);
    return false;
}

} // namespace platform::files
