/*
 * Checks how VLXDocument stores pictures, gives them back and exports them as files. Generated
 * pictures go through createImage(), and the metadata, encoded bytes, pixmaps and exported files
 * read back afterwards must agree with each other. The photo size in QSettings steers the stored
 * size and outlives a test function, so init() removes it before opening a new document. Later
 * tests cover ids, missing pictures and the export caches, which last as long as one document is
 * open.
 */
#include "diary/document/vlxdocument.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/picturebombs.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

using projectfixture::queryValue;

namespace {

const char ImageSizeKey[] = "foto/imagesize";

// An unreadable file and an empty one both give an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY returns only from this helper; the test is marked as failed, but its caller
// runs on. The file is closed on return, so the bytes are on disk before the caller uses the path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The format and size of encoded picture bytes.
QPair<QByteArray, QSize> decodedFormat(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // The reader opens the buffer itself and finds the format from the bytes, independent of the
    // content type stored beside them.
    QImageReader reader(&buffer);
    return {reader.format(), reader.size()};
}

} // namespace

class TestVLXDocumentImages : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so a document still held goes before the directory
    // with its source pictures.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<VLXDocument> m_document;

    // A picture file of the given size and format, with a gradient so that the encoder has something to do.
    QString picture(const QString &name, const QSize &size, const char *format = "PNG")
    {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            // Format_RGB32 takes four bytes a pixel, the size of a QRgb, so a scan line can be
            // written as an array of them.
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            // The colours wrap at 256: the pixel at x 300, y 10 gets red 44, green 10 and blue 54.
            for (int x = 0; x < size.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
        }
        const QString path = m_dir->filePath(name);
        // An empty path tells the caller that the format could not be written.
        if (!image.save(path, format))
            return QString();
        return path;
    }

    // Stores a small picture; its id.
    int storeSample()
    {
        // Writes the same file again on each call; every store still makes a picture with an id of
        // its own.
        return m_document->createImage(picture(QStringLiteral("probe.png"), QSize(80, 60)));
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // Stored pictures are JPEG. A failure here stops the run with a clear message, before the
        // comparisons below could fail for a less obvious reason.
        QVERIFY2(QImageReader::supportedImageFormats().contains("jpeg"), "the qjpeg plugin is missing");
    }

    void init()
    {
        QSettings().remove(QLatin1String(ImageSizeKey));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->newDocument());
    }

    void cleanup()
    {
        m_document->closeDocument();
        m_document.reset();
    }

    // The longer side is brought to the photo size, 600 when unset, and that of the thumbnail to
    // 240, with the proportions kept. For 4000 x 3000 the factor is 600 / 4000 = 0.15, which gives
    // 600 x 450.
    void storedScaledToThePhotoSize_data()
    {
        QTest::addColumn<QVariant>("photoSize"); // invalid: unset
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("thumbnail");
        QTest::newRow("large photo, default size") << QVariant() << QSize(4000, 3000) << QByteArray("PNG")
                                                   << QSize(600, 450) << QSize(240, 180);
        // Smaller pictures are scaled up too: 300 x 200 doubles to 600 x 400.
        QTest::newRow("small picture enlarged") << QVariant() << QSize(300, 200) << QByteArray("PNG") << QSize(600, 400)
                                                << QSize(240, 160);
        // In a portrait the height is the longer side: 600 grows to 900, a factor of 1.5, so the
        // width goes from 200 to 300.
        QTest::newRow("portrait BMP, size 900") << QVariant(900) << QSize(200, 600) << QByteArray("BMP")
                                                << QSize(300, 900) << QSize(80, 240);
        // The thumbnail does not depend on the photo size. It stays at 240 even though the stored
        // picture is only 200 wide.
        QTest::newRow("JPEG below the thumbnail") << QVariant(200) << QSize(400, 400) << QByteArray("JPEG")
                                                  << QSize(200, 200) << QSize(240, 240);
    }

    void storedScaledToThePhotoSize()
    {
        QFETCH(QVariant, photoSize);
        QFETCH(QSize, source);
        QFETCH(QByteArray, format);
        QFETCH(QSize, stored);
        QFETCH(QSize, thumbnail);
        if (photoSize.isValid())
            QSettings().setValue(QLatin1String(ImageSizeKey), photoSize);

        const QString file = picture(QStringLiteral("photo.") + QString::fromLatin1(format).toLower(), source,
                                     format.constData());
        QVERIFY(!file.isEmpty());
        const QByteArray original = readFile(file);
        const int id = m_document->createImage(file);
        QVERIFY(id > 0);
        // Storing must leave the user's own file untouched, byte for byte.
        QCOMPARE(readFile(file), original);

        // Filled beforehand to show that the call merges into the map: a foreign key survives,
        // while the wrong width of -1 is replaced.
        QVariantMap metadata{{"caller", "kept"}, {"image_width", -1}};
        QVERIFY(m_document->imageMetadata(id, metadata));
        const QVariantMap expected{{"caller", "kept"},
                                   {"image_ct", "image/jpeg"},
                                   {"image_width", stored.width()},
                                   {"image_height", stored.height()},
                                   {"thumbnail_ct", "image/jpeg"},
                                   {"thumbnail_width", thumbnail.width()},
                                   {"thumbnail_height", thumbnail.height()}};
        // QVariantMap keeps its keys sorted, so the two lists compare directly and an extra key
        // would be noticed. The values are compared as strings, which makes the number type
        // returned by the database irrelevant.
        QCOMPARE(metadata.keys(), expected.keys());
        for (const QString &key : expected.keys())
            QCOMPARE(metadata.value(key).toString(), expected.value(key).toString());

        // Both are stored as JPEG, of the sizes the metadata name.
        QCOMPARE(decodedFormat(m_document->imageData(id)), qMakePair(QByteArray("jpeg"), stored));
        QCOMPARE(decodedFormat(m_document->thumbnailData(id)), qMakePair(QByteArray("jpeg"), thumbnail));
        QCOMPARE(m_document->imagePixmap(id).size(), stored);
        QCOMPARE(m_document->thumbnailPixmap(id).size(), thumbnail);
    }

    void photoSizeIsReadAtEveryStore()
    {
        const QString file = picture(QStringLiteral("photo.png"), QSize(400, 300));
        QVariantMap metadata;
        // The same 400 x 300 file is stored twice within one open document. A size remembered from
        // opening or from the first store would give both pictures the same width.
        QSettings().setValue(QLatin1String(ImageSizeKey), 800);
        const int large = m_document->createImage(file);
        QSettings().setValue(QLatin1String(ImageSizeKey), 300);
        const int small = m_document->createImage(file);
        QVERIFY(m_document->imageMetadata(large, metadata));
        QCOMPARE(metadata.value("image_width").toInt(), 800);
        QVERIFY(m_document->imageMetadata(small, metadata));
        QCOMPARE(metadata.value("image_width").toInt(), 300);
    }

    void storeFailsWithoutAPictureOrSize_data()
    {
        QTest::addColumn<QVariant>("photoSize");
        QTest::addColumn<bool>("textFile");
        QTest::newRow("photo size 0") << QVariant(0) << false;
        QTest::newRow("negative photo size") << QVariant(-20) << false;
        QTest::newRow("photo size not a number") << QVariant("groß") << false;
        // The size is left at its default here, so only the content can cause the failure.
        QTest::newRow("text file") << QVariant() << true;
    }

    void storeFailsWithoutAPictureOrSize()
    {
        QFETCH(QVariant, photoSize);
        QFETCH(bool, textFile);
        if (photoSize.isValid())
            QSettings().setValue(QLatin1String(ImageSizeKey), photoSize);
        QString file = picture(QStringLiteral("photo.png"), QSize(400, 300));
        if (textFile) {
            // The name ends in .png although the content is text, so a check of the suffix alone
            // would let it through.
            file = m_dir->filePath(QStringLiteral("notes.png"));
            writeFile(file, "Kein Bild, nur Text.\n");
        }

        QCOMPARE(m_document->createImage(file), -1);
        // In the text file row the photo size is valid, so there the missing file alone accounts
        // for the -1.
        QCOMPARE(m_document->createImage(m_dir->filePath(QStringLiteral("missing.png"))), -1);
        // A failed store must leave no half-filled row behind.
        QCOMPARE(queryValue(QStringLiteral("SELECT count(*) FROM image")).toInt(), 0);
        QCOMPARE(m_document->imageIds(), QList<int>());
    }

    // A file declaring 30000 x 30000 pixels is stored at the photo size where it can be read reduced, and not
    // at all where its decoder would need the whole picture; either way without taking gigabytes.
    void pictureBombsAreStoredReducedOrNotAtAll_data()
    {
        QTest::addColumn<bool>("interlaced");
        QTest::addColumn<bool>("stored");
        QTest::newRow("png") << false << true;
        QTest::newRow("interlaced png") << true << false;
    }

    void pictureBombsAreStoredReducedOrNotAtAll()
    {
        QFETCH(bool, interlaced);
        QFETCH(bool, stored);
        const QString file = m_dir->filePath(QStringLiteral("bombe.png"));
        writeFile(file, picturebombs::png(30000, 30000, interlaced));

        // Reset only after the file has been built and written, so that the measured growth
        // belongs to createImage().
        picturebombs::resetPeak();
        const int id = m_document->createImage(file);
        // At four bytes a pixel the whole picture would take 30000 x 30000 x 4 = 3.6 GB, so 400 MB
        // clearly separates a reduced read from a full one.
        QVERIFY2(picturebombs::peakGrowthMb() < 400, qPrintable(QString::number(picturebombs::peakGrowthMb())));
        QCOMPARE(id != -1, stored);
        if (stored)
            QCOMPARE(decodedFormat(m_document->imageData(id)), qMakePair(QByteArray("jpeg"), QSize(600, 600)));
    }

    void idsComeFromTheTablesOwnCounter()
    {
        const int first = storeSample();
        const int second = storeSample();
        QCOMPARE(m_document->imageIds(), QList<int>({first, second}));
        // The newest picture is deleted on purpose. With ids 1 and 2, taking the highest remaining
        // id plus one would give 2 again.
        QVERIFY(m_document->deleteImage(second));
        QCOMPARE(m_document->imageIds(), QList<int>({first}));
        // Deleted ids are not given again.
        const int third = storeSample();
        QVERIFY(third > second);
        // No id_generator row exists for this table, so its ids do not come from the counter that
        // sqlTableIdGenerator keeps for other tables.
        QVERIFY(!queryValue(QStringLiteral("SELECT count(*) FROM id_generator WHERE id_table = 'image'")).toBool());
    }

    void missingPicturesReadAsNothing()
    {
        const int id = storeSample();
        QVERIFY(m_document->deleteImage(id));
        // Deleting a picture that is already gone counts as success.
        QVERIFY(m_document->deleteImage(id));

        QVariantMap metadata{{"image_ct", "unchanged"}};
        QVERIFY(!m_document->imageMetadata(id, metadata));
        // On failure the caller's map keeps its old content, so the return value has to be checked
        // before the map is used.
        QCOMPARE(metadata, QVariantMap({{"image_ct", "unchanged"}}));
        QVERIFY(m_document->imageData(id).isNull());
        QVERIFY(m_document->thumbnailData(id).isNull());
        QVERIFY(m_document->imagePixmap(id).isNull());
        QVERIFY(m_document->thumbnailPixmap(id).isNull());
        QCOMPARE(m_document->imagePath(id), QString());
        QCOMPARE(m_document->imageThumbnailPath4Upload(id), QString());

        // A row whose bytes are empty or no picture gives null pixmaps.
        QSqlQuery insert(VLXDocument::database());
        // Inserted directly, since createImage() refuses such content. The image is empty and the
        // thumbnail is four bytes of no picture format, although both are labelled as JPEG.
        QVERIFY(insert.exec(QStringLiteral("INSERT INTO image (id, image, image_ct, image_width, image_height, thumbnail, "
                                           "thumbnail_ct, thumbnail_width, thumbnail_height) VALUES (100, X'', "
                                           "'image/jpeg', 1, 1, X'00010203', 'image/jpeg', 1, 1)")));
        QVERIFY(m_document->imagePixmap(100).isNull());
        QVERIFY(m_document->thumbnailPixmap(100).isNull());
    }

    void exportedFilesAreWrittenOncePerDocument()
    {
        const int id = storeSample();
        // Fetched now because the picture is deleted further down.
        const QByteArray image = m_document->imageData(id);

        const QString path = m_document->imagePath(id);
        QVERIFY(QFileInfo(path).isAbsolute());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("image-%1.jpg").arg(id));
        // The document's temporary folder: a temporary name with an empty suffix.
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY2(QFileInfo(folder).fileName().startsWith(QLatin1String("wlg_temp.")), qPrintable(folder));
        // The export holds the stored bytes as they are, without encoding them again.
        QCOMPARE(readFile(path), image);

        // Later requests take the cache and write nothing, even after the picture is gone.
        writeFile(path, "stale");
        QVERIFY(m_document->deleteImage(id));
        QCOMPARE(m_document->imagePath(id), path);
        // The upload variant returns the bare file name, while imagePath() returns the absolute
        // path; both refer to the same exported file.
        QCOMPARE(m_document->imagePath4Upload(id), QStringLiteral("image-%1.jpg").arg(id));
        QCOMPARE(readFile(path), QByteArray("stale"));

        // The thumbnail has a cache of its own: the upload variant writes it first, the path shares it.
        const int second = storeSample();
        QCOMPARE(m_document->imageThumbnailPath4Upload(second), QStringLiteral("image-%1-thumbnail.jpg").arg(second));
        const QString thumbnailPath = m_document->imageThumbnailPath(second);
        QVERIFY(thumbnailPath.endsWith(QStringLiteral("/image-%1-thumbnail.jpg").arg(second)));
        QCOMPARE(QFileInfo(thumbnailPath).absolutePath(), folder);
        QCOMPARE(readFile(thumbnailPath), m_document->thumbnailData(second));
        // Exactly one file for each export may be there. Hidden files are listed too, so a
        // leftover working file would show up.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({QStringLiteral("image-%1.jpg").arg(id), QStringLiteral("image-%1-thumbnail.jpg").arg(second)}));

        // Closing removes the folder with everything in it, including the file overwritten above.
        QVERIFY(m_document->closeDocument());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(thumbnailPath));
        QVERIFY(!QFileInfo::exists(folder));
        // A new document starts with empty caches.
        QVERIFY(m_document->newDocument());
        // The id belongs to the closed document. A cache that survived would still answer with the
        // old path, which no longer exists.
        QCOMPARE(m_document->imagePath(id), QString());
    }

    void failedExportIsNotCached()
    {
        const int id = storeSample();
        // Exporting a thumbnail first reveals the document's folder, and does so without touching
        // the picture exported below.
        const QString path = m_document->imageThumbnailPath(id);
        const QString folder = QFileInfo(path).absolutePath();
        const int other = storeSample();

        // With the folder gone the file cannot be written, so both variants return an empty string
        // although the picture is in the database.
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(m_document->imagePath(other), QString());
        QCOMPARE(m_document->imagePath4Upload(other), QString());
        QVERIFY(QDir().mkpath(folder));
        // Once the folder is back, the same request succeeds. Had the empty result been cached,
        // the picture would have no path until the document was closed.
        QCOMPARE(m_document->imagePath(other), QDir(folder).filePath(QStringLiteral("image-%1.jpg").arg(other)));
        QCOMPARE(readFile(m_document->imagePath(other)), m_document->imageData(other));
    }
};

WL_TEST_MAIN(TestVLXDocumentImages)
#include "tst_vlxdocument_images.moc"
