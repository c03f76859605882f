#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tests {

// A folder mounted while the object lives through a FUSE file system that behaves as a network share mounted
// through smbnetfs does: no hard links, no renames of open files, no unnamed files, no modes set.
class ShareLikeMount
{
public:
    // busyOpensAfterClose, busyReadsAfterClose, busyRemovalsAfterClose: so many opens, reads and removals of a file
    // after its last close are refused as busy (EBUSY), as the share refuses them until its server has let go of
    // the file a moment later.
    // failable: the disk beneath can be failed (setDiskFailed), and no read is served from the page cache.
    explicit ShareLikeMount(int busyOpensAfterClose = 0, int busyReadsAfterClose = 0, int busyRemovalsAfterClose = 0,
                            bool failable = false);
    ~ShareLikeMount();
    ShareLikeMount(const ShareLikeMount &) = delete;
    ShareLikeMount &operator=(const ShareLikeMount &) = delete;

    // False where FUSE cannot mount here (no /dev/fuse, no rights): tests skip then.
    bool isMounted() const { return m_mounted; }
    // The folder as the mount shows it, and as it lies on the disk beneath.
    QString path() const { return m_mountPoint; }
    QString folderBeneath() const { return m_folder.path(); }
    // A failable mount's disk fails from now on, as a pulled disk or a dropped share does: every read, write, sync,
    // open, creation, removal and rename through the mount fails with an input/output error (EIO); false brings it
    // back.
    void setDiskFailed(bool failed);

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_mountPointFolder;
    // The disk fails while a file of this name exists.
    QString m_failedMark;
    QString m_mountPoint;
    bool m_mounted = false;
};

} // namespace tests
