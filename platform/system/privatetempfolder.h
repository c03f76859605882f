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
    // Empty when the temporary folder does not let us make one.
    static QString path();
};

} // namespace platform::system
