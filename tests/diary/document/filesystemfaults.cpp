/*
 * Swaps entries in the system call table of SQLite's unix VFS for functions that either fail with
 * a chosen errno or hand the call on to the function found there before. The constructor records
 * path, fault and error in one static Faults before it swaps the functions in; from then on a
 * replaced call asks failsHere, which compares the descriptor's file with that path. The
 * destructor puts the saved functions back first and clears the record last, because the replaced
 * functions depend on it for as long as SQLite can reach them. m_calls is given the same fault for
 * calls made outside SQLite.
 */
#include "tests/diary/document/filesystemfaults.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace tests {

namespace {

struct Faults {
    QByteArray path;
    FileSystemFaults::Fault fault = FileSystemFaults::RecordLocks;
    int error = 0;
    // From here on the functions found in SQLite's table. Null means that the table has no such
    // call, so it is neither replaced nor restored.
    sqlite3_syscall_ptr fcntl = nullptr;
    sqlite3_syscall_ptr read = nullptr;
    sqlite3_syscall_ptr pread = nullptr;
    sqlite3_syscall_ptr pread64 = nullptr;
    sqlite3_syscall_ptr write = nullptr;
    sqlite3_syscall_ptr pwrite = nullptr;
    sqlite3_syscall_ptr pwrite64 = nullptr;
};

// The replaced functions have the signatures of system calls and cannot carry an object, so they
// find their state here. A second FileSystemFaults beside a living one would save the faulty
// functions as the originals, and a call handed on would then call itself without end.
Faults &faults()
{
    static Faults installed;
    return installed;
}

sqlite3_vfs *unixVfs()
{
    return sqlite3_vfs_find("unix");
}

// The file open as descriptor is the faulty one, or lies in the faulty folder; for writes also the journal or log
// SQLite keeps beside the faulty file.
bool isFaulty(int descriptor, FileSystemFaults::Fault fault)
{
    char target[PATH_MAX];
    // readlink writes no terminating zero, so length alone bounds the path; on failure it is -1
    // and the descriptor counts as not faulty.
    const ssize_t length =
        ::readlink(("/proc/self/fd/" + QByteArray::number(descriptor)).constData(), target, sizeof target);
    const QByteArray path(target, length > 0 ? int(length) : 0);
    // With the path /t/a, a descriptor on /t/a or /t/a/b is faulty, and for writes also one on
    // /t/a-journal. The separator in the comparison keeps /t/ab out.
    return length > 0
           && (path == faults().path || path.startsWith(faults().path + '/')
               || (fault == FileSystemFaults::Writes && path.startsWith(faults().path + '-')));
}

// ReadsAndWrites answers to questions about reads and about writes; the other faults match only
// themselves. errno is set last, after readlink, so that the caller finds the chosen error beside
// the -1.
bool failsHere(int descriptor, FileSystemFaults::Fault fault)
{
    const bool installed = faults().fault == fault
                           || (faults().fault == FileSystemFaults::ReadsAndWrites
                               && (fault == FileSystemFaults::Reads || fault == FileSystemFaults::Writes));
    if (!installed || !isFaulty(descriptor, fault))
        return false;
    errno = faults().error;
    return true;
}

int faultyFcntl(int descriptor, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    // Queries for a lock fail like requests for one, while other commands, such as those for
    // descriptor flags, go through. For SQLite the faults RecordLocks and Locks come to the same;
    // only m_calls tells them apart.
    const bool lockRequest = command == F_SETLK || command == F_SETLKW || command == F_GETLK || command == F_OFD_SETLK
                             || command == F_OFD_SETLKW || command == F_OFD_GETLK;
    if (lockRequest
        && (failsHere(descriptor, FileSystemFaults::RecordLocks) || failsHere(descriptor, FileSystemFaults::Locks)))
        return -1;
    // The table keeps every function under one generic pointer type, so each call has to cast back
    // to the true signature first, here the variadic one.
    return reinterpret_cast<int (*)(int, int, ...)>(faults().fcntl)(descriptor, command, argument);
}

ssize_t faultyRead(int descriptor, void *data, size_t size)
{
    return failsHere(descriptor, FileSystemFaults::Reads)
               ? -1
               : reinterpret_cast<ssize_t (*)(int, void *, size_t)>(faults().read)(descriptor, data, size);
}

ssize_t faultyPread(int descriptor, void *data, size_t size, off_t offset)
{
    return failsHere(descriptor, FileSystemFaults::Reads)
               ? -1
               : reinterpret_cast<ssize_t (*)(int, void *, size_t, off_t)>(faults().pread)(descriptor, data, size, offset);
}

ssize_t faultyPread64(int descriptor, void *data, size_t size, off64_t offset)
{
    return failsHere(descriptor, FileSystemFaults::Reads)
               ? -1
               : reinterpret_cast<ssize_t (*)(int, void *, size_t, off64_t)>(faults().pread64)(descriptor, data, size,
                                                                                               offset);
}

ssize_t faultyWrite(int descriptor, const void *data, size_t size)
{
    return failsHere(descriptor, FileSystemFaults::Writes)
               ? -1
               : reinterpret_cast<ssize_t (*)(int, const void *, size_t)>(faults().write)(descriptor, data, size);
}

ssize_t faultyPwrite(int descriptor, const void *data, size_t size, off_t offset)
{
    return failsHere(descriptor, FileSystemFaults::Writes)
               ? -1
               : reinterpret_cast<ssize_t (*)(int, const void *, size_t, off_t)>(faults().pwrite)(descriptor, data,
                                                                                                 size, offset);
}

ssize_t faultyPwrite64(int descriptor, const void *data, size_t size, off64_t offset)
{
    return failsHere(descriptor, FileSystemFaults::Writes)
               ? -1
               : reinterpret_cast<ssize_t (*)(int, const void *, size_t, off64_t)>(faults().pwrite64)(
                   descriptor, data, size, offset);
}

// The calls SQLite makes that are replaced, with where the call replaced is kept.
struct Replacement {
    const char *name;
    // A pointer to the member of Faults, so that the loops of the constructor and the destructor
    // can save and restore every call through the same line.
    sqlite3_syscall_ptr Faults::*original;
    sqlite3_syscall_ptr faulty;
};

// Whether SQLite reads with read, pread or pread64, and writes with their counterparts, depends on
// how it was built, so all the variants are listed.
const Replacement Replacements[] = {
    {"fcntl", &Faults::fcntl, reinterpret_cast<sqlite3_syscall_ptr>(&faultyFcntl)},
    {"read", &Faults::read, reinterpret_cast<sqlite3_syscall_ptr>(&faultyRead)},
    {"pread", &Faults::pread, reinterpret_cast<sqlite3_syscall_ptr>(&faultyPread)},
    {"pread64", &Faults::pread64, reinterpret_cast<sqlite3_syscall_ptr>(&faultyPread64)},
    {"write", &Faults::write, reinterpret_cast<sqlite3_syscall_ptr>(&faultyWrite)},
    {"pwrite", &Faults::pwrite, reinterpret_cast<sqlite3_syscall_ptr>(&faultyPwrite)},
    {"pwrite64", &Faults::pwrite64, reinterpret_cast<sqlite3_syscall_ptr>(&faultyPwrite64)},
};

} // namespace

