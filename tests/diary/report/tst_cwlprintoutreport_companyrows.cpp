/*
 * Checks the cells that the company-linked getters of CWlPrintoutReport fill, by putting rows into
 * a new document and comparing the returned columns as plain text. One table of cases drives the
 * two tests that treat the linked sections alike: rows without a company keep their place, and a
 * locked report keeps its company names. The other tests pin the wording, times, fonts and sums of
 * single sections, and what is left when a statement fails. A getter is called by name through a
 * lookup that hands back its lists in argument order, and small helpers flatten those lists into
 * strings. The document and the company output formats are set up anew before a test runs, so rows
 * or settings from one test do not reach the next.
 */
#include "diary/document/companyoutputformats.h"
#include "diary/document/vlxdocument.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/report/reportprobe.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QLocale>
#include <QTest>

#include <functional>

namespace {

using Lists = QList<CWlTextColumn>;
using Getter = std::function<Lists(CWlPrintoutReport &, int)>;
// The item texts of each cell of a list.
using CellTexts = QList<QStringList>;

// The UPDATE in lockedReportKeepsItsCompanies() repeats 10 and 11 inside its SQL text, so these
// numbers and that statement have to change together.
const int Company = 10;      // Meier, Bau GmbH, Maler
const int OtherCompany = 11; // Kuhn, D'Amico Bau, Dach
// The row exists but has no text in it, which is a different case from a null company_id or an id
// without a row: materialSentences expects no company part for it, while planCells expects the
// bare label.
const int BlankCompany = 12; // every field empty

// Every company-linked getter by name, with the lists it fills in argument order.
Lists runGetter(CWlPrintoutReport &report, const QString &name, int entryId)
{
    // Built once and shared by later calls. Each lambda creates as many empty columns as its
    // getter has list arguments, because l[0], l[1] and l[2] are passed by reference and must
    // already exist. The size of the returned list therefore tells how many lists the section has,
    // which targetDates() relies on.
    static const QHash<QString, Getter> getters = {
        {"get_advantage", [](CWlPrintoutReport &r, int id) {
             Lists l{{}, {}, {}};
             r.get_advantage(id, l[0], l[1], l[2]);
             return l;
         }},
        {"get_invalidities", [](CWlPrintoutReport &r, int id) {
             Lists l{{}, {}, {}};
             r.get_invalidities(id, l[0], l[1], l[2]);
             return l;
         }},
        {"get_defects", [](CWlPrintoutReport &r, int id) {
             Lists l{{}, {}, {}};
             r.get_defects(id, l[0], l[1], l[2]);
             return l;
         }},
        {"get_acceptance", [](CWlPrintoutReport &r, int id) {
             // Two lists, company and description: this section has no list for a date, unlike the
             // three getters above it.
             Lists l{{}, {}};
             r.get_acceptance(id, l[0], l[1]);
             return l;
         }},
        {"get_concerns", [](CWlPrintoutReport &r, int id) {
             Lists l{{}, {}};
             r.get_concerns(id, l[0], l[1]);
             return l;
         }},
        {"get_tasks 1", [](CWlPrintoutReport &r, int id) {
             // The task type is part of the lookup name, so the two kinds of task fit the same
             // two-argument signature as the other getters.
             Lists l{{}, {}};
             r.get_tasks(id, 1, l[0], l[1]);
             return l;
         }},
        {"get_tasks 2", [](CWlPrintoutReport &r, int id) {
             Lists l{{}, {}};
             r.get_tasks(id, 2, l[0], l[1]);
             return l;
         }},
        {"get_attendee", [](CWlPrintoutReport &r, int id) {
             Lists l{{}, {}};
             r.get_attendee(id, l[0], l[1]);
             return l;
         }},
        {"get_telephone_notice", [](CWlPrintoutReport &r, int id) {
             Lists l{{}, {}, {}};
             r.get_telephone_notice(id, l[0], l[1], l[2]);
             return l;
         }},
        {"get_measures", [](CWlPrintoutReport &r, int id) {
             Lists l{{}, {}};
             r.get_measures(id, l[0], l[1]);
             return l;
         }},
        {"get_materials", [](CWlPrintoutReport &r, int id) {
             Lists l{{}};
             r.get_materials(id, l[0]);
             return l;
         }},
        {"get_documents", [](CWlPrintoutReport &r, int id) {
             Lists l{{}, {}, {}};
             r.get_documents(id, l[0], l[1], l[2]);
             return l;
         }},
    };
    // An unknown name yields an empty std::function, and calling that throws
    // std::bad_function_call. The names in linkedCases() and in the data rows must therefore match
    // the keys above exactly, including the number after "get_tasks".
    return getters.value(name)(report, entryId);
}

// Keeps empty items, so a comparison also pins how many items a cell has: {"", "B"} and {"B"} are
// different cells.
QStringList texts(const CWlTextCell &cell)
{
    QStringList items;
    for (const CWlTextItem &item : cell)
        items << item.text();
    return items;
}

// The inner lists stay separate, so a column with no cells differs from a column with one cell
// that has no items. The first data row of workforce_data() depends on that difference.
CellTexts columnTexts(const CWlTextColumn &column)
{
    CellTexts cells;
    for (const CWlTextCell &cell : column)
        cells << texts(cell);
    return cells;
}

// The bar marks the item borders, so a search with contains() cannot match text that merely runs
// from the end of one item into the next. The items "" and "Verfüllen" become "|Verfüllen".
QString joined(const CWlTextCell &cell)
{
    return texts(cell).join(QLatin1Char('|'));
}

// The first item of each cell of a list.
QStringList firstTexts(const CWlTextColumn &column)
{
    QStringList firsts;
    // value(0) gives a default item for a cell without items, where first() would reach outside
    // the list.
    for (const CWlTextCell &cell : column)
        firsts << cell.value(0).text();
    return firsts;
}

// Describes one table for insertLinkedRows(). The first entry of columns takes the marker text,
// and the entries after it take values in order, so columns must be exactly one longer than
// values. For the plans that is four columns and three values.
struct TableRows {
    QString table;
    int type = 0; // 0: the table has no type
    QStringList columns;
    QVariantList values;
};

// Rows of a table beside the id, report, company and type columns: the marker text first, then values.
void insertLinkedRows(VLXDocument *document, const TableRows &rows, const QVector<QPair<int, QVariantList>> &data)
{
    // This order has to agree with the order in which the loop below appends the values: id,
    // report, company, the type if the table has one, the marker, then the fixed values.
    QStringList columns{"id", "entry_id", "company_id"};
    if (rows.type)
        columns << "type";
    columns << rows.columns;
    QVector<QVariantList> values;
    // An incoming row is its id with {report, company, marker} and an optional fourth entry that
    // replaces the table's own type. For the delays, {5, {1, 11, "Z5"}} becomes 5, 1, 11, 1, "Z5",
    // "2012-03-05"; {9, {1, 10, "X9", 2}} gets type 2 in the fourth place instead.
    for (const auto &row : data) {
        QVariantList value{row.first};
        value << row.second.mid(0, 2);
        // Must test the same condition as the column list above. With the type added in one place
        // and not the other, the later values would shift by one column.
        if (rows.type)
            value << row.second.value(3, rows.type);
        value << row.second.at(2) << rows.values;
        values << value;
    }
    projectfixture::insertRows(document, rows.table, columns, values);
}

// One company-linked getter over its table.
struct LinkedCase {
    // Joined with a suffix to form the name of the data row, so it has to be unique among the
    // cases.
    const char *tag;
    QString getter;
    TableRows rows;
    // Both numbers index the lists in the argument order of the getter. They are equal where one
    // cell carries the marker and the company, as for measures and materials.
    int markerList;  // the list whose cells hold the marker text
    int companyList; // the list whose cells hold the company
    // Part of the company-holding cell of the row naming the company.
    QString companyText;
    // The company is the cell's first item, an empty one for a row without company.
    bool companyFirst;
};

// The cases are static, so the returned reference stays valid and both data functions walk the
// same list. A new linked section needs an entry here and a lambda in runGetter(), and is then
// covered by both tests.
const QVector<LinkedCase> &linkedCases()
{
    // These texts follow from the formats chosen in init() and from the company "Meier", "Bau
    // GmbH", "Maler" inserted there. Changing either one means changing these strings too.
    static const QString format1 = "Meier\nBau GmbH";
    static const QString format2 = "Meier, Bau GmbH\nMaler";
    // Format 2 with its line break turned into a blank, as the telephone notes and the plans print
    // it within a line.
    static const QString format2Line = "Meier, Bau GmbH Maler";
    static const QStringList progress{"description", "date"};
    // Reads as tag, getter, table, marker list, company list, expected text, company first. The
    // delays put "Z3" into description and the date into date, then look for the marker in list 1
    // and for the company in list 0. In the last two cases the company is part of a longer text,
    // so companyFirst is false and the checks on the first item are skipped.
    static const QVector<LinkedCase> cases{
        {"delays", "get_advantage", {"entry_progress", 1, progress, {"2012-03-05"}}, 1, 0, format1, true},
        {"obstructions", "get_invalidities", {"entry_progress", 2, progress, {"2012-03-05"}}, 1, 0, format1, true},
        {"defects", "get_defects", {"entry_progress", 4, progress, {"2012-03-05"}}, 1, 0, format1, true},
        {"acceptances", "get_acceptance", {"entry_progress", 3, progress, {"2012-03-05"}}, 1, 0, format1, true},
        {"concerns", "get_concerns", {"entry_concern", 0, {"description"}, {}}, 1, 0, format1, true},
        {"directives", "get_tasks 1", {"entry_task", 1, {"description"}, {}}, 1, 0, format2, true},
        {"services", "get_tasks 2", {"entry_task", 2, {"description"}, {}}, 1, 0, format2, true},
        {"attendees", "get_attendee", {"entry_attendee", 0, {"comment"}, {}}, 1, 0, format2, true},
        {"telephone notes", "get_telephone_notice",
         {"entry_telephone_notice", 0, {"description", "time"}, {"09:05:00"}}, 1, 0, format2Line, true},
        {"measures", "get_measures",
         {"entry_constructionmeasure", 0, {"description", "timefrom", "timeto"}, {"", ""}}, 0, 0, format1, true},
        {"materials", "get_materials",
         {"entry_constructionmaterial",
          0,
          {"material", "process", "material_temperature", "conditions", "workflow", "note"},
          {"", 0, "", "", ""}},
         0, 0, "von Firma: Meier Bau GmbH", false},
        {"plans", "get_documents",
         {"entry_scheduleddelivery", 0, {"deliverynumber", "deliveryindex", "deliverydate", "comment"},
          {"", "", ""}},
         0, 2, "Übergeben an: " + format2Line, false},
    };
    return cases;
}

} // namespace

