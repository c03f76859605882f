/*
 * Exercises how a VLXDocument copies, locks, deletes, creates and reorders reports, and checks the
 * outcome both in its live models and in the SQLite data beneath them. Test slots start from a
 * fresh document, most fill it through the fixture helpers, and then they call one operation by
 * row number. State is read either over the document's open connection or, after saveAndClose(),
 * from the saved file through a ProjectFileReader. Expected ids rest on the fixture: reports 1 and
 * 2, companies 1 to 5, so that the first company row an operation adds is 6.
 */
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxscriptdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QPointer>
#include <QScriptEngine>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>

using projectfixture::queryColumn;
using projectfixture::queryValue;

namespace {

// The report sub-tables, each once.
const QStringList SubTables = {"entry_attendee",          "entry_workforce",           "entry_time_recording",
                               "entry_progress",          "entry_photo",               "entry_task",
                               "entry_constructionmeasure", "entry_constructionmaterial", "entry_scheduleddelivery",
                               "entry_telephone_notice",  "entry_concern",             "entry_equipment"};

// The fields of a company row but its id and category, as one text.
const char CompanyFields[] =
    "type || '|' || firstname || '|' || lastname || '|' || company || '|' || street || '|' || "
    "plz || '|' || city || '|' || telephone || '|' || telefax || '|' || mobile || '|' || email";

// The driver returns its handle as a QVariant that holds a sqlite3 pointer, so data() points at
// that pointer and one dereference yields the connection. The result is valid only while the
// document's database stays open, which is why callers fetch it anew instead of keeping it.
sqlite3 *documentHandle()
{
    const QVariant handle = VLXDocument::database().driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.data());
}

// True while the document's connection is outside any transaction.
bool autocommit()
{
    return sqlite3_get_autocommit(documentHandle()) != 0;
}

// Statements run on the document's connection while it lives.
class StatementTrace
{
public:
    // SQLite keeps the address of m_statements as callback context, so the object must stay where
    // it was built. A connection has one trace callback: a second trace on it would replace the
    // first.
    StatementTrace()
    {
        sqlite3_trace_v2(documentHandle(), SQLITE_TRACE_STMT, &StatementTrace::record, &m_statements);
    }
    // Looks the handle up again, so the trace has to end before the document closes its
    // connection.
    ~StatementTrace()
    {
        sqlite3_trace_v2(documentHandle(), 0, nullptr, nullptr);
    }
    // Returns a copy, which a test can keep after the trace has ended.
    QStringList statements() const { return m_statements; }

private:
    // For SQLITE_TRACE_STMT the last argument is the statement's SQL text with its placeholders
    // unexpanded, so repeated inserts into a table can be counted by their common text. The text
    // is copied here, since SQLite owns the buffer.
    static int record(unsigned, void *context, void *, void *text)
    {
        static_cast<QStringList *>(context)->append(QString::fromUtf8(static_cast<const char *>(text)));
        return 0;
    }
    QStringList m_statements;
};

// The rows of a report in every sub-table, ids from base + 1 on. Its attendee names person 2 of list 1, its
// workforce company 4 of list 2; one time row belongs to no workforce row, one concern to no company.
void addReportRows(VLXDocument *document, int entryId, int base)
{
    using projectfixture::insertRows;
    // An invalid QVariant ends up as SQL NULL; the lock test later expects such company ids to
    // read as NULL and stay so.
    const QVariant null;
    const int report = entryId;
    insertRows(document, "entry_attendee", {"id", "entry_id", "company_id", "comment"},
               {{base + 1, report, 2, "vor Ort"}});
    insertRows(document, "entry_workforce",
               {"id", "entry_id", "company_id", "comment", "person_count", "person_type", "man_hours", "pos"},
               {{base + 1, report, 4, "Rohbau", 3, "Maurer", 24.5, 1},
                {base + 2, report, 4, "Dach", 2, "Zimmerer", null, 3}});
    // With base 100, time rows 101 and 103 belong to workforce row 101 and row 102 to workforce
    // row 102, while row 104 names 999, which no workforce row has. The hours follow from the
    // other fields: 2 persons from 07:00 to 15:00 less 30 minutes give 2 * 7.5 = 15.
    insertRows(document, "entry_time_recording",
               {"id", "entry_id", "workforce_id", "person_count", "person_type", "time_from", "time_to", "breaks",
                "hours"},
               {{base + 1, report, base + 1, 2, "Maurer", "07:00:00", "15:00:00", 30, 15},
                {base + 2, report, base + 2, 2, "Zimmerer", "08:00:00", "12:00:00", 0, 8},
                {base + 3, report, base + 1, 1, "Helfer", "07:00:00", "11:00:00", null, 4},
                {base + 4, report, 999, 1, "Gast", null, null, null, null}});
    // The types are deliberately not in the order of the ids: type 4 has id base + 3 and type 3
    // has base + 4. Reading by id therefore gives companies 4, NULL, 4, 2, an order the lock test
    // relies on.
    insertRows(document, "entry_progress", {"id", "entry_id", "type", "description", "company_id", "date"},
               {{base + 1, report, 1, "Verzug", 4, "2024-05-10"},
                {base + 2, report, 2, "Regen", null, null},
                {base + 3, report, 4, "Riss", 4, "2024-05-20"},
                {base + 4, report, 3, "Keller", 2, null}});
    // Both photos show image 1, so the image is shared between rows and, once both reports are
    // filled, between reports.
    insertRows(document, "entry_photo",
               {"id", "entry_id", "pos", "type", "photo_image_id", "caption", "comment", "company_id", "date"},
               {{base + 1, report, 1, 1, 1, "Ansicht", "", null, "2024-05-06"},
                {base + 2, report, 1, 2, 1, "Riss", "", 4, "2024-05-06"}});
    insertRows(document, "entry_task", {"id", "entry_id", "type", "description", "company_id"},
               {{base + 1, report, 1, "Räumen", 4}, {base + 2, report, 2, "Zusatz", 4}});
    insertRows(document, "entry_constructionmeasure",
               {"id", "entry_id", "description", "timefrom", "timeto", "company_id", "location", "kks"},
               {{base + 1, report, "Aushub", "07:00:00", "09:00:00", 4, "Achse A", null}});
    insertRows(document, "entry_constructionmaterial",
               {"id", "entry_id", "material", "quantity", "unit", "process", "company_id", "material_temperature",
                "conditions", "workflow", "note", "document"},
               {{base + 1, report, "Beton", 12.5, "m³", "geliefert", 4, 12, "trocken", "", "", null}});
    insertRows(document, "entry_scheduleddelivery",
               {"id", "entry_id", "deliverynumber", "deliveryindex", "deliverydate", "company_id", "comment",
                "document"},
               {{base + 1, report, "P-1", "a", "2024-05-06", 2, "", "plan.pdf"}});
    insertRows(document, "entry_telephone_notice", {"id", "entry_id", "description", "company_id", "time"},
               {{base + 1, report, "Rückruf", 2, "10:00:00"}});
    // No company has id 999, so this row shows what an operation does with a reference that leads
    // nowhere.
    insertRows(document, "entry_concern", {"id", "entry_id", "description", "company_id"},
               {{base + 1, report, "Statik", 999}});
    insertRows(document, "entry_equipment",
               {"id", "entry_id", "equipment", "operating_zone", "company_id", "entry_time", "exit_time",
                "operating_time", "downtime", "downtime_reasons", "comment"},
               {{base + 1, report, "Kran", "Nord", 4, "07:00:00", "16:00:00", 480, 30, "Wind", ""}});
}

