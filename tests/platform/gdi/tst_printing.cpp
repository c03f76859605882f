/*
 * Runs print jobs through a PrintDestination and checks what comes out. A job is a function that
 * gets a paged paint device, creates a printer CDC on it, draws between StartDoc and EndDoc, and
 * returns whether it succeeded. The tests pass such jobs to run() for a PDF file, a printer or the
 * preview. PDF files are read back, and word boxes in points are compared with the logical
 * coordinates drawn, converted and moved by the page margin. Other tests look at the files left in
 * the folder after jobs that fail or are killed.
 */
#include "platform/gdi/cdc.h"
#include "platform/gdi/cfont.h"
#include "platform/gdi/cpen.h"
#include "platform/gdi/cprintinfo.h"
#include "platform/gdi/printdestination.h"
#include "tests/platform/files/killedwriter.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A word of a PDF page with its box in points from the top left corner of the paper.
struct PdfWord {
    // Counted from 1; 0 marks a word that was not found.
    int page = 0;
    QString text;
    QRectF box;
};

QVector<PdfWord> pdfWords(const QString &path)
{
    // Needs the pdftotext program on the search path; the final "-" sends its output to standard
    // output.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // Also false when the program cannot be started. The empty list then makes every word lookup
    // fail on its page or position.
    if (!process.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Matches either the start of a page or a whole word with its box, so one pass meets them in
    // document order. The text is kept as it stands in the HTML, without decoding entities.
    static const QRegularExpression tag(QLatin1String(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QVector<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            // Words that follow belong to this page until the next page tag.
            ++page;
            continue;
        }
        words.append({page, match.captured(5),
                      QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                             QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))});
    }
    return words;
}

PdfWord findWord(const QVector<PdfWord> &words, const QString &text)
{
    // The first match wins, so a text looked up should occur once in the document.
    for (const PdfWord &word : words) {
        if (word.text == text)
            return word;
    }
    return {};
}

// Within `tolerance` points of where it was drawn; says where it is when not.
bool near(double actual, double expected, double tolerance = 1.5)
{
    if (qAbs(actual - expected) < tolerance)
        return true;
    qWarning("found at %.2f, expected near %.2f", actual, expected);
    return false;
}

// 2000 twips are 100 points.
constexpr double PointsPerTwip = 1.0 / 20;
// 100 units, or 10 mm, are 28.35 points.
constexpr double PointsPerTenthMillimetre = 72 / 254.0;
// Logical coordinates start at the printable area while word boxes start at the paper's edge, so
// expected positions add this.
constexpr double MarginPoints = 10;   // the printable area of Qt's default page layout

// Two pages as the calculators print them: twips on the first, tenths of a millimetre on the second.
bool drawTwoPages(QPagedPaintDevice *device, CPrintInfo *info)
{
    CDC dc;
    if (!dc.CreatePrinterDC(device) || dc.StartDoc("Testdruck") <= 0)
        return false;
    CFont font;
    // The height is read in the units of the page it is used on: 200 twips on page 1, a character
    // height of 10 points.
    font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS,
                    PROOF_QUALITY, FF_ROMAN | DEFAULT_PITCH, "Arial");
    CFont heading;
    // Positive, so 45 tenths of a millimetre are the height of the whole cell on page 2.
    heading.CreateFont(45, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS,
                       PROOF_QUALITY, FF_ROMAN, "Arial");
    CFont *previousFont = dc.SelectObject(&font);
    CPen pen(PS_SOLID, 7, RGB(105, 105, 105));
    CPen *previousPen = dc.SelectObject(&pen);
    // Both ends of the range are printed.
    for (UINT page = info->GetFromPage(); page <= info->GetToPage(); ++page) {
        info->m_nCurPage = page;
        // The mode must be set before DPtoLP below, which converts into its units.
        dc.SetMapMode(page == 1 ? MM_TWIPS : MM_LOMETRIC);
        dc.StartPage();
        // The printable area in device pixels, turned into logical units by the next call. As y
        // grows upwards, bottom becomes negative.
        info->m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&info->m_rectDraw);
        const CRect &area = info->m_rectDraw;
        if (page == 1) {
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            dc.TextOut(2000, -2000, "Eingabe");
            dc.DrawText("rechts", CRect(2000, -2500, 8580, -2720), DT_RIGHT);
        } else {
            dc.SelectObject(&heading);
            dc.SetTextAlign(TA_LEFT | TA_BASELINE);
            // Moving down the page means subtracting from top. The baseline alignment puts the
            // foot of the letters at this height, not the top of the cell.
            dc.TextOut(area.left + 100, area.top - 152, "Baukostenermittlung:");
            dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
            dc.TextOut(area.right - 100, area.top - 266, "Bauherr:");
            dc.MoveTo(area.left + 100, area.top - 380);
            dc.LineTo(area.right - 100, area.top - 380);
        }
        dc.EndPage();
    }
    // Pen and fonts are declared after the context and are destroyed first, so they are taken out
    // of it here.
    dc.SelectObject(previousPen);
    dc.SelectObject(previousFont);
    return dc.EndDoc() > 0;
}

} // namespace

