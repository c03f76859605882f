/*
 * Checks the equipment printout against a small fixed project, from the text cells and company
 * totals it computes up to the text of the PDF pages it writes. One project with its reports and
 * companies serves the whole run, while the equipment rows, the PDF settings and the output
 * directory are renewed before each test. The data tests call the printout directly and flatten
 * its cells into strings for comparison. The printing tests go through a run helper with scripted
 * dialogs and a recorder for opened files, then look at the result code, the dialog count and what
 * was written.
 */
#include "diary/document/companyoutputformats.h"
#include "diary/document/vlxdocument.h"
#include "diary/report/cwlprintoutequipment.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/report/reportprobe.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Company ids used in the equipment rows. The roller uses id 99, which has no row in the company
// table and so stands for a deleted company.
const int BauGmbH = 10;
const int Kuhn = 11;

// Takes only the text of each item; fonts are dropped, so a test that cares about them must look
// at the cells themselves.
QStringList cellTexts(const CWlTextCell &cell)
{
    QStringList texts;
    for (const CWlTextItem &item : cell)
        texts << item.text();
    return texts;
}

// Each row of the three lists as "equipment-column | day-column | reasons-column", items joined by "/".
QStringList rowTexts(const CWlTextColumn &a, const CWlTextColumn &b, const CWlTextColumn &c)
{
    // Rows are counted on the first list alone, so surplus rows in the other two would not show up
    // here. Tests that need equal lengths compare the sizes separately.
    QStringList rows;
    for (int i = 0; i < a.size(); ++i)
        rows << QStringList{cellTexts(a.value(i)).join('/'), cellTexts(b.value(i)).join('/'),
                            cellTexts(c.value(i)).join('/')}
                    .join(QStringLiteral(" | "));
    return rows;
}

// Text of a normal day cell, where both times form one item split by a line break. The sums row
// differs: there the two times are separate items, so rowTexts joins them with "/".
QString times(const QString &operating, const QString &working)
{
    return QStringLiteral("Einsatzzeit: %1 Stunden\nLeistungszeit: %2 Stunden").arg(operating, working);
}

// id, report, equipment, zone, company, operating, downtime, reasons, comment
using EquipmentRow = QVariantList;

} // namespace

// Qt Test calls initTestCase once and init before every test function, and again for every data
// row, so a test may change the equipment rows freely but must leave reports and companies as they
// are.
class TestCWlPrintoutEquipment : public QObject
{
    Q_OBJECT

private:
    // Lives from initTestCase to cleanupTestCase; document() dereferences it, so it can't be used
    // outside that span.
    std::unique_ptr<PrintingProject> m_project;
    // Replaced in init, which deletes the previous test's directory along with the files in it.
    std::unique_ptr<QTemporaryDir> m_files;

    VLXDocument *document() const { return m_project->document(); }
    QString path(const QString &name) const { return m_files->filePath(name); }

    // Replaces the whole equipment table. The values of a row go by position, so they must keep
    // the order of the column list below.
    void setEquipment(const QVector<EquipmentRow> &rows)
    {
        // Emptying the table first lets each test number its rows from 1 again and keeps leftovers
        // out of the expected sums.
        projectfixture::execute(document(), {"DELETE FROM entry_equipment"});
        projectfixture::insertRows(document(), "entry_equipment",
                                   {"id", "entry_id", "equipment", "operating_zone", "company_id", "operating_time",
                                    "downtime", "downtime_reasons", "comment"},
                                   rows);
    }

