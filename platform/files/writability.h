#pragma once

#include <QString>

#include <functional>

namespace platform::files {

// Whether the program may write a file, or make files in a folder, asked before it saves over one. One place for
// the question, so that tests can give the answer: running as root, a file made read-only still counts as writable.
class Writability
{
public:
    using Check = std::function<bool(const QString &path)>;

    // False for an empty path and for a file or folder that does not exist.
    static bool isWritable(const QString &path);
    // Whether a new file can be made in the existing folder. Tried rather than asked: the permission bits do not
    // tell a read-only mount, and root's answer depends on the rights it holds.
    static bool takesNewFiles(const QString &folder);

    // Makes `check` answer from now on and returns the one it replaces; an empty check restores the real one.
    static Check install(Check check);
};

} // namespace platform::files
