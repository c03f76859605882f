/*
 * Starts the FUSE program with options built from the constructor's arguments and unmounts it in
 * the destructor. A file beside the folder is the switch for a failing disk: setDiskFailed makes
 * or removes it, and the program looks for it at each call that can fail.
 */
#include "tests/platform/files/sharelikemount.h"

#include <QFile>
#include <QProcess>

namespace tests {

ShareLikeMount::ShareLikeMount(int busyOpensAfterClose, int busyReadsAfterClose, int busyRemovalsAfterClose,
                               bool failable)
    : m_mountPoint(m_mountPointFolder.path())
{
    QStringList arguments = {m_folder.path(), m_mountPoint};
    if (busyOpensAfterClose > 0)
        arguments << QStringLiteral("--busy-opens=%1").arg(busyOpensAfterClose);
    if (busyReadsAfterClose > 0)
        arguments << QStringLiteral("--busy-reads=%1").arg(busyReadsAfterClose);
    if (busyRemovalsAfterClose > 0)
        arguments << QStringLiteral("--busy-removals=%1").arg(busyRemovalsAfterClose);
    if (failable) {
        // Lies beside the folder, not in it, so the mount never lists it: /tmp/x gives
        // /tmp/x.kaputt. QTemporaryDir does not remove it; the destructor does.
        m_failedMark = m_folder.path() + QStringLiteral(".kaputt");
        arguments << QStringLiteral("--failed-while=%1").arg(m_failedMark);
    }
    // Served on one thread, as the share serves a client: a close has arrived before the rename that follows it.
    arguments << QStringLiteral("-s");
    m_mounted = QFile::exists(QStringLiteral("/dev/fuse"))
                && QProcess::execute(QStringLiteral(WL_SHARELIKEFS), arguments) == 0;
}

void ShareLikeMount::setDiskFailed(bool failed)
{
    if (failed) {
        QFile mark(m_failedMark);
        mark.open(QIODevice::WriteOnly);
    } else {
        QFile::remove(m_failedMark);
    }
}

ShareLikeMount::~ShareLikeMount()
{
    if (!m_failedMark.isEmpty())
        QFile::remove(m_failedMark);
    if (m_mounted)
        QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
}

} // namespace tests
