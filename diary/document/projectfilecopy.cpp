#include "diary/document/projectfilecopy.h"

#include "diary/document/connectionfile.h"
#include "platform/files/filecopy.h"

#include <QFile>
#include <QScopeGuard>

#include <sqlite3.h>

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
    sqlite3 *connection = nullptr;
    // Read and write where the file allows it: a journal that a crashed writer left is rolled back first, as
    // any open of the file would.
    int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    const auto closed = qScopeGuard([connection] { sqlite3_close(connection); });
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(connection, WriterWaitMilliseconds);
        // The schema version lies in the header: the read transaction begins without parsing the schema, which
        // may be damaged.
        result = sqlite3_exec(connection, "BEGIN; PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_BUSY)
        return Busy;
    const bool copied = result == SQLITE_OK && isInWriteAheadLogMode(path) ? ConnectionFile::copyTo(connection, copy)
                                                                           : FileCopy::copy(path, copy);
    if (state)
        *state = ProjectFileState::of(path);
    return copied ? Copied : Failed;
}
