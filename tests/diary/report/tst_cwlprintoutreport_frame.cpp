/*
 * Checks the page head, the text sections and the small formatting helpers of CWlPrintoutReport
 * against a project whose report 1 is rewritten column by column. The tests work at three depths:
 * some call getters directly on a ReportProbe, some lay the head out on a recording paint device
 * and compare rectangles, and some print a real PDF and read its words back. The project is opened
 * once and shared by the whole run, while init() sets up the report and a fresh directory before
 * each test row. A ReportProbe that draws needs layOutOnRecorder() first, and the head needs
 * m_currentEntryId to name the report.
 */
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwlconfig.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/report/reportprobe.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

using SectionGetter = void (CWlPrintoutReport::*)(int, CWlTextColumn &);
using FlagGetter = bool (CWlPrintoutReport::*)(int);

// The whole creator line. creatorLineWraps() joins the red pieces with single blanks and compares
// them with this text, so it must not hold two blanks in a row.
const QString Creator = QStringLiteral("Erstellt mit dem kostenlosen Ostrana Werklog - www.example.org");

// Ties a getter to the column it reads, so that one test body can serve several sections.
struct Section {
    // Serves as the row name in singleTexts_data() and as the function name expected in the error
    // message, so it must match the getter's name exactly.
    const char *name;
    // The column of entry that singleTexts() fills. It is null for get_weather, which draws on
    // several columns; such a row must stay out of singleTexts(), as the UPDATE would have no
    // column to set.
    const char *column;
    // Called on a probe with the report's id and the column of cells to append to.
    SectionGetter getter;
};

// The order matters: singleTexts_data() takes the entries 0 to 5, so the sections with a single
// column come first and get_weather last. A further single-column section belongs before
// get_weather, and the bound of 6 there has to grow with it. failedStatementsAreReported() runs
// through the whole table.
const Section Sections[] = {
    {"get_progress", "progress", &CWlPrintoutReport::get_progress},
    {"get_anonymous_defects", "deficiencies", &CWlPrintoutReport::get_anonymous_defects},
    {"get_tests", "tests", &CWlPrintoutReport::get_tests},
    {"get_interventions", "interventions", &CWlPrintoutReport::get_interventions},
    {"get_incidents", "special_incidents", &CWlPrintoutReport::get_incidents},
    {"get_notice", "notice", &CWlPrintoutReport::get_notice},
    {"get_weather", nullptr, &CWlPrintoutReport::get_weather},
};

// Turns a value into an SQL literal. A null becomes NULL, while an empty string stays a text of no
// characters.
QString sqlText(const QVariant &value)
{
    // A quote inside the value is doubled, or it would end the literal early: Haus 'B' becomes
    // 'Haus ''B'''. Numbers are quoted as well.
    return value.isNull() ? QStringLiteral("NULL")
                          : QStringLiteral("'%1'").arg(value.toString().replace('\'', QStringLiteral("''")));
}

