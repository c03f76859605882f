#include "diary/document/projectbackups.h"

#include "platform/files/deferredsidefiles.h"
#include "platform/files/deferredsync.h"
#include "platform/files/filecopy.h"
#include "platform/files/filegenerations.h"
#include "platform/files/pendingfile.h"
#include "platform/files/unfinishedfiles.h"

#include <memory>

using platform::files::DeferredSideFiles;
using platform::files::DeferredSync;
using platform::files::FileCopy;
using platform::files::FileGenerations;
using platform::files::PendingFile;
using platform::files::UnfinishedFiles;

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
    // Those of a save still to be moved move first.
    DeferredSideFiles::settle();
    return FileGenerations::shift([&projectPath](int generation) { return fileName(projectPath, generation); }, 0,
                                  count - 1, reason)
           && FileCopy::linkOrReplace(projectPath, fileName(projectPath, 0), reason);
}

bool ProjectBackups::replaceKeeping(PendingFile &file, int projectDescriptor, int count, QString *reason)
{
    const QString projectPath = file.target();
    // The backups of the last save move before this one makes its own.
    if (count > 0)
        DeferredSideFiles::settle();
    // The file as it is, under a name of its own beside it until the new one has taken its place.
    auto previous = std::make_shared<PendingFile>(fileName(projectPath, 0));
    if (count > 0 && !previous->openAsLinkTo(projectPath)
        && !(projectDescriptor >= 0 ? FileCopy::writeInto(projectDescriptor, *previous, reason)
                                    : FileCopy::writeInto(projectPath, *previous, reason)))
        return false;
    if (!file.replaceTarget(reason))
        return false;
    if (count <= 0)
        return true;
    // The file is saved; the backups move once the user has the window again. A rotation that fails leaves every
    // backup a whole file, and the former file goes with `previous`.
    DeferredSideFiles::add([previous, projectPath, count] {
        if (FileGenerations::shift([&projectPath](int generation) { return fileName(projectPath, generation); }, 0,
                                   count - 1)
            && previous->addAsTarget())
            DeferredSync::sync(previous->target());
    });
    return true;
}

void ProjectBackups::removeUnplaced(const QString &projectPath)
{
    UnfinishedFiles::removeAbandoned(fileName(projectPath, 0));
}
