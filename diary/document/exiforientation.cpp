/*
 * Reads the orientation number from a picture file through libexif and applies such a number to a
 * QImage. The two functions share no state: the caller passes the number on, and uprightImage()
 * looks up the mirroring and rotation for it in a table.
 */
#include "diary/document/exiforientation.h"

#include <QFile>
#include <QTransform>

#include <libexif/exif-data.h>

int readExifOrientation(const QString &filePath)
{
    ExifData *data = exif_data_new_from_file(QFile::encodeName(filePath).constData());
    if (!data)
        return 1;
    int orientation = 1;
    const ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // Format and size are tested first, because exif_get_short() reads two bytes from the entry's
    // data.
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2)
        orientation = exif_get_short(entry->data, exif_data_get_byte_order(data));
    // Releases the entry too, so the number has to be copied out before.
    exif_data_unref(data);
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

QImage uprightImage(const QImage &image, int orientation)
{
    // Per orientation: mirrored left to right, upside down, then turned clockwise by the degrees.
    struct Turn {
        bool mirror;
        bool flip;
        int degrees;
    };
    static const Turn turns[] = {{false, false, 0}, {true, false, 0},  {true, true, 0},  {false, true, 0},
                                 {false, true, 90}, {false, false, 90}, {true, false, 90}, {false, false, 270}};
    if (orientation < 1 || orientation > 8)
        return image;
    // Orientation 6 takes index 5: no mirroring, 90 degrees clockwise.
    const Turn &turn = turns[orientation - 1];
    QImage upright = turn.mirror || turn.flip ? image.mirrored(turn.mirror, turn.flip) : image;
    return turn.degrees ? upright.transformed(QTransform().rotate(turn.degrees)) : upright;
}