    // The excavator of Bau GmbH on three days, a roller of a deleted company on day 1, a crane without company on
    // day 4 and a pump of Kuhn on day 2.
    void setStandardEquipment()
    {
        // Working time is operating time minus downtime: row 2 gives 480 - 60 = 420 minutes, or
        // 7:00. The null downtime of row 3 counts as zero, leaving 4:00, and row 6 has more
        // downtime than operation, 60 - 90 = -30, to cover negative results.
        setEquipment({{1, 1, "Bagger", "Baugrube", BauGmbH, 480, 0, "", ""},
                      {2, 2, "Bagger", "Baugrube", BauGmbH, 480, 60, "Regen", "Tank leer"},
                      {3, 3, "Bagger", "Keller", BauGmbH, 240, QVariant(), "", ""},
                      {4, 4, "Kran", "Dach", QVariant(), 30, 0, "", ""},
                      {5, 1, "Walze", "Hof", 99, 0, 0, "", ""},
                      {6, 2, "Pumpe", "Keller", Kuhn, 60, 90, "", ""}});
    }

private slots:
    void initTestCase()
    {
        // The expected texts hold dates in the German short form, such as 05.03.12, so the result
        // must not depend on the machine's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
        // Fixes how a company is written out: last name, then company name, without brackets. Bau
        // GmbH thus appears as "Meier" and "Bau GmbH" on two lines, while Kuhn, whose last name is
        // empty, takes a single line.
        setCompanyOutputFormat1FieldIdx1(0);
        setCompanyOutputFormat1FieldIdx2(companyOutputFieldIndex("lastname"));
        setCompanyOutputFormat1FieldIdx3(companyOutputFieldIndex("company"));
        setCompanyOutputFormat1Field2InBrackets(false);
        setCompanyOutputFormat1Field3InBrackets(false);
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
        // Four reports on consecutive days: report 1 is 5 March and report 4 is 8 March. The
        // expected dates in all tests follow from this numbering.
        projectfixture::setReports(document(), {{"001", false, QDate(2012, 3, 5)},
                                                {"002", false, QDate(2012, 3, 6)},
                                                {"003", false, QDate(2012, 3, 7)},
                                                {"004", false, QDate(2012, 3, 8)}});
        // Leaves just the two companies below, so that id 99 surely matches none.
        projectfixture::execute(document(), {"DELETE FROM company"});
        projectfixture::insertRows(document(), "company",
                                   {"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   {{BauGmbH, 2, "", "", "Meier", "Bau GmbH", "", "", "", "", "", "", ""},
                                    {Kuhn, 2, "", "", "", "Kuhn Tiefbau", "", "", "", "", "", "", ""}});
    }

