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
    explicit ShareLikeMount(int busyOpensAfterClose = 0, int busyReadsAfterClose = 0, int busyRemovalsAfterClose = 0);
    ~ShareLikeMount();
    ShareLikeMount(const ShareLikeMount &) = delete;
    ShareLikeMount &operator=(const ShareLikeMount &) = delete;

    // False where FUSE cannot mount here (no /dev/fuse, no rights): tests skip then.
    bool isMounted() const { return m_mounted; }
    // The folder as the mount shows it, and as it lies on the disk beneath.
    QString path() const { return m_mountPoint; }
    QString folderBeneath() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_mountPointFolder;
    QString m_mountPoint;
    bool m_mounted = false;
};

} // namespace tests
