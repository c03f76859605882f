#include "platform/files/filecopy.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

namespace platform::files {

namespace {

void keepModificationTime(const QString &source, const QString &target)
{
    const QDateTime modified = QFileInfo(source).lastModified();
    QFile copy(target);
    // Setting a file's times needs ownership, not write access, so a read-only copy can be stamped too.
    if (!copy.open(QIODevice::ReadOnly) || !copy.setFileTime(modified, QFileDevice::FileModificationTime))
        qWarning() << "cannot set the modification time of" << target << copy.errorString();
}

} // namespace

bool FileCopy::copy(const QString &source, const QString &target)
{
    if (!QFile::copy(source, target))
        return false;
    keepModificationTime(source, target);
    return true;
}

bool FileCopy::replace(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read == 0)
            break;
        if (read < 0 || out.write(buffer, read) != read)
            return false; // the unfinished copy goes with `out`
    }
    if (!out.commit())
        return false;
    keepModificationTime(source, target);
    return true;
}

} // namespace platform::files
