#include "tests/platform/files/sharelikemount.h"

#include <QFile>
#include <QProcess>

namespace tests {

ShareLikeMount::ShareLikeMount(int busyOpensAfterClose, int busyReadsAfterClose, int busyRemovalsAfterClose)
    : m_mountPoint(m_mountPointFolder.path())
{
    QStringList arguments = {m_folder.path(), m_mountPoint};
    if (busyOpensAfterClose > 0)
        arguments << QStringLiteral("--busy-opens=%1").arg(busyOpensAfterClose);
    if (busyReadsAfterClose > 0)
        arguments << QStringLiteral("--busy-reads=%1").arg(busyReadsAfterClose);
    if (busyRemovalsAfterClose > 0)
        arguments << QStringLiteral("--busy-removals=%1").arg(busyRemovalsAfterClose);
    // Served on one thread, as the share serves a client: a close has arrived before the rename that follows it.
    arguments << QStringLiteral("-s");
    m_mounted = QFile::exists(QStringLiteral("/dev/fuse"))
                && QProcess::execute(QStringLiteral(WL_SHARELIKEFS), arguments) == 0;
}

ShareLikeMount::~ShareLikeMount()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
}

} // namespace tests
