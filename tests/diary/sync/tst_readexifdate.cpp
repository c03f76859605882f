/*
 * Writes one file per data row into a shared temporary folder and checks which capture time
 * readExifDate() finds in it. The column "kind" selects how the file is made, from a JPEG with a
 * given EXIF text to no file at all. Whatever carries no readable capture time must give an
 * invalid date and time. The rows share the folder, so their file names must differ.
 */
#include "diary/sync/readexifdate.h"
#include "tests/diary/sync/photofiles.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestReadExifDate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        // A failure here ends the run before any row tries to write into a missing folder.
        QVERIFY(m_folder.isValid());
    }

    void captureTime_data()
    {
        QTest::addColumn<QString>("file");         // inside the test's folder
        QTest::addColumn<QString>("kind");         // exif, no-exif, no-capture-time, png, text, missing
        QTest::addColumn<QByteArray>("captureText");
        QTest::addColumn<QDateTime>("expected");   // invalid: none
        const QDateTime taken(QDate(2019, 7, 1), QTime(6, 45));
        QTest::newRow("EXIF") << "a.jpg" << "exif" << QByteArray("2019:07:01 06:45:00") << taken;
        QTest::newRow("folder with umlaut") << "Baustelle Süd/b.jpg" << "exif" << QByteArray("2019:07:01 06:45:00")
                                            << taken;
        // Dashes instead of colons and no seconds: the text is there but not in the EXIF form.
        QTest::newRow("unreadable capture text") << "c.jpg" << "exif" << QByteArray("2019-07-01 06:45") << QDateTime();
        // The form is right, but there is no month 13.
        QTest::newRow("impossible date") << "d.jpg" << "exif" << QByteArray("2019:13:01 06:45:00") << QDateTime();
        QTest::newRow("EXIF without capture time") << "e.jpg" << "no-capture-time" << QByteArray() << QDateTime();
        QTest::newRow("JPEG without EXIF") << "f.jpg" << "no-exif" << QByteArray() << QDateTime();
        QTest::newRow("PNG") << "g.png" << "png" << QByteArray() << QDateTime();
        // The name ends in .jpg while the content is plain text, so the extension alone must not
        // count.
        QTest::newRow("text named as a picture") << "h.jpg" << "text" << QByteArray() << QDateTime();
        QTest::newRow("missing file") << "missing.jpg" << "missing" << QByteArray() << QDateTime();
    }

    void captureTime()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QByteArray, captureText);
        QFETCH(QDateTime, expected);
        const QString path = m_folder.filePath(file);
        // Needed for the row with a subfolder; for the others the folder exists already.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const QImage image = photofiles::picture(64, 48);
        // The kind "missing" matches no branch, so no file is written.
        if (kind == "exif")
            QVERIFY(photofiles::writeJpeg(path, image, captureText));
        else if (kind == "no-exif")
            QVERIFY(photofiles::writeJpeg(path, image));
        else if (kind == "no-capture-time")
            QVERIFY(photofiles::writeJpegWithoutCaptureTime(path, image));
        else if (kind == "png")
            QVERIFY(image.save(path, "PNG"));
        else if (kind == "text") {
            // The file object ends with this block, which flushes and closes it before the date is
            // read.
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Notiz zur Baustelle\n");
        }
        const QDateTime read = readExifDate(path);
        // Compared first, so that a wrongly found date fails the rows that expect none.
        QCOMPARE(read.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(read, expected);
    }
};

WL_TEST_MAIN(TestReadExifDate)
#include "tst_readexifdate.moc"