// QTest stores column values as QVariant, so these types must be known to the meta-type system
// before addColumn() and QFETCH use them in the class below.
Q_DECLARE_METATYPE(TableRows)
Q_DECLARE_METATYPE(CellTexts)

class TestCWlPrintoutReportCompanyRows : public QObject
{
    Q_OBJECT

private:
    // Created in init() and deleted in cleanup(), so it is valid just while a test function and
    // its data row run. The _data functions must not use it.
    VLXDocument *m_document = nullptr;

    // Rows 3 and 5 of report 1 name a company, row 4 names noCompany; the others belong to report 2 or to
    // another type and must never show.
    void fillLinkedTable(const TableRows &rows, const QVariant &noCompany)
    {
        // Gives a neighbouring type that differs from the table's own: 1 becomes 2, 2 becomes 3, 3
        // becomes 4 and 4 becomes 1. A table without a type stays at 0 and gets no rows of another
        // type.
        const int otherType = rows.type == 0 ? 0 : rows.type % 4 + 1;
        // The ids go in as 5, 4, 3, so the expected order Z3, Z4, Z5 is that of the ids and not of
        // the insertion. Markers starting with Z have to appear in report 1, those starting with X
        // must not.
        QVector<QPair<int, QVariantList>> data{{5, {1, OtherCompany, "Z5"}},
                                               {4, {1, noCompany, "Z4"}},
                                               {3, {1, Company, "Z3"}},
                                               {6, {2, QVariant(), "X6"}},
                                               {7, {2, Company, "X7"}}};
        // One row without and one with a company, since a getter may read the two kinds by
        // different statements and the type has to be respected for both.
        if (otherType) {
            data.append({8, {1, QVariant(), "X8", otherType}});
            data.append({9, {1, Company, "X9", otherType}});
        }
        insertLinkedRows(m_document, rows, data);
    }

