/*
 * Checks that PNG pictures in the resources are read without Qt's image format plug-ins and come
 * out as Qt's PNG reader gives them. The expected pictures come from qtRead(), which hands the
 * bytes over in a buffer so that their origin in the resources cannot be seen. The later tests
 * give files to PngPredecoder::decodeAhead() and then fetch them through decoded(), QImageReader
 * or QPixmap. The test for loaded plug-ins has to run first, since one loaded by any other test
 * would spoil its answer.
 */
#include "platform/ui/pngpredecoder.h"
#include "platform/ui/pngresourceimageplugin.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtPlugin>

#include <thread>
#include <vector>

Q_IMPORT_PLUGIN(PngResourceImagePlugin)

using platform::ui::PngPredecoder;

namespace {

const char Ring[] = ":/tests/pictures/ring.png";
const char Band[] = ":/tests/pictures/band.png";
const char Text[] = ":/tests/pictures/text.png";

// Whether an image format plug-in of Qt's is loaded into this process.
bool imagePluginLoaded()
{
    // Linux lists the files mapped into the process here, and Qt keeps these plug-ins in a folder
    // named imageformats. A list that cannot be opened counts as none loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// The picture as Qt's PNG reader reads it by itself.
QImage qtRead(const QString &file)
{
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly))
        return QImage();
    QBuffer bytes;
    // QBuffer takes new data only while it is closed, so this comes before open().
    bytes.setData(picture.readAll());
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes, "png");
    // With detection off, the reader keeps to the format named and does not try others by content.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

class TestPngResourceImagePlugin : public QObject
{
    Q_OBJECT

private slots:
    // First, before anything reads a picture another way.
    void resourcePicturesAreReadWithoutImagePlugins()
    {
        // A plug-in loaded earlier would still be mapped, and the last check could not tell who
        // loaded it.
        if (imagePluginLoaded())
            QSKIP("an image format plug-in was loaded before the test");
        for (const char *file : {Ring, Band}) {
            QVERIFY(!QPixmap(QString::fromLatin1(file)).isNull());
            QVERIFY(!QImage(QString::fromLatin1(file)).isNull());
            QVERIFY(!QIcon(QString::fromLatin1(file)).pixmap(16).isNull());
        }
        QVERIFY(!imagePluginLoaded());
    }

