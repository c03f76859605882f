/*
 * Checks the frame a printout puts round its body: left margin, two logos, head lines, title and
 * footers. A test writes its columns into the project row before it builds a SamplePrintout,
 * because the logo alignments are already read by the constructor. Most tests then let laidOut()
 * run begin() and layOut() on a PDF and compare the printout's geometry members; the drawing test
 * reads pixels of a preview picture instead. The project lives for the whole run and the
 * configuration is a shared instance, so init() resets what the tests change in them.
 */
#include "diary/printing/cwlconfig.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/printing/sampleprintout.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QPainter>
#include <QPrinter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// The height of a line of "Xy" in a font, as a printout measures it on its PDF printer.
int lineHeight(const QFont &font, const QString &pdfPath)
{
    // The resolution has to match the 150 dots per inch of the printout's PDF, because font
    // heights in device units grow with it: a 12 point font is 25 units high at 150 and 50 at 300.
    QPdfWriter writer(pdfPath);
    writer.setResolution(150);
    QPainter painter(&writer);
    painter.setFont(font);
    return CWlPrintout::singleLineTextRect(&painter, QStringLiteral("Xy")).height();
}

} // namespace

class TestCWlPrintoutFrame : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrintingProject> m_project;
    std::unique_ptr<QTemporaryDir> m_files;

    // Tests write just the columns they care about, so init() writes this full set first to clear
    // logos and texts left by the test before. A test that uses a further frame column needs that
    // column added here.
    const QVariantMap m_emptyFrame{{"logo_image_id", 0}, {"logo2_image_id", 0}, {"logo_align", 0},
                                   {"logo2_align", 0},   {"headline_left", ""}, {"headline_center", ""},
                                   {"headline_right", ""},   {"footer_left", ""},   {"footer_center", ""},
                                   {"footer_right", ""}};

    // A printout to a PDF file, laid out.
    std::unique_ptr<SamplePrintout> laidOut(const QString &title = QString())
    {
        auto printout = std::make_unique<SamplePrintout>(title);
        // begin() has to come first, as layOut() measures on the device it opens. Either failure
        // gives null, so callers check the pointer before they read any geometry.
        if (!printout->begin(CWlPrintout::PdfOutput, m_files->filePath(QStringLiteral("frame")), false)
            || !printout->layOut())
            return nullptr;
        return printout;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
    }

    void cleanupTestCase()
    {
        m_project.reset();
    }

    // Runs before each test function and again before each data row. Replacing the temporary
    // folder deletes the previous one with its PDFs, so the fixed file name "frame" never meets an
    // older file.
    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        m_project->setProjectRow(m_emptyFrame);
        CWlConfig::instance()->setLeftMargin(CWlConfig::defaultLeftMargin());
    }

    void marginsFromTheConfiguration_data()
    {
        QTest::addColumn<int>("millimetres");
        QTest::newRow("none") << 0;
        QTest::newRow("20 mm") << 20;
        QTest::newRow("70 mm") << 70;
    }

    // Margins are measured from the paper's edge; Qt's PDF engine keeps a border of its own, which they include.
    void marginsFromTheConfiguration()
    {
        QFETCH(int, millimetres);
        CWlConfig::instance()->setLeftMargin(millimetres);
        const auto printout = laidOut();
        QVERIFY(printout);
        const QPrinter *printer = printout->printer;
        // The paper is wider than the printable page by the border on both sides, so half the
        // difference is the left border, taking both sides as equal.
        const double border =
            (printer->paperRect(QPrinter::DevicePixel).width() - printer->pageRect(QPrinter::DevicePixel).width()) / 2;
        // 150 units per inch over 25.4 mm gives about 5.9 units per millimetre. A 20 mm margin is
        // then about 118 units from the paper's edge, and marginLeft holds what remains after the
        // border.
        const double unitsPerMillimetre = 150 / 25.4;
        QVERIFY(border > 0);
        // A margin smaller than the border cannot be met. The result stays at 0 instead of going
        // negative, so the general formula does not hold for this row.
        if (millimetres == 0)
            QCOMPARE(printout->marginLeft, 0);
        else
            QVERIFY2(qAbs(printout->marginLeft + border - millimetres * unitsPerMillimetre) <= 1,
                     qPrintable(QString::number(printout->marginLeft)));
        // The logo height limit is 25 mm cut to whole units: 147.6 becomes 147.
        QCOMPARE(printout->maxLogoHeight, int(25 * unitsPerMillimetre));
    }

    void secondLogoMovesOnFromTheFirstsPlace_data()
    {
        QTest::addColumn<int>("align1");
        QTest::addColumn<int>("align2");
        QTest::addColumn<int>("moved");
        // The second logo gives way only when both ask for the same place, and goes one place on:
        // 1 to 2, 2 to 3, and 3 round to 1. Alignment 0 takes no place, so two zeros do not
        // collide.
        QTest::newRow("both left") << 1 << 1 << 2;
        QTest::newRow("both centred") << 2 << 2 << 3;
        QTest::newRow("both right") << 3 << 3 << 1;
        QTest::newRow("apart") << 1 << 3 << 3;
        QTest::newRow("second not shown") << 0 << 0 << 0;
    }

    void secondLogoMovesOnFromTheFirstsPlace()
    {
        QFETCH(int, align1);
        QFETCH(int, align2);
        QFETCH(int, moved);
        m_project->setProjectRow({{"logo_align", align1}, {"logo2_align", align2}});
        SamplePrintout printout;
        QCOMPARE(printout.logo1Align, align1);
        QCOMPARE(printout.logo2Align, moved);
    }

    void logosFitTheHeader_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("fits");
        // The three sizes each meet a different limit: 3000 is wider than the content, 400 is
        // higher than the 147 units a logo may take, and 60 x 30 is within both and must not be
        // enlarged.
        QTest::newRow("wide") << QSize(3000, 100) << "width";
        QTest::newRow("tall") << QSize(400, 400) << "height";
        QTest::newRow("small") << QSize(60, 30) << "own size";
    }

    void logosFitTheHeader()
    {
        QFETCH(QSize, size);
        QFETCH(QString, fits);
        const int id = m_project->addImage(filledImage(size, Qt::red));
        m_project->setProjectRow({{"logo_image_id", id}, {"logo_align", 1}});
        const auto printout = laidOut();
        QVERIFY(printout);
        const QSize scaled = printout->logo1.size();
        if (fits == QLatin1String("width")) {
            QCOMPARE(scaled.width(), printout->contentWidth);
            // The height follows the width's scale. With a content width of 1080, for instance,
            // 100 x 1080 / 3000 gives 36.
            QCOMPARE(scaled.height(), qRound(100.0 * printout->contentWidth / 3000));
        } else if (fits == QLatin1String("height")) {
            QCOMPARE(scaled, QSize(printout->maxLogoHeight, printout->maxLogoHeight));
        } else {
            QCOMPARE(scaled, size);
        }
        QCOMPARE(printout->logoHeight, scaled.height());
    }

    void unreadableLogoIsNoLogo()
    {
        // The image row exists and the logo has a place, but its bytes decode to no picture. The
        // layout still succeeds and reserves no height for it.
        const int id = m_project->addBytes("no picture");
        m_project->setProjectRow({{"logo_image_id", id}, {"logo_align", 2}});
        const auto printout = laidOut();
        QVERIFY(printout);
        QVERIFY(printout->logo1.isNull());
        QCOMPARE(printout->logoHeight, 0);
    }

    void bodyStartsBelowTheHeader_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("bare frame") << QString();
        QTest::newRow("title") << QStringLiteral("Mängelliste");
    }

    void bodyStartsBelowTheHeader()
    {
        QFETCH(QString, title);
        const auto printout = laidOut(title);
        QVERIFY(printout);
        const int h = title.isEmpty() ? 0 : lineHeight(printout->titleFont, m_files->filePath("measure.pdf"));
        QCOMPARE(printout->headlineHeight, 0);
        QCOMPARE(printout->logoHeight, 0);
        QCOMPARE(printout->bodyTop, printout->marginTop + 2 * h + 39);
    }

    void headlinesShareTheContentWidth()
    {
        // Thirty repeats make 359 characters, far too many for one line in half the width, so the
        // left block has to wrap while the right one stays short.
        const QString longText = QStringLiteral("Bauvorhaben ").repeated(30).trimmed();
        m_project->setProjectRow({{"headline_left", longText}, {"headline_right", QStringLiteral("Rechts")}});
        auto printout = laidOut();
        QVERIFY(printout);
        const QVector<HeadlineItem> &items = printout->headlines;
        const int right = printout->marginLeft + printout->contentWidth;
        QCOMPARE(items[0].x(), printout->marginLeft);
        // Without a centre block each side may take half of the content width less two gaps.
        QVERIFY(items[0].width() > printout->contentWidth / 3);
        QVERIFY(items[0].width() < printout->contentWidth / 2);
        QCOMPARE(items[2].x() + items[2].width(), right);
        QCOMPARE(printout->headlineHeight, qMax(items[0].height(), items[2].height()));
        QVERIFY(items[0].height() > items[2].height());

        // A centre block takes its own width out of the sides'.
        const int leftAlone = items[0].width();
        m_project->setProjectRow({{"headline_center", QStringLiteral("Bauleitung Mitte")}});
        printout = laidOut();
        QVERIFY(printout);
        const HeadlineItem &centre = printout->headlines[1];
        // Halved with a shift as whole units, so an odd remainder puts the spare unit on the
        // right: 1001 less 200 leaves 801, and the block starts 400 in.
        QCOMPARE(centre.x(), printout->marginLeft + ((printout->contentWidth - centre.width()) >> 1));
        QVERIFY(centre.width() > 0);
        QVERIFY(printout->headlines[0].width() <= leftAlone - centre.width() / 2);
    }

    void tallFrameTextsLeaveTheBodyRoom_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("length");
        QTest::newRow("head line left, a few pages") << "headline_left" << 20000;
        QTest::newRow("head line centre, a few pages") << "headline_center" << 20000;
        QTest::newRow("footer right, a few pages") << "footer_right" << 20000;
        QTest::newRow("head line right, long") << "headline_right" << 3000000;
    }

    // A head line or footer taller than a third of the page prints its start as far as that third holds it, then
    // the note of the cut naming the text's length; the body keeps the rest of the page.
    void tallFrameTextsLeaveTheBodyRoom()
    {
        QFETCH(QString, column);
        QFETCH(int, length);
        // Appends 35 characters a round until the length is reached, then cuts to the exact
        // length, because the note checked below states that number. For 20000 that is 572 rounds
        // and a cut of 27 characters.
        QString text = QStringLiteral("Beginn ");
        while (text.size() < length)
            text += QStringLiteral("Bauvorhaben Erweiterung Nordflügel\n");
        text.truncate(length);
        m_project->setProjectRow({{column, text}});
        const auto printout = laidOut();
        QVERIFY(printout);
        const int page = printout->pageSize().height();
        const QVector<HeadlineItem> &items = column.startsWith(QLatin1String("footer")) ? printout->footers
                                                                                         : printout->headlines;
        const HeadlineItem &item = items.at(column.endsWith(QLatin1String("left"))     ? 0
                                            : column.endsWith(QLatin1String("center")) ? 1
                                                                                       : 2);
        // The upper bound proves the cut and the lower one that the allowed third is really used.
        // On a page 1700 units high the text must end up between 426 and 566.
        QVERIFY2(item.height() <= page / 3, qPrintable(QString::number(item.height())));
        QVERIFY(item.height() > page / 4);
        QVERIFY(printout->bodyHeight > page / 4);
        QVERIFY(item.laidOutText().startsWith(QStringLiteral("Beginn Bauvorhaben")));
        // The number is formatted by the default locale, so its digit grouping has to come from
        // the same place as the printout's.
        const QString note = QStringLiteral("Gekürzt gedruckt: Der Text hat %1 Zeichen").arg(QLocale().toString(length));
        QVERIFY2(item.laidOutText().contains(note), qPrintable(item.laidOutText().right(200)));
    }

    void logosAreDrawnInTheirPlaces()
    {
        const int red = m_project->addImage(filledImage(QSize(40, 20), Qt::red));
        const int blue = m_project->addImage(filledImage(QSize(40, 20), Qt::blue));
        m_project->setProjectRow(
            {{"logo_image_id", red}, {"logo_align", 3}, {"logo2_image_id", blue}, {"logo2_align", 3}});
        CWlConfig::instance()->setLeftMargin(0);
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog(int(QDialog::Accepted));
        SamplePrintout printout;
        QVERIFY(printout.begin(CWlPrintout::PreviewOutput, QString(), false));
        QVERIFY(printout.layOut());
        QCOMPARE(printout.marginLeft, 0);
        // Ten units down is the middle of a logo 20 high, and 5 units in from either side is well
        // inside its width of 40. The left margin of 0 lets content positions serve as pixel
        // positions.
        const int y = printout.marginTop + 10;
        // The second logo moved from the right round to the left edge of the page picture.
        QCOMPARE(QColor(printout.previewImage.pixel(5, y)), QColor(Qt::blue));
        QCOMPARE(QColor(printout.previewImage.pixel(printout.contentWidth - 5, y)), QColor(Qt::red));
        QCOMPARE(QColor(printout.previewImage.pixel(printout.contentWidth / 2, y)), QColor(Qt::white));
    }

    void failedProjectQueryShowsTheError()
    {
        projectfixture::execute(m_project->document(), {QStringLiteral("ALTER TABLE vlx RENAME TO vlx_saved")});
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        {
            SamplePrintout printout;
            QCOMPARE(printout.logo1Align, 0);
            QVERIFY(printout.headlines[0].text().isEmpty());
        }
        // Renamed back before the dialog checks, because a failing QCOMPARE leaves the function at
        // once and later tests need the table.
        projectfixture::execute(m_project->document(), {QStringLiteral("ALTER TABLE vlx_saved RENAME TO vlx")});
        // The failed query is reported exactly once, and the printout goes on with empty frame
        // values.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QVERIFY(dialogs.last().message.text.contains(QStringLiteral("Class name: CWlPrintout")));
        QVERIFY(dialogs.last().message.text.contains(QStringLiteral("Function name: read_page_info")));
    }
};

WL_TEST_MAIN(TestCWlPrintoutFrame)
#include "tst_cwlprintout_frame.moc"
