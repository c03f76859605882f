// The image store of VLXDocument: pictures kept as JPEGs in table `image`, and their export as files for scripts.

#include "diary/document/vlxdocument.h"

#include "diary/document/exiforientation.h"
#include "diary/document/picturereader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// The setting holds a length in pixels: the side of the square that a stored picture is fitted
// into.
const char ImageSizeKey[] = "foto/imagesize";
const int DefaultImageSize = 600;
const int ThumbnailSize = 240;
// The top of Qt's scale of 0 to 100, so encoding adds the least loss to a picture that has just
// been scaled.
const int JpegQuality = 100;
const QString JpegContentType = QStringLiteral("image/jpeg");

// Encodes in memory, without a file. The result is empty when the JPEG writer fails, which
// scaleImage() checks before anything reaches the table.
QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", JpegQuality))
        return QByteArray();
    return bytes;
}

// A placeholder can stand for a value but not for a column name, so the column is put into the
// statement text and has to be a fixed name from the code, as both callers pass. A failed query
// and an unknown id both give a null array.
QByteArray selectBlob(const QString &column, int id)
{
    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral("SELECT %1 FROM image WHERE id = :id").arg(column));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec() || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}

// The picture is read first and the refusal asked for afterwards, since it belongs to that read.
// Whoever passes a string gets it emptied when nothing was refused, so a text from an earlier call
// does not linger.
QPixmap decoded(const QByteArray &bytes, QString *refusal)
{
    PictureReader reader(bytes);
    const QPixmap pixmap = QPixmap::fromImage(reader.read());
    if (refusal)
        *refusal = reader.isRefused() ? reader.refusal() : QString();
    return pixmap;
}

} // namespace

int VLXDocument::createImage(const QString &path)
{
    // Read at every store: the photo-size dialog may have changed it since the last one.
    return storeImage(scaleImage(path, imageSize()));
}

int VLXDocument::imageSize()
{
    return QSettings().value(QLatin1String(ImageSizeKey), DefaultImageSize).toInt();
}

// Fits the picture into a square of the given side and makes the thumbnail from the result. With
// size 600, a picture of 4000 x 3000 becomes 600 x 450 and its thumbnail 240 x 180. Smaller
// pictures are enlarged too: 300 x 200 becomes 600 x 400. Each failure returns a default
// ScaledImage, which storeImage() turns into -1.
VLXDocument::ScaledImage VLXDocument::scaleImage(const QString &path, int size)
{
    QImage image = PictureReader(path).read();
    if (image.isNull())
        return ScaledImage();
    image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A photo size of 0 or less scales to nothing.
    if (image.isNull())
        return ScaledImage();
    // Stored upright: the JPEG written below carries no orientation that a reader would still have to apply.
    image = uprightImage(image, readExifOrientation(path));
    // Taken from the turned picture, so the thumbnail is upright without reading the orientation
    // again.
    const QImage thumbnail = image.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (thumbnail.isNull())
        return ScaledImage();
    // The sizes are read after turning and so match the encoded bytes: a 600 x 450 picture turned
    // by a quarter is stored as 450 x 600.
    ScaledImage scaled{jpegBytes(image), image.size(), jpegBytes(thumbnail), thumbnail.size()};
    if (scaled.image.isEmpty() || scaled.thumbnail.isEmpty())
        return ScaledImage();
    return scaled;
}

