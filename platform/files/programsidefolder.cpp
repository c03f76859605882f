/*
 * Tries the caller's folder first and settles for a per-user one, returning a cleaned absolute or
 * relative path as given.
 */
#include "platform/files/programsidefolder.h"

#include "platform/files/writability.h"

#include <QDir>

namespace platform::files {

QString ProgramSideFolder::writable(const QString &folder, QStandardPaths::StandardLocation fallback,
                                    const QString &subfolder)
{
    const QString programSide = QDir::cleanPath(folder);
    // mkpath also succeeds on an existing read-only folder, hence the second test.
    if (QDir().mkpath(programSide) && Writability::takesNewFiles(programSide))
        return programSide;
    QString user = QStandardPaths::writableLocation(fallback);
    if (!subfolder.isEmpty())
        user += QLatin1Char('/') + subfolder;
    QDir().mkpath(user);
    return QDir::cleanPath(user);
}

} // namespace platform::files
