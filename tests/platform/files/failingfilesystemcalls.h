#pragma once

#include "platform/files/filesystemcalls.h"

#include <QByteArray>

#include <functional>

namespace tests {

// Installed while it lives: counts the calls of each kind and lets the nth call of one kind fail with an
// errno, as a full or failing disk would; every other call goes to the system. Naming an unnamed file counts
// as a link.
class FailingFileSystemCalls : public platform::files::FileSystemCalls
{
public:
    enum Call { Write, Fsync, Rename, Link, OpenUnnamed, ChangeMode, CallKinds };
    using RenameWatch = std::function<void(const char *from, const char *to)>;

    // Without a call kind nothing fails.
    explicit FailingFileSystemCalls(Call failing = CallKinds, int nth = 0, int error = 0);
    ~FailingFileSystemCalls() override;
    FailingFileSystemCalls(const FailingFileSystemCalls &) = delete;
    FailingFileSystemCalls &operator=(const FailingFileSystemCalls &) = delete;

    int count(Call call) const { return m_counts[call]; }
    // The chosen call came and failed.
    bool hasFailed() const { return m_failed; }
    // The failed call was the sync of a folder.
    bool failedOnFolder() const { return m_failedOnFolder; }
    // Runs before every rename that goes through, and every link, which gives a file its name where the name
    // must be free.
    void watchRenames(RenameWatch watch) { m_watch = std::move(watch); }
    // Calls on files outside folder (which may be a file), and renames and links to names outside it, go through
    // uncounted, and never fail.
    void countOnlyIn(const QByteArray &folder);
    // Plays a file system without unnamed files from now on: each such open fails, uncounted.
    void refuseUnnamedFiles() { m_unnamedRefused = true; }
    // Plays a file system that takes no record locks from now on (some FUSE and network mounts): each request
    // fails with error, uncounted.
    void refuseRecordLocks(int error) { m_recordLockError = error; }
    // Plays a file system that takes no lock of the whole file either (flock): each request fails with error,
    // uncounted.
    void refuseWholeFileLocks(int error) { m_wholeFileLockError = error; }
    // Plays a disk whose reads fail from now on: each fails with error, uncounted.
    void failReads(int error) { m_readError = error; }
    // Plays a disk whose writes fail from now on: each write, copy into a file, sync and open of an unnamed file
    // fails with error, uncounted.
    void failWrites(int error) { m_writeError = error; }
    // The chosen call kills the process (SIGKILL) instead of failing, as a crash at that moment would.
    void killInsteadOfFailing() { m_kills = true; }

    ssize_t write(int descriptor, const void *data, size_t size) override;
    ssize_t readAt(int descriptor, void *data, size_t size, off_t offset) override;
    // Counts and fails as a write: both put bytes into a file.
    ssize_t copyRange(int in, int out, size_t size) override;
    int fsync(int descriptor) override;
    int changeMode(int descriptor, mode_t mode) override;
    int rename(const char *from, const char *to) override;
    int link(const char *existing, const char *name) override;
    int openUnnamed(const char *folder, mode_t mode) override;
    int nameUnnamed(int descriptor, const char *name) override;
    int recordLock(int descriptor, int command, struct flock *lock) override;
    int wholeFileLock(int descriptor, int operation) override;

private:
    bool failsNow(Call call);
    // A write into the file of descriptor fails as the disk's writes do.
    bool writeFails(int descriptor) const;
    bool counts(const char *name) const;
    bool countsFileOf(int descriptor) const;

    Call m_failing;
    int m_nth;
    int m_error;
    int m_counts[CallKinds] = {};
    bool m_failed = false;
    bool m_failedOnFolder = false;
    bool m_unnamedRefused = false;
    int m_recordLockError = 0;
    int m_wholeFileLockError = 0;
    int m_readError = 0;
    int m_writeError = 0;
    bool m_kills = false;
    RenameWatch m_watch;
    QByteArray m_folder;
    QByteArray m_canonicalFolder;
    platform::files::FileSystemCalls *m_previous = nullptr;
};

} // namespace tests
