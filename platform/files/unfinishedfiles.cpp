#include "platform/files/unfinishedfiles.h"

#include "platform/files/deferredremoval.h"
#include "platform/files/filesystemcalls.h"
#include "platform/files/releasedfileretry.h"
#include "platform/system/localprocess.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

const char Mark[] = ".werklog-";
const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const int RandomLetters = 6;
// Of the hash that stands for the end of a target name too long to be kept whole.
const int HashLetters = 16;

const QByteArray &hostName()
{
    static const QByteArray host = [] {
        char name[HOST_NAME_MAX + 1] = {};
        ::gethostname(name, HOST_NAME_MAX);
        return QByteArray(name);
    }();
    return host;
}

// The part of the name that tells the writer: mark, host, pid and the random letters.
QByteArray writerPart(pid_t pid, const QByteArray &random)
{
    return Mark + hostName() + '-' + QByteArray::number(pid) + '-' + random;
}

// The name of an unfinished file of target in its folder (without the folder) for the writer part.
QByteArray nameFor(const QString &target, const QByteArray &writer)
{
    // The target's name only helps a reader; where the whole would be too long for a name, it gives way to its
    // beginning and a hash of all of it, so that no two targets share the shape.
    const QString whole = QFileInfo(target).fileName();
    const QByteArray encoded = QFile::encodeName(whole);
    if (1 + encoded.size() + writer.size() <= NAME_MAX)
        return '.' + encoded + writer;
    const QByteArray hash =
        '~' + QCryptographicHash::hash(encoded, QCryptographicHash::Sha256).toHex().left(HashLetters);
    QString name = whole;
    while (!name.isEmpty() && 1 + QFile::encodeName(name).size() + hash.size() + writer.size() > NAME_MAX)
        name.chop(1);
    return '.' + QFile::encodeName(name) + hash + writer;
}

// The writer's pid when name ends as the name of an unfinished file written on this computer does, and where
// the writer part begins in `mark`; 0 for any other name.
pid_t writerOf(const QByteArray &name, int *mark)
{
    const QByteArray hostMark = Mark + hostName() + '-';
    *mark = name.lastIndexOf(hostMark);
    if (*mark < 0)
        return 0;
    const QByteArray pidAndRandom = name.mid(*mark + hostMark.size());
    const int dash = pidAndRandom.indexOf('-');
    if (dash < 1 || pidAndRandom.size() - dash - 1 != RandomLetters)
        return 0;
    bool isNumber = false;
    const qlonglong pid = pidAndRandom.left(dash).toLongLong(&isNumber);
    const QByteArray random = pidAndRandom.mid(dash + 1);
    for (const char letter : random) {
        if (letter == '\0' || !std::strchr(Letters, letter))
            return 0;
    }
    return isNumber && pid > 0 && QByteArray::number(pid) == pidAndRandom.left(dash) ? pid_t(pid) : 0;
}

// The writer's pid when name is exactly the name of an unfinished file of target written on this computer;
// 0 for any other name.
pid_t writerOf(const QByteArray &name, const QString &target)
{
    int mark = 0;
    const pid_t pid = writerOf(name, &mark);
    return pid != 0 && nameFor(target, name.mid(mark)) == name ? pid : 0;
}

// The writer's pid when name is that of an unfinished file written on this computer whose target it names whole,
// and no backup, which the next open of its project file may still put in place; 0 for any other name.
pid_t writerOfAnyTarget(const QByteArray &name)
{
    int mark = 0;
    const pid_t pid = writerOf(name, &mark);
    const QString target = QFile::decodeName(name.mid(1, mark - 1));
    return pid != 0 && mark > 1 && name.startsWith('.') && !target.endsWith(QLatin1String(".bak"))
                   && nameFor(target, name.mid(mark)) == name
               ? pid
               : 0;
}

// Removed once the descriptors their taking held are closed: a file system that removes no open file (smbnetfs)
// refuses it before.
void removeAll(const QStringList &abandoned)
{
    for (const QString &path : abandoned)
        DeferredRemoval::remove(path);
}

} // namespace

QString UnfinishedFiles::newName(const QString &target)
{
    QByteArray random(RandomLetters, Qt::Uninitialized);
    for (char &letter : random)
        letter = Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
    return QFileInfo(target).absolutePath() + QLatin1Char('/')
           + QFile::decodeName(nameFor(target, writerPart(::getpid(), random)));
}

bool UnfinishedFiles::lock(int descriptor)
{
    int result = 0;
    do
        result = FileSystemCalls::current().wholeFileLock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

void UnfinishedFiles::takeAbandoned(const QString &target, const Take &take)
{
    takeAbandonedIn(QFileInfo(target).absolutePath(),
                    [&target](const QByteArray &name) { return writerOf(name, target); }, take);
}

void UnfinishedFiles::removeAbandoned(const QString &target)
{
    QStringList abandoned;
    takeAbandoned(target, [&abandoned](const QString &path, int) { abandoned << path; });
    removeAll(abandoned);
}

void UnfinishedFiles::removeAbandonedIn(const QString &folder)
{
    QStringList abandoned;
    takeAbandonedIn(folder, writerOfAnyTarget, [&abandoned](const QString &path, int) { abandoned << path; });
    removeAll(abandoned);
}

void UnfinishedFiles::takeAbandonedIn(const QString &folderPath, const std::function<pid_t(const QByteArray &)> &writer,
                                      const Take &take)
{
    const QByteArray folder = QFile::encodeName(folderPath);
    DIR *entries = ::opendir(folder.constData());
    if (!entries)
        return;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        const pid_t pid = writer(name);
        if (pid == 0 || !platform::system::LocalProcess::hasEnded(pid))
            continue;
        const QByteArray path = folder + '/' + name;
        // The writer that ended may have held it until just now.
        const int descriptor =
            ReleasedFileRetry::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat info {};
        // A file system that takes no locks at all leaves it to the pid in its name, which no longer runs.
        if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && (lock(descriptor) || errno != EWOULDBLOCK))
            take(QFile::decodeName(path), descriptor);
        ::close(descriptor);
    }
    ::closedir(entries);
}

} // namespace platform::files
