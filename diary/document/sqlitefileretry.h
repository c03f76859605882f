#pragma once

// Has SQLite open and read its files through ReleasedFileRetry: a project file, working copy or journal that
// another process held until just now opens and reads on a network share once the share has let go of it.
class SqliteFileRetry
{
public:
    // Before SQLite's first connection, which the replaced calls must not change under; true where they took.
    static bool install();
};
