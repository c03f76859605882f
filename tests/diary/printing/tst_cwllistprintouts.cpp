/*
 * Tests five table lists of the site diary (directives, additional services, deliveries,
 * materials, measures) against one shared project. initTestCase fills its tables; most rows belong
 * to one of four tokens, which lets the same expectations run over the five lists. run() picks a
 * list by class name, and runList constructs it, reads it, sorts and prints it on request and
 * hands back copies of its state. Other tests call the text builders directly. The test that
 * renames a table has to restore it for whatever follows.
 */
#include "diary/document/companyoutputformats.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwlprintoutauxiliaryservices.h"
#include "diary/printing/cwlprintoutdeliveries.h"
#include "diary/printing/cwlprintoutdirectives.h"
#include "diary/printing/cwlprintoutmaterials.h"
#include "diary/printing/cwlprintoutmeasures.h"
#include "diary/printing/cwltexts.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/openedlist.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/platform/files/processumask.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QBitArray>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Reports 1 to 3; every list's rows carry a token: A1 (report 1, Alpha Bau), B3 (report 3, Beta GmbH), N2
// (report 2, no company) and D2 (report 2, a deleted company).
const QDate April2(2024, 4, 2);
const QDate April30(2024, 4, 30);
const QDate May15(2024, 5, 15);
const QStringList Tokens{"A1", "B3", "N2", "D2"};

// Follows the default locale, which initTestCase sets to German before the data functions run, so
// expected and printed dates share one format.
QString shortDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

// The size counts as much as the bits: bits({}, 2) is two cleared bits and a valid sort order,
// whereas a default QBitArray is empty and makes runList skip sorting. Positions must lie below
// size.
QBitArray bits(std::initializer_list<int> set, int size = 3)
{
    QBitArray array(size);
    for (int bit : set)
        array.setBit(bit);
    return array;
}

// Every field is present but empty, like the company rows in initTestCase, so the formatters have
// nothing but the company name to show.
QMap<QString, QString> companyMap(const QString &name)
{
    QMap<QString, QString> map;
    for (const char *column : {"type", "firstname", "lastname", "company", "street", "plz", "city", "telephone",
                               "telefax", "mobile", "email"})
        map.insert(QLatin1String(column), QString());
    map.insert(QStringLiteral("company"), name);
    return map;
}

// Expected cells are built with the program's own formatter, so the tests fix where the company
// text appears and leave its layout to the formatter. The material and measure cells use this
// form.
QString format1(const QString &company)
{
    return formatCompanyOutput1FromMap(companyMap(company), false);
}

// The second form is the one expected in the cells of directives and deliveries.
QString format2(const QString &company)
{
    return formatCompanyOutput2FromMap(companyMap(company), false);
}

// The token a row carries in any of its cells; "?" for none.
QString tokenOf(const TableRow &row)
{
    // All cells are searched, since the delivery D2 carries its token in the comment. The word
    // boundaries keep A1 from matching inside a longer word such as A17.
    const QString cells = row.toList().join(QLatin1Char(' '));
    for (const QString &token : Tokens) {
        if (cells.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(token))))
            return token;
    }
    return QStringLiteral("?");
}

// The defaults read every report, with and without a company, and neither sort nor print. A test
// sets just the fields it is about; an invalid from date means no date range.
struct ListQuery {
    int entryId = 1;
    QBitArray selection = bits({1});
    QList<int> companyIds;
    QDate from;
    QDate to;
    QBitArray order;
    QString pdf;
};

// Holds copies, so a test can look at the result after the list itself is gone. A default one has
// read false and no rows.
struct ListRun {
    bool read = false;
    QList<TableRow> rows;
    int cellCount = 0;
    int dateCell = 0;
    int companyCell = 0;
};

// Constructs the list, reads it, sorts it when an order is given and prints it to PDF when a path is.
template <class List>
ListRun runList(const ListQuery &query, const QVector<double> &shares)
{
    OpenedList<List> list(nullptr, query.entryId);
    ListRun run;
    run.cellCount = list.cellCount;
    // dateCell and companyCell belong to the class and not to one list, so they are copied right
    // after construction, before another list can set its own values.
    run.dateCell = CWlTablePrintout::dateCell;
    run.companyCell = CWlTablePrintout::companyCell;
    run.read = list.read_data(query.selection, query.from.isValid(), query.from, query.to, query.companyIds);
    // Sorting comes before printing, because the PDF is to show the rows in the requested order.
    if (run.read && !query.order.isEmpty())
        list.sortRows(query.order);
    if (run.read && !query.pdf.isEmpty()) {
        // Four shares select the overload for lists with four printed columns, three the other
        // one; any other count would read past the vector or drop a column.
        if (shares.size() == 4)
            list.printTable(true, query.pdf, shares.at(0), shares.at(1), shares.at(2), shares.at(3));
        else
            list.printTable(true, query.pdf, shares.at(0), shares.at(1), shares.at(2));
    }
    run.rows = list.rows;
    return run;
}

