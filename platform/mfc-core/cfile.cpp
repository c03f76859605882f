/*
 * Gives one file either a QFile reader or a ReplacingFile writer, never both, and turns their
 * failures into CFileException. Written data is committed only by Close(); Abort(), the destructor
 * and a new Open() cancel it. Code that stores a document must therefore call Close() and expect
 * it to throw.
 */
#include "platform/mfc-core/cfile.h"

#include "platform/mfc-core/cfileexception.h"

#include "platform/files/replacingfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

CFileException::Cause causeOf(QFileDevice::FileError error, const QString &path)
{
    switch (error) {
    case QFileDevice::OpenError:
        // Qt reports a plain OpenError for different reasons, so the path is looked up to tell a
        // missing file from one that cannot be opened.
        return QFileInfo::exists(path) ? CFileException::accessDenied : CFileException::fileNotFound;
    case QFileDevice::PermissionsError:
        return CFileException::accessDenied;
    case QFileDevice::ResourceError:
        return CFileException::diskFull;
    default:
        return CFileException::genericException;
    }
}

// The cause of a writer's failure from the system's error number.
CFileException::Cause causeOfWriting(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return CFileException::diskFull;
    // A missing folder (ENOENT) counts as accessDenied when writing, while a missing file gives
    // fileNotFound when reading.
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
        return CFileException::accessDenied;
    default:
        return CFileException::genericException;
    }
}

} // namespace

using platform::files::ReplacingFile;

CFile::CFile() = default;

CFile::CFile(const QString &path, unsigned flags)
{
    Open(path, flags);
}

CFile::~CFile()
{
    Abort();
}

void CFile::Open(const QString &path, unsigned flags)
{
    Abort();
    m_path = path;
    if (path.isEmpty())
        throw CFileException(CFileException::badPath, path);
    // Without modeWrite the file is opened for reading, whatever the other flags say.
    if (flags & modeWrite) {
        m_writer = std::make_unique<ReplacingFile>(path);
        if (!m_writer->open(QIODevice::WriteOnly)) {
            // The text and the cause are taken before reset() destroys the writer that holds them.
            // After the throw IsOpen() is false.
            const QString detail = m_writer->errorString();
            const CFileException::Cause cause = causeOfWriting(m_writer->error());
            m_writer.reset();
            throw CFileException(cause, path, detail);
        }
        return;
    }
    m_reader = std::make_unique<QFile>(path);
    if (!m_reader->open(QIODevice::ReadOnly)) {
        const QString detail = m_reader->errorString();
        const CFileException::Cause cause = causeOf(m_reader->error(), path);
        m_reader.reset();
        throw CFileException(cause, path, detail);
    }
}

bool CFile::IsOpen() const
{
    return m_reader || m_writer;
}

qint64 CFile::GetLength() const
{
    if (m_reader)
        return m_reader->size();
    return m_writer ? m_writer->size() : 0;
}

qint64 CFile::GetPosition() const
{
    if (m_reader)
        return m_reader->pos();
    // Writing only appends, so the position is the size so far.
    return m_writer ? m_writer->size() : 0;
}

qint64 CFile::Read(void *buffer, qint64 count)
{
    if (!m_reader)
        throwError(QStringLiteral("not open for reading"));
    if (count <= 0)
        return 0;
    // Near the end this may return fewer bytes than asked for, which is no error here;
    // CArchive::Read() turns it into endOfFile.
    const qint64 read = m_reader->read(static_cast<char *>(buffer), count);
    if (read < 0)
        throwError(m_reader->errorString());
    return read;
}

void CFile::Write(const void *buffer, qint64 count)
{
    if (!m_writer)
        throwError(QStringLiteral("not open for writing"));
    if (count > 0 && m_writer->write(static_cast<const char *>(buffer), count) != count)
        throwError(m_writer->errorString());
}

void CFile::Close()
{
    m_reader.reset();
    if (!m_writer)
        return;
    // Moved out first, so the file counts as closed even if commit() fails, and a later Abort()
    // finds no writer to cancel.
    const std::unique_ptr<ReplacingFile> writer = std::move(m_writer);
    if (!writer->commit())
        throw CFileException(causeOfWriting(writer->error()), m_path, writer->errorString());
}

void CFile::Abort()
{
    m_reader.reset();
    if (m_writer) {
        m_writer->cancelWriting();
        m_writer.reset();
    }
}

// Never returns. Read() and Write() rely on that, since they use their pointer right after the
// null check.
void CFile::throwError(const QString &detail) const
{
    if (m_writer)
        throw CFileException(causeOfWriting(m_writer->error()), m_path, detail);
    throw CFileException(m_reader ? causeOf(m_reader->error(), m_path) : CFileException::genericException, m_path,
                         detail);
}
