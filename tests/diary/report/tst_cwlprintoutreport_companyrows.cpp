#include "diary/document/companyoutputformats.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwltexts.h"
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

const int Company = 10;      // Meier, Bau GmbH, Maler
const int OtherCompany = 11; // Kuhn, D'Amico Bau, Dach
const int BlankCompany = 12; // every field empty

// Every company-linked getter by name, with the lists it fills in argument order.
Lists runGetter(CWlPrintoutReport &report, const QString &name, int entryId)
{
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
    return getters.value(name)(report, entryId);
}

QStringList texts(const CWlTextCell &cell)
{
    QStringList items;
    for (const CWlTextItem &item : cell)
        items << item.text();
    return items;
}

QString joined(const CWlTextCell &cell)
{
    return texts(cell).join(QLatin1Char('|'));
}

// The first item of each cell of a list.
QStringList firstTexts(const CWlTextColumn &column)
{
    QStringList firsts;
    for (const CWlTextCell &cell : column)
        firsts << cell.value(0).text();
    return firsts;
}

struct TableRows {
    QString table;
    int type = 0; // 0: the table has no type
    QStringList columns;
    QVariantList values;
};

// Rows of a table beside the id, report, company and type columns: the marker text first, then values.
void insertLinkedRows(VLXDocument *document, const TableRows &rows, const QVector<QPair<int, QVariantList>> &data)
{
    QStringList columns{"id", "entry_id", "company_id"};
    if (rows.type)
        columns << "type";
    columns << rows.columns;
    QVector<QVariantList> values;
    for (const auto &row : data) {
        QVariantList value{row.first};
        value << row.second.mid(0, 2);
        if (rows.type)
            value << row.second.value(3, rows.type);
        value << row.second.at(2) << rows.values;
        values << value;
    }
    projectfixture::insertRows(document, rows.table, columns, values);
}

int entryRow(VLXDocument *document, int entryId)
{
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    for (int row = 0; row < entries->rowCount(); ++row) {
        if (entries->value(row, QStringLiteral("id")).toInt() == entryId)
            return row;
    }
    return -1;
}

// One company-linked getter over its table.
struct LinkedCase {
    const char *tag;
    QString getter;
    TableRows rows;
    int markerList;  // the list whose cells hold the marker text
    int companyList; // the list whose cells hold the company
    // Part of the company-holding cell of the row naming the company.
    QString companyText;
    // The company is the cell's first item, an empty one for a row without company.
    bool companyFirst;
};

