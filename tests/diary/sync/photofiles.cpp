/*
 * Generates small JPEG files for tests, with or without EXIF data. The public writers build the
 * EXIF data they need and hand it to write(), which encodes the picture in memory, splices the
 * segment in and stores the result. The writers keep ownership of the EXIF data and release it
 * after write() returns.
 */
#include "tests/diary/sync/photofiles.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <libexif/exif-data.h>

#include <cstdlib>
#include <cstring>

namespace photofiles {

namespace {

// An ASCII entry of the directory holding text.
void addText(ExifData *exif, ExifIfd ifd, ExifTag tag, const QByteArray &text)
{
    // Entry and text must come from the same allocator, because libexif frees the text through the
    // entry's allocator.
    ExifMem *memory = exif_mem_new_default();
    ExifEntry *entry = exif_entry_new_mem(memory);
    entry->tag = tag;
    entry->format = EXIF_FORMAT_ASCII;
    // The closing zero byte counts: the 19 characters of "2019:07:01 06:45:00" give 20 components.
    entry->components = text.size() + 1;
    entry->size = text.size() + 1;
    entry->data = static_cast<unsigned char *>(exif_mem_alloc(memory, entry->size));
    std::memcpy(entry->data, text.constData(), text.size() + 1);
    exif_content_add_entry(exif->ifd[ifd], entry);
    // The directory holds its own reference by now, so the entry lives on in it.
    exif_entry_unref(entry);
    exif_mem_unref(memory);
}

// The JPEG with an APP1 segment of the EXIF data after its start marker.
QByteArray withExif(const QByteArray &jpeg, ExifData *exif)
{
    unsigned char *bytes = nullptr;
    unsigned int size = 0;
    exif_data_save_data(exif, &bytes, &size);
    // The length of a JPEG segment includes its own two bytes but not the marker, high byte first.
    // 300 bytes of EXIF data give 302, written as 01 2E. Two bytes hold at most 65535, which
    // leaves 65533 for the data.
    const int length = int(size) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    segment.append(reinterpret_cast<const char *>(bytes), int(size));
    std::free(bytes);
    // The first two bytes are the start marker, which has to stay in front.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

bool write(const QString &path, const QImage &image, ExifData *exif)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 90))
        return false;
    if (exif)
        jpeg = withExif(jpeg, exif);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size();
}

} // namespace

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(120, 160, 200));
    QPainter painter(&image);
    // At 80 x 60 the ground covers the rows from 40 down, the disc is centred at (60, 15) with
    // radius 8, and the red block is 20 x 20 at (16, 20).
    painter.fillRect(0, height * 2 / 3, width, height / 3, QColor(130, 110, 80));
    painter.setBrush(QColor(230, 200, 90));
    painter.drawEllipse(QPoint(width * 3 / 4, height / 4), width / 10, width / 10);
    painter.fillRect(width / 5, height / 3, width / 4, height / 3, QColor(200, 80, 60));
    return image;
}

bool writeJpeg(const QString &path, const QImage &image, const QByteArray &captureText)
{
    // Without a text the file gets no EXIF segment at all, not an empty one.
    if (captureText.isEmpty())
        return write(path, image, nullptr);
    ExifData *exif = exif_data_new();
    addText(exif, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, captureText);
    const bool written = write(path, image, exif);
    exif_data_unref(exif);
    return written;
}

bool writeJpegWithoutCaptureTime(const QString &path, const QImage &image)
{
    ExifData *exif = exif_data_new();
    addText(exif, EXIF_IFD_0, EXIF_TAG_MAKE, "Werklog Kamera");
    const bool written = write(path, image, exif);
    exif_data_unref(exif);
    return written;
}

bool writeJpegWithOrientation(const QString &path, const QImage &image, int orientation)
{
    ExifData *exif = exif_data_new();
    ExifEntry *entry = exif_entry_new();
    // Initialised inside its directory, whose byte order it takes.
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, exif_data_get_byte_order(exif), ExifShort(orientation));
    exif_entry_unref(entry);
    const bool written = write(path, image, exif);
    exif_data_unref(exif);
    return written;
}

bool setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // ReadWrite keeps the content, where WriteOnly would truncate the file before its time is set.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace photofiles
