/*
 * Copies a project file while a read transaction keeps writers out, choosing between a plain byte
 * copy and SQLite's backup by the file's journal mode. One entry opens a connection of its own and
 * can hand it on with the file remembered; the other borrows the caller's. Both share one copying
 * step and end the transaction only after it.
 */
#include "diary/document/projectfilecopy.h"

#include "diary/document/connectionfile.h"
#include "diary/document/projectfileconnection.h"
#include "platform/files/filecopy.h"
#include "platform/files/filesystemcalls.h"

#include <QFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

using platform::files::FileCopy;
using platform::files::FileSystemCalls;

namespace {

// Copies the file whose read transaction the connection holds, reading it through the connection's own descriptor:
// closing another would end its locks.
bool copyHeldFile(const ProjectFileConnection &file, const QString &copy, QString *reason)
{
    // A file that is no database comes this way too, its descriptor being enough. In
    // write-ahead-log mode the bytes alone would lack commits that still lie in the log.
    if (!file.isBegun() || !file.isInWriteAheadLogMode())
        return FileCopy::copy(file.descriptor(), copy, reason);
    if (!ConnectionFile::copyTo(file.handle(), copy, reason))
        return false;
    // The backup writes a new file: it takes the file's time, as a copy of its bytes does.
    struct stat source {};
    if (::fstat(file.descriptor(), &source) == 0) {
        const timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
        if (::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0) == 0)
            return true;
    }
    // The reason is taken before the removal, whose own system calls may overwrite errno. A copy
    // without the file's time counts as failed and is not left behind.
    FileSystemCalls::fail(reason);
    QFile::remove(copy);
    return false;
}

} // namespace

ProjectFileCopy::Result ProjectFileCopy::make(const QString &path, const QString &copy,
                                              std::unique_ptr<ProjectFileConnection> *connection, QString *reason,
                                              Observer *observer)
{
    auto file = std::make_unique<ProjectFileConnection>(path, ProjectFileConnection::Reading);
    if (file->isBusy())
        return Busy;
    if (file->outcome() == ProjectFileConnection::Failed) {
        if (reason)
            *reason = file->failure();
        return Failed;
    }
    // What the transaction holds stays so until it ends.
    file->remember();
    const bool throughBackup = file->isBegun() && file->isInWriteAheadLogMode();
    if (observer && file->isBegun())
        observer->holding(*file, !throughBackup);
    if (observer && !observer->mayWrite()) {
        file->end();
        return Failed;
    }
    const bool copied = copyHeldFile(*file, copy, reason);
    if (observer)
        observer->copied(copied);
    file->end();
    // Handed over even when the copy failed; the earlier returns leave the caller's pointer as it
    // was.
    if (connection)
        *connection = std::move(file);
    return copied ? Copied : Failed;
}

ProjectFileCopy::Result ProjectFileCopy::makeThrough(ProjectFileConnection &file, const QString &copy, QString *reason)
{
    Result result = Copied;
    switch (file.begin(ProjectFileConnection::Reading)) {
    case ProjectFileConnection::Busy:
        result = Busy;
        if (reason)
            *reason = ConnectionFile::failure(file.handle(), SQLITE_BUSY);
        break;
    case ProjectFileConnection::Failed:
        result = Failed;
        if (reason)
            *reason = file.failure();
        break;
    // A file that is no database is copied here as well as one whose transaction has begun.
    default:
        if (!copyHeldFile(file, copy, reason))
            result = Failed;
    }
    file.end();
    return result;
}
