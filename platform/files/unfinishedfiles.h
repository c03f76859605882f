#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace platform::files {

// The names under which this process writes files beside their targets before they take the targets' places,
// where the file system has no unnamed files: "." target name ".werklog-" host "-" pid "-" six letters, hidden
// in the target's folder; a target name too long for that is cut and followed by "~" and a hash of the whole. Their writer holds an exclusive lock (flock) on each while it lives. A file whose
// writer has ended is never finished; the next write of the same target removes it.
class UnfinishedFiles
{
public:
    // A new name for a file that is to become target; nothing is made.
    static QString newName(const QString &target);

    // Takes the lock that marks a file as being written, on the file open at descriptor: false when another
    // writer holds it.
    static bool lock(int descriptor);

    // Hands each unfinished file of target whose writer has provably ended to take, open for reading at the
    // descriptor and locked, so that no writer can take it up meanwhile: a writer on this computer that no longer
    // runs here and no longer holds the file's lock. Another computer's files, files a writer in another pid
    // namespace still locks, and every file of another name are passed over.
    using Take = std::function<void(const QString &path, int descriptor)>;
    static void takeAbandoned(const QString &target, const Take &take);
    // Removes those files.
    static void removeAbandoned(const QString &target);
    // Removes those of every target in folder, but for the backups' (which the next open of their project file
    // may put in place) and those whose target name was cut.
    static void removeAbandonedIn(const QString &folder);

private:
    // Hands each unfinished file in folder whose writer (the pid its name tells, 0 for a name passed over) has
    // provably ended to take.
    static void takeAbandonedIn(const QString &folder, const std::function<pid_t(const QByteArray &)> &writer,
                                const Take &take);
};

} // namespace platform::files
