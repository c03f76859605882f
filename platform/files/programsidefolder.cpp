#include "platform/files/programsidefolder.h"

#include <QDir>
#include <QTemporaryFile>

namespace platform::files {

namespace {

// Tried rather than asked: the permission bits do not tell a read-only mount, and root's answer depends on the
// rights it holds.
bool takesNewFiles(const QString &folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.write-probe-XXXXXX"));
    return probe.open();
}

} // namespace

QString ProgramSideFolder::writable(const QString &folder, QStandardPaths::StandardLocation fallback,
                                    const QString &subfolder)
{
    const QString programSide = QDir::cleanPath(folder);
    if (QDir().mkpath(programSide) && takesNewFiles(programSide))
        return programSide;
    QString user = QStandardPaths::writableLocation(fallback);
    if (!subfolder.isEmpty())
        user += QLatin1Char('/') + subfolder;
    QDir().mkpath(user);
    return QDir::cleanPath(user);
}

} // namespace platform::files
