/*
 * Checks the Qt backend by what it really paints and measures. Most tests set up a PictureRun,
 * prepare and render through its manager, end the painting with finish, then replay the picture to
 * an image and count pixels of an exact colour in chosen areas. Measuring tests call the backend
 * directly, after prepare has registered the fonts. Coordinates given to the pages are hundredths
 * of a millimetre from the top left, and the replayed sheet has one pixel for ten of them, so 5000
 * in a position is pixel 500 in a check. The last test prints a long flow to a PDF and reads its
 * text back.
 */
#include "diary/scriptprint/print/adapter/printqtadapter.h"
#include "diary/scriptprint/print/backend/printqtbackend.h"
#include "diary/scriptprint/print/elements/layout.h"
#include "diary/scriptprint/print/elements/page.h"
#include "diary/scriptprint/print/output/fixed/fixedimageitem.h"
#include "diary/scriptprint/print/output/fixed/fixedlineitem.h"
#include "diary/scriptprint/print/output/fixed/fixedtextitem.h"
#include "diary/scriptprint/print/output/flow/flowfactories.h"
#include "diary/scriptprint/print/output/flow/flowtextitem.h"
#include "diary/scriptprint/print/output/layoutoutput.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>

using namespace print;
using helper::Scale;

// QtTest data columns and QFETCH need a metatype for the type they carry. The macro has to stand
// at global scope, outside the namespaces.
Q_DECLARE_METATYPE(print::helper::Scale)

namespace {

// Takes the corners as left, top, right, bottom, while Position wants left, bottom, right, top.
// The swap is made here so that the tests can write top-left and bottom-right corners.
helper::Position himetric(int left, int top, int right, int bottom)
{
    return helper::Position(helper::UNIT_HIMETRIC, left, bottom, right, top);
}

// A manager painting on a picture, with the font "f" (5 mm, as the print scripts' body text) registered.
struct PictureRun
{
    // The order of the members matters: the adapter refers to the picture and the manager to the
    // adapter. They are destroyed in reverse, so painting ends while its device still exists.
    QPicture picture;
    adapter::PrintQTAdapter adapter{picture};
    std::unique_ptr<PrintManager> manager = std::make_unique<PrintManager>(adapter);

    PictureRun()
    {
        manager->createFont("f", "Arial", Scale(helper::UNIT_LOMETRIC, 50), false, false);
        manager->createColor("schwarz", Qt::black);
    }

    // The cast holds because PrintQTAdapter supplies a PrintQTBackend. The backend belongs to the
    // adapter, so it can still be asked after finish has destroyed the manager.
    backend::PrintQTBackend &backend() { return static_cast<backend::PrintQTBackend &>(adapter.backend()); }

    // Ends painting (the manager's end), after which the picture is complete.
    void finish() { manager.reset(); }
};

// The picture replayed on a sheet of 2100 × 2970 pixels, a tenth of the page's units, on a grey ground.
QImage replay(const QPicture &picture)
{
    QImage sheet(2100, 2970, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter painter(&sheet);
    // Maps the page's 21000 × 29700 units onto the sheet, ten units to a pixel. Without it a
    // picture drawn at 0, 0 would run far off the image.
    painter.setWindow(0, 0, 21000, 29700);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return sheet;
}

// Counts exact matches only. Blended pixels at the edges of glyphs are left out, which is why the
// checks on text ask for a minimum and not for a fixed number.
int pixelsOf(const QImage &sheet, const QRect &area, const QColor &color)
{
    int count = 0;
    // QRect's bottom and right are the last row and column inside it, hence the comparisons with
    // <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += sheet.pixelColor(x, y) == color;
    }
    return count;
}

// Must equal the fill colour in replay: tests take a pixel of this colour as one where nothing was
// painted. Being neither white nor black, it lets white boxes and black glyphs show.
const QColor Ground(200, 200, 200);

} // namespace

