#include "diary/document/sqliteopenretry.h"

#include "platform/files/releasedfileretry.h"

#include <sqlite3.h>

namespace {

// As SQLite calls open(2): every one of its file systems over the system's files shares the call.
int openRetried(const char *name, int flags, int mode)
{
    return platform::files::ReleasedFileRetry::open(name, flags, mode_t(mode));
}

} // namespace

bool SqliteOpenRetry::install()
{
    sqlite3_vfs *system = sqlite3_vfs_find("unix");
    return system && system->iVersion >= 3
           && system->xSetSystemCall(system, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openRetried))
                  == SQLITE_OK;
}
