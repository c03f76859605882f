#pragma once

// Has SQLite open its files through ReleasedFileRetry: a project file, working copy or journal that another
// process held until just now opens on a network share once the share has let go of it.
class SqliteOpenRetry
{
public:
    // Before SQLite's first connection, which the replaced call must not change under; true where it took.
    static bool install();
};
