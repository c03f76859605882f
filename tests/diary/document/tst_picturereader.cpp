/*
 * Feeds PictureReader with small files, some of which declare enormous pictures, and checks what
 * it measures, what it decodes and what it refuses. Ordinary pictures are encoded in memory by the
 * two free functions; the huge ones come from picturebombs, which also measures how far the memory
 * grows. Each row goes through the reader twice, first from bytes and then from a file with the
 * same content, and both ways have to agree.
 */
#include "diary/document/picturereader.h"
#include "tests/diary/document/picturebombs.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace {

// Encodes in memory; the buffer writes straight into the array that is returned.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A new QImage has undefined pixels, hence the fill. RGB32 carries no transparency, which JPEG
// could not store.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

} // namespace

class TestPictureReader : public QObject
{
    Q_OBJECT

private slots:
    // What a file declares is measured first: beyond the bound it is decoded reduced where its decoder reads
    // row by row, else refused; the memory stays far below what the whole picture would take (3.6 GB).
    void picturesAreMeasuredBeforeTheyAreDecoded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("fit");
        QTest::addColumn<QSize>("declared");
        QTest::addColumn<QSize>("read");  // invalid: nothing read
        QTest::addColumn<bool>("refused");

        QTest::newRow("png") << encoded(picture(40, 30), "png") << QSize() << QSize(40, 30) << QSize(40, 30) << false;
        // The fit is a box and the proportions are kept: 40 x 30 into 20 x 20 is halved to 20 x
        // 15.
        QTest::newRow("png, fitted") << encoded(picture(40, 30), "png") << QSize(20, 20) << QSize(40, 30)
                                     << QSize(20, 15) << false;
        QTest::newRow("jpeg, never enlarged") << encoded(picture(40, 30), "jpeg") << QSize(400, 400) << QSize(40, 30)
                                              << QSize(40, 30) << false;
        QTest::newRow("bmp") << encoded(picture(40, 30), "bmp") << QSize() << QSize(40, 30) << QSize(40, 30)
                                      << false;
        QTest::newRow("png bomb") << picturebombs::png(30000, 30000, false) << QSize() << QSize(30000, 30000)
                                  << QSize(4096, 4096) << false;
        QTest::newRow("png bomb, fitted") << picturebombs::png(30000, 15000, false) << QSize(600, 600)
                                          << QSize(30000, 15000) << QSize(600, 300) << false;
        QTest::newRow("interlaced png bomb") << picturebombs::png(30000, 30000, true) << QSize() << QSize(30000, 30000)
                                             << QSize() << true;
        // The longer side is brought to 4096, and the other follows: 20000 * 4096 / 30000 =
        // 2730.67, cut to 2730.
        QTest::newRow("jpeg bomb") << picturebombs::jpeg(30000, 20000, false) << QSize() << QSize(30000, 20000)
                                   << QSize(4096, 2730) << false;
        QTest::newRow("progressive jpeg bomb") << picturebombs::jpeg(30000, 20000, true) << QSize()
                                               << QSize(30000, 20000) << QSize() << true;
        // 10000 x 10001 is 100,010,000 pixels, just beyond the bound. The next row has exactly
        // 100,000,000 and is not refused; it gives no picture merely because the pixels are
        // missing.
        QTest::newRow("bmp above the bound") << picturebombs::bmp(10000, 10001) << QSize() << QSize(10000, 10001)
                                             << QSize() << true;
        QTest::newRow("bmp at the bound, without pixels") << picturebombs::bmp(10000, 10000) << QSize()
                                                          << QSize(10000, 10000) << QSize() << false;
        // Bytes that are no picture have no size and give no image, yet do not count as refused:
        // that word is kept for pictures too large to decode.
        QTest::newRow("no picture") << QByteArray("no picture") << QSize() << QSize() << QSize() << false;
        QTest::newRow("nothing") << QByteArray() << QSize() << QSize() << QSize() << false;
    }

    void picturesAreMeasuredBeforeTheyAreDecoded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, fit);
        QFETCH(QSize, declared);
        QFETCH(QSize, read);
        QFETCH(bool, refused);
        QVERIFY(bytes.size() < 8 * 1024 * 1024);

        // Reset after the bytes were built and before the reader exists, so the growth covers
        // measuring and decoding but not the preparation.
        picturebombs::resetPeak();
        PictureReader reader(bytes);
        QCOMPARE(reader.size(), declared);
        const QImage image = reader.read(fit);
        // An image that was not read has the size 0 x 0, whereas an invalid QSize is -1 x -1, so
        // the row's value is translated first.
        QCOMPARE(image.size(), read.isValid() ? read : QSize(0, 0));
        QCOMPARE(reader.isRefused(), refused);
        if (refused)
            QVERIFY2(reader.refusal().contains(QStringLiteral("%1 x %2 Bildpunkten").arg(declared.width())
                                                   .arg(declared.height())),
                     qPrintable(reader.refusal()));
        QVERIFY2(picturebombs::peakGrowthMb() < 400, qPrintable(QString::number(picturebombs::peakGrowthMb())));

        // A file reads as its bytes do.
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("bild")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closing writes out what is still buffered; the reader below opens the file by its name.
        file.close();
        PictureReader fromFile(file.fileName());
        QCOMPARE(fromFile.size(), declared);
        QCOMPARE(fromFile.read(fit).size(), image.size());
        QCOMPARE(fromFile.isRefused(), refused);
    }
};

WL_TEST_MAIN(TestPictureReader)
#include "tst_picturereader.moc"
