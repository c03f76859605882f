#include "diary/document/projectfilecopy.h"

#include "diary/document/connectionfile.h"
#include "diary/document/projectfileconnection.h"
#include "platform/files/filecopy.h"

#include <QFile>

using platform::files::FileCopy;

namespace {

// The file format bytes of the header: 2 for a database in write-ahead-log mode.
bool isInWriteAheadLogMode(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(20).mid(18, 2) == QByteArray("\x02\x02", 2);
}

} // namespace

ProjectFileCopy::Result ProjectFileCopy::make(const QString &path, const QString &copy, ProjectFileState *state)
{
    const ProjectFileConnection connection(path, ProjectFileConnection::Reading);
    if (connection.isBusy())
        return Busy;
    const bool copied = connection.isBegun() && isInWriteAheadLogMode(path)
                            ? ConnectionFile::copyTo(connection.handle(), copy)
                            : FileCopy::copy(path, copy);
    if (state)
        *state = connection.state();
    return copied ? Copied : Failed;
}
