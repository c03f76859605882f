#include "diary/document/projectfilecopy.h"

#include "diary/document/connectionfile.h"
#include "diary/document/projectfileconnection.h"
#include "platform/files/filecopy.h"

using platform::files::FileCopy;

ProjectFileCopy::Result ProjectFileCopy::make(const QString &path, const QString &copy,
                                              std::unique_ptr<ProjectFileConnection> *connection, QString *reason)
{
    auto file = std::make_unique<ProjectFileConnection>(path, ProjectFileConnection::Reading);
    if (file->isBusy())
        return Busy;
    if (file->outcome() == ProjectFileConnection::Failed) {
        if (reason)
            *reason = file->failure();
        return Failed;
    }
    // Read through the connection's own descriptor: closing another would end its locks.
    const bool copied = file->isBegun() && file->isInWriteAheadLogMode()
                            ? ConnectionFile::copyTo(file->handle(), copy, reason)
                            : FileCopy::copy(file->descriptor(), copy, reason);
    file->remember();
    file->end();
    if (connection)
        *connection = std::move(file);
    return copied ? Copied : Failed;
}
