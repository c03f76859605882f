#pragma once

#include <QString>

namespace platform::files {

// Files whose way to the disk nobody needs to wait for, such as an automatic backup written after each save: a
// worker thread syncs the file and its folder while the program goes on. Until it has, a crash may cost the file.
class DeferredSync
{
public:
    static void sync(const QString &path);

    // Waits until every file handed over is synced.
    static void settle();
};

} // namespace platform::files
