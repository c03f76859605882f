/*
 * Drives VLXSqlTableModel, and the document's report model built around it, against a real
 * database that is made anew for each test. A test plants rows with plain SQL on the document's
 * connection, selects them through a model, edits through the model and then checks both sides:
 * what data() and the lookups answer, and what a raw query finds in the file. The order matters,
 * because a model keeps the rows it has read: SQL written behind its back shows after the next
 * select, and edits reach the file when they are submitted. Several tests pin down behaviour of
 * Qt's own QSqlTableModel which the model classes depend on.
 */
#include "diary/document/companyoutputformats.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/testmain.h"

#include <QColor>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <algorithm>
#include <memory>

using projectfixture::queryColumn;
using projectfixture::queryValue;

namespace {

// A failing statement is recorded as a test failure with its SQL and the driver's message, but
// qFail does not leave the calling test. The test runs on to its end, so the first reported
// failure is the one to read.
void exec(const QString &sql)
{
    // The query uses the same connection as the models, so both work on one database and see each
    // other's writes.
    QSqlQuery query(VLXDocument::database());
    if (!query.exec(sql))
        QTest::qFail(qPrintable(sql + ": " + query.lastError().text()), __FILE__, __LINE__);
}

// Debug lines written while it lives.
class DebugCapture
{
public:
    // Starts with an empty list, since the lines are shared by all instances and would otherwise
    // still hold those of an earlier capture.
    DebugCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&DebugCapture::handle);
    }
    // Puts the earlier handler back, so test output flows as before even when a failed check
    // leaves the test early.
    ~DebugCapture() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Qt takes a plain function pointer as handler, which is why this function and the list it
    // fills are static. Nothing is passed on to the previous handler: while a capture lives,
    // warnings and other messages are dropped and debug lines go to the list alone.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtDebugMsg)
            s_lines << message;
    }
    static QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

QStringList DebugCapture::s_lines;

// QColor compares all channels, alpha included, so the full opacity is part of what the colour
// test expects.
const QColor InsertedColour(120, 255, 120, 255);
const QColor RemovedColour(255, 120, 120, 255);

} // namespace

// Each slot runs between init() and cleanup(), and so does each row of a _data() function. No test
// sees the rows of another, which lets them use fixed ids such as 1 and count on the first free
// id.
class TestVLXSqlTableModel : public QObject
{
    Q_OBJECT

private:
    // Made in init() and deleted in cleanup(). The models of makeModel() are held by local
    // pointers of the tests, so they are gone before the document is.
    VLXDocument *m_document = nullptr;

    // A model as the document configures one: manual submission, joined to the id allocator.
    std::unique_ptr<VLXSqlTableModel> makeModel(int category, const QString &table, const QString &filter = QString())
    {
        // The filter is set before the select so that the first read already obeys it. Rows
        // planted by SQL must be in the table before this call, or the test has to select again.
        // Column types and editors are left to the caller.
        auto model = std::make_unique<VLXSqlTableModel>(category, m_document, VLXDocument::database());
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        model->setTable(table);
        model->setFilter(filter);
        model->select();
        // primeInsert fires while a row is being inserted, and this is where the document fills in
        // the next id. A model without this connection would get rows whose id stays unset.
        connect(model.get(), &QSqlTableModel::primeInsert, m_document, &VLXDocument::sqlTableIdGenerator);
        return model;
    }

    // A time-recording model with its value types, holding one row whose columns are written as given.
    std::unique_ptr<VLXSqlTableModel> timeRecordingRow(const QString &timeFrom, const QString &breaks,
                                                       const QString &hours)
    {
        // The three arguments are SQL literals, not plain values: a text brings its own quotes, as
        // in "'08:15:00'", and NULL is passed as the word. The row's id is fixed at 1, so a test
        // can call this once.
        exec(QStringLiteral("INSERT INTO entry_time_recording (id, entry_id, workforce_id, person_count, person_type, "
                            "time_from, breaks, hours) VALUES (1, 1, 1, 2, 'Maurer', %1, %2, %3)")
                 .arg(timeFrom, breaks, hours));
        // The row is written first so that the select inside makeModel() finds it as row 0. The
        // types set afterwards take effect on reading and need no further select.
        auto model = makeModel(23, QStringLiteral("entry_time_recording"));
        model->setColumnType(QStringLiteral("person_count"), QVariant::Int);
        model->setColumnType(QStringLiteral("person_type"), QVariant::String);
        model->setColumnType(QStringLiteral("time_from"), QVariant::Time);
        model->setColumnType(QStringLiteral("breaks"), QVariant::Int);
        model->setColumnType(QStringLiteral("hours"), QVariant::Double);
        return model;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // QSignalSpy can record an argument only if its type is registered. The colour test reads
        // the orientation out of headerDataChanged.
        qRegisterMetaType<Qt::Orientation>();
    }

    void init()
    {
        // A new document already holds some rows, among them three persons, a vlx row and a
        // report. Tests which write to those tables by SQL choose ids that are still free.
        m_document = new VLXDocument(this);
        QVERIFY(m_document->newDocument());
    }

    void cleanup()
    {
        // The document is closed before it is deleted. Deleting it here also takes it out of the
        // children of the test object, which would otherwise delete it at the end of the run.
        m_document->closeDocument();
        delete m_document;
    }

    void categoryNames()
    {
        // The position in the list is the category number, so a name inserted in the middle would
        // shift all categories behind it. The spelling is compared exactly, as it is also the
        // object name of the models.
        const QStringList names = {
            "Bau-Besetzung", "Verzüge", "Behinderungen", "Mängel", "Abnahmen", "Fotos Leistungsstand",
            "Fotos Mängel", "Fotos Behinderungen", "Weisungen", "Zusatzleistungen", "Baumaßnahmen", "Baustoffe",
            "Übergaben", "Meta", "VLX", "Addressliste", "Firma1", "Firma2", "AddresslistEintrag", "Person",
            "Telefon-Notizen", "Bedenkenanmeldungen", "", "Zeiterfassung", "Geräte und Maschinen",
        };
        for (int category = 0; category < names.size(); ++category) {
            QCOMPARE(VLXSqlTableModel::categoryName(category), names.at(category));
            const VLXSqlTableModel model(category, m_document, VLXDocument::database());
            QCOMPARE(model.objectName(), names.at(category));
            QCOMPARE(model.document(), m_document);
            QCOMPARE(model.subKind(), 0);
        }
        // The list has 25 entries, numbered 0 to 24, so 25 is the first number past it. Numbers
        // outside the range give an empty name instead of failing.
        QCOMPARE(VLXSqlTableModel::categoryName(25), QString());
        QCOMPARE(VLXSqlTableModel::categoryName(-1), QString());
        // A model may be made without a document and then reports a null one.
        const VLXSqlTableModel orphan(13, nullptr, VLXDocument::database());
        QCOMPARE(orphan.document(), nullptr);
    }

