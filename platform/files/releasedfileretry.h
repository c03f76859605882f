#pragma once

#include <QString>

#include <functional>

namespace platform::files {

// Network file systems that remove or rename no file that is open (smbnetfs) let go of a file on the server a
// moment after close() returned: a call refused as busy right after the file was closed goes through then.
class ReleasedFileRetry
{
public:
    // Runs call (a system call's result: 0, or -1 with errno set) again while it fails with EBUSY, for up to
    // three seconds; its last result.
    static int run(const std::function<int()> &call);

    // Removes the name path so: false with errno set where that fails.
    static bool remove(const QString &path);
};

} // namespace platform::files
