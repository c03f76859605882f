/*
 * Draws through a CDC onto a QImage, a QWidget or a recording context and then compares single
 * pixels, font metrics or recorded calls with what GDI gives. A typical test makes a 96 dpi image,
 * creates a display context on it in an inner scope, draws, and reads the image once the scope has
 * ended the context. Small bitmaps built in memory, each row one colour, feed the StretchDIBits
 * tests, so turned or misread rows show in a few pixels. Fonts and bitmaps declared after a
 * context are destroyed before it, so the tests select the earlier or a stock object again first.
 */
#include "platform/gdi/cbitmap.h"
#include "platform/gdi/cbrush.h"
#include "platform/gdi/cfont.h"
#include "platform/gdi/cpen.h"
#include "platform/gdi/crecordingdc.h"
#include "platform/gdi/fontresolver.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/support/testmain.h"

#include <QFontInfo>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

// These are QRgb values, 0xAARRGGBB with full alpha, which is what QImage::pixel returns for an
// RGB32 image. The RGB() values given to brushes keep red in the lowest byte, so the two kinds
// must not be mixed.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Black = 0xFF000000;

// A screen-like image at 96 dpi.
QImage canvas(int width, int height, QRgb fill = White)
{
    QImage image(width, height, QImage::Format_RGB32);
    // 3780 dots per metre times 0.0254 is 96.01, which gives 96 dpi. The pixel positions expected
    // in the twips and lometric tests rest on this.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(fill);
    return image;
}

// A device-independent bitmap as a BMP file holds it: header, colour table or masks, rows.
class Dib
{
public:
    // Every row one colour, listed from the top of the picture down.
    Dib(int bitCount, int width, const QVector<QRgb> &rows, bool topDown = false)
    {
        const int height = rows.size();
        // Colours enter the palette in the order they first appear, so {Red, Blue, Blue} gives Red
        // index 0 and Blue index 1. The caller must keep the number of different colours within
        // the depth: two for 1 bit, sixteen for 4 bits.
        QVector<QRgb> palette;
        if (bitCount <= 8) {
            for (QRgb color : rows) {
                if (!palette.contains(color))
                    palette.append(color);
            }
        }
        BITMAPINFOHEADER header{};
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = width;
        // A negative height marks rows stored from the top down; a positive one means the bottom
        // row comes first.
        header.biHeight = topDown ? -height : height;
        header.biPlanes = 1;
        header.biBitCount = WORD(bitCount);
        header.biCompression = BI_RGB;
        // The exact number of entries that follow the header; it is 0 above 8 bits, where no table
        // is written.
        header.biClrUsed = DWORD(palette.size());
        m_info.append(reinterpret_cast<const char *>(&header), sizeof header);
        for (QRgb color : palette) {
            const RGBQUAD entry{BYTE(qBlue(color)), BYTE(qGreen(color)), BYTE(qRed(color)), 0};
            m_info.append(reinterpret_cast<const char *>(&entry), sizeof entry);
        }

        // Rows are padded to a multiple of four bytes. Five pixels of 24 bits are 120 bits: (120 +
        // 31) / 32 is 4, times 4 gives 16 bytes for 15 bytes of colour.
        const int stride = (width * bitCount + 31) / 32 * 4;
        // The zero fill matters, because indexed pixels are merged into their bytes with OR.
        m_bits = QByteArray(stride * height, '\0');
        for (int y = 0; y < height; ++y) {
            const QRgb color = rows[y];
            // Row 0 is the top of the picture. With four rows stored bottom-up it goes to position
            // 3, the last in memory.
            char *row = m_bits.data() + (topDown ? y : height - 1 - y) * stride;
            for (int x = 0; x < width; ++x)
                setPixel(row, x, bitCount, color, palette.indexOf(color));
        }
    }

