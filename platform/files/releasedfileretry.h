#pragma once

#include <QString>

#include <functional>
#include <sys/types.h>

class QByteArray;

namespace platform::files {

// Network file systems that remove or rename no file that is open (smbnetfs) let go of a file on the server a
// moment after close() returned: a call refused as busy right after the file was closed goes through then. So
// do an open of a file that another process held until just now, and the reads of it: such a share opens the file
// again on its server for a read where it had to renew its connection, and refuses the read as it would the open.
class ReleasedFileRetry
{
public:
    // Runs call (a system call's result: -1 with errno set where it failed) again while it fails with EBUSY, for
    // up to three seconds; its last result.
    static ssize_t run(const std::function<ssize_t()> &call);

    // Removes the name path so: false with errno set where that fails.
    static bool remove(const QString &path);
    // Removes name as unlink(2) does so: 0, or -1 with errno set.
    static int unlink(const char *name);
    // Opens name as open(2) does so: the descriptor, or -1 with errno set.
    static int open(const char *name, int flags, mode_t mode = 0);
    // Reads the whole file at path, opened and read so, into content: false where it cannot be opened or read.
    static bool read(const QString &path, QByteArray *content);
};

} // namespace platform::files