    // Lets go of the project while the test run is still active instead of leaving it to the
    // destruction of the test object.
    void cleanupTestCase() { m_project.reset(); }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
        // A PDF run stores its directory under this group; clearing it keeps one test's choice
        // from reaching the next.
        QSettings().remove(QStringLiteral("PDFExport"));
        setStandardEquipment();
    }

    void formatMinutes_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0:00";
        QTest::newRow("minutes") << 5 << "0:05";
        QTest::newRow("hours") << 605 << "10:05";
        QTest::newRow("negative") << -75 << "-1:15";
        // Whole hours of -5 minutes are 0, which carries no sign, so the minus has to be written
        // separately. The row above can't catch this, since -75 minutes still has a negative hour
        // part.
        QTest::newRow("negative minutes") << -5 << "-0:05";
        // Hours don't wrap into days: 6000 / 60 = 100.
        QTest::newRow("many hours") << 6000 << "100:00";
    }

    void formatMinutes()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(CWlPrintoutEquipment::formatMinutes(minutes), text);
    }

    // The caller passes the leading keyword, and it is part of the result only if there are ids.
    // An empty list gives an empty string, so the query stays unrestricted and no keyword is left
    // dangling. Duplicates and order of the ids are kept.
    void companyFilter()
    {
        QCOMPARE(CWlPrintoutEquipment::companyFilter(" AND ", "entry_workforce", {3, 17, 17}),
                 QStringLiteral(" AND entry_workforce.company_id IN (3,17,17)"));
        QCOMPARE(CWlPrintoutEquipment::companyFilter(" WHERE ", "entry_equipment", {4}),
                 QStringLiteral(" WHERE entry_equipment.company_id IN (4)"));
        QCOMPARE(CWlPrintoutEquipment::companyFilter(" AND ", "entry_workforce", {}), QString());
    }

    // Follows one full result through grouping. Equipment and company stand only in the first row
    // of a group, and the zone only where it changes, so the second Bagger row has an empty first
    // cell. A group of several rows ends with a blank row and its sums: 480 + 480 + 240 = 1200
    // minutes operating and 1200 - 60 = 1140 working. Pumpe has a single row and gets no sums.
    // Kran and Walze are missing because rows without company were not asked for.
    void summaryGroupsWithSums()
    {
        CWlPrintoutEquipment printout(nullptr, 1, {});
        CWlTextColumn equipment, days, reasons;
        QVERIFY(printout.getEquipmentData(equipment, days, reasons, bits({}, 3), bits({1}, 2), false, QDate(),
                                          QDate(), {}));
        QCOMPARE(rowTexts(equipment, days, reasons),
                 (QStringList{"Bagger/Meier\nBau GmbH/Baugrube | 05.03.12/" + times("8:00", "8:00") + " | /",
                              " | 06.03.12/" + times("8:00", "7:00") + " | Stillstandsgründe: Regen/Notiz: Tank leer",
                              "Keller | 07.03.12/" + times("4:00", "4:00") + " | /",
                              " |  | ",
                              "Summen: | Einsatzzeit: 20:00 Stunden/Leistungszeit: 19:00 Stunden | ",
                              "Pumpe/Kuhn Tiefbau/Keller | 06.03.12/" + times("1:00", "-0:30") + " | /"}));
        // The name in bold, the zones small, everything else in the table's font.
        QVERIFY(equipment.at(0).at(0).hasFont() && equipment.at(0).at(0).font().bold());
        QVERIFY(!equipment.at(0).at(1).hasFont());
        QVERIFY(equipment.at(2).at(0).hasFont() && !equipment.at(2).at(0).font().bold());
        QVERIFY(!days.at(4).at(0).hasFont());
    }

    void rowsSelected_data()
    {
        // As the cases show, option 0 limits the output to the current report, option 1 adds rows
        // without a known company and option 2 applies the list of chosen companies.
        QTest::addColumn<QBitArray>("options");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<bool>("dateRange");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<int>>("companies");
        QTest::addColumn<QStringList>("rows"); // first item of the equipment and day cells of every row

        const QDate day1(2012, 3, 5), day2(2012, 3, 6), day3(2012, 3, 7);
        // Only the days within a group turn round; Bagger still comes before Pumpe. The zone is
        // again shown on change, now starting from Keller on the last day.
        QTest::newRow("descending")
            << bits({}, 3) << false << false << QDate() << QDate() << QList<int>{}
            << QStringList{"Bagger 07.03.12", "Baugrube 06.03.12", " 05.03.12",
                           " ", "Summen: Einsatzzeit: 20:00 Stunden", "Pumpe 06.03.12"};
        // Both ends of the range count, so the sum is 480 + 240 = 720 minutes. The next case swaps
        // the ends and expects the same rows.
        QTest::newRow("range") << bits({}, 3) << true << true << day2 << day3 << QList<int>{}
                               << QStringList{"Bagger 06.03.12", "Keller 07.03.12", " ",
                                              "Summen: Einsatzzeit: 12:00 Stunden", "Pumpe 06.03.12"};
        QTest::newRow("reversed range") << bits({}, 3) << true << true << day3 << day2 << QList<int>{}
                                        << QStringList{"Bagger 06.03.12", "Keller 07.03.12", " ",
                                                       "Summen: Einsatzzeit: 12:00 Stunden", "Pumpe 06.03.12"};
        // Walze was also used on this day but has no known company, so without option 1 Bagger
        // alone remains, and one row needs no sums.
        QTest::newRow("one day, one row each, no sums")
            << bits({}, 3) << true << true << day1 << day1 << QList<int>{} << QStringList{"Bagger 05.03.12"};
        QTest::newRow("without company") << bits({1}, 3) << true << false << QDate() << QDate() << QList<int>{}
                                         << QStringList{"Bagger 05.03.12", " 06.03.12", "Keller 07.03.12",
                                                        " ", "Summen: Einsatzzeit: 20:00 Stunden", "Pumpe 06.03.12",
                                                        "Kran 08.03.12", "Walze 05.03.12"};
        // The current report wins over the range, also for the rows without company.
        QTest::newRow("current report") << bits({0, 1}, 3) << true << true << day2 << day3 << QList<int>{}
                                        << QStringList{"Bagger 05.03.12", "Walze 05.03.12"};
        // The company list doesn't touch rows without a known company: Kran and Walze stay because
        // option 1 is set.
        QTest::newRow("chosen company") << bits({1, 2}, 3) << true << false << QDate() << QDate()
                                        << QList<int>{Kuhn} << QStringList{"Pumpe 06.03.12", "Kran 08.03.12",
                                                                             "Walze 05.03.12"};
        QTest::newRow("no companies chosen restrict nothing")
            << bits({2}, 3) << true << true << day2 << day2 << QList<int>{}
            << QStringList{"Bagger 06.03.12", "Pumpe 06.03.12"};
    }

    void rowsSelected()
    {
        QFETCH(QBitArray, options);
        QFETCH(bool, ascending);
        QFETCH(bool, dateRange);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<int>, companies);
        QFETCH(QStringList, rows);

        // The 1 is the current report, which matters only in the case with option 0 set.
        CWlPrintoutEquipment printout(nullptr, 1, {});
        CWlTextColumn equipment, days, reasons;
        QVERIFY(printout.getEquipmentData(equipment, days, reasons, options, ascending ? bits({1}, 2) : bits({}, 2),
                                          dateRange, from, to, companies));
        // The three columns are printed side by side, so every row needs a cell in each, blank
        // rows included.
        QCOMPARE(equipment.size(), days.size());
        QCOMPARE(reasons.size(), days.size());
        QStringList firsts;
        // A blank row turns into a single space here, from two empty texts around the separator.
        for (int i = 0; i < equipment.size(); ++i)
            firsts << equipment.at(i).value(0).text() + QLatin1Char(' ') + days.at(i).value(0).text();
        QCOMPARE(firsts, rows);
    }

    void companyRecordsMergeByCompanyAndEquipment()
    {
        // A second excavator row without company: its record stays apart from Bau GmbH's.
        projectfixture::insertRows(document(), "entry_equipment",
                                   {"id", "entry_id", "equipment", "operating_zone", "company_id", "operating_time",
                                    "downtime", "downtime_reasons", "comment"},
                                   {{7, 3, "Bagger", "", QVariant(), 10, 20, "", ""}});
        CWlPrintoutEquipment printout(nullptr, 1, {});
        // The totals and the first and last date must not depend on the sort direction, so both
        // directions are held to the same values.
        for (bool ascending : {true, false}) {
            QList<CWlEquipmentUse> uses;
            printout.getEquipmentCompanyData(bits({1}, 3), ascending ? bits({1}, 2) : bits({}, 2), false, QDate(),
                                             QDate(), {}, uses);
            // Five records: Bagger of Bau GmbH merges three rows into one, Pumpe follows, and then
            // come the three without a known company, sorted by equipment. Walze's unknown id 99
            // puts it in this last group too.
            QCOMPARE(uses.size(), 5);
            QCOMPARE(uses.at(0).company, QStringLiteral("Bau GmbH"));
            QCOMPARE(uses.at(0).companyId, BauGmbH);
            QCOMPARE(uses.at(0).equipment, QStringLiteral("Bagger"));
            QCOMPARE(uses.at(0).operatingMinutes, 1200);
            QCOMPARE(uses.at(0).workingMinutes, 1140);
            QCOMPARE(uses.at(0).firstDate, QDate(2012, 3, 5));
            QCOMPARE(uses.at(0).lastDate, QDate(2012, 3, 7));
            QCOMPARE(uses.at(1).company, QStringLiteral("Kuhn Tiefbau"));
            QCOMPARE(uses.at(1).workingMinutes, -30);
            QCOMPARE(uses.at(2).companyId, 0);
            QCOMPARE(uses.at(2).company, QString());
            QCOMPARE(uses.at(2).equipment, QStringLiteral("Bagger"));
            // The added row alone: 10 - 20 = -10 minutes. Had it been merged with Bau GmbH's
            // excavator, the 1200 minutes above would have become 1210.
            QCOMPARE(uses.at(2).workingMinutes, -10);
            QCOMPARE(uses.at(3).equipment, QStringLiteral("Kran"));
            QCOMPARE(uses.at(4).equipment, QStringLiteral("Walze"));
        }
    }

    void pdfWithCompanyPartCountsAllPages()
    {
        // Enough rows for several pages of both parts.
        QVector<EquipmentRow> rows;
        // Every name is unique, so each group has one row and no sums. Odd numbers go to Bau GmbH
        // and even ones to Kuhn, and the remainder spreads the rows over reports 1 to 3.
        for (int i = 1; i <= 60; ++i)
            rows << EquipmentRow{i, 1 + i % 3, QStringLiteral("Gerät %1").arg(i, 2, 10, QLatin1Char('0')), "Zone",
                                 i % 2 ? BauGmbH : Kuhn, 60, 0, "", ""};
        setEquipment(rows);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = path("geraete.pdf");
        dialogs.answerFile(pdf);
        QCOMPARE(ListRun().print<CWlPrintoutEquipment>(true, "geraete.pdf"), 1);
        // The save dialog is the only question in a successful run.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(pdf)});
        // The directory of the chosen file is remembered for later exports.
        QCOMPARE(QSettings().value(QStringLiteral("PDFExport/stdEntryPDFDir")).toString(), m_files->path());

        const QStringList pages = pdfPages(pdf);
        const int count = pages.size();
        int summaryPages = 0;
        // Counts the leading pages with the summary title, which gives the index where the company
        // part starts. The bound is tested first so that the index stays valid if all pages belong
        // to the summary.
        while (summaryPages < count && pages.at(summaryPages).contains("Geräteeinsatz Zusammenfassung"))
            ++summaryPages;
        QVERIFY2(summaryPages >= 2, qPrintable(QString::number(summaryPages)));
        QVERIFY2(count - summaryPages >= 2, qPrintable(QString::number(count)));
        QVERIFY(pages.at(0).contains("Gerät 01"));
        QVERIFY(pages.at(summaryPages).startsWith("Geräteeinsatz nach Firmen")
                || pages.at(summaryPages).contains("Geräteeinsatz nach Firmen"));
        for (int i = 0; i < count; ++i) {
            const QString page = pages.at(i);
            // Page numbers run on across both parts, and the total covers both, so the first
            // company page doesn't start again at 1.
            QVERIFY2(page.contains(QStringLiteral("Seite %1/%2").arg(i + 1).arg(count)), qPrintable(page));
            QVERIFY(!page.contains("Baubericht-Nr.:"));
            // The company title must be on all pages from the boundary on and on none before it,
            // which also rules out mixed pages.
            QCOMPARE(page.contains("Geräteeinsatz nach Firmen"), i >= summaryPages);
        }
        // Each piece of equipment was used once for 60 minutes without downtime, so both totals
        // read 1:00, and its use is given as a single day.
        QVERIFY(pages.at(summaryPages).contains("Einsatzzeiten: 1:00 Stunden"));
        QVERIFY(pages.at(summaryPages).contains("Leistungszeiten: 1:00 Stunden"));
        QVERIFY(pages.at(summaryPages).contains("am 05.03.12") || pages.at(summaryPages).contains("am 06.03.12"));
        // Each page has its footer once, in the footer fonts.
        QCOMPARE(footerRuns(pdf), plainFooterRuns(count));
    }

    void tallRowContinuesUnderItsTitle()
    {
        // One cell of 150 lines is taller than a page, so the row itself has to be split rather
        // than moved to the next page.
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("Grund %1").arg(i);
        setEquipment({{1, 1, "Bagger", "Baugrube", BauGmbH, 480, 60, lines.join('\n'), ""}});
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = path("lang.pdf");
        dialogs.answerFile(pdf);
        ListRun run;
        // Switches the company part off, so every page belongs to the summary and must repeat its
        // title.
        run.companyList = 0;
        QCOMPARE(run.print<CWlPrintoutEquipment>(true, QString()), 1);
        const QStringList pages = pdfPages(pdf);
        QVERIFY(pages.size() >= 3);
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages.at(i).contains("Geräteeinsatz Zusammenfassung"), qPrintable(pages.at(i)));
            QVERIFY(pages.at(i).contains(QStringLiteral("Seite %1/%2").arg(i + 1).arg(pages.size())));
            QVERIFY(!pages.at(i).contains("Baubericht-Nr.:"));
        }
        // The last line of the cell must reach the paper; a row cut off at the page end would lose
        // it.
        QVERIFY(pages.last().contains("Grund 150"));
    }

    void nothingToPrintAsksNothingElse_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("pdf") << true;
        QTest::newRow("printer") << false;
    }

    void nothingToPrintAsksNothingElse()
    {
        QFETCH(bool, pdf);
        // Report 4 holds only a row without company; the message still speaks of the range.
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        ListRun run;
        // Only the current report is chosen, without the option for rows lacking a company, so the
        // crane of report 4 is filtered out and nothing remains.
        run.options = bits({0}, 3);
        run.entryId = 4;
        QCOMPARE(run.print<CWlPrintoutEquipment>(pdf, path("leer.pdf")), 0);
        // The message is the single dialog: the check for data comes before the question for a
        // file name, and the result is 0 for PDF and printer alike.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(describedBox(dialogs.calls().first()),
                 QStringLiteral("information, no parent | Geräteeinsatz drucken | "
                                "Der ausgewählte Datumsbereich enthält keinen Geräteeinsatz!"));
        QVERIFY(QDir(m_files->path()).isEmpty());
    }

    void pdfThatCannotBeWrittenIsNotPrinted()
    {
        // Both sides are built for the same directory, so paths in the recorded run and in the
        // expected refusal agree.
        QCOMPARE(unwritablePdfRun<CWlPrintoutEquipment>(m_files->path()), unwritablePdfRefused(m_files->path()));
    }

    void cancelledSaveDialogPrintsNothing()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // An empty file name is what Qt's save dialog returns when it is cancelled. The run must
        // then end with 0, without a message, an opened file or anything written.
        dialogs.answerFile(QString());
        QCOMPARE(ListRun().print<CWlPrintoutEquipment>(true, "g.pdf"), 0);
        QCOMPARE(dialogs.calls().size(), 1);
        QVERIFY(shell.openedUrls.isEmpty());
        QVERIFY(QDir(m_files->path()).isEmpty());
    }
};

// The class with Q_OBJECT is declared in a source file, so its generated meta-object code has to
// be included below for the test slots to be found.
WL_TEST_MAIN(TestCWlPrintoutEquipment)
#include "tst_cwlprintoutequipment.moc"