    // Both pointers lead into this object's byte arrays and are valid while it lives.
    const BITMAPINFO *info() const { return reinterpret_cast<const BITMAPINFO *>(m_info.constData()); }
    const void *bits() const { return m_bits.constData(); }

private:
    // Writes one pixel into a row. Up to 8 bits it uses the palette index and ignores the colour;
    // above that it uses the colour, and the index is -1 because the palette is empty.
    static void setPixel(char *row, int x, int bitCount, QRgb color, int index)
    {
        switch (bitCount) {
        case 1:
        case 4:
        case 8: {
            // The leftmost pixel takes the highest bits of a byte. At 4 bits, x = 1 starts at bit
            // 4 and is shifted by 8 - 4 - 4 = 0 into the low half; at 1 bit, x = 0 is shifted by
            // 7.
            const int bit = x * bitCount;
            row[bit / 8] = char(row[bit / 8] | (index << (8 - bitCount - bit % 8)));
            break;
        }
        case 16: {
            // Five bits for each channel with the top bit unused, the layout BI_RGB means at 16
            // bits. Full red is 31 << 10, or 0x7C00.
            const quint16 pixel =
                quint16(((qRed(color) >> 3) << 10) | ((qGreen(color) >> 3) << 5) | (qBlue(color) >> 3));
            std::memcpy(row + x * 2, &pixel, 2);
            break;
        }
        default: {
            // Bytes go blue, green, red. At 32 bits the fourth byte keeps the zero from the fill.
            const int bytes = bitCount / 8;
            row[x * bytes] = char(qBlue(color));
            row[x * bytes + 1] = char(qGreen(color));
            row[x * bytes + 2] = char(qRed(color));
            break;
        }
        }
    }

    QByteArray m_info;
    QByteArray m_bits;
};

// A widget that paints its page in twips, scrolled, as a scroll view does.
class TwipsPage : public QWidget
{
public:
    // Written on each paint and read by the test after the widget has been grabbed.
    CRect clipBox;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        CDC dc;
        dc.CreateDisplayDC(&painter, event->region());
        // Read before the mapping mode changes, so the box is in pixels and not in twips.
        dc.GetClipBox(&clipBox);
        dc.SetMapMode(MM_TWIPS);
        // The viewport origin is in pixels whatever the mapping mode, so this moves the page 15
        // pixels left and 30 up.
        dc.SetViewportOrg(-15, -30);
        CBrush paper(RGB(255, 255, 255));
        CBrush screen(RGB(208, 235, 219));
        // The background goes down first and reaches well past the widget on every side; at 96 dpi
        // it spans 800 pixels each way. The paper, 1440 twips or one inch square, is then filled
        // over it.
        dc.FillRect(CRect(-3000, 3000, 9000, -9000), &screen);
        dc.FillRect(CRect(0, 0, 1440, -1440), &paper);
    }
};

} // namespace

// Drawing through QPainter: pixel coverage as GDI has it, the mapping on a 96 dpi screen, fonts,
// clipping, bitmaps and the off-screen copy.
class TestPainterDC : public QObject
{
    Q_OBJECT

private slots:
    void fillsAndOutlinesLeaveRightAndBottomEdges()
    {
        QImage image = canvas(20, 20);
        {
            CDC dc;
            QVERIFY(dc.CreateDisplayDC(&image));
            CBrush red(RGB(255, 0, 0));
            // Right and bottom are exclusive: this fills x from 2 to 5 and y from 3 to 7.
            dc.FillRect(CRect(2, 3, 6, 8), &red);
            // The outline runs along 10 and 14 in both directions and leaves 15 untouched, so the
            // interior is 11 to 13.
            dc.Rectangle(10, 10, 15, 15);
        }
        QCOMPARE(image.pixel(2, 3), Red);
        QCOMPARE(image.pixel(5, 7), Red);
        QCOMPARE(image.pixel(6, 7), White);
        QCOMPARE(image.pixel(5, 8), White);
        QCOMPARE(image.pixel(10, 12), Black);
        QCOMPARE(image.pixel(14, 12), Black);
        QCOMPARE(image.pixel(12, 14), Black);
        QCOMPARE(image.pixel(12, 12), White);
        QCOMPARE(image.pixel(15, 12), White);
        QCOMPARE(image.pixel(12, 15), White);
    }

