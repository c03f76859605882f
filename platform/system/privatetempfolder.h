#pragma once

#include <QString>

namespace platform::system {

// A folder for temporary files that only the current user can enter, under QDir::tempPath().
// Names formed inside it cannot be taken or redirected by other users, as they could be in the
// shared temporary folder.
class PrivateTempFolder
{
public:
    // The folder, created with mode 0700 when missing. A folder of that name that is not ours (another
    // owner, a symbolic link, not a folder) is left alone and a fresh folder of our own is used instead.
    // Empty when the temporary folder is missing or does not let us make one.
    static QString path();

    // A folder of the running process inside path(), made on the first call of the process (a forked child
    // makes its own) and removed with everything in it when the process ends normally. Making it also
    // removes the folders of processes that no longer run, which a crash leaves behind. Empty when it cannot
    // be made.
    static QString sessionPath();
};

} // namespace platform::system
