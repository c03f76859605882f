/*
 * Drives a recording device context through GDI calls and compares the records it leaves, so that
 * layout can be checked in exact numbers. A test builds its own context, sets the mapping mode,
 * selects objects, draws, and then reads the result back through findText(), records() or texts().
 * Modes, colours and objects have to be set before the drawing call, because a record holds what
 * was in force at that moment. Where a slot has a partner ending in _data, Qt Test runs it once
 * per row of that table, and the column names and types must match its QFETCH lines. A context
 * made without arguments is a 600 dpi printer; RecordingDevice::screen() gives a 96 dpi screen.
 */
#include "platform/gdi/cbrush.h"
#include "platform/gdi/cfont.h"
#include "platform/gdi/cpalette.h"
#include "platform/gdi/cpen.h"
#include "platform/gdi/crecordingdc.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/support/testmain.h"

#include <QImage>
#include <QPainter>

// Layout on the recording device context: mapping modes, the fixed font metrics, where TextOut and
// DrawText put their text, and the objects and attributes a drawing leaves on record.
class TestRecordingDC : public QObject
{
    Q_OBJECT

private:
    // Character height 200: ascent 180, descent 40, cell 220, external leading 10, 100 per character.
    static void selectFont(CDC &dc, CFont &font, int height, int weight = FW_NORMAL)
    {
        // A negative height asks for the character height, a positive one for the cell height
        // including internal leading. A failing QVERIFY returns from this helper, not from the
        // test that called it.
        QVERIFY(font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_CHARACTER_PRECIS, PROOF_QUALITY, FF_ROMAN | DEFAULT_PITCH, "Arial"));
        // The context goes on using the caller's font after this returns, so the font has to
        // outlive the drawing that needs it.
        dc.SelectObject(&font);
    }

