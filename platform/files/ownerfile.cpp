#include "platform/files/ownerfile.h"

#include "platform/files/filesystemcalls.h"
#include "platform/files/pendingfile.h"
#include "platform/files/releasedfileretry.h"
#include "platform/system/localprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <climits>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

using platform::system::LocalProcess;

namespace {

const char Suffix[] = ".werklog-besitzer";
// Readable for every user of the folder, whatever the owner's umask: the owner must be named to them.
const mode_t OwnerFileMode = 0644;

// One watcher for the owner files of the process, each path counted for every owner object that watches it: a
// watcher let go waits for the kernel to drop its watches, a wait of its own for each owner file let go, two in a
// save as.
struct SharedWatch {
    QPointer<QFileSystemWatcher> watcher;
    QHash<QString, int> users;
};

SharedWatch &sharedWatch()
{
    static SharedWatch shared;
    return shared;
}

QFileSystemWatcher *sharedWatcher()
{
    SharedWatch &shared = sharedWatch();
    if (!shared.watcher) {
        shared.watcher = new QFileSystemWatcher(QCoreApplication::instance());
        shared.users.clear();
    }
    return shared.watcher;
}

QString hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, HOST_NAME_MAX);
    return QString::fromLocal8Bit(name);
}

QString userName(uid_t user)
{
    if (const passwd *entry = ::getpwuid(user))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(user);
}

QString timeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

bool writeOwner(const QString &target, const OwnerFile::Owner &owner, bool replace, QString *reason)
{
    const QByteArray text = OwnerFile::textOf(owner);
    PendingFile file(target);
    if (!file.open(PendingFile::Unnamed, reason) || !file.write(text.constData(), size_t(text.size()), reason))
        return false;
    // Where the file system sets no modes it gives the file the mode it gives every file.
    FileSystemCalls::current().changeMode(file.descriptor(), OwnerFileMode);
    return replace ? file.replaceTarget(reason, PendingFile::SyncData) : file.addAsTarget(reason, PendingFile::SyncData);
}

// How long the owner file at path has lain unwritten, by the times its file system gives it and a file written
// now beside it; -1 where no such file can be written.
qint64 quietSecondsOf(const QString &path)
{
    struct stat owner {};
    if (::stat(QFile::encodeName(path).constData(), &owner) != 0)
        return -1;
    PendingFile probe(path);
    struct stat now {};
    if (!probe.open(PendingFile::Unnamed) || !probe.write("\n", 1) || ::fstat(probe.descriptor(), &now) != 0)
        return -1;
    return qMax<qint64>(0, qint64(now.st_mtim.tv_sec) - qint64(owner.st_mtim.tv_sec));
}

bool sameOwner(const OwnerFile::Owner &one, const OwnerFile::Owner &other)
{
    return one.host == other.host && one.pid == other.pid && one.bootId == other.bootId
           && one.processStart == other.processStart && one.since == other.since;
}

} // namespace

QString OwnerFile::nameFor(const QString &file)
{
    const QFileInfo info(file);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1String(Suffix);
}

std::optional<OwnerFile::Owner> OwnerFile::ownerOf(const QString &file)
{
    const QString name = nameFor(file);
    QByteArray text;
    // One missing at the read and made a moment later by its owner is read again.
    if (!ReleasedFileRetry::read(name, &text)
        && (!QFileInfo::exists(name) || !ReleasedFileRetry::read(name, &text)))
        return QFileInfo::exists(name) ? std::optional<Owner>(Owner()) : std::nullopt;
    Owner owner;
    for (const QByteArray &line : text.split('\n')) {
        const int equals = line.indexOf('=');
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1));
        if (key == "user")
            owner.user = value;
        else if (key == "host")
            owner.host = value;
        else if (key == "pid")
            owner.pid = value.toLongLong();
        else if (key == "boot")
            owner.bootId = value.toLatin1();
        else if (key == "process-start")
            owner.processStart = value.toLongLong();
        else if (key == "since")
            owner.since = QDateTime::fromString(value, Qt::ISODateWithMs);
        else if (key == "refreshed")
            owner.refreshed = QDateTime::fromString(value, Qt::ISODateWithMs);
    }
    if (!owner.host.isEmpty() && owner.host != hostName())
        owner.quietSeconds = quietSecondsOf(name);
    return owner;
}

