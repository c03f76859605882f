#pragma once

#include <QString>

namespace platform::files {

// Whether a file is in use elsewhere. Linux lets a file be deleted while it is open, so a program that
// must not remove a file another one works on asks for the other's lock instead.
class FileLocks
{
public:
    // True when another process holds a POSIX record lock on any part of the file (SQLite takes such locks on its
    // database, FileLock one of its own), or, where the file system takes no record locks, an exclusive lock of
    // the whole file (flock, FileLock's there). A missing or unreadable file is not locked. Asking opens and
    // closes the file, which drops this process's own record locks on it: never ask about a file this process
    // has locked.
    static bool lockedByOtherProcess(const QString &path);
    // The process of this computer holding SQLite's locks on the file, else any record lock a process is told
    // by; 0 where none is told (locks of open file descriptions, of another computer, or flocks). Asks as
    // lockedByOtherProcess does.
    static qint64 holderOf(const QString &path);

    // Whether the file system of the file open at descriptor takes record locks (fcntl): some FUSE and network
    // mounts refuse every request (ENOLCK, EINVAL, ENOSYS and the like). Asks through FileSystemCalls and takes
    // no lock.
    static bool recordLocksWork(int descriptor);
};

} // namespace platform::files