    void thinLinesLeaveTheirLastPixel()
    {
        QImage image = canvas(10, 10);
        {
            CDC dc;
            dc.CreateDisplayDC(&image);
            dc.MoveTo(1, 1);
            dc.LineTo(5, 1);
            // LineTo starts at the current position, which the line before left at (5, 1). That
            // pixel is black because this line begins there, although the first line stopped at
            // (4, 1).
            dc.LineTo(5, 6);
        }
        QCOMPARE(image.pixel(1, 1), Black);
        QCOMPARE(image.pixel(4, 1), Black);
        QCOMPARE(image.pixel(5, 1), Black);
        QCOMPARE(image.pixel(5, 5), Black);
        QCOMPARE(image.pixel(5, 6), White);
        QCOMPARE(image.pixel(6, 1), White);
    }

    void twipsFollowTheViewportOnScreen()
    {
        QImage image = canvas(100, 100);
        {
            CDC dc;
            dc.CreateDisplayDC(&image);
            // The resolution comes from the image's dots per metre; checking it first tells a
            // wrong resolution from a wrong mapping.
            QCOMPARE(dc.GetDeviceCaps(LOGPIXELSX), 96);
            dc.SetMapMode(MM_TWIPS);
            CBrush red(RGB(255, 0, 0));
            CBrush blue(RGB(0, 0, 255));
            // Half an inch is 48 pixels; y grows upwards from the top edge.
            dc.FillRect(CRect(0, 0, 720, -720), &red);
            // The origin is given in pixels even though the mode is twips. 150 twips are 10
            // pixels, so the blue square covers x from 50 to 59 and y from 60 to 69.
            dc.SetViewportOrg(50, 60);
            dc.FillRect(CRect(0, 0, 150, -150), &blue);
        }
        QCOMPARE(image.pixel(0, 0), Red);
        QCOMPARE(image.pixel(47, 47), Red);
        QCOMPARE(image.pixel(48, 47), White);
        QCOMPARE(image.pixel(50, 60), Blue);
        QCOMPARE(image.pixel(59, 69), Blue);
        QCOMPARE(image.pixel(60, 70), White);
    }

    void widgetPaintsThroughItsPaintEvent()
    {
        TwipsPage page;
        page.resize(120, 120);
        // grab() runs paintEvent without showing the widget and asks for its whole area, hence a
        // clip box of 120 by 120.
        const QImage image = page.grab().toImage();
        QCOMPARE(page.clipBox, CRect(0, 0, 120, 120));
        // An inch of paper at the screen's resolution, scrolled by (15, 30) pixels.
        const int right = page.logicalDpiX() - 15;
        // At 96 dpi right is 81 and bottom 66. The checks need both inside the 120 pixels, which
        // holds up to 134 dpi.
        const int bottom = page.logicalDpiY() - 30;
        QCOMPARE(image.pixel(0, 0), White);
        QCOMPARE(image.pixel(right - 1, bottom - 1), White);
        QCOMPARE(image.pixel(right, bottom - 1), qRgb(208, 235, 219));
        QCOMPARE(image.pixel(right - 1, bottom), qRgb(208, 235, 219));
    }

