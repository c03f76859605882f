#include "diary/document/projectbackups.h"

#include "platform/files/filecopy.h"
#include "platform/files/filegenerations.h"

using platform::files::FileCopy;
using platform::files::FileGenerations;

QString ProjectBackups::fileName(const QString &projectPath, int generation)
{
    if (generation == 0)
        return projectPath + QStringLiteral(".bak");
    // One arg() call for both, so that a '%' in the path is never taken for a placeholder.
    const QString pattern = generation <= 9 ? QStringLiteral("%1.0%2.bak") : QStringLiteral("%1.%2.bak");
    return pattern.arg(projectPath, QString::number(generation));
}

bool ProjectBackups::rotate(const QString &projectPath, int count, QString *reason)
{
    if (count <= 0)
        return true;
    return FileGenerations::shift([&projectPath](int generation) { return fileName(projectPath, generation); }, 0,
                                  count - 1, reason)
           && FileCopy::linkOrReplace(projectPath, fileName(projectPath, 0), reason);
}
