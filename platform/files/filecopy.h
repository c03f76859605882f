#pragma once

#include <QString>

namespace platform::files {

class PendingFile;

// File copies as the Windows CopyFile made them: the copy keeps the source's modification time (unless told to
// take the time it is written), and it appears under its name whole or not at all (it is written beside it first,
// see PendingFile, which also gives the mode: a replaced file keeps its own, a new one gets what open(..., 0666)
// gives under the umask).
// Each writes through FileSystemCalls and, on failure, leaves the system's reason in `reason`.
class FileCopy
{
public:
    // The modification time a copy gets.
    enum Time {
        SourceTime, // the source's, as a copy keeps it
        TimeOfCopy, // the time it is written: a file saved from a working copy is a new version, not an old one
    };

    // Copies source to target; fails when target exists.
    static bool copy(const QString &source, const QString &target, QString *reason = nullptr);
    // The same from the file open as source, read from its start. The descriptor stays open, and with it the locks
    // the process holds on the file, which closing any descriptor of it would end.
    static bool copy(int source, const QString &target, QString *reason = nullptr);

    // Puts a copy of source in the place of target, which may exist: the copy is written beside target,
    // synced to the disk, renamed over target, and the folder synced, so target is never missing or half
    // written, not even after a crash. On failure target is left as it was and the temporary copy removed.
    static bool replace(const QString &source, const QString &target, QString *reason = nullptr);
    // The same from the file open as source, read from its start, which stays open as copy(int, ...) leaves it.
    static bool replace(int source, const QString &target, QString *reason = nullptr);

    // Writes a copy of source, with the modification time `time` names, into `copy`, which it opens, and sends it
    // on its way to the disk; putting it in place is the caller's (PendingFile::replaceTarget).
    static bool writeInto(const QString &source, PendingFile &copy, QString *reason = nullptr, Time time = SourceTime);
    // The same from the file open as source, read from its start. The descriptor stays open, and with it the locks
    // the process holds on the file, which closing any descriptor of it would end.
    static bool writeInto(int source, PendingFile &copy, QString *reason = nullptr, Time time = SourceTime);

    // Gives source the second name target (a hard link) where the file system allows it, which copies
    // nothing; a replace otherwise. Source must not be written in place afterwards, or target changes too.
    static bool linkOrReplace(const QString &source, const QString &target, QString *reason = nullptr);
};

} // namespace platform::files