// Two reports with rows in every sub-table, person 2 and company 4 filled in every field, and one image.
void setUpProject(VLXDocument *document, bool firstLocked)
{
    // The reports get ids 1 and 2 and stand at rows 0 and 1. Document methods take the row, the
    // sub-tables hold the id.
    projectfixture::setReports(document, {{firstLocked ? "001" : "001 (Entwurf)", firstLocked, QDate(2024, 5, 6)},
                                          {"002 (Entwurf)", false, QDate(2024, 5, 7)}});
    // Person 2 is updated, not inserted, because a new document already has company rows 1 to 3.
    // Filling every field matters for comparisons that join the fields with ||, where a single
    // NULL would turn the whole text into NULL.
    projectfixture::execute(document,
                            {"UPDATE company SET firstname = 'Eva', lastname = 'Roth', company = 'Roth Planung', "
                             "street = 'Weg 1', plz = '12345', city = 'Ort', telephone = '1', telefax = '2', "
                             "mobile = '3', email = 'eva@example.com' WHERE id = 2",
                             "INSERT INTO image (id, image, image_ct, image_width, image_height, thumbnail, "
                             "thumbnail_ct, thumbnail_width, thumbnail_height) "
                             "VALUES (1, x'00', 'image/jpeg', 1, 1, x'00', 'image/jpeg', 1, 1)"});
    // Company 5 is named by no report row, so a lock that copied the whole list instead of the
    // named companies would show up as an extra row.
    projectfixture::insertRows(document, "company",
                               {"id", "category", "type", "firstname", "lastname", "company", "street", "plz", "city",
                                "telephone", "telefax", "mobile", "email"},
                               {{4, 2, "Rohbau", "Max", "Bau", "Bau GmbH", "Hof 2", "54321", "Stadt", "4", "5", "6",
                                 "bau@example.com"},
                                {5, 2, "Dach", "", "", "Dach AG", "", "", "", "", "", "", ""}});
    // A report uses at most ids base + 1 to base + 4 in a table, so bases 100 and 200 cannot
    // collide.
    addReportRows(document, 1, 100);
    addReportRows(document, 2, 200);
}

