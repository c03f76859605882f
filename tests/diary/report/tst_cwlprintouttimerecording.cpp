/*
 * Runs the time recording printout against a diary project whose reports, companies and staffing
 * rows are rebuilt before each test. One group of tests calls the collecting methods directly and
 * compares the lists, cells and sums they fill in; the other prints whole lists and reads the text
 * back from the resulting PDF. Scripted dialogs and a recorded shell stand in for the user, so the
 * answers have to be queued before a print run starts. The expected sums all derive from the few
 * rows in setStaffing(), so a change there reaches most data tables below.
 */
#include "diary/document/companyoutputformats.h"
#include "diary/document/vlxdocument.h"
#include "diary/report/cwlprintouttimerecording.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/report/reportprobe.h"
#include "tests/diary/report/staffinglines.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QMultiHash>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ids 10 and 11 get a row in the company table in init(). Id 99 never does, which makes a staffing
// row that names it one of a deleted company.
const int BauGmbH = 10;
const int DachAG = 11;
const int Deleted = 99;

// An empty item still leaves its separator, so "Bau GmbH/" means two items, the second one empty.
QString cellText(const CWlTextCell &cell)
{
    QStringList texts;
    for (const CWlTextItem &item : cell)
        texts << item.text();
    return texts.join('/');
}

// Gives one string per cell, so the size of the list is also the number of table rows.
QStringList columnTexts(const CWlTextColumn &column)
{
    QStringList texts;
    for (const CWlTextCell &cell : column)
        texts << cellText(cell);
    return texts;
}

} // namespace

class TestCWlPrintoutTimeRecording : public QObject
{
    Q_OBJECT

private:
    // Opened once for the whole run and shared by the tests; only its rows are replaced in
    // between.
    std::unique_ptr<PrintingProject> m_project;
    // Replaced in init(), which deletes the previous test's folder with its files, so no test
    // finds a PDF of another.
    std::unique_ptr<QTemporaryDir> m_files;

    VLXDocument *document() const { return m_project->document(); }
    QString path(const QString &name) const { return m_files->filePath(name); }

    // Report 1 (Monday 2012-03-05): Bau GmbH, 1 mason and 1 helper, 8.5 h each. Report 2: Dach AG, one roofer
    // without hours, and a row of a deleted company, 3 persons and 5 h. Report 3: Bau GmbH again, 4 h.
    void setStaffing()
    {
        // The rows below have fixed ids, so both tables are emptied first; this also drops rows
        // that a test has added.
        projectfixture::execute(document(), {"DELETE FROM entry_workforce", "DELETE FROM entry_time_recording"});
        // The count and kind of persons stay blank here. They come from entry_time_recording,
        // whose workforce_id points to the id of one of these rows.
        projectfixture::insertRows(document(), "entry_workforce",
                                   {"id", "entry_id", "pos", "company_id", "comment", "person_count", "person_type"},
                                   {{1, 1, 1, BauGmbH, "", 0, ""},
                                    {2, 2, 1, DachAG, "", 0, ""},
                                    {3, 2, 2, Deleted, "", 0, ""},
                                    {4, 3, 1, BauGmbH, "", 0, ""}});
        // Bau GmbH has 8.5 + 8.5 = 17 h in report 1 and 4 h in report 3, 21 h in all. The roofer's
        // hours are null, not 0: he counts as a person and adds nothing to the hours.
        projectfixture::insertRows(document(), "entry_time_recording",
                                   {"id", "entry_id", "workforce_id", "person_count", "person_type", "hours"},
                                   {{1, 1, 1, 1, "Maurer", 8.5},
                                    {2, 1, 1, 1, "Helfer", 8.5},
                                    {3, 2, 2, 1, "Dachdecker", QVariant()},
                                    {4, 2, 3, 3, "Maler", 5},
                                    {5, 3, 4, 1, "Maurer", 4}});
    }

private slots:
    void initTestCase()
    {
        // The expected texts have German day names and decimal commas, such as "Montag" and
        // "8,50", so they must not depend on the machine's own locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
        // Only the third field names a column, and brackets are off, so a company prints as its
        // bare name. With other settings the expected cells such as "Bau GmbH/" would not match.
        setCompanyOutputFormat1FieldIdx1(0);
        setCompanyOutputFormat1FieldIdx2(0);
        setCompanyOutputFormat1FieldIdx3(companyOutputFieldIndex("company"));
        setCompanyOutputFormat1Field2InBrackets(false);
        setCompanyOutputFormat1Field3InBrackets(false);
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
    }

