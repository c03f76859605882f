#include "platform/files/unfinishedfiles.h"

#include "platform/files/deferredremoval.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <limits.h>
#include <unistd.h>

namespace platform::files {

namespace {

const char Mark[] = ".werklog-";
const int RandomLetters = 6;

const QByteArray &hostName()
{
    static const QByteArray host = [] {
        char name[HOST_NAME_MAX + 1] = {};
        ::gethostname(name, HOST_NAME_MAX);
        return QByteArray(name);
    }();
    return host;
}

bool hasEnded(pid_t pid)
{
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The writer's pid of a name written on this computer; 0 for any other name.
pid_t writerOf(const QByteArray &name)
{
    const int mark = name.lastIndexOf(Mark);
    if (!name.startsWith('.') || mark < 0)
        return 0;
    const QByteArray writer = name.mid(mark + int(sizeof Mark) - 1);
    const int randomStart = writer.size() - RandomLetters;
    if (randomStart < 1 || writer.at(randomStart - 1) != '-')
        return 0;
    const int pidStart = writer.lastIndexOf('-', randomStart - 2) + 1;
    if (pidStart < 1 || writer.left(pidStart - 1) != hostName())
        return 0;
    bool isNumber = false;
    const qlonglong pid = writer.mid(pidStart, randomStart - 1 - pidStart).toLongLong(&isNumber);
    return isNumber ? pid_t(pid) : 0;
}

} // namespace

QString UnfinishedFiles::newName(const QString &target)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray random(RandomLetters, Qt::Uninitialized);
    for (char &letter : random)
        letter = letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    const QByteArray writer = Mark + hostName() + '-' + QByteArray::number(::getpid()) + '-' + random;
    // The target's name only helps a reader; it gives way where the whole would be too long for a name.
    const QFileInfo info(target);
    QString name = info.fileName();
    while (!name.isEmpty() && 1 + QFile::encodeName(name).size() + writer.size() > NAME_MAX)
        name.chop(1);
    return info.absolutePath() + QLatin1String("/.") + name + QFile::decodeName(writer);
}

void UnfinishedFiles::removeAbandoned(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    DIR *entries = ::opendir(path.constData());
    if (!entries)
        return;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (hasEnded(writerOf(name)))
            DeferredRemoval::remove(QFile::decodeName(path + '/' + name));
    }
    ::closedir(entries);
}

} // namespace platform::files
