#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tests {

// A writer that dies half-way as a killed program does: run in a child process on a file system without unnamed
// files (the files seam refuses them), which is killed with SIGKILL at its first write into a file. What it
// leaves behind is its unfinished file, under its marked hidden name.
class KilledWriter
{
public:
    // True when write ran in the child and the child was killed at its first write. The child is a copy of this
    // process with only the calling thread: other threads of the caller must have ended, as one could hold a lock
    // (of the allocator, say) that the child would then wait for for ever. The threads of deferred removals, and
    // of any thread pool that has ended, are waited for until they have left.
    static bool run(const std::function<void()> &write);
    // The hidden marked names of unfinished files in folder, sorted.
    static QStringList leftoversIn(const QString &folder);
    // The whole course: write killed in a child leaves one unfinished file in folder, and write run to its end in
    // this process (true when it succeeded) removes it. Empty when it went so, else what went otherwise.
    static QString nextWriteClearsUp(const QString &folder, const std::function<bool()> &write);
};

} // namespace tests
