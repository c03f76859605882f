#include "diary/document/projectbackups.h"

#include "platform/files/filecopy.h"
#include "platform/files/filegenerations.h"
#include "platform/files/pendingfile.h"

using platform::files::FileCopy;
using platform::files::FileGenerations;
using platform::files::PendingFile;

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

bool ProjectBackups::replaceKeeping(PendingFile &file, int projectDescriptor, int count, QString *reason)
{
    const QString projectPath = file.target();
    // The file as it is, under a name of its own beside it until the new one has taken its place.
    PendingFile previous(fileName(projectPath, 0));
    if (count > 0 && !previous.openAsLinkTo(projectPath)
        && !(projectDescriptor >= 0 ? FileCopy::writeInto(projectDescriptor, previous, reason)
                                    : FileCopy::writeInto(projectPath, previous, reason)))
        return false;
    // The renames in the folder are synced together, once the last is done.
    if (!file.replaceTarget(reason, PendingFile::SyncData))
        return false;
    // The file is saved; a rotation that fails from here leaves every backup a whole file, and the former file
    // goes with `previous`.
    if (count > 0
        && FileGenerations::shift([&projectPath](int generation) { return fileName(projectPath, generation); }, 0,
                                  count - 1))
        previous.addAsTarget(nullptr, PendingFile::SyncData);
    PendingFile::syncFolderOf(projectPath);
    return true;
}