    void categoryAndColumnNamesForSuggestionLists()
    {
        const auto model = makeModel(23, QStringLiteral("entry_time_recording"));
        QCOMPARE(model->categoryNumber(), 23);
        QCOMPARE(VLXSqlTableModel(22, m_document, VLXDocument::database()).categoryNumber(), 22);
        const int personType = model->fieldIndex(QStringLiteral("person_type"));
        const int hours = model->fieldIndex(QStringLiteral("hours"));
        // A column without a declared type is named by its index written as text. Once
        // setColumnType() has named it, the field name comes back, while the neighbour hours,
        // still untyped, keeps its number.
        QCOMPARE(model->columnFieldName(personType), QString::number(personType));
        model->setColumnType(QStringLiteral("person_type"), QVariant::String);
        QCOMPARE(model->columnFieldName(personType), QStringLiteral("person_type"));
        QCOMPARE(model->columnFieldName(hours), QString::number(hours));
    }

    void typedReading_data()
    {
        QTest::addColumn<QString>("timeFrom");
        QTest::addColumn<QString>("breaks");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");

        // NULL is read differently by type: a double column gives an invalid variant, while int
        // and time columns give a null variant that still carries the type. Code that tests
        // isValid() therefore gets different answers from the two groups.
        QTest::newRow("double NULL is invalid") << "NULL" << "NULL" << "NULL" << "hours" << QVariant();
        QTest::newRow("int NULL is a null int") << "NULL" << "NULL" << "NULL" << "breaks" << QVariant(QVariant::Int);
        QTest::newRow("time NULL is a null time") << "NULL" << "NULL" << "NULL" << "time_from" << QVariant(QVariant::Time);
        QTest::newRow("int") << "NULL" << "30" << "NULL" << "breaks" << QVariant(30);
        QTest::newRow("double") << "NULL" << "NULL" << "7.5" << "hours" << QVariant(7.5);
        // SQLite keeps times as text, and both forms have to be read: '08:15:00' gives 8:15, and
        // '08:15:00.250' keeps its 250 ms.
        QTest::newRow("time without ms, as older files hold it") << "'08:15:00'" << "NULL" << "NULL" << "time_from"
                                                                 << QVariant(QTime(8, 15));
        QTest::newRow("time with ms, as Qt 5 writes it") << "'08:15:00.250'" << "NULL" << "NULL" << "time_from"
                                                        << QVariant(QTime(8, 15, 0, 250));
        // workforce_id gets no type in timeRecordingRow(), so the stored 1 arrives as the 64-bit
        // integer which the driver delivers.
        QTest::newRow("untyped column keeps the driver's type") << "NULL" << "NULL" << "NULL" << "workforce_id"
                                                                << QVariant(qlonglong(1));
    }

    void typedReading()
    {
        QFETCH(QString, timeFrom);
        QFETCH(QString, breaks);
        QFETCH(QString, hours);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        const auto model = timeRecordingRow(timeFrom, breaks, hours);
        // Without a column editor, display and edit role give the same typed value.
        for (int role : {Qt::DisplayRole, Qt::EditRole}) {
            const QVariant value = model->value(0, field, role);
            // Equality alone would prove too little: in Qt 5 two variants of different numeric
            // types are converted before they are compared, so int 30 equals long long 30.
            // Validity, type and nullness are therefore checked one by one.
            QCOMPARE(value.isValid(), expected.isValid());
            QCOMPARE(value.type(), expected.type());
            QCOMPARE(value.isNull(), expected.isNull());
            QCOMPARE(value, expected);
        }
    }

    void integersComeBackAsLongLong()
    {
        const auto model = timeRecordingRow("NULL", "30", "NULL");
        const QModelIndex breaks = model->indexOf(0, QStringLiteral("breaks"));
        // The qualified call goes past the override to Qt's own data(), which shows the driver's
        // LongLong. The override turns it into the declared Int, as the next check shows.
        QCOMPARE(model->QSqlTableModel::data(breaks, Qt::EditRole).type(), QVariant::LongLong);
        QCOMPARE(model->data(breaks, Qt::EditRole).type(), QVariant::Int);
    }

    void dateAndTimeForms()
    {
        // A new file has a vlx row of its own, so this one takes id 2 and the model is filtered to
        // it. Row 0 is then surely the planted row.
        exec(QStringLiteral("INSERT INTO vlx (id, name, logo_align, headline_left, headline_center, headline_right, "
                            "footer_left, footer_center, footer_right, createdate, entrycounter, email_subject, "
                            "email_body, display_empty_categories) VALUES (2, '', 2, '', '', '', '', '', '', "
                            "'2012-03-04T05:06:07', 0, '', '', 0)"));
        auto vlx = makeModel(14, QStringLiteral("vlx"), QStringLiteral("id = 2"));
        vlx->setColumnType(QStringLiteral("createdate"), QVariant::DateTime);
        QCOMPARE(vlx->value(0, QStringLiteral("createdate")), QVariant(QDateTime(QDate(2012, 3, 4), QTime(5, 6, 7))));
        // The same moment with milliseconds must read equal to the form without them.
        exec(QStringLiteral("UPDATE vlx SET createdate = '2012-03-04T05:06:07.000' WHERE id = 2"));
        // The update went past the model, which still holds the old text until it selects again.
        vlx->select();
        QCOMPARE(vlx->value(0, QStringLiteral("createdate")), QVariant(QDateTime(QDate(2012, 3, 4), QTime(5, 6, 7))));

        // Date-times and times are written as the file format has them, without milliseconds.
        QVERIFY(vlx->setValue(0, QStringLiteral("createdate"), QDateTime(QDate(2026, 12, 12), QTime(8, 0, 0, 250))));
        // Until this call the new value lives in the model's cache alone, and the raw query below
        // would find the old one.
        QVERIFY(vlx->submitAllLogged());
        // The 250 ms of the value set above are gone from the stored text.
        QCOMPARE(queryValue("SELECT createdate FROM vlx WHERE id = 2"), QVariant("2026-12-12T08:00:00"));
        // The submission read the rows again, so the model now shows what the file holds, 08:00
        // without the milliseconds, and no longer the value that was set.
        QCOMPARE(vlx->value(0, QStringLiteral("createdate")), QVariant(QDateTime(QDate(2026, 12, 12), QTime(8, 0))));

        // A date-time written to a date column keeps the date, to a time column the time.
        exec(QStringLiteral("INSERT INTO entry_progress (id, entry_id, type, description) VALUES (1, 1, 1, '')"));
        auto progress = makeModel(1, QStringLiteral("entry_progress"));
        progress->setColumnType(QStringLiteral("date"), QVariant::Date);
        QVERIFY(progress->setValue(0, QStringLiteral("date"), QDateTime(QDate(2024, 2, 29), QTime(23, 59))));
        // The conversion takes place when the value is set, so the model shows a plain date before
        // anything is submitted.
        QCOMPARE(progress->value(0, QStringLiteral("date")), QVariant(QDate(2024, 2, 29)));
        const auto times = timeRecordingRow("NULL", "NULL", "NULL");
        QVERIFY(times->setValue(0, QStringLiteral("time_from"), QDateTime(QDate(2024, 2, 29), QTime(7, 30))));
        // Both models are submitted before the raw queries, as each holds its own pending edits.
        QVERIFY(progress->submitAllLogged());
        QVERIFY(times->submitAllLogged());
        QCOMPARE(queryValue("SELECT date FROM entry_progress"), QVariant("2024-02-29"));
        QCOMPARE(queryValue("SELECT time_from FROM entry_time_recording"), QVariant("07:30:00"));
        // time_to is not among the columns typed by timeRecordingRow(), and without a type it
        // would not be handled as a time.
        times->setColumnType(QStringLiteral("time_to"), QVariant::Time);
        // 999 ms are cut off, not rounded up: the file gets 16:45:10 and not 16:45:11.
        QVERIFY(times->setValue(0, QStringLiteral("time_to"), QTime(16, 45, 10, 999)));
        // Text is accepted for a time column as well. "07:05" is parsed and stored in the full
        // form 07:05:00.
        QVERIFY(times->setValue(0, QStringLiteral("time_from"), QStringLiteral("07:05")));
        QVERIFY(times->submitAllLogged());
        QCOMPARE(queryValue("SELECT time_from || ' ' || time_to FROM entry_time_recording"),
                 QVariant("07:05:00 16:45:10"));

        // Null and invalid values are written as NULL of the column's type.
        QVERIFY(times->setValue(0, QStringLiteral("time_from"), QVariant()));
        // A null string counts as no value for an int column. It is stored as NULL and not as 0 or
        // an empty text.
        QVERIFY(times->setValue(0, QStringLiteral("breaks"), QVariant(QVariant::String)));
        QVERIFY(times->setValue(0, QStringLiteral("person_count"), QStringLiteral("4")));
        // Read past the override, the pending value is already an int, so the text "4" was
        // converted on setting and not on the way out.
        QCOMPARE(times->QSqlTableModel::data(times->indexOf(0, QStringLiteral("person_count")), Qt::EditRole).type(),
                 QVariant::Int);
        QVERIFY(times->submitAllLogged());
        // SQL yields 1 here only if both columns are NULL, so a single query checks the two of
        // them.
        QCOMPARE(queryValue("SELECT time_from IS NULL AND breaks IS NULL FROM entry_time_recording"), QVariant(1));
        QCOMPARE(queryValue("SELECT person_count FROM entry_time_recording"), QVariant(4));
    }