    // The order must equal the order of the values in addLinkedRow(). QFETCH looks a column up by
    // its name, so the variables in the tests have to be spelled like these, and a test may leave
    // out the ones it does not need.
    static void addLinkedColumns()
    {
        QTest::addColumn<QString>("getter");
        QTest::addColumn<TableRows>("rows");
        QTest::addColumn<int>("markerList");
        QTest::addColumn<int>("companyList");
        QTest::addColumn<QString>("companyText");
        QTest::addColumn<bool>("companyFirst");
        QTest::addColumn<QVariant>("noCompany");
    }

    // The suffix keeps the row names apart when one case is added twice, as in "delays null" and
    // "delays deleted".
    static void addLinkedRow(const LinkedCase &c, const char *suffix, const QVariant &noCompany)
    {
        QTest::addRow("%s%s", c.tag, suffix) << c.getter << c.rows << c.markerList << c.companyList
                                             << c.companyText << c.companyFirst << noCompany;
    }

private slots:
    // The expected cells are in German notation, such as "1.234,50 kg" and "Montag, 05.03.12".
    // Setting the default locale keeps code that uses it from following the settings of the
    // machine.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
    }

    // QTest calls this before every data row of every test function, not once per class. The
    // formats live outside the document, so a new document alone would not reset them.
    void init()
    {
        // Format 1: lastname, company; format 2: lastname, company, type (also the values before any load).
        setCompanyOutputFormat1FieldIdx1(0);
        setCompanyOutputFormat1FieldIdx2(companyOutputFieldIndex("lastname"));
        setCompanyOutputFormat1FieldIdx3(companyOutputFieldIndex("company"));
        setCompanyOutputFormat1Field2InBrackets(false);
        setCompanyOutputFormat1Field3InBrackets(false);
        // The first field of both formats is switched off, so the output starts with the last
        // name. With the brackets off as well, company 10 gives "Meier, Bau GmbH" and then "Maler"
        // on a second line.
        setCompanyOutputFormat2FieldIdx1(0);
        setCompanyOutputFormat2FieldIdx2(companyOutputFieldIndex("lastname"));
        setCompanyOutputFormat2FieldIdx3(companyOutputFieldIndex("company"));
        setCompanyOutputFormat2FieldIdx4(companyOutputFieldIndex("type"));
        setCompanyOutputFormat2Field3InBrackets(false);
        setCompanyOutputFormat2Field4InBrackets(false);

        // The document must be open before the reports and companies go in. The two reports are
        // the ones the tests address as entry ids 1 and 2.
        m_document = new VLXDocument(this);
        QVERIFY(m_document->newDocument());
        projectfixture::setReports(m_document, {{"001"}, {"002"}});
        // Blanks and line breaks around the fields are trimmed away.
        projectfixture::insertRows(m_document, "company",
                                   {"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   {{Company, 2, "Maler", " ", " Meier ", "Bau GmbH\n", "", "", "", "", "", "", ""},
                                    {OtherCompany, 2, "Dach", "", "Kuhn", "D'Amico Bau", "", "", "", "", "", "", ""},
                                    {BlankCompany, 2, "", "", "", "", "", "", "", "", "", "", ""}});
    }

    // Runs after each data row, also after a failed one. The document is closed before it is
    // deleted, and resetting the pointer keeps the old address from being used before the next
    // init().
    void cleanup()
    {
        m_document->closeDocument();
        delete m_document;
        m_document = nullptr;
    }

    // Adds each linked case twice: once with a null company_id and once with 99, an id that no
    // company row has. The test expects the same result for both, which makes 24 data rows out of
    // the 12 cases.
    void rowsWithoutCompanyStandAtTheirId_data()
    {
        addLinkedColumns();
        for (const LinkedCase &c : linkedCases()) {
            addLinkedRow(c, " null", QVariant());
            addLinkedRow(c, " deleted", 99);
        }
    }

    // Inserts the marked rows, runs the getter for report 1 and expects one cell per row in every
    // list. The index i in one list therefore belongs to the same row as index i in the others: 0
    // is row 3, 1 is row 4 without a company, 2 is row 5.
    void rowsWithoutCompanyStandAtTheirId()
    {
        QFETCH(QString, getter);
        QFETCH(TableRows, rows);
        QFETCH(int, markerList);
        QFETCH(int, companyList);
        QFETCH(QString, companyText);
        QFETCH(bool, companyFirst);
        QFETCH(QVariant, noCompany);
        fillLinkedTable(rows, noCompany);

        // Has to exist before the getter runs in order to record message boxes. An empty call list
        // shows that the statements went through without an error box.
        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        const Lists lists = runGetter(probe, getter, 1);
        QVERIFY(dialogs.calls().isEmpty());
        for (const CWlTextColumn &list : lists)
            QCOMPARE(list.size(), 3);
        // Cell 0 must hold Z3, cell 1 Z4 and cell 2 Z5. If the rows without a company were put
        // behind the others, Z4 would stand in cell 2 and the check would fail.
        const CWlTextColumn &markers = lists.at(markerList);
        for (int i = 0; i < 3; ++i) {
            const QString text = joined(markers.at(i));
            QVERIFY2(text.contains(QStringLiteral("Z%1").arg(i + 3)), qPrintable(text));
        }
        // Works because the expected texts have no capital X of their own. A new case whose
        // wording contains one would fail here without a foreign row being involved.
        for (const CWlTextColumn &list : lists) {
            for (const CWlTextCell &cell : list)
                QVERIFY2(!joined(cell).contains(QLatin1Char('X')), qPrintable(joined(cell)));
        }

        const CWlTextColumn &companies = lists.at(companyList);
        QVERIFY2(joined(companies.at(0)).contains(companyText), qPrintable(joined(companies.at(0))));
        // The apostrophe in this name must come through unchanged, as it would break a statement
        // that pasted the text in unquoted.
        QVERIFY(joined(companies.at(2)).contains(QStringLiteral("D'Amico Bau")));
        // The first eight characters catch a leftover label as well as a leftover name: for the
        // plans they are "Übergebe", for the materials "von Firm". A row without a company must
        // show neither.
        const QString unlinked = joined(companies.at(1));
        QVERIFY2(!unlinked.contains(QStringLiteral("Meier")) && !unlinked.contains(QStringLiteral("Kuhn"))
                     && !unlinked.contains(companyText.left(8)),
                 qPrintable(unlinked));
        // Where the company leads the cell, its item stays in place as an empty text when there is
        // no company, and it has no font of its own. If the marker is in another list, that empty
        // item is the whole cell; for the measures the description follows in the same cell.
        if (companyFirst) {
            QCOMPARE(companies.at(0).first().text(), companyText);
            QVERIFY(!companies.at(0).first().hasFont());
            QCOMPARE(companies.at(1).first().text(), QString());
            QVERIFY(!companies.at(1).first().hasFont());
            if (companyList != markerList)
                QCOMPARE(companies.at(1).size(), 1);
        }
    }

    void lockedReportKeepsItsCompanies_data()
    {
        addLinkedColumns();
        for (const LinkedCase &c : linkedCases())
            addLinkedRow(c, "", QVariant());
    }

    // The order of the steps carries the test. The texts are read while the companies still have
    // their old names, the report is locked next, and the renaming comes last, so equal texts
    // afterwards show that the locked report does not follow the company list.
    void lockedReportKeepsItsCompanies()
    {
        QFETCH(QString, getter);
        QFETCH(TableRows, rows);
        QFETCH(int, companyList);
        fillLinkedTable(rows, QVariant());
        ReportProbe probe;
        const Lists before = runGetter(probe, getter, 1);
        QVERIFY(m_document->setEntryLocked(entryRow(m_document, 1), true));
        projectfixture::execute(m_document, {"UPDATE company SET lastname = 'Neu', company = 'Neu AG', type = 'Neu' "
                                             "WHERE id IN (10, 11)"});
        // Confirms that the renaming reached the table. Without this, an UPDATE that changed
        // nothing would let the comparison below pass for no reason.
        QCOMPARE(projectfixture::queryValue("SELECT company FROM company WHERE id = 10"), QVariant("Neu AG"));

        const Lists after = runGetter(probe, getter, 1);
        QCOMPARE(after.size(), before.size());
        // The sizes are compared before the cells, since QCOMPARE leaves the function on a
        // mismatch and at() would otherwise run past a shorter list.
        for (int list = 0; list < before.size(); ++list) {
            QCOMPARE(after.at(list).size(), before.at(list).size());
            for (int row = 0; row < before.at(list).size(); ++row)
                QCOMPARE(texts(after.at(list).at(row)), texts(before.at(list).at(row)));
        }
        // Report 2 was not locked: its row 7 shows the renamed list company.
        const Lists other = runGetter(probe, getter, 2);
        // Report 2 has row 6 without a company and row 7 with company 10, so there are two cells
        // and the renamed company is in the second.
        QCOMPARE(other.at(companyList).size(), 2);
        QVERIFY(joined(other.at(companyList).at(1)).contains(QStringLiteral("Neu AG")));
    }

    // The column "cells" holds the expected date cell. A list with one empty text means that the
    // date list exists but prints nothing, while an empty list means that the section has no date
    // list at all, as for the acceptance.
    void targetDates_data()
    {
        QTest::addColumn<QString>("getter");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("delay") << "get_advantage" << 1 << QVariant("2012-03-05")
                               << QStringList{"Aufarbeitung bis: 05.03.12"};
        // Blanks around the stored date do not matter: " 2012-03-05 " prints like the plain form.
        QTest::newRow("obstruction") << "get_invalidities" << 2 << QVariant(" 2012-03-05 ")
                                     << QStringList{"Beseitigung bis: 05.03.12"};
        QTest::newRow("defect") << "get_defects" << 4 << QVariant("2012-03-05")
                                << QStringList{"Beseitigung bis: 05.03.12"};
        // Only the year-first form is read as a date. "05.03.2012" leaves the cell empty, label
        // included, just like a null.
        QTest::newRow("day first") << "get_defects" << 4 << QVariant("05.03.2012") << QStringList{""};
        QTest::newRow("null") << "get_advantage" << 1 << QVariant() << QStringList{""};
        QTest::newRow("acceptance") << "get_acceptance" << 3 << QVariant("2012-03-05") << QStringList();
    }

    // The same table serves four sections, told apart by type, so the type in the data row has to
    // fit the getter. With value(0), a section without rows gives an empty cell and a readable
    // mismatch instead of an access outside the list.
    void targetDates()
    {
        QFETCH(QString, getter);
        QFETCH(int, type);
        QFETCH(QVariant, date);
        QFETCH(QStringList, cells);
        projectfixture::insertRows(m_document, "entry_progress", {"id", "entry_id", "type", "description", "date"},
                                   {{1, 1, type, "Putz", date}});
        ReportProbe probe;
        const Lists lists = runGetter(probe, getter, 1);
        // Company, description and, where the section has one, the date.
        QCOMPARE(lists.size(), 2 + cells.size());
        QCOMPARE(texts(lists.at(1).value(0)), QStringList{"Putz"});
        if (!cells.isEmpty())
            QCOMPARE(texts(lists.at(2).value(0)), cells);
    }

    // The sentence joins its filled parts with ", " and ends with a point. A null QString for the
    // document stands for a cell without a second item.
    void materialSentences_data()
    {
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("document");
        // material, quantity, unit, process, company, temperature, conditions, workflow, note, document
        QTest::newRow("fraction") << QVariantList{"Beton", 12.5, "m³", "Betonieren", {}, 0, "", "", "", {}}
                                  << "Beton, 12,50 m³, Betonieren." << QString();
        // Quantity and unit form one part with a blank between them. With no quantity, that blank
        // follows the one after the comma, which gives the two blanks in "Sand,  kg."; with no
        // unit, it stands before the point, as in "Kies, 0,50 .".
        QTest::newRow("unit alone") << QVariantList{"Sand", {}, "kg", "", {}, 0, "", "", "", {}} << "Sand,  kg."
                                    << QString();
        // A whole quantity prints without decimals, 3 as "3", while a fraction gets two, 12.5 as
        // "12,50".
        QTest::newRow("whole number") << QVariantList{"Kies", 3, "t", "", {}, 0, "", "", "", {}} << "Kies, 3 t."
                                      << QString();
        QTest::newRow("half") << QVariantList{"Kies", 0.5, {}, "", {}, 0, "", "", "", {}} << "Kies, 0,50 ."
                              << QString();
        // The closing point is added whatever the last part ends with, hence the two points.
        QTest::newRow("note with point")
            << QVariantList{"Estrich", {}, {}, "", {}, 0, "", "", "Fertig.", {}} << "Estrich, Fertig.." << QString();
        QTest::newRow("temperature") << QVariantList{"Beton", {}, {}, "", {}, 12, "", "", "", {}}
                                     << "Beton, Baustofftemperatur: 12°C." << QString();
        // A temperature prints only above zero here: 12 appears, while 0 and -3 leave the part
        // out.
        QTest::newRow("negative temperature")
            << QVariantList{"Beton", {}, {}, "", {}, -3, "", "", "", {}} << "Beton." << QString();
        // Shows the order of the parts with every field filled. The blanks around " Mörtel " go,
        // 1234.5 gets a thousands point, the company stands on one line, and "Lieferschein_17.pdf"
        // is shown without the underscore and number before its ending.
        QTest::newRow("everything")
            << QVariantList{" Mörtel ", 1234.5, "kg", "Mauern", Company, 8, "trocken", "zügig", "Rest",
                            "Lieferschein_17.pdf"}
            << "Mörtel, 1.234,50 kg, Mauern, von Firma: Meier Bau GmbH, Baustofftemperatur: 8°C, "
               "Verarbeitungsbedingungen: trocken, Arbeitsabläufe: zügig, Rest."
            << "Dokument: Lieferschein.pdf";
        // With every field empty, the closing point remains, and the empty document name adds no
        // second item.
        QTest::newRow("nothing") << QVariantList{"", {}, {}, "", {}, 0, "", "", "", ""} << "." << QString();
        QTest::newRow("blank company") << QVariantList{"Holz", {}, {}, "", BlankCompany, 0, "", "", "", {}}
                                       << "Holz." << QString();
    }

    // The data row holds the values from material to document in the order of this column list,
    // put behind id 1 and report 1.
    void materialSentences()
    {
        QFETCH(QVariantList, row);
        QFETCH(QString, sentence);
        QFETCH(QString, document);
        projectfixture::insertRows(m_document, "entry_constructionmaterial",
                                   {"id", "entry_id", "material", "quantity", "unit", "process", "company_id",
                                    "material_temperature", "conditions", "workflow", "note", "document"},
                                   {QVariantList{1, 1} + row});
        ReportProbe probe;
        CWlTextColumn materials;
        probe.get_materials(1, materials);
        QCOMPARE(materials.size(), 1);
        QStringList expected{sentence};
        // isNull() and not isEmpty(), so an expected document line that is empty could still be
        // told apart from having no such line.
        if (!document.isNull())
            expected << document;
        QCOMPARE(texts(materials.first()), expected);
        for (const CWlTextItem &item : materials.first())
            QVERIFY(!item.hasFont());
    }

    // A report without samples still gives one cell with an empty text, whereas a report id
    // without a row gives no cell.
    void sampleCell_data()
    {
        QTest::addColumn<int>("entryId");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("none made") << 1 << 0 << QStringList{""};
        QTest::newRow("made") << 1 << 1
                              << QStringList{"Es wurden Probekörper hergestellt. Siehe hierzu anliegendes Protokoll."};
        QTest::newRow("missing report") << 99 << 1 << QStringList();
    }

    void sampleCell()
    {
        QFETCH(int, entryId);
        QFETCH(int, flag);
        QFETCH(QStringList, cells);
        // Has no WHERE, so both reports get the flag. Entry 99 stays without a cell because there
        // is no such row to update.
        projectfixture::execute(m_document, {QStringLiteral("UPDATE entry SET construction_material_sample = %1")
                                                 .arg(flag)});
        ReportProbe probe;
        CWlTextColumn samples;
        probe.get_sample(entryId, samples);
        QCOMPARE(firstTexts(samples), cells);
        for (const CWlTextCell &cell : samples)
            QCOMPARE(cell.size(), 1);
    }

    // A time of midnight counts as not given: from 00:00:00 to 06:00:00 prints "06:00 Uhr" without
    // a dash. A text that is no time is treated the same way, so two unusable ends leave the cell
    // empty.
    void measureTimes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("span");
        QTest::newRow("both") << "08:00:00" << "12:30:00" << "08:00 - 12:30 Uhr";
        QTest::newRow("midnight start") << "00:00:00" << "06:00:00" << "06:00 Uhr";
        QTest::newRow("start alone") << "08:00:00" << "" << "08:00 Uhr";
        QTest::newRow("end alone") << "" << "12:30:00" << "12:30 Uhr";
        QTest::newRow("neither") << "00:00:00" << "no time" << "";
    }

    // The measure has no company, which does not affect its time cell. The cell must have exactly
    // one item, an empty one if neither time can be printed.
    void measureTimes()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, span);
        projectfixture::insertRows(m_document, "entry_constructionmeasure",
                                   {"id", "entry_id", "description", "timefrom", "timeto"},
                                   {{1, 1, "Aushub", from, to}});
        ReportProbe probe;
        CWlTextColumn measures;
        CWlTextColumn times;
        probe.get_measures(1, measures, times);
        QCOMPARE(times.size(), 1);
        QCOMPARE(texts(times.first()), QStringList{span});
    }

    // The cell shows hours and minutes, and a time within the minute 00:00 counts as none, so
    // 00:00:59 prints nothing. "9 Uhr" cannot be read as a time and leaves the cell empty too.
    void telephoneTimes_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("cell");
        QTest::newRow("morning") << "09:05:00" << "09:05 Uhr";
        QTest::newRow("within the first minute") << "00:00:59" << "";
        QTest::newRow("no time") << "9 Uhr" << "";
    }

    // The cell is compared as a list with one item, so a time that cannot be shown must still
    // leave an empty item behind.
    void telephoneTimes()
    {
        QFETCH(QString, time);
        QFETCH(QString, cell);
        projectfixture::insertRows(m_document, "entry_telephone_notice", {"id", "entry_id", "description", "time"},
                                   {{1, 1, "Rückruf", time}});
        ReportProbe probe;
        CWlTextColumn companies;
        CWlTextColumn descriptions;
        CWlTextColumn times;
        probe.get_telephone_notice(1, companies, descriptions, times);
        QCOMPARE(texts(times.value(0)), QStringList{cell});
    }

    // Own fonts only on the attendee's comment and the measure's description; the measure cell leaves out an
    // empty location and kks.
    void itemFonts()
    {
        projectfixture::insertRows(m_document, "entry_attendee", {"id", "entry_id", "company_id", "comment"},
                                   {{1, 1, Company, " Bauleiter\n"}});
        projectfixture::insertRows(m_document, "entry_telephone_notice", {"id", "entry_id", "description", "time"},
                                   {{1, 1, "Rückruf", "09:05:00"}});
        // The first measure has both a location and a kks; the second has null for one and a blank
        // for the other, and both count as empty.
        projectfixture::insertRows(m_document, "entry_constructionmeasure",
                                   {"id", "entry_id", "company_id", "description", "timefrom", "timeto", "location",
                                    "kks"},
                                   {{1, 1, Company, "Aushub", "", "", "Achse 4", "K-1"},
                                    {2, 1, {}, "Verfüllen", "", "", {}, " "}});
        ReportProbe probe;
        const Lists attendees = runGetter(probe, "get_attendee", 1);
        QCOMPARE(texts(attendees.at(1).value(0)), QStringList{"Bauleiter"});
        QVERIFY(attendees.at(1).value(0).first().hasFont());
        QCOMPARE(attendees.at(1).value(0).first().font(), probe.m_smallFont);
        QVERIFY(!attendees.at(0).value(0).first().hasFont());

        const Lists notes = runGetter(probe, "get_telephone_notice", 1);
        for (const CWlTextColumn &list : notes)
            QVERIFY(!list.value(0).first().hasFont());

        const Lists measures = runGetter(probe, "get_measures", 1);
        // The item order is company, location, kks, description. In the second row the empty
        // company stays as an item, while location and kks drop out. The brackets around
        // QStringList keep its commas from splitting the arguments of the QCOMPARE macro.
        QCOMPARE(texts(measures.at(0).at(0)), (QStringList{"Meier\nBau GmbH", "Achse 4", "K-1", "Aushub"}));
        QCOMPARE(texts(measures.at(0).at(1)), (QStringList{"", "Verfüllen"}));
        // The description is the last item whatever was left out before it, so the font is checked
        // from the end of the cell and not at a set index.
        for (const CWlTextCell &cell : measures.at(0)) {
            for (int i = 0; i < cell.size() - 1; ++i)
                QVERIFY(!cell.at(i).hasFont());
            QVERIFY(cell.last().hasFont());
            QCOMPARE(cell.last().font(), probe.m_smallFont);
        }
        QVERIFY(!measures.at(1).at(0).first().hasFont());
    }

    // The plan cell has two items in these rows, number with index and then the document name,
    // which is empty if there is none. The handover cell starts with the recipient only if the
    // company row exists, and ends with the comment.
    void planCells_data()
    {
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QStringList>("plan");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("handover");
        // number, index, document, date, company, comment
        QTest::newRow("number and index")
            << QVariantList{"A-101", "c", "Grundriss_3.pdf", "2012-03-05", Company, "per Post"}
            << QStringList{"A-101 c", "Grundriss.pdf"} << "Montag, 05.03.12"
            << QStringList{"Übergeben an: Meier, Bau GmbH Maler", "per Post"};
        // With the number empty, the index stands alone without a leading blank. The null company
        // leaves just the comment in the handover cell.
        QTest::newRow("index alone") << QVariantList{"", "c", {}, "", {}, "Notiz"} << QStringList{"c", ""} << ""
                                     << QStringList{"Notiz"};
        // Month 13 makes the date invalid, so its cell is empty. Company 99 has no row and adds no
        // recipient item, while the empty comment remains as one.
        QTest::newRow("number alone") << QVariantList{" A-101 ", " ", "", "2012-13-01", 99, ""}
                                      << QStringList{"A-101", ""} << "" << QStringList{""};
        // Here the company row exists with empty fields, and the label prints with nothing after
        // it. The material sentence drops its company part in the same situation.
        QTest::newRow("blank recipient") << QVariantList{"B-2", "", {}, "", BlankCompany, "x"}
                                         << QStringList{"B-2", ""} << "" << QStringList{"Übergeben an: ", "x"};
    }

    // The values of the data row follow the column list from deliverynumber to comment, and the
    // getter's three lists are plan, date and handover.
    void planCells()
    {
        QFETCH(QVariantList, row);
        QFETCH(QStringList, plan);
        QFETCH(QString, date);
        QFETCH(QStringList, handover);
        projectfixture::insertRows(m_document, "entry_scheduleddelivery",
                                   {"id", "entry_id", "deliverynumber", "deliveryindex", "document", "deliverydate",
                                    "company_id", "comment"},
                                   {QVariantList{1, 1} + row});
        ReportProbe probe;
        const Lists lists = runGetter(probe, "get_documents", 1);
        QCOMPARE(texts(lists.at(0).value(0)), plan);
        QCOMPARE(texts(lists.at(1).value(0)), QStringList{date});
        QCOMPARE(texts(lists.at(2).value(0)), handover);
    }

    // A joined statement that fails shows its one box and leaves the rows without company.
    void failedStatementKeepsTheOtherRows()
    {
        // Row 3 depends on the company table and row 4 does not, so the result shows which of the
        // two survives the failing statement.
        projectfixture::insertRows(m_document, "entry_progress",
                                   {"id", "entry_id", "type", "description", "company_id"},
                                   {{3, 1, 4, "Riss", Company}, {4, 1, 4, "Fleck", {}}});
        // Rebuilds the company table without email, so a statement that names that column fails
        // while the table itself still exists.
        projectfixture::execute(m_document, {"CREATE TABLE company_copy AS SELECT id, category, type, firstname, "
                                             "lastname, company, street, plz, city, telephone, telefax, mobile "
                                             "FROM company",
                                             "DROP TABLE company", "ALTER TABLE company_copy RENAME TO company"});
        tests::ScriptedDialogs dialogs;
        // The answer has to be queued before the getter runs, because the box comes up inside that
        // call.
        dialogs.answer(QMessageBox::Ok);
        ReportProbe probe;
        const Lists lists = runGetter(probe, "get_defects", 1);
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.calls().first().message;
        QCOMPARE(box.icon, QMessageBox::Critical);
        // Split into lines so that contains() compares whole lines. "Function name: get_defects"
        // without the ".1" would not match.
        const QStringList lines = box.text.split(QLatin1Char('\n'));
        QVERIFY2(lines.contains("Class name: CWlPrintoutReport"), qPrintable(box.text));
        QVERIFY2(lines.contains("Function name: get_defects.1"), qPrintable(box.text));
        // Row 3 is gone, and row 4 stands alone in all three lists, so the lists still have equal
        // lengths after the failure.
        QCOMPARE(firstTexts(lists.at(0)), QStringList{""});
        QCOMPARE(firstTexts(lists.at(1)), QStringList{"Fleck"});
        QCOMPARE(lists.at(2).size(), 1);
    }

    // Expected cells per workforce row: one item for each time line, then an empty item, then the
    // sum. A person count of 0 and hours of 0 print as empty texts. The last two columns are the
    // totals over the whole report.
    void workforce_data()
    {
        QTest::addColumn<QVector<QVariantList>>("workforce"); // id, pos, company, comment
        QTest::addColumn<QVector<QVariantList>>("recording"); // id, workforce id, persons, type, hours
        QTest::addColumn<CellTexts>("companies");
        QTest::addColumn<CellTexts>("counts");
        QTest::addColumn<CellTexts>("types");
        QTest::addColumn<CellTexts>("hours");
        QTest::addColumn<int>("persons");
        QTest::addColumn<double>("manHours");

        // Without workforce rows the company list has no cell, but the other three lists have one
        // cell each that holds no items.
        QTest::newRow("none") << QVector<QVariantList>() << QVector<QVariantList>() << CellTexts()
                              << CellTexts{{}} << CellTexts{{}} << CellTexts{{}} << 0 << 0.0;
        // A workforce row without time lines still takes its place, with one empty item in the
        // other three lists and no sum below it.
        QTest::newRow("comment alone") << QVector<QVariantList>{{1, 1, {}, " Nur Kommentar "}}
                                       << QVector<QVariantList>() << CellTexts{{"", "Nur Kommentar"}}
                                       << CellTexts{{""}} << CellTexts{{""}} << CellTexts{{""}} << 0 << 0.0;
        // The hours are the line's total and are not multiplied by the persons: 3 persons with 24
        // hours give 24,00 and a total of 24.0.
        QTest::newRow("one line") << QVector<QVariantList>{{1, 1, Company, ""}}
                                  << QVector<QVariantList>{{1, 1, 3, "Maurer", 24}}
                                  << CellTexts{{"Meier\nBau GmbH", ""}} << CellTexts{{"3", "", "3"}}
                                  << CellTexts{{"Maurer", "", "Personen"}}
                                  << CellTexts{{"24,00 Mannstunden", "", "24,00 Mannstunden"}} << 3 << 24.0;
        // The sum line says "Person" for exactly 1 and "Personen" for 2. A line without hours or
        // without persons keeps its place as an empty item, so "Polier" with 4 hours stays level
        // in the three lists. The totals are 1 + 2 + 0 = 3 persons and 8.5 + 0 + 4 = 12.5 hours.
        QTest::newRow("two companies")
            << QVector<QVariantList>{{1, 1, Company, "A"}, {2, 2, 99, "B"}}
            << QVector<QVariantList>{{1, 1, 1, "Maurer", 8.5}, {2, 2, 2, "Helfer", 0}, {3, 2, 0, "Polier", 4}}
            << CellTexts{{"Meier\nBau GmbH", "A"}, {"", "B"}} << CellTexts{{"1", "", "1"}, {"2", "", "", "2"}}
            << CellTexts{{"Maurer", "", "Person"}, {"Helfer", "Polier", "", "Personen"}}
            << CellTexts{{"8,50 Mannstunden", "", "8,50 Mannstunden"},
                         {"", "4,00 Mannstunden", "", "4,00 Mannstunden"}}
            << 3 << 12.5;
        // With hours but no persons the sum line is still added, with the count and the word
        // beside it left empty: 1000 + 234.5 gives "1.234,50 Mannstunden".
        QTest::newRow("hours only") << QVector<QVariantList>{{1, 1, {}, ""}}
                                    << QVector<QVariantList>{{1, 1, 0, "Bauleiter", 1000}, {2, 1, 0, "", 234.5}}
                                    << CellTexts{{"", ""}} << CellTexts{{"", "", "", ""}}
                                    << CellTexts{{"Bauleiter", "", "", ""}}
                                    << CellTexts{{"1.000,00 Mannstunden", "234,50 Mannstunden", "",
                                                  "1.234,50 Mannstunden"}}
                                    << 0 << 1234.5;
        // With neither persons nor hours there is nothing to sum, so the empty item and the sum
        // line are left out.
        QTest::newRow("nothing counted") << QVector<QVariantList>{{1, 1, {}, ""}}
                                         << QVector<QVariantList>{{1, 1, 0, "Gast", 0}} << CellTexts{{"", ""}}
                                         << CellTexts{{""}} << CellTexts{{"Gast"}} << CellTexts{{""}} << 0 << 0.0;
        // The row with id 2 has pos 1 and therefore prints first, together with its own time
        // lines.
        QTest::newRow("pos before id") << QVector<QVariantList>{{1, 2, {}, "zweiter"}, {2, 1, {}, "erster"}}
                                       << QVector<QVariantList>{{1, 1, 1, "a", 1}, {2, 2, 2, "b", 2}}
                                       << CellTexts{{"", "erster"}, {"", "zweiter"}}
                                       << CellTexts{{"2", "", "2"}, {"1", "", "1"}}
                                       << CellTexts{{"b", "", "Personen"}, {"a", "", "Person"}}
                                       << CellTexts{{"2,00 Mannstunden", "", "2,00 Mannstunden"},
                                                    {"1,00 Mannstunden", "", "1,00 Mannstunden"}}
                                       << 3 << 3.0;
        // Two rows sharing a pos whose lines interleave by id still print as two table rows.
        QTest::newRow("shared pos")
            << QVector<QVariantList>{{1, 1, Company, "A"}, {2, 1, OtherCompany, "B"}}
            << QVector<QVariantList>{{1, 1, 1, "a", 1}, {2, 2, 2, "b", 2}, {3, 1, 3, "c", 3}, {4, 2, 4, "d", 4}}
            << CellTexts{{"Meier\nBau GmbH", "A"}, {"Kuhn\nD'Amico Bau", "B"}}
            << CellTexts{{"1", "3", "", "4"}, {"2", "4", "", "6"}}
            << CellTexts{{"a", "c", "", "Personen"}, {"b", "d", "", "Personen"}}
            << CellTexts{{"1,00 Mannstunden", "3,00 Mannstunden", "", "4,00 Mannstunden"},
                         {"2,00 Mannstunden", "4,00 Mannstunden", "", "6,00 Mannstunden"}}
            << 10 << 10.0;
    }

    void workforce()
    {
        QFETCH(QVector<QVariantList>, workforce);
        QFETCH(QVector<QVariantList>, recording);
        QFETCH(CellTexts, companies);
        QFETCH(CellTexts, counts);
        QFETCH(CellTexts, types);
        QFETCH(CellTexts, hours);
        QFETCH(int, persons);
        QFETCH(double, manHours);
        // A row of report 2 with its own time line of 5 persons and 50 hours below. If a statement
        // ignored the report, both totals and the cells would be off.
        QVector<QVariantList> workforceRows{{9, 2, 1, Company, "anderer Bericht", 0, ""}};
        // Puts the report id 1 behind the row's id and fills the table's own person_count and
        // person_type with 0 and an empty text. The expected counts and types come from the time
        // recording.
        for (const QVariantList &row : workforce)
            workforceRows << QVariantList{row.at(0), 1, row.at(1), row.at(2), row.at(3), 0, ""};
        projectfixture::insertRows(m_document, "entry_workforce",
                                   {"id", "entry_id", "pos", "company_id", "comment", "person_count", "person_type"},
                                   workforceRows);
        QVector<QVariantList> recordingRows{{9, 2, 9, 5, "fremd", 50}};
        for (const QVariantList &row : recording)
            recordingRows << QVariantList{row.at(0), 1, row.at(1), row.at(2), row.at(3), row.at(4)};
        projectfixture::insertRows(m_document, "entry_time_recording",
                                   {"id", "entry_id", "workforce_id", "person_count", "person_type", "hours"},
                                   recordingRows);

        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        CWlTextColumn companyCells, countCells, typeCells, hourCells;
        // Starts at a value that no case expects, so a total of 0.0 shows that the getter really
        // wrote it.
        double totalHours = -1;
        QCOMPARE(probe.get_workforce(1, companyCells, countCells, typeCells, hourCells, totalHours), persons);
        QCOMPARE(totalHours, manHours);
        QCOMPARE(columnTexts(companyCells), companies);
        QCOMPARE(columnTexts(countCells), counts);
        QCOMPARE(columnTexts(typeCells), types);
        QCOMPARE(columnTexts(hourCells), hours);
        QVERIFY(dialogs.calls().isEmpty());
        // Only the comment brings its own font.
        for (const CWlTextCell &cell : companyCells) {
            // at(0) and at(1) rely on company cells with two items. The comparison of companyCells
            // above has already ended the test if that does not hold.
            QVERIFY(!cell.at(0).hasFont());
            QVERIFY(cell.at(1).hasFont());
            QCOMPARE(cell.at(1).font(), probe.m_smallFont);
        }
        // Goes over pointers so that the three columns are not copied into the list.
        for (const CWlTextColumn *column : {&countCells, &typeCells, &hourCells}) {
            for (const CWlTextCell &cell : *column) {
                for (const CWlTextItem &item : cell)
                    QVERIFY(!item.hasFont());
            }
        }
    }

    // A time-recording row belongs to its workforce row, whatever report it names itself; one printout reads
    // them for every report it prints.
    void timeLinesFollowTheirWorkforceRow()
    {
        projectfixture::insertRows(m_document, "entry_workforce",
                                   {"id", "entry_id", "pos", "comment", "person_count", "person_type"},
                                   {{1, 1, 1, "A", 0, ""}, {2, 2, 1, "B", 0, ""}});
        projectfixture::insertRows(m_document, "entry_time_recording",
                                   {"id", "entry_id", "workforce_id", "person_count", "person_type", "hours"},
                                   {{1, 2, 1, 2, "Maurer", 8}, {2, 2, 2, 3, "Helfer", 6}, {3, 1, 2, 1, "Polier", 4}});
        ReportProbe probe;
        // Report 1 gets "Maurer" alone, and report 2 gets "Helfer" and "Polier". The same probe
        // serves both reports, so lines read for the first must not spoil the second.
        const QVector<QPair<int, QStringList>> expected{{1, {"Maurer", "", "Personen"}},
                                                        {2, {"Helfer", "Polier", "", "Personen"}}};
        for (const auto &[entryId, types] : expected) {
            CWlTextColumn companyCells, countCells, typeCells, hourCells;
            double totalHours = 0;
            probe.get_workforce(entryId, companyCells, countCells, typeCells, hourCells, totalHours);
            QCOMPARE(columnTexts(typeCells), CellTexts{types});
        }
    }

    // Unlike the defects, a failing statement here leaves no partial result: the count is 0, the
    // total is 0.0 and the four lists have no cells, not even the single empty cell of a report
    // without workforce rows.
    void failedWorkforceStatementLeavesNothing()
    {
        projectfixture::insertRows(m_document, "entry_workforce",
                                   {"id", "entry_id", "pos", "comment", "person_count", "person_type"},
                                   {{1, 1, 1, "A", 0, ""}});
        projectfixture::insertRows(m_document, "entry_time_recording",
                                   {"id", "entry_id", "workforce_id", "person_count", "person_type", "hours"},
                                   {{1, 1, 1, 2, "Maurer", 8}});
        // The workforce row stays readable, but a statement that asks for the column hours now
        // fails.
        projectfixture::execute(m_document, {"ALTER TABLE entry_time_recording RENAME COLUMN hours TO stunden"});
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        ReportProbe probe;
        CWlTextColumn companyCells, countCells, typeCells, hourCells;
        // A value other than zero, so the check below proves that the total is reset even when the
        // statement fails.
        double totalHours = 7;
        QCOMPARE(probe.get_workforce(1, companyCells, countCells, typeCells, hourCells, totalHours), 0);
        QCOMPARE(totalHours, 0.0);
        QVERIFY(companyCells.isEmpty() && countCells.isEmpty() && typeCells.isEmpty() && hourCells.isEmpty());
        // One failure shows one box. Its function name carries no number, and the comparison of
        // whole lines would reject one.
        QCOMPARE(dialogs.calls().size(), 1);
        QVERIFY(dialogs.calls().first().message.text.split(QLatin1Char('\n'))
                    .contains(QStringLiteral("Function name: get_workforce")));
    }
};

// The class has Q_OBJECT inside a source file, so the moc result has to be included here, below
// the class definition. Without it, the meta-object that QTest uses to find the test slots would
// not be defined.
WL_TEST_MAIN(TestCWlPrintoutReportCompanyRows)
#include "tst_cwlprintoutreport_companyrows.moc"
