/*
 * Gathers what a QIODevice writer hands over and passes it on in blocks to a PendingFile, which
 * takes the target's place only in commit(). open() makes the PendingFile, and both commit() and
 * cancelWriting() drop it, so that its presence marks a write in progress. A failure's errno stays
 * in m_error; from then on writeData() refuses data and commit() does not place the file.
 */
#include "platform/files/replacingfile.h"

#include "platform/files/pendingfile.h"
#include "platform/system/systemerror.h"

#include <cerrno>

namespace platform::files {

namespace {

// Writers such as QPdfWriter hand over many small pieces; they reach the file in blocks of this size.
const int PieceSize = 64 * 1024;

} // namespace

ReplacingFile::ReplacingFile(const QString &target, QObject *parent)
    : QIODevice(parent)
    , m_target(target)
{
}

ReplacingFile::~ReplacingFile() = default;

bool ReplacingFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        m_error = EINVAL;
        return fail(platform::system::SystemError::text(EINVAL));
    }
    m_file = std::make_unique<PendingFile>(m_target);
    m_written = 0;
    m_error = 0;
    m_buffer.clear();
    QString reason;
    if (!m_file->open(PendingFile::Unnamed, &reason)) {
        m_error = errno;
        m_file.reset();
        return fail(reason);
    }
    // m_buffer already gathers the pieces, so the base class is opened without a buffer of its
    // own.
    return QIODevice::open(mode | Unbuffered);
}

bool ReplacingFile::commit()
{
    if (!m_file)
        return false;
    // The rest below PieceSize still sits in m_buffer and has to reach the file before it is
    // placed.
    bool placed = m_error == 0 && flushBuffer();
    if (placed) {
        QString reason;
        placed = m_file->replaceTarget(&reason);
        if (!placed) {
            m_error = errno;
            setErrorString(reason);
        }
    }
    m_file.reset();
    QIODevice::close();
    return placed;
}

void ReplacingFile::cancelWriting()
{
    m_file.reset();
    m_buffer.clear();
    QIODevice::close();
}

qint64 ReplacingFile::readData(char *, qint64)
{
    return -1;
}

qint64 ReplacingFile::writeData(const char *data, qint64 size)
{
    if (!m_file || m_error != 0)
        return -1;
    m_buffer.append(data, int(size));
    if (m_buffer.size() >= PieceSize && !flushBuffer())
        return -1;
    m_written += size;
    return size;
}

bool ReplacingFile::flushBuffer()
{
    QString reason;
    if (!m_file->write(m_buffer.constData(), size_t(m_buffer.size()), &reason)) {
        m_error = errno;
        return fail(reason);
    }
    m_buffer.clear();
    return true;
}

bool ReplacingFile::fail(const QString &reason)
{
    setErrorString(reason);
    return false;
}

} // namespace platform::files
