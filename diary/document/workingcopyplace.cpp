/*
 * Chooses the path a project file's working copy is named after: the file's own path, or a cache
 * folder for each file where the medium is mounted read-only.
 */
#include "diary/document/workingcopyplace.h"

#include "diary/document/helpers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/statvfs.h>

namespace {

bool onReadOnlyMedium(const QString &folder)
{
    // A statvfs that fails, as on a missing folder, counts as not read-only, so the file keeps its
    // own path.
    struct statvfs info {};
    return ::statvfs(QFile::encodeName(folder).constData(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

} // namespace

QString WorkingCopyPlace::ownedPath(const QString &path)
{
    const QFileInfo file(path);
    if (!onReadOnlyMedium(file.absolutePath()))
        return path;
    // One folder for each file, also for files of the same name on several media.
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(file.absoluteFilePath()), QCryptographicHash::Sha1);
    // Sixteen hex digits are the first 8 bytes of the hash; the same absolute path gives the same
    // folder each time.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                           + QStringLiteral("/Arbeitskopien/") + QString::fromLatin1(key.toHex().left(16));
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + file.fileName();
}

QString WorkingCopyPlace::workingCopyOf(const QString &path)
{
    return ownedPath(path) + QLatin1String(WorkingCopySuffix);
}
