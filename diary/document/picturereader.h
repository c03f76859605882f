#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QIODevice;

// Reads a picture from a file or from a project file's bytes after measuring it. A picture with more pixels
// than any camera takes is decoded scaled down where its decoder reads it row by row (JPEG of one sequential
// scan, PNG without interlacing) and refused otherwise, so that no picture someone sends claims gigabytes.
class PictureReader
{
public:
    static const qint64 MaxPixels = 100000000;
    // A picture beyond MaxPixels is decoded to fit a square of this side at most.
    static const int ReducedSide = 4096;

    explicit PictureReader(const QString &path);
    explicit PictureReader(const QByteArray &bytes);
    ~PictureReader();

    // The size the picture declares; invalid when it cannot be measured, which makes it unreadable.
    QSize size() const;
    // The picture, reduced to fit into fit where it is larger (proportions kept, never enlarged); false when it
    // cannot be read or is refused. Decoded into the image's memory when the sizes agree.
    bool read(QImage *image, const QSize &fit = QSize());
    // The same, null when it cannot be read or is refused.
    QImage read(const QSize &fit = QSize());
    // Whether the last read refused the picture for its size; refusal() then says why in German.
    bool isRefused() const;
    QString refusal() const;

private:
    void measure();

    QByteArray m_bytes;
    std::unique_ptr<QIODevice> m_device;
    QByteArray m_format;
    QSize m_size;
    bool m_readsRowByRow = false;
    bool m_refused = false;
};