const QVector<LinkedCase> &linkedCases()
{
    static const QString format1 = "Meier\nBau GmbH";
    static const QString format2 = "Meier, Bau GmbH\nMaler";
    static const QString format2Line = "Meier, Bau GmbH Maler";
    static const QStringList progress{"description", "date"};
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

Q_DECLARE_METATYPE(TableRows)

class TestCWlPrintoutReportCompanyRows : public QObject
{
    Q_OBJECT

private:
    VLXDocument *m_document = nullptr;

    // Rows 3 and 5 of report 1 name a company, row 4 names noCompany; the others belong to report 2 or to
    // another type and must never show.
    void fillLinkedTable(const TableRows &rows, const QVariant &noCompany)
    {
        const int otherType = rows.type == 0 ? 0 : rows.type % 4 + 1;
        QVector<QPair<int, QVariantList>> data{{5, {1, OtherCompany, "Z5"}},
                                               {4, {1, noCompany, "Z4"}},
                                               {3, {1, Company, "Z3"}},
                                               {6, {2, QVariant(), "X6"}},
                                               {7, {2, Company, "X7"}}};
        if (otherType) {
            data.append({8, {1, QVariant(), "X8", otherType}});
            data.append({9, {1, Company, "X9", otherType}});
        }
        insertLinkedRows(m_document, rows, data);
    }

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

    static void addLinkedRow(const LinkedCase &c, const char *suffix, const QVariant &noCompany)
    {
        QTest::addRow("%s%s", c.tag, suffix) << c.getter << c.rows << c.markerList << c.companyList
                                             << c.companyText << c.companyFirst << noCompany;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
    }

    void init()
    {
        // Format 1: lastname, company; format 2: lastname, company, type (also the values before any load).
        setCompanyOutputFormat1FieldIdx1(0);
        setCompanyOutputFormat1FieldIdx2(companyOutputFieldIndex("lastname"));
        setCompanyOutputFormat1FieldIdx3(companyOutputFieldIndex("company"));
        setCompanyOutputFormat1Field2InBrackets(false);
        setCompanyOutputFormat1Field3InBrackets(false);
        setCompanyOutputFormat2FieldIdx1(0);
        setCompanyOutputFormat2FieldIdx2(companyOutputFieldIndex("lastname"));
        setCompanyOutputFormat2FieldIdx3(companyOutputFieldIndex("company"));
        setCompanyOutputFormat2FieldIdx4(companyOutputFieldIndex("type"));
        setCompanyOutputFormat2Field3InBrackets(false);
        setCompanyOutputFormat2Field4InBrackets(false);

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

    void cleanup()
    {
        m_document->closeDocument();
        delete m_document;
        m_document = nullptr;
    }

    void rowsWithoutCompanyStandAtTheirId_data()
    {
        addLinkedColumns();
        for (const LinkedCase &c : linkedCases()) {
            addLinkedRow(c, " null", QVariant());
            addLinkedRow(c, " deleted", 99);
        }
    }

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

        tests::ScriptedDialogs dialogs;
        ReportProbe probe;
        const Lists lists = runGetter(probe, getter, 1);
        QVERIFY(dialogs.calls().isEmpty());
        for (const CWlTextColumn &list : lists)
            QCOMPARE(list.size(), 3);
        const CWlTextColumn &markers = lists.at(markerList);
        for (int i = 0; i < 3; ++i) {
            const QString text = joined(markers.at(i));
            QVERIFY2(text.contains(QStringLiteral("Z%1").arg(i + 3)), qPrintable(text));
        }
        for (const CWlTextColumn &list : lists) {
            for (const CWlTextCell &cell : list)
                QVERIFY2(!joined(cell).contains(QLatin1Char('X')), qPrintable(joined(cell)));
        }

        const CWlTextColumn &companies = lists.at(companyList);
        QVERIFY2(joined(companies.at(0)).contains(companyText), qPrintable(joined(companies.at(0))));
        QVERIFY(joined(companies.at(2)).contains(QStringLiteral("D'Amico Bau")));
        const QString unlinked = joined(companies.at(1));
        QVERIFY2(!unlinked.contains(QStringLiteral("Meier")) && !unlinked.contains(QStringLiteral("Kuhn"))
                     && !unlinked.contains(companyText.left(8)),
                 qPrintable(unlinked));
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
        QCOMPARE(projectfixture::queryValue("SELECT company FROM company WHERE id = 10"), QVariant("Neu AG"));

        const Lists after = runGetter(probe, getter, 1);
        QCOMPARE(after.size(), before.size());
        for (int list = 0; list < before.size(); ++list) {
            QCOMPARE(after.at(list).size(), before.at(list).size());
            for (int row = 0; row < before.at(list).size(); ++row)
                QCOMPARE(texts(after.at(list).at(row)), texts(before.at(list).at(row)));
        }
        // Report 2 was not locked: its row 7 shows the renamed list company.
        const Lists other = runGetter(probe, getter, 2);
        QCOMPARE(other.at(companyList).size(), 2);
        QVERIFY(joined(other.at(companyList).at(1)).contains(QStringLiteral("Neu AG")));
    }
};

WL_TEST_MAIN(TestCWlPrintoutReportCompanyRows)
#include "tst_cwlprintoutreport_companyrows.moc"
