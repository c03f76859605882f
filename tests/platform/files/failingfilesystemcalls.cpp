/*
 * Stands in front of the real file system calls and decides whether a call fails or is passed to
 * the base class. Lasting failures are checked before failsNow() and so stay out of the counts;
 * failsNow() counts a call and picks the one that fails. countOnlyIn() narrows this to one folder,
 * matched by name or through the open descriptor. Each simulated failure sets errno and returns
 * -1, so it looks like one from the system.
 */
#include "tests/platform/files/failingfilesystemcalls.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace tests {

FailingFileSystemCalls::FailingFileSystemCalls(Call failing, int nth, int error)
    : m_failing(failing)
    , m_nth(nth)
    , m_error(error)
{
    // install() hands back the instance that was active, which the destructor puts back; nested
    // objects must therefore end in reverse order.
    m_previous = install(this);
}

FailingFileSystemCalls::~FailingFileSystemCalls()
{
    install(m_previous);
}

void FailingFileSystemCalls::countOnlyIn(const QByteArray &folder)
{
    m_folder = folder;
    // Descriptors are matched through /proc, which shows resolved paths, so a folder reached
    // through a symbolic link needs its canonical form too. It must exist by now, as a missing
    // path has none.
    m_canonicalFolder = QFile::encodeName(QFileInfo(QFile::decodeName(folder)).canonicalFilePath());
}

bool FailingFileSystemCalls::failsNow(Call call)
{
    // The count rises before the comparison, also for other kinds. With Write and nth 2, the first
    // write goes through, the second fails and the third goes through again; nth 0 never matches,
    // as the first call already counts 1.
    if (++m_counts[call] != m_nth || call != m_failing)
        return false;
    if (m_kills)
        ::kill(::getpid(), SIGKILL);
    m_failed = true;
    errno = m_error;
    return true;
}

bool FailingFileSystemCalls::writeFails(int descriptor) const
{
    if (m_writeError == 0 || !countsFileOf(descriptor))
        return false;
    errno = m_writeError;
    return true;
}

ssize_t FailingFileSystemCalls::write(int descriptor, const void *data, size_t size)
{
    return writeFails(descriptor) || (countsFileOf(descriptor) && failsNow(Write))
               ? -1
               : FileSystemCalls::write(descriptor, data, size);
}

ssize_t FailingFileSystemCalls::copyRange(int in, int out, size_t size)
{
    return writeFails(out) || (countsFileOf(out) && failsNow(Write)) ? -1 : FileSystemCalls::copyRange(in, out, size);
}

int FailingFileSystemCalls::changeMode(int descriptor, mode_t mode)
{
    return countsFileOf(descriptor) && failsNow(ChangeMode) ? -1 : FileSystemCalls::changeMode(descriptor, mode);
}

int FailingFileSystemCalls::fsync(int descriptor)
{
    struct stat info {};
    // Looked up before failsNow(), because a later fstat could overwrite the errno it sets.
    const bool folder = ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode);
    if (writeFails(descriptor))
        return -1;
    if (!countsFileOf(descriptor) || !failsNow(Fsync))
        return FileSystemCalls::fsync(descriptor);
    m_failedOnFolder = folder;
    return -1;
}

namespace {

bool isIn(const QByteArray &path, const QByteArray &folder)
{
    // The added slash keeps neighbours out: for "/tmp/a", "/tmp/a/x" is inside and "/tmp/ab" is
    // not.
    return path == folder || path.startsWith(folder + '/');
}

} // namespace

bool FailingFileSystemCalls::counts(const char *name) const
{
    return m_folder.isEmpty() || isIn(name, m_folder);
}

// The file's name as the kernel keeps it, also for a file without one ("<folder>/#<inode> (deleted)").
bool FailingFileSystemCalls::countsFileOf(int descriptor) const
{
    if (m_folder.isEmpty())
        return true;
    char target[PATH_MAX];
    const ssize_t length =
        ::readlink(("/proc/self/fd/" + QByteArray::number(descriptor)).constData(), target, sizeof target);
    // readlink() writes no terminating zero, so the length bounds the name; a failed lookup counts
    // as outside.
    return length > 0 && isIn(QByteArray(target, int(length)), m_canonicalFolder);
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
    if (counts(name) && failsNow(Link))
        return -1;
    if (m_watch)
        m_watch(existing, name);
    return FileSystemCalls::link(existing, name);
}

int FailingFileSystemCalls::openUnnamed(const char *folder, mode_t mode)
{
    if (m_unnamedRefused) {
        errno = EOPNOTSUPP;
        return -1;
    }
    if (m_writeError != 0 && counts(folder)) {
        errno = m_writeError;
        return -1;
    }
    return failsNow(OpenUnnamed) ? -1 : FileSystemCalls::openUnnamed(folder, mode);
}

int FailingFileSystemCalls::nameUnnamed(int descriptor, const char *name)
{
    return counts(name) && failsNow(Link) ? -1 : FileSystemCalls::nameUnnamed(descriptor, name);
}

int FailingFileSystemCalls::recordLock(int descriptor, int command, struct flock *lock)
{
    if (m_recordLockError != 0 && countsFileOf(descriptor)) {
        errno = m_recordLockError;
        return -1;
    }
    return FileSystemCalls::recordLock(descriptor, command, lock);
}

int FailingFileSystemCalls::wholeFileLock(int descriptor, int operation)
{
    if (m_wholeFileLockError != 0 && countsFileOf(descriptor)) {
        errno = m_wholeFileLockError;
        return -1;
    }
    return FileSystemCalls::wholeFileLock(descriptor, operation);
}

ssize_t FailingFileSystemCalls::readAt(int descriptor, void *data, size_t size, off_t offset)
{
    if (m_readError != 0 && countsFileOf(descriptor)) {
        errno = m_readError;
        return -1;
    }
    return FileSystemCalls::readAt(descriptor, data, size, offset);
}

} // namespace tests
