/*
 * Writes generated BMP files to a temporary folder, reads them back into a CDib and checks what
 * the object then reports and draws. Tables of fixtures feed two checks: good files must give
 * their size, palette and image, and damaged ones must fail with one message and leave the object
 * empty. Drawing goes to a recording device context, so the checks compare rectangles, image sizes
 * and mirroring instead of pixels. Where a read may raise a message, the scripted dialogs have to
 * exist before that read.
 */
#include "baukosten/report/cdib.h"
#include "platform/gdi/cpalette.h"
#include "platform/gdi/crecordingdc.h"
#include "platform/mfc-core/cfile.h"
#include "tests/baukosten/report/bmpfixture.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>

// QtTest carries column values in a QVariant, so addColumn and QFETCH need the fixture registered
// as a metatype.
Q_DECLARE_METATYPE(BmpFixture)

// The logo bitmap: reading BMP files of every depth, its palette, drawing it stretched and turned
// upright, and refusing files whose header does not fit what they hold.
class TestCDib : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

    // The name is fixed, so all fixtures share one path and only the latest is on disk. A failed
    // write gives an empty path.
    QString write(const BmpFixture &fixture)
    {
        const QString path = m_files.filePath(QStringLiteral("Logo.bmp"));
        return fixture.write(path) ? path : QString();
    }

    // The CFile ends with this call, so a later Draw cannot go back to the file: Read has to take
    // all it needs into memory.
    bool read(CDib &dib, const BmpFixture &fixture)
    {
        CFile file(write(fixture), CFile::modeRead);
        return dib.Read(&file);
    }

