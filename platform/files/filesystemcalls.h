#pragma once

#include <sys/types.h>

class QString;
struct flock;

namespace platform::files {

// The system calls through which files are written here, and read where a failed read must be told from a damaged
// file. Tests install their own to let a chosen call fail as a full or failing disk would (errno set, -1 returned).
class FileSystemCalls
{
public:
    virtual ~FileSystemCalls() = default;

    virtual ssize_t write(int descriptor, const void *data, size_t size);
    // Reads up to size bytes at offset, as pread does.
    virtual ssize_t readAt(int descriptor, void *data, size_t size, off_t offset);
    // Copies up to size bytes from in to out inside the kernel, as copy_file_range does (both offsets move).
    virtual ssize_t copyRange(int in, int out, size_t size);
    virtual int fsync(int descriptor);
    // Sets the permission bits of the file open at descriptor, as fchmod does.
    virtual int changeMode(int descriptor, mode_t mode);
    virtual int rename(const char *from, const char *to);
    virtual int link(const char *existing, const char *name);
    // Opens a new file without a name in folder for reading and writing (O_TMPFILE), with mode under the umask.
    virtual int openUnnamed(const char *folder, mode_t mode);
    // Gives the unnamed file open at descriptor a name, which must be free.
    virtual int nameUnnamed(int descriptor, const char *name);
    // A record lock request (fcntl with F_GETLK, F_SETLK, F_OFD_GETLK or F_OFD_SETLK). Some FUSE and network
    // mounts refuse them all (ENOLCK, EINVAL, ENOSYS and the like).
    virtual int recordLock(int descriptor, int command, struct flock *lock);
    // A lock of the whole file (flock with operation). Some FUSE and network mounts refuse it (ENOLCK).
    virtual int wholeFileLock(int descriptor, int operation);

    // The installed calls, else the system's.
    static FileSystemCalls &current();
    // Makes `calls` answer from now on (null: the system's again) and returns the one it replaces.
    static FileSystemCalls *install(FileSystemCalls *calls);

    // Takes errno as the reason of a failed call (when asked for one); false, for returning at once.
    static bool fail(QString *reason);
};

} // namespace platform::files
