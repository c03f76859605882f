/*
 * Checks which rows the printed lists of defects, delays and obstructions read from a project, and
 * what their cells hold. One project is filled in initTestCase and shared by the test methods,
 * which read it through readList or readAll with a bit selection, company ids and an optional date
 * range. Expected rows follow from that fixed data, so changing a fixture row means rechecking the
 * expectations. Qt Test runs the slots in the order of their declaration, and the last one adds
 * reports that would upset the row counts expected before it.
 */
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwlmangelprintout.h"
#include "diary/printing/cwlprintoutdelays.h"
#include "diary/printing/cwlprintoutobstructions.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/openedlist.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QBitArray>
#include <QLocale>
#include <QSqlQuery>

namespace {

// Values written to the type column of entry_progress, which sort the fixture rows into the three
// lists.
enum Type { Delay = 1, Obstruction = 2, Defect = 4 };

// Dates of reports 1, 2 and 3. March20 and March21 are adjacent, so a range that is off by one day
// picks up or loses a report.
const QDate March10(2024, 3, 10);
const QDate March20(2024, 3, 20);
const QDate March21(2024, 3, 21);
const QDate DueDate(2024, 4, 2);

// Formats with the default locale, so expected texts depend on the one set in initTestCase.
QString shortDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

// Builds the three-bit selection for read_data. Judging by the expected rows, bit 0 keeps to the
// report with the given entry id, bit 1 adds rows without a company, and bit 2 applies the list of
// company ids. Indexes must stay within 0 to 2; bits({0, 1}) sets the first two and leaves the
// third clear.
QBitArray bits(std::initializer_list<int> set)
{
    QBitArray array(3);
    for (int bit : set)
        array.setBit(bit);
    return array;
}

// Sorted so that comparisons ignore the order of reading; the expected texts have to be sorted
// too.
QStringList firstCells(const QList<TableRow> &rows)
{
    QStringList cells;
    for (const TableRow &row : rows)
        cells << row.at(0);
    cells.sort();
    return cells;
}

// The rows a list reads from the project with a selection; empty and failing the test after an error.
template <class List>
QList<TableRow> readList(int entryId, const QBitArray &selection, const QList<int> &companyIds = {},
                         const QDate &from = QDate(), const QDate &to = QDate())
{
    OpenedList<List> list(nullptr, entryId);
    // A valid start date doubles as the switch for the range, so callers that pass no dates read
    // without date limits.
    if (!list.read_data(selection, from.isValid(), from, to, companyIds))
        return {};
    // The tests index cells 0 to 5. A single row of another width empties the whole result, which
    // then fails the caller's comparison with its expected rows.
    for (const TableRow &row : qAsConst(list.rows)) {
        if (row.size() != 6)
            return {};
    }
    return list.rows;
}

// Reads every selectable row: whether reading succeeded and how many rows it kept.
template <class List>
QPair<bool, int> readAll()
{
    OpenedList<List> list(nullptr, 1);
    const bool read = list.read_data(bits({1}), false, QDate(), QDate(), {});
    return {read, list.rows.size()};
}

} // namespace