    void picturesAreQtsOwn_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("ring") << QString::fromLatin1(Ring);
        QTest::newRow("band") << QString::fromLatin1(Band);
    }

    void picturesAreQtsOwn()
    {
        QFETCH(QString, file);
        const QImage expected = qtRead(file);
        QVERIFY(!expected.isNull());
        // Format, size and image format are asked of the same reader before read(), so the picture
        // must still be whole after those questions.
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), expected.size());
        QCOMPARE(reader.imageFormat(), expected.format());
        QCOMPARE(reader.read(), expected);
        // A pixmap may hold its pixels in another format than the image, so the expected picture
        // makes the same trip through QPixmap.
        QCOMPARE(QPixmap(file).toImage(), QPixmap::fromImage(expected).toImage());
    }

    // Only PNG pictures in the resources are taken; everything else goes the usual way.
    void takesOnlyPngPicturesInTheResources_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("taken");
        QTest::newRow("PNG in the resources") << QString::fromLatin1(Ring) << QByteArray("png") << true;
        QTest::newRow("format in capitals") << QString::fromLatin1(Ring) << QByteArray("PNG") << true;
        QTest::newRow("other format asked for") << QString::fromLatin1(Ring) << QByteArray("jpg") << false;
        QTest::newRow("no PNG inside") << QString::fromLatin1(Text) << QByteArray("png") << false;
        // "disk" is no path but a mark: the test replaces it with a copy of the ring in a
        // temporary folder, so only the place differs from the first row.
        QTest::newRow("PNG on disk") << QStringLiteral("disk") << QByteArray("png") << false;
    }

    void takesOnlyPngPicturesInTheResources()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        QFETCH(bool, taken);
        QTemporaryDir folder;
        if (file == QLatin1String("disk")) {
            file = folder.filePath(QStringLiteral("ring.png"));
            QVERIFY(QFile::copy(QString::fromLatin1(Ring), file));
        }
        // Declared after the folder, the file is closed before the folder is removed.
        QFile picture(file);
        QVERIFY(picture.open(QIODevice::ReadOnly));
        const platform::ui::PngResourceImagePlugin plugin;
        QCOMPARE(plugin.capabilities(&picture, format) == QImageIOPlugin::CanRead, taken);
        // Looking at the contents must not move the device, as whoever reads the picture next
        // starts from this position.
        QCOMPARE(picture.pos(), qint64(0));
        QCOMPARE(plugin.capabilities(nullptr, format), QImageIOPlugin::Capabilities());
    }

    // A resource named as a PNG that holds none reads as nothing, as without the plug-in.
    void otherContentsReadAsNothing()
    {
        QImageReader reader(QString::fromLatin1(Text));
        QVERIFY(reader.read().isNull());
        QVERIFY(QPixmap(QString::fromLatin1(Text)).isNull());
    }

    // Asked for by several threads while the decoder's own thread works through them: each gets Qt's picture.
    void picturesDecodedAheadAreQtsOwn()
    {
        const QStringList files = {QStringLiteral(":/ahead/ring.png"), QStringLiteral(":/ahead/band.png"),
                                   QStringLiteral(":/ahead/text.png")};
        for (const QString &file : files)
            PngPredecoder::decodeAhead(file);
        // The outer vector has its full size before the threads start and is not resized while
        // they run. Each thread appends to an inner vector of its own, so the results need no
        // lock.
        QVector<QVector<QImage>> got(4);
        std::vector<std::thread> askers;
        for (QVector<QImage> &pictures : got) {
            askers.emplace_back([&files, &pictures] {
                // Asked for in reverse of the order handed in: text, band, ring. Hence the
                // expected list begins with the empty image for the text.
                for (auto file = files.crbegin(); file != files.crend(); ++file)
                    pictures << PngPredecoder::decoded(*file).value_or(QImage());
            });
        }
        // The results may be read only after the join, and a std::thread destroyed while still
        // joinable ends the program.
        for (std::thread &asker : askers)
            asker.join();
        const QVector<QImage> expected = {QImage(), qtRead(QString::fromLatin1(Band)),
                                          qtRead(QString::fromLatin1(Ring))};
        for (const QVector<QImage> &pictures : got)
            QCOMPARE(pictures, expected);
        // This path was never given to decodeAhead(), so there is nothing for it, although the
        // same picture is known under :/ahead.
        QVERIFY(!PngPredecoder::decoded(QString::fromLatin1(Ring)));
    }

    // Read while it is decoded ahead and once it is: the file's one picture, as Qt reads it.
    void aPictureDecodedAheadIsReadOnce_data()
    {
        // Each row has a file of its own, so that one row's decoding cannot serve the other.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("decodedBefore");
        QTest::newRow("read while decoded") << QStringLiteral(":/ahead/ring-read-while-decoded.png") << false;
        QTest::newRow("read once decoded") << QStringLiteral(":/ahead/ring-read-once-decoded.png") << true;
    }

    void aPictureDecodedAheadIsReadOnce()
    {
        QFETCH(QString, file);
        QFETCH(bool, decodedBefore);
        PngPredecoder::decodeAhead(file);
        // Asking here makes sure the picture is there before the reader starts. The other row goes
        // straight on to the reader.
        if (decodedBefore)
            QVERIFY(PngPredecoder::decoded(file));
        const QImage expected = qtRead(QString::fromLatin1(Ring));
        QImageReader reader(file);
        QCOMPARE(reader.read(), expected);
        // A PNG holds one picture, so a second read on the same reader gives a null image. The
        // pixmap below still gets the picture: reading it once does not use it up for others.
        QVERIFY(reader.read().isNull());
        QCOMPARE(QPixmap(file).toImage(), QPixmap::fromImage(expected).toImage());
    }
};

WL_TEST_MAIN(TestPngResourceImagePlugin)
#include "tst_pngresourceimageplugin.moc"