// The five lists by class name, with the column shares the list-printout dialog passes.
ListRun run(const QString &listClass, const ListQuery &query = ListQuery())
{
    // The shares are fractions of the table width and add up to 1, for example 0.3 + 0.15 + 0.4 +
    // 0.15 for deliveries. An unknown class name falls through to a result whose read is false.
    if (listClass == QLatin1String("CWlPrintoutDirectives"))
        return runList<CWlPrintoutDirectives>(query, {0.4, 0.4, 0.2});
    if (listClass == QLatin1String("CWlPrintoutAuxiliaryServices"))
        return runList<CWlPrintoutAuxiliaryServices>(query, {0.4, 0.4, 0.2});
    if (listClass == QLatin1String("CWlPrintoutDeliveries"))
        return runList<CWlPrintoutDeliveries>(query, {0.3, 0.15, 0.4, 0.15});
    if (listClass == QLatin1String("CWlPrintoutMaterials"))
        return runList<CWlPrintoutMaterials>(query, {0.4, 0.4, 0.2});
    if (listClass == QLatin1String("CWlPrintoutMeasures"))
        return runList<CWlPrintoutMeasures>(query, {0.325, 0.325, 0.15, 0.2});
    return {};
}

const QStringList ListClasses{"CWlPrintoutDirectives", "CWlPrintoutAuxiliaryServices", "CWlPrintoutDeliveries",
                              "CWlPrintoutMaterials", "CWlPrintoutMeasures"};

// Sorting makes the comparison independent of row order but keeps duplicates, so a row read twice
// still shows.
QStringList sortedTokens(const QList<TableRow> &rows)
{
    QStringList tokens;
    for (const TableRow &row : rows)
        tokens << tokenOf(row);
    tokens.sort();
    return tokens;
}