// Flattens the cells into one list of item texts. The borders between cells are lost, so callers
// that care about them check the cell sizes separately.
QStringList texts(const CWlTextColumn &cells)
{
    QStringList result;
    for (const CWlTextCell &cell : cells) {
        for (const CWlTextItem &item : cell)
            result << item.text();
    }
    return result;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table whose rows the
// slot of the same name fetches.
class TestCWlPrintoutReportFrame : public QObject
{
    Q_OBJECT

private:
    // Opened in initTestCase() and released in cleanupTestCase(), so the database state carries
    // over from one test to the next unless it is set again.
    std::unique_ptr<PrintingProject> m_project;
    // Replaced before each row; dropping the old QTemporaryDir deletes its directory together with
    // the PDFs in it.
    std::unique_ptr<QTemporaryDir> m_files;

    // Sets columns of report 1.
    void setReport(const QVariantMap &values)
    {
        // One UPDATE per column. Columns not named in the map keep their values, so a second call
        // in the same test builds on the first.
        QStringList statements;
        // The keys go into the statement unquoted and must be plain column names. The two-argument
        // form of arg() fills both places in one pass, so a value that itself contains %1 or %2 is
        // left as it is.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            statements << QStringLiteral("UPDATE entry SET %1 = %2 WHERE id = 1").arg(it.key(), sqlText(it.value()));
        projectfixture::execute(m_project->document(), statements);
    }

private slots:
    void initTestCase()
    {
        // The expected texts carry German weekday names such as Montag, so the locale is set
        // before the application and the project are brought up.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        // A failure here keeps Qt Test from running the test functions, which would otherwise
        // dereference a project that is not open.
        QVERIFY(m_project->isOpen());
    }

    void cleanupTestCase()
    {
        m_project.reset();
    }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
        // The tests address this report as id 1; id 99 stands for a report that does not exist.
        projectfixture::setReports(m_project->document(), {{QStringLiteral("001")}});
    }

    void headLines_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("numberLine");
        QTest::addColumn<QString>("inspectionLine");

        const QString monday = QStringLiteral("Baubegehung vom Montag, 05.03.12");
        // The bracketed remark is not part of the printed number: "012a (Entwurf)" gives "012a".
        QTest::newRow("draft, both times") << "012a (Entwurf)" << "2012-03-05" << "07:00:00" << "16:30:00"
                                           << "Baubericht-Nr.: 012a" << monday + " 07:00-16:30 Uhr";
        // Blanks around the number go, and the milliseconds of the stored times do not show.
        QTest::newRow("times with milliseconds") << " 7 " << "2012-03-05" << "07:00:00.000" << "16:30:00.000"
                                                 << "Baubericht-Nr.: 7" << monday + " 07:00-16:30 Uhr";
        // 00:00 counts as no time, so with midnight at both ends the line stops after the date.
        QTest::newRow("both midnight") << "012a" << "2012-03-05" << "00:00:00" << "00:00:00"
                                       << "Baubericht-Nr.: 012a" << monday;
        QTest::newRow("start only") << "8" << "2012-03-05" << "07:00:00" << ""
                                    << "Baubericht-Nr.: 8" << monday + " 07:00 Uhr";
        QTest::newRow("end only") << "8" << "2012-03-05" << "" << "16:30:00"
                                  << "Baubericht-Nr.: 8" << monday + " 16:30 Uhr";
        // Two blanks follow "vom": the date between them is empty, but the separator before the
        // times stays.
        QTest::newRow("no date") << "8" << "" << "07:00:00" << "16:30:00"
                                 << "Baubericht-Nr.: 8" << "Baubegehung vom  07:00-16:30 Uhr";
    }

    void headLines()
    {
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, numberLine);
        QFETCH(QString, inspectionLine);
        setReport({{"number", number},
                   {"inspection_date", date},
                   {"inspection_time_from", from},
                   {"inspection_time_to", to}});
        // No answer is scripted, and the check at the end demands that no dialog came up: a
        // missing report is not an error.
        tests::ScriptedDialogs dialogs;
        ReportProbe probe({1});
        probe.m_currentEntryId = 1;
        QCOMPARE(probe.get_report_number(), numberLine);
        QCOMPARE(probe.get_inspection_datime(), inspectionLine);
        // The same probe turns to a report without a row. The getters have to follow
        // m_currentEntryId on each call and keep nothing of report 1; what remains is the fixed
        // wording with its trailing blank.
        probe.m_currentEntryId = 99;
        QCOMPARE(probe.get_report_number(), QStringLiteral("Baubericht-Nr.: "));
        QCOMPARE(probe.get_inspection_datime(), QStringLiteral("Baubegehung vom "));
        QVERIFY(dialogs.calls().isEmpty());
    }

    void headInThePdf()
    {
        setReport({{"number", "012a (Entwurf)"},
                   {"inspection_date", "2012-03-05"},
                   {"inspection_time_from", "07:00:00"},
                   {"inspection_time_to", "16:30:00"}});
        const QString pdf = m_files->filePath(QStringLiteral("kopf.pdf"));
        // Prints the values of the first headLines() row through print() itself, which shows that
        // what the getters return also reaches the page.
        CWlPrintoutReport(nullptr, {1}).print(CWlPrintout::PdfOutput, pdf, false);
        const QString text = tests::PdfText::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("Baubericht-Nr.: 012a")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Baubegehung vom Montag, 05.03.12 07:00-16:30 Uhr")));
    }

    void headPlacement_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("packed");
        QTest::newRow("fits") << "003" << false;
        // Sixty wide letters without a blank offer no place to break between words and exceed the
        // content width, which leads to the packed arrangement.
        QTest::newRow("too wide") << QString(60, QLatin1Char('W')) << true;
    }

    // Runs firstPage() twice on the same probe, first measuring and then drawing, and then checks
    // where the four texts of the head stand relative to each other.
    void headPlacement()
    {
        QFETCH(QString, number);
        QFETCH(bool, packed);
        setReport({{"number", number}, {"inspection_date", "2012-03-05"}});
        ReportProbe probe({1});
        QVERIFY(probe.layOutOnRecorder(m_files->filePath(QStringLiteral("p.pdf"))));
        probe.m_currentEntryId = 1;
        // Set by hand because no full print run counts the pages here; the head's page line shows
        // it as the second number of "Seite 1/1".
        probe.pageCount = 1;

        // With m_drawing off, firstPage() must work out the heights without painting anything.
        probe.m_drawing = false;
        probe.firstPage(probe.painter());
        QVERIFY(probe.recorder()->isEmpty());
        const int measuredHeight = probe.m_headHeight;
        const int measuredY = probe.m_y;

        // The drawing pass has to arrive at the same head height and the same m_y as the measuring
        // pass, or the body would start elsewhere than it was measured for.
        probe.m_drawing = true;
        probe.firstPage(probe.painter());
        QCOMPARE(probe.m_headHeight, measuredHeight);
        QCOMPARE(probe.m_photoHeadHeight, measuredHeight);
        QCOMPARE(probe.m_y, measuredY);
        // The body begins one full line below the head. With bodyTop 300, a head of 200 and a line
        // height of 40, m_y is 540.
        QCOMPARE(probe.m_y, probe.bodyTop + probe.m_headHeight + probe.m_lineHeight);

        const RecordingPaintDevice *recorder = probe.recorder();
        // Names the text that is missing, since the joint check of the four texts below could not
        // tell which one it was.
        const auto found = [recorder](const QString &part) {
            const RecordingPaintDevice::Text text = recorder->findText(part);
            if (text.text.isEmpty())
                qWarning("not painted: %s", qPrintable(part));
            return text;
        };
        const RecordingPaintDevice::Text numberText = found(QStringLiteral("Baubericht-Nr.:"));
        const RecordingPaintDevice::Text pageText = found(QStringLiteral("Seite 1/1"));
        const RecordingPaintDevice::Text dateText = found(QStringLiteral("Baubegehung vom"));
        const RecordingPaintDevice::Text creatorText = found(QStringLiteral("Erstellt mit"));
        QVERIFY(!numberText.text.isEmpty() && !pageText.text.isEmpty() && !dateText.text.isEmpty()
                && !creatorText.text.isEmpty());

        QCOMPARE(numberText.font.pointSize(), probe.titleFont.pointSize());
        QVERIFY(pageText.font.bold() && dateText.font.bold());
        QCOMPARE(creatorText.font.pointSize(), 14);
        QCOMPARE(creatorText.colour, QColor(Qt::red));
        QCOMPARE(numberText.colour, QColor(Qt::black));

        // The position checks leave one to three units of play, so that rounding in the text
        // rectangles does not fail them.
        const int left = probe.marginLeft;
        const int right = left + probe.contentWidth;
        const int gap = probe.m_xyWidth;
        QVERIFY(qAbs(numberText.rect.left() - left) <= 2);
        QVERIFY(qAbs(creatorText.rect.left() - left) <= 2);
        QVERIFY(creatorText.rect.top() >= numberText.rect.bottom() - 2);
        // Holds in both arrangements: the page line and the inspection line share their bottom
        // edge, whether beside the number or below it.
        QVERIFY(qAbs(pageText.rect.bottom() - dateText.rect.bottom()) <= 1);
        if (packed) {
            // Nothing fits beside a number wider than the content: the page line stands below it at the left, the
            // inspection line beside it flush right.
            QVERIFY(pageText.rect.top() >= numberText.rect.bottom() - 2);
            QVERIFY(qAbs(pageText.rect.left() - left) <= 2);
            QVERIFY(qAbs(dateText.rect.right() - right) <= 3);
        } else {
            // Page and inspection lines stand on the number line's bottom.
            QVERIFY(qAbs(pageText.rect.bottom() - numberText.rect.bottom()) <= 2);
            QVERIFY(qAbs(dateText.rect.right() - right) <= 3);
            // The page line stands in the middle of the space left between number and inspection
            // line, a gap set aside on either side. If the number ends at 1000, the gap is 20, the
            // page line runs from 1500 to 1700 and the inspection line starts at 2200, both
            // distances are 480.
            const double before = pageText.rect.left() - (numberText.rect.right() + gap);
            const double after = (dateText.rect.left() - gap) - pageText.rect.right();
            QVERIFY2(qAbs(before - after) <= 3, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
        }
        // The head ends half a line below the lowest of its texts.
        const double lowest = qMax(creatorText.rect.bottom(), numberText.rect.bottom());
        // m_headHeight counts from bodyTop, so the sum is the lower edge of the head; taking off
        // half a line must lead back to the lowest text.
        QVERIFY(qAbs(probe.bodyTop + probe.m_headHeight - probe.m_halfLineHeight - lowest) <= 3);
    }

    // Whatever the length of the report number, the head's texts stand whole inside the content width, what does
    // not fit beside the number on the lines below it, and the body below the head.
    void headStaysInsideThePage_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const QStringList numbers = {
            "7", "2026-0815 Los 3", "2026-0815 Los 3 Haus B", "BTB-2026-0815 Rohbau Haus B",
            "BTB-2026-0815 Rohbau Haus B, Treppenhaus Nord", // 45
            "BTB-2026-0815 Rohbau Haus B, Treppenhaus Nord, 2. OG links", // 60
            QString(60, QLatin1Char('W'))};
        // The shortest number with extra rows has 27 characters. Three of the seven numbers are
        // shorter and get one row each, the other four get three, which makes 3 + 4 x 3 = 15 rows.
        for (const QString &number : numbers) {
            // The name carries the length, and numbers without a blank, such as "7" and the row of
            // W, are marked as one word.
            const QString name = QStringLiteral("%1 characters").arg(number.size())
                                 + (number.contains(QLatin1Char(' ')) ? QString() : QStringLiteral(" one word"));
            QTest::newRow(qPrintable(name + ", date and times")) << number << "2026-08-18" << "20:14:00" << "20:14:00";
            // Without the inspection's times, or without any inspection, where the number is long.
            if (number.size() >= 27) {
                QTest::newRow(qPrintable(name + ", date")) << number << "2026-08-18" << "" << "";
                QTest::newRow(qPrintable(name + ", no inspection")) << number << "" << "" << "";
            }
        }
    }

    void headStaysInsideThePage()
    {
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The progress text puts a known word, "Schalung", into the body, from which the test
        // reads where the body begins.
        setReport({{"number", number},
                   {"inspection_date", date},
                   {"inspection_time_from", from},
                   {"inspection_time_to", to},
                   {"progress", "Schalung Decke"}});
        const QString pdf = m_files->filePath(QStringLiteral("kopf.pdf"));
        CWlPrintoutReport(nullptr, {1}).print(CWlPrintout::PdfOutput, pdf, false);
        QCOMPARE(tests::PdfText::pageCount(pdf), 1);

        // The margins are configured in millimetres, the word boxes are in points of 1/72 inch. A
        // left margin of 20 mm is about 56.7 points, and the one point of tolerance lets words
        // begin at 55.7.
        const double pointsPerMillimetre = 72 / 25.4;
        const double left = CWlConfig::instance()->leftMargin() * pointsPerMillimetre - 1;
        const double right = tests::PdfText::pageSize(pdf).width()
                             - CWlConfig::instance()->rightMargin() * pointsPerMillimetre + 1;
        // Starts beyond the page. If the creator line is not found, the value stays at 1e9 and the
        // check creatorTop < bodyTop fails.
        double creatorTop = 1e9;
        double headBottom = 0;
        double bodyTop = 1e9;
        for (const tests::PdfWord &word : tests::PdfText::words(pdf)) {
            QVERIFY2(word.box.left() >= left && word.box.right() <= right,
                     qPrintable(QStringLiteral("\"%1\" at x %2..%3, the content %4..%5")
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.right())
                                    .arg(left)
                                    .arg(right)));
            // Sorts the words into creator line, body and head by their text. "1/1" counts towards
            // the head only while it lies above the body found so far, so a page number further
            // down, met after "Schalung", does not push headBottom down.
            if (word.text == QLatin1String("Erstellt"))
                creatorTop = word.box.top();
            else if (word.text == QLatin1String("Schalung"))
                bodyTop = word.box.top();
            else if (word.text.startsWith(QLatin1String("Baubericht")) || word.text == QLatin1String("Uhr")
                     || (word.text == QLatin1String("1/1") && word.box.top() < bodyTop))
                headBottom = qMax(headBottom, word.box.bottom());
        }
        // From top to bottom: number, page and inspection lines, then the creator line, then the
        // body.
        QVERIFY2(headBottom <= creatorTop && creatorTop < bodyTop,
                 qPrintable(QStringLiteral("head to %1, creator line from %2, body from %3")
                                .arg(headBottom)
                                .arg(creatorTop)
                                .arg(bodyTop)));

        // Builds the expected line from the parts the row provides; without date and times only
        // the fixed words remain.
        QString inspection = QStringLiteral("Baubegehung vom");
        if (!date.isEmpty())
            inspection += QStringLiteral(" Dienstag, 18.08.26");
        if (!from.isEmpty())
            inspection += QStringLiteral(" 20:14-20:14 Uhr");
        // A wrapped line has breaks where the expected text has blanks, and a long word may be
        // split in the middle. With all whitespace removed on both sides the comparison no longer
        // depends on where the breaks fall.
        const auto unspaced = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        const QString text = unspaced(tests::PdfText::drawnText(pdf));
        for (const QString &line : {QStringLiteral("Baubericht-Nr.: ") + number, QStringLiteral("Seite 1/1"), inspection})
            QVERIFY2(text.contains(unspaced(line)), qPrintable(line + QStringLiteral(" not in:\n") + text));
        // Finding a text in the PDF does not show whether another one is printed across it, so
        // this is checked separately.
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
    }

    // Prints only the head, in a quarter of the content width, and gathers the pieces of the
    // creator line by their colour.
    void creatorLineWraps()
    {
        ReportProbe probe({1});
        QVERIFY(probe.layOutOnRecorder(m_files->filePath(QStringLiteral("p.pdf"))));
        probe.m_currentEntryId = 1;
        probe.m_drawing = true;
        // Remembered because the creator line has a size of its own; printing it must leave
        // titleFont as it was for later headings.
        const int headingSize = probe.titleFont.pointSize();
        // Narrowed after the layout, so bodyTop and the line measures stay those of the full
        // width.
        probe.contentWidth /= 4;
        probe.printPageHead(probe.painter(), probe.bodyTop);

        QStringList creatorLines;
        double lastTop = -1;
        for (const RecordingPaintDevice::Text &text : probe.recorder()->texts()) {
            // Red is what sets the creator line apart; headPlacement() checks that the number line
            // is black.
            if (text.colour != QColor(Qt::red))
                continue;
            creatorLines << text.text;
            QVERIFY(qAbs(text.rect.left() - probe.marginLeft) <= 2);
            QVERIFY(text.rect.right() <= probe.marginLeft + probe.contentWidth + 2);
            // Each piece must lie lower than the one before it, which rules out two pieces on one
            // line.
            QVERIFY(text.rect.top() > lastTop);
            lastTop = text.rect.top();
        }
        QVERIFY(creatorLines.size() >= 2);
        // The blanks at the breaks may be gone or left at the end of a piece; joining with a blank
        // and simplifying evens out both.
        QCOMPARE(creatorLines.join(QLatin1Char(' ')).simplified(), Creator);
        QCOMPARE(probe.titleFont.pointSize(), headingSize);
    }

    void ruleLine_data()
    {
        QTest::addColumn<bool>("drawing");
        QTest::addColumn<int>("where"); // 0 the first body line, -1 above the body, 1 below it
        QTest::addColumn<bool>("drawn");
        QTest::newRow("body") << true << 0 << true;
        QTest::newRow("measuring") << false << 0 << false;
        QTest::newRow("above the body") << true << -1 << false;
        QTest::newRow("below the body") << true << 1 << false;
    }

    void ruleLine()
    {
        QFETCH(bool, drawing);
        QFETCH(int, where);
        QFETCH(bool, drawn);
        ReportProbe probe({1});
        QVERIFY(probe.layOutOnRecorder(m_files->filePath(QStringLiteral("p.pdf"))));
        probe.m_drawing = drawing;
        // One unit outside the body is enough to suppress the line, at the upper edge as well as
        // at the lower.
        const int y = where < 0 ? probe.bodyTop - 1 : where > 0 ? probe.bodyBottom + 1 : probe.bodyTop + 500;
        // The line is drawn half a line height above m_y. With bodyTop 300 and a half line of 20,
        // y is 800, m_y is 820 and the line has to appear at 800.
        probe.m_y = y + probe.m_halfLineHeight;
        probe.printRuleLine(probe.painter());
        // The line takes up no height of its own: m_y stays put whether it is drawn or left out,
        // so measuring and drawing do not drift apart.
        QCOMPARE(probe.m_y, y + probe.m_halfLineHeight);
        if (!drawn) {
            QVERIFY(probe.recorder()->lines().isEmpty());
            return;
        }
        // The end point is the last unit inside the content: from a left margin of 100 with a
        // width of 1000, the line runs from 100 to 1099.
        QCOMPARE(probe.recorder()->lines(),
                 (QVector<QLineF>{QLineF(probe.marginLeft, y, probe.marginLeft + probe.contentWidth - 1, y)}));
        QCOMPARE(probe.painter()->pen().width(), 2);
        QCOMPARE(probe.painter()->pen().color(), QColor(Qt::black));
        QVERIFY(probe.painter()->testRenderHint(QPainter::Antialiasing));
        QVERIFY(probe.painter()->testRenderHint(QPainter::TextAntialiasing));
    }

    void layoutMeasures()
    {
        ReportProbe probe({1});
        QVERIFY(probe.layOutOnRecorder(m_files->filePath(QStringLiteral("p.pdf"))));
        QVERIFY(probe.m_xyWidth > 0 && probe.m_lineHeight > 0);
        // The halves have to match the full measures, as other tests place the rule line and the
        // lower edge of the head by them.
        QCOMPARE(probe.m_halfXyWidth, probe.m_xyWidth / 2);
        QCOMPARE(probe.m_halfLineHeight, probe.m_lineHeight / 2);
        // A fifth of the content, wider where a heading's word needs it.
        QVERIFY(probe.m_titleColumnWidth >= int(probe.contentWidth * 0.2));
        // The heading is measured in the font set on the painter, so the bold font has to be set
        // before the call.
        probe.painter()->setFont(probe.m_boldFont);
        QVERIFY(probe.m_titleColumnWidth
                >= probe.singleLineTextRect(probe.painter(), QStringLiteral("Bedenkenanmeldungen:")).width());
    }

    void weather_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("texts and humidity")
            << QVariantMap{{"env_weather1", "sonnig"}, {"env_weather2", " windig "}, {"env_humidity", "60"}}
            << "sonnig, windig, Luftfeuchtigkeit: 60%";
        // The time follows after two blanks and without a comma, unlike the other parts.
        QTest::newRow("with time")
            << QVariantMap{{"env_weather1", "sonnig"}, {"env_weather2", "windig"}, {"env_humidity", "60"},
                           {"env_time", "07:30:00"}}
            << "sonnig, windig, Luftfeuchtigkeit: 60%  um 07:30 Uhr";
        QTest::newRow("temperature only") << QVariantMap{{"env_temperature", "12"}} << "Temperatur: 12°C";
        QTest::newRow("all") << QVariantMap{{"env_weather1", "bewölkt"}, {"env_weather3", "Regen"},
                                            {"env_temperature", "8"}, {"env_humidity", "90"},
                                            {"env_time", "14:05:00.000"}}
                             << "bewölkt, Regen, Temperatur: 8°C, Luftfeuchtigkeit: 90%  um 14:05 Uhr";
        // A time says nothing without weather to go with it, so the text stays empty.
        QTest::newRow("time alone") << QVariantMap{{"env_time", "07:30:00"}} << "";
        // Midnight counts as no time here too, and "um 00:00 Uhr" is not added.
        QTest::newRow("midnight") << QVariantMap{{"env_weather1", "klar"}, {"env_time", "00:00:00"}} << "klar";
    }

    void weather()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QString, text);
        // Begins with all six columns empty and lays the row's values over them, so each of them
        // is written and the text depends on this row alone.
        QVariantMap row{{"env_time", ""}, {"env_weather1", ""}, {"env_weather2", ""}, {"env_weather3", ""},
                        {"env_temperature", ""}, {"env_humidity", ""}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row[it.key()] = it.value();
        setReport(row);
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        CWlTextColumn cells;
        probe.get_weather(1, cells);
        QCOMPARE(cells.size(), 1);
        // Even without any weather there is one cell with one item; the caller recognises the
        // missing text through allTextsEmpty(), not by a missing cell.
        QCOMPARE(cells.first().size(), 1);
        QCOMPARE(cells.first().first().text(), text);
        QVERIFY(!cells.first().first().hasFont());
        QCOMPARE(CWlPrintoutReport::allTextsEmpty(cells), text.isEmpty());
        QVERIFY(dialogs.calls().isEmpty());
    }

    void singleTexts_data()
    {
        QTest::addColumn<int>("section");
        // Leaves out get_weather, the seventh entry, which has no single column to fill.
        for (int i = 0; i < 6; ++i)
            QTest::newRow(Sections[i].name) << i;
    }

    // Calls the getter three times on the same cells, which also shows that it appends and does
    // not clear what is there.
    void singleTexts()
    {
        QFETCH(int, section);
        const Section &s = Sections[section];
        // Blanks and the line break at either end must go, those between the words must stay.
        setReport({{s.column, "  Decke EG betoniert\n  "}});
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        CWlTextColumn cells;
        (probe.*s.getter)(1, cells);
        QCOMPARE(texts(cells), QStringList{QStringLiteral("Decke EG betoniert")});
        QCOMPARE(cells.first().size(), 1);

        setReport({{s.column, "   "}});
        (probe.*s.getter)(1, cells);
        // A report with a blank text still adds a cell, holding an empty string, so there are now
        // two.
        QCOMPARE(texts(cells), (QStringList{QStringLiteral("Decke EG betoniert"), QString()}));

        (probe.*s.getter)(99, cells);
        // A report that does not exist adds no cell at all; the count stays at the two from
        // before.
        QCOMPARE(cells.size(), 2);
        QVERIFY(dialogs.calls().isEmpty());
    }

    void printFlags_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("flag");
        QTest::newRow("notice 1") << "print_notice" << 1 << 1 << true;
        QTest::newRow("notice 0") << "print_notice" << 0 << 1 << false;
        // Report 1 has the flag set, but the question is about report 99: without a row the answer
        // is false.
        QTest::newRow("notice, no report") << "print_notice" << 1 << 99 << false;
        QTest::newRow("telephone 1") << "print_telephone_notice" << 1 << 1 << true;
        QTest::newRow("telephone 0") << "print_telephone_notice" << 0 << 1 << false;
    }

    void printFlags()
    {
        QFETCH(QString, column);
        QFETCH(int, value);
        QFETCH(int, id);
        QFETCH(bool, flag);
        projectfixture::execute(m_project->document(),
                                {QStringLiteral("UPDATE entry SET %1 = %2 WHERE id = 1").arg(column).arg(value)});
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        const bool result = column == QLatin1String("print_notice") ? probe.get_printStatus4Notice(id)
                                                                    : probe.get_printStatus4TelephoneNotice(id);
        QCOMPARE(result, flag);
        QVERIFY(dialogs.calls().isEmpty());
    }

    // Takes the table away under the getters and expects exactly one message from each call,
    // naming the class and the function, and a neutral result in place of data.
    void failedStatementsAreReported()
    {
        QSqlQuery hide(VLXDocument::database());
        // With the table renamed, the statements on entry fail, whereas an unknown id merely finds
        // no row.
        QVERIFY(hide.exec(QStringLiteral("ALTER TABLE entry RENAME TO entry_hidden")));
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        probe.m_currentEntryId = 1;
        QStringList called;

        for (const Section &s : Sections) {
            // One answer for each expected dialog, queued before the call that brings it up.
            dialogs.answer(QMessageBox::Ok);
            CWlTextColumn cells;
            (probe.*s.getter)(1, cells);
            QVERIFY(cells.isEmpty());
            called << QLatin1String(s.name);
        }
        // Four answers for the four calls that follow, one each.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok).answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QVERIFY(!probe.get_printStatus4Notice(1));
        QVERIFY(!probe.get_printStatus4TelephoneNotice(1));
        QCOMPARE(probe.get_report_number(), QStringLiteral("Baubericht-Nr.: "));
        QCOMPARE(probe.get_inspection_datime(), QStringLiteral("Baubegehung vom "));
        // The names have to be listed in the order of the calls above, since message i is compared
        // with name i. The seven sections and these four make eleven.
        called << "get_printStatus4Notice" << "get_printStatus4TelephoneNotice" << "get_report_number"
               << "get_inspection_datime";
        // The table gets its name back before the messages are checked, so that a mismatch in
        // their wording does not leave the following tests without it.
        QVERIFY(hide.exec(QStringLiteral("ALTER TABLE entry_hidden RENAME TO entry")));

        QCOMPARE(dialogs.calls().size(), called.size());
        for (int i = 0; i < called.size(); ++i) {
            const QString text = dialogs.calls().at(i).message.text;
            // The comparison ends at "Line: " and leaves the number open, so the test does not
            // depend on where in the source the statement stands.
            QVERIFY2(text.contains(QStringLiteral("Class name: CWlPrintoutReport\nFunction name: ") + called.at(i)
                                   + QStringLiteral("\nLine: ")),
                     qPrintable(text));
        }
    }

    void timeText_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("seconds") << "07:30:15" << "07:30";
        QTest::newRow("milliseconds") << "07:30:15.000" << "07:30";
        QTest::newRow("minutes") << "16:05" << "16:05";
        // Together with the row for 00:00:59 this marks the border: the seconds are dropped first,
        // so 00:01 is a time and 59 seconds past midnight is none.
        QTest::newRow("minute past midnight") << "00:01:00" << "00:01";
        QTest::newRow("midnight") << "00:00" << "";
        QTest::newRow("midnight and seconds") << "00:00:59" << "";
        // What cannot be read as a time gives an empty text, just as midnight does.
        QTest::newRow("no time") << "sieben" << "";
        QTest::newRow("empty") << "" << "";
    }

    void timeText()
    {
        QFETCH(QString, time);
        QFETCH(QString, text);
        QCOMPARE(CWlPrintoutReport::timeText(time), text);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("weekday");
        QTest::addColumn<QString>("removal");
        QTest::addColumn<QString>("catchUp");
        QTest::newRow("monday") << "2012-03-05" << "Montag, 05.03.12" << "Beseitigung bis: 05.03.12"
                                << "Aufarbeitung bis: 05.03.12";
        QTest::newRow("leap day") << "2024-02-29" << "Donnerstag, 29.02.24" << "Beseitigung bis: 29.02.24"
                                  << "Aufarbeitung bis: 29.02.24";
        // Only an existing date in the form year-month-day is accepted. The 30th of February, the
        // German notation and an empty text give a null string, without the label.
        QTest::newRow("impossible") << "2010-02-30" << QString() << QString() << QString();
        QTest::newRow("german") << "05.03.2012" << QString() << QString() << QString();
        QTest::newRow("empty") << "" << QString() << QString() << QString();
        QTest::newRow("null") << QString() << QString() << QString() << QString();
    }

    void dates()
    {
        QFETCH(QString, date);
        QFETCH(QString, weekday);
        QFETCH(QString, removal);
        QFETCH(QString, catchUp);
        const QString withWeekday = CWlPrintoutReport::dateWithWeekday(date);
        QCOMPARE(withWeekday, weekday);
        // QCOMPARE takes a null and an empty QString as equal, so whether the result is null has
        // to be compared on its own.
        QCOMPARE(withWeekday.isNull(), weekday.isNull());
        QCOMPARE(CWlPrintoutReport::removalDateLabel(date), removal);
        QCOMPARE(CWlPrintoutReport::removalDateLabel(date).isNull(), removal.isNull());
        QCOMPARE(CWlPrintoutReport::catchUpDateLabel(date), catchUp);
        QCOMPARE(CWlPrintoutReport::catchUpDateLabel(date).isNull(), catchUp.isNull());
    }

    void blankCells()
    {
        // No cells at all count as empty, as do a cell without items and an item of nothing but
        // whitespace.
        QVERIFY(CWlPrintoutReport::allTextsEmpty({}));
        QVERIFY(CWlPrintoutReport::allTextsEmpty({{}, {CWlTextItem(QStringLiteral(" \n\t"))}}));
        // A single item with text is enough, even as the last one of the last cell.
        QVERIFY(!CWlPrintoutReport::allTextsEmpty(
            {{CWlTextItem()}, {CWlTextItem(), CWlTextItem(QStringLiteral("x"), QFont())}}));
    }

    // Needs no layout: the line is made from currentPage and pageCount, which are set by hand.
    void pageLineFillsBothNumbers()
    {
        ReportProbe probe;
        probe.currentPage = 2;
        probe.pageCount = 3;
        QCOMPARE(probe.pageLine(), QStringLiteral("Seite 2/3"));
    }
};

// The class is declared in this source, so its moc output has to be included here, after the
// class, for the Q_OBJECT macro to find its definitions.
WL_TEST_MAIN(TestCWlPrintoutReportFrame)
#include "tst_cwlprintoutreport_frame.moc"
