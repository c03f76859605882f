#include "diary/document/projectfilestate.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The header with the change counter and the first pages of the schema and the tables.
const int FirstPagesSize = 64 * 1024;

} // namespace

ProjectFileState ProjectFileState::of(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const ProjectFileState state = ofOpenFile(descriptor);
    if (descriptor >= 0)
        ::close(descriptor);
    return state;
}

ProjectFileState ProjectFileState::ofOpenFile(int descriptor)
{
    ProjectFileState state;
    if (descriptor < 0)
        return state;
    struct stat info {};
    QByteArray firstPages(FirstPagesSize, Qt::Uninitialized);
    const ssize_t read = ::fstat(descriptor, &info) == 0 ? ::pread(descriptor, firstPages.data(), FirstPagesSize, 0) : -1;
    if (read < 0)
        return state;
    firstPages.truncate(int(read));
    state.m_valid = true;
    state.m_size = info.st_size;
    state.m_modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.m_firstPages = firstPages;
    return state;
}

bool ProjectFileState::operator==(const ProjectFileState &other) const
{
    return m_valid == other.m_valid && m_size == other.m_size && m_modified == other.m_modified
           && m_firstPages == other.m_firstPages;
}
