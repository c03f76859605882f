/*
 * Reads the original capture time of a picture through libexif and turns its text into a
 * QDateTime.
 */
#include "diary/sync/readexifdate.h"

#include <QFile>

#include <libexif/exif-data.h>

QDateTime readExifDate(const QString &filePath)
{
    ExifData *data = exif_data_new_from_file(QFile::encodeName(filePath).constData());
    if (!data)
        return QDateTime();
    ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_EXIF], EXIF_TAG_DATE_TIME_ORIGINAL);
    if (!entry) {
        exif_data_unref(data);
        return QDateTime();
    }
    char text[32] = {};
    exif_entry_get_value(entry, text, sizeof text);
    // The entry belongs to data, so its text must be copied out before this release.
    exif_data_unref(data);
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy:MM:dd hh:mm:ss"));
}
