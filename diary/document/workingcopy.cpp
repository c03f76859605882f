#include "diary/document/workingcopy.h"

#include "platform/files/filelocks.h"
#include "platform/files/filenames.h"
#include "platform/files/ownerfile.h"
#include "platform/files/unfinishedfiles.h"
#include "platform/files/writability.h"
#include "platform/ui/heldinputwork.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <sys/statvfs.h>

using platform::files::OwnerFile;

namespace {

const char WorkingCopySuffix[] = ".workingcopy";
const char SqliteJournalSuffix[] = "-journal";
const char FieldJournalSuffix[] = ".fields";
const char SetAsideSuffix[] = ".defekt";
const char UnsavedCloseSuffix[] = ".closed";
const char CacheFolderName[] = "Arbeitskopien";
const char UserFieldJournalFolderName[] = "Eingaben";

// A read-only medium, or a folder the user may not write (a colleague's, a read-only home).
bool takesNoFiles(const QString &folder)
{
    struct statvfs info {};
    return (::statvfs(QFile::encodeName(folder).constData(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0)
           || !platform::files::Writability::isWritable(folder);
}

QString cacheRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/')
           + QLatin1String(CacheFolderName);
}

// A name of its own for each file, also for files of the same name on several media.
QString keyOf(const QFileInfo &file)
{
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(file.absoluteFilePath()), QCryptographicHash::Sha1);
    return QString::fromLatin1(key.toHex().left(16));
}

bool namesThisProcess(const OwnerFile::Owner &owner)
{
    const OwnerFile::Owner self = OwnerFile::thisProcess();
    return owner.host == self.host && owner.pid == self.pid && owner.bootId == self.bootId;
}

} // namespace

const int WorkingCopy::AliveForSeconds = 3 * OwnerFile::RefreshSeconds;
// A look missed while the running diary's event loop was busy, or a share slow to show the file, is waited out too.
const int WorkingCopy::NamedAgainWithinSeconds = 2 * OwnerFile::PollSeconds;

WorkingCopy::WorkingCopy(const QString &projectFile)
    : m_projectFile(projectFile)
    , m_ownedPath(projectFile)
{
    const QFileInfo file(projectFile);
    if (projectFile.isEmpty() || !file.dir().exists() || !takesNoFiles(file.absolutePath()))
        return;
    m_cacheFolder = cacheRoot() + QLatin1Char('/') + keyOf(file);
    m_ownedPath = m_cacheFolder + QLatin1Char('/') + file.fileName();
}

QString WorkingCopy::path() const
{
    return m_ownedPath + QLatin1String(WorkingCopySuffix);
}

QString WorkingCopy::setAsideName() const
{
    const QString base = path() + QLatin1String(SetAsideSuffix);
    QString name = base;
    for (int number = 2; QFileInfo::exists(name) || QFileInfo::exists(sqliteJournalOf(name)); ++number)
        name = base + QString::number(number);
    return name;
}

QString WorkingCopy::nameInUserFolder() const
{
    const QFileInfo file(m_projectFile);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/')
           + QLatin1String(UserFieldJournalFolderName) + QLatin1Char('/') + keyOf(file) + QLatin1Char('.')
           + QFileInfo(path()).fileName();
}

QString WorkingCopy::fieldJournalInUserFolder() const
{
    return fieldJournalOf(nameInUserFolder());
}

QString WorkingCopy::unsavedCloseNote() const
{
    return nameInUserFolder() + QLatin1String(UnsavedCloseSuffix);
}

QString WorkingCopy::fieldJournalTakenUp() const
{
    const QString inUserFolder = fieldJournalInUserFolder();
    return QFileInfo::exists(inUserFolder) ? inUserFolder : fieldJournal();
}

bool WorkingCopy::makePlace() const
{
    return m_cacheFolder.isEmpty() || QDir().mkpath(m_cacheFolder);
}

WorkingCopy::Verdict WorkingCopy::verdict(const QString &ownWorkingCopy) const
{
    const QString workingCopy = path();
    if (!ownWorkingCopy.isEmpty() && platform::files::FileNames::sameFile(workingCopy, ownWorkingCopy))
        return Verdict::Own;
    // A diary on another mount of the folder, whose locks do not reach here, is named by the owner file; one of
    // another computer that went silent may still work.
    const std::optional<OwnerFile::Owner> owner = OwnerFile::ownerOf(m_ownedPath);
    const OwnerFile::Standing standing = OwnerFile::standingOf(owner);
    const bool ownerElsewhere = standing == OwnerFile::Standing::Silent
                                || (standing == OwnerFile::Standing::Working && !namesThisProcess(*owner));
    if (ownerElsewhere || markedByRunning() || platform::files::FileLocks::lockedByOtherProcess(workingCopy))
        return Verdict::HeldByRunning;
    return QFileInfo::exists(workingCopy) ? Verdict::LeftByEnded : Verdict::None;
}

std::optional<OwnerFile::Owner> WorkingCopy::markedByRunning() const
{
    // The diary working on the copy names itself in the copy's own owner file (OwnerFile::alsoName).
    const std::optional<OwnerFile::Owner> marker = OwnerFile::ownerOf(path());
    if (!marker || marker->host.isEmpty() || namesThisProcess(*marker)
        || OwnerFile::standingOf(marker) != OwnerFile::Standing::Working)
        return std::nullopt;
    // A mark whose age the share cannot tell counts, as an owner file's does.
    if (marker->host != OwnerFile::thisProcess().host && marker->quietSeconds >= AliveForSeconds)
        return std::nullopt;
    return marker;
}

bool WorkingCopy::liesUnnamed() const
{
    return !QFileInfo::exists(OwnerFile::nameFor(m_ownedPath)) && !QFileInfo::exists(OwnerFile::nameFor(path()))
           && QFileInfo::exists(path());
}

void WorkingCopy::awaitNaming() const
{
    if (!liesUnnamed())
        return;
    platform::ui::HeldInputWork::run([this] {
        QElapsedTimer waited;
        waited.start();
        while (liesUnnamed() && waited.elapsed() < NamedAgainWithinSeconds * 1000)
            QThread::msleep(100);
    });
}

void WorkingCopy::removeLeftovers() const
{
    const QString folder = QFileInfo(m_ownedPath).absolutePath();
    platform::files::UnfinishedFiles::removeAbandonedIn(folder);
    OwnerFile::removeEndedIn(folder);
    // Only empty folders go: rmdir removes no other.
    if (!m_cacheFolder.isEmpty() && QDir().rmdir(m_cacheFolder))
        QDir().rmdir(cacheRoot());
}

QString WorkingCopy::sqliteJournalOf(const QString &database)
{
    return database + QLatin1String(SqliteJournalSuffix);
}

QString WorkingCopy::fieldJournalOf(const QString &workingCopy)
{
    return workingCopy + QLatin1String(FieldJournalSuffix);
}
