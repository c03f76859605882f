#pragma once

#include <QString>

#include <functional>

namespace platform::files {

// Numbered generations of a file, such as backups, where a larger number is older.
class FileGenerations
{
public:
    using NameOf = std::function<QString(int generation)>;

    // Makes room for a new newest generation: removes the oldest, then renames every generation from
    // oldest - 1 down to newest one number up. Missing generations are passed over. Stops at the first
    // file that cannot be removed or moved and returns false with the system's reason; every generation
    // is still a whole file then, only some have not moved.
    static bool shift(const NameOf &nameOf, int newest, int oldest, QString *reason = nullptr);
};

} // namespace platform::files
