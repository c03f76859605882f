#pragma once

#include <QString>

#include <sys/types.h>

namespace tests {

// A write lock on a file held by a child process while this object lives, as another program's SQLite
// connection holds one on its database. The child ends with the object.
class OtherProcessLock
{
public:
    // Locks length bytes from start (0: to the end and beyond) of the existing file at path.
    explicit OtherProcessLock(const QString &path, off_t start = 0, off_t length = 0);
    ~OtherProcessLock();
    OtherProcessLock(const OtherProcessLock &) = delete;
    OtherProcessLock &operator=(const OtherProcessLock &) = delete;

    bool isHeld() const { return m_held; }

private:
    pid_t m_child = -1;
    int m_release = -1; // closing it lets the child end
    bool m_held = false;
};

} // namespace tests
