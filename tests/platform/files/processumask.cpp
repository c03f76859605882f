/*
 * Sets the umask in the constructor and puts the former one back in the destructor; it counts for
 * the whole process, so nested objects must end in reverse order.
 */
#include "tests/platform/files/processumask.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace tests {

ProcessUmask::ProcessUmask(mode_t mask)
    : m_previous(::umask(mask))
{
}

ProcessUmask::~ProcessUmask()
{
    ::umask(m_previous);
}

mode_t ProcessUmask::permissionsOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void ProcessUmask::addUmaskRows()
{
    QTest::addColumn<int>("umask");
    QTest::newRow("022") << 022;
    QTest::newRow("077") << 077;
}

} // namespace tests
