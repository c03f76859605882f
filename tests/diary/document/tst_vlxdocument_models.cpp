/*
 * Checks the table models that a project document hands out: how they are set up, how long they
 * live, and which of their changes reach the file and when. Qt Test gives each test a new document
 * through init(); the test works on its models and compares them with SQL queries, either while
 * the document is open or on the saved file after a close. projectModels() is driven by a table
 * that pairs an accessor with a ModelExpectation, and the helpers turn maps keyed by column into
 * maps keyed by field so that both sides can be compared. Many checks turn on the difference
 * between a change pending in a model and one stored in the database, so the order of edit, submit
 * and query matters.
 */
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/testmain.h"

#include <QPointer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <functional>
#include <limits>

using projectfixture::queryColumn;
using projectfixture::queryValue;

namespace {

using Accessor = std::function<VLXSqlTableModel *(VLXDocument *)>;

// What one projectModels() row demands of its model. The maps are compared whole, so a field that
// the model sets but the expectation omits fails just like a wrong value, and an empty map demands
// that the model sets nothing of that kind.
struct ModelExpectation {
    QString objectName;
    QString table;
    // Compared as text, so spacing and quotes count; an empty string demands a model without a
    // filter.
    QString filter;
    QSqlTableModel::EditStrategy strategy;
    QMap<QString, QString> headers;  // field → header text
    QMap<QString, int> types;        // field → value type
    QMap<QString, int> editors;      // field → editor kind
};

// field → value type, for every field of a list.
QMap<QString, int> typed(const QStringList &fields, int type)
{
    QMap<QString, int> types;
    for (const QString &field : fields)
        types.insert(field, type);
    return types;
}

// Joins two lists of fields so that an expectation can be written as a sum, one term for each
// value type. Where both sides hold a field, the right one wins, because insert() replaces the
// value. The left map is a copy, so the caller's map stays as it was.
QMap<QString, int> operator+(QMap<QString, int> left, const QMap<QString, int> &right)
{
    for (auto it = right.cbegin(); it != right.cend(); ++it)
        left.insert(it.key(), it.value());
    return left;
}

// The two company lists share these headers except for the type column, which reads "Typ" in list
// 1 and "Gewerk" in list 2. The fields id and category are left out on purpose of the comparison:
// a header set on either of them makes it fail.
QMap<QString, QString> companyHeaders(const QString &typeHeader)
{
    return {{"type", typeHeader},      {"firstname", "Vorname"}, {"lastname", "Nachname"}, {"company", "Firma"},
            {"street", "Straße"},      {"plz", "PLZ"},           {"city", "Stadt"},        {"telephone", "Telefon"},
            {"telefax", "Fax"},        {"mobile", "Handy"},      {"email", "E-Mail"}};
}

// Unlike the headers, the types cover id and category too, which gives two integer and eleven text
// fields.
QMap<QString, int> companyTypes()
{
    return typed({"id", "category"}, QVariant::Int)
           + typed({"type", "firstname", "lastname", "company", "street", "plz", "city", "telephone", "telefax",
                    "mobile", "email"},
                   QVariant::String);
}

// The models' columns by name, as the document set them.
QMap<QString, int> byField(const VLXSqlTableModel *model, const QMap<int, int> &byColumn)
{
    QMap<QString, int> result;
    // The model keys its settings by column position, and the record supplies the field name at
    // that position. A position outside the record gives an empty name, which then stands out in
    // the comparison as an entry no expectation has.
    for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it)
        result.insert(model->record().fieldName(it.key()), it.value());
    return result;
}

// Collects only the headers that were set explicitly. Qt's SQL models return a header under
// EditRole only if one was set, while DisplayRole falls back to the field name, so the two roles
// together tell a set header from a default one. When the roles do not fit, the result is a single
// entry naming the problem and the field, which equals none of the expected maps and so fails the
// caller's comparison.
QMap<QString, QString> headersOf(const VLXSqlTableModel *model)
{
    QMap<QString, QString> headers;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString field = model->record().fieldName(column);
        const QVariant header = model->headerData(column, Qt::Horizontal, Qt::EditRole);
        if (header.isValid()) {
            headers.insert(field, header.toString());
            if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole) != header)
                return {{"display role differs", field}};
        } else if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() != field) {
            return {{"no field name", field}};
        }
    }
    return headers;
}

} // namespace

