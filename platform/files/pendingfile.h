#pragma once

#include <QString>

#include <cstddef>
#include <functional>

namespace platform::files {

class FileSystemCalls;

// A new file beside its target that takes the target's place only once it is complete. Where the file system
// allows it the file has no name while it is written (O_TMPFILE) and gets one just before it is moved into
// place, so that a crash leaves nothing behind; elsewhere, or when other code must open it by its name, its
// name is one of UnfinishedFiles, locked as theirs are while this object lives. Making one removes what ended
// writers of the same target left.
// The file has the mode of the target it is to replace, or, for a new target, the mode open(..., 0666) gives
// under the umask, as far as the file system can set modes. Whatever has not taken the target's place goes when
// the object does. Failures leave the system's reason in `reason` (when asked for one).
class PendingFile
{
public:
    enum Naming { Unnamed, Named };
    // How far placing the file waits for the disk: not at all, for the file's data, or for the data and the
    // folder's new entry.
    enum Sync { NoSync, SyncData, SyncDataAndFolder };

    explicit PendingFile(const QString &target);
    ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // Makes the file, empty, open for reading and writing. Unnamed takes a name where the file system has no
    // unnamed files.
    bool open(Naming naming, QString *reason = nullptr);
    // Makes the file a second name of existing (a hard link), which copies nothing; false with the system's
    // reason where the file system has no hard links. Its data are existing's, which no sync waits for again.
    bool openAsLinkTo(const QString &existing, QString *reason = nullptr);
    const QString &target() const { return m_target; }
    int descriptor() const { return m_descriptor; }
    // The name while the file has one, else empty.
    QString name() const { return m_name; }

    // Writes through FileSystemCalls to the end of what has been written.
    bool write(const char *data, std::size_t size, QString *reason = nullptr);
    // Waits until what has been written so far is on the disk, which placing the file then waits for no more:
    // written in one thread, the file may be synced there and placed in another.
    bool sync(QString *reason = nullptr);

    // Syncs the file to the disk, renames it over the target and syncs the folder, so that the target is never
    // missing or half written, not even after a crash. A caller that places several files in one folder may
    // sync the folder once itself (syncFolderOf) after the last.
    bool replaceTarget(QString *reason = nullptr, Sync sync = SyncDataAndFolder);
    // Gives the file the target's name unless a file has that name (EEXIST).
    bool addAsTarget(QString *reason = nullptr, Sync sync = NoSync);

    // Where the file system renames nothing onto a file that is open (smbnetfs), release closes what holds the
    // target open here, and the rename is tried again.
    void releaseTargetWhenBusy(std::function<void()> release) { m_releaseTarget = std::move(release); }

    // Makes a rename or link in the folder of path last through a crash, as far as the file system can.
    static void syncFolderOf(const QString &path);
    // Whether a file for target could be made now: its folder takes new files and target is no folder. Nothing
    // is left behind.
    static bool canBeMade(const QString &target, QString *reason = nullptr);

private:
    bool createNamed();
    bool place(bool replace, Sync sync, QString *reason);
    // Gives the named file the target's name as a second one (a hard link) and drops its own: true when that
    // decided, the file placed (m_name empty) or the target's name taken (EEXIST); false where the file system
    // has no hard links, which leaves the file as it was.
    bool addsAsSecondName(FileSystemCalls &calls, QString *reason);
    // Renames the named file over the target; where the file system renames no open file, again once the
    // descriptor that keeps its lock (lockHolder, then -1) is closed and the target released.
    bool renameOnto(FileSystemCalls &calls, int &lockHolder, QString *reason);

    QString m_target;
    QString m_name;
    int m_descriptor = -1;
    bool m_linked = false;
    bool m_synced = false;
    std::function<void()> m_releaseTarget;
};

} // namespace platform::files