FileSystemFaults::FileSystemFaults(const QString &path, Fault fault, int error)
{
    m_calls.countOnlyIn(QFile::encodeName(path));
    if (fault == Writes || fault == ReadsAndWrites)
        m_calls.failWrites(error);
    if (fault == Reads || fault == ReadsAndWrites) {
        m_calls.failReads(error);
    } else if (fault == RecordLocks || fault == Locks) {
        m_calls.refuseRecordLocks(error);
        if (fault == Locks)
            m_calls.refuseWholeFileLocks(error);
    }
    // Registers the unix VFS before it is looked up below; when SQLite is initialized already,
    // this does nothing.
    sqlite3_initialize();
    // The file or folder must exist by now: canonicalFilePath is empty otherwise, and isFaulty
    // would then match every absolute path. Symbolic links are resolved because /proc names the
    // real file.
    faults().path = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    faults().fault = fault;
    faults().error = error;
    // Where this SQLite makes the call at all.
    for (const Replacement &replacement : Replacements) {
        sqlite3_syscall_ptr &original = faults().*replacement.original;
        // Saved before the swap, so that a faulty function has something to hand on to from its
        // first call.
        original = unixVfs()->xGetSystemCall(unixVfs(), replacement.name);
        if (original)
            unixVfs()->xSetSystemCall(unixVfs(), replacement.name, replacement.faulty);
    }
}

FileSystemFaults::~FileSystemFaults()
{
    // Only the calls replaced here: the program replaces others of its own for good.
    for (const Replacement &replacement : Replacements) {
        if (faults().*replacement.original)
            unixVfs()->xSetSystemCall(unixVfs(), replacement.name, faults().*replacement.original);
    }
    faults() = Faults();
}

} // namespace tests
