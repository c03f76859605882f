#pragma once

#include <QString>

#include <sys/types.h>

namespace tests {

// A write lock on a file held by a child process while this object lives, as another program's SQLite
// connection holds one on its database, or as a writer holds its unfinished file. The child ends with the object.
class OtherProcessLock
{
public:
    // A POSIX record lock (fcntl), or an exclusive lock of the whole file (flock).
    enum Kind { RecordLock, FileLock };

    // Locks length bytes from start (0: to the end and beyond) of the existing file at path; a file lock takes
    // the whole file.
    explicit OtherProcessLock(const QString &path, off_t start = 0, off_t length = 0, Kind kind = RecordLock);
    ~OtherProcessLock();
    OtherProcessLock(const OtherProcessLock &) = delete;
    OtherProcessLock &operator=(const OtherProcessLock &) = delete;

    bool isHeld() const { return m_held; }
    // The process that holds the lock.
    pid_t pid() const { return m_child; }

private:
    pid_t m_child = -1;
    int m_release = -1; // closing it lets the child end
    bool m_held = false;
};

} // namespace tests