    void cleanupTestCase() { m_project.reset(); }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
        // Drops stored export settings, so that nothing saved by an earlier run or test carries
        // over into this one.
        QSettings().remove(QStringLiteral("PDFExport"));
        // The staffing rows and expected lists refer to these reports as 1, 2 and 3 in this order,
        // Monday to Wednesday. They are set before the staffing that names them.
        projectfixture::setReports(document(), {{"001", false, QDate(2012, 3, 5)},
                                                {"002", false, QDate(2012, 3, 6)},
                                                {"003", false, QDate(2012, 3, 7)}});
        projectfixture::execute(document(), {"DELETE FROM company"});
        projectfixture::insertRows(document(), "company",
                                   {"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   {{BauGmbH, 2, "", "", "", "Bau GmbH", "", "", "", "", "", "", ""},
                                    {DachAG, 2, "", "", "", "Dach AG", "", "", "", "", "", "", ""}});
        setStaffing();
    }

    // Bit 0 of the options asks for the current report alone. A false dateRange leaves the dates
    // unused, which is why those rows pass null dates.
    void reportsSelected_data()
    {
        QTest::addColumn<QBitArray>("options");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<bool>("dateRange");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<int>>("ids");

        const QDate day1(2012, 3, 5), day2(2012, 3, 6), day3(2012, 3, 7);
        QTest::newRow("all ascending") << bits({}, 3) << true << false << QDate() << QDate() << QList<int>{1, 2, 3};
        QTest::newRow("all descending") << bits({}, 3) << false << false << QDate() << QDate()
                                        << QList<int>{3, 2, 1};
        QTest::newRow("range") << bits({}, 3) << true << true << day1 << day2 << QList<int>{1, 2};
        // The range runs from the 7th back to the 5th and still selects all three days: swapped
        // bounds are put in order and do not give an empty list.
        QTest::newRow("reversed range") << bits({}, 3) << true << true << day3 << day1 << QList<int>{1, 2, 3};
        QTest::newRow("one day") << bits({}, 3) << true << true << day2 << day2 << QList<int>{2};
        // The range names only the first day, yet report 3 is expected, because it is the current
        // report given to the constructor and bit 0 outranks the range.
        QTest::newRow("current report wins") << bits({0}, 3) << true << true << day1 << day1 << QList<int>{3};
        QTest::newRow("empty range") << bits({}, 3) << true << true << QDate(2013, 1, 1) << QDate(2013, 2, 1)
                                     << QList<int>{};
    }

    void reportsSelected()
    {
        QFETCH(QBitArray, options);
        QFETCH(bool, ascending);
        QFETCH(bool, dateRange);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<int>, ids);

        QList<CWlTimeRecordingEntry> entries;
        // Report 3 is the current one. The direction is bit 1 of the second bit array; with no bit
        // set the latest report comes first.
        CWlPrintoutTimeRecording(nullptr, 3, {})
            .getEntries2Print(options, ascending ? bits({1}, 2) : bits({}, 2), dateRange, from, to, entries);
        QList<int> selected;
        for (const CWlTimeRecordingEntry &entry : entries)
            selected << entry.id;
        // Compares the order as well as the selection, which is what tells the ascending from the
        // descending row.
        QCOMPARE(selected, ids);
        // Some rows do not select report 1, and in descending order it is the last entry, so it is
        // looked up by its id.
        if (selected.contains(1))
            QCOMPARE(entries.at(selected.indexOf(1)).dateText, QStringLiteral("Montag, 05.03.12"));
    }

    // Bit 1 of the options adds the rows of deleted companies, bit 2 limits the list to the chosen
    // companies. Without bit 2 the list of companies is empty and restricts nothing.
    void staffingOfOneReport_data()
    {
        QTest::addColumn<int>("entryId");
        QTest::addColumn<QBitArray>("options");
        QTest::addColumn<QList<int>>("companies");
        QTest::addColumn<QStringList>("companyCells");
        QTest::addColumn<int>("persons");
        QTest::addColumn<double>("hours");

        QTest::newRow("two lines and sums") << 1 << bits({}, 3) << QList<int>{} << QStringList{"Bau GmbH/"} << 2
                                            << 17.0;
        // Only the roofer is left, with 1 person and 0 h. The 3 painters of company 99 go into
        // neither sum.
        QTest::newRow("deleted company left out") << 2 << bits({}, 3) << QList<int>{} << QStringList{"Dach AG/"}
                                                  << 1 << 0.0;
        // The painters now count: 1 + 3 = 4 persons and 0 + 5 = 5 h. The recorded hours are added
        // as they stand, not multiplied by the number of persons, which would give 15.
        QTest::newRow("deleted company listed without company")
            << 2 << bits({1}, 3) << QList<int>{} << QStringList{"Dach AG/", "- ohne Firmenzuordnung -/"} << 4 << 5.0;
        // The choice of companies also applies to rows without a company: although bit 1 is set,
        // only Dach AG remains.
        QTest::newRow("chosen company") << 2 << bits({1, 2}, 3) << QList<int>{DachAG} << QStringList{"Dach AG/"}
                                        << 1 << 0.0;
        // Report 1 has staffing, but none of Dach AG, so the table is empty and both sums are 0.
        QTest::newRow("filtered away") << 1 << bits({2}, 3) << QList<int>{DachAG} << QStringList{} << 0 << 0.0;
    }

    void staffingOfOneReport()
    {
        QFETCH(int, entryId);
        QFETCH(QBitArray, options);
        QFETCH(QList<int>, companies);
        QFETCH(QStringList, companyCells);
        QFETCH(int, persons);
        QFETCH(double, hours);

        CWlTextColumn companyColumn, counts, types, hourColumn;
        // Starts at a value no row expects, so a total that is left unset fails even where 0 h is
        // the right answer.
        double total = -1;
        // The persons are the return value; the cells and the hours come back through the
        // reference arguments.
        QCOMPARE(CWlPrintoutTimeRecording(nullptr, 1, {})
                     .getTimeRecordingData(entryId, companyColumn, counts, types, hourColumn, options, companies,
                                           total),
                 persons);
        QCOMPARE(total, hours);
        QCOMPARE(columnTexts(companyColumn), companyCells);
        // The right-hand columns always hold one cell per table row, one empty cell for an empty table.
        QCOMPARE(counts.size(), qMax(1, companyCells.size()));
        // The row "filtered away" uses report 1 too, but has no lines to compare, hence the check
        // on persons. In the joined texts the empty part before the last one is the blank line
        // that separates the two kinds from their sum.
        if (entryId == 1 && persons > 0) {
            QCOMPARE(columnTexts(types), QStringList{"Maurer/Helfer//Personen"});
            QCOMPARE(columnTexts(hourColumn),
                     QStringList{"8,50 Mannstunden/8,50 Mannstunden//17,00 Mannstunden"});
        }
    }

    // A record is written as text with the fields parted by blanks. "%1" stands for an id of Bau
    // GmbH that is filled in only after report 3 has been locked.
    void companyTotals_data()
    {
        QTest::addColumn<QBitArray>("options");
        QTest::addColumn<bool>("dateRange");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QStringList>("records"); // id, name, hours, first and last day

        // 21 h is 17 h of report 1 plus 4 h of the locked report 3: one record, although the two
        // reports name different company ids.
        const QString bau = QStringLiteral("%1 Bau GmbH 21 2012-03-05 2012-03-07");
        QTest::newRow("by name over a locked report") << bits({}, 3) << false << QDate()
                                                      << QStringList{bau, "11 Dach AG 0 2012-03-06 2012-03-06"};
        // Hours without a company have id 0 and an empty name, which leaves two blanks in "0  5",
        // and they stand before the named companies.
        QTest::newRow("without company first")
            << bits({1}, 3) << false << QDate()
            << QStringList{"0  5 2012-03-06 2012-03-06", bau, "11 Dach AG 0 2012-03-06 2012-03-06"};
        QTest::newRow("current report wins over the range")
            << bits({0}, 3) << true << QDate(2012, 3, 6) << QStringList{"10 Bau GmbH 17 2012-03-05 2012-03-05"};
        // The range starts on the second day, so report 1 with its 17 h drops out and Bau GmbH
        // keeps only the 4 h of report 3.
        QTest::newRow("range") << bits({}, 3) << true << QDate(2012, 3, 6)
                               << QStringList{"%1 Bau GmbH 4 2012-03-07 2012-03-07",
                                              "11 Dach AG 0 2012-03-06 2012-03-06"};
    }

    void companyTotals()
    {
        QFETCH(QBitArray, options);
        QFETCH(bool, dateRange);
        QFETCH(QDate, from);
        QFETCH(QStringList, records);

        // Report 3's rows then name a frozen copy of Bau GmbH.
        QVERIFY(document()->setEntryLocked(entryRow(document(), 3), true));
        // Staffing row 4 belongs to report 3, so its company id is now that of the frozen copy.
        const int frozen = projectfixture::queryValue("SELECT company_id FROM entry_workforce WHERE id = 4").toInt();
        // If the id had stayed the same, joining the two ids under one name would not be tested at
        // all.
        QVERIFY(frozen != BauGmbH);
        QList<CWlCompanyHours> companies;
        // Report 1 is the current one here, which gives the 17 h of the row that sets bit 0. The
        // last day is fixed at the 7th; the data rows vary only the first.
        CWlPrintoutTimeRecording(nullptr, 1, {})
            .getTimeRecordingCompanyData(options, dateRange, from, QDate(2012, 3, 7), {}, companies);
        QStringList texts;
        for (const CWlCompanyHours &record : companies)
            texts << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(record.companyId)
                         .arg(record.company)
                         .arg(record.hours)
                         .arg(record.firstDate.toString(Qt::ISODate), record.lastDate.toString(Qt::ISODate));
        // The record with 4 h rests on report 3 alone and therefore carries the frozen id. The
        // record with 21 h keeps the id of report 1's row, 10. Records without a placeholder
        // already have their final id.
        for (QString &record : records) {
            if (record.contains("%1"))
                record = record.arg(record.contains(" 4 ") ? frozen : BauGmbH);
        }
        QCOMPARE(texts, records);
    }

    // Locking report 3 gives Bau GmbH two ids again, so the single mention on the totals page
    // shows that the printed list joins them too.
    void pdfWithCompanyTotals()
    {
        QVERIFY(document()->setEntryLocked(entryRow(document(), 3), true));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = path("stunden.pdf");
        // The file dialog opens inside print(), so its answer must be waiting beforehand.
        dialogs.answerFile(pdf);
        ListRun run;
        QCOMPARE(run.print<CWlPrintoutTimeRecording>(true, "stunden.pdf"), 1);
        // A finished PDF is handed to the shell exactly once, as a local file.
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(pdf)});

        const QStringList pages = pdfPages(pdf);
        // The staffing list fills the first page and the company totals start on a page of their
        // own; the checks below make sure that neither title shows up on the other page.
        QCOMPARE(pages.size(), 2);
        const QString first = pages.at(0);
        QVERIFY2(first.contains("Baubesetzung und Stundenlisten:"), qPrintable(first));
        QVERIFY(first.contains("Baustellenbesetzung am Montag, 05.03.12:"));
        QVERIFY(first.contains("2 Personen"));
        QVERIFY(first.contains("17,00 Mannstunden"));
        QVERIFY(first.contains("Baustellenbesetzung am Mittwoch, 07.03.12:"));
        QVERIFY(!first.contains("Gesamtstunden nach Firmen:"));
        const QString totals = pages.at(1);
        QVERIFY2(totals.contains("Gesamtstunden nach Firmen:"), qPrintable(totals));
        QVERIFY(!totals.contains("Baubesetzung und Stundenlisten:"));
        QCOMPARE(totals.count("Bau GmbH"), 1);
        // Several days print as a span from first to last, a single day as "am" with its date.
        // Dach AG has one day and 0 h, which prints as words and not as a number.
        QVERIFY(totals.contains("vom 05.03.12 bis 07.03.12"));
        QVERIFY(totals.contains("21,00 Mannstunden"));
        QVERIFY(totals.contains("am 06.03.12"));
        QVERIFY(totals.contains("keine Stunden erfasst"));
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY(pages.at(i).contains(QStringLiteral("Seite %1/2").arg(i + 1)));
            QVERIFY(!pages.at(i).contains("Baubericht-Nr.:"));
        }
        // Each page has its footer once, in the footer fonts.
        QCOMPARE(footerRuns(pdf), plainFooterRuns(2));
    }

    // A row taller than a page starts under the report's heading on the heading's page and goes on line by line:
    // each count stands on the page of its person kind and man-hours.
    void tallStaffingRowContinuesUnderItsTitle()
    {
        QVector<QVariantList> lines;
        for (int i = 1; i <= 120; ++i)
            lines << QVariantList{100 + i, 1, 1, 100 + i, QStringLiteral("Kolonne%1").arg(i, 3, 10, QLatin1Char('0')),
                                  i + 0.25};
        projectfixture::insertRows(document(), "entry_time_recording",
                                   {"id", "entry_id", "workforce_id", "person_count", "person_type", "hours"}, lines);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = path("lang.pdf");
        ListRun run;
        // Leaves out the company totals, so that each page belongs to the staffing list and must
        // carry its title.
        run.companyList = 0;
        dialogs.answerFile(pdf);
        QCOMPARE(run.print<CWlPrintoutTimeRecording>(true, QString()), 1);
        const QStringList pages = pdfPages(pdf);
        // With three pages or more there is at least one in the middle that the row fills without
        // starting or ending there.
        QVERIFY(pages.size() >= 3);
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages.at(i).contains("Baubesetzung und Stundenlisten:"), qPrintable(pages.at(i)));
            QVERIFY(pages.at(i).contains(QStringLiteral("Seite %1/%2").arg(i + 1).arg(pages.size())));
            QVERIFY(!pages.at(i).contains("Baubericht-Nr.:"));
        }
        const QMultiHash<QString, int> pageOf = reporttests::pagesOfWords(pdf);
        // Comparing the whole list of pages checks two things: the report's heading is not
        // repeated on later pages, and the first lines of the row stand on page 1 with it.
        QCOMPARE(pageOf.values("05.03.12:"), QList<int>{1});
        QCOMPARE(pageOf.values("Helfer"), QList<int>{1});
        // An empty text means that no line has its count, kind and hours on different pages;
        // otherwise the text becomes the failure message.
        const QString apart = reporttests::staffingLineApart(pageOf, 120);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }

    // Reports without staffing print the list's page with its title and the project's head, as a list with some.
    void reportsWithoutStaffingPrintTheHead()
    {
        // The reports themselves remain, so the run still has something to print and returns 1,
        // unlike a range without reports.
        projectfixture::execute(document(), {"DELETE FROM entry_time_recording", "DELETE FROM entry_workforce"});
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = path("ohne.pdf");
        ListRun run;
        run.companyList = 0;
        dialogs.answerFile(pdf);
        QCOMPARE(run.print<CWlPrintoutTimeRecording>(true, QString()), 1);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages.first().contains("Baubesetzung und Stundenlisten:") && pages.first().contains("Seite 1/1"),
                 qPrintable(pages.first()));
        QVERIFY(!pages.first().contains("Baustellenbesetzung am"));
    }

    void printerGetsTheSamePages()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString printed = path("drucker.pdf");
        // Sends the dialog's printer to a file before accepting, so the pages meant for paper can
        // be read back like an exported PDF.
        dialogs.answerDialog([&printed](QDialog *dialog) {
            qobject_cast<QPrintDialog *>(dialog)->printer()->setOutputFileName(printed);
            return int(QDialog::Accepted);
        });
        ListRun run;
        QCOMPARE(run.print<CWlPrintoutTimeRecording>(false, QString()), 1);
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QPrintDialog"));
        // Opening the result belongs to the PDF export; a print on the printer leaves the shell
        // alone.
        QVERIFY(shell.openedUrls.isEmpty());
        const QStringList pages = pdfPages(printed);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains("Baubesetzung und Stundenlisten:"));
        QVERIFY(pages.at(1).contains("Gesamtstunden nach Firmen:"));

        // Cancelling the print dialog gives 0, the same result as a run without reports.
        dialogs.answerDialog(int(QDialog::Rejected));
        QCOMPARE(run.print<CWlPrintoutTimeRecording>(false, QString()), 0);
    }

    void noReportAsksNothingElse()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        dialogs.answer(QMessageBox::Ok);
        ListRun run;
        // All reports are from March 2012, so January 2013 selects none of them.
        run.dateRange = true;
        run.from = QDate(2013, 1, 1);
        run.to = QDate(2013, 1, 31);
        QCOMPARE(run.print<CWlPrintoutTimeRecording>(true, path("leer.pdf")), 0);
        // The message is the only dialog: the run ends before a file name is asked for, and the
        // folder stays empty.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(describedBox(dialogs.calls().first()),
                 QStringLiteral("information, no parent | Baubesetzung drucken | "
                                "Der ausgewählte Datumsbereich enthält keine Berichte!"));
        QVERIFY(QDir(m_files->path()).isEmpty());
    }

    void pdfThatCannotBeWrittenIsNotPrinted()
    {
        // Both helpers get the same folder, so the outcome of the run is compared with the refusal
        // expected for that very place.
        QCOMPARE(unwritablePdfRun<CWlPrintoutTimeRecording>(m_files->path()), unwritablePdfRefused(m_files->path()));
    }
};

WL_TEST_MAIN(TestCWlPrintoutTimeRecording)
#include "tst_cwlprintouttimerecording.moc"