    void displayOfReferences_data()
    {
        // The kind is the number given to setColumnEditor() and decides how the stored id is
        // shown. The expected texts separate their parts by two spaces and put the last part in
        // brackets.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        // Persons 1 to 3 of a new file, the first filled in below; companies 10 and 11 of list 2.
        QTest::newRow("person") << 1 << QVariant(1) << QVariant("Meier  Bau GmbH  (Bauherr)");
        // Company 10 exists, but in list 2. A lookup confined to list 1 gives an empty text, not
        // the bare id.
        QTest::newRow("person not in list 1") << 1 << QVariant(10) << QVariant("");
        QTest::newRow("no person") << 1 << QVariant() << QVariant("");
        QTest::newRow("company in format 1") << 2 << QVariant(10) << QVariant("Holz AG  (Zimmerer)");
        QTest::newRow("company not in list 2") << 2 << QVariant(1) << QVariant("");
        QTest::newRow("company in format 2") << 3 << QVariant(10) << QVariant("Huber  Holz AG  (Zimmerer)");
        QTest::newRow("flag") << 4 << QVariant(1) << QVariant("");
        // Id 1 is found among the persons, id 11 among the companies, and 99 in neither, which
        // gives an empty text.
        QTest::newRow("either list, person first") << 5 << QVariant(1) << QVariant("Meier  Bau GmbH  (Bauherr)");
        // Company 11 is stored with category -2 and still counts as part of list 2. Its last name
        // is empty, and the text begins with the company without leading spaces.
        QTest::newRow("either list, company") << 5 << QVariant(11) << QVariant("Dach KG  (Dachdecker)");
        QTest::newRow("either list, neither") << 5 << QVariant(99) << QVariant("");
        QTest::newRow("suggestions show the value") << 6 << QVariant(12) << QVariant(12);
        QTest::newRow("minutes") << 8 << QVariant(15) << QVariant("15 min");
        // 0 minutes shows nothing at all: the result is an invalid variant and not "0 min".
        QTest::newRow("no minutes") << 8 << QVariant(0) << QVariant();
    }

    void displayOfReferences()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        // The defaults of the project data dialog.
        setCompanyOutputFormat2FieldIdx1(0);
        // The expected texts follow from these numbers. Format 1 uses fields 4 and 1, which gives
        // "Holz AG" and "(Zimmerer)" for company 10. Format 2 puts field 3 in front of them, so
        // "Huber" leads. The 0 in first place adds nothing to either text.
        setCompanyOutputFormat2FieldIdx2(3);
        setCompanyOutputFormat2FieldIdx3(4);
        setCompanyOutputFormat2FieldIdx4(1);
        setCompanyOutputFormat2Field3InBrackets(false);
        setCompanyOutputFormat2Field4InBrackets(true);
        setCompanyOutputFormat1FieldIdx1(0);
        setCompanyOutputFormat1FieldIdx2(4);
        setCompanyOutputFormat1FieldIdx3(1);
        setCompanyOutputFormat1Field2InBrackets(false);
        setCompanyOutputFormat1Field3InBrackets(true);

        // The document's models are dropped before its companies are changed by SQL and made again
        // afterwards. A model that had already selected would go on answering from the old rows,
        // and the names written here would not be found.
        m_document->deleteModels();
        exec("UPDATE company SET lastname = 'Meier', company = 'Bau GmbH' WHERE id = 1");
        // The values stand in table order without column names, so the two statements depend on
        // the exact layout of the company table.
        exec("INSERT INTO company VALUES (10, 2, 'Zimmerer', '', 'Huber', 'Holz AG', '', '', '', '', '', '', '')");
        exec("INSERT INTO company VALUES (11, -2, 'Dachdecker', '', '', 'Dach KG', '', '', '', '', '', '', '')");
        m_document->createModels();

