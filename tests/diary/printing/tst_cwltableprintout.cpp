/*
 * Checks the defect list printout, and the static helpers beneath it, from column widths, filter
 * and time texts to sort order, by comparing results with worked values and by printing real PDF
 * files and reading them back. A printing test first queues the answers for the dialogs and sets
 * up a shell recorder, then fills the rows of a list and prints it, and at the end reads words,
 * pages and opened files. The answers must be queued before the print call, which asks for the
 * target file while it runs. One project is opened for the whole run and shared by the tests,
 * while the folder for the files is new for every test and data row.
 */
#include "diary/printing/cwlconfig.h"
#include "diary/printing/cwlmangelprintout.h"
#include "diary/printing/cwltexts.h"
#include "diary/printing/tablerowcomparators.h"
#include "platform/ui/waitbox.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/openedlist.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"
#include "tests/support/waitboxhand.h"

#include <QBitArray>
#include <QDir>
#include <QFontMetricsF>
#include <QLocale>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using Defects = OpenedList<CWlMangelPrintout>;
// Shares of the width for the four columns, adding up to 1. The allocation row "first of four
// short" works with the same values.
const double DefectShares[] = {0.28, 0.28, 0.2, 0.24};

// Builds the six cells the way the comparators expect them: the company in cell 1 and the bare
// date in cell 4. Cell 2 repeats the date behind its label for print, and stays empty when the
// date has no text, so that no label stands alone.
TableRow defectRow(const QString &text, const QString &company = QString(), const QDate &date = QDate())
{
    const QString dateText = CWlTablePrintout::dateText(date);
    return {text, company, dateText.isEmpty() ? QString() : QStringLiteral("Erfasst am: ") + dateText, QString(),
            dateText, QString()};
}

// Packs the sort order as sortRows() takes it: bit 0 chooses date over company, bit 1 ascending
// over descending. Both bits start out false, which means company, descending.
QBitArray order(bool byDate, bool ascending)
{
    QBitArray bits(2);
    bits.setBit(0, byDate);
    bits.setBit(1, ascending);
    return bits;
}

// The PDF lands in the file that the scripted dialog answers with, not necessarily at this path:
// one caller passes an empty string, another the bare name "Maengel".
void printDefects(Defects &list, const QString &path)
{
    list.printTable(true, path, DefectShares[0], DefectShares[1], DefectShares[2], DefectShares[3]);
}

// The available width of a four-column table on the PDF page, found by printing a short table.
int availableWidth(const QString &folder)
{
    // Both helpers end with this function, so a caller can set up its own dialogs and recorder
    // afterwards.
    tests::ScriptedDialogs dialogs;
    tests::ShellRecorder shell;
    dialogs.answerFile(folder + QStringLiteral("/probe.pdf"));
    Defects probe(nullptr, 1);
    probe.rows << defectRow(QStringLiteral("kurz"));
    printDefects(probe, QString());
    // Four columns have three gaps between them, which are not available to the text.
    return probe.contentWidth - 3 * printoutColumnSpacing;
}

