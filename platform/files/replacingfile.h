#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

namespace platform::files {

class PendingFile;

// A device for writers that take one (QPdfWriter, archives), whose file takes its target's place only once it
// is complete and committed, as QSaveFile's does; but written as PendingFile writes, so that a writer killed
// half-way leaves nothing that the next write of the target does not remove. Written only from the start to
// the end: the device is sequential, and its size is what has been written. A file neither committed nor
// cancelled goes with the object, leaving the target as it was.
class ReplacingFile : public QIODevice
{
    Q_OBJECT

public:
    explicit ReplacingFile(const QString &target, QObject *parent = nullptr);
    ~ReplacingFile() override;

    // Only for writing.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    qint64 size() const override { return m_written; }
    // Puts the file in the target's place, synced to the disk. False, with errorString() and error() set, when
    // anything written before or this step failed; the target is then as it was.
    bool commit();
    // Drops what has been written; the target stays as it was.
    void cancelWriting();
    // The system's error number of the first failure, 0 without one.
    int error() const { return m_error; }

protected:
    qint64 readData(char *data, qint64 size) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool flushBuffer();
    bool fail(const QString &reason);

    QString m_target;
    std::unique_ptr<PendingFile> m_file;
    QByteArray m_buffer;
    qint64 m_written = 0;
    int m_error = 0;
};

} // namespace platform::files
