#pragma once

// Has SQLite open, read and remove its files through ReleasedFileRetry: a project file, working copy or journal
// that another process or SQLite itself held until just now opens, reads and goes on a network share once the
// share has let go of it.
class SqliteFileRetry
{
public:
    // Before SQLite's first connection, which the replaced calls must not change under; true where they took.
    static bool install();
};