// A failing QCOMPARE returns from this helper only. The calling test is marked as failed but goes
// on with its next line.
void compareBox(const tests::RecordedDialog &box, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QCOMPARE(box.message.icon, icon);
    QCOMPARE(box.message.title, title);
    QCOMPARE(box.message.text, text);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and feeds a slot from the one
// of the same name ending in _data. init() runs before every data row as well, not just once for a
// function.
class TestCWlTablePrintout : public QObject
{
    Q_OBJECT

private:
    // Opened once for the run. A test that writes to it, as the one on lists without entries does
    // with the headline, leaves the change to the tests after it.
    std::unique_ptr<PrintingProject> m_project;
    // Replaced in init(). Assigning the new folder destroys the old object, and QTemporaryDir then
    // deletes its folder with the PDFs in it.
    std::unique_ptr<QTemporaryDir> m_files;

    QString path(const QString &name) const { return m_files->filePath(name); }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // Affects QLocale objects made by default construction from here on, so it comes before
        // the project is opened. cleanupTestCase() takes it back.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
    }

    void cleanupTestCase()
    {
        m_project.reset();
        QLocale::setDefault(QLocale::system());
    }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
    }

    // A column whose share is smaller than its minimum gets the minimum, and the others divide
    // what is left in proportion to their shares. Widths are cut to whole numbers, so their sum
    // may fall a little short of the available width.
    void allocation_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<QVector<int>>("minimum");
        QTest::addColumn<QVector<double>>("shares");
        QTest::addColumn<QVector<int>>("widths");

        // A quarter of 1500 is 375, too little for the 500 of the second column. It takes 500, and
        // the remaining 1000 is split three ways: 333.3 becomes 333.
        QTest::newRow("one short of four, the rest shares again")
            << 1500 << QVector<int>{100, 500, 100, 100} << QVector<double>{.25, .25, .25, .25}
            << QVector<int>{333, 500, 333, 333};
        // 40 % of 1000 is 400, below 450 twice. Both columns take 450, and the third gets the last
        // 100, which still covers its minimum of 50.
        QTest::newRow("all but one short") << 1000 << QVector<int>{450, 450, 50} << QVector<double>{.4, .4, .2}
                                           << QVector<int>{450, 450, 100};
        // The minimums add up to 1000 and exceed the 900 available, which is answered with an
        // empty vector instead of widths.
        QTest::newRow("minimums too wide") << 900 << QVector<int>{100, 100, 800} << QVector<double>{.4, .4, .2}
                                           << QVector<int>();
        // The first column would get 560 and takes 600. The other 1400 is shared at .28, .2 and
        // .24 of .72, giving 544.4, 388.9 and 466.7; the result 388 shows that fractions are cut,
        // not rounded.
        QTest::newRow("first of four short") << 2000 << QVector<int>{600, 100, 100, 100}
                                             << QVector<double>{.28, .28, .2, .24}
                                             << QVector<int>{600, 544, 388, 466};
        QTest::newRow("none short") << 1000 << QVector<int>{100, 100, 100} << QVector<double>{.4, .4, .2}
                                    << QVector<int>{400, 400, 200};
        QTest::newRow("two columns, second short") << 1000 << QVector<int>{100, 700} << QVector<double>{.5, .5}
                                                   << QVector<int>{300, 700};
        // The shares give 600 and 400 to columns that need 700 and 500. After these minimums 800
        // is left, split 3 to 2 into 480 and 320.
        QTest::newRow("two short of four, the rest recurse")
            << 2000 << QVector<int>{700, 100, 500, 100} << QVector<double>{.3, .3, .2, .2}
            << QVector<int>{700, 480, 500, 320};
    }

    void allocation()
    {
        QFETCH(int, available);
        QFETCH(QVector<int>, minimum);
        QFETCH(QVector<double>, shares);
        QFETCH(QVector<int>, widths);
        using Allocation = QVector<int> (*)(int, const QVector<int> &, const QVector<double> &);
        // The number of minimums selects the variant. A length other than 2 or 3 ends up at the
        // four-column one, so a new data row must have two, three or four entries.
        const Allocation allocate = minimum.size() == 2   ? CWlTablePrintout::allocateColumns2
                                    : minimum.size() == 3 ? CWlTablePrintout::allocateColumns3
                                                          : CWlTablePrintout::allocateColumns4;
        const QVector<int> allocated = allocate(available, minimum, shares);
        QCOMPARE(allocated, widths);
    }

    void filterAndTime()
    {
        // The filter begins with " AND ", so it can be appended to a condition that already
        // stands. An empty list of companies gives an empty string and thus no restriction.
        QCOMPARE(CWlTablePrintout::companyFilter(QStringLiteral("entry_progress"), {12}),
                 QStringLiteral(" AND entry_progress.company_id IN (12)"));
        QCOMPARE(CWlTablePrintout::companyFilter(QStringLiteral("entry_task"), {3, 7}),
                 QStringLiteral(" AND entry_task.company_id IN (3,7)"));
        QCOMPARE(CWlTablePrintout::companyFilter(QStringLiteral("entry_task"), {}), QString());
        QCOMPARE(CWlTablePrintout::formatTime(QStringLiteral("23:05:00")), QStringLiteral("23:05"));
        QCOMPARE(CWlTablePrintout::formatTime(QStringLiteral("07:30:00")), QStringLiteral("07:30"));
        // Midnight counts as no time given: it yields the same empty text as an unreadable or
        // missing time.
        QCOMPARE(CWlTablePrintout::formatTime(QStringLiteral("00:00:00")), QString());
        QCOMPARE(CWlTablePrintout::formatTime(QStringLiteral("abc")), QString());
        QCOMPARE(CWlTablePrintout::formatTime(QString()), QString());
    }

    void sorting_data()
    {
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("companies");
        // "beta" and "Beta" count as the same company, since letter case does not decide. The
        // earlier date comes first between them, and this does not turn round with the direction,
        // so the pair stands the same way in the next row.
        QTest::newRow("company ascending") << false << true << QStringList{"", "alpha", "beta", "Beta"};
        QTest::newRow("company descending") << false << false << QStringList{"beta", "Beta", "alpha", ""};
        // The dates run from 5 March (alpha) over 3 March (Beta) and 2 March (no company) to 1
        // March (beta).
        QTest::newRow("date descending") << true << false << QStringList{"alpha", "Beta", "", "beta"};
        QTest::newRow("date ascending") << true << true << QStringList{"beta", "", "Beta", "alpha"};
    }

    void sorting()
    {
        QFETCH(bool, byDate);
        QFETCH(bool, ascending);
        QFETCH(QStringList, companies);
        Defects list(nullptr, 1);
        // defectRow() fills its cells by position, so these indexes must agree with it before the
        // sorted result means anything.
        QCOMPARE(CWlTablePrintout::dateCell, 4);
        QCOMPARE(CWlTablePrintout::companyCell, 1);
        list.rows = {defectRow("a", "", QDate(2024, 3, 2)), defectRow("b", "beta", QDate(2024, 3, 1)),
                     defectRow("c", "Beta", QDate(2024, 3, 3)), defectRow("d", "alpha", QDate(2024, 3, 5))};
        list.sortRows(order(byDate, ascending));
        QStringList sorted;
        for (const TableRow &row : qAsConst(list.rows))
            sorted << row.at(1);
        QCOMPARE(sorted, companies);
    }

    void invalidDateSortsFirst()
    {
        Defects list(nullptr, 1);
        const TableRow undated = defectRow("ohne", "x");
        const TableRow dated = defectRow("mit", "x", QDate(1990, 1, 1));
        // A row without a date counts as earlier than any dated one, even one of 1990: it comes
        // first ascending and last descending.
        QVERIFY(compareDateAsc(undated, dated));
        QVERIFY(!compareDateAsc(dated, undated));
        QVERIFY(compareDateDesc(dated, undated));
        // Both rows have company "x", so the date decides, and it does so ascending for either
        // direction of the company order.
        QVERIFY(compareCompanyAsc(undated, dated));
        QVERIFY(compareCompanyDesc(undated, dated));
        // A row must not come before itself. Sorting algorithms such as std::sort rely on this
        // strict order and may misbehave without it.
        QVERIFY(!compareCompanyAsc(undated, undated));
    }

    void splitRowContinuesOnNextPage()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Maengel.pdf"));
        dialogs.answerFile(target);
        Defects list(nullptr, 1);
        // The short rows take up part of page 1, so that the long row after them starts there and
        // has to be split.
        for (int i = 1; i <= 24; ++i)
            list.rows << defectRow(QStringLiteral("Kurz%1").arg(i), QStringLiteral("Firma"), QDate(2024, 3, 1));
        QStringList lines;
        // Two digits with a leading zero give the lines one length, so the number can be cut out
        // below with mid(6).
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("Zeile %1").arg(i, 2, 10, QLatin1Char('0'));
        // An empty line after the second keeps its room.
        const QString text = lines.mid(0, 2).join(QLatin1Char('\n')) + QStringLiteral("\n\n")
                             + lines.mid(2).join(QLatin1Char('\n'));
        list.rows << defectRow(text, QStringLiteral("Firma"), QDate(2024, 3, 2));
        printDefects(list, QStringLiteral("Maengel"));

        QCOMPARE(dialogs.calls().size(), 1);
        // The list was given only a bare name, so the opened file shows that the dialog's answer
        // decided the target.
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(target)});
        QCOMPARE(tests::PdfText::pageCount(target), 2);
        const QStringList pages = pdfPages(target);
        QCOMPARE(pages.size(), 2);
        const QString title = CWlTexts::instance()->text(14);
        QVERIFY(pages.at(0).contains(title));
        QVERIFY(pages.at(1).contains(title));
        QVERIFY(pages.at(1).contains(QStringLiteral("Seite 2/2")));
        QVERIFY(pages.at(0).contains(QStringLiteral("Zeile 01")));
        QVERIFY2(pages.at(1).contains(QStringLiteral("Zeile 40")), qPrintable(pages.at(1)));

        // Every line once, in order, on one of the two pages; page 2 starts below its header.
        const QVector<tests::PdfWord> words = tests::PdfText::words(target);
        QVector<int> pageOf;
        QVector<double> tops;
        double titleTop = -1;
        double firstLineTop = -1;
        // Stops one word early because the number of a line is read from the word after "Zeile".
        for (int i = 0; i + 1 < words.size(); ++i) {
            // Remembers the first title on page 2 only. The comparison is with a single word, so
            // it finds the title only as long as that has no space in it.
            if (words.at(i).page == 2 && words.at(i).text == title && titleTop < 0)
                titleTop = words.at(i).box.top();
            if (words.at(i).text != QLatin1String("Zeile"))
                continue;
            // The size of pageOf is the index of the line expected next. With three lines found,
            // lines.at(3) is "Zeile 04", and mid(6) leaves "04". A lost, doubled or swapped line
            // breaks the match here.
            QCOMPARE(words.at(i + 1).text, lines.at(pageOf.size()).mid(6));
            if (words.at(i).page == 2 && firstLineTop < 0)
                firstLineTop = words.at(i).box.top();
            pageOf << words.at(i).page;
            tops << words.at(i).box.top();
        }
        QCOMPARE(pageOf.size(), 40);
        // Sorted page numbers mean that no line returns to page 1 after the row has gone on to
        // page 2.
        QVERIFY(std::is_sorted(pageOf.cbegin(), pageOf.cend()));
        QCOMPARE(pageOf.first(), 1);
        QCOMPARE(pageOf.last(), 2);
        QVERIFY(titleTop >= 0 && firstLineTop > titleTop);
        // The first two lines give the normal distance. The empty line between the second and
        // third makes theirs about twice as large, and the factor 1.5 separates the two cases with
        // some tolerance.
        const double lineGap = tops.at(1) - tops.at(0);
        QVERIFY(lineGap > 0);
        QVERIFY2(tops.at(2) - tops.at(1) > 1.5 * lineGap, qPrintable(QString::number(tops.at(2) - tops.at(1))));
    }

    void longParagraphSpreadsOverPages()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Lang.pdf"));
        dialogs.answerFile(target);
        QStringList words;
        // With four digits no word is the beginning of another, so a count of 1 for the first and
        // last word shows that neither was lost or printed again at a page break.
        for (int i = 1; i <= 6000; ++i)
            words << QStringLiteral("Wort%1").arg(i, 4, 10, QLatin1Char('0'));
        Defects list(nullptr, 1);
        // The second row shows that printing goes on with the next entry after a row that fills
        // several pages.
        list.rows << defectRow(words.join(QLatin1Char(' ')), QStringLiteral("Firma"), QDate(2024, 3, 1))
                  << defectRow(QStringLiteral("Danach"), QStringLiteral("Firma"), QDate(2024, 3, 1));
        printDefects(list, target);

        const int pages = tests::PdfText::pageCount(target);
        QVERIFY2(pages > 2, qPrintable(QString::number(pages)));
        const QString text = tests::PdfText::text(target);
        QCOMPARE(text.count(QStringLiteral("Wort0001")), 1);
        QCOMPARE(text.count(QStringLiteral("Wort6000")), 1);
        QCOMPARE(text.count(QStringLiteral("Danach")), 1);
        // arg() replaces both %1, so with five pages this looks for "Seite 5/5", the footer of the
        // last page.
        QVERIFY(text.contains(QStringLiteral("Seite %1/%1").arg(pages)));
    }

    // A word too wide for its column even at 6 points breaks inside the column: the table keeps its font, and
    // the PDF holds the whole word, no text over another, and no box.
    void tooWideWordBreaksInsideItsColumn_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("company");
        QTest::newRow("token wider than the table") << QString(400, QLatin1Char('W')) << QStringLiteral("Firma");
        // The word has 50 letters, and four of them make exactly 200.
        QTest::newRow("company name of 200 letters")
            << QStringLiteral("Risse im Putz")
            << QStringLiteral("Überlandwerksgroßbaustellenausführungsgesellschaft").repeated(4).left(200);
    }

    void tooWideWordBreaksInsideItsColumn()
    {
        QFETCH(QString, description);
        QFETCH(QString, company);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Lang.pdf"));
        dialogs.answerFile(target);
        const int configSize = CWlConfig::instance()->normalFont().pointSize();
        {
            // The list is gone at the end of this block, so the last check of the configured font
            // also covers what remains after its destruction.
            Defects list(nullptr, 1);
            list.rows << defectRow(description, company, QDate(2024, 3, 1))
                      << defectRow(QStringLiteral("Danach"), QStringLiteral("Firma"), QDate(2024, 3, 2));
            printDefects(list, target);
            QCOMPARE(list.normalFont.pointSize(), configSize);
        }
        // The question for the file is the only dialog. A table that shrinks its font would bring
        // a second one, as tableShrunkOncePrints() expects.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(target)});
        QCOMPARE(tests::PdfText::pageCount(target), 1);
        // A word broken inside its column comes back from the PDF with white space at the breaks.
        // Removing it from the printed and the expected text makes them comparable.
        const auto joined = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        const QString printed = joined(tests::PdfText::drawnText(target));
        QVERIFY2(printed.contains(joined(description)) && printed.contains(joined(company))
                     && printed.contains(QStringLiteral("Danach")),
                 qPrintable(printed));
        const QStringList overlaps = tests::PdfText::overlappingWords(target);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
        QCOMPARE(CWlConfig::instance()->normalFont().pointSize(), configSize);
    }

    // A list without entries prints its page as a list with entries does: the project's head, the list's title and
    // the footer.
    void listWithoutEntriesPrintsItsHead_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("no entries") << 0;
        QTest::newRow("one entry") << 1;
    }

    void listWithoutEntriesPrintsItsHead()
    {
        QFETCH(int, entries);
        projectfixture::execute(m_project->document(),
                                {QStringLiteral("UPDATE vlx SET headline_left = 'Bauvorhaben Lindenhof'")});
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Leer.pdf"));
        dialogs.answerFile(target);
        {
            Defects list(nullptr, 1);
            for (int i = 0; i < entries; ++i)
                list.rows << defectRow(QStringLiteral("Riss im Putz"), QStringLiteral("Firma"), QDate(2024, 3, 1));
            printDefects(list, target);
        }
        QCOMPARE(tests::PdfText::pageCount(target), 1);
        const QString text = tests::PdfText::text(target);
        // The parts are plain char literals with an umlaut among them, hence the explicit decoding
        // from UTF-8.
        for (const char *part : {"Bauvorhaben Lindenhof", "Mängelliste", "Seite 1/1"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(QString::fromUtf8(part) + " not in:\n" + text));
        QCOMPARE(text.contains(QStringLiteral("Riss im Putz")), entries > 0);
    }

    // A long list shows the wait box between its pages; "Abbrechen" ends it soon, and the file it was to replace
    // stays as it was.
    void stoppedListLeavesTheOldFile()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Alt.pdf"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alte Datei");
        old.close();
        dialogs.answerFile(target);
        Defects list(nullptr, 1);
        // So many rows keep the layout busy beyond the delay after which the wait box appears.
        // With a short list there would be nothing to click.
        for (int i = 1; i <= 20000; ++i)
            list.rows << defectRow(QStringLiteral("Mangel %1").arg(i), QStringLiteral("Firma"), QDate(2024, 3, 1));
        // Must exist before the print call, which returns only when the list is done or stopped.
        tests::WaitBoxHand hand(200);
        printDefects(list, target);
        // Read directly after the call, so that the checks below do not count as work after the
        // click.
        const qint64 workAfterClick = hand.workSinceClickMs();

        // The box was clicked while the list was laid out, so the events went on.
        QVERIFY(hand.clickedAfterMs >= platform::ui::WaitBox::ShowDelayMs);
        QVERIFY2(workAfterClick >= 0 && workAfterClick < 3000,
                 qPrintable(QStringLiteral("%1 ms of work after Abbrechen").arg(workAfterClick)));
        QVERIFY(list.stoppedByUser());
        QCOMPARE(readFile(target), QByteArray("alte Datei"));
        // Hidden files are listed too, so a partly written file left beside the old one would show
        // up here.
        QCOMPARE(QDir(m_files->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Alt.pdf"});
        QVERIFY(shell.openedUrls.isEmpty());
    }

    // Only the widest columns are lowered, to one common width, until the sum fits; narrower ones
    // keep what they have.
    void fittedWidths_data()
    {
        QTest::addColumn<QVector<int>>("widths");
        QTest::addColumn<int>("available");
        QTest::addColumn<QVector<int>>("fitted");
        QTest::newRow("fit as they are") << QVector<int>{300, 200, 100} << 600 << QVector<int>{300, 200, 100};
        // The narrow columns keep 200 and 100, which leaves 700 of 1000 for the first.
        QTest::newRow("the widest lowered") << QVector<int>{2000, 200, 100} << 1000 << QVector<int>{700, 200, 100};
        // 100 and 150 stay. The other 750 is divided between the two wide columns, 375 for either.
        QTest::newRow("two lowered to one width")
            << QVector<int>{900, 100, 1200, 150} << 1000 << QVector<int>{375, 100, 375, 150};
        // An equal part of 900 is 300, and since each column is wider than that, none keeps its
        // width.
        QTest::newRow("all lowered") << QVector<int>{500, 600, 700} << 900 << QVector<int>{300, 300, 300};
    }

    void fittedWidths()
    {
        QFETCH(QVector<int>, widths);
        QFETCH(int, available);
        QFETCH(QVector<int>, fitted);
        QCOMPARE(CWlPrintout::fittedWidths(widths, available), fitted);
    }

    void tableShrunkOncePrints()
    {
        // A token about 5 % wider than the available width at the configured size: one point less fits it.
        const QFont configFont = CWlConfig::instance()->normalFont();
        const int available = availableWidth(m_files->path());
        QVERIFY(available > 500);
        // Serves only for measuring. Font metrics count in pixels of their device, so the
        // resolution must match the unit of the available width for the comparison to hold.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(QStringLiteral("measure.pdf")));
        printer.setResolution(150);
        const QFontMetricsF metrics(configFont, &printer);
        QString token;
        // Adds letters until the token is at least 5 % too wide: for 1000 available it stops at
        // the first width of 1050 or more.
        while (metrics.horizontalAdvance(token) < available * 1.05)
            token += QLatin1Char('W');
        QFont smaller = configFont;
        smaller.setPointSize(configFont.pointSize() - 1);
        // Makes sure that one point less is enough, with 2 % to spare. From 10 to 9 points, 1050
        // shrinks to about 945, below 980. At about 15 points and above a single step would no
        // longer do, and the test would stop here.
        QVERIFY(QFontMetricsF(smaller, &printer).horizontalAdvance(token) < available * 0.98);

        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Klein.pdf"));
        // The answers are used in order, first the file and then the button of the warning.
        dialogs.answerFile(target).answer(QMessageBox::Ok);
        {
            Defects list(nullptr, 1);
            list.rows << defectRow(token, QString(), QDate(2024, 3, 1));
            printDefects(list, target);
            // The smaller font is for the print only: afterwards the list has the configured size
            // again.
            QCOMPARE(list.normalFont.pointSize(), configFont.pointSize());
        }
        QCOMPARE(dialogs.calls().size(), 2);
        compareBox(dialogs.last(), QMessageBox::Warning, QStringLiteral("Warnung"),
                   QStringLiteral("Die Tabelle konnte nicht formatiert werden.\n Die Schriftgröße wurde herabgesetzt."));
        QCOMPARE(tests::PdfText::pageCount(target), 1);
        // The token is found in one piece, so the smaller font made it fit and it was not broken
        // as in tooWideWordBreaksInsideItsColumn().
        QVERIFY(tests::PdfText::text(target).contains(token));
        QCOMPARE(CWlConfig::instance()->normalFont(), configFont);
    }
};

// The test class is declared in a .cpp file, so the code that moc generates for it has to be
// included here, after the class.
WL_TEST_MAIN(TestCWlTablePrintout)
#include "tst_cwltableprintout.moc"
