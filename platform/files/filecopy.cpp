#include "platform/files/filecopy.h"

#include "platform/files/deferredremoval.h"
#include "platform/files/filesystemcalls.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <memory>
#include <unistd.h>

namespace platform::files {

namespace {

constexpr size_t BufferSize = 1024 * 1024;

// Closes on every way out.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_descriptor; }
    bool isOpen() const { return m_descriptor >= 0; }
    // Closes now and tells whether the last writes went through.
    bool close()
    {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return ::close(descriptor) == 0;
    }

private:
    int m_descriptor;
};

bool writeAll(int descriptor, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = FileSystemCalls::current().write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

bool copyThroughBuffer(int in, int out)
{
    const std::unique_ptr<char[]> buffer(new char[BufferSize]);
    for (;;) {
        const ssize_t read = ::read(in, buffer.get(), BufferSize);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (!writeAll(out, buffer.get(), size_t(read)))
            return false;
    }
}

// The size known beforehand is copied inside the kernel, as cp does, which spares the way through a buffer
// here; the rest, or all where the file systems cannot do that, through the buffer up to the end. A copy
// that is to be synced has each piece sent on its way to the disk while the next is copied.
bool copyContent(int in, int out, off_t size, bool durable)
{
    off_t offset = 0;
    while (size > 0) {
        const ssize_t copied = FileSystemCalls::current().copyRange(in, out, size_t(qMin<off_t>(size, BufferSize)));
        if (copied > 0) {
            if (durable)
                ::sync_file_range(out, offset, copied, SYNC_FILE_RANGE_WRITE);
            offset += copied;
            size -= copied;
            continue;
        }
        if (copied == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
        break;
    }
    return copyThroughBuffer(in, out);
}

// Where the free space would not hold the copy, the space of removed files still being freed may.
void waitForSpace(off_t size, const QString &target)
{
    struct statvfs folder {};
    if (::statvfs(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), &folder) == 0
        && off_t(folder.f_bavail) * off_t(folder.f_frsize) < size)
        DeferredRemoval::settle();
}

// A copy of source in a new file beside target, with source's modification time and the mode of target
// (of source while target is missing); synced to the disk when `durable`. Its name, or empty on failure.
QString writeTemporaryCopy(const QString &source, const QString &target, bool durable, QString *reason)
{
    const Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    struct stat sourceInfo {};
    if (!in.isOpen() || ::fstat(in.get(), &sourceInfo) != 0) {
        FileSystemCalls::fail(reason);
        return QString();
    }
    if (!S_ISREG(sourceInfo.st_mode)) {
        errno = EISDIR;
        FileSystemCalls::fail(reason);
        return QString();
    }
    waitForSpace(sourceInfo.st_size, target);
    struct stat targetInfo {};
    const mode_t mode = ::stat(QFile::encodeName(target).constData(), &targetInfo) == 0 ? targetInfo.st_mode
                                                                                        : sourceInfo.st_mode;

    QByteArray name = QFile::encodeName(target) + ".XXXXXX";
    Descriptor out(::mkostemp(name.data(), O_CLOEXEC));
    if (!out.isOpen()) {
        FileSystemCalls::fail(reason);
        return QString();
    }
    const timespec times[2] = {{0, UTIME_OMIT}, sourceInfo.st_mtim};
    const bool written = ::fchmod(out.get(), mode & 07777) == 0 && copyContent(in.get(), out.get(), sourceInfo.st_size, durable)
                         && (!durable || FileSystemCalls::current().fsync(out.get()) == 0)
                         && ::futimens(out.get(), times) == 0 && out.close();
    if (!written) {
        FileSystemCalls::fail(reason);
        ::unlink(name.constData());
        return QString();
    }
    return QFile::decodeName(name);
}

// Makes a rename or link in the folder of `path` last through a crash. A file system that cannot sync a
// folder has done what it can.
void syncFolder(const QString &path)
{
    const Descriptor folder(
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        FileSystemCalls::current().fsync(folder.get());
}

bool exists(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Moves the temporary copy to target; removes it when that fails.
bool publish(const QString &temporary, const QString &target, QString *reason)
{
    const QByteArray from = QFile::encodeName(temporary);
    if (FileSystemCalls::current().rename(from.constData(), QFile::encodeName(target).constData()) != 0) {
        FileSystemCalls::fail(reason);
        ::unlink(from.constData());
        return false;
    }
    return true;
}

} // namespace

bool FileCopy::copy(const QString &source, const QString &target, QString *reason)
{
    if (exists(target)) {
        errno = EEXIST;
        return FileSystemCalls::fail(reason);
    }
    const QString temporary = writeTemporaryCopy(source, target, false, reason);
    return !temporary.isEmpty() && publish(temporary, target, reason);
}

bool FileCopy::replace(const QString &source, const QString &target, QString *reason)
{
    const QString temporary = writeTemporaryCopy(source, target, true, reason);
    if (temporary.isEmpty() || !publish(temporary, target, reason))
        return false;
    syncFolder(target);
    return true;
}

bool FileCopy::linkOrReplace(const QString &source, const QString &target, QString *reason)
{
    if (FileSystemCalls::current().link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData())
        != 0)
        return replace(source, target, reason);
    syncFolder(target);
    return true;
}

} // namespace platform::files