// Every field of a report's rows of a table but the ids, one text per row, in the order of the ids. Times
// are compared to the second: the models write them with milliseconds.
QVariantList rowTexts(const ProjectFileReader &reader, const QString &table, int entryId)
{
    // The field list comes from the columns the saved table declares, so a column added to the
    // schema is compared without a change here. quote() turns NULL into the text NULL, which keeps
    // one empty field from making the joined row NULL. A time such as 07:00:00.000 is cut to
    // 07:00:00.
    QStringList fields;
    for (const auto &column : reader.declaredColumns(table)) {
        // These ids necessarily differ between a report and its copy; with them in the text no
        // copied row could equal its source.
        if (column.first == QLatin1String("id") || column.first == QLatin1String("entry_id")
            || column.first == QLatin1String("workforce_id"))
            continue;
        fields << (column.second.startsWith(QLatin1String("TIME")) ? QStringLiteral("quote(substr(%1, 1, 8))")
                                                                   : QStringLiteral("quote(%1)"))
                      .arg(column.first);
    }
    // The two-argument arg() fills %1 and %2 in one pass and leaves %3 for the id. Ordering by id
    // pairs the rows of source and copy, provided the copy was inserted in source order.
    return reader.column(QStringLiteral("SELECT %1 FROM %2 WHERE entry_id = %3 ORDER BY id")
                             .arg(fields.join(QStringLiteral(" || '|' || ")), table)
                             .arg(entryId));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() and cleanup()
// around each test and each row of a _data function. The tests therefore share no document, only
// the temporary directory.
class TestVLXDocumentEntryOperations : public QObject
{
    Q_OBJECT

private:
    // Created in init() and deleted in cleanup(), so it is usable only between the two.
    VLXDocument *m_document = nullptr;
    // Lives as long as the test object, so a saved file is still there after its document has
    // closed. All tests save under the same name in it.
    QTemporaryDir m_dir;

    // Returns the path of the saved file, or an empty string if saving gives anything but 0 or
    // closing is refused. Afterwards the document has no open database: a test has to take all it
    // needs from the live models or connection before this call and read the rest from the file.
    QString saveAndClose()
    {
        const QString file = m_dir.filePath(QStringLiteral("Haus.wl2"));
        if (m_document->saveDocument(file) != 0 || !m_document->closeDocument())
            return QString();
        return file;
    }

    static int count(const QString &sql)
    {
        return queryValue(sql).toInt();
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        m_document = new VLXDocument(this);
        QVERIFY(m_document->newDocument());
    }

    // Also runs after a failed check. A test that went through saveAndClose() has closed its
    // document already, hence the question for a valid state before closing.
    void cleanup()
    {
        if (m_document->state_valid())
            m_document->closeDocument();
        delete m_document;
    }

    // Copies a locked report, so that a copy taking over the lock or the bare number would be
    // noticed: the source is 001 and locked, the copy must be an unlocked draft.
    void copyTakesTheRowsOfTheReport()
    {
        setUpProject(m_document, true);
        int copy = -1;
        QStringList statements;
        {
            // The inner block ends the trace right after the copy. Later statements stay out of
            // the list, so its first and last entries are those of copyEntry(), and the trace is
            // gone before saveAndClose() closes the connection.
            StatementTrace trace;
            copy = m_document->copyEntry(0);
            statements = trace.statements();
        }
        // copyEntry() returns the row of the copy, not its id: rows 0 and 1 were taken, so the
        // copy stands at row 2 and has id 3.
        QCOMPARE(copy, 2);
        // One transaction around all of it.
        QCOMPARE(statements.first(), QStringLiteral("BEGIN EXCLUSIVE TRANSACTION"));
        QCOMPARE(statements.last(), QStringLiteral("COMMIT TRANSACTION"));
        QCOMPARE(statements.filter(QStringLiteral("BEGIN")).size(), 1);
        QCOMPARE(statements.filter(QStringLiteral("COMMIT")).size(), 1);
        // Three inserts for four source rows: the time row that names workforce row 999 is left
        // out.
        QVERIFY(statements.filter(QStringLiteral("INSERT INTO \"entry_time_recording\"")).size() == 3);

        const ProjectFileReader reader(saveAndClose());
        // The copy gets the next free number, 003 after 001 and 002, with the draft suffix, and
        // keeps the date of its source.
        QCOMPARE(reader.column(
                     "SELECT id || ' ' || number || ' ' || locked || ' ' || inspection_date FROM entry ORDER BY id"),
                 QVariantList({"1 001 1 2024-05-06", "2 002 (Entwurf) 0 2024-05-07", "3 003 (Entwurf) 0 2024-05-06"}));
        // Every other field of the report is the source's.
        const QString reportFields =
            "substr(inspection_time_from, 1, 8) || substr(inspection_time_to, 1, 8) || substr(env_time, 1, 8) || "
            "quote(env_weather1) || quote(progress) || quote(deficiencies) || quote(notice) || "
            "quote(print_notice) || quote(construction_material_sample)";
        QCOMPARE(reader.value("SELECT " + reportFields + " FROM entry WHERE id = 3"),
                 reader.value("SELECT " + reportFields + " FROM entry WHERE id = 1"));

        for (const QString &table : SubTables) {
            // Photos are not copied, so the new report must have none. Time rows are compared
            // separately below, because one of them is missing from the copy on purpose.
            if (table == QLatin1String("entry_photo")) {
                QCOMPARE(rowTexts(reader, table, 3), QVariantList());
            } else if (table != QLatin1String("entry_time_recording")) {
                // Guards against a comparison of two empty lists, which would pass without proving
                // anything.
                QVERIFY(!rowTexts(reader, table, 1).isEmpty());
                QCOMPARE(rowTexts(reader, table, 3), rowTexts(reader, table, 1));
            }
        }
        // Time rows follow their workforce row and name its copy; the row of no workforce row stays behind.
        QCOMPARE(reader.column("SELECT w.entry_id || ' ' || w.comment || ' ' || t.person_type || ' ' || "
                               "substr(t.time_from, 1, 8) || ' ' || t.hours FROM entry_time_recording t "
                               "JOIN entry_workforce w ON w.id = t.workforce_id WHERE t.entry_id = 3 ORDER BY t.id"),
                 QVariantList({"3 Rohbau Maurer 07:00:00 15.0", "3 Rohbau Helfer 07:00:00 4.0",
                               "3 Dach Zimmerer 08:00:00 8.0"}));
        // The join above cannot show a time row without a workforce row, so the plain count is
        // what proves that no such row was copied.
        QCOMPARE(reader.value("SELECT count(*) FROM entry_time_recording WHERE entry_id = 3"), QVariant(3));
        // The source is untouched.
        QCOMPARE(reader.value("SELECT count(*) FROM entry_time_recording WHERE entry_id = 1"), QVariant(4));
        QCOMPARE(reader.value("SELECT count(*) FROM entry_photo WHERE entry_id = 1"), QVariant(2));
    }

    // With no rows in any sub-table the copy must still succeed, and must not invent rows.
    void copyOfAnEmptyReport()
    {
        projectfixture::setReports(m_document, {{"001 (Entwurf)", false, QDate(2024, 5, 6)}});
        QCOMPARE(m_document->copyEntry(0), 1);
        const ProjectFileReader reader(saveAndClose());
        QCOMPARE(reader.column("SELECT number || ' ' || inspection_date FROM entry ORDER BY id"),
                 QVariantList({"001 (Entwurf) 2024-05-06", "002 (Entwurf) 2024-05-06"}));
        for (const QString &table : SubTables)
            QCOMPARE(reader.value(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QVariant(0));
    }

    // Reports 001 and 002 make 003 the next number, and the predecessor list already contains it.
    // The copy then asks the user, and the scripted No must end it with -1 and leave nothing
    // behind.
    void refusedNumberCopiesNothing()
    {
        setUpProject(m_document, false);
        projectfixture::setPredecessorNumbers(m_document, {{"003", "/alt/Haus.wl2"}});
        // Counts taken before and after are compared as lists, so the tables must be walked in the
        // same order both times.
        QVariantList before;
        for (const QString &table : SubTables + QStringList{"entry", "company", "vlx"})
            before << queryColumn(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::No);
        QCOMPARE(m_document->copyEntry(1), -1);
        // Exactly one question: without this check a copy that failed for some other reason before
        // asking would pass as well.
        QCOMPARE(dialogs.calls().size(), 1);
        QVariantList after;
        for (const QString &table : SubTables + QStringList{"entry", "company", "vlx"})
            after << queryColumn(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        QCOMPARE(after, before);
        // A new row left pending in the model would not appear in the table counts, so the model
        // is asked too.
        QCOMPARE(rowCountFetched(m_document->modelEntryAll()), 2);
        // The refusal must also end any transaction the copy began, or later writes would run
        // inside it.
        QVERIFY(autocommit());
    }

    // Locking gives the report its own copies of the companies it names, marked by the negated
    // category, and redirects its rows to them. Later changes to the list rows then no longer
    // reach the locked report.
    void lockFreezesTheNamedCompanies()
    {
        setUpProject(m_document, false);
        QVERIFY(m_document->setEntryLocked(0, true));
        QCOMPARE(m_document->modelEntryAll()->value(0, QStringLiteral("number")), QVariant("001"));
        // Many rows name company 4, yet it is copied once. The category 2 list comes first:
        // company 4 becomes row 6 with category -2, then person 2 becomes row 7 with category -1.
        QCOMPARE(queryColumn("SELECT id || ' ' || category FROM company WHERE id > 5 ORDER BY id"),
                 QVariantList({"6 -2", "7 -1"}));
        // Both reports are in this list. After the first lock it reads 7, 2 for the attendees and
        // 6, 6, 4, 4 for the workforce: report 1 names the copies, report 2 still the list rows.
        const QVariantList firstLock = queryColumn("SELECT company_id FROM entry_attendee ORDER BY id")
                                       + queryColumn("SELECT company_id FROM entry_workforce ORDER BY id");

        // Locking again finds frozen copies only.
        QVERIFY(m_document->setEntryLocked(0, true));
        // Five list rows and the two copies; a second lock that copied the copies would give nine.
        QCOMPARE(count("SELECT count(*) FROM company"), 7);
        QCOMPARE(queryColumn("SELECT company_id FROM entry_attendee ORDER BY id")
                     + queryColumn("SELECT company_id FROM entry_workforce ORDER BY id"),
                 firstLock);

        // Another report naming the same companies gets copies of its own.
        QVERIFY(m_document->setEntryLocked(1, true));
        QCOMPARE(queryColumn("SELECT id || ' ' || category FROM company WHERE id > 5 ORDER BY id"),
                 QVariantList({"6 -2", "7 -1", "8 -2", "9 -1"}));

        const ProjectFileReader reader(saveAndClose());
        QCOMPARE(reader.column("SELECT number || ' ' || locked FROM entry ORDER BY id"),
                 QVariantList({"001 1", "002 1"}));
        // Every field but the id and the category is the list row's.
        const QString fields = QString::fromLatin1(CompanyFields);
        const QVariant person = reader.value("SELECT " + fields + " FROM company WHERE id = 2");
        const QVariant company = reader.value("SELECT " + fields + " FROM company WHERE id = 4");
        // Makes sure the compared text is real: if one field were NULL, the whole text would be
        // NULL and the comparisons below would prove nothing.
        QVERIFY(person.toString().contains(QStringLiteral("eva@example.com")));
        QCOMPARE(reader.column("SELECT " + fields + " FROM company WHERE id IN (7, 9)"),
                 QVariantList({person, person}));
        QCOMPARE(reader.column("SELECT " + fields + " FROM company WHERE id IN (6, 8)"),
                 QVariantList({company, company}));
        // The list rows keep their categories.
        QCOMPARE(reader.column("SELECT category FROM company WHERE id <= 5 ORDER BY id"),
                 QVariantList({1, 1, 1, 2, 2}));

        // Every row that named person 2 or company 4 names the report's copy; 999 names no company and stays.
        const auto companyIds = [&reader](int entryId) {
            QVariantList ids;
            for (const QString &table : SubTables) {
                if (table != QLatin1String("entry_time_recording"))
                    ids << reader.column(QStringLiteral("SELECT ifnull(company_id, 'NULL') FROM %1 WHERE entry_id = %2 "
                                                        "ORDER BY id").arg(table).arg(entryId));
            }
            return ids;
        };
        // The ids as addReportRows() writes them, in the order companyIds() reads them: 2 from the
        // attendee, 4, 4 from the workforce, 4, NULL, 4, 2 from progress, NULL, 4 from the photos
        // and so on. A row added to the fixture needs its place here.
        const QVariantList named = {2, 4, 4, 4, "NULL", 4, 2, "NULL", 4, 4, 4, 4, 4, 2, 2, 999, 4};
        // Translates the fixture's ids into the expected ones: 2 becomes the person copy, 4 the
        // company copy, while NULL and 999 pass unchanged.
        const auto through = [&named](int person, int company) {
            QVariantList ids;
            for (const QVariant &id : named)
                ids << (id == 2 ? QVariant(person) : id == 4 ? QVariant(company) : id);
            return ids;
        };
        QCOMPARE(companyIds(1), through(7, 6));
        QCOMPARE(companyIds(2), through(9, 8));
    }

    // The suffix follows the flag: locking strips it and unlocking adds it. Unlocking a draft must
    // not add it a second time.
    void lockFlagAndNumber_data()
    {
        QTest::addColumn<bool>("lockedBefore");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QString>("number");
        QTest::newRow("lock a draft") << false << true << "001";
        QTest::newRow("unlock a locked report") << true << false << "001 (Entwurf)";
        QTest::newRow("unlock a draft") << false << false << "001 (Entwurf)";
    }

    void lockFlagAndNumber()
    {
        QFETCH(bool, lockedBefore);
        QFETCH(bool, lock);
        QFETCH(QString, number);
        setUpProject(m_document, lockedBefore);
        QVERIFY(m_document->setEntryLocked(0, lock));
        const ProjectFileReader reader(saveAndClose());
        QCOMPARE(reader.value("SELECT number FROM entry WHERE id = 1"), QVariant(number));
        // The stored flag is the requested one, whatever it was before.
        QCOMPARE(reader.value("SELECT locked FROM entry WHERE id = 1"), QVariant(lock ? 1 : 0));
        // The companies are frozen whatever the flag.
        QCOMPARE(reader.column("SELECT category FROM company WHERE id > 5 ORDER BY id"), QVariantList({-2, -1}));
        // Row 7 is the copy of person 2, so the attendee is redirected even when the call unlocks.
        QCOMPARE(reader.value("SELECT company_id FROM entry_attendee WHERE entry_id = 1"), QVariant(7));
    }

    // A company whose copy the file refuses must keep its old reference, since a redirected row
    // would name a company that does not exist. The lock itself still succeeds.
    void unstoredCopyIsNotNamed()
    {
        setUpProject(m_document, false);
        // Only copies have a negative category, so the trigger refuses them and lets ordinary
        // company rows through.
        projectfixture::execute(m_document,
                                {"CREATE TRIGGER refuse_copies BEFORE INSERT ON company WHEN NEW.category < 0 "
                                 "BEGIN SELECT RAISE(ABORT, 'no copies'); END"});
        // Taken before the lock, so that a refused copy still waiting in the person list would
        // raise the count.
        const int persons = rowCountFetched(m_document->modelCompany1());
        QVERIFY(m_document->setEntryLocked(0, true));
        QCOMPARE(count("SELECT count(*) FROM company"), 5);
        QCOMPARE(queryValue("SELECT company_id FROM entry_attendee WHERE entry_id = 1"), QVariant(2));
        QCOMPARE(queryColumn("SELECT company_id FROM entry_workforce WHERE entry_id = 1"), QVariantList({4, 4}));
        // No copy is left pending in the lists either.
        QCOMPARE(rowCountFetched(m_document->modelCompany1()), persons);
        QVERIFY(!m_document->modelCompany1()->isDirty());
        QVERIFY(!m_document->modelCompany2()->isDirty());
    }

    void deleteRemovesTheReportAndItsRows()
    {
        setUpProject(m_document, false);
        // Locking first gives report 1 its company copies 6 and 7, so the test can show at the end
        // that deleting the report leaves them.
        QVERIFY(m_document->setEntryLocked(0, true));
        // The model is asked for by report id 1, the deletion below by row 0; both mean the same
        // report. The pointer is kept to prove that deletion empties this model and does not
        // replace it.
        VLXSqlTableModel *attendees = m_document->modelEntryAttendee(1);
        QVERIFY(m_document->deleteEntry(0));
        // The emptied models stay.
        QCOMPARE(m_document->modelEntryAttendee(1), attendees);
        QCOMPARE(rowCountFetched(attendees), 0);

        const ProjectFileReader reader(saveAndClose());
        QCOMPARE(reader.column("SELECT id FROM entry"), QVariantList({2}));
        for (const QString &table : SubTables) {
            QCOMPARE(reader.value(QStringLiteral("SELECT count(*) FROM %1 WHERE entry_id = 1").arg(table)),
                     QVariant(0));
            QVERIFY(reader.value(QStringLiteral("SELECT count(*) FROM %1 WHERE entry_id = 2").arg(table)).toInt() > 0);
        }
        // All four time rows of the other report remain, including the one that names no workforce
        // row.
        QCOMPARE(reader.value("SELECT count(*) FROM entry_time_recording WHERE entry_id = 2"), QVariant(4));
        // The deleted photos showed this image, but those of report 2 still do.
        QCOMPARE(reader.column("SELECT id FROM image"), QVariantList({1}));
        QCOMPARE(reader.column("SELECT category FROM company WHERE id > 5 ORDER BY id"), QVariantList({-2, -1}));
    }

    // Deletion goes through the sub-table models one after the other and stops when one cannot
    // submit. What was deleted before that point stays deleted, and the report row itself is still
    // there.
    void deleteStopsAtTheFirstFailedSubmit()
    {
        setUpProject(m_document, false);
        // Only rows of type 4 are refused, which makes one of the models on entry_progress fail
        // while those for other types could succeed.
        projectfixture::execute(m_document,
                                {"CREATE TRIGGER keep_defects BEFORE DELETE ON entry_progress WHEN OLD.type = 4 "
                                 "BEGIN SELECT RAISE(ABORT, 'kept'); END"});
        QVERIFY(!m_document->deleteEntry(0));
        // The models before the defects have lost their rows; the defects and all after them keep theirs.
        QCOMPARE(queryColumn("SELECT count(*) FROM entry_attendee WHERE entry_id = 1")
                     + queryColumn("SELECT count(*) FROM entry_workforce WHERE entry_id = 1")
                     + queryColumn("SELECT count(*) FROM entry_time_recording WHERE entry_id = 1")
                     + queryColumn("SELECT type FROM entry_progress WHERE entry_id = 1 ORDER BY type"),
                 QVariantList({0, 0, 0, 3, 4}));
        for (const char *table :
             {"entry_photo", "entry_task", "entry_constructionmeasure", "entry_constructionmaterial",
              "entry_scheduleddelivery", "entry_telephone_notice", "entry_concern", "entry_equipment"})
            QVERIFY(count(QStringLiteral("SELECT count(*) FROM %1 WHERE entry_id = 1").arg(table)) > 0);
        QCOMPARE(queryColumn("SELECT id FROM entry ORDER BY id"), QVariantList({1, 2}));
    }

    // A made report is read back from the file on its own, without a new select of all reports; removed
    // afterwards, edited or not, it leaves the file and the model.
    void madeReportIsReadBackAlone_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("editSubmitted");
        // editSubmitted has a meaning only if edited is true.
        QTest::newRow("removed as made") << false << false;
        QTest::newRow("edited, submitted, removed") << true << true;
        QTest::newRow("edited, removed before the submit") << true << false;
    }

    void madeReportIsReadBackAlone()
    {
        QFETCH(bool, edited);
        QFETCH(bool, editSubmitted);
        VLXAllEntryTableModel *entries = m_document->modelEntryAll();
        const int before = rowCountFetched(entries);
        // A new select resets the model, so this signal shows whether all reports were read again.
        // The spy must exist before the report is made.
        QSignalSpy resets(entries, &QAbstractItemModel::modelReset);
        const int row = m_document->appendEntry();
        QVERIFY(row >= 0);
        QVERIFY(entries->submitAllLogged());
        QVERIFY(!entries->isDirty());
        QCOMPARE(rowCountFetched(entries), before + 1);
        const int id = entries->value(row, QStringLiteral("id")).toInt();
        QVERIFY(id > 0);
        // The row holds the file's values as the driver reads them, not the values handed to the model.
        QSqlQuery stored(VLXDocument::database());
        QVERIFY(stored.exec(QStringLiteral("SELECT * FROM entry WHERE id = %1").arg(id)) && stored.next());
        for (int column = 0; column < entries->columnCount(); ++column) {
            const QVariant shown = entries->QSqlTableModel::data(entries->index(row, column), Qt::EditRole);
            const QVariant file = stored.value(entries->record().fieldName(column));
            // The types are compared first because QVariant equality in Qt 5 converts between
            // types: a date given as text could otherwise pass as equal to a date.
            QCOMPARE(shown.userType(), file.userType());
            QCOMPARE(shown, file);
        }
        // Ends the open read before the test writes on the same connection.
        stored.finish();
        if (edited) {
            QVERIFY(entries->setValue(row, QStringLiteral("progress"), QStringLiteral("Aushub"), Qt::EditRole));
            if (editSubmitted) {
                QVERIFY(entries->submitAllLogged());
                QCOMPARE(queryValue(QStringLiteral("SELECT progress FROM entry WHERE id = %1").arg(id)).toString(),
                         QStringLiteral("Aushub"));
            }
        }
        // Checked before the deletion, so the claim covers making, submitting and editing the
        // report, not removing it.
        QCOMPARE(resets.count(), 0);

        // In the last data row the edit is still pending here. It must vanish with the report,
        // which the isDirty() check below confirms.
        QVERIFY(m_document->deleteEntry(row));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM entry WHERE id = %1").arg(id)), 0);
        QCOMPARE(rowCountFetched(entries), before);
        QVERIFY(!entries->isDirty());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM entry")), before);
    }

    // A made report and a copy stand where the order of the last select puts them, without a select of all
    // reports; the copy takes the values of its source wherever either stands.
    void madeReportsTakeTheirPlaceInTheOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("madeRow");
        QTest::addColumn<int>("copyRow");
        // Reports 001 of the 6th, 002 of the 10th and 003 of the 8th; made today, the copy of 001's day.
        QTest::newRow("number descending") << "number" << int(Qt::DescendingOrder) << 0 << 0;
        QTest::newRow("number ascending") << "number" << int(Qt::AscendingOrder) << 3 << 4;
        // Dates 10, 8, 6 become today, 10, 8, 6 with the made report at row 0. The copy has the
        // date of report 001 and goes behind it, to row 4.
        QTest::newRow("date descending") << "inspection_date" << int(Qt::DescendingOrder) << 0 << 4;
        // From 6, 8, 10, today the copy of the 6th goes behind its equal at row 0, which makes it
        // row 1.
        QTest::newRow("date ascending") << "inspection_date" << int(Qt::AscendingOrder) << 3 << 1;
    }

    void madeReportsTakeTheirPlaceInTheOrder()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        QFETCH(int, madeRow);
        QFETCH(int, copyRow);
        projectfixture::setReports(m_document, {{"001 (Entwurf)", false, QDate(2024, 5, 6)},
                                                {"002 (Entwurf)", false, QDate(2024, 5, 10)},
                                                {"003 (Entwurf)", false, QDate(2024, 5, 8)}});
        VLXAllEntryTableModel *entries = m_document->modelEntryAll();
        // Gives the source a value that a fresh report would not have by chance. It is submitted
        // before the sort because a select in QSqlTableModel drops unsubmitted changes.
        QVERIFY(entries->setValue(entries->rowById(1), QStringLiteral("progress"), QStringLiteral("Aushub")));
        QVERIFY(entries->submitAllLogged());
        entries->sort(entries->fieldIndex(field), Qt::SortOrder(order));
        // Created after sort(), whose own select resets the model and would be counted.
        QSignalSpy resets(entries, &QAbstractItemModel::modelReset);

        QCOMPARE(m_document->appendEntry(), madeRow);
        QVERIFY(entries->submitAllLogged());
        QCOMPARE(entries->value(madeRow, QStringLiteral("number")).toString(), QStringLiteral("004 (Entwurf)"));
        // The row of report 1 depends on the sort order and on the report just made, so it is
        // looked up by id: descending by number it is row 3 by now.
        const int copy = m_document->copyEntry(entries->rowById(1));
        QCOMPARE(copy, copyRow);
        QCOMPARE(entries->value(copy, QStringLiteral("number")).toString(), QStringLiteral("005 (Entwurf)"));
        QCOMPARE(entries->value(copy, QStringLiteral("progress")).toString(), QStringLiteral("Aushub"));
        QCOMPARE(entries->value(copy, QStringLiteral("inspection_date")).toDate(), QDate(2024, 5, 6));
        QCOMPARE(resets.count(), 0);

        // Row by row the values of the sort column keep the order.
        QVariantList values;
        // Only the sort column is compared with the file. Source and copy share a date, and SQL
        // does not fix the order of equal values.
        for (int row = 0; row < rowCountFetched(entries); ++row)
            values << entries->record(row).value(field);
        QCOMPARE(values, queryColumn(QStringLiteral("SELECT %1 FROM entry ORDER BY %1 %2")
                                          .arg(field, order == Qt::AscendingOrder ? "ASC" : "DESC")));
    }

    // A report not stored yet moves to where its new number sorts it; a stored one out of its place makes the model
    // select anew.
    void renumberedReportsFindTheirPlace()
    {
        projectfixture::setReports(m_document, projectfixture::reports({"001 (Entwurf)", "002", "003 (Entwurf)"}));
        VLXAllEntryTableModel *entries = m_document->modelEntryAll();
        entries->sort(entries->fieldIndex(QStringLiteral("number")), Qt::DescendingOrder);
        QSignalSpy resets(entries, &QAbstractItemModel::modelReset);
        const auto numbers = [entries] {
            QStringList shown;
            for (int row = 0; row < rowCountFetched(entries); ++row)
                shown << entries->value(row, QStringLiteral("number")).toString();
            return shown;
        };

        // Descending by number, the new report is 004 and starts at the top, above 003, 002 and
        // 001.
        const int made = m_document->appendEntry();
        QCOMPARE(made, 0);
        // The letter a sorts after the space that follows 001 in the other number, so in
        // descending order 001a stands just before 001, at row 2.
        QVERIFY(entries->setValue(made, QStringLiteral("number"), QStringLiteral("001a (Entwurf)")));
        // The id is already readable before the submit; it identifies the report after its row has
        // changed.
        const int id = entries->value(made, QStringLiteral("id")).toInt();
        QCOMPARE(entries->placeRow(made), 2);
        QCOMPARE(entries->value(2, QStringLiteral("id")).toInt(), id);
        QCOMPARE(numbers(), QStringList({"003 (Entwurf)", "002", "001a (Entwurf)", "001 (Entwurf)"}));
        QVERIFY(entries->submitAllLogged());
        // Now stored and already in its place, the row is neither moved nor selected again.
        QCOMPARE(entries->placeRow(2), 2);
        QCOMPARE(resets.count(), 0);

        // 007 belongs at row 0, but the row is stored now. placeRow() gets it there through one
        // new select and returns the new row.
        QVERIFY(entries->setValue(2, QStringLiteral("number"), QStringLiteral("007 (Entwurf)")));
        QVERIFY(entries->submitAllLogged());
        QCOMPARE(entries->placeRow(2), 0);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(entries->value(0, QStringLiteral("id")).toInt(), id);
        QCOMPARE(numbers(), QStringList({"007 (Entwurf)", "003 (Entwurf)", "002", "001 (Entwurf)"}));
    }

    // A submission the file refuses leaves the refused edit in the model, and the next one writes it.
    void refusedEditOfAMadeReportStays()
    {
        // The trigger acts on updates only and on one value only, so making the report succeeds,
        // as does a later edit with another text.
        projectfixture::execute(m_document,
                                {"CREATE TRIGGER refuse_progress BEFORE UPDATE ON entry WHEN NEW.progress = 'abgelehnt' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"});
        VLXAllEntryTableModel *entries = m_document->modelEntryAll();
        const int row = m_document->appendEntry();
        // The report has to be stored first: otherwise the edit would be part of its insert, which
        // the trigger does not watch.
        QVERIFY(entries->submitAllLogged());
        const int id = entries->value(row, QStringLiteral("id")).toInt();
        QVERIFY(entries->setValue(row, QStringLiteral("progress"), QStringLiteral("abgelehnt"), Qt::EditRole));
        QVERIFY(!entries->submitAllLogged());
        // After the refusal the model is still dirty and shows the refused text, so nothing the
        // user typed is lost. Replacing the text is enough for the next submit to succeed.
        QVERIFY(entries->isDirty());
        QCOMPARE(entries->value(row, QStringLiteral("progress")).toString(), QStringLiteral("abgelehnt"));
        QVERIFY(entries->setValue(row, QStringLiteral("progress"), QStringLiteral("Aushub"), Qt::EditRole));
        QVERIFY(entries->submitAllLogged());
        QCOMPARE(queryValue(QStringLiteral("SELECT progress FROM entry WHERE id = %1").arg(id)).toString(),
                 QStringLiteral("Aushub"));
        QVERIFY(!entries->isDirty());
    }

    // Reports stand at rows 0 and 1, so 2 is the first row past the end and -1 lies before the
    // start. The operations report failure, as -1 or false, and touch neither the file nor the
    // model.
    void aMissingReportRowChangesNothing()
    {
        setUpProject(m_document, false);
        const auto counts = [] {
            QVariantList values;
            for (const QString &table : SubTables + QStringList{"entry", "company"})
                values << queryColumn(QStringLiteral("SELECT count(*) FROM %1").arg(table));
            return values;
        };
        const QVariantList before = counts();
        QCOMPARE(m_document->copyEntry(2), -1);
        QVERIFY(!m_document->setEntryLocked(-1, true));
        QVERIFY(!m_document->deleteEntry(2));
        QCOMPARE(counts(), before);
        QVERIFY(!m_document->modelEntryAll()->isDirty());
    }

    void eachEngineGetsItsOwnDocument()
    {
        // On the heap so that it can be deleted in the middle of the test, while the second engine
        // lives to the end of the function.
        auto *first = new QScriptEngine;
        QScriptEngine second;
        m_document->registerScriptObject(first);
        m_document->registerScriptObject(&second);
        QCOMPARE(first->evaluate(QStringLiteral("typeof document")).toString(), QStringLiteral("object"));
        QCOMPARE(second.evaluate(QStringLiteral("typeof document")).toString(), QStringLiteral("object"));

        auto *firstDocument = qobject_cast<VLXScriptDocument *>(first->globalObject().property("document").toQObject());
        auto *secondDocument =
            qobject_cast<VLXScriptDocument *>(second.globalObject().property("document").toQObject());
        QVERIFY(firstDocument);
        QVERIFY(secondDocument);
        QVERIFY(firstDocument != secondDocument);
        // The wrappers differ, but the script object leads back to the one document behind it.
        QCOMPARE(firstDocument->document(), m_document);
        // Without a QObject parent nothing but the engine is left to delete the wrapper.
        QVERIFY(!firstDocument->parent());

        // The engine owns it.
        const QPointer<VLXScriptDocument> guard = firstDocument;
        delete first;
        QVERIFY(guard.isNull());
        QVERIFY(secondDocument);
    }
};

// The moc output is included after this because the class with Q_OBJECT is declared in a source
// file, not in a header.
WL_TEST_MAIN(TestVLXDocumentEntryOperations)
#include "tst_vlxdocument_entryoperations.moc"