class TestCWlMangelPrintout : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrintingProject> m_project;

    VLXDocument *document() const { return m_project->document(); }

    // Values must follow the column order given here: id, report, type, description, company, due
    // date.
    void insertProgress(const QVector<QVariantList> &rows)
    {
        projectfixture::insertRows(document(), QStringLiteral("entry_progress"),
                                   {"id", "entry_id", "type", "description", "company_id", "date"}, rows);
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // Fixes the date format regardless of the machine; cleanupTestCase puts the system locale
        // back.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
        // These ids are the ones the updates below and the entry_id values of the progress rows
        // refer to.
        projectfixture::setReports(document(), {{"1", false, March10}, {"2", false, March20}, {"3", false, March21}});
        // Report 2 gets free text with outer blanks and an inner line break, of which only the
        // blanks should vanish. Report 3 holds blanks alone and must yield no row.
        projectfixture::execute(document(),
                                {"UPDATE entry SET deficiencies = '  Freitext Mangel\nzweite Zeile  ' WHERE id = 2",
                                 "UPDATE entry SET deficiencies = '   ' WHERE id = 3"});
        projectfixture::insertRows(document(), QStringLiteral("company"),
                                   {"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   {{11, 2, "", "", "", "Alpha Bau", "", "", "", "", "", "", ""},
                                    {12, 2, "", "", "", "Beta GmbH", "", "", "", "", "", "", ""}});
        // Null variants are bound as SQL NULL, giving rows with no due date or no company.
        const QVariant noDate(QVariant::String);
        const QVariant noCompany(QVariant::Int);
        // Each defect covers one case: row 1 has padding to trim and a due date, row 2 no due
        // date, row 3 no company, row 4 a company id missing from the company table, and row 5 a
        // blank description that must not be listed. The delays and obstructions come as one dated
        // and one undated row each.
        insertProgress({{1, 1, Defect, " Riss Wand ", 11, DueDate.toString(Qt::ISODate)},
                        {2, 2, Defect, "Fenster undicht", 12, noDate},
                        {3, 3, Defect, "Ohne Firma", noCompany, noDate},
                        {4, 2, Defect, "Firma entfernt", 99, noDate},
                        {5, 1, Defect, "   ", 11, noDate},
                        {6, 1, Delay, "Verzug Alpha", 11, DueDate.toString(Qt::ISODate)},
                        {7, 2, Delay, "Verzug ohne Datum", noCompany, noDate},
                        {8, 1, Obstruction, "Behinderung Beta", 12, DueDate.toString(Qt::ISODate)},
                        {9, 3, Obstruction, "Behinderung ohne Datum", 12, ""}});
    }

    void cleanupTestCase()
    {
        m_project.reset();
        QLocale::setDefault(QLocale::system());
    }

    void defectSelection_data()
    {
        QTest::addColumn<int>("entryId");
        QTest::addColumn<QBitArray>("selection");
        QTest::addColumn<QList<int>>("companyIds");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("texts");

        // The stored text of report 2 after trimming; the line break inside stays.
        const QString freeText = QStringLiteral("Freitext Mangel\nzweite Zeile");
        QTest::newRow("with company only") << 1 << bits({}) << QList<int>() << QDate() << QDate()
                                           << QStringList{"Fenster undicht", "Riss Wand"};
        // Five rows: four of the five defects, as the blank one drops out, plus the free text,
        // which counts as having no company.
        QTest::newRow("also without company")
            << 1 << bits({1}) << QList<int>() << QDate() << QDate()
            << QStringList{"Fenster undicht", "Firma entfernt", freeText, "Ohne Firma", "Riss Wand"};
        // Company 12 keeps "Fenster undicht" and drops "Riss Wand" of company 11. Bit 1 still adds
        // the rows without company, whatever ids are chosen.
        QTest::newRow("chosen company and without")
            << 1 << bits({1, 2}) << QList<int>{12} << QDate() << QDate()
            << QStringList{"Fenster undicht", "Firma entfernt", freeText, "Ohne Firma"};
        // An empty list of ids with bit 2 set does not narrow anything: both companies remain.
        QTest::newRow("chosen companies none") << 1 << bits({2}) << QList<int>() << QDate() << QDate()
                                               << QStringList{"Fenster undicht", "Riss Wand"};
        QTest::newRow("current report") << 2 << bits({0}) << QList<int>() << QDate() << QDate()
                                        << QStringList{"Fenster undicht"};
        QTest::newRow("current report and without company")
            << 2 << bits({0, 1}) << QList<int>() << QDate() << QDate()
            << QStringList{"Fenster undicht", "Firma entfernt", freeText};
        // The ends may come in either order and both days count. March 20 to March 10 covers
        // reports 1 and 2, so "Ohne Firma" of March 21 is missing.
        QTest::newRow("range given backwards")
            << 1 << bits({1}) << QList<int>() << March20 << March10
            << QStringList{"Fenster undicht", "Firma entfernt", freeText, "Riss Wand"};
        QTest::newRow("range of one day") << 1 << bits({1}) << QList<int>() << March21 << March21
                                          << QStringList{"Ohne Firma"};
    }

    void defectSelection()
    {
        QFETCH(int, entryId);
        QFETCH(QBitArray, selection);
        QFETCH(QList<int>, companyIds);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, texts);
        tests::ScriptedDialogs dialogs;
        texts.sort();
        QCOMPARE(firstCells(readList<CWlMangelPrintout>(entryId, selection, companyIds, from, to)), texts);
        // A successful read must not open any message box.
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void defectCells()
    {
        const QList<TableRow> rows = readList<CWlMangelPrintout>(1, bits({1}));
        QCOMPARE(rows.size(), 5);
        // Keyed by text so that the cell checks don't depend on row order; this needs the five
        // texts to be distinct.
        QMap<QString, TableRow> byText;
        for (const TableRow &row : rows)
            byText.insert(row.at(0), row);

        // Cells 2 and 3 carry the labelled report date and due date, cells 4 and 5 the same dates
        // bare.
        const TableRow withDate = byText.value(QStringLiteral("Riss Wand"));
        QVERIFY(withDate.at(1).contains(QStringLiteral("Alpha Bau")));
        QCOMPARE(withDate.at(2), QStringLiteral("Erfasst am: ") + shortDate(March10));
        QCOMPARE(withDate.at(3), QStringLiteral("Beseitigung bis: ") + shortDate(DueDate));
        QCOMPARE(withDate.at(4), shortDate(March10));
        QCOMPARE(withDate.at(5), shortDate(DueDate));

        const TableRow freeText = byText.value(QStringLiteral("Freitext Mangel\nzweite Zeile"));
        QCOMPARE(freeText, TableRow({"Freitext Mangel\nzweite Zeile", "", "Erfasst am: " + shortDate(March20), "",
                                     shortDate(March20), ""}));

        // Company 99 does not exist, so the row is treated like one without company: it needs bit
        // 1 and its company cell is empty.
        const TableRow deleted = byText.value(QStringLiteral("Firma entfernt"));
        QCOMPARE(deleted, TableRow({"Firma entfernt", "", "Erfasst am: " + shortDate(March20), "",
                                    shortDate(March20), ""}));
        // Rows with a company come first, then the free text, then the rows without company.
        QCOMPARE(rows.at(2).at(0), QStringLiteral("Freitext Mangel\nzweite Zeile"));
    }

    void delayAndObstructionCells_data()
    {
        QTest::addColumn<bool>("delays");
        QTest::addColumn<QString>("label");
        QTest::newRow("delays") << true << QStringLiteral("Aufarbeitung bis: ");
        QTest::newRow("obstructions") << false << QStringLiteral("Beseitigung bis: ");
    }

    void delayAndObstructionCells()
    {
        QFETCH(bool, delays);
        QFETCH(QString, label);
        const QList<TableRow> rows = delays ? readList<CWlPrintoutDelays>(1, bits({1}))
                                            : readList<CWlPrintoutObstructions>(1, bits({1}));
        QCOMPARE(rows.size(), 2);
        // The dated row belongs to report 1 and comes before the undated one from a later report.
        const TableRow dated = rows.at(0);
        QCOMPARE(dated.at(0), delays ? QStringLiteral("Verzug Alpha") : QStringLiteral("Behinderung Beta"));
        QVERIFY(dated.at(1).contains(delays ? QStringLiteral("Alpha Bau") : QStringLiteral("Beta GmbH")));
        QCOMPARE(dated.at(2), QStringLiteral("Erfasst am: ") + shortDate(March10));
        QCOMPARE(dated.at(3), label + shortDate(DueDate));
        QCOMPARE(dated.at(5), shortDate(DueDate));

        const TableRow undated = rows.at(1);
        QCOMPARE(undated.at(0),
                 delays ? QStringLiteral("Verzug ohne Datum") : QStringLiteral("Behinderung ohne Datum"));
        // Only the undated delay lacks a company; the undated obstruction belongs to company 12,
        // so its cell must be filled.
        QCOMPARE(undated.at(1).isEmpty(), delays);
        QCOMPARE(undated.at(3), QString());
        QCOMPARE(undated.at(5), QString());

        // Without bit 1 the delay without company is left out; the obstructions both have one.
        const int withCompany = delays ? readList<CWlPrintoutDelays>(1, bits({})).size()
                                       : readList<CWlPrintoutObstructions>(1, bits({})).size();
        QCOMPARE(withCompany, delays ? 1 : 2);
    }

    void sqlErrorStopsReading_data()
    {
        QTest::addColumn<QString>("listClass");
        QTest::newRow("defects") << QStringLiteral("CWlMangelPrintout");
        QTest::newRow("delays") << QStringLiteral("CWlPrintoutDelays");
        QTest::newRow("obstructions") << QStringLiteral("CWlPrintoutObstructions");
    }

    void sqlErrorStopsReading()
    {
        QFETCH(QString, listClass);
        tests::ScriptedDialogs dialogs;
        // Supplies the reply for the one message box expected below.
        dialogs.answer(QMessageBox::Ok);
        QSqlDatabase database = VLXDocument::database();
        // With the table renamed, statements that read entry_progress fail.
        QVERIFY(QSqlQuery(database).exec(QStringLiteral("ALTER TABLE entry_progress RENAME TO progress_away")));
        // The signature of readAll does not depend on its template argument, so all three
        // instantiations share one pointer type and fit in one conditional.
        const auto read = listClass == QLatin1String("CWlMangelPrintout")   ? readAll<CWlMangelPrintout>
                          : listClass == QLatin1String("CWlPrintoutDelays") ? readAll<CWlPrintoutDelays>
                                                                            : readAll<CWlPrintoutObstructions>;
        const QPair<bool, int> result = read();
        // The table gets its name back before the result is checked. A failing QVERIFY returns at
        // once, and the next data rows and tests would then run without the table.
        QVERIFY(QSqlQuery(database).exec(QStringLiteral("ALTER TABLE progress_away RENAME TO entry_progress")));
        QVERIFY(!result.first);
        QCOMPARE(result.second, 0);
        // One box: the first statement failed and no further one ran.
        QCOMPARE(dialogs.calls().size(), 1);
        // The message has to name both the list class and the method, in either of its two text
        // parts.
        const QString text = dialogs.last().message.text + dialogs.last().message.informativeText;
        QVERIFY2(text.contains(listClass) && text.contains(QStringLiteral("read_data")), qPrintable(text));
    }

    void reportsOfTheDocumentFoundByRange()
    {
        tests::ScriptedDialogs dialogs;
        VLXAllEntryTableModel *model = document()->modelEntryAll();
        const QDate may1(2025, 5, 1);
        const QDate may31(2025, 5, 31);
        QVector<int> ids;
        // The first two dates are the ends of the range read below; June 1 is the first day past
        // it.
        for (const QDate &date : {may1, may31, QDate(2025, 6, 1)}) {
            const int row = document()->appendEntry();
            QVERIFY(row >= 0);
            QVERIFY(model->setValue(row, QStringLiteral("inspection_date"), date));
            QVERIFY(model->submitAllLogged());
            // The id is read after the submit and from the model's last row, so the new report
            // must be the last one there.
            ids << model->value(model->rowCount() - 1, QStringLiteral("id")).toInt();
        }
        QVector<QVariantList> progress;
        // Ids start at 100 to stay clear of the fixture's 1 to 9. The texts run from "Mai 0" to
        // "Mai 2", and the last belongs to June 1.
        for (int i = 0; i < ids.size(); ++i)
            progress.append(
                {100 + i, ids.at(i), Defect, QStringLiteral("Mai %1").arg(i), 11, QVariant(QVariant::String)});
        insertProgress(progress);

        // The range is again given backwards. Both end days must be found and "Mai 2" left out,
        // though entry id 1 names a report outside the range.
        const QList<TableRow> rows = readList<CWlMangelPrintout>(1, bits({}), {}, may31, may1);
        QCOMPARE(firstCells(rows), (QStringList{"Mai 0", "Mai 1"}));
        QCOMPARE(rows.at(0).at(4), shortDate(may1));
    }
};

WL_TEST_MAIN(TestCWlMangelPrintout)
#include "tst_cwlmangelprintout.moc"
