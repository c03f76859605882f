#include "platform/files/filecopy.h"

#include "platform/files/deferredremoval.h"
#include "platform/files/filesystemcalls.h"
#include "platform/files/pendingfile.h"
#include "platform/files/releasedfileretry.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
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

private:
    int m_descriptor;
};

// For reading: another process may have held it until just now, which a network share lets go of a moment later.
int openSource(const QString &source)
{
    return ReleasedFileRetry::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
}

bool copyThroughBuffer(int in, PendingFile &out)
{
    const std::unique_ptr<char[]> buffer(new char[BufferSize]);
    for (;;) {
        const ssize_t read = ReleasedFileRetry::run([in, &buffer] { return ::read(in, buffer.get(), BufferSize); });
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (!out.write(buffer.get(), size_t(read)))
            return false;
    }
}

// A FUSE file system (a network share mounted through it) that does not copy inside itself gets a copy inside
// the kernel spliced to it in pieces of 64 KB, one call each; through the buffer, the kernel hands it writes as
// large as it takes, far fewer on a share that waits on every call.
bool splicedInSmallPieces(int out)
{
    struct statfs info {};
    return ::fstatfs(out, &info) == 0 && info.f_type == FUSE_SUPER_MAGIC;
}

// The size known beforehand is copied inside the kernel, as cp does, which spares the way through a buffer
// here; the rest, or all where the file systems cannot do that or do it in small pieces, through the buffer up to
// the end. A copy that is to be synced has each piece sent on its way to the disk while the next is copied.
bool copyContent(int in, PendingFile &out, off_t size, bool durable)
{
    off_t offset = 0;
    const bool inKernel = !splicedInSmallPieces(out.descriptor());
    while (inKernel && size > 0) {
        const ssize_t copied = ReleasedFileRetry::run([in, &out, size] {
            return FileSystemCalls::current().copyRange(in, out.descriptor(), size_t(qMin<off_t>(size, BufferSize)));
        });
        if (copied > 0) {
            if (durable)
                ::sync_file_range(out.descriptor(), offset, copied, SYNC_FILE_RANGE_WRITE);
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

// Writes a copy of the file open as in, from its start, with the modification time `time` names, into `copy`, made
// here; synced on its way to the disk when `durable`.
bool writeCopy(int in, PendingFile &copy, bool durable, FileCopy::Time time, QString *reason)
{
    struct stat sourceInfo {};
    if (in < 0 || ::fstat(in, &sourceInfo) != 0 || ::lseek(in, 0, SEEK_SET) != 0)
        return FileSystemCalls::fail(reason);
    if (!S_ISREG(sourceInfo.st_mode)) {
        errno = EISDIR;
        return FileSystemCalls::fail(reason);
    }
    waitForSpace(sourceInfo.st_size, copy.target());
    if (!copy.open(PendingFile::Unnamed, reason))
        return false;
    // Set once the content is written, which would change it.
    const timespec modified = time == FileCopy::SourceTime ? sourceInfo.st_mtim : timespec{0, UTIME_NOW};
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    return (copyContent(in, copy, sourceInfo.st_size, durable) && ::futimens(copy.descriptor(), times) == 0)
           || FileSystemCalls::fail(reason);
}

bool writeCopy(const QString &source, PendingFile &copy, bool durable, FileCopy::Time time, QString *reason)
{
    const Descriptor in(openSource(source));
    return writeCopy(in.get(), copy, durable, time, reason);
}

bool nameTaken(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

bool FileCopy::copy(const QString &source, const QString &target, QString *reason)
{
    const Descriptor in(openSource(source));
    if (!in.isOpen())
        return FileSystemCalls::fail(reason);
    return copy(in.get(), target, reason);
}

bool FileCopy::copy(int source, const QString &target, QString *reason)
{
    // Known before anything is copied; the copy takes the name only where it is still free.
    if (nameTaken(target)) {
        errno = EEXIST;
        return FileSystemCalls::fail(reason);
    }
    PendingFile copy(target);
    return writeCopy(source, copy, false, SourceTime, reason) && copy.addAsTarget(reason);
}

bool FileCopy::replace(const QString &source, const QString &target, QString *reason)
{
    const Descriptor in(openSource(source));
    return replace(in.get(), target, reason);
}

bool FileCopy::replace(int source, const QString &target, QString *reason)
{
    PendingFile copy(target);
    return writeInto(source, copy, reason) && copy.replaceTarget(reason);
}

bool FileCopy::writeInto(const QString &source, PendingFile &copy, QString *reason, Time time)
{
    return writeCopy(source, copy, true, time, reason);
}

bool FileCopy::writeInto(int source, PendingFile &copy, QString *reason, Time time)
{
    return writeCopy(source, copy, true, time, reason);
}

bool FileCopy::linkOrReplace(const QString &source, const QString &target, QString *reason)
{
    if (FileSystemCalls::current().link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData())
        != 0)
        return replace(source, target, reason);
    PendingFile::syncFolderOf(target);
    return true;
}

} // namespace platform::files