// QTest::addColumn() and QFETCH carry these types through Qt's meta-type system, which has to know
// them. The macro specializes a Qt template and therefore has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Accessor)
Q_DECLARE_METATYPE(ModelExpectation)

class TestVLXDocumentModels : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() before each test and deleted by cleanup() after it, so no edits or rows
    // pass from one test to the next.
    VLXDocument *m_document = nullptr;

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // Qt Test also calls this before each data row, so every row of projectModels() and
    // storedNumbersComeInSlices() starts with a document of its own.
    void init()
    {
        m_document = new VLXDocument(this);
        QVERIFY(m_document->newDocument());
    }

    // Runs after a failed check as well, since that only returns early from the test function.
    // Some tests close the document themselves, so the state is asked first and an already closed
    // document is just deleted.
    void cleanup()
    {
        if (m_document->state_valid())
            m_document->closeDocument();
        delete m_document;
    }

    // Saves an untouched new document, closes it and reads the file back, so that the checks see
    // what was stored and not what the models hold.
    void newFileHoldsItsFirstRows()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2"));
        // Success is 0 here, whereas closeDocument() reports it with true.
        QCOMPARE(m_document->saveDocument(file), 0);
        QVERIFY(m_document->closeDocument());

        const ProjectFileReader reader(file);
        // Joining columns with || lets one comparison cover a whole row. In SQL a single NULL part
        // makes the whole text NULL, so these checks also show that no joined column is NULL;
        // columns expected to be NULL are asked with IS NULL instead.
        QCOMPARE(reader.column("SELECT key || '=' || value FROM meta"), QVariantList({"fileversion=0.2"}));
        QCOMPARE(reader.column("SELECT id FROM vlx"), QVariantList({1}));
        QCOMPARE(reader.column("SELECT name || '|' || headline_left || '|' || headline_center || '|' || headline_right "
                               "|| '|' || footer_left || '|' || footer_center || '|' || footer_right FROM vlx"),
                 QVariantList({"Neues Werklog|Neues Werklog|||Ostrana|Werklog|www.example.com"}));
        QCOMPARE(reader.column("SELECT logo_image_id IS NULL FROM vlx"), QVariantList({1}));
        QCOMPARE(reader.column("SELECT logo_align || ' ' || entrycounter || ' ' || display_empty_categories FROM vlx"),
                 QVariantList({"2 1 0"}));
        QCOMPARE(reader.column("SELECT email_subject || email_body FROM vlx"), QVariantList({""}));
        // The column holds a time of day as well, which the test cannot know, so only the leading
        // date is compared.
        QVERIFY(reader.value("SELECT createdate FROM vlx").toString().startsWith(QDate::currentDate().toString(Qt::ISODate)));
        // The columns the new file does not set keep their declared defaults.
        QCOMPARE(reader.column("SELECT logo2_image_id || ' ' || logo2_align || ' ' || show_projectname || ' ' || "
                               "address1 || ' ' || (projectnumber IS NULL) FROM vlx"),
                 QVariantList({"0 0 0 -1 1"}));

        QCOMPARE(reader.column("SELECT id || ' ' || category || ' ' || type FROM company ORDER BY id"),
                 QVariantList({"1 1 Bauherr", "2 1 Bauleitung", "3 1 Architekt"}));
        // The || operator binds tighter than =, so the ten columns are joined first and the result
        // is compared with the empty text. A row counts only if all ten are empty, and a NULL in
        // one of them would drop the row from the count.
        QCOMPARE(reader.column("SELECT count(*) FROM company WHERE firstname || lastname || company || street || plz || "
                               "city || telephone || telefax || mobile || email = ''"),
                 QVariantList({3}));

        QCOMPARE(reader.column("SELECT id || ' ' || number || ' ' || locked || ' ' || print_notice || ' ' || "
                               "print_telephone_notice || ' ' || construction_material_sample FROM entry"),
                 QVariantList({"1 001 (Entwurf) 0 1 1 0"}));
        QCOMPARE(reader.column("SELECT inspection_date FROM entry"), QVariantList({QDate::currentDate().toString(Qt::ISODate)}));
        QCOMPARE(reader.column("SELECT persistent_document IS NULL AND persistent_document_ct IS NULL FROM entry"),
                 QVariantList({1}));
        // The counters hold the last id given out: three companies and one report. The next
        // company therefore gets id 4, as appendedProjectRows() expects.
        QCOMPARE(reader.column("SELECT id_table || ' ' || id_counter FROM id_generator ORDER BY id_table"),
                 QVariantList({"company 3", "entry 1"}));
        for (const char *table : {"image", "addresslist", "addresslist_item", "external_entry_number", "entry_attendee",
                                  "entry_workforce", "entry_progress", "entry_photo"})
            QCOMPARE(reader.value(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QVariant(0));
    }

    // A field that exists in the table but is missing from the types must have no type set in the
    // model; logo2_image_id in the vlx table is such a case. A member function pointer works as an
    // Accessor because std::function passes the document as the object to call it on.
    void projectModels_data()
    {
        QTest::addColumn<Accessor>("accessor");
        QTest::addColumn<ModelExpectation>("expected");

        const auto manual = QSqlTableModel::OnManualSubmit;
        QTest::newRow("meta") << Accessor(&VLXDocument::modelMeta)
                              << ModelExpectation{"Meta", "meta", "", manual, {}, typed({"key", "value"}, QVariant::String), {}};
        QTest::newRow("project")
            << Accessor(&VLXDocument::modelVlx)
            << ModelExpectation{"VLX",
                                "vlx",
                                "",
                                manual,
                                {},
                                typed({"id", "logo_image_id", "logo_align", "entrycounter"}, QVariant::Int)
                                    + typed({"name", "headline_left", "headline_center", "headline_right", "footer_left",
                                             "footer_center", "footer_right"},
                                            QVariant::String)
                                    + typed({"createdate"}, QVariant::DateTime)
                                    + typed({"display_empty_categories"}, QVariant::Bool),
                                {}};
        QTest::newRow("address lists") << Accessor(&VLXDocument::modelAddressList)
                                       << ModelExpectation{"Addressliste", "addresslist", "", manual,
                                                           {{"name", "Adressenliste"}},
                                                           typed({"id"}, QVariant::Int) + typed({"name"}, QVariant::String),
                                                           {}};
        // The filter takes in both signs of the category, so a row with 1 and a row with -1 show
        // up in the same list. Rows added through appendCompany1() get the positive one.
        QTest::newRow("company list 1") << Accessor(&VLXDocument::modelCompany1)
                                        << ModelExpectation{"Firma1", "company", "category = '1' OR category = '-1'",
                                                            manual, companyHeaders("Typ"), companyTypes(), {}};
        QTest::newRow("company list 2") << Accessor(&VLXDocument::modelCompany2)
                                        << ModelExpectation{"Firma2", "company", "category = '2' OR category = '-2'",
                                                            manual, companyHeaders("Gewerk"), companyTypes(), {}};
        QTest::newRow("reports")
            << Accessor([](VLXDocument *document) { return document->modelEntryAll(); })
            << ModelExpectation{"",
                                "entry",
                                "",
                                manual,
                                {{"number", "Baubericht"}, {"inspection_date", "Datum"}},
                                typed({"id", "locked"}, QVariant::Int) + typed({"persistent_document"}, QVariant::ByteArray)
                                    + typed({"persistent_document_ct", "number", "env_weather1", "env_weather2",
                                             "env_weather3", "env_temperature", "env_humidity", "progress",
                                             "deficiencies", "tests", "interventions", "special_incidents", "notice"},
                                            QVariant::String)
                                    + typed({"inspection_date"}, QVariant::Date)
                                    + typed({"inspection_time_from", "inspection_time_to", "env_time"}, QVariant::Time)
                                    + typed({"construction_material_sample", "print_notice", "print_telephone_notice"},
                                            QVariant::Bool),
                                {}};
        // This model does not wait for a submit like the others in the table: with OnRowChange, Qt
        // writes an edited row once another row is edited or selected.
        QTest::newRow("predecessor numbers")
            << Accessor(&VLXDocument::modelExternalEntryNumber)
            << ModelExpectation{"Meta", "external_entry_number", "", QSqlTableModel::OnRowChange, {},
                                typed({"number", "filepath"}, QVariant::String), {}};
        // The lambda supplies the list id, which an Accessor has no argument for. A new document
        // has no address list 5, so this also shows that the model is made for an id without a
        // list and filters on that id.
        QTest::newRow("address list items")
            << Accessor([](VLXDocument *document) { return document->modelAddressListItem(5); })
            << ModelExpectation{"AddresslistEintrag",
                                "addresslist_item",
                                "addresslist_id = '5'",
                                manual,
                                {{"active", "AN"}, {"bcc", "BCC"}, {"type", "Typ/Gewerk"}, {"lastname", "Nachname"},
                                 {"company", "Firma"}, {"email", "E-Mail"}},
                                typed({"id", "addresslist_id"}, QVariant::Int) + typed({"active", "bcc"}, QVariant::Bool)
                                    + typed({"type", "lastname", "company", "email"}, QVariant::String),
                                {{"active", 4}, {"bcc", 4}}};
    }

    void projectModels()
    {
        QFETCH(Accessor, accessor);
        QFETCH(ModelExpectation, expected);
        VLXSqlTableModel *model = accessor(m_document);
        QVERIFY(model);
        // As the model's QObject parent, the document also destroys it at the latest when it is
        // deleted itself.
        QCOMPARE(model->parent(), m_document);
        QCOMPARE(model->document(), m_document);
        QCOMPARE(model->objectName(), expected.objectName);
        QCOMPARE(model->tableName(), expected.table);
        QCOMPARE(model->filter(), expected.filter);
        QCOMPARE(model->editStrategy(), expected.strategy);
        // The named connection shows that the model works on the project's database and not on
        // Qt's default connection.
        QCOMPARE(model->database().connectionName(), QStringLiteral("WLGDOC"));
        QCOMPARE(headersOf(model), expected.headers);
        QCOMPARE(byField(model, model->columnTypes()), expected.types);
        QCOMPARE(byField(model, model->columnEditors()), expected.editors);
        // No model sorts: rows come in the order the database returns them.
        QVERIFY(!model->query().lastQuery().contains(QStringLiteral("ORDER BY")));
        // A table with an id takes new ids from the allocator.
        if (model->record().contains(QStringLiteral("id"))) {
            // Qt's SQL models may load long results in portions, so a plain rowCount() can fall
            // short of the real end. The new row has to go behind the last one.
            const int row = rowCountFetched(model);
            QVERIFY(model->insertRows(row, 1));
            // The id is already in the pending row, before any submit, so callers can refer to the
            // new record at once.
            QVERIFY(model->value(row, QStringLiteral("id")).toInt() > 0);
            // Takes the inserted row back, so that cleanup() does not close the document with this
            // row still pending.
            model->revertAll();
        }
    }

    // A QPointer becomes null when its object is destroyed. The checks after deleteModels() thus
    // prove that the models themselves are gone and not merely that the document forgot them.
    void modelsLiveFromCreateToDelete()
    {
        const QPointer<VLXSqlTableModel> meta = m_document->modelMeta();
        const QPointer<VLXSqlTableModel> items = m_document->modelAddressListItem(5);
        // Item models are kept per list id: asking for list 5 again gives the same object, while
        // list 6 gets another one.
        QCOMPARE(m_document->modelAddressListItem(5), items.data());
        QVERIFY(m_document->modelAddressListItem(6) != items);
        const QPointer<VLXSqlTableModel> reports = m_document->modelEntryAll();
        // This edit stays pending. It has to survive the second createModels() and has to be lost
        // with deleteModels() without reaching the database.
        QVERIFY(reports->setValue(0, QStringLiteral("notice"), QStringLiteral("offen")));

        // A second call makes nothing and keeps pending changes.
        m_document->createModels();
        QCOMPARE(m_document->modelMeta(), meta.data());
        QCOMPARE(m_document->modelEntryAll(), reports.data());
        QVERIFY(reports->isDirty());

        m_document->deleteModels();
        QVERIFY(meta.isNull());
        QVERIFY(items.isNull());
        QVERIFY(reports.isNull());
        QVERIFY(!m_document->modelMeta());
        QVERIFY(!m_document->modelVlx());
        QVERIFY(!m_document->modelAddressList());
        QVERIFY(!m_document->modelCompany1());
        QVERIFY(!m_document->modelCompany2());
        QVERIFY(!m_document->modelExternalEntryNumber());
        QVERIFY(!m_document->modelEntryAll());
        // Nothing was submitted.
        QCOMPARE(queryValue("SELECT notice FROM entry"), QVariant(""));

        // New models start from what the database holds, so the notice is empty again and the
        // unsubmitted "offen" is gone.
        m_document->createModels();
        QVERIFY(m_document->modelMeta());
        QVERIFY(m_document->modelAddressListItem(5));
        QCOMPARE(m_document->modelEntryAll()->value(0, QStringLiteral("notice")), QVariant(""));
    }

    // A save as goes on with the same models, read from the new file; a close releases them, after telling those
    // that follow it while they are still there.
    void saveAsKeepsAndCloseReleasesTheModels()
    {
        QTemporaryDir dir;
        QPointer<VLXSqlTableModel> before = m_document->modelCompany1();
        // Turns true only if documentClosed arrives while the company model can still be reached.
        // It must still be false after the save and be true after the close.
        bool presentWhenClosed = false;
        // Serves as the context of the connection below. It is destroyed before the flag that the
        // lambda captures by reference, which ends the connection, so a later signal cannot write
        // to a variable that no longer exists.
        QObject listener;
        connect(m_document, &VLXDocument::documentClosed, &listener,
                [&](VLXDocument *document) { presentWhenClosed = document->modelCompany1() != nullptr; });
        QCOMPARE(m_document->saveDocument(dir.filePath(QStringLiteral("Haus.wl2"))), 0);
        QVERIFY(!presentWhenClosed);
        QVERIFY(!before.isNull());
        QCOMPARE(m_document->modelCompany1(), before.data());
        // These are the three companies every new document starts with, now read through the same
        // model from the saved file.
        QCOMPARE(rowCountFetched(m_document->modelCompany1()), 3);

        QVERIFY(m_document->closeDocument());
        QVERIFY(presentWhenClosed);
        QVERIFY(before.isNull());
        QVERIFY(!m_document->modelCompany1());
        QVERIFY(!m_document->modelEntryAll());
    }

    // The suffix belongs to unlocked reports, and the lock decides over the stored text. An
    // unlocked "001" is shown as "001 (Entwurf)", a locked "002 (Entwurf)" as "002", and the rows
    // whose text already fits the lock stay as they are.
    void draftSuffixFollowsTheLockWhenModelsAreMade()
    {
        projectfixture::setReports(m_document, {{"001", false},
                                                {"002 (Entwurf)", true},
                                                {"003 (Entwurf)", false},
                                                {"004", true},
                                                {"004a", false}});
        VLXAllEntryTableModel *reports = m_document->modelEntryAll();
        QStringList numbers;
        for (int row = 0; row < rowCountFetched(reports); ++row)
            numbers << reports->value(row, QStringLiteral("number")).toString();
        QCOMPARE(numbers, QStringList({"001 (Entwurf)", "002", "003 (Entwurf)", "004", "004a (Entwurf)"}));
        // Shown so, not written: nothing is pending, and the file keeps its numbers also after a submission.
        QVERIFY(!reports->isDirty());
        // With nothing pending, the submission must not carry the shown numbers into the table;
        // the query below finds the stored texts unchanged, including those that do not fit their
        // lock.
        QVERIFY(reports->submitAllLogged());
        QCOMPARE(queryColumn("SELECT number FROM entry ORDER BY id"),
                 QVariantList({"001", "002 (Entwurf)", "003 (Entwurf)", "004", "004a"}));
    }

    // The stored numbers come in their shown form, in slices of the count along the ids, until none follow: the
    // last slice tells so, also when it is full. The same where the file's numbers were handed over, as an open
    // does with those it read beside the copy.
    void storedNumbersComeInSlices_data()
    {
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<int>>("slices");
        QTest::addColumn<bool>("handedOver");
        // Every case runs for both sources of the numbers, so a difference between them shows up
        // as a failure of just one of the two rows.
        for (const bool handedOver : {false, true}) {
            const char *way = handedOver ? "handed over" : "read";
            QTest::addRow("one short slice, %s", way) << 3 << 5 << QVector<int>{3} << handedOver;
            // Four reports in slices of two end exactly at the edge of a slice. The second slice
            // must already say that nothing follows, or the loop would fetch an empty third one
            // and the sizes would differ.
            QTest::addRow("full slices, %s", way) << 4 << 2 << QVector<int>{2, 2} << handedOver;
            QTest::addRow("full slices and a short one, %s", way) << 5 << 2 << QVector<int>{2, 2, 1} << handedOver;
            QTest::addRow("one report, %s", way) << 1 << 1 << QVector<int>{1} << handedOver;
        }
    }

    void storedNumbersComeInSlices()
    {
        QFETCH(int, reports);
        QFETCH(int, count);
        QFETCH(QVector<int>, slices);
        QFETCH(bool, handedOver);
        QVector<projectfixture::Report> stored;
        QStringList shown;
        // Even reports are locked, odd ones are not, and the numbers are padded to three digits.
        // Report 1 is stored as "001" and expected as "001 (Entwurf)"; report 2 is stored and
        // expected as "002".
        for (int i = 1; i <= reports; ++i) {
            const bool locked = i % 2 == 0;
            const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            stored.append({number, locked});
            shown << number + (locked ? QString() : QStringLiteral(" (Entwurf)"));
        }
        projectfixture::setReports(m_document, stored);
        VLXAllEntryTableModel *entries = m_document->modelEntryAll();
        if (handedOver) {
            const auto file = VLXAllEntryTableModel::readStoredReports(VLXDocument::database(), QStringLiteral("number"),
                                                                       QStringLiteral("locked"));
            QVERIFY(file);
            entries->setStoredNumbers(file->values);
        }
        // Starts at the lowest possible value so that the first slice begins with the first
        // report. The same variable goes into each call, which moves it on so that the next slice
        // continues behind the last.
        qint64 after = std::numeric_limits<qint64>::min();
        QStringList read;
        QVector<int> sizes;
        bool more = true;
        // The size check ends the loop even if the model never reports an end. One slice more than
        // expected is enough to make the comparison of the sizes fail.
        while (more && sizes.size() <= slices.size()) {
            const QStringList slice = entries->storedNumberTexts(&after, count, &more);
            sizes << slice.size();
            read << slice;
        }
        QCOMPARE(sizes, slices);
        QCOMPARE(read, shown);
    }

    // The numbers handed over are those of the file until a submission writes other ones: the stored numbers are
    // then read from the file.
    void handedOverNumbersLastUntilASubmission()
    {
        projectfixture::setReports(m_document, {{"001", true}, {"002", false}});
        VLXAllEntryTableModel *entries = m_document->modelEntryAll();
        const auto file = VLXAllEntryTableModel::readStoredReports(VLXDocument::database(), QStringLiteral("number"),
                                                                   QStringLiteral("locked"));
        QVERIFY(file);
        entries->setStoredNumbers(file->values);
        // Starts from the lowest id at each call, so it always returns the first numbers and not
        // the ones after an earlier call.
        const auto storedNumbers = [entries](int count) {
            qint64 after = std::numeric_limits<qint64>::min();
            bool more = false;
            return entries->storedNumberTexts(&after, count, &more);
        };
        // Asks for one of the two numbers only, so the second has not been fetched yet when the
        // submission comes.
        QCOMPARE(storedNumbers(1), QStringList({"001"}));
        QVERIFY(entries->setValue(entries->rowById(1), QStringLiteral("number"), QStringLiteral("007")));
        QVERIFY(entries->submitAllLogged());
        // The handed-over values still had "001" for the first report, so "007" can only come from
        // reading the table again. Only the second report is unlocked and gets the suffix.
        QCOMPARE(storedNumbers(2), QStringList({"007", "002 (Entwurf)"}));
    }

    // The append functions return the row of the new record, counted from 0, and not its id: the
    // fourth person lands in row 3 but has id 4.
    void appendedProjectRows()
    {
        QCOMPARE(m_document->appendAddressList(), 0);
        QCOMPARE(m_document->appendAddressList(), 1);
        VLXSqlTableModel *lists = m_document->modelAddressList();
        QCOMPARE(lists->value(0, QStringLiteral("name")), QVariant("Neue Adressliste"));
        QCOMPARE(lists->value(0, QStringLiteral("id")).toInt(), 1);
        QCOMPARE(lists->value(1, QStringLiteral("id")).toInt(), 2);

        // The list with id 2 is itself still pending at this point. The item only takes over the
        // id it is given, and the filtered model for that list shows it in row 0.
        QCOMPARE(m_document->appendAddressListItem(2), 0);
        VLXSqlTableModel *items = m_document->modelAddressListItem(2);
        QCOMPARE(items->value(0, QStringLiteral("addresslist_id")), QVariant(2));
        QCOMPARE(items->value(0, QStringLiteral("active")), QVariant(false));
        QCOMPARE(items->value(0, QStringLiteral("bcc")), QVariant(true));
        for (const char *field : {"type", "lastname", "company", "email"})
            QCOMPARE(items->value(0, QLatin1String(field)), QVariant(""));

        QCOMPARE(m_document->appendCompany1(QStringLiteral("Prüfer")), 3);
        QCOMPARE(m_document->appendCompany2(), 0);
        VLXSqlTableModel *persons = m_document->modelCompany1();
        VLXSqlTableModel *companies = m_document->modelCompany2();
        QCOMPARE(persons->value(3, QStringLiteral("category")), QVariant(1));
        QCOMPARE(persons->value(3, QStringLiteral("type")), QVariant("Prüfer"));
        QCOMPARE(persons->value(3, QStringLiteral("id")), QVariant(4));
        QCOMPARE(companies->value(0, QStringLiteral("category")), QVariant(2));
        QCOMPARE(companies->value(0, QStringLiteral("type")), QVariant(""));
        // Both company lists write to the same table and draw from one id counter. The person
        // above took 4, so this record gets 5 although it is the first in its own list.
        QCOMPARE(companies->value(0, QStringLiteral("id")), QVariant(5));

        // Nothing is written before the callers submit; then every row stores.
        QCOMPARE(queryValue("SELECT count(*) FROM addresslist"), QVariant(0));
        QCOMPARE(queryValue("SELECT count(*) FROM company"), QVariant(3));
        for (VLXSqlTableModel *model : {lists, items, persons, companies})
            QVERIFY(model->submitAllLogged());
        // The text of company 5 ends after the blank because its type and email are empty. Had
        // either been NULL, the whole text would be NULL.
        QCOMPARE(queryColumn("SELECT id || ' ' || category || ' ' || type || email FROM company WHERE id > 3 ORDER BY id"),
                 QVariantList({"4 1 Prüfer", "5 2 "}));
        QCOMPARE(queryColumn("SELECT addresslist_id || ' ' || active || ' ' || bcc FROM addresslist_item"),
                 QVariantList({"2 0 1"}));

        // Without models there is nothing to append to.
        m_document->deleteModels();
        // Since 0 is a valid row, failure has to be told by a negative value.
        QCOMPARE(m_document->appendAddressList(), -1);
        QCOMPARE(m_document->appendCompany1(QStringLiteral("Bauherr")), -1);
        QCOMPARE(m_document->appendCompany2(), -1);
        QCOMPARE(m_document->appendEntry(), -1);
    }

    // The blocks build on each other: each one starts with the meta rows that the one before left
    // behind, so their order cannot be changed freely.
    void metaKeys()
    {
        // The file version is written only where its row exists.
        m_document->setFileVersion(QStringLiteral("0.3"));
        // No submit stands between the call and this query, so setFileVersion() has to write to
        // the database by itself.
        QCOMPARE(queryValue("SELECT value FROM meta WHERE key = 'fileversion'"), QVariant("0.3"));
        m_document->readFileVersion();
        QCOMPARE(m_document->fileVersion(), QStringLiteral("0.3"));
        // The DELETE goes past the models. They are dropped before it and made again after it, so
        // that the new meta model reads the empty table and does not keep the deleted row.
        m_document->deleteModels();
        QSqlQuery(VLXDocument::database()).exec(QStringLiteral("DELETE FROM meta"));
        m_document->createModels();
        m_document->setFileVersion(QStringLiteral("0.2"));
        QCOMPARE(queryValue("SELECT count(*) FROM meta"), QVariant(0));
        m_document->readFileVersion();
        // Without a row, readFileVersion() leaves the version as it was. That is the "0.3" read
        // earlier and not the "0.2" just passed to setFileVersion().
        QCOMPARE(m_document->fileVersion(), QStringLiteral("0.3"));

        // The file-size flag adds its row once and then rewrites it.
        QCOMPARE(m_document->noFileSizeWarning(), 0);
        m_document->setNoFileSizeWarning();
        QCOMPARE(m_document->noFileSizeWarning(), 1);
        QCOMPARE(queryColumn("SELECT key || '=' || value FROM meta"), QVariantList({"NoFileSizeWarning=1"}));
        VLXSqlTableModel *meta = m_document->modelMeta();
        // Row 0 is the flag, the only row at this point. The edit is pending while the table still
        // holds 1, so the 0 expected next shows that the flag is read from the model and that "ja"
        // does not count as set.
        QVERIFY(meta->setValue(0, QStringLiteral("value"), QStringLiteral("ja")));
        QCOMPARE(m_document->noFileSizeWarning(), 0);
        m_document->setNoFileSizeWarning();
        QCOMPARE(queryColumn("SELECT key || '=' || value FROM meta"), QVariantList({"NoFileSizeWarning=1"}));

        QVERIFY(!m_document->isExportedTo());
        // The new row lands in row 1, behind the file-size flag, and isExportedTo() already sees
        // it while it is still pending.
        QCOMPARE(meta->appendRecord({{"key", "exportedTo"}, {"value", ""}}), 1);
        QVERIFY(m_document->isExportedTo());

        // Every save stamps the current version into the existing row.
        QTemporaryDir dir;
        // The version row was deleted above and has to exist again for the stamp to have a target.
        // Starting from "0.1" makes the change to "0.2" visible in the saved file.
        QVERIFY(meta->appendRecord({{"key", "fileversion"}, {"value", "0.1"}}) >= 0);
        QVERIFY(meta->submitAllLogged());
        QCOMPARE(m_document->saveDocument(dir.filePath(QStringLiteral("Haus.wl2"))), 0);
        QVERIFY(m_document->closeDocument());
        const ProjectFileReader reader(dir.filePath(QStringLiteral("Haus.wl2")));
        QCOMPARE(reader.value("SELECT value FROM meta WHERE key = 'fileversion'"), QVariant("0.2"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source
// file; without it the definitions of its meta-object would be lacking at link time.
WL_TEST_MAIN(TestVLXDocumentModels)
#include "tst_vlxdocument_models.moc"
