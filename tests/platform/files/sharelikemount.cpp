#include "tests/platform/files/sharelikemount.h"

#include <QFile>
#include <QProcess>

namespace tests {

ShareLikeMount::ShareLikeMount()
    : m_mountPoint(m_mountPointFolder.path())
{
    // Served on one thread, as the share serves a client: a close has arrived before the rename that follows it.
    m_mounted = QFile::exists(QStringLiteral("/dev/fuse"))
                && QProcess::execute(QStringLiteral(WL_SHARELIKEFS),
                                     {m_folder.path(), m_mountPoint, QStringLiteral("-s")})
                       == 0;
}

ShareLikeMount::~ShareLikeMount()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
}

} // namespace tests
