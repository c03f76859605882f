#pragma once

#include "tests/platform/files/failingfilesystemcalls.h"

#include <QByteArray>
#include <QString>

namespace tests {

// Lets the system calls on a file, or on the files of a folder, fail while it lives, as a file system or a disk
// would, for SQLite and the diary's own calls (FileSystemCalls) alike: record locks (fcntl) as on mounts that
// take none, also with locks of the whole file, reads with an error, or writes with an error as a failing, full or
// read-only disk gives them (SQLite's writes into the file and into its journal beside it), or both as a disk that
// failed altogether. SQLite's unix VFS makes every such call through a table that it lets programs replace. One at
// a time.
class FileSystemFaults
{
public:
    // Locks: neither record locks nor locks of the whole file (flock), as on mounts that take no lock at all.
    enum Fault { RecordLocks, Locks, Reads, Writes, ReadsAndWrites };

    FileSystemFaults(const QString &path, Fault fault, int error);
    ~FileSystemFaults();
    FileSystemFaults(const FileSystemFaults &) = delete;
    FileSystemFaults &operator=(const FileSystemFaults &) = delete;

private:
    FailingFileSystemCalls m_calls;
};

} // namespace tests