private slots:
    void readsEveryDepth_data()
    {
        QTest::addColumn<BmpFixture>("fixture");
        QTest::addColumn<int>("entries");
        // One fixture is changed from row to row, and << stores a copy. A setting therefore stays
        // in force for the rows below until it is put back.
        BmpFixture bmp;
        // A full table holds one entry per pixel value: 2, 16 and 256 for 1, 4 and 8 bits.
        for (quint16 bits : {1, 4, 8}) {
            bmp.bitCount = bits;
            QTest::addRow("%d bits with a full table", bits) << bmp << (1 << bits);
        }
        bmp.bitCount = 8;
        bmp.colorsUsed = 20;
        QTest::newRow("8 bits, 20 colours used") << bmp << 20;
        // Back to 0 before the deeper formats, or their headers would still announce 20 colours
        // while the rows expect no table.
        bmp.colorsUsed = 0;
        for (quint16 bits : {16, 24, 32}) {
            bmp.bitCount = bits;
            QTest::addRow("%d bits", bits) << bmp << 0;
        }
        bmp.bitCount = 24;
        bmp.sizeImageZero = true;
        QTest::newRow("image size 0") << bmp << 0;
        bmp.sizeImageZero = false;
        // A negative height marks rows stored from the top. The test still expects the size 4 by 2
        // and an image that is not mirrored.
        bmp.height = -2;
        QTest::newRow("rows top-down") << bmp << 0;
        bmp.height = 2;
        bmp.bitCount = 32;
        bmp.compression = BI_BITFIELDS;
        // With BI_BITFIELDS three colour masks follow the header where a table would stand. They
        // must not count as colours, so 0 entries are expected.
        bmp.tableEntries = 3;
        QTest::newRow("32 bits with masks") << bmp << 0;
        bmp = BmpFixture();
        bmp.infoSize = 124;
        QTest::newRow("longer info header") << bmp << 0;
    }

    void readsEveryDepth()
    {
        QFETCH(BmpFixture, fixture);
        QFETCH(int, entries);
        // No answer is scripted, because a good file must not raise a message; the empty call list
        // below confirms it.
        tests::ScriptedDialogs dialogs;
        CDib dib;
        QVERIFY(read(dib, fixture));
        QVERIFY(!dib.IsEmpty());
        QCOMPARE(dib.GetDimensions(), CSize(4, 2));
        QCOMPARE(dib.GetColorTableEntries(), entries);
        // A colour table brings its own palette; without one only the halftone palette helps.
        QCOMPARE(dib.GetPalette() != nullptr, entries > 0);
        // Without a palette this call makes one and returns true; with one it returns false and
        // the entry count stays. The check above has to come first, since afterwards both kinds of
        // bitmap have a palette.
        QCOMPARE(dib.SetSystemPalette(nullptr), entries == 0);
        QVERIFY(dib.GetPalette());
        QCOMPARE(CPalette::FromHandle(dib.GetPalette())->GetEntryCount(), entries > 0 ? entries : 256);
        QVERIFY(dialogs.calls().isEmpty());

        CRecordingDC dc;
        // In MM_LOMETRIC y grows upwards, so a height of -200 runs down the page: from -20 to
        // -220, and from 10 to 410 across.
        dc.SetMapMode(MM_LOMETRIC);
        QVERIFY(dib.Draw(&dc, CPoint(10, -20), CSize(400, -200)));
        const QVector<GdiRecord> images = dc.records(GdiRecord::Image);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.first().rect, CRect(10, -20, 410, -220));
        QCOMPARE(images.first().imageSize, QSize(4, 2));
        QVERIFY(!images.first().mirrorY);
    }

    void drawsTheWholeBitmapStretchedAndUpright()
    {
        BmpFixture fixture;
        fixture.width = 2500;
        fixture.height = 500;
        CDib dib;
        QVERIFY(read(dib, fixture));
        CRecordingDC dc;
        dc.SetMapMode(MM_LOMETRIC);
        // 1900 by 380 keeps the 5 to 1 of 2500 by 500. The recorded image size must still be the
        // full source, not a cut or reduced one.
        QVERIFY(dib.Draw(&dc, CPoint(0, 0), CSize(1900, -380)));
        const GdiRecord image = dc.records(GdiRecord::Image).first();
        QCOMPARE(image.rect, CRect(0, 0, 1900, -380));
        QCOMPARE(image.imageSize, QSize(2500, 500));
        QVERIFY(!image.mirrorX);
        QVERIFY(!image.mirrorY);
        // Where y grows downwards the same call shows the bitmap upside down, as on Windows.
        CRecordingDC screen(RecordingDevice::screen());
        // Starting at 380 with a height of -380 covers 0 to 380 on the screen, but from the bottom
        // edge up.
        QVERIFY(dib.Draw(&screen, CPoint(0, 380), CSize(1900, -380)));
        QVERIFY(screen.records(GdiRecord::Image).first().mirrorY);
    }

    void refusesFilesThatDoNotHoldWhatTheirHeaderSays_data()
    {
        QTest::addColumn<BmpFixture>("fixture");
        const BmpFixture good;
        const qint64 complete = good.bytes().size();
        // Each row changes its own copy of the good fixture, so no setting carries over to the
        // next row.
        auto with = [&good](auto change) {
            BmpFixture bmp = good;
            change(bmp);
            return bmp;
        };
        QTest::newRow("empty file") << with([](BmpFixture &b) { b.cutTo = 0; });
        QTest::newRow("file header cut") << with([](BmpFixture &b) { b.cutTo = 10; });
        // The file header takes 14 bytes and the info header 40, so 40 bytes end inside the second
        // and 10 inside the first.
        QTest::newRow("info header cut") << with([](BmpFixture &b) { b.cutTo = 40; });
        QTest::newRow("pixels cut") << with([complete](BmpFixture &b) { b.cutTo = complete - 1; });
        QTest::newRow("offset inside the file header") << with([](BmpFixture &b) { b.offBits = 10; });
        // The two headers end at 14 + 40 = 54, so 53 is the largest offset that still overlaps
        // them.
        QTest::newRow("offset before the info header's end") << with([](BmpFixture &b) { b.offBits = 53; });
        QTest::newRow("offset past the end") << with([complete](BmpFixture &b) {
            b.offBits = 100000;
            // Pins the file to the length of the good one, so the offset points beyond its end.
            b.cutTo = complete;
        });
        // This offset is 16 short of 2^32. Adding 16 or more bytes of pixels in 32 bits would wrap
        // to a small number that seems to fit.
        QTest::newRow("offset near 4 GB") << with([](BmpFixture &b) { b.offBits = 0xFFFFFFF0LL; });
        QTest::newRow("info header too short") << with([](BmpFixture &b) { b.infoSize = 12; });
        QTest::newRow("info header longer than its block") << with([](BmpFixture &b) {
            b.infoSize = 124;
            // Offset 60 lies past a 40-byte header but before the end of this one, 14 + 124 = 138.
            b.offBits = 60;
        });
        QTest::newRow("width 0") << with([](BmpFixture &b) { b.width = 0; });
        QTest::newRow("negative width") << with([](BmpFixture &b) { b.width = -4; });
        QTest::newRow("height 0") << with([](BmpFixture &b) { b.height = 0; });
        QTest::newRow("two planes") << with([](BmpFixture &b) { b.planes = 2; });
        QTest::newRow("7 bits") << with([](BmpFixture &b) { b.bitCount = 7; });
        QTest::newRow("run-length coded") << with([](BmpFixture &b) {
            b.bitCount = 8;
            b.compression = 1;
        });
        QTest::newRow("300 colours") << with([](BmpFixture &b) {
            b.bitCount = 8;
            b.colorsUsed = 300;
        });
        // At 8 bits the header stands for 256 colours, while only 16 are there before the pixels.
        QTest::newRow("colour table past its block") << with([](BmpFixture &b) {
            b.bitCount = 8;
            b.tableEntries = 16;
        });
        QTest::newRow("image size past the end") << with([](BmpFixture &b) { b.sizeImage = 4096; });
        QTest::newRow("image size short of the rows") << with([](BmpFixture &b) { b.sizeImage = 8; });
        QTest::newRow("rows past 4 GB") << with([](BmpFixture &b) {
            b.width = 0x7FFFFFFF;
            b.height = 0x7FFFFFFF;
            // With size 0 the reader has to work out the size from width and height, a product far
            // beyond 32 bits.
            b.sizeImageZero = true;
            b.cutTo = 200;
        });
        // Even at one byte a pixel 64 by 64 needs 4096 bytes, more than the 1000 in the file.
        QTest::newRow("image size 0, rows past the end") << with([](BmpFixture &b) {
            b.width = 64;
            b.height = 64;
            b.sizeImageZero = true;
            b.cutTo = 1000;
        });
    }

    void refusesFilesThatDoNotHoldWhatTheirHeaderSays()
    {
        QFETCH(BmpFixture, fixture);
        CDib dib;
        {
            // A good bitmap goes in first, so that the failed read has something to clear. The
            // dialogs are scripted only afterwards, so the single call counted belongs to the
            // failed read.
            BmpFixture earlier;
            QVERIFY(read(dib, earlier));
        }
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(!read(dib, fixture));
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Lesefehler"));
        QCOMPARE(dialogs.last().message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The bitmap read before is gone, and nothing is drawn.
        QVERIFY(dib.IsEmpty());
        QCOMPARE(dib.GetDimensions(), CSize(0, 0));
        QVERIFY(!dib.GetPalette());
        CRecordingDC dc;
        QVERIFY(!dib.Draw(&dc, CPoint(0, 0), CSize(100, -100)));
        QVERIFY(dc.records().isEmpty());
    }

    void emptyLetsGoOfEverything()
    {
        BmpFixture fixture;
        // Eight bits give the bitmap a colour table and a palette, so Empty has both to drop.
        fixture.bitCount = 8;
        CDib dib;
        QVERIFY(read(dib, fixture));
        QVERIFY(dib.GetPalette());
        dib.Empty();
        QVERIFY(dib.IsEmpty());
        QVERIFY(!dib.GetPalette());
        QCOMPARE(dib.GetColorTableEntries(), 0);
        CRecordingDC dc;
        QVERIFY(!dib.Draw(&dc, CPoint(0, 0), CSize(10, 10)));
    }
};

WL_TEST_MAIN(TestCDib)
#include "tst_cdib.moc"
