/*
 * Measures a picture on construction and decodes it on request, with a limit on what a decode may
 * cost. measure notes the format, the declared size and, for PNG and JPEG, whether the header
 * bytes allow decoding row by row. read uses these notes to choose between full size, a reduced
 * size and refusal. Both share one device, which has to be put back to its start before another
 * pass.
 */
#include "diary/document/picturereader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace {

// The IHDR chunk opens every PNG; its last byte is the interlace method.
bool isPngWithoutInterlace(QIODevice *device)
{
    // The 29 bytes are the 8-byte signature, the chunk's length and type, and its 13 bytes of
    // data, the last at offset 28.
    const QByteArray header = device->peek(29);
    return header.size() == 29 && header.mid(12, 4) == "IHDR" && header.at(28) == 0;
}

// libjpeg keeps the coefficients of the whole picture in memory for a progressive, lossless or hierarchical
// JPEG and for one whose first scan leaves components out; one interleaved sequential scan it decodes row by row.
bool isSingleScanJpeg(QIODevice *device)
{
    if (device->read(2) != QByteArray("\xFF\xD8", 2))
        return false;
    int components = 0;
    char byte = 0;
    for (;;) {
        if (!device->getChar(&byte) || uchar(byte) != 0xFF)
            return false;
        // Any number of fill bytes may stand before a marker.
        do {
            if (!device->getChar(&byte))
                return false;
        } while (uchar(byte) == 0xFF);
        const uchar marker = uchar(byte);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        const QByteArray length = device->read(2);
        if (length.size() != 2)
            return false;
        // The stored length counts its own two bytes: 00 11 means 17, so 15 bytes follow.
        const int size = (uchar(length.at(0)) << 8 | uchar(length.at(1))) - 2;
        const QByteArray segment = device->read(std::max(size, 0));
        if (size < 0 || segment.size() != size)
            return false;
        if (marker == 0xC0 || marker == 0xC1) {
            if (segment.size() < 6)
                return false;
            components = uchar(segment.at(5));
        } else if (marker >= 0xC2 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            return false;
        } else if (marker == 0xDA) {
            // The first scan decides: in a frame of 3 components, a scan of 3 is interleaved and a
            // scan of 1 is not. With no frame header before it, components is still 0 and the
            // answer is no.
            return components > 0 && !segment.isEmpty() && uchar(segment.at(0)) == components;
        }
    }
}

} // namespace

PictureReader::PictureReader(const QString &path)
    : m_device(std::make_unique<QFile>(path))
{
    measure();
}

// m_bytes is declared before m_device, so the buffer points at an array that is already set up.
PictureReader::PictureReader(const QByteArray &bytes)
    : m_bytes(bytes)
    , m_device(std::make_unique<QBuffer>(&m_bytes))
{
    measure();
}

// Defined here, where QIODevice is complete, as the unique_ptr needs it to delete the device.
PictureReader::~PictureReader() = default;

void PictureReader::measure()
{
    if (!m_device->open(QIODevice::ReadOnly))
        return;
    {
        // A reader of its own: a JPEG reader that has read its header decodes slowly.
        QImageReader reader(m_device.get());
        m_format = reader.format();
        m_size = reader.size();
    }
    if (!m_size.isValid() || !m_device->seek(0))
        return;
    if (m_format == "png")
        m_readsRowByRow = isPngWithoutInterlace(m_device.get());
    else if (m_format == "jpeg")
        m_readsRowByRow = isSingleScanJpeg(m_device.get());
}

QSize PictureReader::size() const
{
    return m_size;
}

bool PictureReader::read(QImage *image, const QSize &fit)
{
    m_refused = false;
    if (!m_size.isValid() || !m_device->seek(0))
        return false;
    QSize target = m_size;
    if (fit.isValid() && (fit.width() < target.width() || fit.height() < target.height()))
        target = target.scaled(fit, Qt::KeepAspectRatio);
    // Taken in 64 bits, as the product of two int sides could overflow. 20000 x 10000 is 200
    // million, over the limit, and comes out at 4096 x 2048 if it can be read row by row.
    if (qint64(m_size.width()) * m_size.height() > MaxPixels) {
        if (!m_readsRowByRow) {
            m_refused = true;
            return false;
        }
        if (target.width() > ReducedSide || target.height() > ReducedSide)
            target = target.scaled(ReducedSide, ReducedSide, Qt::KeepAspectRatio);
    }
    QImageReader reader(m_device.get(), m_format);
    // Scaling a very long strip can round its short side to 0, so each side is held at 1 or more:
    // 5000000 x 30 would otherwise give 4096 x 0.
    if (target != m_size)
        reader.setScaledSize(target.expandedTo(QSize(1, 1)));
    return reader.read(image);
}

QImage PictureReader::read(const QSize &fit)
{
    QImage image;
    return read(&image, fit) ? image : QImage();
}

bool PictureReader::isRefused() const
{
    return m_refused;
}

QString PictureReader::refusal() const
{
    return QCoreApplication::translate("PictureReader",
                                       "Das Bild ist mit %1 x %2 Bildpunkten zu groß und so gespeichert, dass es "
                                       "sich nur ganz lesen ließe. Es wird nicht geladen.")
        .arg(m_size.width())
        .arg(m_size.height());
}
