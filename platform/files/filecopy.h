#pragma once

#include <QString>

namespace platform::files {

// File copies as the Windows CopyFile made them: the copy keeps the source's modification time,
// which QFile::copy on Linux replaces by the current time.
class FileCopy
{
public:
    // Copies source to target; fails when target exists.
    static bool copy(const QString &source, const QString &target);

    // Puts a copy of source in the place of target, which may exist: the copy is written under a temporary
    // name beside target and renamed over it, so target is never missing or half written. On failure
    // target is left as it was and the temporary copy is removed.
    static bool replace(const QString &source, const QString &target);
};

} // namespace platform::files
