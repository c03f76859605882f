#include "diary/document/sqlitefileretry.h"

#include "platform/files/releasedfileretry.h"

#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

using platform::files::ReleasedFileRetry;

namespace {

// The system's calls replaced, as SQLite found them.
using Read = ssize_t (*)(int, void *, size_t);
using ReadAt = ssize_t (*)(int, void *, size_t, off_t);
using ReadAt64 = ssize_t (*)(int, void *, size_t, off64_t);
Read systemRead = nullptr;
ReadAt systemPread = nullptr;
ReadAt64 systemPread64 = nullptr;

// As SQLite calls open(2): every one of its file systems over the system's files shares the calls.
int openRetried(const char *name, int flags, int mode)
{
    return ReleasedFileRetry::open(name, flags, mode_t(mode));
}

ssize_t readRetried(int descriptor, void *data, size_t size)
{
    return ReleasedFileRetry::run([=] { return systemRead(descriptor, data, size); });
}

ssize_t preadRetried(int descriptor, void *data, size_t size, off_t offset)
{
    return ReleasedFileRetry::run([=] { return systemPread(descriptor, data, size, offset); });
}

ssize_t pread64Retried(int descriptor, void *data, size_t size, off64_t offset)
{
    return ReleasedFileRetry::run([=] { return systemPread64(descriptor, data, size, offset); });
}

// Replaces the call name where this SQLite makes it, keeping the system's in kept.
template <typename Call>
bool replace(sqlite3_vfs *system, const char *name, Call *kept, Call retried)
{
    *kept = reinterpret_cast<Call>(system->xGetSystemCall(system, name));
    return !*kept || system->xSetSystemCall(system, name, reinterpret_cast<sqlite3_syscall_ptr>(retried)) == SQLITE_OK;
}

} // namespace

bool SqliteFileRetry::install()
{
    sqlite3_vfs *system = sqlite3_vfs_find("unix");
    if (!system || system->iVersion < 3)
        return false;
    const bool opens =
        system->xSetSystemCall(system, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openRetried)) == SQLITE_OK
        // A journal just closed, which the end of a transaction removes.
        && system->xSetSystemCall(system, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&ReleasedFileRetry::unlink))
               == SQLITE_OK;
    // It reads with one of them, by how it was built.
    const bool reads = replace(system, "read", &systemRead, &readRetried)
                       && replace(system, "pread", &systemPread, &preadRetried)
                       && replace(system, "pread64", &systemPread64, &pread64Retried);
    return opens && reads;
}
