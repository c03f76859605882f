#pragma once

#include <QString>

namespace platform::files {

// Removes files whose space nobody waits for, such as the oldest backup: the name goes at once, while the
// file system frees the content on a worker thread (freeing 50 MB takes it tens of milliseconds).
class DeferredRemoval
{
public:
    // Removes the name path as unlink does: false with errno set when that fails.
    static bool remove(const QString &path);

    // Waits until every removed file is freed.
    static void settle();
};

} // namespace platform::files
