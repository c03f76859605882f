/*
 * Drives the search widget against a real open document and checks what lands in its result tree.
 * For each test, init() builds a fresh project with a draft report 1, a locked report 2 and no
 * companies. A test then writes rows through projectfixture, optionally makes unsubmitted edits
 * through the document's models, and calls search(), which works the widget's own controls.
 * results() flattens the tree into one string, so a single comparison covers names, counts, order
 * and ids. Tests that need models or a sorted list set them up before searching, because the
 * search takes its values partly from models and partly from the file.
 */
#include "diary/app/vlxsearchwidget.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The order must match the values that company() returns, since both lists are combined by
// position: 13 columns, 13 values.
const QStringList CompanyColumns{"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                 "city", "telephone", "telefax", "mobile", "email"};

// Only type, last name and firm can be filled. The other text columns stay empty, so a company hit
// in a test comes from one of these three.
QVariantList company(int id, int category, const QString &type, const QString &lastname, const QString &firm)
{
    return {id, category, type, "", lastname, firm, "", "", "", "", "", "", ""};
}

} // namespace

class TestVLXSearchWidget : public QObject
{
    Q_OBJECT

private:
    // Valid only between init() and cleanup(). Everything that goes through document() depends on
    // it.
    std::unique_ptr<PrintingProject> m_project;
    // Declared after m_project and so destroyed before it, the same order cleanup() uses, because
    // the widget has been handed the project's document.
    std::unique_ptr<VLXSearchWidget> m_widget;

    VLXDocument *document() const { return m_project->document(); }

    // Finds a child by its object name and type. findChild gives null when either differs, and the
    // callers dereference the result unchecked, so renaming a widget in the form crashes the tests
    // instead of failing them.
    template <class T>
    T *child(const char *name) const
    {
        return m_widget->findChild<T *>(QLatin1String(name));
    }
    QTreeWidget *tree() const { return child<QTreeWidget>("treeWidgetResult"); }

    // Types the text, sets the boxes and clicks "Suchen".
    void search(const QString &text, bool wholeWord = false, bool caseSensitive = false)
    {
        child<QLineEdit>("lineEditSearchText")->setText(text);
        child<QCheckBox>("checkBoxWholeWord")->setChecked(wholeWord);
        // setChecked also works on a disabled box, which the case box is while whole words are
        // asked for. The matching row "word case box ignored" relies on that to have both boxes
        // checked.
        child<QCheckBox>("checkBoxCaseSensitivity")->setChecked(caseSensitive);
        // click() runs the connected slot before it returns, so the callers can read the tree
        // straight afterwards. It does nothing on a disabled button, hence the widget must have an
        // open document.
        child<QPushButton>("pushButtonSearch")->click();
    }