OwnerFile::Standing OwnerFile::standingOf(const std::optional<Owner> &owner)
{
    if (!owner)
        return Standing::Free;
    if (owner->host.isEmpty() || !owner->refreshed.isValid())
        return Standing::Silent;
    if (owner->host == hostName())
        return LocalProcess::hasEnded(owner->pid, owner->bootId, owner->processStart) ? Standing::Ended
                                                                                      : Standing::Working;
    return owner->quietSeconds < StaleAfterSeconds ? Standing::Working : Standing::Silent;
}

qint64 OwnerFile::silentFor(const Owner &owner)
{
    return qMax<qint64>(0, owner.quietSeconds);
}

void OwnerFile::removeEndedIn(const QString &folder)
{
    const QLatin1String suffix(Suffix);
    for (const QString &name : QDir(folder).entryList({QStringLiteral(".*") + suffix}, QDir::Files | QDir::Hidden)) {
        // The file it names, for ownerOf.
        const QString file = folder + QLatin1Char('/') + name.mid(1, name.size() - 1 - suffix.size());
        const std::optional<Owner> owner = ownerOf(file);
        if (owner && !owner->host.isEmpty() && standingOf(owner) == Standing::Ended)
            ReleasedFileRetry::remove(nameFor(file));
    }
}

std::unique_ptr<OwnerFile> OwnerFile::take(const QString &file, std::optional<Owner> *other, QString *reason,
                                           bool replacing, const FileWork &run)
{
    const Owner owner = thisProcess();
    bool taken = false;
    const auto work = [&] { taken = claim(file, owner, other, reason, replacing); };
    if (run)
        run(work);
    else
        work();
    return taken ? claimed(file, owner) : nullptr;
}

std::unique_ptr<OwnerFile> OwnerFile::claimed(const QString &file, const Owner &owner)
{
    return std::unique_ptr<OwnerFile>(new OwnerFile(file, owner));
}

bool OwnerFile::claim(const QString &file, const Owner &owner, std::optional<Owner> *other, QString *reason,
                      bool replacing)
{
    const QString target = nameFor(file);
    if (replacing && other && *other) {
        // Another that took the file over meanwhile keeps it.
        const std::optional<Owner> now = ownerOf(file);
        if (now && !sameOwner(*now, **other)) {
            *other = now;
            return false;
        }
        if (!writeOwner(target, owner, true, reason))
            return false;
    } else if (!writeOwner(target, owner, false, reason)) {
        if (!QFileInfo::exists(target))
            return false;
        if (other)
            *other = ownerOf(file);
        return false;
    }
    // Two that replaced the same silent owner at once: the later rename wins, the other gives way.
    const std::optional<Owner> written = ownerOf(file);
    if (!written || !sameOwner(*written, owner)) {
        if (other)
            *other = written;
        return false;
    }
    return true;
}

OwnerFile::OwnerFile(const QString &file, const Owner &owner)
    : m_file(file)
    , m_owner(owner)
    , m_refresh(new QTimer(this))
    , m_poll(new QTimer(this))
{
    m_refresh->setInterval(RefreshSeconds * 1000);
    connect(m_refresh, &QTimer::timeout, this, &OwnerFile::refresh);
    m_refresh->start();
    m_poll->setInterval(PollSeconds * 1000);
    connect(m_poll, &QTimer::timeout, this, &OwnerFile::poll);
    m_poll->start();
    // A removal seen by this computer is answered at once, not only at the next refresh: until then another diary
    // reaching the folder through another mount, where the working copy's lock does not reach, would find the file
    // free.
    connect(sharedWatcher(), &QFileSystemWatcher::fileChanged, this, [this](const QString &path) {
        if (path != nameFor(m_file))
            return;
        if (!QFileInfo::exists(path))
            stand();
        watch();
    });
    watch();
}

OwnerFile::~OwnerFile()
{
    m_companion.reset();
    // Its own removal is not answered.
    unwatch();
    if (isStillOurs())
        ReleasedFileRetry::remove(nameFor(m_file));
}

void OwnerFile::refresh()
{
    tell(writeUnlessHeld(true));
    watch();
}

void OwnerFile::poll()
{
    tell(stand());
}

void OwnerFile::tell(const std::optional<Owner> &other)
{
    const bool toldBefore = other && m_toldOf && sameOwner(*m_toldOf, *other);
    // Noted before the signal: its box runs the event loop, and with it the next poll.
    m_toldOf = other;
    if (other && !toldBefore)
        emit heldElsewhere(*other);
}