// Paper output: PDF files read back with poppler, the drawing rectangle of a page, the preview and
// the page range of a print job.
class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void pdfHoldsThePagesWhereTheyWereDrawn()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("druck.pdf"));
        CPrintInfo info;
        info.SetMaxPage(2);
        info.m_destination.setPdfFile(path);
        QVERIFY(info.m_destination.run([&info](QPagedPaintDevice *device) { return drawTwoPages(device, &info); }));

        QCOMPARE(tests::PdfText::pageCount(path), 2);
        const QString text = tests::PdfText::text(path);
        QVERIFY(text.contains(QLatin1String("Eingabe")));
        QVERIFY(text.contains(QLatin1String("Baukostenermittlung:")));

        const QVector<PdfWord> words = pdfWords(path);
        const PdfWord input = findWord(words, QStringLiteral("Eingabe"));
        QCOMPARE(input.page, 1);
        // 10 + 2000 / 20 gives 110 points from the edge of the paper.
        QVERIFY(near(input.box.left(), MarginPoints + 2000 * PointsPerTwip));
        QVERIFY(near(input.box.top(), MarginPoints + 2000 * PointsPerTwip));
        // Character height 200 twips is 10 points, the cell 11.2.
        QVERIFY(near(input.box.height(), 11.2));
        const PdfWord right = findWord(words, QStringLiteral("rechts"));
        // DT_RIGHT ends the text at the rectangle's right side: 10 + 8580 / 20 is 439 points.
        QVERIFY(near(right.box.right(), MarginPoints + 8580 * PointsPerTwip));

        const PdfWord title = findWord(words, QStringLiteral("Baukostenermittlung:"));
        QCOMPARE(title.page, 2);
        QVERIFY(near(title.box.left(), MarginPoints + 100 * PointsPerTenthMillimetre));
        // 152 units are 43.1 points, so the baseline is expected at 53.1. The box reports no
        // baseline, hence the check that it lies between top and bottom.
        const double baseline = MarginPoints + 152 * PointsPerTenthMillimetre;
        QVERIFY(title.box.top() < baseline && title.box.bottom() > baseline);
        // A cell height of 4.5 mm.
        QVERIFY(near(title.box.height(), 45 * PointsPerTenthMillimetre, 1));
        const PdfWord owner = findWord(words, QStringLiteral("Bauherr:"));
        const double paperWidth = 210 / 25.4 * 72;
        // A4 is 595.3 points wide; less the margin of 10 and 28.3 for 100 units, the text ends at
        // about 556.9.
        QVERIFY(near(owner.box.right(), paperWidth - MarginPoints - 100 * PointsPerTenthMillimetre));
        QVERIFY(!QFile::exists(path + QLatin1String(".tmp")));
    }

    void pageRectangleComesFromThePrintableArea()
    {
        QTemporaryDir folder;
        PrintDestination destination;
        destination.setPdfFile(folder.filePath(QStringLiteral("seite.pdf")));
        CRect rectDraw;
        int offset = 0;
        int resolution = 0;
        bool printing = false;
        // Device values are carried out through captured variables and checked after run() has
        // returned.
        QVERIFY(destination.run([&](QPagedPaintDevice *device) {
            CDC dc;
            dc.CreatePrinterDC(device);
            printing = dc.IsPrinting();
            resolution = dc.GetDeviceCaps(LOGPIXELSX);
            offset = dc.GetDeviceCaps(PHYSICALOFFSETX);
            dc.SetMapMode(MM_LOMETRIC);
            rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
            dc.DPtoLP(&rectDraw);
            // The page stays empty; the job still has to go through all its steps to report
            // success.
            dc.StartDoc("Seite");
            dc.StartPage();
            dc.EndPage();
            return dc.EndDoc() > 0;
        }));
        QVERIFY(printing);
        QCOMPARE(resolution, 1200);
        // The 10 point margin at 1200 dpi: 10 / 72 * 1200 is 166.7, rounded to 167.
        QCOMPARE(offset, 167);
        // A4 less 10 points on every side, in tenths of a millimetre, y growing upwards.
        QCOMPARE(rectDraw.left, 0);
        QCOMPARE(rectDraw.top, 0);
        // 20 points are 70.6 units, so 2100 leaves 2029.4 and 2970 leaves 2899.4. The tolerance of
        // 2 is in these units here, not in points.
        QVERIFY(near(rectDraw.right, 2029, 2));
        QVERIFY(near(rectDraw.bottom, -2899, 2));
    }

    void failedJobLeavesAnExistingFileAlone()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("alt.pdf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        PrintDestination destination;
        destination.setPdfFile(path);
        // The job has already drawn on a page when it aborts, and its false result must become the
        // result of run().
        QVERIFY(!destination.run([](QPagedPaintDevice *device) {
            CDC dc;
            dc.CreatePrinterDC(device);
            dc.StartDoc("abgebrochen");
            dc.StartPage();
            dc.TextOut(0, 0, "halb");
            dc.AbortDoc();
            return false;
        }));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        // The old file is the sole entry, so the aborted job leaves no partial file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"alt.pdf"});

        // The folder "fehlt" does not exist, so run() must fail although the job itself reports
        // success.
        destination.setPdfFile(folder.filePath(QStringLiteral("fehlt/neu.pdf")));
        QVERIFY(!destination.run([](QPagedPaintDevice *) { return true; }));
    }

    // A job killed while its file is written leaves that file, which the next job into the same file removes.
    void killedJobLeavesNothingAfterTheNext()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("seite.pdf"));
        // Each call builds a fresh destination for the same path, as a new print job would.
        const auto job = [&path] {
            PrintDestination destination;
            destination.setPdfFile(path);
            return destination.run([](QPagedPaintDevice *device) {
                CDC dc;
                dc.CreatePrinterDC(device);
                dc.StartDoc("Seite");
                dc.StartPage();
                dc.TextOut(0, 0, "Seite");
                dc.EndPage();
                return dc.EndDoc() > 0;
            });
        };
        QCOMPARE(tests::KilledWriter::nextWriteClearsUp(folder.path(), job), QString());
        // Hidden files are listed as well, so a leftover whose name starts with a dot would also
        // be noticed.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"seite.pdf"});
        QCOMPARE(tests::PdfText::pageCount(path), 1);
    }

    void printerSetToAFileWritesAPdf()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("datei.pdf"));
        CPrintInfo info;
        info.SetMaxPage(1);
        // QPrinter switches to PDF output for a file name ending in .pdf, while the destination's
        // kind remains Printer.
        info.m_destination.printer()->setOutputFileName(path);
        QCOMPARE(info.m_destination.kind(), PrintDestination::Kind::Printer);
        QVERIFY(info.m_destination.run([&info](QPagedPaintDevice *device) { return drawTwoPages(device, &info); }));
        // The maximum of one page ends the drawing loop after page 1.
        QCOMPARE(tests::PdfText::pageCount(path), 1);
    }

    void previewRunsTheJobOnItsPages()
    {
        tests::ScriptedDialogs dialogs;
        int previewPages = 0;
        dialogs.answerDialog([&previewPages](QDialog *dialog) {
            auto *preview = dialog->findChild<QPrintPreviewWidget *>();
            // For a dialog without a preview the count stays 0, and the comparison below fails.
            if (!preview)
                return int(QDialog::Accepted);
            // Makes the preview run the job, so that the pages exist before they are counted.
            preview->updatePreview();
            previewPages = preview->pageCount();
            // Closing the preview without printing still counts as success for run().
            return int(QDialog::Rejected);
        });
        CPrintInfo info;
        info.SetMaxPage(2);
        info.m_bPreview = true;
        info.m_destination.setPreview();
        QVERIFY(info.m_destination.run([&info](QPagedPaintDevice *device) { return drawTwoPages(device, &info); }));
        QCOMPARE(previewPages, 2);
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QPrintPreviewDialog"));
    }

    void printInfoKeepsTheRangeInsideItsPages_data()
    {
        QTest::addColumn<uint>("maxPage");
        QTest::addColumn<uint>("from");
        QTest::addColumn<uint>("to");
        QTest::addColumn<uint>("firstPrinted");
        QTest::addColumn<uint>("lastPrinted");
        // From and to both 0 stand for the whole document. The u suffix is needed because QTest
        // stops when a value's type differs from that of its column.
        QTest::newRow("all of one page") << 1u << 0u << 0u << 1u << 1u;
        QTest::newRow("all of two pages") << 2u << 0u << 0u << 1u << 2u;
        QTest::newRow("second page only") << 2u << 2u << 2u << 2u << 2u;
        // Asking for pages 1 to 5 of a single page is cut down to 1 to 1.
        QTest::newRow("range beyond the pages") << 1u << 1u << 5u << 1u << 1u;
    }

    void printInfoKeepsTheRangeInsideItsPages()
    {
        QFETCH(uint, maxPage);
        QFETCH(uint, from);
        QFETCH(uint, to);
        QFETCH(uint, firstPrinted);
        QFETCH(uint, lastPrinted);
        CPrintInfo info;
        QCOMPARE(info.GetMinPage(), 1u);
        info.SetMaxPage(maxPage);
        info.SetPrintRange(from, to);
        QCOMPARE(info.GetFromPage(), firstPrinted);
        QCOMPARE(info.GetToPage(), lastPrinted);
    }
};

WL_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
