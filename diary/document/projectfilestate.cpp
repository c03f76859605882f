/*
 * Takes a snapshot of a project file and its write-ahead log with stat, optionally adding the
 * first 64 KiB, so that two snapshots can be compared. The plain look comes first, and the pages
 * are added only to a valid one.
 */
#include "diary/document/projectfilestate.h"

#include "platform/files/filesystemcalls.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using platform::files::FileSystemCalls;

namespace {

// The header with the change counter and the first pages of the schema and the tables.
const int FirstPagesSize = 64 * 1024;

} // namespace

ProjectFileState ProjectFileState::of(const QString &path)
{
    ProjectFileState state;
    state.m_looked = true;
    state.m_file = entryOf(path, &state.m_error);
    // A missing project file is an error, unlike a missing log.
    if (state.m_error == 0 && !state.m_file.exists)
        state.m_error = ENOENT;
    if (state.m_error == 0)
        state.m_log = entryOf(path + QStringLiteral("-wal"), &state.m_error);
    return state;
}

ProjectFileState ProjectFileState::of(const QString &path, int descriptor)
{
    ProjectFileState state = of(path);
    struct stat opened {};
    // A descriptor open on another file than the one bearing the name would supply foreign pages.
    // The state then stays valid, just without pages.
    if (!state.isValid() || descriptor < 0 || ::fstat(descriptor, &opened) != 0
        || opened.st_dev != state.m_file.device || opened.st_ino != state.m_file.inode)
        return state;
    QByteArray firstPages(FirstPagesSize, Qt::Uninitialized);
    const ssize_t read = FileSystemCalls::current().readAt(descriptor, firstPages.data(), FirstPagesSize, 0);
    if (read < 0) {
        state.m_error = errno;
        return state;
    }
    // A file of 10000 bytes leaves 10000 bytes here, not the uninitialized rest of the buffer.
    firstPages.truncate(int(read));
    state.m_pagesRead = true;
    state.m_firstPages = firstPages;
    return state;
}

ProjectFileState::Entry ProjectFileState::entryOf(const QString &path, int *error)
{
    Entry entry;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // A log that is not there is a state of its own.
        if (errno != ENOENT)
            *error = errno;
        return entry;
    }
    entry.exists = true;
    entry.device = info.st_dev;
    entry.inode = info.st_ino;
    entry.size = info.st_size;
    entry.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return entry;
}

bool ProjectFileState::Entry::operator==(const Entry &other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
           && modified == other.modified;
}

// Two failed looks with the same error are equal, so equality alone does not prove a readable
// file. Nor does it carry over: a state without pages can equal two states whose pages differ.
bool ProjectFileState::operator==(const ProjectFileState &other) const
{
    return m_looked == other.m_looked && m_error == other.m_error && m_file == other.m_file && m_log == other.m_log
           && (!m_pagesRead || !other.m_pagesRead || m_firstPages == other.m_firstPages);
}