void OwnerFile::alsoName(const QString &companion)
{
    if (m_companion && m_companion->file() == companion)
        return;
    m_companion.reset();
    if (companion.isEmpty())
        return;
    std::optional<Owner> other;
    std::unique_ptr<OwnerFile> mark = claim(companion, m_owner, &other, nullptr, false) ? claimed(companion, m_owner)
                                                                                          : nullptr;
    const bool namesThisProcess =
        other && other->host == m_owner.host && other->pid == m_owner.pid && other->bootId == m_owner.bootId;
    if (!mark && other && (namesThisProcess || other->host.isEmpty() || standingOf(other) == Standing::Ended)
        && claim(companion, m_owner, &other, nullptr, true))
        mark = claimed(companion, m_owner);
    if (!mark) {
        if (other && !other->host.isEmpty())
            tell(other);
        return;
    }
    // Told as this owner file's own finding: an owner named by both files is told once.
    connect(mark.get(), &OwnerFile::heldElsewhere, this, [this](const Owner &other) { tell(other); });
    m_companion = std::move(mark);
}

void OwnerFile::watch()
{
    QFileSystemWatcher *watcher = sharedWatcher();
    const QString path = nameFor(m_file);
    if (!m_watching) {
        ++sharedWatch().users[path];
        m_watching = true;
    }
    // Watched anew: a file put in place of the watched one is another file.
    watcher->removePath(path);
    watcher->addPath(path);
}

void OwnerFile::unwatch()
{
    SharedWatch &shared = sharedWatch();
    if (!shared.watcher || !m_watching)
        return;
    disconnect(shared.watcher, nullptr, this, nullptr);
    m_watching = false;
    const QString path = nameFor(m_file);
    if (--shared.users[path] > 0)
        return;
    shared.users.remove(path);
    shared.watcher->removePath(path);
}

std::optional<OwnerFile::Owner> OwnerFile::stand()
{
    return writeUnlessHeld(false);
}

std::optional<OwnerFile::Owner> OwnerFile::writeUnlessHeld(bool refreshing)
{
    const std::optional<Owner> now = ownerOf(m_file);
    const bool ours = now && sameOwner(*now, m_owner);
    if (ours && !refreshing)
        return std::nullopt;
    if (!ours && now && !now->host.isEmpty() && standingOf(now) != Standing::Ended)
        return now;
    m_owner.refreshed = QDateTime::currentDateTimeUtc();
    // A file that came meanwhile is another's, which the next look finds.
    writeOwner(nameFor(m_file), m_owner, now.has_value(), nullptr);
    return std::nullopt;
}

bool OwnerFile::isStillOurs() const
{
    const std::optional<Owner> now = ownerOf(m_file);
    return now && sameOwner(*now, m_owner);
}

QByteArray OwnerFile::textOf(const Owner &owner)
{
    return "user=" + owner.user.toUtf8() + "\nhost=" + owner.host.toUtf8() + "\npid=" + QByteArray::number(owner.pid)
           + "\nboot=" + owner.bootId + "\nprocess-start=" + QByteArray::number(owner.processStart)
           + "\nsince=" + timeText(owner.since).toUtf8() + "\nrefreshed=" + timeText(owner.refreshed).toUtf8()
           + '\n';
}

OwnerFile::Owner OwnerFile::thisProcess()
{
    Owner owner;
    owner.user = userName(::geteuid());
    owner.host = hostName();
    owner.pid = ::getpid();
    owner.bootId = LocalProcess::bootId();
    owner.processStart = LocalProcess::startOf(owner.pid);
    // Whole milliseconds, as the file keeps them.
    owner.since = QDateTime::fromString(timeText(QDateTime::currentDateTimeUtc()), Qt::ISODateWithMs);
    owner.refreshed = owner.since;
    return owner;
}

OwnerFile::Owner OwnerFile::ofProcess(qint64 pid)
{
    Owner owner;
    struct stat process {};
    if (::stat(QByteArray("/proc/" + QByteArray::number(pid)).constData(), &process) == 0)
        owner.user = userName(process.st_uid);
    owner.host = hostName();
    owner.pid = pid;
    owner.bootId = LocalProcess::bootId();
    owner.processStart = LocalProcess::startOf(pid);
    owner.since = LocalProcess::startTimeOf(pid);
    owner.refreshed = owner.since;
    return owner;
}

} // namespace platform::files
