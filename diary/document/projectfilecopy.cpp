#include "diary/document/projectfilecopy.h"

#include "diary/document/connectionfile.h"
#include "diary/document/projectfileconnection.h"
#include "platform/files/filecopy.h"

using platform::files::FileCopy;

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
    // Read through the connection's own descriptor: closing another would end its locks.
    const bool copied = throughBackup ? ConnectionFile::copyTo(file->handle(), copy, reason)
                                      : FileCopy::copy(file->descriptor(), copy, reason);
    if (observer)
        observer->copied(copied);
    file->end();
    if (connection)
        *connection = std::move(file);
    return copied ? Copied : Failed;
}