// The Qt backend: fonts, measures, and texts, images and lines painted on pictures and PDF printers.
class TestPrintQTBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The pixel areas and width limits below depend on the font's metrics. A failure here
        // keeps QtTest from running the other tests, which could otherwise fail for reasons
        // unrelated to the backend.
        const QString family = QFontInfo(QFont("Arial")).family();
        if (family != "Liberation Sans")
            QFAIL(qPrintable("\"Arial\" resolves to \"" + family
                             + "\": the measures need the metric-compatible Liberation Sans (fonts-liberation2, "
                               "installed by scripts/setup)"));
    }

    void registeredFontSizes_data()
    {
        QTest::addColumn<Scale>("size");
        QTest::addColumn<int>("pixelSize");

        // In the lometric and millimetre rows the pixel size is 0.88 of the height in hundredths
        // of a millimetre, cut to a whole number: 50 lometric are 500 and give 440, while 37 are
        // 370 and give 325.6, so 325.
        QTest::newRow("lometric 50") << Scale(helper::UNIT_LOMETRIC, 50) << 440;
        QTest::newRow("lometric 37") << Scale(helper::UNIT_LOMETRIC, 37) << 325;
        QTest::newRow("lometric 70") << Scale(helper::UNIT_LOMETRIC, 70) << 616;
        QTest::newRow("millimetre 3") << Scale(helper::UNIT_MILLIMETRE, 3) << 264;
        QTest::newRow("point 10") << Scale(helper::UNIT_POINT, 10) << 3106;
        // A percentage is no length, so no pixel size is set. QFont reports -1 for a font whose
        // size is given in points, as its default is.
        QTest::newRow("percent: left at Qt's default") << Scale(helper::UNIT_PERCENT, 50) << -1;
    }

    void registeredFontSizes()
    {
        QFETCH(Scale, size);
        QFETCH(int, pixelSize);

        PictureRun run;
        run.manager->createFont("g", "Arial", size, true, true);
        // The font reaches the backend during prepare; before that the lookup below would find
        // nothing.
        QVERIFY(run.manager->prepare());
        const QFont *font = run.backend().font("g");
        QVERIFY(font);
        QCOMPARE(font->pixelSize(), pixelSize);
        QVERIFY(font->bold());
        QVERIFY(font->italic());
        QCOMPARE(font->family(), QString("Arial"));
        // Set letter by letter, so that a PDF's text holds no ligature glyph.
        QCOMPARE(font->styleStrategy(), QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));

        // Registering the name again replaces the font; end forgets them all.
        helper::Font again("g", "Arial", Scale(helper::UNIT_MILLIMETRE, 1));
        // Goes to the backend directly, since the manager would keep the first font of this name.
        // One millimetre is 100 units, and 0.88 of that is 88.
        QVERIFY(run.backend().registerFont(*run.manager, again));
        // Looked up afresh after the replacement instead of read through the pointer fetched
        // before it.
        QCOMPARE(run.backend().font("g")->pixelSize(), 88);
        QVERIFY(!run.backend().font("g")->bold());
        run.finish();
        QVERIFY(!run.backend().font("g"));
    }

    void deviceUnitPageAndLineHeight()
    {
        PictureRun run;
        QVERIFY(run.manager->prepare());
        QCOMPARE(run.manager->deviceUnit(), helper::UNIT_HIMETRIC);
        QCOMPARE(run.manager->pageWidth(), Scale(helper::UNIT_HIMETRIC, 21000));
        QCOMPARE(run.manager->pageHeight(), Scale(helper::UNIT_HIMETRIC, 29700));

        output::common::TextItem item;
        item.font = "f";
        Scale height;
        QVERIFY(run.backend().lineHeight(*run.manager, item, height));
        // Measured against the picture, because Qt's font metrics depend on the paint device.
        const QFontMetrics metrics(*run.backend().font("f"), &run.picture);
        QCOMPARE(height, Scale(helper::UNIT_HIMETRIC, metrics.ascent() + metrics.descent() + 1));
        // A bound that does not rest on the same metrics: the font is 440 high, so a line must be
        // somewhat higher but well below one and a half times that.
        QVERIFY(height.value > 440 && height.value < 600);

        // With an unregistered font both measures report failure instead of falling back to a
        // default font.
        item.font = "unbekannt";
        QVERIFY(!run.backend().lineHeight(*run.manager, item, height));
        QVERIFY(!run.backend().textWidth(*run.manager, item, "x", height));
    }

    void fitText_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widthOf");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("result");

        // widthOf: the width is that of this text, or of the first plus half the rest ("a|b"), "" for 1.
        QTest::newRow("a word and its blank") << "f" << "abc defgh" << "abc|abc defgh" << 4 << true;
        QTest::newRow("all of it") << "f" << "a b c" << "a b c" << 5 << true;
        // The line feed belongs to the line it ends: "ab" and the feed make 3, although the room
        // would hold far more.
        QTest::newRow("line feed ends the line") << "f" << "ab\ncd" << "abcdefghijkl" << 3 << true;
        QTest::newRow("blanks after the line feed") << "f" << "x\n  y" << "abcdefghijkl" << 4 << true;
        // Without a blank to break at, the word is cut at the last character that fits.
        QTest::newRow("long word broken") << "f" << "abcdefghijkl" << "abcde" << 5 << true;
        // The room is 1, too narrow for any letter, yet one character is taken. A caller that
        // loops over the rest of the text thus makes progress.
        QTest::newRow("one character always") << "f" << "Wwww" << "" << 1 << true;
        // Cutting at the last blank leaves one blank as the line; the second is then skipped like
        // any blank after a break, giving 2.
        QTest::newRow("leading blanks only") << "f" << "  abc" << "" << 2 << true;
        QTest::newRow("empty") << "f" << "" << "abc" << 0 << true;
        // An empty text is answered before the font matters, so the unknown name does no harm
        // here.
        QTest::newRow("empty, unknown font") << "unbekannt" << "" << "abc" << 0 << true;
        // The count stays at the -1 set by the test: on failure the output argument is not
        // written.
        QTest::newRow("unknown font") << "unbekannt" << "abc" << "abc" << -1 << false;
    }

    void fitText()
    {
        QFETCH(QString, font);
        QFETCH(QString, text);
        QFETCH(QString, widthOf);
        QFETCH(int, count);
        QFETCH(bool, result);

        PictureRun run;
        QVERIFY(run.manager->prepare());
        backend::PrintQTBackend &backend = run.backend();
        output::common::TextItem item;
        item.font = "f";
        // Reads item by reference, so it measures with whatever font the item names at the time of
        // the call.
        const auto width = [&](const QString &sample) {
            Scale measured;
            backend.textWidth(*run.manager, item, sample, measured);
            return measured.value;
        };
        int room = 1;
        if (widthOf.contains('|')) {
            const int low = width(widthOf.section('|', 0, 0));
            // For "abc|abc defgh" this is the width of "abc" plus half of what the whole text
            // needs beyond it. The room stays clear of both widths, so rounding cannot tip the
            // result.
            room = low + (width(widthOf.section('|', 1)) - low) / 2;
        } else if (!widthOf.isEmpty()) {
            room = width(widthOf);
        }
        // Switched only after the room is measured with the registered "f"; a row with an unknown
        // font would otherwise have no width to start from.
        item.font = font;
        int fitted = -1;
        QCOMPARE(backend.fitText(*run.manager, item, text, Scale(helper::UNIT_HIMETRIC, room), fitted), result);
        QCOMPARE(fitted, count);
    }

    // The search for the longest fitting candidate gives what shortening the line from its end gives.
    void fitTextAgreesWithShorteningFromTheEnd()
    {
        PictureRun run;
        QVERIFY(run.manager->prepare());
        backend::PrintQTBackend &backend = run.backend();
        output::common::TextItem item;
        item.font = "f";
        // The plain reference method: drop the last word, or the last character when there is no
        // blank, until the line fits, then take in the blanks that follow. It measures at each
        // step, which makes it slow but easy to verify.
        const auto shortened = [&](const QString &text, int room) {
            // Without a line feed indexOf gives -1, the sum is 0 and the whole text is taken. With
            // one, the feed itself stays in the line: "Kurz" and its feed make 5 characters.
            const QString line = text.left(text.indexOf('\n') + 1 ? text.indexOf('\n') + 1 : text.size());
            QString candidate = line;
            // A single character is accepted without measuring, so a line of one is possible in
            // any room, even 0.
            while (candidate.size() >= 2) {
                Scale measured;
                backend.textWidth(*run.manager, item, candidate, measured);
                if (room >= measured.value)
                    break;
                const int blank = candidate.lastIndexOf(' ');
                // With a blank at index 0 the candidate becomes empty. For " Ein" the count is
                // then 0, and skipping the leading blank below raises it to 1, so the result is
                // still not zero.
                candidate.truncate(blank >= 0 ? blank : candidate.size() - 1);
            }
            int count = candidate.size();
            // Looks at the full text, not at the cut line, so blanks after a line feed are
            // swallowed as well.
            while (count < text.size() && text.at(count) == ' ')
                ++count;
            return count;
        };
        // The samples cover ordinary sentences, doubled and leading blanks, a word too long for a
        // line, a line feed, a text without any blank, and blanks alone.
        const QStringList texts = {
            "Die Bewehrung der Decke über dem Erdgeschoss wurde abgenommen; Betonage am Donnerstag.",
            " Ein  Text  mit   doppelten Blanks und Überlänge-ohne-Trennstelle-bis-zum-Ende",
            "Kurz\nzweite Zeile", "Donaudampfschifffahrtsgesellschaftskapitän", "a b", "  ",
        };
        for (const QString &text : texts) {
            // Gives 65 widths for each text, starting at 0 where not even one character has room.
            for (int room = 0; room <= 16000; room += 250) {
                int fitted = -1;
                QVERIFY(backend.fitText(*run.manager, item, text, Scale(helper::UNIT_HIMETRIC, room), fitted));
                QCOMPARE(fitted, shortened(text, room));
            }
        }
    }

    void textColours_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QColor>("box");
        QTest::addColumn<QColor>("glyphs");

        // In these rows a colour with a component at 255 fills the box and leaves the glyphs
        // black; one without such a component colours the glyphs and leaves the ground as it was.
        // The 254 row marks the border between the two.
        QTest::newRow("green box") << "gruen" << QColor(0, 255, 0) << QColor(Qt::black);
        QTest::newRow("yellow box") << "gelb" << QColor(255, 255, 0) << QColor(Qt::black);
        QTest::newRow("white box") << "weiss" << QColor(255, 255, 255) << QColor(Qt::black);
        QTest::newRow("maroon text") << "braun" << Ground << QColor(128, 0, 0);
        QTest::newRow("navy text") << "marine" << Ground << QColor(0, 0, 128);
        QTest::newRow("254 is no box") << "fast weiss" << Ground << QColor(254, 254, 254);
        QTest::newRow("unknown colour: black, no box") << "unbekannt" << Ground << QColor(Qt::black);
    }

    void textColours()
    {
        QFETCH(QString, colour);
        QFETCH(QColor, box);
        QFETCH(QColor, glyphs);

        PictureRun run;
        run.manager->createColor("gruen", QColor(0, 255, 0));
        run.manager->createColor("gelb", QColor(255, 255, 0));
        run.manager->createColor("weiss", QColor(255, 255, 255));
        run.manager->createColor("braun", QColor(128, 0, 0));
        run.manager->createColor("marine", QColor(0, 0, 128));
        run.manager->createColor("fast weiss", QColor(254, 254, 254));
        elements::Page *page = run.manager->createPage("p");
        // On the replayed sheet the box covers x from 100 to 1100 and y from 100 to 300. The text
        // stands in its upper left corner, so the right part shows the box colour alone.
        page->createText(himetric(1000, 1000, 11000, 3000), "f", colour, helper::ALIGN_LEFT, helper::VALIGN_TOP,
                         "HHHH", false, true);
        // The pen is restored: a line drawn after the text is in its own colour.
        page->createLine(himetric(1000, 5000, 11000, 5000), "schwarz", Scale(helper::UNIT_MILLIMETRE, 1));
        run.manager->createOutputPage("p");
        QVERIFY(run.manager->prepare());
        QVERIFY(run.manager->renderPage(0));
        run.finish();

        const QImage sheet = replay(run.picture);
        QCOMPARE(sheet.pixelColor(1000, 200), box); // in the box, right of the text
        QCOMPARE(sheet.pixelColor(1000, 50), Ground); // above the box
        QVERIFY2(pixelsOf(sheet, QRect(100, 100, 150, 50), glyphs) > 30, "too few glyph pixels");
        // The middle of the line: it runs from x = 1000 to 11000 at y = 5000, so pixel 600, 500
        // lies on it.
        QCOMPARE(sheet.pixelColor(600, 500), QColor(Qt::black));
    }

    void textAlignmentAndVariables()
    {
        PictureRun run;
        run.manager->createColor("braun", QColor(128, 0, 0));
        elements::Page *page = run.manager->createPage("p");
        // Right and bottom aligned, then centred; the variables only with useVars.
        page->createText(himetric(1000, 1000, 11000, 5000), "f", "braun", helper::ALIGN_RIGHT, helper::VALIGN_BOTTOM,
                         "HH", false, true);
        page->createText(himetric(1000, 6000, 11000, 10000), "f", "braun", helper::ALIGN_CENTER,
                         helper::VALIGN_MIDDLE, "${page.count}", true, true);
        page->createText(himetric(1000, 11000, 11000, 15000), "f", "braun", helper::ALIGN_LEFT, helper::VALIGN_TOP,
                         "${page.count}", false, true);
        run.manager->createOutputPage("p");
        QVERIFY(run.manager->prepare());
        QVERIFY(run.manager->renderPage(0));
        run.finish();

        const QImage sheet = replay(run.picture);
        const QColor maroon(128, 0, 0);
        // The box ends at pixel 1100, 500. Right and bottom alignment puts the letters into its
        // last 100 by 60 pixels, and the check after this one finds nothing further left.
        QVERIFY(pixelsOf(sheet, QRect(1000, 440, 100, 60), maroon) > 20);
        QCOMPARE(pixelsOf(sheet, QRect(100, 100, 800, 400), maroon), 0);
        // "1" centred around x = 600, y = 800, narrow; the unsubstituted text is much wider.
        QVERIFY(pixelsOf(sheet, QRect(580, 770, 40, 60), maroon) > 10);
        QCOMPARE(pixelsOf(sheet, QRect(100, 600, 450, 400), maroon), 0);
        // The raw text starts at x = 100 and is long enough to cross this area. A substituted "1"
        // would end well before x = 250, so glyphs here show that the variable was left alone.
        QVERIFY(pixelsOf(sheet, QRect(250, 1100, 100, 50), maroon) > 10);
    }

    void images_data()
    {
        // The enum columns travel as int, which needs no metatype declaration; the test casts them
        // back.
        QTest::addColumn<int>("fitting");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("valign");
        QTest::addColumn<Scale>("width");
        QTest::addColumn<Scale>("height");
        QTest::addColumn<QRect>("filled");

        // The box is 9000 × 3000 at the page's top left; the image 600 × 300 pixels.
        QTest::newRow("auto, centred") << int(helper::FITTING_AUTO) << int(helper::ALIGN_CENTER)
                                       << int(helper::VALIGN_MIDDLE) << Scale() << Scale()
                                       << QRect(150, 0, 600, 300);
        QTest::newRow("auto, right") << int(helper::FITTING_AUTO) << int(helper::ALIGN_RIGHT)
                                     << int(helper::VALIGN_BOTTOM) << Scale() << Scale() << QRect(300, 0, 600, 300);
        // Half of the box each way, 4500 × 1500, without regard to the image's own proportions of
        // 2 to 1.
        QTest::newRow("manual, percentages of the box")
            << int(helper::FITTING_MANUAL) << int(helper::ALIGN_LEFT) << int(helper::VALIGN_TOP)
            << Scale(helper::UNIT_PERCENT, 50) << Scale(helper::UNIT_PERCENT, 50) << QRect(0, 0, 450, 150);
        // Only the numbers 2000 and 1000 count, not their units: in the box's hundredths of a
        // millimetre they are 200 × 100 pixels. Right and bottom alignment puts them at 900 - 200
        // = 700 and 300 - 100 = 200.
        QTest::newRow("manual, lengths read in the box's unit")
            << int(helper::FITTING_MANUAL) << int(helper::ALIGN_RIGHT) << int(helper::VALIGN_BOTTOM)
            << Scale(helper::UNIT_MILLIMETRE, 2000) << Scale(helper::UNIT_CENTIMETRE, 1000) << QRect(700, 200, 200, 100);
    }

    void images()
    {
        QFETCH(int, fitting);
        QFETCH(int, align);
        QFETCH(int, valign);
        QFETCH(Scale, width);
        QFETCH(Scale, height);
        QFETCH(QRect, filled);

        // The folder is deleted with this object, so it has to live until the page that loads the
        // image has been rendered.
        QTemporaryDir folder;
        const QString path = folder.filePath("rot.png");
        QImage red(600, 300, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path));

        PictureRun run;
        output::fixed::FixedImageItem image;
        image.path = path;
        Scale naturalWidth;
        Scale naturalHeight;
        QVERIFY(run.backend().imageSize(*run.manager, image, naturalWidth, naturalHeight));
        // The natural size comes in pixels of the file, without conversion to the device unit.
        QCOMPARE(naturalWidth, Scale(helper::UNIT_PIXEL, 600));
        QCOMPARE(naturalHeight, Scale(helper::UNIT_PIXEL, 300));

        elements::Page *page = run.manager->createPage("p");
        page->createFileImage(himetric(0, 0, 9000, 3000), path, helper::Align(align), helper::VAlign(valign),
                              helper::Fitting(fitting), width, height);
        run.manager->createOutputPage("p");
        QVERIFY(run.manager->prepare());
        QVERIFY(run.manager->renderPage(0));
        run.finish();

        const QImage sheet = replay(run.picture);
        // Two pixels are left out on each side, so that rounding at the image's edge cannot fail
        // the check of a solid inner area.
        const QRect inner = filled.adjusted(2, 2, -2, -2);
        QCOMPARE(pixelsOf(sheet, inner, Qt::red), inner.width() * inner.height());
        // Equal counts for the whole box and the expected area mean that no red lies in the box
        // outside that area.
        QCOMPARE(pixelsOf(sheet, QRect(0, 0, 900, 300), Qt::red), pixelsOf(sheet, filled, Qt::red));
        // Lets at most a border about one pixel wide be missing, so an image drawn clearly too
        // small is noticed.
        QVERIFY(pixelsOf(sheet, filled, Qt::red) >= (filled.width() - 2) * (filled.height() - 2));
    }

    void unloadableImage()
    {
        PictureRun run;
        output::fixed::FixedImageItem image;
        image.path = "/nicht/da.png";
        Scale w;
        Scale h;
        QVERIFY(!run.backend().imageSize(*run.manager, image, w, h));
        // The backend itself does report the failure; it is the rendering of a page that does not
        // pass it on.
        QVERIFY(!run.backend().drawImage(*run.manager, image));
    }

    void linesAreHairlinesFromCornerToCorner()
    {
        PictureRun run;
        run.manager->createColor("blau", QColor(0, 0, 255));
        elements::Page *page = run.manager->createPage("p");
        // A box without width gives a vertical line. The 5 mm asked for would be 50 pixels on the
        // sheet, from about 475 to 525.
        page->createLine(himetric(5000, 1000, 5000, 5000), "blau", Scale(helper::UNIT_MILLIMETRE, 5));
        page->createLine(himetric(1000, 8000, 9000, 8000), "unbekannt", Scale(helper::UNIT_MILLIMETRE, 5));
        run.manager->createOutputPage("p");
        QVERIFY(run.manager->prepare());
        QVERIFY(run.manager->renderPage(0));
        run.finish();

        const QImage sheet = replay(run.picture);
        // The area has 380 rows, so the count asks for one blue pixel per row on average, within
        // one pixel of x = 500.
        QVERIFY(pixelsOf(sheet, QRect(499, 110, 3, 380), QColor(0, 0, 255)) >= 380);
        // The same count in a strip of 40 and in one of 5 pixels shows that nothing blue lies
        // further out, so the width was ignored.
        QCOMPARE(pixelsOf(sheet, QRect(480, 100, 40, 400), QColor(0, 0, 255)),
                 pixelsOf(sheet, QRect(498, 100, 5, 400), QColor(0, 0, 255)));
        // The unregistered colour falls back to black, as it does for texts.
        QVERIFY(pixelsOf(sheet, QRect(110, 799, 780, 3), QColor(Qt::black)) >= 780);
        // Rows 790 to 794 would be covered if the line around y = 800 were 50 pixels thick.
        QCOMPARE(pixelsOf(sheet, QRect(100, 790, 800, 5), QColor(Qt::black)), 0);
    }

    // Pictures record the engine's coordinates unscaled, one per page when the host hands over a new one.
    void picturesPerPage()
    {
        // Both pictures outlive the block below: they may be replayed only once the manager has
        // ended the painting on them.
        QPicture first;
        QPicture second;
        {
            adapter::PrintQTAdapter adapter(first);
            PrintManager manager(adapter);
            manager.createFont("f", "Arial", Scale(helper::UNIT_LOMETRIC, 50), false, false);
            manager.createColor("schwarz", Qt::black);
            manager.createOutputPage("")->createText(himetric(15000, 20000, 20000, 21000), "f", "schwarz",
                                                     helper::ALIGN_LEFT, helper::VALIGN_TOP, "eins", false, true);
            manager.createOutputPage("")->createLine(himetric(100, 200, 300, 200), "schwarz", Scale());
            QVERIFY(manager.prepare());
            QVERIFY(manager.renderPage(0));
            // The device is changed between two pages, outside a pass. The first picture must hold
            // its data from then on, not just when the manager ends.
            adapter.setPaintDevice(second);
            QVERIFY(first.size() > 0);
            QVERIFY(manager.renderPage(1));
        }
        // Replayed with the page mapped onto a tenth: the text at its place, the line only on the second.
        const QImage one = replay(first);
        const QImage two = replay(second);
        QVERIFY(pixelsOf(one, QRect(1500, 2000, 300, 60), Qt::black) > 30);
        QCOMPARE(pixelsOf(one, QRect(0, 0, 100, 100), Qt::black), 0);
        // The line covers x from 10 to 30 at y = 20, which is 20 pixels; one may be missing at the
        // end point.
        QVERIFY(pixelsOf(two, QRect(10, 20, 20, 1), Qt::black) >= 19);
        QCOMPARE(pixelsOf(two, QRect(1500, 2000, 300, 60), Qt::black), 0);
    }

    void flowToPdf()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("flow.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        // Puts the origin at the corner of the paper instead of at the printer's margins, so that
        // positions are measured from the sheet's edge.
        printer.setFullPage(true);

        unsigned pages = 0;
        {
            adapter::PrintQTAdapter adapter(printer);
            PrintManager manager(adapter);
            manager.createFont("f", "Arial", Scale(helper::UNIT_LOMETRIC, 50), false, false);
            manager.createColor("schwarz", Qt::black);
            // The text of the template is substituted per page, so it can carry the total only
            // because prepare has laid out the whole flow before the first page is rendered.
            manager.createPage("vorlage")->createText(himetric(2000, 28000, 19000, 29000), "f", "schwarz",
                                                      helper::ALIGN_RIGHT, helper::VALIGN_TOP,
                                                      "Seite ${page.cur} von ${page.count}", true, true);
            // The layout follows itself for as many pages as the flow needs. Its frame runs from
            // 20 to 270 mm, so it is 250 mm high.
            manager.createLayout("A", "A", "vorlage", "text")
                ->createElement("text", "", helper::Position(helper::UNIT_MILLIMETRE, 20, 270, 190, 20));
            output::LayoutOutput *flow = manager.createOutputLayout("A");
            QStringList paragraphs;
            // Enough for more than one page: a line is over 4.4 mm high by the line height test,
            // so 80 paragraphs need at least 352 mm against the 250 mm of the frame.
            for (int i = 1; i <= 80; ++i)
                paragraphs << QString("Absatz %1: Schalung der Decke gestellt, Bewehrung verlegt und abgenommen.").arg(i);
            flow->addItem(output::flow::createText("f", "schwarz", paragraphs.join('\n')));
            QVERIFY(manager.prepare());
            pages = manager.pageCount();
            QVERIFY(pages >= 2);
            for (unsigned n = 0; n < pages; ++n) {
                // The printer starts out with a page of its own, so a new one is asked for only
                // between pages; doing it before the first would add an empty sheet.
                if (n > 0)
                    printer.newPage();
                QVERIFY(manager.renderPage(n));
            }
        }
        // Read after the block has closed, because the file is complete only when the manager has
        // ended the painting.
        QCOMPARE(tests::PdfText::pageCount(path), int(pages));
        const QSizeF size = tests::PdfText::pageSize(path);
        // A4 in points: 210 mm / 25.4 × 72 is about 595.3 and 297 mm about 841.9.
        QVERIFY(qAbs(size.width() - 595.3) < 1 && qAbs(size.height() - 841.9) < 1);
        const QString text = tests::PdfText::text(path);
        QVERIFY(text.contains("Absatz 1: Schalung"));
        QVERIFY(text.contains("Absatz 80: Schalung"));
        // Both places hold %1, and one arg call fills them with the same number. This is the text
        // of the last page, whose number equals the total.
        QVERIFY(text.contains(QString("Seite %1 von %1").arg(pages)));
        // The page text sits in the last tenth of the sheet: the printer is addressed in hundredths of a mm.
        for (const tests::PdfWord &word : tests::PdfText::words(path)) {
            // The text begins at 28000 of 29700 units, about 0.94 of the height. A wrong scale or
            // origin would move it out of the last tenth.
            if (word.text == "Seite")
                QVERIFY(word.box.top() > 0.9 * size.height());
        }
    }
};

WL_TEST_MAIN(TestPrintQTBackend)
#include "tst_printqtbackend.moc"
