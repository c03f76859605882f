#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QFile;

namespace platform::files {
class ReplacingFile;
}

// A binary file opened whole for reading, or written whole: a file opened for writing goes to a
// temporary file beside the target, which Close() renames over it (platform::files::ReplacingFile). A writer
// destroyed or aborted before Close() leaves the target as it was.
class CFile
{
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,
        typeBinary = 0x8000,
    };

    CFile();
    // Opens or throws CFileException.
    CFile(const QString &path, unsigned flags);
    ~CFile();
    CFile(const CFile &) = delete;
    CFile &operator=(const CFile &) = delete;

    // Opens or throws CFileException.
    void Open(const QString &path, unsigned flags);
    bool IsOpen() const;
    bool IsWriting() const { return m_writer != nullptr; }
    QString GetFilePath() const { return m_path; }

    qint64 GetLength() const;
    qint64 GetPosition() const;
    // Reads up to `count` bytes and returns how many it read; 0 at the end. Throws on a read error.
    qint64 Read(void *buffer, qint64 count);
    // Throws CFileException when the bytes cannot be written.
    void Write(const void *buffer, qint64 count);
    // A writer commits here (throws CFileException when it cannot); a reader just closes.
    void Close();
    // Closes without committing and without throwing.
    void Abort();

private:
    [[noreturn]] void throwError(const QString &detail) const;

    QString m_path;
    std::unique_ptr<QFile> m_reader;
    std::unique_ptr<platform::files::ReplacingFile> m_writer;
};