private slots:
    void mapsLogicalToDevice_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<CPoint>("windowOrg");
        QTest::addColumn<CPoint>("viewportOrg");
        QTest::addColumn<CPoint>("logical");
        QTest::addColumn<CPoint>("device");
        const CPoint none;
        // The recording printer has 600 pixels per inch.
        QTest::newRow("text: one to one") << MM_TEXT << none << none << CPoint(120, 45) << CPoint(120, 45);
        // The window origin is subtracted and the viewport origin added: 10 - 10 + 100 = 100 and
        // 20 - 20 + 200 = 200.
        QTest::newRow("text: origins") << MM_TEXT << CPoint(10, 20) << CPoint(100, 200) << CPoint(10, 20)
                                       << CPoint(100, 200);
        // 1440 twips make an inch, so 1440 * 600 / 1440 = 600 pixels. Device y grows downward,
        // which turns -1440 into +600.
        QTest::newRow("twips: one inch, y up") << MM_TWIPS << none << none << CPoint(1440, -1440) << CPoint(600, 600);
        // 2000 * 600 / 1440 = 833.3, rounded down to 833.
        QTest::newRow("twips: page start") << MM_TWIPS << none << none << CPoint(2000, -2000) << CPoint(833, 833);
        // 6 twips are exactly 2.5 pixels, the tie that tells rounding from truncation: the result
        // is 3 on both axes.
        QTest::newRow("twips: rounded half away") << MM_TWIPS << none << none << CPoint(6, -6) << CPoint(3, 3);
        QTest::newRow("twips: above the origin") << MM_TWIPS << none << none << CPoint(0, 1440) << CPoint(0, -600);
        // The viewport origin counts in device pixels and is added after scaling: 600 - 30 = 570
        // and 600 - 40 = 560.
        QTest::newRow("twips: scrolled viewport") << MM_TWIPS << none << CPoint(-30, -40) << CPoint(1440, -1440)
                                                  << CPoint(570, 560);
        // A unit is a tenth of a millimetre here, so 254 units are one inch and 508 are two.
        QTest::newRow("lometric: 25.4 mm") << MM_LOMETRIC << none << none << CPoint(254, -508) << CPoint(600, 1200);
        // The window origin counts in logical units and comes off before scaling: y is 0 - 254 =
        // -254, one inch down, hence 600.
        QTest::newRow("lometric: window origin") << MM_LOMETRIC << CPoint(254, 254) << none << CPoint(254, 0)
                                                 << CPoint(0, 600);
    }

    void mapsLogicalToDevice()
    {
        QFETCH(int, mode);
        QFETCH(CPoint, windowOrg);
        QFETCH(CPoint, viewportOrg);
        QFETCH(CPoint, logical);
        QFETCH(CPoint, device);
        CRecordingDC dc;
        // SetMapMode returns the mode it replaces, which also pins MM_TEXT as the mode of a fresh
        // context.
        QCOMPARE(dc.SetMapMode(mode), MM_TEXT);
        dc.SetWindowOrg(windowOrg);
        dc.SetViewportOrg(viewportOrg);
        CPoint point = logical;
        dc.LPtoDP(&point);
        QCOMPARE(point, device);
        dc.DPtoLP(&point);
        // Pixels are coarser than twips, so the way back is exact just where no rounding took
        // place. 12 twips are 5 pixels, so 1440 returns unchanged, while 2000 becomes 833 pixels
        // and then 1999. The test looks at x alone and also leaves out the lometric rows, since
        // 254 is no multiple of 12.
        if (mode == MM_TEXT || logical.x % 12 == 0)
            QCOMPARE(point, logical);
    }

    void mapsRectanglesAndSizes()
    {
        CRecordingDC dc;
        dc.SetMapMode(MM_LOMETRIC);
        // The printable area as the print loop turns it into the page's drawing rectangle.
        CRect page(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&page);
        // 2015 tenths are 201.5 mm, in step with the 202 whole millimetres that HORZSIZE reports.
        // With y pointing up the bottom is negative, and the rectangle is not normalised.
        QCOMPARE(page, CRect(0, 0, 2015, -2885));

        CSize size(1440, 1440);
        dc.SetMapMode(MM_TWIPS);
        // A size is scaled but not mirrored: its height stays positive, where a point at y 1440
        // would land at -600.
        dc.LPtoDP(&size);
        QCOMPARE(size, CSize(600, 600));

        // An unknown mode is refused with 0 and leaves the current mode in force.
        QCOMPARE(dc.SetMapMode(42), 0);
        QCOMPARE(dc.GetMapMode(), MM_TWIPS);
        // The setter returns the origin it replaces, so the second call both proves that (5, 6)
        // was stored and puts the origin back.
        QCOMPARE(dc.SetWindowOrg(5, 6), CPoint());
        QCOMPARE(dc.SetWindowOrg(0, 0), CPoint(5, 6));
    }

    void reportsTheDevice()
    {
        CRecordingDC printer;
        QVERIFY(printer.IsPrinting());
        QCOMPARE(printer.GetDeviceCaps(LOGPIXELSX), 600);
        // 4961 pixels at 600 per inch are 210 mm, the full sheet width; HORZSIZE is smaller
        // because it covers the printable part.
        QCOMPARE(printer.GetDeviceCaps(PHYSICALWIDTH), 4961);
        QCOMPARE(printer.GetDeviceCaps(PHYSICALOFFSETY), 100);
        QCOMPARE(printer.GetDeviceCaps(HORZSIZE), 202);

        CRecordingDC screen(RecordingDevice::screen());
        QVERIFY(!screen.IsPrinting());
        QCOMPARE(screen.GetDeviceCaps(LOGPIXELSY), 96);
        // Physical page measures belong to printers, so a screen answers 0.
        QCOMPARE(screen.GetDeviceCaps(PHYSICALWIDTH), 0);
    }

    void measuresWithFixedMetrics_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("tmHeight");
        QTest::addColumn<int>("tmAscent");
        QTest::addColumn<int>("tmExternalLeading");
        QTest::addColumn<int>("extentOfFour");
        // The metrics are shares of the character height: cell 200 * 1.1 = 220, ascent 200 * 0.9 =
        // 180, leading 200 * 0.05 = 10, and half the height per character, 4 * 100 = 400.
        QTest::newRow("character height 200") << -200 << 220 << 180 << 10 << 400;
        // The leading comes to 17.5 and is rounded up to 18.
        QTest::newRow("character height 350") << -350 << 385 << 315 << 18 << 700;
        // A cell of 70 means a character height of 70 / 1.1 = 63.6, which gives an ascent of 57.3
        // and a leading of 3.2. The extent is rounded once for the whole string: 4 * 31.8 = 127.3
        // gives 127, where widths rounded singly to 32 would give 128.
        QTest::newRow("cell height 70") << 70 << 70 << 57 << 3 << 127;
        // Height 0 picks a default that measures like a cell of 13: character height 11.8, ascent
        // 10.6, leading 0.6, four characters 23.6 wide.
        QTest::newRow("height 0") << 0 << 13 << 11 << 1 << 24;
    }

    void measuresWithFixedMetrics()
    {
        QFETCH(int, height);
        QFETCH(int, tmHeight);
        QFETCH(int, tmAscent);
        QFETCH(int, tmExternalLeading);
        QFETCH(int, extentOfFour);
        CRecordingDC dc;
        dc.SetMapMode(MM_TWIPS);
        CFont font;
        // Bold changes the reported weight but not the widths: four characters at height 200
        // measure 400 here and in the tests with a normal font.
        selectFont(dc, font, height, FW_BOLD);
        TEXTMETRIC metrics;
        QVERIFY(dc.GetTextMetrics(&metrics));
        QCOMPARE(metrics.tmHeight, tmHeight);
        QCOMPARE(metrics.tmAscent, tmAscent);
        QCOMPARE(metrics.tmExternalLeading, tmExternalLeading);
        QCOMPARE(metrics.tmWeight, FW_BOLD);
        QCOMPARE(dc.GetTextExtent("abcd"), CSize(extentOfFour, tmHeight));
    }

    void placesTextByAlignment_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("align");
        QTest::addColumn<CRect>("box");
        // "abcd" at (2000, -2000) with character height 200: 400 wide, ascent 180, cell 220.
        QTest::newRow("twips: left top") << MM_TWIPS << (TA_LEFT | TA_TOP) << CRect(2000, -2000, 2400, -2220);
        // The baseline lies on y -2000 and y points up, so the top is -2000 + 180 = -1820 and the
        // bottom 220 below it, -2040.
        QTest::newRow("twips: left baseline") << MM_TWIPS << (TA_LEFT | TA_BASELINE)
                                              << CRect(2000, -1820, 2400, -2040);
        QTest::newRow("twips: right baseline") << MM_TWIPS << (TA_RIGHT | TA_BASELINE)
                                               << CRect(1600, -1820, 2000, -2040);
        // Half of the 400 lies on either side of x 2000, and the bottom of the cell rests on y
        // -2000, so its top is -2000 + 220 = -1780.
        QTest::newRow("twips: centre bottom") << MM_TWIPS << (TA_CENTER | TA_BOTTOM)
                                              << CRect(1800, -1780, 2200, -2000);
        // The numbers equal the twips row because font height and box are both in logical units,
        // whatever their physical size.
        QTest::newRow("lometric: right baseline") << MM_LOMETRIC << (TA_RIGHT | TA_BASELINE)
                                                  << CRect(1600, -1820, 2000, -2040);
        // In MM_TEXT y grows downward, so the ascent is subtracted: top -2000 - 180 = -2180,
        // bottom -2180 + 220 = -1960.
        QTest::newRow("text: left baseline") << MM_TEXT << (TA_LEFT | TA_BASELINE) << CRect(2000, -2180, 2400, -1960);
        QTest::newRow("text: right top") << MM_TEXT << (TA_RIGHT | TA_TOP) << CRect(1600, -2000, 2000, -1780);
    }

    void placesTextByAlignment()
    {
        QFETCH(int, mode);
        QFETCH(uint, align);
        QFETCH(CRect, box);
        CRecordingDC dc;
        dc.SetMapMode(mode);
        CFont font;
        selectFont(dc, font, -200);
        QCOMPARE(dc.SetTextAlign(align), TA_LEFT | TA_TOP);
        QVERIFY(dc.TextOut(2000, -2000, "abcd"));
        const GdiRecord *text = dc.findText("abcd");
        QVERIFY(text);
        QVERIFY(!text->fromDrawText);
        // The record keeps the reference point as passed; alignment shows in the box alone.
        QCOMPARE(text->point, CPoint(2000, -2000));
        QCOMPARE(text->align, align);
        QCOMPARE(text->box, box);
        QCOMPARE(text->faceName(), QStringLiteral("Arial"));
        QCOMPARE(text->font.lfHeight, -200);
    }

    void drawsTextInRectangles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<CRect>("rect");
        QTest::addColumn<uint>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QVector<CPoint>>("corners");
        QTest::addColumn<int>("height");
        // Character height 200: 100 per character, lines 220 apart.
        const CRect value(6100, -3000, 8580, -3220);
        // Eleven characters are 1100 wide, so the line starts at 8580 - 1100 = 7480.
        QTest::newRow("right-aligned value, y up")
            << MM_TWIPS << value << DT_RIGHT << QStringLiteral("210.000 EUR") << QStringList{"210.000 EUR"}
            << QVector<CPoint>{{7480, -3000}} << 220;
        // Thirteen characters need 1300 but the column has 580. The right edge holds and the text
        // runs out on the left, at 8580 - 1300 = 7280.
        QTest::newRow("value wider than its column starts left of it")
            << MM_TWIPS << CRect(8000, -3000, 8580, -3220) << DT_RIGHT << QStringLiteral("1.993.066 EUR")
            << QStringList{"1.993.066 EUR"} << QVector<CPoint>{{7280, -3000}} << 220;
        // The corner is (1000 - 400) / 2 = 300 and (1000 - 220) / 2 = 390. The returned height
        // runs from the rectangle's top to the text's bottom, 390 + 220 = 610, not just over the
        // text.
        QTest::newRow("centred, vertically too")
            << MM_TEXT << CRect(0, 0, 1000, 1000) << (DT_CENTER | DT_VCENTER | DT_SINGLELINE)
            << QStringLiteral("abcd") << QStringList{"abcd"} << QVector<CPoint>{{300, 390}} << 610;
        // The cell stands on the bottom edge, -1000 + 220 = -780, so the returned height is the
        // full 1000.
        QTest::newRow("bottom, y up")
            << MM_LOMETRIC << CRect(0, 0, 1000, -1000) << (DT_BOTTOM | DT_SINGLELINE) << QStringLiteral("ab")
            << QStringList{"ab"} << QVector<CPoint>{{0, -780}} << 1000;
        // "\r\n" counts as one break, as a lone "\n" does; otherwise an empty line would appear
        // between the first two.
        QTest::newRow("line breaks without single line")
            << MM_TWIPS << CRect(0, 0, 5000, -5000) << DT_LEFT << QStringLiteral("eins\r\nzwei\nx")
            << QStringList{"eins", "zwei", "x"} << QVector<CPoint>{{0, 0}, {0, -220}, {0, -440}} << 660;
        QTest::newRow("single line keeps them")
            << MM_TWIPS << CRect(0, 0, 5000, -5000) << DT_SINGLELINE << QStringLiteral("a\nb")
            << QStringList{"a\nb"} << QVector<CPoint>{{0, 0}} << 220;
        // The line holds 1600 / 100 = 16 characters. "Mengenermittlung" has exactly 16, so a word
        // that just fills the width still fits.
        QTest::newRow("word break between words")
            << MM_LOMETRIC << CRect(100, -550, 1700, -3000) << (DT_WORDBREAK | DT_NOCLIP)
            << QStringLiteral("Hinweis: Ihre Mengenermittlung ist noch nicht")
            << QStringList{"Hinweis: Ihre", "Mengenermittlung", "ist noch nicht"}
            << QVector<CPoint>{{100, -550}, {100, -770}, {100, -990}} << 660;
        // The long word needs 2100 of the 500 available. It is moved to its own line but not
        // broken inside, and "cd" does not join it.
        QTest::newRow("a word wider than the line stands alone")
            << MM_TEXT << CRect(0, 0, 500, 5000) << DT_WORDBREAK << QStringLiteral("ab Baustelleneinrichtung cd")
            << QStringList{"ab", "Baustelleneinrichtung", "cd"}
            << QVector<CPoint>{{0, 0}, {0, 220}, {0, 440}} << 660;
        // A doubled "&" prints one, while a single "&" marks a shortcut letter and is dropped from
        // the recorded text.
        QTest::newRow("prefix characters")
            << MM_TEXT << CRect(0, 0, 5000, 5000) << DT_LEFT << QStringLiteral("Müller && Söhne &AG")
            << QStringList{"Müller & Söhne AG"} << QVector<CPoint>{{0, 0}} << 220;
        QTest::newRow("no prefix")
            << MM_TEXT << CRect(0, 0, 5000, 5000) << DT_NOPREFIX << QStringLiteral("A && B")
            << QStringList{"A && B"} << QVector<CPoint>{{0, 0}} << 220;
    }

    void drawsTextInRectangles()
    {
        QFETCH(int, mode);
        QFETCH(CRect, rect);
        QFETCH(uint, format);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QFETCH(QVector<CPoint>, corners);
        QFETCH(int, height);
        CRecordingDC dc;
        dc.SetMapMode(mode);
        CFont font;
        selectFont(dc, font, -200);
        QCOMPARE(dc.DrawText(CString(text), &rect, format), height);
        QCOMPARE(dc.texts(), lines);
        const QVector<GdiRecord> records = dc.records(GdiRecord::Text);
        // The comparison of texts() above has ended the test if the number of lines differs, which
        // keeps corners[i] in range.
        for (int i = 0; i < records.size(); ++i) {
            QVERIFY(records[i].fromDrawText);
            // A line's record carries the rectangle and format of the whole call; point is what
            // tells the lines apart.
            QCOMPARE(records[i].rect, rect);
            QCOMPARE(records[i].format, format);
            QCOMPARE(records[i].clipped, !(format & DT_NOCLIP));
            QCOMPARE(records[i].point, corners[i]);
        }
    }

    void drawTextLinesFollowTheTextAlignment()
    {
        // DrawText hands each line to the text output at its upper left corner, so a baseline
        // alignment puts the first baseline on the rectangle's top, as Windows does.
        CRecordingDC dc;
        dc.SetMapMode(MM_LOMETRIC);
        CFont font;
        selectFont(dc, font, 40);
        dc.SetTextAlign(TA_LEFT | TA_BASELINE);
        // Ten characters of about 18 units fit easily into 1900, so the text stays one line and
        // one record.
        dc.DrawText("Hinweis: x", CRect(100, -550, 2000, -2800), DT_WORDBREAK | DT_NOCLIP);
        const GdiRecord *line = dc.findText("Hinweis: x");
        QVERIFY(line);
        // Cell height 40: ascent 33.
        QCOMPARE(line->box.top, -550 + 33);
        // Top -517, bottom -557: the cell rises 33 above the rectangle's top edge at -550.
        QCOMPARE(line->box.bottom, -550 + 33 - 40);
    }

    void recordsTextAttributes()
    {
        CRecordingDC dc;
        dc.SetMapMode(MM_TWIPS);
        CFont bold;
        selectFont(dc, bold, -200, FW_BOLD);
        // The setters return the old value, so these comparisons also fix the defaults: black text
        // on an opaque white background.
        QCOMPARE(dc.SetTextColor(RGB(0, 0, 136)), RGB(0, 0, 0));
        QCOMPARE(dc.SetBkColor(RGB(208, 235, 219)), RGB(255, 255, 255));
        QCOMPARE(dc.GetBkMode(), OPAQUE);
        dc.TextOut(200, -300, "Projekt: Neubau");
        // The mode changes between the two texts. The first record must still say OPAQUE
        // afterwards, which shows that attributes are copied when drawing and not looked up later.
        QCOMPARE(dc.SetBkMode(TRANSPARENT), OPAQUE);
        dc.TextOut(200, -600, "Datum");

        const GdiRecord *project = dc.findText("Projekt: Neubau");
        QVERIFY(project);
        QCOMPARE(project->textColor, RGB(0, 0, 136));
        QCOMPARE(project->bkMode, OPAQUE);
        QCOMPARE(project->bkColor, RGB(208, 235, 219));
        QCOMPARE(project->font.lfWeight, LONG(FW_BOLD));
        QCOMPARE(dc.findText("Datum")->bkMode, TRANSPARENT);
    }

    void recordsLinesAndAreas()
    {
        CRecordingDC dc;
        dc.SetMapMode(MM_TWIPS);
        CPen pen(PS_SOLID, 1, RGB(0, 0, 136));
        CPen *previousPen = dc.SelectObject(&pen);
        QVERIFY(previousPen);
        QCOMPARE(dc.MoveTo(2000, -3000), CPoint());
        // Seventeen lines one unit apart, y -3000 to -3016, build a thick rule. They stay separate
        // records and are not merged.
        for (int i = 0; i < 17; ++i) {
            dc.MoveTo(2000, -3000 - i);
            dc.LineTo(8580, -3000 - i);
        }
        CBrush white(RGB(255, 255, 255));
        dc.FillRect(CRect(0, 0, 6800, -16270), &white);
        CBrush hollow;
        QVERIFY(hollow.CreateStockObject(NULL_BRUSH));
        // Filling with a null brush paints nothing and leaves no record, which is why two fills
        // are counted below and not three.
        dc.FillRect(CRect(0, 0, 10, -10), &hollow);
        dc.SelectObject(&white);
        dc.Rectangle(10, -10, 20, -20);
        // The arguments are x, y, width and height, so the recorded rectangle is (1, 2, 1 + 3, 2 +
        // 4). The call also leaves its colour behind as the background colour.
        dc.FillSolidRect(1, 2, 3, 4, RGB(1, 2, 3));
        QCOMPARE(dc.GetBkColor(), RGB(1, 2, 3));

        const QVector<GdiRecord> lines = dc.records(GdiRecord::Line);
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines.last().point, CPoint(2000, -3016));
        QCOMPARE(lines.last().end, CPoint(8580, -3016));
        QCOMPARE(lines.first().pen.width, 1);
        QCOMPARE(lines.first().pen.color, RGB(0, 0, 136));
        const QVector<GdiRecord> fills = dc.records(GdiRecord::Fill);
        QCOMPARE(fills.size(), 2);
        QCOMPARE(fills[0].rect, CRect(0, 0, 6800, -16270));
        QCOMPARE(fills[0].color, RGB(255, 255, 255));
        QCOMPARE(fills[1].rect, CRect(1, 2, 4, 6));
        const QVector<GdiRecord> rectangles = dc.records(GdiRecord::Rectangle);
        QCOMPARE(rectangles.size(), 1);
        // Rectangle takes no brush or pen of its own; it uses those selected at the time of the
        // call.
        QCOMPARE(rectangles[0].brush.color, RGB(255, 255, 255));
        QCOMPARE(rectangles[0].pen.color, RGB(0, 0, 136));

        dc.SelectObject(previousPen);
    }

    void draws3dFramesAsFourFills()
    {
        CRecordingDC dc(RecordingDevice::screen());
        // The frame is 100 by 50. Top and left edges come first in the first colour, each one
        // pixel short of the far corner; right and bottom follow in the second.
        dc.Draw3dRect(CRect(10, 20, 110, 70), RGB(255, 255, 255), RGB(160, 160, 160));
        const QVector<GdiRecord> fills = dc.records(GdiRecord::Fill);
        QCOMPARE(fills.size(), 4);
        QCOMPARE(fills[0].rect, CRect(10, 20, 109, 21));
        QCOMPARE(fills[1].rect, CRect(10, 20, 11, 69));
        // The right and bottom edges are drawn with an extent of -1 from the far side, so right is
        // less than left here, and bottom less than top in the next one. The records keep that
        // order, so code reading them must not expect normalised rectangles.
        QCOMPARE(fills[2].rect, CRect(110, 20, 109, 70));
        QCOMPARE(fills[3].rect, CRect(10, 70, 110, 69));
        QCOMPARE(fills[3].color, RGB(160, 160, 160));
    }

    void selectObjectReturnsThePreviousObject()
    {
        CRecordingDC dc;
        CFont first;
        CFont second;
        first.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        second.CreateFont(-350, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");

        // A fresh context already has a font selected, so the first call returns an object and not
        // null. Keep it to restore the context later.
        CFont *systemFont = dc.SelectObject(&first);
        QVERIFY(systemFont);
        LOGFONT logFont;
        QVERIFY(systemFont->GetLogFont(&logFont));
        QCOMPARE(QString::fromLatin1(logFont.lfFaceName), QStringLiteral("System"));
        // The comparison is by address: the caller gets back the very CFont it selected, not a
        // temporary wrapper for the same handle.
        QCOMPARE(dc.SelectObject(&second), &first);
        QCOMPARE(dc.SelectObject(&first), &second);
        QCOMPARE(dc.SelectObject(systemFont), &first);
        QCOMPARE(CGdiObject::FromHandle(first.GetSafeHandle()), &first);
    }

    void objectDeletedWhileSelectedLastsUntilDeselected()
    {
        CRecordingDC dc;
        dc.SetMapMode(MM_TWIPS);
        CFont *systemFont = nullptr;
        {
            CFont font;
            font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
            systemFont = dc.SelectObject(&font);
        }
        // The CFont is gone by now, yet the text is still drawn with its height of -200: the
        // context holds on to the font data until something else is selected.
        dc.TextOut(0, 0, "ab");
        QCOMPARE(dc.findText("ab")->font.lfHeight, -200);
        // No CFont stands for the old font any more, so there is no previous object to return, and
        // callers must be ready for null here.
        QCOMPARE(dc.SelectObject(systemFont), static_cast<CFont *>(nullptr));
        dc.TextOut(0, 0, "cd");
        QCOMPARE(QString::fromLatin1(dc.findText("cd")->font.lfFaceName), QStringLiteral("System"));
    }

    void stockObjects()
    {
        CRecordingDC dc;
        // SelectStockObject returns the general base type. The cast holds because a stock brush
        // replaces a brush.
        CBrush *previous = static_cast<CBrush *>(dc.SelectStockObject(NULL_BRUSH));
        QVERIFY(previous);
        dc.Rectangle(0, 0, 10, 10);
        QCOMPARE(dc.records(GdiRecord::Rectangle).first().brush.style, BS_NULL);

        CFont guiFont;
        QVERIFY(guiFont.CreateStockObject(DEFAULT_GUI_FONT));
        LOGFONT logFont;
        QVERIFY(guiFont.GetLogFont(&logFont));
        QCOMPARE(logFont.lfHeight, -11);
        // Reading a font's LOGFONT, changing one field and creating a new font from it leaves the
        // source font as it was.
        logFont.lfWeight = FW_BOLD;
        CFont bold;
        QVERIFY(bold.CreateFontIndirect(&logFont));
        // Deleting a stock object reports success but has no effect, so the wrapper can still read
        // its font afterwards.
        QVERIFY(::DeleteObject(::GetStockObject(DEFAULT_GUI_FONT)));
        QVERIFY(guiFont.GetLogFont(&logFont));
    }

    void palettesKeepTheirEntries()
    {
        // LOGPALETTE already contains one PALETTEENTRY, so room for two more makes the three that
        // palNumEntries announces.
        QByteArray storage(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY), '\0');
        auto *table = reinterpret_cast<LOGPALETTE *>(storage.data());
        table->palVersion = 0x300;
        table->palNumEntries = 3;
        CPalette fromTable;
        QVERIFY(fromTable.CreatePalette(table));
        QCOMPARE(fromTable.GetEntryCount(), 3);

        CRecordingDC dc;
        CPalette halftone;
        QVERIFY(halftone.CreateHalftonePalette(&dc));
        QCOMPARE(halftone.GetEntryCount(), 256);
        CPalette *previous = dc.SelectPalette(&halftone, true);
        QVERIFY(previous);
        // The global function works on the same selection as the member function: it returns the
        // handle selected through dc just before.
        QCOMPARE(::SelectPalette(dc.GetSafeHdc(), fromTable.GetSafeHandle(), true), halftone.GetSafeHandle());
        dc.SelectPalette(previous, true);
    }

    void numbersPagesOfADocument()
    {
        CRecordingDC dc;
        // Text drawn before StartDoc belongs to no page and is recorded with page 0; StartPage
        // then counts from 1.
        dc.TextOut(0, 0, "before");
        QVERIFY(dc.StartDoc("Druck") > 0);
        // A second StartDoc fails while a document is open and does not disturb it, as the pages
        // below show.
        QCOMPARE(dc.StartDoc("twice"), -1);
        for (const char *text : {"one", "two"}) {
            QVERIFY(dc.StartPage() > 0);
            dc.TextOut(0, 0, text);
            QVERIFY(dc.EndPage() > 0);
        }
        QVERIFY(dc.EndDoc() > 0);
        QCOMPARE(dc.findText("before")->page, 0);
        QCOMPARE(dc.findText("one")->page, 1);
        QCOMPARE(dc.findText("two")->page, 2);
        // After EndDoc there is no document to add a page to, so StartPage fails.
        QCOMPARE(dc.StartPage(), -1);

        QImage image(10, 10, QImage::Format_RGB32);
        CDC screen;
        // The image is declared before the context that paints on it, so it is destroyed after it.
        // A display context is no printer and refuses to start a document.
        QVERIFY(screen.CreateDisplayDC(&image));
        QCOMPARE(screen.StartDoc("Druck"), -1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after it.
WL_TEST_MAIN(TestRecordingDC)
#include "tst_recordingdc.moc"
