/*
 * Makes a folder refuse new content in one of two ways and ends this in the destructor. DiskFull
 * leaves the folder's mode alone and makes write calls fail with ENOSPC, while ReadOnly takes away
 * the write permission and then root's right to ignore that. So just one of the two pointers is
 * set in each object.
 */
#include "tests/platform/files/unwritablefolder.h"

#include "platform/system/systemerror.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using platform::system::SystemError;

namespace tests {

UnwritableFolder::UnwritableFolder(const QString &folder, Cause cause)
    : m_folder(folder)
    , m_cause(cause)
{
    if (cause == DiskFull) {
        m_calls = std::make_unique<FailingFileSystemCalls>(FailingFileSystemCalls::Write, 1, ENOSPC);
        return;
    }
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    m_asUser = std::make_unique<WithoutRootsFileRights>();
}

UnwritableFolder::~UnwritableFolder()
{
    // Released by hand, since members are destroyed only after this body: root's rights are back
    // before the mode is restored.
    m_asUser.reset();
    if (m_cause == ReadOnly)
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
}

bool UnwritableFolder::isEffective() const
{
    // Without m_asUser the cause is DiskFull, which does not depend on root's rights.
    return !m_asUser || m_asUser->isEffective();
}

QString UnwritableFolder::reason() const
{
    return SystemError::text(m_cause == DiskFull ? ENOSPC : EACCES);
}

void UnwritableFolder::addCauseRows()
{
    QTest::addColumn<int>("cause");
    QTest::newRow("disk full") << int(DiskFull);
    QTest::newRow("read-only folder") << int(ReadOnly);
}

} // namespace tests