    // The tree as "report=count: category=count, ..." per report, reports joined by " | ".
    QString results() const
    {
        // A tree without items gives an empty string, which is how tests state "no hits". One
        // report with two hits in one category reads "Bericht 001 (Entwurf)=2: Bautenstand=2".
        QStringList reports;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *report = tree()->topLevelItem(i);
            QStringList categories;
            for (int c = 0; c < report->childCount(); ++c) {
                const QTreeWidgetItem *category = report->child(c);
                categories << category->text(0) + "=" + category->text(1);
                // Each category item must carry the same report id as its parent. A mismatch adds
                // a marker that no expected string contains, so each comparison of results()
                // checks the ids as well.
                if (category->data(0, Qt::UserRole) != report->data(0, Qt::UserRole))
                    categories << QStringLiteral("<other id>");
            }
            reports << report->text(0) + "=" + report->text(1) + ": " + categories.join(QStringLiteral(", "));
        }
        return reports.join(QStringLiteral(" | "));
    }

    // Locked reports numbered 001 to count.
    void setLockedReports(int count)
    {
        QVector<projectfixture::Report> reports;
        // Padding gives 2 as "002" and leaves 600 as it is, so sorting the numbers as text agrees
        // with their numeric order up to 999. Tests also rely on report i having the id i.
        for (int i = 1; i <= count; ++i)
            reports.append({QString::number(i).rightJustified(3, '0'), true});
        projectfixture::setReports(document(), reports);
    }

    // Report 1's field set to value; the other reports hold nothing searched.
    void setField(const QString &field, const QString &sqlValue)
    {
        // The value is spliced in as SQL, so a text has to bring its own single quotes, as in
        // "'Dach'", and must not contain one inside.
        projectfixture::execute(document(), {QStringLiteral("UPDATE entry SET %1 = %2 WHERE id = 1").arg(field, sqlValue)});
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // The expected texts, such as "20.11.14" for a date, are in the German short form. Without
        // a fixed default they would depend on the machine that runs the tests.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void init()
    {
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
        // The names in the expected strings come from here: report 1 is a draft and shows as "001
        // (Entwurf)", report 2 is locked and shows as "002".
        projectfixture::setReports(document(), {{"001 (Entwurf)"}, {"002", true}});
        // Clears the project's companies so that ids from 1 are free and only companies a test
        // inserts can produce hits.
        projectfixture::execute(document(), {"DELETE FROM company"});
        m_widget = std::make_unique<VLXSearchWidget>();
        // The slot is called directly instead of through a signal. Until it has run the widget is
        // disabled and a click on its search button would do nothing.
        m_widget->slotDocumentOpened(document());
    }

    void cleanup()
    {
        // The widget goes first, while the document it was given still exists.
        m_widget.reset();
        m_project.reset();
    }

    void form()
    {
        // A widget that has seen no document, to tell what the form sets from what opening a
        // document adds.
        VLXSearchWidget fresh;
        QVERIFY(!fresh.isEnabled());
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Volltextsuche"));
        // As high as set, as wide as its layout needs.
        QCOMPARE(fresh.minimumSize(), QSize(0, 400));
        // "1" is the caption Qt gives a tree column nobody has named. The real captions, checked
        // further down on m_widget, appear only once a document has been opened.
        QCOMPARE(fresh.findChild<QTreeWidget *>()->headerItem()->text(0), QStringLiteral("1"));
        QCOMPARE(fresh.findChild<QLabel *>(QStringLiteral("label"))->text(),
                 QStringLiteral("Bitte geben Sie hier den gewünschten Suchtext ein und klicken Sie auf \"Suchen\"."));
        QVERIFY(fresh.findChild<QLabel *>(QStringLiteral("label"))->wordWrap());

        // Starting at methodOffset() leaves out inherited methods. The list is compared whole and
        // in declaration order, so adding, renaming or moving a signal or slot fails here. The
        // on_object_signal names matter in particular, as Qt's connection by name matches them to
        // the child's object name.
        const QMetaObject *meta = fresh.metaObject();
        QStringList methods;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            methods << QString::fromLatin1(meta->method(i).methodSignature());
        QCOMPARE(methods, QStringList({"entryClicked(int,QString,bool,bool)", "slotDocumentOpened(VLXDocument*)",
                                       "slotDocumentClosed(VLXDocument*)",
                                       "on_treeWidgetResult_itemDoubleClicked(QTreeWidgetItem*,int)",
                                       "on_treeWidgetResult_itemClicked(QTreeWidgetItem*,int)",
                                       "on_pushButtonSearch_clicked()"}));

        QVERIFY(m_widget->isEnabled());
        QCOMPARE(tree()->headerItem()->text(0), QStringLiteral("Ergebnis"));
        QCOMPARE(tree()->headerItem()->text(1), QStringLiteral("Anzahl"));
        QCOMPARE(tree()->columnWidth(0), 170);
        QCOMPARE(tree()->editTriggers(), QAbstractItemView::NoEditTriggers);

        // The case box is locked while whole words are asked for because that mode compares case
        // anyway; the "word case" rows of matching show it.
        auto *caseBox = child<QCheckBox>("checkBoxCaseSensitivity");
        child<QCheckBox>("checkBoxWholeWord")->setChecked(true);
        QVERIFY(!caseBox->isEnabled());
        child<QCheckBox>("checkBoxWholeWord")->setChecked(false);
        QVERIFY(caseBox->isEnabled());
    }

    // A field and a company reference each count once; a report without hits has no item.
    void fieldAndCompanyReference()
    {
        // Holds "Dach" twice and still counts once: hits are counted per field, not per
        // occurrence.
        setField("progress", "'Dach und Dachrinne'");
        // Type, last name and firm all contain "Dach", yet each row that refers to this company
        // gets a single hit from it.
        projectfixture::insertRows(document(), "company", CompanyColumns,
                                   {company(1, 2, "Dachdecker", "Dach", "Dach GmbH")});
        // Neither description contains "Dach", so both rows hit through company 1 alone. Type 3
        // counts under Bautenstand, where it joins the progress field to make 2, and type 1 counts
        // under Störungen.
        projectfixture::insertRows(document(), "entry_progress", {"id", "entry_id", "type", "description", "company_id"},
                                   {{1, 1, 3, "Abnahme Rohbau", 1}, {2, 2, 1, "Verzug", 1}});
        search("Dach");
        QCOMPARE(results(), QStringLiteral("Bericht 001 (Entwurf)=2: Bautenstand=2 | Bericht 002=1: Störungen=1"));
        QCOMPARE(tree()->topLevelItem(0)->data(0, Qt::UserRole), QVariant(1));
        QCOMPARE(tree()->topLevelItem(1)->child(0)->data(0, Qt::UserRole), QVariant(2));
        QVERIFY(!tree()->topLevelItem(0)->isExpanded());

        // A new search replaces the previous results, so one without hits leaves an empty tree and
        // not the old items.
        search("Wand");
        QCOMPARE(results(), QString());
    }

    // Companies of both lists; a reference to neither list, or none, is no hit.
    void companyLists()
    {
        projectfixture::insertRows(document(), "company", CompanyColumns,
                                   {company(1, 1, "Bauherr", "Meier", "Meier KG"),
                                    company(2, -2, "Elektro", "Schulz", "Strom AG")});
        // "Meier" hits row 1 through its company and row 3 through its own comment, although
        // company 99 does not exist, which makes 2. "Elektro" hits only row 2, through the type of
        // company 2. Row 4 has no company and matches neither.
        projectfixture::insertRows(document(), "entry_attendee", {"id", "entry_id", "company_id", "comment"},
                                   {{1, 1, 1, ""}, {2, 1, 2, ""}, {3, 1, 99, "Meier"}, {4, 1, QVariant(), ""}});
        search("Meier");
        QCOMPARE(results(), QStringLiteral("Bericht 001 (Entwurf)=2: Anwesende=2"));
        search("Elektro");
        QCOMPARE(results(), QStringLiteral("Bericht 001 (Entwurf)=1: Anwesende=1"));
    }

    // A list longer than it reads at once counts its rows not yet read as stored, and the search leaves them
    // unread; a list with edits, which it has read whole, counts with them.
    void companiesNotYetRead()
    {
        QVector<QVariantList> companies;
        // Fillers that do not contain "Holz". Odd ids get category 2 and even ones -2, and all 600
        // belong to the second list.
        for (int id = 1; id <= 600; ++id)
            companies << company(id, id % 2 ? 2 : -2, "Gewerk", "", QStringLiteral("Firma %1").arg(id));
        // The list starts at id 1, so a company's index is its id minus one. Company 551 will
        // match by its firm and 552 by its last name.
        companies[551 - 1] = company(551, 2, "Zimmerei", "", "Holz AG");
        companies[552 - 1] = company(552, -2, "Gewerk", "Holzer", "Firma 552");
        // These two make up the first list, which is edited below. As stored, 601 would not match
        // "Holz" and 602 would.
        companies << company(601, 1, "Bauherr", "", "Dach GmbH") << company(602, -1, "Bauherr", "", "Holzhandel");
        projectfixture::insertRows(document(), "company", CompanyColumns, companies);
        projectfixture::insertRows(document(), "entry_attendee", {"id", "entry_id", "company_id", "comment"},
                                   {{1, 1, 601, ""}, {2, 2, 602, ""}, {3, 2, 550, ""}, {4, 2, 551, ""}, {5, 2, 552, ""}});
        VLXSqlTableModel *edited = document()->modelCompany1();
        // The edits stay unsubmitted and turn both companies around: 601 becomes a hit and 602
        // stops being one. Report 1 therefore has 1 hit, and report 2 has 2 from companies 551 and
        // 552. Reading the stored values would give 0 and 3.
        QVERIFY(edited->setValue(0, QStringLiteral("company"), QStringLiteral("Holzbau")));
        QVERIFY(edited->setValue(1, QStringLiteral("company"), QStringLiteral("Stein")));
        // Checked before and after the search: without unread rows at this point, the check at the
        // end would prove nothing.
        QVERIFY(document()->modelCompany2()->canFetchMore());

        search("Holz");
        QCOMPARE(results(), QStringLiteral("Bericht 001 (Entwurf)=1: Anwesende=1 | Bericht 002=2: Anwesende=2"));
        QVERIFY(document()->modelCompany2()->canFetchMore());
    }

    // A report list longer than it reads at once: the reports it has not read are searched from the file in the
    // list's order and stay unread; a list with an edit counts it, having read all its reports.
    void reportsNotYetRead_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("as stored") << false;
        QTest::newRow("with an edit") << true;
    }

    void reportsNotYetRead()
    {
        QFETCH(bool, edited);
        setLockedReports(600);
        // "Dachdecker" contains "Dach", so exactly these three reports match as stored.
        projectfixture::execute(document(), {"UPDATE entry SET progress = 'Dachdecker' WHERE id IN (2, 300, 599)"});
        VLXAllEntryTableModel *entries = document()->modelEntryAll();
        // A sort order set on the model takes effect with the next select(). Descending numbers
        // put report 600 in row 0 and make the expected order 599, 300, 002.
        entries->setSort(entries->fieldIndex(QStringLiteral("number")), Qt::DescendingOrder);
        QVERIFY(entries->select());
        // The model knows the full count although its query has not read all the rows, as the base
        // class check at the end shows.
        QCOMPARE(entries->rowCount(), 600);
        QCOMPARE(entries->value(0, QStringLiteral("number")).toString(), QStringLiteral("600"));
        // Row 0 is report 600, which has no stored hit. It can only appear in the results if the
        // unsubmitted edit is counted, and it then comes first in the list's order.
        if (edited)
            QVERIFY(entries->setValue(0, QStringLiteral("progress"), QStringLiteral("Dach")));

        search("Dach");
        const QString stored = QStringLiteral("Bericht 599=1: Bautenstand=1 | Bericht 300=1: Bautenstand=1 | "
                                              "Bericht 002=1: Bautenstand=1");
        QCOMPARE(results(), edited ? QStringLiteral("Bericht 600=1: Bautenstand=1 | ") + stored : stored);
        // The select's rows were not gone through.
        QVERIFY(entries->QSqlQueryModel::canFetchMore());
        // Report items carry an icon, also when the report was searched from the file.
        QCOMPARE(tree()->topLevelItem(0)->icon(0).isNull(), false);
    }

    // Reports are named as the list shows them: a draft stored without its suffix (as earlier versions left
    // drafts) with it, a locked report stored with it without, whether the hits come from the file or the list.
    void reportsNamedAsTheListShowsThem_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("as stored") << false;
        QTest::newRow("with an edit") << true;
    }

    void reportsNamedAsTheListShowsThem()
    {
        QFETCH(bool, edited);
        // Both are stored the wrong way round for their state: 707 is a draft without the suffix,
        // 708 is locked and has it.
        projectfixture::setReports(document(), {{"707"}, {"708 (Entwurf)", true}});
        projectfixture::execute(document(), {"UPDATE entry SET progress = 'Dach'"});
        VLXAllEntryTableModel *entries = document()->modelEntryAll();
        QVERIFY(entries->select());
        // "Dachrinne" still contains "Dach", so the hits stay the same. The edit only changes
        // where the reports are read from, and both rows can expect one string.
        if (edited)
            QVERIFY(entries->setValue(1, QStringLiteral("progress"), QStringLiteral("Dachrinne")));

        search("Dach");
        QCOMPARE(results(), QStringLiteral("Bericht 707 (Entwurf)=1: Bautenstand=1 | Bericht 708=1: Bautenstand=1"));
    }

    void matching_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("found");
        QTest::newRow("word") << "Dach und Wand" << "Dach" << true << false << true;
        QTest::newRow("word start") << "Dachrinne" << "Dach" << true << false << false;
        QTest::newRow("word end") << "Flachdach" << "Dach" << true << false << false;
        QTest::newRow("word case") << "Dach und Wand" << "dach" << true << false << false;
        // Whole words compare case whatever the box says, so "dach" misses "Dach" with the box
        // checked or not.
        QTest::newRow("word case box ignored") << "Dach und Wand" << "dach" << true << true << false;
        // In whole word mode the text acts as a regular expression: the dot in "D.ch" stands for
        // the "a" in "Dach". The "dot literal" row below shows that a search for parts takes the
        // dot as it is.
        QTest::newRow("word pattern") << "Dach" << "D.ch" << true << false << true;
        // An invalid expression finds nothing, even though the field contains the character
        // itself, and raises no error the test would notice.
        QTest::newRow("word invalid pattern") << "a[b" << "[" << true << false << false;
        QTest::newRow("part") << "Flachdach" << "FLACH" << false << false << true;
        QTest::newRow("part case") << "Flachdach" << "FLACH" << false << true << false;
        QTest::newRow("dot literal") << "Dach" << "D.ch" << false << false << false;
        // Blanks belong to the search text. A single blank hits the one between two words, while "
        // Dach" in the next row misses a field that starts with the word.
        QTest::newRow("blank untrimmed") << "Dach Wand" << " " << false << false << true;
        QTest::newRow("blank untrimmed, none") << "Dach" << " Dach" << false << false << false;
    }

    void matching()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, wholeWord);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, found);
        // The field texts in the data rows contain no single quote, as they end up inside an SQL
        // literal.
        setField("progress", "'" + field + "'");
        search(text, wholeWord, caseSensitive);
        QCOMPARE(results(), found ? QStringLiteral("Bericht 001 (Entwurf)=1: Bautenstand=1") : QString());
    }

    // Values as the models type them, read under the German locale. The reports' own dates and times
    // ("06.05.24", "08:00", "12:00") take part in every search.
    void typedValues_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // %1 is the person count and %2 the man hours. Both are placed unquoted, so a row can pass
        // NULL or '' as well as a number.
        const QString workforce = "INSERT INTO entry_workforce (id, entry_id, company_id, comment, person_count, "
                                  "person_type, man_hours, pos) VALUES (1, 1, NULL, '', %1, '', %2, 1)";
        const QString report = QStringLiteral("Bericht 001 (Entwurf)=%1");
        // Decimals are searched with a point and without padding, even under the German locale:
        // 2.25 is found as "2.25" but not as "2,25", and 2.5 is not found as "2.50".
        QTest::newRow("decimal") << QStringList{workforce.arg("3", "2.25")} << "2.25" << report.arg("1: Anwesende=1");
        QTest::newRow("decimal comma") << QStringList{workforce.arg("3", "2.25")} << "2,25" << "";
        QTest::newRow("decimal zeros") << QStringList{workforce.arg("3", "2.5")} << "2.50" << "";
        QTest::newRow("whole number") << QStringList{workforce.arg("47", "NULL")} << "47" << report.arg("1: Anwesende=1");
        // An empty text in a whole number column reads as 0 and counts once under Anwesende. The 4
        // hits under Bautenstand are in each report anyway: its date "06.05.24", "08:00" twice and
        // "12:00" all contain a 0.
        QTest::newRow("empty whole number")
            << QStringList{workforce.arg("''", "NULL")} << "0"
            << report.arg("5: Bautenstand=4, Anwesende=1") + " | Bericht 002=4: Bautenstand=4";
        // The counterpart with a filled count: the hit under Anwesende is gone, which also shows
        // that man hours of NULL do not read as 0.
        QTest::newRow("filled whole number")
            << QStringList{workforce.arg("3", "NULL")} << "0"
            << report.arg("4: Bautenstand=4") + " | Bericht 002=4: Bautenstand=4";
        QTest::newRow("date") << QStringList{"UPDATE entry SET inspection_date = '2014-11-20' WHERE id = 1"}
                              << "20.11.14" << report.arg("1: Bautenstand=1");
        // The stored form is not searched, only the form the locale shows.
        QTest::newRow("iso date") << QStringList{"UPDATE entry SET inspection_date = '2014-11-20' WHERE id = 1"}
                                  << "2014-11-20" << "";
        QTest::newRow("time") << QStringList{"UPDATE entry SET env_time = '07:45:00' WHERE id = 1"} << "07:45"
                              << report.arg("1: Bautenstand=1");
        // The flag is searched by a word and not by its number: when it is set, "Probe" is found
        // under Baustoffe, and the next row finds nothing without it.
        QTest::newRow("sample") << QStringList{"UPDATE entry SET construction_material_sample = 1 WHERE id = 1"}
                                << "Probe" << report.arg("1: Baustoffe=1");
        QTest::newRow("no sample") << QStringList{} << "Probe" << "";
        // The material and the note both contain "Beton". Each matching column of a row counts, so
        // one row gives 2 hits; the equipment row below does the same with "Kran".
        QTest::newRow("material") << QStringList{"INSERT INTO entry_constructionmaterial (id, entry_id, material, "
                                                 "quantity, unit, process, company_id, material_temperature, "
                                                 "conditions, workflow, note) VALUES (1, 1, 'Beton', 12.5, 'm3', "
                                                 "'', NULL, 8, '', '', 'Beton C25')"}
                                  << "Beton" << report.arg("2: Baustoffe=2");
        QTest::newRow("equipment")
            << QStringList{"INSERT INTO entry_equipment (id, entry_id, equipment, operating_zone, company_id, "
                           "entry_time, exit_time, operating_time, downtime, downtime_reasons, comment) VALUES "
                           "(1, 1, 'Kran', 'Nord', NULL, '07:00:00', '16:00:00', 480, 0, '', 'Kran steht')"}
            << "Kran" << report.arg("2: Geräte und Maschinen=2");
        QTest::newRow("telephone note")
            << QStringList{"INSERT INTO entry_telephone_notice (id, entry_id, description, company_id, time) VALUES "
                           "(1, 1, 'Rückruf Statiker', NULL, '09:30:00')"}
            << "Statiker" << report.arg("1: Vermerke=1");
    }

    void typedValues()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        projectfixture::execute(document(), statements);
        search(text);
        QCOMPARE(results(), expected);
    }

    // The texts of dates and times as the locale shows them are searched, letters and signs included, both in
    // the reports' own fields and in the rows of their tables.
    void typedValuesInTheLocalesForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Report 1: from 8:00 AM to 12:00 PM, measured at 4:30 PM on 11/20/14, a call at 9:15 PM; report 2 from
        // 8:00 AM to 12:00 PM, measured at 8:00 AM.
        QTest::newRow("afternoon") << "pm"
                                   << "Bericht 001 (Entwurf)=3: Bautenstand=2, Vermerke=1 | Bericht 002=1: Bautenstand=1";
        // Report 1 has only its start at 8:00 AM left, as its measuring time is moved to the
        // afternoon. Report 2 has both its start and its measuring time at 8:00 AM.
        QTest::newRow("morning") << "AM" << "Bericht 001 (Entwurf)=1: Bautenstand=1 | Bericht 002=2: Bautenstand=2";
        QTest::newRow("time") << "9:15" << "Bericht 001 (Entwurf)=1: Vermerke=1";
        // Matches the middle of "11/20/14". A date in the German form has no slashes, so this row
        // fails if the search keeps using the old locale.
        QTest::newRow("date signs") << "/20/" << "Bericht 001 (Entwurf)=1: Bautenstand=1";
        QTest::newRow("no such letter") << "pmx" << "";
    }

    void typedValuesInTheLocalesForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        projectfixture::execute(document(),
                                {"UPDATE entry SET env_time = '16:30:00', inspection_date = '2014-11-20' WHERE id = 1",
                                 "INSERT INTO entry_telephone_notice (id, entry_id, description, company_id, time) "
                                 "VALUES (1, 1, '', NULL, '21:15:00')"});
        // A default constructed QLocale copies the current default, here the German one set in
        // initTestCase(), so it has to be taken before the switch.
        const QLocale german;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        search(text);
        // Put back before the comparison: a failing QCOMPARE returns at once and would leave the
        // American locale to the tests that follow.
        QLocale::setDefault(german);
        QCOMPARE(results(), expected);
    }

    // The reports' own dates and times of reports the list has not read are searched in the locale's forms too.
    void typedFieldsOfReportsNotYetRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date") << "20.11.14" << "Bericht 300=1: Bautenstand=1";
        QTest::newRow("time") << "16:30" << "Bericht 300=1: Bautenstand=1";
        QTest::newRow("stored form") << "2014-11-20" << "";
    }

    void typedFieldsOfReportsNotYetRead()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        setLockedReports(600);
        // Runs after setLockedReports(), which creates report 300, and before select(), so that
        // the list is queried with these values in the file.
        projectfixture::execute(document(),
                                {"UPDATE entry SET inspection_date = '2014-11-20', env_time = '16:30:00' WHERE id = 300"});
        VLXAllEntryTableModel *entries = document()->modelEntryAll();
        // The same set-up as in reportsNotYetRead: a sorted list of 600 reports whose query stays
        // partly unread.
        entries->setSort(entries->fieldIndex(QStringLiteral("number")), Qt::DescendingOrder);
        QVERIFY(entries->select());
        QCOMPARE(entries->rowCount(), 600);
        search(text);
        QCOMPARE(results(), expected);
        // The select's rows were not gone through.
        QVERIFY(entries->QSqlQueryModel::canFetchMore());
    }

    // Every category in its order, with the report's total.
    void categoriesInOrder()
    {
        // Four fields of the report and the attendee's comment give one hit each. The delivery
        // matches in number and index but not in its comment "y", so it gives 2, and the total is
        // 7.
        projectfixture::execute(
            document(),
            {"UPDATE entry SET progress = 'x', deficiencies = 'x', notice = 'x', interventions = 'x' WHERE id = 1",
             "INSERT INTO entry_attendee (id, entry_id, company_id, comment) VALUES (1, 1, NULL, 'x')",
             "INSERT INTO entry_scheduleddelivery (id, entry_id, deliverynumber, deliveryindex, deliverydate, "
             "company_id, comment) VALUES (1, 1, 'x', 'x', '2020-01-01', NULL, 'y')"});
        search("x");
        QCOMPARE(results(), QStringLiteral("Bericht 001 (Entwurf)=7: Bautenstand=1, Anwesende=1, Störungen=1, "
                                           "Vermerke=1, Bauablauf=1, Planlieferung=2"));
    }

    void emptyTextWarnsAndClears()
    {
        setField("progress", "'Dach'");
        // Fills the tree first, so that the empty tree further down shows it was cleared.
        search("Dach");
        QCOMPARE(tree()->topLevelItemCount(), 1);
        // The answer has to be scripted before the search, because the warning opens within the
        // click and waits for a button.
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        search(QString());
        QCOMPARE(tree()->topLevelItemCount(), 0);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Hinweis"));
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Sie haben keinen Suchbegriff eingegeben!"));

        // Return in the field starts nothing.
        child<QLineEdit>("lineEditSearchText")->setText(QStringLiteral("Dach"));
        // The field now holds a text that would give one hit, so a search started by Return would
        // show in the tree.
        QTest::keyClick(child<QLineEdit>("lineEditSearchText"), Qt::Key_Return);
        QCOMPARE(tree()->topLevelItemCount(), 0);
    }

    // A save closes and reopens the document: the results go.
    void documentCloseEmptiesTheTree()
    {
        setField("progress", "'Dach'");
        search("Dach");
        m_widget->slotDocumentClosed(document());
        QCOMPARE(tree()->topLevelItemCount(), 0);
        QVERIFY(!m_widget->isEnabled());
        // Opening the document again enables the widget but does not bring the earlier results
        // back.
        m_widget->slotDocumentOpened(document());
        QCOMPARE(tree()->topLevelItemCount(), 0);
        QVERIFY(m_widget->isEnabled());
    }

    void doubleClickEmitsTheReport()
    {
        setField("progress", "'Dach'");
        search("Dach", true);
        QSignalSpy clicked(m_widget.get(), &VLXSearchWidget::entryClicked);
        QTreeWidgetItem *category = tree()->topLevelItem(0)->child(0);
        // Changed after the search on purpose: the signal is expected to carry what the field
        // holds at the double click and not the text that was searched.
        child<QLineEdit>("lineEditSearchText")->setText(QStringLiteral("geändert"));
        // A single click, and a double click outside any column (-1), must not open a report.
        emit tree()->itemClicked(category, 0);
        emit tree()->itemDoubleClicked(category, -1);
        QCOMPARE(clicked.size(), 0);
        emit tree()->itemDoubleClicked(category, 1);
        QCOMPARE(clicked.size(), 1);
        // Report id, text, case sensitivity, whole word. The search set only whole word, so the
        // last two values tell the flags apart.
        QCOMPARE(clicked.first(), QVariantList({1, QStringLiteral("geändert"), false, true}));
    }

    // Reports whose models exist are read from them, edits not yet submitted included; the others from the
    // file, without models being made for them.
    void pendingEditsCountAndNoModelsAreMade()
    {
        setLockedReports(4);
        projectfixture::insertRows(document(), "entry_attendee", {"id", "entry_id", "company_id", "comment"},
                                   {{1, 2, QVariant(), "Dach"}, {2, 3, QVariant(), "Dach"}, {3, 4, QVariant(), "Dach"}});
        // Asking for the model creates it. The edit takes away report 3's only hit, so the report
        // must be missing from the results although its stored comment still matches.
        VLXSqlTableModel *shown = document()->modelEntryAttendee(3);
        QVERIFY(shown->setValue(0, QStringLiteral("comment"), QStringLiteral("Wand")));
        QVERIFY(document()->modelEntryAttendee(4)->setValue(0, QStringLiteral("comment"), QStringLiteral("Dachrinne")));
        // Adds a second attendee row to report 4, which exists only in the model. Together with
        // the edited first row it makes the 2 hits expected there.
        QVERIFY(document()->appendEntryAttendee(4) >= 0);
        QVERIFY(document()->modelEntryAttendee(4)->setValue(1, QStringLiteral("comment"), QStringLiteral("Dachlatte")));

        search("Dach");
        QCOMPARE(results(), QStringLiteral("Bericht 002=1: Anwesende=1 | Bericht 004=2: Anwesende=2"));
        // Report 2 was found and report 1 was passed over, both without a model being created.
        QVERIFY(!document()->existingEntryModel(VLXDocument::EntryAttendee, 1));
        QVERIFY(!document()->existingEntryModel(VLXDocument::EntryAttendee, 2));
        // Still the report that was asked for last above: the search must not move this marker.
        QCOMPARE(document()->latestEntryModelsId(), 4);
    }

    // A report has the models somebody asked for, not all of them: each table is read from its model where
    // the report has one, from the file where not, with neither counted twice.
    void reportWithSomeModelsCountsEachTableOnce()
    {
        setLockedReports(3);
        projectfixture::insertRows(document(), "entry_attendee", {"id", "entry_id", "company_id", "comment"},
                                   {{1, 2, QVariant(), "Dach"}});
        projectfixture::insertRows(document(), "entry_concern", {"id", "entry_id", "description", "company_id"},
                                   {{1, 2, "Dach undicht", QVariant()}, {2, 3, "Dach", QVariant()}});
        // The stored comment "Dach" is hidden by this edit, so report 2 keeps only the hit in its
        // concern, which has no model and comes from the file.
        QVERIFY(document()->modelEntryAttendee(2)->setValue(0, QStringLiteral("comment"), QStringLiteral("Wand")));
        // Gives report 3 a model of another table. Having some model must not make the search skip
        // the concern that is still only in the file.
        QVERIFY(document()->modelEntryAcceptance(3));
        QVERIFY(!document()->existingEntryModel(VLXDocument::EntryConcern, 2));
        QVERIFY(!document()->existingEntryModel(VLXDocument::EntryConcern, 3));

        search("Dach");
        QCOMPARE(results(), QStringLiteral("Bericht 002=1: Störungen=1 | Bericht 003=1: Störungen=1"));
    }

    // The window answers while a search runs: "Abbrechen" ends it without results, and so does the close of
    // the document.
    void searchCanBeEnded_data()
    {
        QTest::addColumn<bool>("closeDocument");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("document closed") << true;
    }

    void searchCanBeEnded()
    {
        QFETCH(bool, closeDocument);
        setField("progress", "'Dach'");
        auto *searchButton = child<QPushButton>("pushButtonSearch");
        // Starts as true so that the check below fails if the timer did not fire during the
        // search.
        bool searchButtonEnabled = true;
        // Queued before the search and run only when events are processed. It therefore acts in
        // the middle of search(), which works only because the search lets events through while
        // its click is still being handled.
        QTimer::singleShot(0, this, [&] {
            searchButtonEnabled = searchButton->isEnabled();
            if (closeDocument)
                m_widget->slotDocumentClosed(document());
            else
                child<QPushButton>("pushButtonCancel")->click();
        });
        search("Dach");
        QVERIFY(!searchButtonEnabled);
        QCOMPARE(tree()->topLevelItemCount(), 0);
        // Closing the document disables the whole widget, and isEnabled() would then be false for
        // the button too. isEnabledTo() leaves the widget's own state out and shows that the
        // button was released again.
        QVERIFY(searchButton->isEnabledTo(m_widget.get()));
        // isHidden() asks whether the button itself was hidden. isVisible() would be false in any
        // case, because the test never shows the window.
        QVERIFY(child<QPushButton>("pushButtonCancel")->isHidden());

        // The next search runs to its end.
        if (closeDocument)
            m_widget->slotDocumentOpened(document());
        search("Dach");
        QCOMPARE(results(), QStringLiteral("Bericht 001 (Entwurf)=1: Bautenstand=1"));
    }

    // The walk over many reports keeps the models of the report asked for last, which the editor shows.
    void walkKeepsTheLatestReportsModels()
    {
        setLockedReports(12);
        projectfixture::insertRows(document(), "entry_attendee", {"id", "entry_id", "company_id", "comment"},
                                   {{1, 3, QVariant(), "vorher"}});
        // The QPointer turns null if the model is deleted, so the check after the search notices
        // that without touching freed memory.
        QPointer<VLXSqlTableModel> shown = document()->modelEntryAttendee(3);
        // Matches nothing, so this is purely a walk over all 12 reports.
        search("nichts");
        QVERIFY(shown);
        // The same object and not a new one with the same content, since an editor holding the old
        // pointer would otherwise lose its model.
        QCOMPARE(document()->modelEntryAttendee(3), shown.data());
        // The surviving model must also still work: an edit made after the search has to reach the
        // file, which is then queried directly.
        QVERIFY(shown->setValue(0, QStringLiteral("comment"), QStringLiteral("nach der Suche")));
        QVERIFY(shown->submitAllLogged());
        QCOMPARE(projectfixture::queryValue("SELECT comment FROM entry_attendee WHERE entry_id = 3"),
                 QVariant(QStringLiteral("nach der Suche")));
    }
};

// The .moc include after it is needed because the Q_OBJECT class is declared in this source file
// and not in a header.
WL_TEST_MAIN(TestVLXSearchWidget)
#include "tst_vlxsearchwidget.moc"
