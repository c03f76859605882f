/*
 * Mounts a folder at a temporary place with bindfs where the machine allows it, and unmounts it
 * again.
 */
#include "tests/platform/files/bindfsmount.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace tests {

BindfsMount::BindfsMount(const QString &folder, bool readOnly)
    : m_mountPoint(m_mountPointFolder.path())
{
    m_mounted = QFile::exists(QStringLiteral("/dev/fuse"))
                && !QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty()
                && QProcess::execute(QStringLiteral("bindfs"),
                                             readOnly ? QStringList{QStringLiteral("-r"), folder, m_mountPoint}
                                                      : QStringList{folder, m_mountPoint})
                       == 0;
}

BindfsMount::~BindfsMount()
{
    // Must come before the temporary folder is removed, or that removal would reach the shown
    // folder through the mount; -z detaches even while files are open.
    if (m_mounted)
        QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
}

} // namespace tests
