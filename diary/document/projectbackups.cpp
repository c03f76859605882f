#include "diary/document/projectbackups.h"

#include "diary/document/vlxdocument.h"

#include "platform/files/deferredremoval.h"
#include "platform/files/filecopy.h"
#include "platform/files/filegenerations.h"
#include "platform/files/filesystemcalls.h"
#include "platform/files/pendingfile.h"
#include "platform/files/releasedfileretry.h"
#include "platform/files/unfinishedfiles.h"

#include <QFile>
#include <QPair>
#include <QSettings>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using platform::files::FileCopy;
using platform::files::FileGenerations;
using platform::files::FileSystemCalls;
using platform::files::PendingFile;
using platform::files::ReleasedFileRetry;
using platform::files::UnfinishedFiles;

QString ProjectBackups::fileName(const QString &projectPath, int generation)
{
    if (generation == 0)
        return projectPath + QStringLiteral(".bak");
    // One arg() call for both, so that a '%' in the path is never taken for a placeholder.
    const QString pattern = generation <= 9 ? QStringLiteral("%1.0%2.bak") : QStringLiteral("%1.%2.bak");
    return pattern.arg(projectPath, QString::number(generation));
}

bool ProjectBackups::makeRoomForNewest(const QString &projectPath, int count, QString *reason)
{
    // A save that ended while the backups moved up leaves a gap: only those before it move now, so that the
    // oldest is not dropped again for the room that is there already.
    int gap = 0;
    struct stat info {};
    while (gap < count - 1 && ::lstat(QFile::encodeName(fileName(projectPath, gap)).constData(), &info) == 0)
        ++gap;
    return FileGenerations::shift([&projectPath](int generation) { return fileName(projectPath, generation); }, 0,
                                  gap, reason);
}

bool ProjectBackups::rotate(const QString &projectPath, int count, QString *reason)
{
    if (count <= 0)
        return true;
    return makeRoomForNewest(projectPath, count, reason)
           && FileCopy::linkOrReplace(projectPath, fileName(projectPath, 0), reason);
}

bool ProjectBackups::keepPrevious(const QString &projectPath, int projectDescriptor, int count,
                                  std::shared_ptr<PendingFile> *previous, QString *reason)
{
    previous->reset();
    if (count <= 0)
        return true;
    // A diary that ended before its save was done may have left the newest backup unplaced; the file kept now
    // would remove it.
    placeUnplaced(projectPath, count);
    auto kept = std::make_shared<PendingFile>(fileName(projectPath, 0));
    if (!kept->openAsLinkTo(projectPath)
        && !(projectDescriptor >= 0 ? FileCopy::writeInto(projectDescriptor, *kept, reason)
                                    : FileCopy::writeInto(projectPath, *kept, reason)))
        return false;
    *previous = std::move(kept);
    return true;
}

bool ProjectBackups::replaceKeeping(PendingFile &file, const std::shared_ptr<PendingFile> &previous, int count,
                                   QString *reason)
{
    const QString projectPath = file.target();
    // One sync of the folder, once the backups have moved too, makes the new file's name and theirs last.
    if (!file.replaceTarget(reason, PendingFile::SyncData))
        return false;
    // The file is in place; the backups move before the save ends. A rotation that fails leaves every backup a
    // whole file, and the former file goes with `previous`. A copy of it (no second name) is synced first.
    if (previous && makeRoomForNewest(projectPath, count))
        previous->addAsTarget(nullptr, PendingFile::SyncData);
    PendingFile::syncFolderOf(projectPath);
    return true;
}

namespace {

quint32 bigEndian(const unsigned char *bytes, int size)
{
    quint32 value = 0;
    for (int index = 0; index < size; ++index)
        value = value << 8 | bytes[index];
    return value;
}

// Whether the file open at descriptor is as long as its database header says, the header being valid: a copy that
// ended half-way is shorter.
bool isWholeDatabase(int descriptor)
{
    static const char Magic[] = "SQLite format 3";
    std::array<unsigned char, 100> header {};
    struct stat info {};
    if (::pread(descriptor, header.data(), header.size(), 0) != ssize_t(header.size())
        || ::fstat(descriptor, &info) != 0 || std::memcmp(header.data(), Magic, sizeof Magic) != 0)
        return false;
    const quint32 storedPageSize = bigEndian(&header[16], 2);
    const qint64 pageSize = storedPageSize == 1 ? 65536 : storedPageSize;
    const quint32 changeCounter = bigEndian(&header[24], 4);
    const quint32 pageCount = bigEndian(&header[28], 4);
    const quint32 countValidFor = bigEndian(&header[92], 4);
    return pageCount > 0 && changeCounter == countValidFor && info.st_size == pageSize * pageCount;
}

// Whether the file open at descriptor bears the name path too.
bool isNamed(int descriptor, const QString &path)
{
    struct stat info {}, otherInfo {};
    return ::fstat(descriptor, &info) == 0 && ::stat(QFile::encodeName(path).constData(), &otherInfo) == 0
           && info.st_dev == otherInfo.st_dev && info.st_ino == otherInfo.st_ino;
}

// Whether the file open at descriptor is the file at path or has its content.
bool isSameFile(int descriptor, const QString &path)
{
    if (isNamed(descriptor, path))
        return true;
    QFile other(path);
    struct stat info {}, otherInfo {};
    if (::fstat(descriptor, &info) != 0 || ::stat(QFile::encodeName(path).constData(), &otherInfo) != 0)
        return false;
    if (info.st_size != otherInfo.st_size || !other.open(QIODevice::ReadOnly))
        return false;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 offset = 0; offset < info.st_size;) {
        const ssize_t read = ::pread(descriptor, chunk.data(), size_t(chunk.size()), offset);
        if (read <= 0 || other.read(read) != QByteArray::fromRawData(chunk.constData(), int(read)))
            return false;
        offset += read;
    }
    return true;
}

} // namespace

int ProjectBackups::keptCount()
{
    return QSettings().value(QLatin1String(backupCountSettingsKey), 5).toInt();
}

void ProjectBackups::placeUnplaced(const QString &projectPath, int count)
{
    const QString newest = fileName(projectPath, 0);
    // Decided while each is held and locked, moved or removed once it is closed: a file system that renames and
    // removes no open file (smbnetfs) refuses both before.
    QVector<QPair<qint64, QString>> unplaced;
    QStringList leftovers;
    UnfinishedFiles::takeAbandoned(newest, [&](const QString &path, int descriptor) {
        struct stat info {};
        // A save killed once it had named the backup, before its writer's name went, has placed it already.
        if (count > 0 && isWholeDatabase(descriptor) && !isSameFile(descriptor, projectPath)
            && !isNamed(descriptor, newest) && ::fstat(descriptor, &info) == 0)
            unplaced.append({qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, path});
        else
            leftovers << path;
    });
    for (const QString &path : qAsConst(leftovers))
        platform::files::DeferredRemoval::remove(path);
    // Each keeps the time of the file it was made of: the older goes first, the newer ends as the newest.
    std::sort(unplaced.begin(), unplaced.end());
    const QByteArray to = QFile::encodeName(newest);
    for (const auto &backup : qAsConst(unplaced)) {
        const QByteArray from = QFile::encodeName(backup.second);
        const auto move = [&] { return FileSystemCalls::current().rename(from.constData(), to.constData()); };
        // Where a move fails the backup keeps its name for the next open or save, and the gap stays for it.
        if (!makeRoomForNewest(projectPath, count) || ReleasedFileRetry::run(move) != 0)
            return;
        PendingFile::syncFolderOf(newest);
    }
}
