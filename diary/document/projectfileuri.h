#pragma once

#include <QByteArray>
#include <QString>

// The name by which SQLite opens a file of a project, with SQLITE_OPEN_URI (for Qt: QSQLITE_OPEN_URI): the path
// as it is, or, where the file system takes no record locks (some FUSE and network mounts), a URI that has SQLite
// lock nothing (nolock, and the VFS "unix-none" unless another is named), since its every lock would fail there. The diary then keeps other diaries off its working copy
// with a lock of its own (FileLock).
class ProjectFileUri
{
public:
    // vfs names the SQLite VFS to open it through, none the system's.
    static QByteArray of(const QString &path, bool recordLocks, const QByteArray &vfs = QByteArray());
};
