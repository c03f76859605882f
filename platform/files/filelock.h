#pragma once

#include <QString>

namespace platform::files {

// A lock this process keeps on a file while the object lives, which FileLocks::lockedByOtherProcess finds from
// every other process: a record lock of its own open file description on one byte past those SQLite locks, so
// that neither SQLite's locks of the process nor the closing of another descriptor of the file touch it; where
// the file system takes no record locks (some FUSE and network mounts), an exclusive lock of the whole file
// (flock). It is not taken where another process holds a lock on the file.
class FileLock
{
public:
    enum State {
        Held,
        // Another process holds a lock on the file.
        HeldElsewhere,
        // The file cannot be opened, or its file system takes no lock of either kind.
        Unavailable,
    };

    explicit FileLock(const QString &path);
    // Closing its descriptor also ends the record locks this process holds on the file through other descriptors
    // (SQLite's): the lock goes once the file's connections have closed.
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    State state() const { return m_state; }
    // The file system takes record locks, so SQLite may lock the file as it does.
    bool recordLocksWork() const { return m_recordLocksWork; }
    // path names the file this lock is on.
    bool isOn(const QString &path) const;
    // The descriptor the lock holds the file open by (-1 where none); the file may be read through it without
    // ending the process's other record locks on it, which closing a descriptor of the file would.
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor = -1;
    State m_state = Unavailable;
    bool m_recordLocksWork = true;
};

} // namespace platform::files
