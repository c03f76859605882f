#pragma once

#include <QString>

namespace platform::dropbox {

// What the diary reads of the Dropbox desktop client: the file in which the client keeps the path of the
// user's Dropbox folder (second line, Base64 of the path's bytes). On Linux the client keeps it in
// "~/.dropbox/host.db".
class DropboxClient
{
public:
    // The client's host.db; false, path untouched, when the user has no home folder.
    static bool hostDbPath(QString &path);
};

} // namespace platform::dropbox
