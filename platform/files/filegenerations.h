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
    // oldest - 1 down to newest one number up. Files that are missing or cannot be moved are passed over.
    static void shift(const NameOf &nameOf, int newest, int oldest);
};

} // namespace platform::files