        exec(QStringLiteral("INSERT INTO entry_attendee (id, entry_id, company_id, comment) VALUES (1, 1, %1, '')")
                 .arg(value.isValid() ? value.toString() : QStringLiteral("NULL")));
        // The type makes the id an int, and the editor kind then decides how it is displayed.
        auto model = makeModel(19, QStringLiteral("entry_attendee"));
        model->setColumnType(QStringLiteral("company_id"), QVariant::Int);
        model->setColumnEditor(QStringLiteral("company_id"), kind);
        const QVariant shown = model->value(0, QStringLiteral("company_id"), Qt::DisplayRole);
        QCOMPARE(shown, expected);
        // The edit role keeps the id.
        QCOMPARE(model->value(0, QStringLiteral("company_id"), Qt::EditRole).toInt(), value.toInt());
    }

    void referencesWithoutDocumentShowNothing()
    {
        exec("INSERT INTO entry_attendee (id, entry_id, company_id, comment) VALUES (1, 1, 1, '')");
        // Built by hand, since makeModel() passes the document. Person 1 exists in the file, yet
        // the names are looked up through the document, and without one the display is an empty
        // text instead of a crash.
        VLXSqlTableModel model(19, nullptr, VLXDocument::database());
        model.setTable(QStringLiteral("entry_attendee"));
        model.select();
        model.setColumnEditor(QStringLiteral("company_id"), 1);
        QCOMPARE(model.value(0, QStringLiteral("company_id"), Qt::DisplayRole), QVariant(""));
    }

    void rowsPendingAreColoured()
    {
        // The filter yields the three persons of a new file as rows 0 to 2, which is why the
        // appended row below is number 3.
        auto model = makeModel(16, QStringLiteral("company"), QStringLiteral("category = '1' OR category = '-1'"));
        // Declaring the id a double makes its column align to the right. Column 1 has no type and
        // leaves the alignment to the view.
        model->setColumnType(QStringLiteral("id"), QVariant::Double);
        QCOMPARE(model->data(model->cellIndex(0, 0), Qt::BackgroundRole), QVariant());
        QCOMPARE(model->data(model->cellIndex(0, 0), Qt::TextAlignmentRole), QVariant(int(Qt::AlignRight)));
        QCOMPARE(model->data(model->cellIndex(0, 1), Qt::TextAlignmentRole), QVariant());

        // The spies are set up after the select, so what they record comes from the edits.
        QSignalSpy headers(model.get(), &QAbstractItemModel::headerDataChanged);
        QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
        QCOMPARE(model->appendRecord({{"category", 1}}), 3);
        // The vertical header marks a pending insertion with a star and a pending removal with an
        // exclamation mark.
        QCOMPARE(model->headerData(3, Qt::Vertical).toString(), QStringLiteral("*"));
        QCOMPARE(model->data(model->cellIndex(3, 2), Qt::BackgroundRole).value<QColor>(), InsertedColour);
        QVERIFY(headers.count() >= 1);
        QCOMPARE(headers.first().at(0).value<Qt::Orientation>(), Qt::Vertical);
        QVERIFY(!changes.isEmpty());
        // The signal must span the row from the first to the last column. A view repaints only the
        // cells it is told of, so a narrower range would leave part of the row in its old colour.
        QCOMPARE(changes.first().at(0).toModelIndex(), model->cellIndex(3, 0));
        QCOMPARE(changes.first().at(1).toModelIndex(), model->cellIndex(3, model->columnCount() - 1));

        headers.clear();
        changes.clear();
        QVERIFY(model->removeRows(1, 1));
        // Under manual submission a removal only marks a row that is in the file. It stays
        // visible, and the count stays at 4, until it is submitted.
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("!"));
        QCOMPARE(model->data(model->cellIndex(1, 5), Qt::BackgroundRole).value<QColor>(), RemovedColour);
        QCOMPARE(changes.first().at(0).toModelIndex(), model->cellIndex(1, 0));
        QVERIFY(!headers.isEmpty());

        // The appended company has no texts and would break the NOT NULL columns, so it is taken
        // back first. What is left to submit is the removal of row 1.
        model->revertRow(3);
        QVERIFY(model->submitAllLogged());
        // The removed row is gone, and row 1 is now the person that stood below it, with nothing
        // pending and so no colour.
        QCOMPARE(model->data(model->cellIndex(1, 0), Qt::BackgroundRole), QVariant());
    }

    void boolColumnsAreCheckBoxes()
    {
        auto model = makeModel(13, QStringLiteral("vlx"));
        model->setColumnType(QStringLiteral("display_empty_categories"), QVariant::Bool);
        const QModelIndex flag = model->indexOf(0, QStringLiteral("display_empty_categories"));
        // The stored 0 of a bool column shows as unchecked.
        QCOMPARE(model->data(flag, Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
        QVERIFY(model->setData(flag, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model->data(flag, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
        // Ticking stores a bool and not the number of the check state: Qt::Checked is 2, but the
        // edit role gives true and the file gets 1.
        QCOMPARE(model->data(flag, Qt::EditRole), QVariant(true));
        QVERIFY(model->submitAllLogged());
        QCOMPARE(queryValue("SELECT display_empty_categories FROM vlx"), QVariant(1));
        QVERIFY(model->setData(flag, Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(model->data(flag, Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
        // Without a delegate the views draw no check box of their own.
        QVERIFY(!(model->flags(flag) & Qt::ItemIsUserCheckable));
        // Asking for a delegate gives none here and leaves the flags as they were.
        QVERIFY(model->createItemDelegate(0) == nullptr);
        QVERIFY(!(model->flags(flag) & Qt::ItemIsUserCheckable));
        // An untyped column has no check state.
        QCOMPARE(model->data(model->indexOf(0, QStringLiteral("logo_align")), Qt::CheckStateRole), QVariant());
    }

    void flagsForDragAndDrop_data()
    {
        // dropOnItems tells whether the rows of a table accept a drop. The tables named entry_
        // followed by something do, whereas entry itself, company and addresslist_item do not.
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("dropOnItems");
        QTest::newRow("photos") << "entry_photo" << true;
        QTest::newRow("attendees") << "entry_attendee" << true;
        QTest::newRow("workforce") << "entry_workforce" << true;
        QTest::newRow("progress") << "entry_progress" << true;
        QTest::newRow("tasks") << "entry_task" << true;
        QTest::newRow("measures") << "entry_constructionmeasure" << true;
        QTest::newRow("materials") << "entry_constructionmaterial" << true;
        QTest::newRow("deliveries") << "entry_scheduleddelivery" << true;
        QTest::newRow("telephone notes") << "entry_telephone_notice" << true;
        QTest::newRow("concerns") << "entry_concern" << true;
        QTest::newRow("time recording") << "entry_time_recording" << true;
        QTest::newRow("equipment") << "entry_equipment" << true;
        QTest::newRow("reports") << "entry" << false;
        QTest::newRow("companies") << "company" << false;
        QTest::newRow("address list items") << "addresslist_item" << false;
    }

    void flagsForDragAndDrop()
    {
        QFETCH(QString, table);
        QFETCH(bool, dropOnItems);
        // The category is 0 for all rows of the data, so the differing results can come from the
        // table name alone.
        auto model = makeModel(0, table);
        // Makes sure that there is a row to ask about, even in an empty table. It is not
        // submitted, so columns without their required values do no harm.
        QVERIFY(model->appendRecord({}) >= 0);
        // The appended row is the last one, and rowCount() gives its true position only after all
        // rows are fetched.
        model->fetchAll();
        const QModelIndex item = model->cellIndex(model->rowCount() - 1, 1);
        QVERIFY(item.isValid());
        QVERIFY(model->flags(item) & Qt::ItemIsDragEnabled);
        QVERIFY(model->flags(item) & Qt::ItemIsEditable);
        QCOMPARE(bool(model->flags(item) & Qt::ItemIsDropEnabled), dropOnItems);
        // The area outside the items accepts no drop, whatever the table.
        QCOMPARE(model->flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsDragEnabled));
    }

    void lookupHelpers()
    {
        // More rows than QSQLITE hands out at once: it reports no query size, so rows come in blocks.
        exec("BEGIN");
        // The position runs against the id: pos is 301 - id, so id 280 has pos 21. A lookup that
        // mixed up row, id and position would not go unnoticed. The surrounding transaction spares
        // a commit for each of the 300 rows.
        for (int id = 1; id <= 300; ++id)
            exec(QStringLiteral("INSERT INTO entry_workforce VALUES (%1, 7, NULL, '', 1, '', NULL, %2)").arg(id).arg(301 - id));
        exec("COMMIT");
        QVERIFY(!VLXDocument::database().driver()->hasFeature(QSqlDriver::QuerySize));
        auto model = makeModel(0, QStringLiteral("entry_workforce"));
        // setSort() only notes the order, and the select after it applies it. From then on row =
        // id - 1.
        model->setSort(model->fieldIndex(QStringLiteral("id")), Qt::AscendingOrder);
        model->select();
        QVERIFY(model->rowCount() < 300);
        QVERIFY(model->canFetchMore());

        // Row 279 lies beyond the first block, so the lookup has to fetch on by itself.
        QCOMPARE(model->rowById(280), 279);
        QCOMPARE(model->rowCount(), 300);
        // An id that does not exist makes the search run through all rows before it gives -1.
        QCOMPARE(model->rowById(301), -1);
        QCOMPARE(model->valueById(280, QStringLiteral("pos")).toInt(), 21);
        QCOMPARE(model->indexById(280, QStringLiteral("pos")), model->indexOf(279, QStringLiteral("pos")));
        // For an unknown id, reading gives an invalid index and writing returns false. An unknown
        // field name is treated the same way below.
        QVERIFY(!model->indexById(301, QStringLiteral("pos")).isValid());
        QVERIFY(model->setValueById(280, QStringLiteral("comment"), QStringLiteral("Schalung")));
        QCOMPARE(model->value(279, QStringLiteral("comment")), QVariant("Schalung"));
        QVERIFY(!model->setValueById(301, QStringLiteral("comment"), QStringLiteral("x")));
        QVERIFY(!model->value(0, QStringLiteral("nonsense")).isValid());
        QVERIFY(!model->setValue(0, QStringLiteral("nonsense"), 1));
        QCOMPARE(model->cellIndex(2, 3), model->index(2, 3));

        // Each of the following helpers starts from a new select, with just the first block
        // loaded. Without it the rows fetched by the helper before would hide one that fails to
        // fetch. The select also drops the pending comment.
        model->select();
        QCOMPARE(model->maxId(), 300);
        model->select();
        QCOMPARE(model->maxPos(), 300);
        model->select();
        // The id is the first column of this table, so the search by first column agrees with
        // rowById().
        QCOMPARE(model->rowByFirstColumn(299), 298);
        QCOMPARE(model->rowByFirstColumn(0), -1);
        // All rows are loaded at this point because the failed search for 0 went to the end. Row
        // 280 is thus available, and it lies outside the first block.
        const QSqlRecord record = model->record(280);
        model->select();
        // With true the search fetches further blocks until it meets the record. With false it is
        // confined to the rows already loaded, and row 280 is not among them.
        QCOMPARE(model->rowOfRecord(record, true), 280);
        model->select();
        QCOMPARE(model->rowOfRecord(record, false), -1);

        model->select();
        // A new row goes behind all rows of the table. Appending has to fetch the rest first, or
        // the row would land right after the first block instead of at 300.
        QCOMPARE(model->appendRecord({{"entry_id", 7}, {"comment", ""}, {"person_count", 0}, {"person_type", ""}, {"pos", 0}}),
                 300);

        // No report has the id 0, so the model is empty. The highest id is then 0, which makes
        // "highest plus one" work for the first row too.
        auto empty = makeModel(22, QStringLiteral("entry"), QStringLiteral("id = 0"));
        QCOMPARE(empty->maxId(), 0);
        QCOMPARE(empty->rowById(0), -1);
        exec("INSERT INTO entry_attendee VALUES (1, 1, NULL, '')");
        auto noPos = makeModel(19, QStringLiteral("entry_attendee"));
        // This table has no pos column, and the highest position is then 0 rather than an error.
        QCOMPARE(noPos->maxPos(), 0);
    }

    void failedSubmitIsOnlyLogged()
    {
        auto model = makeModel(16, QStringLiteral("company"));
        // A company without its texts breaks the NOT NULL columns.
        QCOMPARE(model->appendRecord({{"category", 1}}), 3);
        // Created after the append, so that the captured lines come from the submission alone.
        DebugCapture debug;
        QVERIFY(!model->submitAllLogged());
        const QString error = model->lastError().text();
        QVERIFY(!error.isEmpty());
        // Exactly one line is expected, with the text of lastError() and a line break of its own
        // at the end. The caller learns of the failure by the return value, and the error is still
        // there to read afterwards.
        QCOMPARE(debug.lines(), QStringList(QStringLiteral("SQL-Error: %1\n").arg(error)));
    }

    void companyIdsOfLockedReports()
    {
        // Covers a repeated id (5), one already mapped by the caller (9), one that stays unmapped
        // (7), and the two ways of having no company, NULL and 0.
        exec("INSERT INTO entry_attendee VALUES (1, 1, 5, ''), (2, 1, 7, ''), (3, 1, 5, ''), (4, 1, NULL, ''), "
             "(5, 1, 0, ''), (6, 1, 9, '')");
        auto model = makeModel(19, QStringLiteral("entry_attendee"));
        QMap<int, int> companies{{9, 90}};
        // Only a company id declared int takes part.
        model->collectCompanyIds(companies);
        QCOMPARE(companies, (QMap<int, int>{{9, 90}}));
        model->replaceCompanyIds({{5, 50}});
        QCOMPARE(queryColumn("SELECT company_id FROM entry_attendee WHERE id = 1"), QVariantList({5}));

        model->setColumnType(QStringLiteral("company_id"), QVariant::Int);
        model->collectCompanyIds(companies);
        // Collecting adds each new id once with -1, meaning no replacement yet. The entry 9 to 90
        // that was there before is kept, and NULL and 0 are left out.
        QCOMPARE(companies, (QMap<int, int>{{5, -1}, {7, -1}, {9, 90}}));
        companies[5] = 50;
        // Rows with 5 become 50 and the row with 9 becomes 90. Company 7 is still mapped to -1 and
        // therefore keeps its id, so an incomplete map does not write -1 into the file.
        model->replaceCompanyIds(companies);
        // The replacement is already in the file at this point. No submit by the caller is needed,
        // and no edits are left pending.
        QVERIFY(!model->isDirty());
        // ifnull() turns the NULL into a text, so that it can be told from the 0 in the
        // comparison.
        QCOMPARE(queryColumn("SELECT ifnull(company_id, 'NULL') FROM entry_attendee ORDER BY id"),
                 QVariantList({50, 7, 50, "NULL", 0, 90}));
    }

    void constructionMeasureLists()
    {
        // "Nord" and "K2" occur twice, and each list also has an empty and a NULL value. The
        // results hold every text once, in sorted order, without the empty ones.
        exec("INSERT INTO entry_constructionmeasure (id, entry_id, description, timefrom, timeto, location, kks) VALUES "
             "(1, 1, '', '', '', 'Nord', 'K2'), (2, 2, '', '', '', 'Achse A', NULL), (3, 2, '', '', '', '', 'K1'), "
             "(4, 3, '', '', '', NULL, 'K2'), (5, 3, '', '', '', 'Nord', '')");
        // Every model asks the whole file, whatever its own table.
        auto model = makeModel(16, QStringLiteral("company"));
        QCOMPARE(model->constructionMeasureLocations(), QStringList({"Achse A", "Nord"}));
        QCOMPARE(model->constructionMeasureKks(), QStringList({"K1", "K2"}));
    }

    void signalsAndRelays()
    {
        auto model = makeModel(23, QStringLiteral("entry_time_recording"));
        // Both functions return the state before the call, as QObject::blockSignals() does: false
        // when blocking for the first time, true when lifting the block.
        QVERIFY(!model->blockModelSignals());
        QVERIFY(model->signalsBlocked());
        QVERIFY(model->unblockModelSignals());
        QVERIFY(!model->signalsBlocked());

        QSignalSpy hours(model.get(), &VLXSqlTableModel::hoursChangedByUser);
        QSignalSpy times(model.get(), &VLXSqlTableModel::timeRecordingTimeChangedByUser);
        const QModelIndex cell = model->index(0, 0);
        // The two slots hand their arguments on as a signal of the model. The flag of the second
        // one must arrive unchanged.
        model->slotHoursChangedByUser(cell);
        model->slotTimeRecordingTimeChangedByUser(cell, true);
        QCOMPARE(hours.count(), 1);
        QCOMPARE(times.count(), 1);
        QCOMPARE(times.first().at(1).toBool(), true);
    }

    // Qt 5's QSqlTableModel behaves otherwise than Qt 4's in these points; the code relies on each.
    void setDataIsRefusedWhileRowsAreInserted()
    {
        auto model = makeModel(15, QStringLiteral("addresslist"));
        // Starts as true, so the check below also fails if primeInsert is not emitted at all.
        bool written = true;
        // Qt 5 emits primeInsert in the middle of the insertion and refuses setData() until it is
        // over. A handler has to put its values into the record it is given, which is how an id
        // can be supplied.
        connect(model.get(), &QSqlTableModel::primeInsert, this, [&](int row, QSqlRecord &) {
            written = model->setData(model->index(row, 1), QStringLiteral("Bauherr"));
        });
        QVERIFY(model->insertRows(0, 1));
        QVERIFY(!written);
        // The same write succeeds once insertRows() has returned.
        QVERIFY(model->setData(model->index(0, 1), QStringLiteral("Bauherr")));
    }

    void equalValueIsNotMarked()
    {
        auto model = makeModel(16, QStringLiteral("company"));
        const QModelIndex type = model->indexOf(0, QStringLiteral("type"));
        // The first person of a new file is already a "Bauherr". Setting this again reports
        // success, but the cell does not become dirty, so a return value of true does not mean
        // that something changed.
        QVERIFY(model->setData(type, QStringLiteral("Bauherr")));
        QVERIFY(!model->isDirty(type));
        QVERIFY(model->setData(type, QStringLiteral("Bauträger")));
        QVERIFY(model->isDirty(type));
    }

    // What changes a table marks the document; a value written again as it stands, or an empty text over no value,
    // does not.
    void changesMarkTheDocument_data()
    {
        // The names given here select the branch in the test below, and marks is the expected
        // state of the document afterwards.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("marks");
        QTest::newRow("other text") << "other text" << true;
        QTest::newRow("same text") << "same text" << false;
        QTest::newRow("empty text over no value") << "empty over null" << false;
        QTest::newRow("text over no value") << "text over null" << true;
        QTest::newRow("check box ticked") << "check" << true;
        QTest::newRow("check box left") << "same check" << false;
        QTest::newRow("row inserted") << "insert" << true;
        QTest::newRow("row removed") << "remove" << true;
    }

    void changesMarkTheDocument()
    {
        QFETCH(QString, change);
        QFETCH(bool, marks);
        // Brings the reports to a known state: tests has no value, progress holds a text, and the
        // check box is off.
        exec(QStringLiteral("UPDATE entry SET tests = NULL, progress = 'Rohbau', construction_material_sample = 0"));
        auto model = makeModel(-1, QStringLiteral("entry"));
        model->setColumnType(QStringLiteral("construction_material_sample"), QVariant::Bool);
        const QModelIndex progress = model->indexOf(0, QStringLiteral("progress"));
        const QModelIndex tests = model->indexOf(0, QStringLiteral("tests"));
        const QModelIndex sample = model->indexOf(0, QStringLiteral("construction_material_sample"));
        // The flag is global, and the steps so far may have set it. It is cleared as late as
        // possible, so that what it shows afterwards comes from the one change under test.
        documentModified = false;
        if (change == QLatin1String("other text"))
            QVERIFY(model->setData(progress, QStringLiteral("Dach")));
        else if (change == QLatin1String("same text"))
            QVERIFY(model->setData(progress, QStringLiteral("Rohbau")));
        else if (change == QLatin1String("empty over null"))
            QVERIFY(model->setData(tests, QString(QLatin1String(""))));
        else if (change == QLatin1String("text over null"))
            QVERIFY(model->setData(tests, QStringLiteral("Probe")));
        else if (change == QLatin1String("check"))
            QVERIFY(model->setData(sample, Qt::Checked, Qt::CheckStateRole));
        else if (change == QLatin1String("same check"))
            QVERIFY(model->setData(sample, Qt::Unchecked, Qt::CheckStateRole));
        else if (change == QLatin1String("insert"))
            QVERIFY(model->insertRows(model->rowCount(), 1));
        else
            QVERIFY(model->removeRows(0, 1));
        // Nothing has been submitted, so a pending edit is enough to mark the document.
        QCOMPARE(documentModified, marks);
    }

    void removingAPendingInsertDropsIt()
    {
        auto model = makeModel(15, QStringLiteral("addresslist"));
        QCOMPARE(model->appendRecord({{"name", "Verteiler"}}), 0);
        // The row is not in the file yet, so there is nothing to delete there. It vanishes at once
        // instead of waiting, coloured, for the submission, and no pending change remains.
        QVERIFY(model->removeRows(0, 1));
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(!model->isDirty());
    }

    void submitAllIsNotTransactional()
    {
        auto model = makeModel(15, QStringLiteral("addresslist"));
        QCOMPARE(model->appendRecord({{"name", "Verteiler"}}), 0);
        QCOMPARE(model->appendRecord({}), 1); // `name` is NOT NULL
        // The rows are written one after another. The first is already in the file when the second
        // fails on its missing name, and it stays there. A caller that wants all or nothing has to
        // open a transaction around the call.
        QVERIFY(!model->submitAll());
        QCOMPARE(queryColumn("SELECT name FROM addresslist"), QVariantList({"Verteiler"}));
    }

    void rowsPendingDeletionAreNotEditable()
    {
        auto model = makeModel(16, QStringLiteral("company"));
        const QModelIndex type = model->indexOf(0, QStringLiteral("type"));
        QVERIFY(model->flags(type) & Qt::ItemIsEditable);
        QVERIFY(model->removeRows(0, 1));
        // The mark for removal closes the row to the user as well as to code: the flag goes, and
        // setData() returns false.
        QVERIFY(!(model->flags(type) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(type, QStringLiteral("Bauträger")));
    }

    void explicitIdsBypassTheAllocator()
    {
        auto model = makeModel(15, QStringLiteral("addresslist"));
        // An id other than 0 is taken as given and the allocator is not asked, so not even a
        // counter entry for the table comes into being.
        QCOMPARE(model->appendRecord({{"id", 40}, {"name", "A"}}), 0);
        QCOMPARE(model->value(0, QStringLiteral("id")).toInt(), 40);
        QVERIFY(queryValue("SELECT id_counter FROM id_generator WHERE id_table = 'addresslist'").isNull());

        // The allocator does not look at the ids in the table. It starts at 1 although 40 is in
        // use, and the next row gets 2.
        QCOMPARE(model->appendRecord({{"name", "B"}}), 1);
        QCOMPARE(model->value(1, QStringLiteral("id")).toInt(), 1);
        // An id of 0 asks the allocator as well, and is not written over its id afterwards.
        QCOMPARE(model->appendRecord({{"id", 0}, {"name", "C"}}), 2);
        QCOMPARE(model->value(2, QStringLiteral("id")).toInt(), 2);
        QVERIFY(model->submitAllLogged());
        QCOMPARE(queryColumn("SELECT id FROM addresslist ORDER BY id"), QVariantList({1, 2, 40}));
        // The counter holds the last id handed out, here 2, and takes no notice of the 40.
        QCOMPARE(queryValue("SELECT id_counter FROM id_generator WHERE id_table = 'addresslist'"), QVariant(2));

        // A plain insertion of a record passes through the allocator, whose counter moves.
        QSqlRecord record = model->record();
        record.setValue(QStringLiteral("id"), 50);
        record.setValue(QStringLiteral("name"), QStringLiteral("D"));
        // insertRecord() first inserts an empty row, which fires primeInsert and draws id 3, and
        // then copies the record over it. The row ends up with 50 and the 3 is used up.
        // appendRecord() with an explicit id avoids this.
        QVERIFY(model->insertRecord(-1, record));
        QCOMPARE(model->value(3, QStringLiteral("id")).toInt(), 50);
        QCOMPARE(queryValue("SELECT id_counter FROM id_generator WHERE id_table = 'addresslist'"), QVariant(3));
    }

    void rowWithoutAnIdIsTakenBack()
    {
        // Without its counter table the allocator cannot supply an id, which is the failure this
        // test needs.
        exec("DROP TABLE id_generator");
        auto model = makeModel(15, QStringLiteral("addresslist"));
        // The append returns -1 and removes the row it had begun, so no row without an id is left
        // to be submitted later.
        QCOMPARE(model->appendRecord({{"name", "Verteiler"}}), -1);
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(!model->isDirty());
        // An explicit id needs no counter.
        QCOMPARE(model->appendRecord({{"id", 3}, {"name", "Verteiler"}}), 0);
        QVERIFY(model->submitAllLogged());
        QCOMPARE(queryValue("SELECT id FROM addresslist"), QVariant(3));
    }

    void valueThatCannotBeSetFailsTheAppend()
    {
        auto model = makeModel(15, QStringLiteral("addresslist"));
        // A field that cannot be set gives -1 too, but here the row remains. A caller that sees -1
        // cannot conclude that the model is unchanged.
        QCOMPARE(model->appendRecord({{"name", "Verteiler"}, {"nonsense", 1}}), -1);
        // The row stays, partly set.
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->value(0, QStringLiteral("name")), QVariant("Verteiler"));
        // One row exists, so position 5 lies past the end and is refused. Position 0 is accepted
        // and pushes the existing row down.
        QVERIFY(!model->insertRecordAt(5, {{"name", "x"}}));
        QVERIFY(model->insertRecordAt(0, {{"name", "Erster"}}));
        QCOMPARE(model->value(0, QStringLiteral("name")), QVariant("Erster"));
    }

    // A row is looked for by fetching only as far as it.
    void fetchingUpToARow()
    {
        exec("BEGIN");
        for (int id = 1; id <= 300; ++id)
            exec(QStringLiteral("INSERT INTO entry_attendee VALUES (%1, 1, NULL, '')").arg(id));
        exec("COMMIT");
        auto model = makeModel(19, QStringLiteral("entry_attendee"));
        // Row 0 is in the first block. The check after the next one shows that asking for it
        // fetched nothing more.
        QVERIFY(hasRowFetched(model.get(), 0));
        QVERIFY(!hasRowFetched(model.get(), -1));
        QVERIFY(model->canFetchMore());
        // Row 299 is the last of the 300, so all blocks are read on the way to it. Asking for 300
        // then finds no further row and gives false.
        QVERIFY(hasRowFetched(model.get(), 299));
        QVERIFY(!hasRowFetched(model.get(), 300));
        QCOMPARE(model->rowCount(), 300);
    }

    // A sorted select of more reports than one read takes them in the order SQLite sorts them, also under a
    // filter; a single row read again afterwards is that row, not the first of the order.
    void sortedSelectFollowsTheFilesOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("filter");
        QTest::newRow("number descending") << "number" << int(Qt::DescendingOrder) << QString();
        QTest::newRow("number ascending") << "number" << int(Qt::AscendingOrder) << QString();
        QTest::newRow("date descending, drafts") << "inspection_date" << int(Qt::DescendingOrder) << "locked = 0";
        QTest::newRow("date ascending") << "inspection_date" << int(Qt::AscendingOrder) << QString();
    }

    void sortedSelectFollowsTheFilesOrder()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        QFETCH(QString, filter);
        QVector<projectfixture::Report> reports;
        // 7919 has no factor in common with 1000, so the numbers are all different yet out of
        // order: the first is 919, the second 838. Padding to three digits makes text order equal
        // to numeric order. The dates take just 11 values, so many reports share one.
        for (int i = 1; i <= 600; ++i)
            reports.append({QString::number(i * 7919 % 1000).rightJustified(3, '0'), i % 3 != 0,
                            QDate(2024, 1, 1).addDays(i % 11)});
        projectfixture::setReports(m_document, reports);
        VLXAllEntryTableModel *model = m_document->modelEntryAll();
        model->setFilter(filter);
        // sort() selects at once, so the filter has to be set before it.
        model->sort(model->fieldIndex(field), Qt::SortOrder(order));
        model->fetchAll();

        const QString where = filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter;
        const QString direction = order == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC");
        QStringList expected;
        // The expected order comes from SQLite itself, by the same field, filter and direction,
        // and is not worked out a second time in the test.
        for (const QVariant &value :
             projectfixture::queryColumn(QStringLiteral("SELECT %1 FROM entry%2 ORDER BY %1 %3").arg(field, where, direction)))
            expected << value.toString();
        QStringList shown;
        QSet<int> ids;
        const int column = model->fieldIndex(field);
        for (int row = 0; row < model->rowCount(); ++row) {
            // As the file holds it, without the column's type.
            shown << model->QSqlTableModel::data(model->index(row, column), Qt::EditRole).toString();
            ids.insert(model->value(row, QStringLiteral("id"), Qt::EditRole).toInt());
        }
        QCOMPARE(shown, expected);
        // Where many reports share a date, the list of dates would look right even if one report
        // came twice and another were lost. As many different ids as rows rules this out.
        QCOMPARE(ids.size(), model->rowCount());

        // A row from the middle, because a read that went wrong by taking the first row of the
        // order would pass unnoticed at row 0.
        const int row = model->rowCount() / 2;
        const int id = model->value(row, QStringLiteral("id"), Qt::EditRole).toInt();
        exec(QStringLiteral("UPDATE entry SET progress = 'neu gelesen' WHERE id = %1").arg(id));
        // The update went past the model, so the new text can appear only if this row was really
        // read again.
        QVERIFY(model->selectRow(row));
        QCOMPARE(model->value(row, QStringLiteral("id"), Qt::EditRole).toInt(), id);
        QCOMPARE(model->value(row, QStringLiteral("progress"), Qt::EditRole).toString(), QStringLiteral("neu gelesen"));
        // The model belongs to the document and not to this test, so it gets its unfiltered state
        // back.
        model->setFilter(QString());
    }

    // The lookup by id follows every change of the rows: selects, inserts, removals, changed ids, also an id
    // moved while the model's signals were blocked; the first row of an id answers.
    void rowByIdFollowsChanges()
    {
        exec("INSERT INTO entry_attendee VALUES (1, 1, NULL, 'a'), (2, 1, NULL, 'b'), (3, 1, NULL, 'c')");
        auto model = makeModel(19, QStringLiteral("entry_attendee"));
        // The ids are 1, 2, 3 from the top. This first lookup matters, as anything the model
        // remembers from it must be corrected by the changes that follow.
        QCOMPARE(model->rowById(2), 1);

        QVERIFY(model->insertRecordAt(0, {{"id", 9}, {"entry_id", 1}, {"comment", "neu"}}));
        // The rows are now 9, 1, 2, 3, so id 2 has moved from row 1 to row 2.
        QCOMPARE(model->rowById(9), 0);
        QCOMPARE(model->rowById(2), 2);
        QCOMPARE(model->rowByFirstColumn(2), 2);

        // Gives the last row the id 2 as well, so the ids are 9, 1, 2, 2. Id 3 is gone, and of the
        // two rows with id 2 the upper one answers.
        QVERIFY(model->setValue(3, QStringLiteral("id"), 2));
        QCOMPARE(model->rowById(3), -1);
        QCOMPARE(model->rowById(2), 2);

        model->blockModelSignals();
        // The ids become 9, 1, 7, 2 without a signal being sent. A lookup that was renewed by
        // dataChanged alone would still name row 2 for id 2.
        QVERIFY(model->setValue(2, QStringLiteral("id"), 7));
        model->unblockModelSignals();
        QCOMPARE(model->rowById(2), 3);
        QCOMPARE(model->rowById(7), 2);

        // Takes back the insertion and both changed ids in one step, which restores 1, 2, 3.
        model->revertAll();
        QCOMPARE(model->rowById(9), -1);
        QCOMPARE(model->rowById(3), 2);

        exec("DELETE FROM entry_attendee WHERE id = 1");
        // The ids are now 2 and 3. The row deleted by SQL disappears with this select, and id 3
        // moves up to row 1.
        model->select();
        QCOMPARE(model->rowById(3), 1);
        QCOMPARE(model->rowById(1), -1);
    }

    void reportDates()
    {
        // Two reports share a date and one has none, so the three dates that are set make a list
        // of two.
        projectfixture::setReports(m_document, {{"001", true, QDate(2024, 5, 6)},
                                                {"002", true, QDate(2024, 5, 3)},
                                                {"003", true, QDate(2024, 5, 6)},
                                                {"004", true, QDate()}});
        VLXAllEntryTableModel *model = m_document->modelEntryAll();
        QSignalSpy dates(model, &VLXAllEntryTableModel::reportDatesChanged);
        // A direct call sends the signal before it returns, in contrast to the deferred updates
        // further down.
        model->updateDates();
        QCOMPARE(dates.count(), 1);
        // Each date comes once, in the order of the rows, and the report without a date adds
        // nothing. Taking the signal out of the spy lets the later counts start from 0.
        QCOMPARE(dates.takeFirst().at(0).value<QList<QDate>>(), (QList<QDate>{QDate(2024, 5, 6), QDate(2024, 5, 3)}));

        // Other columns schedule nothing.
        QVERIFY(model->setValue(0, QStringLiteral("env_weather1"), QStringLiteral("sonnig")));
        // Lets the event loop run, so that an update wrongly scheduled by the other column would
        // arrive and be counted.
        QTest::qWait(20);
        QCOMPARE(dates.count(), 0);

        // A change of a date asks for an update from the event loop, which the changes made until then share;
        // pending edits count.
        QVERIFY(model->setValue(3, QStringLiteral("inspection_date"), QDate(2024, 5, 7)));
        QVERIFY(model->setValue(1, QStringLiteral("inspection_date"), QDate(2024, 5, 6)));
        // Two dates have been changed, but the event loop has not run since, so nothing is sent
        // yet.
        QCOMPARE(dates.count(), 0);
        QTRY_COMPARE(dates.count(), 1);
        // Waits beyond the first signal to show that the two changes led to one update and not to
        // a second one later.
        QTest::qWait(20);
        QCOMPARE(dates.count(), 1);
        // The rows now hold 6, 6, 6 and 7 May. 3 May has gone because its one report was moved to
        // the 6th.
        QCOMPARE(dates.last().at(0).value<QList<QDate>>(), (QList<QDate>{QDate(2024, 5, 6), QDate(2024, 5, 7)}));

        // A new report that is not yet submitted brings its date along.
        dates.clear();
        // A new report is dated today, and the signal is waited for because it comes from the
        // event loop.
        QVERIFY(m_document->appendEntry() >= 0);
        QVERIFY(dates.wait(1000));
        QVERIFY(dates.last().at(0).value<QList<QDate>>().contains(QDate::currentDate()));
    }

    // More reports than the model reads at once: their dates come each once, sorted or not, and the select's
    // rows not yet read stay so while the model holds no edits.
    void reportDatesOfManyReports()
    {
        // Takes a copy of the list, since the order in which the dates arrive is not part of what
        // is checked.
        const auto sorted = [](QList<QDate> dates) {
            std::sort(dates.begin(), dates.end());
            return dates;
        };
        QVector<projectfixture::Report> reports;
        // The remainder by 7 spreads the 300 reports over the seven days from 1 to 7 January, so
        // each date occurs more than 40 times.
        for (int i = 1; i <= 300; ++i)
            reports.append({QString::number(i).rightJustified(3, '0'), true, QDate(2024, 1, 1).addDays(i % 7)});
        projectfixture::setReports(m_document, reports);
        VLXAllEntryTableModel *model = m_document->modelEntryAll();
        QSignalSpy dates(model, &VLXAllEntryTableModel::reportDatesChanged);
        QList<QDate> week;
        for (int day = 1; day <= 7; ++day)
            week << QDate(2024, 1, 1).addDays(day % 7);

        std::sort(week.begin(), week.end());
        // The model reports all 300 rows although Qt's base class, asked directly below, still has
        // rows to fetch. Here the row count says nothing about what has been read.
        QCOMPARE(model->rowCount(), 300);
        QVERIFY(model->QSqlQueryModel::canFetchMore());
        model->updateDates();
        QCOMPARE(sorted(dates.takeFirst().at(0).value<QList<QDate>>()), week);
        // The dates of all reports were found without loading the remaining rows, so an update
        // stays cheap in a large file.
        QVERIFY(model->QSqlQueryModel::canFetchMore());

        // Sorting selects anew, so the same check is made for a sorted select whose rows are again
        // only partly read.
        model->sort(model->fieldIndex(QStringLiteral("number")), Qt::DescendingOrder);
        model->updateDates();
        QCOMPARE(sorted(dates.takeFirst().at(0).value<QList<QDate>>()), week);
        QVERIFY(model->QSqlQueryModel::canFetchMore());

        // With an edit pending, the file alone no longer knows all dates. The changed date belongs
        // to row 0 and must come first in the list.
        QVERIFY(model->setValue(0, QStringLiteral("inspection_date"), QDate(2025, 1, 1)));
        model->updateDates();
        QCOMPARE(dates.takeFirst().at(0).value<QList<QDate>>().first(), QDate(2025, 1, 1));
    }
};

// The test class is declared in this source file with Q_OBJECT, so the generated moc code has to
// be included at its end, after the full class.
WL_TEST_MAIN(TestVLXSqlTableModel)
#include "tst_vlxsqltablemodel.moc"