// Returns the id of the new row, or -1 when there is no picture, the insert fails or the driver
// reports no usable id.
int VLXDocument::storeImage(const ScaledImage &image)
{
    if (image.isNull())
        return -1;
    QSqlQuery insert(database());
    insert.prepare(QStringLiteral(
        "INSERT INTO image (image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, thumbnail_width, "
        "thumbnail_height) VALUES (:image, :image_ct, :image_width, :image_height, :thumbnail, :thumbnail_ct, "
        ":thumbnail_width, :thumbnail_height)"));
    insert.bindValue(QStringLiteral(":image"), image.image);
    insert.bindValue(QStringLiteral(":image_ct"), JpegContentType);
    insert.bindValue(QStringLiteral(":image_width"), image.imageSize.width());
    insert.bindValue(QStringLiteral(":image_height"), image.imageSize.height());
    insert.bindValue(QStringLiteral(":thumbnail"), image.thumbnail);
    insert.bindValue(QStringLiteral(":thumbnail_ct"), JpegContentType);
    insert.bindValue(QStringLiteral(":thumbnail_width"), image.thumbnailSize.width());
    insert.bindValue(QStringLiteral(":thumbnail_height"), image.thumbnailSize.height());
    if (!insert.exec())
        return -1;
    bool isNumber = false;
    const int id = insert.lastInsertId().toInt(&isNumber);
    return isNumber ? id : -1;
}

// Fills the map with column names as keys and leaves out the two blobs, so asking for a size does
// not load the picture. Entries under other keys stay, and on false the map is untouched.
bool VLXDocument::imageMetadata(int id, QVariantMap &metadata)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT image_ct, image_width, image_height, thumbnail_ct, thumbnail_width, "
                                 "thumbnail_height FROM image WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec() || !query.next())
        return false;
    const QSqlRecord row = query.record();
    for (int field = 0; field < row.count(); ++field)
        metadata.insert(row.fieldName(field), row.value(field));
    return true;
}

// True means that the statement ran; an id without a row also gives true.
bool VLXDocument::deleteImage(int id)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("DELETE FROM image WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    return query.exec();
}

QByteArray VLXDocument::imageData(int id)
{
    return selectBlob(QStringLiteral("image"), id);
}

QByteArray VLXDocument::thumbnailData(int id)
{
    return selectBlob(QStringLiteral("thumbnail"), id);
}

QPixmap VLXDocument::imagePixmap(int id, QString *refusal)
{
    return decoded(imageData(id), refusal);
}

QPixmap VLXDocument::thumbnailPixmap(int id)
{
    return decoded(thumbnailData(id), nullptr);
}

QString VLXDocument::imagePath(int id)
{
    return exportedImageFile(id, false);
}

// Exports the file as imagePath() does but returns its name without the folder, such as
// image-7.jpg for id 7.
QString VLXDocument::imagePath4Upload(int id)
{
    const QString path = exportedImageFile(id, false);
    return path.isEmpty() ? path : QFileInfo(path).fileName();
}

QString VLXDocument::imageThumbnailPath(int id)
{
    return exportedImageFile(id, true);
}

QString VLXDocument::imageThumbnailPath4Upload(int id)
{
    const QString path = exportedImageFile(id, true);
    return path.isEmpty() ? path : QFileInfo(path).fileName();
}

// The query names no order, so callers must not rely on one. A failed query gives the same empty
// list as an empty table.
QList<int> VLXDocument::imageIds()
{
    QList<int> ids;
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT id FROM image")))
        return ids;
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

// Pictures and thumbnails share their ids, so each kind has its own map of written files.
QString VLXDocument::exportedImageFile(int id, bool thumbnail)
{
    QMap<int, QString> &exported = thumbnail ? m_exportedThumbnails : m_exportedImages;
    // A script that places a picture many times gets the file written once.
    const auto cached = exported.constFind(id);
    if (cached != exported.constEnd())
        return *cached;
    if (m_tempFolder.isEmpty())
        return QString();

    const QByteArray bytes = thumbnail ? thumbnailData(id) : imageData(id);
    if (bytes.isNull())
        return QString();
    const QString name = thumbnail ? QStringLiteral("image-%1-thumbnail.jpg").arg(id) : QStringLiteral("image-%1.jpg").arg(id);
    const QString path = QDir(m_tempFolder).filePath(name);
    // A file of this run's temporary folder: nothing to keep through a crash, so it is not synced.
    QFile file(path);
    // QFile buffers what it is given, so write() can report the full count before the bytes reach
    // the file. The flush brings out a late failure, such as a full disk.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        // A partly written file is removed and not entered in the map, so the next call tries the
        // export again.
        file.remove();
        return QString();
    }
    exported.insert(id, path);
    return path;
}
