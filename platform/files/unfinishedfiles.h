#pragma once

#include <QString>

namespace platform::files {

// The names under which this process writes files beside their targets before they take the targets' places,
// where the file system has no unnamed files: "." target name ".werklog-" host "-" pid "-" six letters, hidden
// in the target's folder. A file whose writer has ended is never finished; the next write into its folder
// removes it.
class UnfinishedFiles
{
public:
    // A new name for a file that is to become target; nothing is made.
    static QString newName(const QString &target);

    // Removes the unfinished files of writers on this computer that no longer run. A shared folder may hold
    // those of other computers, whose processes cannot be seen from here: they stay.
    static void removeAbandoned(const QString &folder);
};

} // namespace platform::files