// The PDF's lines with runs of blanks made one.
QStringList pdfLines(const QString &path)
{
    QStringList lines;
    for (const QString &line : tests::PdfText::text(path).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

// The first line from `from` on that contains text; -1 when none does.
int lineWith(const QStringList &lines, const QString &text, int from)
{
    for (int i = from; i < lines.size(); ++i) {
        if (lines.at(i).contains(text))
            return i;
    }
    return -1;
}

} // namespace

class TestCWlListPrintouts : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and not with the test object, because the application setup has to
    // come first.
    std::unique_ptr<PrintingProject> m_project;

    VLXDocument *document() const { return m_project->document(); }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // Expected texts such as "0,75 m³" need the German decimal comma, whatever locale the
        // machine has.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
        projectfixture::setReports(document(), {{"1", false, April2}, {"2", false, April30}, {"3", false, May15}});
        // Ids 11 and 12 exist here. The rows below also refer to 99, which has no company row and
        // so plays the deleted company.
        projectfixture::insertRows(document(), QStringLiteral("company"),
                                   {"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   {{11, 2, "", "", "", "Alpha Bau", "", "", "", "", "", "", ""},
                                    {12, 2, "", "", "", "Beta GmbH", "", "", "", "", "", "", ""}});
        // Null variants of a given type end up as NULL in the table, which the lists must handle
        // apart from 0 and from empty text.
        const QVariant none(QVariant::Int);
        const QVariant noText(QVariant::String);
        // Type 1 belongs to the directives and type 2 to the additional services. Rows 5 and 6
        // hold nothing but blanks and must not appear, and the blanks around " A1 Weisung " must
        // be gone in its cell.
        projectfixture::insertRows(document(), QStringLiteral("entry_task"),
                                   {"id", "entry_id", "type", "description", "company_id"},
                                   {{1, 1, 1, " A1 Weisung ", 11},
                                    {2, 3, 1, "B3 Weisung", 12},
                                    {3, 2, 1, "N2 Weisung", none},
                                    {4, 2, 1, "D2 Weisung", 99},
                                    {5, 1, 1, "   ", 11},
                                    {6, 2, 1, " ", none},
                                    {7, 1, 2, "A1 Zusatz", 11},
                                    {8, 3, 2, "B3 Zusatz", 12},
                                    {9, 2, 2, "N2 Zusatz", none},
                                    {10, 2, 2, "D2 Zusatz", 99}});
        // The planned dates run against the report dates: B3 is planned first, on 1 April, but
        // belongs to the latest report. Sorting by the wrong date would therefore put it at the
        // other end.
        projectfixture::insertRows(document(), QStringLiteral("entry_scheduleddelivery"),
                                   {"id", "entry_id", "deliverynumber", "deliveryindex", "deliverydate", "company_id",
                                    "comment", "document"},
                                   {{1, 1, "A1", "a", "2024-06-01", 11, "per Post", "x_1.dwg"},
                                    {2, 3, "B3", "", "2024-04-01", 12, "", noText},
                                    {3, 2, "N2", "", "2024-05-01", none, "", noText},
                                    {4, 2, "", "", "", 99, "D2", noText}});
        // The quantities cover a fraction, a whole number and NULL, and the temperatures lie
        // below, above and at 0, because each takes its own way into the text. Rows 5 and 6 lack a
        // material name and must be left out.
        projectfixture::insertRows(document(), QStringLiteral("entry_constructionmaterial"),
                                   {"id", "entry_id", "material", "quantity", "unit", "process", "company_id",
                                    "material_temperature", "conditions", "workflow", "note", "document"},
                                   {{1, 1, "A1 Mörtel", 0.75, "m³", "eingebaut", 11, -2, "trocken", "", "", noText},
                                    {2, 3, "B3 Kies", 3, "t", "", 12, 8, "", "", "", noText},
                                    {3, 2, "N2 Sand", QVariant(QVariant::Double), "kg", "", none, 0, "", "", "Probe",
                                     "Lieferschein_2.pdf"},
                                    {4, 2, "D2 Zement", 2.5, noText, "", 99, 0, "", "", "", noText},
                                    {5, 1, "   ", 1, "kg", "", 11, 0, "", "", "", noText},
                                    {6, 2, "", 1, "kg", "", none, 0, "", "", "", noText}});
        // Midnight stands for a time that was not entered, so the four named rows cover start
        // only, both times, neither and end only. Rows 5 and 6 have times but no description and
        // must be left out.
        projectfixture::insertRows(document(), QStringLiteral("entry_constructionmeasure"),
                                   {"id", "entry_id", "description", "timefrom", "timeto", "company_id", "location",
                                    "kks"},
                                   {{1, 1, "A1 Betonage", "06:45:00", "00:00:00", 11, "Achse 3", ""},
                                    {2, 3, "B3 Schalung", "07:30:00", "16:00:00", 12, noText, "KKS-1"},
                                    {3, 2, "N2 Abbruch", "00:00:00", "00:00:00", none, "", ""},
                                    {4, 2, "D2 Aushub", "00:00:00", "16:00:00", 99, "", ""},
                                    {5, 1, "  ", "07:00:00", "08:00:00", 11, "", ""},
                                    {6, 2, "", "07:00:00", "08:00:00", none, "", ""}});
    }

    void cleanupTestCase()
    {
        // The project closes here, while the application still exists, and not when the test
        // object is destroyed.
        m_project.reset();
        QLocale::setDefault(QLocale::system());
    }

    void shapeOfEachList_data()
    {
        QTest::addColumn<QString>("listClass");
        QTest::addColumn<int>("cellCount");
        QTest::addColumn<int>("dateCell");
        QTest::addColumn<int>("companyCell");
        QTest::newRow("directives") << QStringLiteral("CWlPrintoutDirectives") << 4 << 3 << 1;
        QTest::newRow("additional services") << QStringLiteral("CWlPrintoutAuxiliaryServices") << 4 << 3 << 1;
        QTest::newRow("deliveries") << QStringLiteral("CWlPrintoutDeliveries") << 6 << 4 << 2;
        QTest::newRow("materials") << QStringLiteral("CWlPrintoutMaterials") << 4 << 3 << 1;
        QTest::newRow("measures") << QStringLiteral("CWlPrintoutMeasures") << 5 << 4 << 1;
    }

    void shapeOfEachList()
    {
        QFETCH(QString, listClass);
        QFETCH(int, cellCount);
        QFETCH(int, dateCell);
        QFETCH(int, companyCell);
        tests::ScriptedDialogs dialogs;
        const ListRun result = run(listClass);
        QVERIFY(result.read);
        QCOMPARE(result.cellCount, cellCount);
        QCOMPARE(result.dateCell, dateCell);
        QCOMPARE(result.companyCell, companyCell);
        // The four token rows remain; for tasks, materials and measures this also proves that the
        // blank rows were skipped.
        QCOMPARE(result.rows.size(), 4);
        for (const TableRow &row : result.rows)
            QCOMPARE(row.size(), cellCount);
        // No message box may appear on a good read, since reading reports an SQL error through
        // one.
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void selection_data()
    {
        QTest::addColumn<QString>("listClass");
        QTest::addColumn<int>("entryId");
        QTest::addColumn<QBitArray>("selection");
        QTest::addColumn<QList<int>>("companyIds");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("tokens");

        // The cases show what the selection bits do: bit 0 limits the list to the current report,
        // bit 1 adds rows without a company, bit 2 limits rows with a company to the chosen ids. A
        // deleted company counts as none, so D2 comes and goes with N2. Both ends of a date range
        // are included: 2 to 30 April keeps A1 and N2 and drops B3 of 15 May, in either order of
        // the dates.
        const struct {
            const char *name;
            int entryId;
            QBitArray selection;
            QList<int> companyIds;
            QDate from;
            QDate to;
            QStringList tokens;
        } cases[] = {
            {"with company only", 1, bits({}), {}, {}, {}, {"A1", "B3"}},
            {"also without company", 1, bits({1}), {}, {}, {}, {"A1", "B3", "D2", "N2"}},
            {"chosen company and all without", 1, bits({1, 2}), {11}, {}, {}, {"A1", "D2", "N2"}},
            {"chosen company only", 1, bits({2}), {12}, {}, {}, {"B3"}},
            {"no chosen company restricts nothing", 1, bits({2}), {}, {}, {}, {"A1", "B3"}},
            {"current report, both statements", 2, bits({0, 1}), {}, {}, {}, {"D2", "N2"}},
            {"current report with company", 1, bits({0, 1}), {}, {}, {}, {"A1"}},
            {"range in order", 1, bits({1}), {}, April2, April30, {"A1", "D2", "N2"}},
            {"range given backwards", 1, bits({1}), {}, April30, April2, {"A1", "D2", "N2"}},
        };
        // Nine cases times five lists give 45 rows; the list name goes into the row name so that a
        // failure tells which list broke.
        for (const QString &listClass : ListClasses) {
            for (const auto &c : cases) {
                QTest::addRow("%s: %s", qPrintable(listClass), c.name)
                    << listClass << c.entryId << c.selection << c.companyIds << c.from << c.to << c.tokens;
            }
        }
    }

    void selection()
    {
        QFETCH(QString, listClass);
        QFETCH(int, entryId);
        QFETCH(QBitArray, selection);
        QFETCH(QList<int>, companyIds);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, tokens);
        tests::ScriptedDialogs dialogs;
        ListQuery query;
        query.entryId = entryId;
        query.selection = selection;
        query.companyIds = companyIds;
        query.from = from;
        query.to = to;
        const ListRun result = run(listClass, query);
        QVERIFY(result.read);
        QCOMPARE(sortedTokens(result.rows), tokens);
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void tasksStayInTheirList()
    {
        // Both lists read entry_task, so the last word of the text, Weisung or Zusatz, shows
        // whether a row came from the right type.
        for (const TableRow &row : run(QStringLiteral("CWlPrintoutDirectives")).rows)
            QVERIFY2(row.at(0).endsWith(QStringLiteral("Weisung")), qPrintable(row.at(0)));
        for (const TableRow &row : run(QStringLiteral("CWlPrintoutAuxiliaryServices")).rows)
            QVERIFY2(row.at(0).endsWith(QStringLiteral("Zusatz")), qPrintable(row.at(0)));
    }

    void cells_data()
    {
        QTest::addColumn<QString>("listClass");
        QTest::addColumn<QString>("token");
        QTest::addColumn<TableRow>("cells");

        const QString recorded = QStringLiteral("Erfasst am: ");
        // The last cell repeats the date without its label. It has no column share and is the one
        // dateCell points to, so the labelled text is for reading and the bare date for sorting.
        const auto task = [&](const QString &text, const QString &company, const QDate &date) {
            return TableRow{text, company, recorded + shortDate(date), shortDate(date)};
        };
        QTest::newRow("directive with company")
            << QStringLiteral("CWlPrintoutDirectives") << QStringLiteral("A1")
            << task(QStringLiteral("A1 Weisung"), format2(QStringLiteral("Alpha Bau")), April2);
        // With the company row gone the text stays and the company cell is empty, just as for a
        // task without a company.
        QTest::newRow("directive of a deleted company")
            << QStringLiteral("CWlPrintoutDirectives") << QStringLiteral("D2")
            << task(QStringLiteral("D2 Weisung"), QString(), April30);
        QTest::newRow("additional service without company")
            << QStringLiteral("CWlPrintoutAuxiliaryServices") << QStringLiteral("N2")
            << task(QStringLiteral("N2 Zusatz"), QString(), April30);

        // Six cells for four printed columns: cell 4 holds the report's date and cell 5 the
        // planned one, both bare. Without a planned date its label goes too, leaving both of its
        // cells empty.
        const auto delivery = [](const QString &text, const QDate &planned, const QString &handOver,
                                 const QDate &report) {
            return TableRow{text,
                            planned.isValid() ? QStringLiteral("Plandatum: ") + shortDate(planned) : QString(),
                            handOver,
                            QStringLiteral("Übergeben am: ") + shortDate(report),
                            shortDate(report),
                            planned.isValid() ? shortDate(planned) : QString()};
        };
        // Number and index are joined by a blank, the stored x_1.dwg is shown as x.dwg, and the
        // comment follows the company on a line of its own.
        QTest::newRow("delivery with company and document")
            << QStringLiteral("CWlPrintoutDeliveries") << QStringLiteral("A1")
            << delivery(QStringLiteral("A1 a\nDokument: x.dwg"), QDate(2024, 6, 1),
                        QStringLiteral("Übergeben an: ") + format2(QStringLiteral("Alpha Bau")) + "\nper Post",
                        April2);
        QTest::newRow("delivery with company, no comment")
            << QStringLiteral("CWlPrintoutDeliveries") << QStringLiteral("B3")
            << delivery(QStringLiteral("B3"), QDate(2024, 4, 1),
                        QStringLiteral("Übergeben an: ") + format2(QStringLiteral("Beta GmbH")), May15);
        // Without number, index, document and date the row still counts, because the comment alone
        // is content.
        QTest::newRow("delivery of nothing but a comment")
            << QStringLiteral("CWlPrintoutDeliveries") << QStringLiteral("D2")
            << delivery(QString(), QDate(), QStringLiteral("D2"), April30);

        // The first cell repeats the company inside the running text, and the company cell holds
        // it again in the same form.
        const auto material = [&](const QString &text, const QString &company, const QDate &date) {
            return TableRow{text, company, recorded + shortDate(date), shortDate(date)};
        };
        // The stored -2 degrees do not appear in the expected text; a temperature above 0 does, as
        // the next row shows.
        QTest::newRow("material with company, cold")
            << QStringLiteral("CWlPrintoutMaterials") << QStringLiteral("A1")
            << material("A1 Mörtel, 0,75 m³, eingebaut, von Firma: " + format1(QStringLiteral("Alpha Bau"))
                            + ", Verarbeitungsbedingungen: trocken",
                        format1(QStringLiteral("Alpha Bau")), April2);
        QTest::newRow("material with a whole quantity and a temperature")
            << QStringLiteral("CWlPrintoutMaterials") << QStringLiteral("B3")
            << material("B3 Kies, 3 t, von Firma: " + format1(QStringLiteral("Beta GmbH"))
                            + ", Baustofftemperatur: 8°C",
                        format1(QStringLiteral("Beta GmbH")), May15);
        // The NULL quantity leaves its place empty but keeps the blank before the unit, hence two
        // blanks ahead of "kg".
        QTest::newRow("material without quantity, with document")
            << QStringLiteral("CWlPrintoutMaterials") << QStringLiteral("N2")
            << material(QStringLiteral("N2 Sand,  kg, Probe\nDokument: Lieferschein.pdf"), QString(), April30);
        // 2.5 is written with two decimals as 2,50, and the blank before the missing unit stays at
        // the end of the text.
        QTest::newRow("material of a deleted company, no unit")
            << QStringLiteral("CWlPrintoutMaterials") << QStringLiteral("D2")
            << material(QStringLiteral("D2 Zement, 2,50 "), QString(), April30);

        // The report's date appears twice without a label: cell 2 is printed, cell 4 is the one
        // used as the date cell.
        const auto measure = [](const QString &text, const QString &company, const QDate &date,
                                const QString &time) {
            return TableRow{text, company, shortDate(date), time, shortDate(date)};
        };
        QTest::newRow("measure with location, start only")
            << QStringLiteral("CWlPrintoutMeasures") << QStringLiteral("A1")
            << measure(QStringLiteral("A1 Betonage\nAchse 3"), format1(QStringLiteral("Alpha Bau")), April2,
                       QStringLiteral("06:45 Uhr"));
        QTest::newRow("measure with kks and both times")
            << QStringLiteral("CWlPrintoutMeasures") << QStringLiteral("B3")
            << measure(QStringLiteral("B3 Schalung\nKKS-1"), format1(QStringLiteral("Beta GmbH")), May15,
                       QStringLiteral("07:30 - 16:00 Uhr"));
        QTest::newRow("measure without times")
            << QStringLiteral("CWlPrintoutMeasures") << QStringLiteral("N2")
            << measure(QStringLiteral("N2 Abbruch"), QString(), April30, QString());
    }

    void cells()
    {
        QFETCH(QString, listClass);
        QFETCH(QString, token);
        QFETCH(TableRow, cells);
        const ListRun result = run(listClass);
        QVERIFY(result.read);
        QList<TableRow> matching;
        for (const TableRow &row : result.rows) {
            if (tokenOf(row) == token)
                matching << row;
        }
        // Exactly one row per token, so neither a lost nor a doubled row can pass by way of
        // first().
        QCOMPARE(matching.size(), 1);
        QCOMPARE(matching.first(), cells);
    }

    void sorting_data()
    {
        // Bit 0 of the order chooses the date over the company as the key, and bit 1 chooses
        // ascending. So {1} is company ascending, {0} date descending, and no bit at all company
        // descending.
        QTest::addColumn<QString>("listClass");
        QTest::addColumn<QBitArray>("order");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // N2 and D2 share report 2 and lack a company, so they sort alike.
        QTest::newRow("tasks by company ascending: without company first")
            << QStringLiteral("CWlPrintoutDirectives") << bits({1}, 2) << QStringLiteral("-") << QStringLiteral("B3");
        QTest::newRow("tasks by company descending: without company last")
            << QStringLiteral("CWlPrintoutDirectives") << bits({}, 2) << QStringLiteral("B3") << QStringLiteral("-");
        // By report date A1 of 2 April leads and B3 of 15 May ends. The planned dates, 1 June for
        // A1 and 1 April for B3, would give the reverse.
        QTest::newRow("deliveries by date use the report's date")
            << QStringLiteral("CWlPrintoutDeliveries") << bits({0, 1}, 2) << QStringLiteral("A1")
            << QStringLiteral("B3");
        QTest::newRow("materials by date descending")
            << QStringLiteral("CWlPrintoutMaterials") << bits({0}, 2) << QStringLiteral("B3") << QStringLiteral("A1");
        QTest::newRow("measures by company ascending")
            << QStringLiteral("CWlPrintoutMeasures") << bits({1}, 2) << QStringLiteral("-") << QStringLiteral("B3");
    }

    void sorting()
    {
        QFETCH(QString, listClass);
        QFETCH(QBitArray, order);
        QFETCH(QString, first);
        QFETCH(QString, last);
        ListQuery query;
        query.order = order;
        const ListRun result = run(listClass, query);
        QVERIFY(result.read);
        QCOMPARE(result.rows.size(), 4);
        // "-" stands for either row of report 2 without company.
        const auto matches = [](const TableRow &row, const QString &expected) {
            return expected == QLatin1String("-") ? (tokenOf(row) == QLatin1String("N2") || tokenOf(row) == QLatin1String("D2"))
                                                  : tokenOf(row) == expected;
        };
        // The two ends are enough and avoid asserting an order between N2 and D2, which compare
        // equal.
        QVERIFY2(matches(result.rows.first(), first), qPrintable(tokenOf(result.rows.first())));
        QVERIFY2(matches(result.rows.last(), last), qPrintable(tokenOf(result.rows.last())));
    }

    void deliveryText_data()
    {
        // Number and index share a line with a blank between them, and a document starts a new
        // line only when something precedes it. The number before the ending is cut from its name,
        // so Lageplan_12.pdf reads Lageplan.pdf.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << "A-7" << "" << "" << "A-7";
        QTest::newRow("index alone") << "" << "c" << "" << "c";
        QTest::newRow("document alone") << "" << "" << "Lageplan_12.pdf" << "Dokument: Lageplan.pdf";
        QTest::newRow("all three") << "7" << "a" << "x_1.dwg" << "7 a\nDokument: x.dwg";
        QTest::newRow("number and document") << "12" << "" << "plan_3.pdf" << "12\nDokument: plan.pdf";
        QTest::newRow("nothing") << "" << "" << "" << "";
    }

    void deliveryText()
    {
        QFETCH(QString, number);
        QFETCH(QString, index);
        QFETCH(QString, document);
        QFETCH(QString, text);
        QCOMPARE(CWlPrintoutDeliveries::deliveryText(number, index, document), text);
    }

    void handOverText_data()
    {
        // The flag is separate from the company text because a company with empty fields still
        // prints "Übergeben an: ", while no company drops that line altogether.
        QTest::addColumn<bool>("withCompany");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("text");
        QTest::newRow("company and comment") << true << "Alpha Bau" << "per Post" << "Übergeben an: Alpha Bau\nper Post";
        QTest::newRow("company only") << true << "Alpha Bau" << "" << "Übergeben an: Alpha Bau";
        QTest::newRow("company whose fields are empty") << true << "" << "per Post" << "Übergeben an: \nper Post";
        QTest::newRow("comment without company") << false << "" << "per Post" << "per Post";
        QTest::newRow("nothing") << false << "" << "" << "";
    }

    void handOverText()
    {
        QFETCH(bool, withCompany);
        QFETCH(QString, company);
        QFETCH(QString, comment);
        QFETCH(QString, text);
        QCOMPARE(CWlPrintoutDeliveries::handOverText(withCompany, company, comment), text);
    }

    void materialText_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("text");

        // Rows vary one part at a time around this text. The quantity goes in with a point, as
        // 0.75, and comes out with the comma of the German locale.
        const QString base = QStringLiteral("Mörtel, 0,75 m³, eingebaut");
        const QString conditions = QStringLiteral(", Verarbeitungsbedingungen: trocken");
        QTest::newRow("without company") << "0.75" << "m³" << "-2" << "" << "" << "" << base + conditions;
        QTest::newRow("with company") << "0.75" << "m³" << "-2" << "" << "" << "Firma X"
                                      << base + ", von Firma: Firma X" + conditions;
        // Fixes the order of the parts: company, then temperature, then conditions. A document
        // comes last, on its own line.
        QTest::newRow("warm, after the company")
            << "0.75" << "m³" << "8" << "" << "" << "Firma X"
            << base + ", von Firma: Firma X, Baustofftemperatur: 8°C" + conditions;
        // 0 is treated as not entered, so a real temperature of 0 degrees is not printed either.
        QTest::newRow("temperature 0 left out") << "0.75" << "m³" << "0" << "" << "" << "" << base + conditions;
        QTest::newRow("temperature not a whole number left out")
            << "0.75" << "m³" << "8.5" << "" << "" << "" << base + conditions;
        QTest::newRow("note") << "0.75" << "m³" << "" << "Probe" << "" << "" << base + conditions + ", Probe";
        QTest::newRow("document on its own line")
            << "0.75" << "m³" << "" << "" << "Lieferschein_2.pdf" << ""
            << base + conditions + "\nDokument: Lieferschein.pdf";
        // A whole number keeps its form, so 3 stays "3" and does not become "3,00"; 2.5 in the
        // next row does get two decimals.
        QTest::newRow("whole quantity as stored") << "3" << "m³" << "" << "" << "" << ""
                                                  << "Mörtel, 3 m³, eingebaut" + conditions;
        QTest::newRow("two decimals") << "2.5" << "" << "" << "" << "" << ""
                                      << "Mörtel, 2,50 , eingebaut" + conditions;
        QTest::newRow("unit without quantity") << "" << "kg" << "" << "" << "" << ""
                                               << "Mörtel,  kg, eingebaut" + conditions;
    }

    void materialText()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, temperature);
        QFETCH(QString, note);
        QFETCH(QString, document);
        QFETCH(QString, company);
        QFETCH(QString, text);
        // The fields are filled by position: material, quantity, unit, process, temperature,
        // conditions, workflow, note, document. A change of their order in the struct would shift
        // the values here without a compile error, as they are all given as text.
        const CWlPrintoutMaterials::Material material{
            "Mörtel", quantity, unit, "eingebaut", temperature, "trocken", "", note, document};
        QCOMPARE(CWlPrintoutMaterials::materialText(material, company), text);
    }

    void materialTextSeparators()
    {
        // Without a material the first part takes no separator; the workflow has its own text.
        const CWlPrintoutMaterials::Material material{"", "", "", "", "", "", "Einbau von Hand", "", "a_1.pdf"};
        QCOMPARE(CWlPrintoutMaterials::materialText(material, QString()),
                 QStringLiteral("Arbeitsabläufe: Einbau von Hand\nDokument: a.pdf"));
        // A material with no field set gives an empty text, with no stray comma or document label.
        QCOMPARE(CWlPrintoutMaterials::materialText({}, QString()), QString());
    }

    void measureTimeText_data()
    {
        // 00:00:00 means not entered on either side, and the dash appears only when both times are
        // there. An end alone reads "16:00 Uhr", in the same form as a start alone, and unreadable
        // text counts as no time.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("text");
        QTest::newRow("start only") << "06:45:00" << "00:00:00" << "06:45 Uhr";
        QTest::newRow("both midnight") << "00:00:00" << "00:00:00" << "";
        QTest::newRow("start and end") << "07:30:00" << "16:00:00" << "07:30 - 16:00 Uhr";
        QTest::newRow("end only") << "00:00:00" << "16:00:00" << "16:00 Uhr";
        QTest::newRow("unreadable") << "abc" << "" << "";
    }

    void measureTimeText()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, text);
        QCOMPARE(CWlPrintoutMeasures::timeText(from, to), text);
    }

    void measureDescriptionText_data()
    {
        // The filled parts are joined by line breaks and empty ones leave no blank line, so
        // without a description the location moves to the top.
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("kks");
        QTest::addColumn<QString>("text");
        QTest::newRow("location, no kks") << "Betonage" << "Achse 3" << "" << "Betonage\nAchse 3";
        QTest::newRow("kks, no location") << "Betonage" << "" << "K-1" << "Betonage\nK-1";
        QTest::newRow("both") << "Betonage" << "Achse 3" << "K-1" << "Betonage\nAchse 3\nK-1";
        QTest::newRow("description alone") << "Betonage" << "" << "" << "Betonage";
        QTest::newRow("no description") << "" << "Achse 3" << "K-1" << "Achse 3\nK-1";
    }

    void measureDescriptionText()
    {
        QFETCH(QString, description);
        QFETCH(QString, location);
        QFETCH(QString, kks);
        QFETCH(QString, text);
        QCOMPARE(CWlPrintoutMeasures::descriptionText(description, location, kks), text);
    }

    // Written under a umask each; the new file gets the mode open(..., 0666) gives under it, so that colleagues
    // read a list in a shared folder as they read the files of other programs.
    void printedToPdf_data()
    {
        // The masks are octal and alternate: 022 must give a file of mode 0644, and 077 one of
        // 0600. A mode fixed in the program would fail under one of them.
        QTest::addColumn<QString>("listClass");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("cellTexts");
        QTest::addColumn<int>("umask");
        QTest::newRow("directives") << QStringLiteral("CWlPrintoutDirectives") << QStringLiteral("Weisungen:")
                                    << QStringList{"A1 Weisung", "N2 Weisung"} << 022;
        QTest::newRow("additional services")
            << QStringLiteral("CWlPrintoutAuxiliaryServices") << QStringLiteral("Zusatzleistungen:")
            << QStringList{"B3 Zusatz", "D2 Zusatz"} << 077;
        QTest::newRow("deliveries") << QStringLiteral("CWlPrintoutDeliveries")
                                    << QStringLiteral("Pläne und Dokumente:")
                                    << QStringList{"A1 a\nDokument: x.dwg",
                                                   "Übergeben an: " + format2(QStringLiteral("Alpha Bau")) + "\nper Post"}
                                    << 022;
        // "N2 Sand, kg" has one blank here although the cell has two, because pdfLines reduces
        // runs of blanks before the comparison.
        QTest::newRow("materials") << QStringLiteral("CWlPrintoutMaterials") << QStringLiteral("Baustoffe:")
                                   << QStringList{"N2 Sand, kg, Probe\nDokument: Lieferschein.pdf", "D2 Zement, 2,50"}
                                   << 077;
        QTest::newRow("measures") << QStringLiteral("CWlPrintoutMeasures")
                                  << QStringLiteral("Wichtige Baumaßnahmen:")
                                  << QStringList{"A1 Betonage\nAchse 3", "06:45 Uhr", "B3 Schalung\nKKS-1",
                                                 "07:30 - 16:00 Uhr"}
                                  << 022;
    }

    void printedToPdf()
    {
        QFETCH(QString, listClass);
        QFETCH(QString, title);
        QFETCH(QStringList, cellTexts);
        QFETCH(int, umask);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString target = folder.filePath(QStringLiteral("Liste.pdf"));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // The answer is queued first, since printing asks for the file while run() is still
        // working.
        dialogs.answerFile(target);
        ListQuery query;
        query.order = bits({0, 1}, 2);
        // This name is just passed on to the printout; the file lands at the path the dialog
        // answers with, which is why the checks below look at target.
        query.pdf = QStringLiteral("Liste");
        {
            // The inner block keeps the mask's lifetime to the print run, so the checks after it
            // no longer work under the test's mask.
            const tests::ProcessUmask mask{mode_t(umask)};
            QVERIFY(run(listClass, query).read);
        }

        // The one call is the question for the file; a message box would raise the count.
        QCOMPARE(dialogs.calls().size(), 1);
        // A finished PDF is handed to the desktop to open, and the recorder shows that this
        // happened once, with the chosen file.
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(target)});
        QCOMPARE(tests::ProcessUmask::permissionsOf(target), mode_t(0666 & ~umask));
        const QStringList lines = pdfLines(target);
        QVERIFY(lineWith(lines, title, 0) >= 0);
        // Each line of a cell on a line of its own, below the one before.
        for (const QString &cell : cellTexts) {
            int line = -1;
            for (const QString &part : cell.split(QLatin1Char('\n'))) {
                const int found = lineWith(lines, part.simplified(), line + 1);
                QVERIFY2(found > line, qPrintable(part + QStringLiteral("\n") + lines.join(QLatin1Char('\n'))));
                line = found;
            }
        }
    }

    void sqlErrorIsShownWithTheClass_data()
    {
        // The two task lists share entry_task, so the class name in the message is what tells them
        // apart.
        QTest::addColumn<QString>("listClass");
        QTest::addColumn<QString>("table");
        QTest::newRow("directives") << QStringLiteral("CWlPrintoutDirectives") << QStringLiteral("entry_task");
        QTest::newRow("additional services")
            << QStringLiteral("CWlPrintoutAuxiliaryServices") << QStringLiteral("entry_task");
        QTest::newRow("deliveries") << QStringLiteral("CWlPrintoutDeliveries")
                                    << QStringLiteral("entry_scheduleddelivery");
        QTest::newRow("materials") << QStringLiteral("CWlPrintoutMaterials")
                                   << QStringLiteral("entry_constructionmaterial");
        QTest::newRow("measures") << QStringLiteral("CWlPrintoutMeasures")
                                  << QStringLiteral("entry_constructionmeasure");
    }

    void sqlErrorIsShownWithTheClass()
    {
        QFETCH(QString, listClass);
        QFETCH(QString, table);
        tests::ScriptedDialogs dialogs;
        // The message box needs an answer ready before the failing read, or the list would wait
        // for one.
        dialogs.answer(QMessageBox::Ok);
        // With the table under another name the list's statement fails in the database itself,
        // without any change to the list.
        projectfixture::execute(document(), {QStringLiteral("ALTER TABLE %1 RENAME TO moved_away").arg(table)});
        const ListRun result = run(listClass);
        // The name is restored before the first check, because a failing QVERIFY leaves the
        // function at once and would leave the table missing for the tests that follow.
        projectfixture::execute(document(), {QStringLiteral("ALTER TABLE moved_away RENAME TO %1").arg(table)});
        QVERIFY(!result.read);
        QVERIFY(result.rows.isEmpty());
        // One box: the first statement failed and no further one ran.
        QCOMPARE(dialogs.calls().size(), 1);
        // The two parts of the box are joined, so the test does not depend on which of them
        // carries the class and function names.
        const QString text = dialogs.last().message.text + dialogs.last().message.informativeText;
        QVERIFY2(text.contains(QStringLiteral("Class name: ") + listClass)
                     && text.contains(QStringLiteral("Function name: read_data")),
                 qPrintable(text));
        // A second read proves that the table is back and that the failure left nothing behind
        // that blocks a new list.
        QVERIFY(run(listClass).read);
    }
};

WL_TEST_MAIN(TestCWlListPrintouts)
#include "tst_cwllistprintouts.moc"