    void arialIsDrawnWithAMetricCompatibleFace()
    {
        LOGFONT arial;
        std::strcpy(arial.lfFaceName, "Arial");
        QCOMPARE(FontResolver::family(arial), QStringLiteral("Liberation Sans"));
        // QFontInfo names the font Qt really matched rather than the one asked for, so this fails
        // when the family is not available at run time.
        QCOMPARE(QFontInfo(FontResolver::toQFont(arial, 1, 96)).family(), QStringLiteral("Liberation Sans"));

        QImage image = canvas(10, 10);
        CDC dc;
        dc.CreateDisplayDC(&image);
        CFont font;
        // A negative height asks for the character height, here 100 pixels, without the internal
        // leading; a positive one asks for the whole cell.
        font.CreateFont(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS,
                        PROOF_QUALITY, FF_ROMAN | DEFAULT_PITCH, "Arial");
        dc.SelectObject(&font);
        TEXTMETRIC metrics;
        dc.GetTextMetrics(&metrics);
        // Arial's ascent and descent are 0.905 and 0.212 of the character height, its leading 0.033.
        QVERIFY2(qAbs(metrics.tmAscent - 91) <= 1, qPrintable(QString::number(metrics.tmAscent)));
        QVERIFY2(qAbs(metrics.tmDescent - 21) <= 1, qPrintable(QString::number(metrics.tmDescent)));
        QVERIFY2(qAbs(metrics.tmExternalLeading - 3) <= 1, qPrintable(QString::number(metrics.tmExternalLeading)));
        // Internal leading is what the cell has beyond the character height: ascent 91 and descent
        // 21 make a cell of 112 and a leading of 12.
        QCOMPARE(metrics.tmInternalLeading, metrics.tmHeight - 100);
        QVERIFY(dc.GetTextExtent("WWW").cx > 2 * dc.GetTextExtent("iii").cx);

        CFont cell;
        // Positive, so ascent and descent together should come to 70. With 0.905 + 0.212 = 1.117
        // of the character height, that leaves characters of about 63 pixels.
        cell.CreateFont(70, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        dc.SelectObject(&cell);
        dc.GetTextMetrics(&metrics);
        QVERIFY2(qAbs(metrics.tmHeight - 70) <= 1, qPrintable(QString::number(metrics.tmHeight)));
        // Takes the font out of the context before it is destroyed, which happens ahead of the
        // context's own end.
        dc.SelectStockObject(SYSTEM_FONT);
    }

    void opaqueTextCoversWhatLiesBeneath()
    {
        // The red ground makes the white text cell visible; on white, opaque and transparent text
        // would look alike here.
        QImage image = canvas(200, 100, Red);
        {
            CDC dc;
            dc.CreateDisplayDC(&image);
            CFont font;
            font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
            CFont *previous = dc.SelectObject(&font);
            dc.SetBkColor(RGB(255, 255, 255));
            dc.TextOut(10, 10, "Projekt");
            // The first text relies on the opaque mode a new context starts with. The second
            // repeats it 40 pixels lower, clear of the first cell, which is about 22 high.
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(10, 50, "Projekt");
            dc.SelectObject(previous);
        }
        // The cell's top row lies in the internal leading, above every glyph.
        QCOMPARE(image.pixel(11, 10), White);
        // The same spot in the transparent text keeps the ground colour. The next check, one pixel
        // left of the start, shows that the opaque cell does not spread.
        QCOMPARE(image.pixel(11, 50), Red);
        QCOMPARE(image.pixel(9, 10), Red);
    }

    void drawTextClipsUnlessToldNot_data()
    {
        QTest::addColumn<uint>("format");
        QTest::addColumn<bool>("inkLeftOfRect");
        QTest::newRow("clipped") << (DT_RIGHT | DT_SINGLELINE) << false;
        QTest::newRow("no clip") << (DT_RIGHT | DT_SINGLELINE | DT_NOCLIP) << true;
    }

    void drawTextClipsUnlessToldNot()
    {
        QFETCH(uint, format);
        QFETCH(bool, inkLeftOfRect);
        QImage image = canvas(200, 50);
        {
            CDC dc;
            dc.CreateDisplayDC(&image);
            CFont font;
            font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
            dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
            // Ten letters of about 19 pixels make some 190, far more than the 60 of the rectangle.
            // Aligned right at 180 they run out over the left edge at 120, unless clipped.
            dc.DrawText("WWWWWWWWWW", CRect(120, 10, 180, 40), format);
            dc.SelectStockObject(SYSTEM_FONT);
        }
        bool ink = false;
        bool inkInside = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Anything not exactly white counts, blended glyph edges too. Whatever lies at x =
                // 120 or beyond counts as inside, even right of the rectangle.
                if (image.pixel(x, y) != White)
                    (x < 120 ? ink : inkInside) = true;
            }
        }
        // Without this the clipped case would pass when nothing was drawn at all.
        QVERIFY(inkInside);
        QCOMPARE(ink, inkLeftOfRect);
    }

    void stretchDIBitsTurnsTheImage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<CRect>("destination");
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<bool>("upright");
        // On the 96 dpi image, 40 units of 0.1 mm are 15 pixels.
        QTest::newRow("text, positive height") << MM_TEXT << CRect(0, 0, 16, 16) << false << true;
        // The image's top edge lands on destination.top. Here that is 16, the lower edge on the
        // screen, so the picture is upside down.
        QTest::newRow("text, negative height") << MM_TEXT << CRect(0, 16, 16, 0) << false << false;
        // The row order in memory is told by the header and must not change the picture.
        QTest::newRow("text, top-down rows") << MM_TEXT << CRect(0, 0, 16, 16) << true << true;
        // With y growing upwards, 0 is the upper edge and -40 the lower, so a negative height is
        // the upright case; the next row starts at the lower edge and turns the picture.
        QTest::newRow("lometric, negative height") << MM_LOMETRIC << CRect(0, 0, 40, -40) << false << true;
        QTest::newRow("lometric, positive height") << MM_LOMETRIC << CRect(0, -40, 40, 0) << false << false;
    }

    void stretchDIBitsTurnsTheImage()
    {
        QFETCH(int, mode);
        QFETCH(CRect, destination);
        QFETCH(bool, topDown);
        QFETCH(bool, upright);
        // Two red rows above two blue ones, so a vertical flip swaps the colours.
        const Dib dib(24, 3, {Red, Red, Blue, Blue}, topDown);
        // One function makes the call for both the painted and the recorded context, so both see
        // the same arguments.
        const auto draw = [&](CDC &dc) {
            dc.SetMapMode(mode);
            dc.SetStretchBltMode(COLORONCOLOR);
            return ::StretchDIBits(dc.GetSafeHdc(), destination.left, destination.top, destination.Width(),
                                   destination.Height(), 0, 0, 3, 4, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY);
        };

        QImage image = canvas(20, 20);
        {
            CDC dc;
            dc.CreateDisplayDC(&image);
            // The result is the number of scan lines, the full height of the source.
            QCOMPARE(draw(dc), 4);
        }
        // Each source row is about 4 pixels high, so y = 1 lies in the first and y = 13 in the
        // last. The pixel at 17 is outside both the 15 and the 16 pixel destination.
        QCOMPARE(image.pixel(2, 1), upright ? Red : Blue);
        QCOMPARE(image.pixel(2, 13), upright ? Blue : Red);
        QCOMPARE(image.pixel(17, 17), White);

        CRecordingDC recording(RecordingDevice::screen());
        draw(recording);
        // value(0) gives a default record when no image was recorded, so the comparisons fail
        // instead of the access.
        const GdiRecord drawn = recording.records(GdiRecord::Image).value(0);
        // The record holds the rectangle in logical units as passed, negative height included, and
        // reports the turn separately.
        QCOMPARE(drawn.rect, destination);
        QCOMPARE(drawn.imageSize, QSize(3, 4));
        QCOMPARE(drawn.mirrorY, !upright);
        QVERIFY(!drawn.mirrorX);
    }

    void stretchDIBitsReadsEveryDepth_data()
    {
        QTest::addColumn<int>("bitCount");
        QTest::newRow("1 bit") << 1;
        QTest::newRow("4 bits") << 4;
        QTest::newRow("8 bits") << 8;
        QTest::newRow("16 bits") << 16;
        QTest::newRow("24 bits") << 24;
        QTest::newRow("32 bits") << 32;
    }

    void stretchDIBitsReadsEveryDepth()
    {
        QFETCH(int, bitCount);
        // Odd widths pad every row.
        const Dib dib(bitCount, 5, {Red, Blue, Blue});
        QImage image = canvas(5, 3);
        {
            CDC dc;
            dc.CreateDisplayDC(&image);
            QCOMPARE(::StretchDIBits(dc.GetSafeHdc(), 0, 0, 5, 3, 0, 0, 5, 3, dib.bits(), dib.info(), DIB_RGB_COLORS,
                                     SRCCOPY),
                     3);
        }
        // All five columns are read, so the last pixel before the padding is covered too.
        for (int x = 0; x < 5; ++x) {
            QCOMPARE(image.pixel(x, 0), Red);
            QCOMPARE(image.pixel(x, 2), Blue);
        }
    }

    void stretchDIBitsRefusesWhatItCannotRead()
    {
        Dib dib(24, 2, {Red, Blue});
        BITMAPINFO info = *dib.info();
        // The copy differs from the accepted header in this field alone, so the refusal can have
        // no other cause.
        info.bmiHeader.biCompression = 1;   // run-length encoded
        QImage image = canvas(4, 4);
        CDC dc;
        dc.CreateDisplayDC(&image);
        QCOMPARE(::StretchDIBits(dc.GetSafeHdc(), 0, 0, 2, 2, 0, 0, 2, 2, dib.bits(), &info, DIB_RGB_COLORS, SRCCOPY),
                 0);
        // Now the header is the readable one and the colour usage is not DIB_RGB_COLORS. Zero scan
        // lines means nothing was taken.
        QCOMPARE(::StretchDIBits(dc.GetSafeHdc(), 0, 0, 2, 2, 0, 0, 2, 2, dib.bits(), dib.info(), 1, SRCCOPY), 0);
    }

    void memoryContextCopiesBackInOneGo()
    {
        QImage image = canvas(100, 100);
        {
            QPainter painter(&image);
            CDC target;
            // The region is x, y, width, height in pixels, so it reaches from (30, 20) up to but
            // not including (70, 50).
            QVERIFY(target.CreateDisplayDC(&painter, QRegion(30, 20, 40, 30)));
            CRect clip;
            QCOMPARE(target.GetClipBox(&clip), SIMPLEREGION);
            QCOMPARE(clip, CRect(30, 20, 70, 50));

            // As an off-screen helper does it: a bitmap of the clip box, its origin on the box.
            CDC memory;
            QVERIFY(memory.CreateCompatibleDC(&target));
            CBitmap bitmap;
            QVERIFY(bitmap.CreateCompatibleBitmap(&target, clip.Width(), clip.Height()));
            CBitmap *previous = memory.SelectObject(&bitmap);
            // A new memory context already holds a bitmap, so selecting another returns a non-null
            // one to put back later.
            QVERIFY(previous);
            // Maps logical (30, 20) to pixel (0, 0) of the 40 by 30 bitmap, so drawing uses the
            // target's coordinates: the red square at (35, 25) lands at (5, 5).
            memory.SetWindowOrg(clip.left, clip.top);
            memory.FillSolidRect(clip, RGB(0, 255, 0));
            memory.FillSolidRect(35, 25, 5, 5, RGB(255, 0, 0));
            // Nothing has reached the image yet; the drawing so far went to the bitmap.
            QCOMPARE(image.pixel(36, 26), White);
            // The source position is logical too, so it passes through the window origin and
            // starts at the bitmap's first pixel.
            QVERIFY(target.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top,
                                  SRCCOPY));
            memory.SelectObject(previous);
            QCOMPARE(image.pixel(36, 26), Red);
            QCOMPARE(image.pixel(31, 21), Green);

            // The update region clips the screen context.
            CBrush blue(RGB(0, 0, 255));
            // Takes the lower right corner out of the clip region. The fill asks for the whole
            // image but stays in what remains, so (65, 45) keeps the copied green.
            target.ExcludeClipRect(60, 40, 70, 50);
            target.FillRect(CRect(0, 0, 100, 100), &blue);
        }
        QCOMPARE(image.pixel(31, 21), Blue);
        QCOMPARE(image.pixel(65, 45), Green);
        QCOMPARE(image.pixel(29, 19), White);
        QCOMPARE(image.pixel(70, 50), White);
    }

    void onlyMemoryContextsTakeBitmaps()
    {
        QImage image = canvas(10, 10);
        CDC screen;
        screen.CreateDisplayDC(&image);
        CBitmap bitmap;
        QVERIFY(bitmap.CreateCompatibleBitmap(&screen, 4, 4));
        // A refused selection returns null and leaves the bitmap free for the memory context
        // below.
        QCOMPARE(screen.SelectObject(&bitmap), static_cast<CBitmap *>(nullptr));

        CDC memory;
        // A null source asks for a context compatible with the screen.
        QVERIFY(memory.CreateCompatibleDC(nullptr));
        QVERIFY(!memory.IsPrinting());
        QVERIFY(memory.GetDeviceCaps(LOGPIXELSX) > 0);
        CBitmap *first = memory.SelectObject(&bitmap);
        QVERIFY(first);
        // Putting the first bitmap back must return the very object selected before, which also
        // frees it before it is destroyed.
        QCOMPARE(memory.SelectObject(first), &bitmap);
    }
};

WL_TEST_MAIN(TestPainterDC)
#include "tst_painterdc.moc"
