/*
 * Checks the table models a VLXDocument hands out for the parts of one report: how each is set up,
 * when it is made and dropped, and what an appended row holds. Each test gets a new document from
 * init and reaches the models through the document's accessors, which the data-driven tests carry
 * as member pointers. An appended row lives only in its model until submitAllLogged, so tests that
 * look at the file submit first, then call saveAndClose, and read the result with
 * ProjectFileReader. The tests are sensitive to order: tables are altered or filled before the
 * first request for a model, because the model takes its columns and rows from them.
 */
#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/testmain.h"

#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTime>
#include <QTranslator>

#include <functional>

using projectfixture::queryValue;

namespace {

using Accessor = VLXSqlTableModel *(VLXDocument::*)(int);
using Append = std::function<int(VLXDocument *, int)>;

// What one accessor's model must look like. The three maps are compared whole, so an entry too
// many fails a test just as a missing one does. They are keyed by field name, so the place of a
// column in its table does not matter here.
struct ModelExpectation {
    QString objectName;
    QString table;
    QString filter;
    int subKind;
    // True when the model's query must end with an ascending sort by the table's pos column; false
    // demands that it does not end that way.
    bool sortedByPos;
    QMap<QString, QString> headers; // field → header text
    QMap<QString, int> types;       // field → value type
    QMap<QString, int> editors;     // field → editor kind
};

// Values expected in a new row; these markers stand for values of the moment or for NULL.
const QString Null = QStringLiteral("<null>");
// Compared with the current date in ISO form, the form in which the file stores it.
const QString Today = QStringLiteral("<today>");
// Stands for any time between the start of the test row and the moment after saving, in whole
// seconds.
const QString Now = QStringLiteral("<now>");

// Turns a map by column index into one by field name. An index outside the record, such as the -1
// of a field that was not found, has an empty field name, so it would show up as an extra entry
// and fail the comparison.
QMap<QString, int> byField(const VLXSqlTableModel *model, const QMap<int, int> &byColumn)
{
    QMap<QString, int> result;
    for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it)
        result.insert(model->record().fieldName(it.key()), it.value());
    return result;
}

// Collects only headers that were set on purpose. For the edit role the Qt models return nothing
// when no header was set, whereas the display role would fall back to the field name. So a column
// such as id or entry_id, which is given no header, stays out of the map.
QMap<QString, QString> headersOf(const VLXSqlTableModel *model)
{
    QMap<QString, QString> headers;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QVariant header = model->headerData(column, Qt::Horizontal, Qt::EditRole);
        if (header.isValid())
            headers.insert(model->record().fieldName(column), header.toString());
    }
    return headers;
}

// The 18 accessors in the order of the document's maps.
const QVector<Accessor> &accessors()
{
    // Built at the first call and then shared. With member pointers one loop can ask for the whole
    // set, as (document->*accessor)(report). A new kind of model needs an entry here and in both
    // name lists below, and the counts of 18 and 19 in the tests change with it.
    static const QVector<Accessor> all = {
        &VLXDocument::modelEntryAttendee,           &VLXDocument::modelEntryWorkforce,
        &VLXDocument::modelEntryTimeRecording,      &VLXDocument::modelEntryDelay,
        &VLXDocument::modelEntryObstruction,        &VLXDocument::modelEntryDfcy,
        &VLXDocument::modelEntryAcceptance,         &VLXDocument::modelEntryPhoto1,
        &VLXDocument::modelEntryPhoto2,             &VLXDocument::modelEntryPhoto3,
        &VLXDocument::modelEntryDirective,          &VLXDocument::modelEntryAuxiliaryservice,
        &VLXDocument::modelEntryConstructionmeasure, &VLXDocument::modelEntryConstructionmaterial,
        &VLXDocument::modelEntryScheduleddelivery,  &VLXDocument::modelEntryTelephoneNotice,
        &VLXDocument::modelEntryConcern,            &VLXDocument::modelEntryEquipment,
    };
    return all;
}

// Keeps the order of the list, so comparing the names also compares the order in which the models
// were made or found.
QStringList objectNames(const QList<VLXSqlTableModel *> &models)
{
    QStringList names;
    for (const VLXSqlTableModel *model : models)
        names << model->objectName();
    return names;
}

// Marks every text of the document it translates.
class MarkingTranslator : public QTranslator
{
public:
    // Puts brackets around the source text, so Tagewerk becomes [Tagewerk], and a header without
    // brackets is known not to have passed through the document's translation. For other contexts
    // the null string tells Qt that there is no translation here, and it goes on to use the source
    // text.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return qstrcmp(context, "VLXDocument") == 0 ? QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText))
                                                    : QString();
    }
    // A QTranslator with no file loaded counts as empty, and installTranslator reports failure for
    // an empty one. This class makes its texts in code, so it has to say that it has some.
    bool isEmpty() const override
    {
        return false;
    }
};

// Map order; creation moves telephone notes and concerns before the construction measures.
const QStringList MapOrder = {"Person",        "Bau-Besetzung",  "Zeiterfassung",       "Verzüge",
                              "Behinderungen", "Mängel",         "Abnahmen",            "Fotos Leistungsstand",
                              "Fotos Mängel",  "Fotos Behinderungen", "Weisungen",     "Zusatzleistungen",
                              "Baumaßnahmen",  "Baustoffe",      "Übergaben",           "Telefon-Notizen",
                              "Bedenkenanmeldungen", "Geräte und Maschinen"};
// The same names as in MapOrder, but in the order in which createEntryModels adds the models to
// the document. Both lists are compared element by element, so a name in the wrong place fails the
// test.
const QStringList CreationOrder = {"Person",        "Bau-Besetzung",  "Zeiterfassung",       "Verzüge",
                                   "Behinderungen", "Mängel",         "Abnahmen",            "Fotos Leistungsstand",
                                   "Fotos Mängel",  "Fotos Behinderungen", "Weisungen",     "Zusatzleistungen",
                                   "Telefon-Notizen", "Bedenkenanmeldungen", "Baumaßnahmen", "Baustoffe",
                                   "Übergaben",     "Geräte und Maschinen"};

} // namespace

// Test data columns store their values through Qt's meta type system, which needs these
// declarations before addColumn and QFETCH use the types. The macro specialises a Qt template and
// must stand at global scope, hence after the end of the unnamed namespace.
Q_DECLARE_METATYPE(Accessor)
Q_DECLARE_METATYPE(Append)
Q_DECLARE_METATYPE(ModelExpectation)

class TestVLXDocumentEntryModels : public QObject
{
    Q_OBJECT

private:
    // Valid from init to cleanup. A model obtained from it must not be used after that, since the
    // models are its children.
    VLXDocument *m_document = nullptr;
    // Lives as long as the test object, so the tests that save share this folder and write to the
    // same file name in it.
    QTemporaryDir m_dir;

    // The models that belong directly to the document, the project's own included. Qt keeps
    // children in the order in which they were added, so a test can note the size first and later
    // take everything from that index on as the models made since.
    QList<VLXSqlTableModel *> tableModels() const
    {
        return m_document->findChildren<VLXSqlTableModel *>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Saves, closes and reads the file through a connection of its own.
    QString saveAndClose()
    {
        // Rows not yet submitted are not part of what is checked in the file, so callers submit
        // their models first. A failed save or close gives a null string in place of the path.
        // Afterwards the document is closed, and its models must not be touched any more.
        const QString file = m_dir.filePath(QStringLiteral("Haus.wl2"));
        if (m_document->saveDocument(file) != 0 || !m_document->closeDocument())
            return QString();
        return file;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        // QtTest runs this before every test function and every data row, so each starts with an
        // empty project, its ids unused and no report model made yet. The expected row indexes and
        // ids below count on that.
        m_document = new VLXDocument(this);
        QVERIFY(m_document->newDocument());
    }

    void cleanup()
    {
        // Tests that went through saveAndClose have closed the document already, so the state is
        // asked first.
        if (m_document->state_valid())
            m_document->closeDocument();
        // Deleted here and not left to the parent, which would keep the documents of all tests
        // alive until the test object itself goes.
        delete m_document;
    }

    void modelsOfAReport_data()
    {
        QTest::addColumn<Accessor>("accessor");
        QTest::addColumn<ModelExpectation>("expected");

        // Plain int copies of the QVariant types, because the maps of ModelExpectation hold int
        // and the rows below stay readable with short names.
        const int Int = QVariant::Int, String = QVariant::String, Double = QVariant::Double, Date = QVariant::Date,
                  Time = QVariant::Time;
        // Delays, obstructions, defects and acceptances share the table entry_progress and differ
        // by the type in the filter. The type and the sub kind are separate numbers that do not
        // run in step: delays have type 1 and sub kind 3, obstructions type 2 and sub kind 1.
        const auto progress = [&](const char *name, int type, int subKind, const QString &dateHeader) {
            ModelExpectation expected{name,
                                      "entry_progress",
                                      QStringLiteral("entry_id = '7' AND type = '%1'").arg(type),
                                      subKind,
                                      false,
                                      {{"description", "Beschreibung"}, {"company_id", "Firma"}},
                                      {{"id", Int}, {"entry_id", Int}, {"type", Int}, {"description", String},
                                       {"company_id", Int}},
                                      {{"company_id", 2}}};
            // Acceptances pass no date header. Their model must then have neither a header nor a
            // value type for date, although the shared table has that column for all four kinds.
            if (!dateHeader.isEmpty()) {
                expected.headers.insert("date", dateHeader);
                expected.types.insert("date", Date);
            }
            return expected;
        };
        // The three photo models read entry_photo and differ only in name and type. They are
        // sorted by pos. The field photo_image_id has a value type but no header, so a view gets
        // no caption text for it.
        const auto photos = [&](const char *name, int type) {
            return ModelExpectation{name,
                                    "entry_photo",
                                    QStringLiteral("entry_id = '7' AND type = '%1'").arg(type),
                                    0,
                                    true,
                                    {{"pos", "Position"},
                                     {"caption", "Titel"},
                                     {"comment", "Kommentar"},
                                     {"company_id", "Firma"},
                                     {"date", "Datum"}},
                                    {{"id", Int},
                                     {"entry_id", Int},
                                     {"pos", Int},
                                     {"type", Int},
                                     {"photo_image_id", Int},
                                     {"caption", String},
                                     {"comment", String},
                                     {"company_id", Int},
                                     {"date", Date}},
                                    {{"company_id", 2}}};
        };
        // Directives and additional services share entry_task in the same way, with type 1 and
        // type 2. Unlike the progress kinds they have no date, and their company_id field uses
        // editor kind 3 instead of 2.
        const auto task = [&](const char *name, int type, int subKind) {
            return ModelExpectation{name,
                                    "entry_task",
                                    QStringLiteral("entry_id = '7' AND type = '%1'").arg(type),
                                    subKind,
                                    false,
                                    {{"description", "Beschreibung"}, {"company_id", "Firma"}},
                                    {{"id", Int}, {"entry_id", Int}, {"type", Int}, {"description", String},
                                     {"company_id", Int}},
                                    {{"company_id", 3}}};
        };
        // For tables that hold a single kind of row the report alone selects, with no condition on
        // type.
        const QString own = QStringLiteral("entry_id = '7'");

        QTest::newRow("attendees")
            << &VLXDocument::modelEntryAttendee
            << ModelExpectation{"Person", "entry_attendee", own, 0, false,
                                {{"company_id", "Anwesende Person"}, {"comment", "Kommentar"}},
                                {{"id", Int}, {"entry_id", Int}, {"company_id", Int}, {"comment", String}},
                                {{"company_id", 1}}};
        // The table has a pos column and the model sorts by it, yet pos is given neither a header
        // nor a value type and is therefore absent from both maps.
        QTest::newRow("workforce")
            << &VLXDocument::modelEntryWorkforce
            << ModelExpectation{"Bau-Besetzung", "entry_workforce", own, 0, true,
                                {{"company_id", "Firma"}, {"comment", "Tagewerk"}, {"person_count", "Σ"},
                                 {"person_type", "Personen"}, {"man_hours", "Mannstunden"}},
                                {{"id", Int}, {"entry_id", Int}, {"company_id", Int}, {"comment", String},
                                 {"person_count", Int}, {"person_type", String}, {"man_hours", Double}},
                                {{"company_id", 2}}};
        // The only kind without a company_id: its rows point to a workforce row through
        // workforce_id, which has a value type but no header. The one special editor is on breaks.
        QTest::newRow("time recording")
            << &VLXDocument::modelEntryTimeRecording
            << ModelExpectation{"Zeiterfassung", "entry_time_recording", own, 0, false,
                                {{"person_count", "Σ"}, {"person_type", "Personen"}, {"time_from", "von"},
                                 {"time_to", "bis"}, {"breaks", "Pausen"}, {"hours", "Mannstunden"}},
                                {{"id", Int}, {"entry_id", Int}, {"workforce_id", Int}, {"person_count", Int},
                                 {"person_type", String}, {"time_from", Time}, {"time_to", Time}, {"breaks", Int},
                                 {"hours", Double}},
                                {{"breaks", 8}}};
        QTest::newRow("delays") << &VLXDocument::modelEntryDelay << progress("Verzüge", 1, 3, "Aufarbeitung");
        QTest::newRow("obstructions") << &VLXDocument::modelEntryObstruction
                                      << progress("Behinderungen", 2, 1, "Beseitigung");
        QTest::newRow("defects") << &VLXDocument::modelEntryDfcy << progress("Mängel", 4, 2, "Beseitigung");
        QTest::newRow("acceptances") << &VLXDocument::modelEntryAcceptance << progress("Abnahmen", 3, 4, QString());
        QTest::newRow("progress photos") << &VLXDocument::modelEntryPhoto1 << photos("Fotos Leistungsstand", 1);
        QTest::newRow("defect photos") << &VLXDocument::modelEntryPhoto2 << photos("Fotos Mängel", 2);
        QTest::newRow("obstruction photos") << &VLXDocument::modelEntryPhoto3 << photos("Fotos Behinderungen", 3);
        QTest::newRow("directives") << &VLXDocument::modelEntryDirective << task("Weisungen", 1, 6);
        QTest::newRow("additional services") << &VLXDocument::modelEntryAuxiliaryservice
                                             << task("Zusatzleistungen", 2, 5);
        // Three fields have an editor kind of their own here, each a different one, where the
        // other kinds have just one such field.
        QTest::newRow("construction measures")
            << &VLXDocument::modelEntryConstructionmeasure
            << ModelExpectation{"Baumaßnahmen", "entry_constructionmeasure", own, 0, false,
                                {{"description", "Beschreibung"}, {"timefrom", "Von (Uhrzeit)"},
                                 {"timeto", "Bis (Uhrzeit)"}, {"company_id", "Firma"}, {"location", "Ort"},
                                 {"kks", "Notiz"}},
                                {{"id", Int}, {"entry_id", Int}, {"description", String}, {"timefrom", Time},
                                 {"timeto", Time}, {"company_id", Int}, {"location", String}, {"kks", String}},
                                {{"company_id", 2}, {"location", 6}, {"kks", 7}}};
        QTest::newRow("construction materials")
            << &VLXDocument::modelEntryConstructionmaterial
            << ModelExpectation{"Baustoffe", "entry_constructionmaterial", own, 0, false,
                                {{"material", "Baustoff"}, {"quantity", "Menge"}, {"unit", "Einheit"},
                                 {"process", "Vorgang"}, {"company_id", "Firma"}, {"material_temperature", "°C"},
                                 {"conditions", "Verarbeitung"}, {"workflow", "Arbeitsablauf"}, {"note", "Memo"},
                                 {"document", "Dokument"}},
                                {{"id", Int}, {"entry_id", Int}, {"material", String}, {"quantity", Double},
                                 {"unit", String}, {"process", String}, {"company_id", Int},
                                 {"material_temperature", Int}, {"conditions", String}, {"workflow", String},
                                 {"note", String}, {"document", String}},
                                {{"company_id", 2}}};
        QTest::newRow("scheduled deliveries")
            << &VLXDocument::modelEntryScheduleddelivery
            << ModelExpectation{"Übergaben", "entry_scheduleddelivery", own, 0, false,
                                {{"deliverynumber", "Nummer"}, {"deliveryindex", "Index"}, {"deliverydate", "Datum"},
                                 {"company_id", "Eingegangen bei"}, {"comment", "Kommentar"},
                                 {"document", "Dokument"}},
                                {{"id", Int}, {"entry_id", Int}, {"deliverynumber", String},
                                 {"deliveryindex", String}, {"deliverydate", Date}, {"company_id", Int},
                                 {"comment", String}, {"document", String}},
                                {{"company_id", 5}}};
        // The editor kind for company_id is 5, as for scheduled deliveries, and not the 2 used by
        // most other kinds.
        QTest::newRow("telephone notes")
            << &VLXDocument::modelEntryTelephoneNotice
            << ModelExpectation{"Telefon-Notizen", "entry_telephone_notice", own, 0, false,
                                {{"description", "Beschreibung"}, {"company_id", "Firma"}, {"time", "Uhrzeit"}},
                                {{"id", Int}, {"entry_id", Int}, {"description", String}, {"company_id", Int},
                                 {"time", Time}},
                                {{"company_id", 5}}};
        // The fields equal those of a task without its type, but concerns have their own table, so
        // the filter names only the report.
        QTest::newRow("concerns") << &VLXDocument::modelEntryConcern
                                  << ModelExpectation{"Bedenkenanmeldungen", "entry_concern", own, 0, false,
                                                      {{"description", "Beschreibung"}, {"company_id", "Firma"}},
                                                      {{"id", Int}, {"entry_id", Int}, {"description", String},
                                                       {"company_id", Int}},
                                                      {{"company_id", 2}}};
        QTest::newRow("equipment")
            << &VLXDocument::modelEntryEquipment
            << ModelExpectation{"Geräte und Maschinen", "entry_equipment", own, 0, false,
                                {{"equipment", "Gerät"}, {"operating_zone", "Einsatzbereich"}, {"company_id", "Firma"},
                                 {"entry_time", "Zugang"}, {"exit_time", "Abgang"}, {"operating_time", "Einsatzzeit"},
                                 {"downtime", "Stillstand"}, {"downtime_reasons", "Stillstandsgründe"},
                                 {"comment", "Notiz"}},
                                {{"id", Int}, {"entry_id", Int}, {"equipment", String}, {"operating_zone", String},
                                 {"company_id", Int}, {"entry_time", Time}, {"exit_time", Time},
                                 {"operating_time", Int}, {"downtime", Int}, {"downtime_reasons", String},
                                 {"comment", String}},
                                {{"company_id", 2}}};
    }

    void modelsOfAReport()
    {
        // The model is requested before anything is put into the report, so this also shows that a
        // request neither needs a stored report nor fails without one.
        QFETCH(Accessor, accessor);
        QFETCH(ModelExpectation, expected);
        // Report 7 does not exist: its models are made all the same, empty.
        VLXSqlTableModel *model = (m_document->*accessor)(7);
        QVERIFY(model);
        QCOMPARE(model->parent(), m_document);
        QCOMPARE(model->objectName(), expected.objectName);
        QCOMPARE(model->tableName(), expected.table);
        QCOMPARE(model->filter(), expected.filter);
        QCOMPARE(model->subKind(), expected.subKind);
        QCOMPARE(model->editStrategy(), QSqlTableModel::OnManualSubmit);
        QCOMPARE(model->database().connectionName(), QStringLiteral("WLGDOC"));
        QCOMPARE(headersOf(model), expected.headers);
        QCOMPARE(byField(model, model->columnTypes()), expected.types);
        QCOMPARE(byField(model, model->columnEditors()), expected.editors);
        // Whether a sort is set cannot be asked of the model directly, so the text of its last
        // query is checked. The clause has to be the very end of the statement, with table and
        // column in double quotes, as the SQL driver escapes them.
        QCOMPARE(
            model->query().lastQuery().endsWith(QStringLiteral(" ORDER BY \"%1\".\"pos\" ASC").arg(expected.table)),
            expected.sortedByPos);
        QCOMPARE(rowCountFetched(model), 0);
        // A second request for the same report must return the same object. Views hold on to that
        // pointer, and a second model would not see rows pending in the first.
        QCOMPARE((m_document->*accessor)(7), model);
        // Joined to the id allocator: a new row has its id at once.
        QVERIFY(model->insertRows(0, 1));
        // The id is there before any submit, so other code can refer to the row while it exists
        // only in the model.
        QVERIFY(model->value(0, QStringLiteral("id")).toInt() > 0);
        // Drops the inserted row, so that no unsubmitted change is left when cleanup closes the
        // document.
        model->revertAll();
    }

    void sumHeadersStayUntranslated()
    {
        // Must be installed before the two models are requested, because their header texts are
        // fixed when the models are made. Report 3 has had no request in this document yet, so
        // both are made here.
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const QMap<QString, QString> workforce = headersOf(m_document->modelEntryWorkforce(3));
        const QMap<QString, QString> times = headersOf(m_document->modelEntryTimeRecording(3));
        // The headers have been copied as strings by now, so taking the translator away does not
        // change them. It goes before the first comparison, since a failing QCOMPARE leaves the
        // function at once.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(workforce.value("person_count"), QStringLiteral("Σ"));
        QCOMPARE(workforce.value("comment"), QStringLiteral("[Tagewerk]"));
        QCOMPARE(times.value("person_count"), QStringLiteral("Σ"));
        QCOMPARE(times.value("time_from"), QStringLiteral("[von]"));
    }

    // A report's model is made at its first request, alone: a report shown reads only the tables looked at.
    // createEntryModels makes all of them, in their order of creation.
    void eachModelOfAReportComesWhenAskedFor()
    {
        // A new document already has its project models; they are counted so that only report
        // models are looked at from here on.
        const int before = tableModels().size();
        VLXSqlTableModel *concerns = m_document->modelEntryConcern(1);
        QCOMPARE(objectNames(tableModels().mid(before)), QStringList{QStringLiteral("Bedenkenanmeldungen")});
        // existingEntryModel only looks a model up. It returns null for equipment, which nobody
        // has asked for, and the unchanged count further down shows that the lookup did not make
        // one either.
        QCOMPARE(m_document->existingEntryModel(VLXDocument::EntryConcern, 1), concerns);
        QVERIFY(!m_document->existingEntryModel(VLXDocument::EntryEquipment, 1));
        QCOMPARE(m_document->modelEntryConcern(1), concerns);
        QCOMPARE(tableModels().size(), before + 1);

        m_document->createEntryModels(2);
        const QList<VLXSqlTableModel *> made = tableModels().mid(before + 1);
        // The concern model of report 1 took index before, so the list starts one later and holds
        // exactly the 18 models of report 2.
        QCOMPARE(objectNames(made), CreationOrder);
        for (const Accessor accessor : accessors())
            QVERIFY(made.contains((m_document->*accessor)(2)));
        // Counted after the loop over the accessors: 1 model of report 1 plus 18 of report 2. If
        // an accessor had made a second model instead of finding the one from createEntryModels,
        // the count would be higher.
        QCOMPARE(tableModels().size(), before + 19);

        // deleteModels empties the maps in their own order, after the project models.
        QStringList deleted;
        // A QPointer turns null when its object is destroyed, so the models can be checked after
        // deletion without touching freed memory.
        QList<QPointer<VLXSqlTableModel>> guards;
        for (VLXSqlTableModel *model : tableModels()) {
            guards << model;
            // The name is copied into the lambda now, because destroyed is sent from the base
            // class destructor, when the model itself is already partly gone. The list is captured
            // by reference and fills up in the order of deletion.
            connect(model, &QObject::destroyed, this,
                    [&deleted, name = model->objectName()] { deleted << name; });
        }
        m_document->deleteModels();
        // The pointers are null directly after the call, so the models are deleted at once and not
        // through a later event. This includes the project models, as the guards cover every model
        // of the document.
        for (const auto &guard : guards)
            QVERIFY(guard.isNull());
        // Each kind has its own map, holding the models of all reports. Concerns exist for reports
        // 1 and 2, so that name comes twice in a row, while the other 17 come once: 19 names in
        // all.
        QStringList expectedTail;
        for (const QString &name : MapOrder) {
            if (name == QLatin1String("Bedenkenanmeldungen"))
                expectedTail << name;
            expectedTail << name;
        }
        // Only the last 19 deletions are compared. What comes before them are the project models,
        // whose order is not checked here.
        QCOMPARE(deleted.mid(deleted.size() - 19), expectedTail);

        // createModels brings back the project models only. With one concern model requested
        // afterwards the count is before + 1, so nothing of report 2 has returned by itself.
        m_document->createModels();
        QVERIFY(m_document->modelEntryConcern(1));
        QCOMPARE(tableModels().size(), before + 1);
    }

    void onlyTheLatestReportsKeepTheirModels()
    {
        // Report models are dropped once enough other reports have been asked for, which spares a
        // long session from holding one set per report ever shown. A raw pointer to such a model
        // may therefore dangle after later requests, which is why this test keeps QPointers.
        const int before = tableModels().size();
        // Report 2 holds a row not yet submitted; its models stay however far the requests move on.
        QCOMPARE(m_document->appendEntryConcern(2), 0);
        QPointer<VLXSqlTableModel> pending = m_document->modelEntryConcern(2);
        QPointer<VLXSqlTableModel> oldest = m_document->modelEntryConcern(1);
        QPointer<VLXSqlTableModel> latest;
        // Requests for 38 further reports, far enough to push out report 1. Report 2 was asked for
        // even earlier and would go first by age alone; only its unsubmitted row keeps it.
        for (int report = 3; report <= 40; ++report)
            latest = m_document->modelEntryEquipment(report);
        QVERIFY(oldest.isNull());
        QVERIFY(!latest.isNull());
        QVERIFY(!pending.isNull());
        QVERIFY(tableModels().size() - before < 20 * 18);

        // Asked again, a report whose models went gets new ones that read the file.
        QVERIFY(m_document->modelEntryConcern(1));
        // Still the same object with its row, not a new model that happens to look alike. Were it
        // dropped, the pending row would be lost without a word.
        QCOMPARE(m_document->modelEntryConcern(2), pending.data());
        QCOMPARE(pending->rowCount(), 1);
        QVERIFY(pending->setValue(0, QStringLiteral("description"), QStringLiteral("Statik prüfen")));
        // With the row submitted nothing holds the model any longer, and the next round of
        // requests may drop it.
        QVERIFY(pending->submitAllLogged());
        for (int report = 3; report <= 40; ++report)
            m_document->modelEntryEquipment(report);
        QVERIFY(pending.isNull());
        // This request makes a new model, so the text can only come from the database. It shows
        // that dropping a submitted model loses no data.
        QCOMPARE(m_document->modelEntryConcern(2)->value(0, QStringLiteral("description")),
                 QVariant(QStringLiteral("Statik prüfen")));
    }

    void columnsAreFoundByName()
    {
        // An older file: columns in another order, photos without a company.
        projectfixture::execute(
            m_document,
            {"DROP TABLE entry_attendee",
             "CREATE TABLE entry_attendee (comment TEXT NOT NULL, company_id INTEGER, id INTEGER NOT NULL PRIMARY KEY, "
             "entry_id INTEGER NOT NULL)",
             "DROP TABLE entry_photo",
             "CREATE TABLE entry_photo (id INTEGER NOT NULL PRIMARY KEY, entry_id INTEGER NOT NULL, "
             "pos INTEGER NOT NULL, type INTEGER NOT NULL, photo_image_id INTEGER, caption TEXT NOT NULL, "
             "comment TEXT NOT NULL, date DATE NOT NULL)"});
        // First request after the tables were replaced, so the model meets the changed layout from
        // the start. Here company_id is column 1 and id column 2; code relying on the usual fixed
        // positions would put headers, editors and values on the wrong fields.
        VLXSqlTableModel *attendees = m_document->modelEntryAttendee(1);
        QCOMPARE(headersOf(attendees),
                 (QMap<QString, QString>{{"company_id", "Anwesende Person"}, {"comment", "Kommentar"}}));
        QCOMPARE(byField(attendees, attendees->columnEditors()), (QMap<QString, int>{{"company_id", 1}}));
        QCOMPARE(attendees->columnTypes().value(attendees->fieldIndex("company_id")), int(QVariant::Int));

        VLXSqlTableModel *photos = m_document->modelEntryPhoto2(1);
        // The photo table has no company_id, so that header is simply left out and the others stay
        // as usual.
        QCOMPARE(headersOf(photos), (QMap<QString, QString>{{"pos", "Position"}, {"caption", "Titel"},
                                                            {"comment", "Kommentar"}, {"date", "Datum"}}));
        QVERIFY(photos->columnEditors().isEmpty());
        // A field that is not found has the index -1. A type stored under that key would mean that
        // the missing column had been set up as if it existed.
        QVERIFY(!photos->columnTypes().contains(-1));
        // The usual photo model has nine typed fields; without company_id eight remain.
        QCOMPARE(photos->columnTypes().size(), 8);

        // Rows land in their columns.
        QCOMPARE(m_document->appendEntryAttendee(1), 0);
        QVERIFY(attendees->setValue(0, QStringLiteral("company_id"), 2));
        // The photo must be appended even though there is no column to take its company. The 0
        // stands for no picture.
        QCOMPARE(m_document->appendEntryPhoto2(1, QDate(2024, 5, 6), QStringLiteral("Riss"), 0), 0);
        QVERIFY(attendees->submitAllLogged());
        QVERIFY(photos->submitAllLogged());
        const ProjectFileReader reader(saveAndClose());
        // The parts are joined with ||, which gives NULL as soon as one part is NULL. The empty
        // brackets thus show that comment was stored as an empty text and not as NULL, as its NOT
        // NULL constraint demands.
        QCOMPARE(reader.column("SELECT entry_id || ' ' || company_id || ' [' || comment || ']' FROM entry_attendee"),
                 QVariantList({"1 2 []"}));
        QCOMPARE(reader.column("SELECT pos || ' ' || type || ' ' || caption || ' ' || date FROM entry_photo"),
                 QVariantList({"1 2 Riss 2024-05-06"}));
    }

    void workforceAndPhotosComeByPosition()
    {
        // The positions 5, 1, 2 run against the ids 1, 2, 3. By id the comments would read c, a,
        // b; only a sort by pos gives a, b, c.
        projectfixture::insertRows(m_document, "entry_workforce",
                                   {"id", "entry_id", "comment", "person_count", "person_type", "pos"},
                                   {{1, 1, "c", 0, "", 5}, {2, 1, "a", 0, "", 1}, {3, 1, "b", 0, "", 2}});
        projectfixture::insertRows(m_document, "entry_photo",
                                   {"id", "entry_id", "pos", "type", "caption", "comment", "date"},
                                   {{1, 1, 2, 1, "b", "", "2024-05-06"}, {2, 1, 1, 1, "a", "", "2024-05-06"}});
        // Time rows have no position to sort by. The counts 2 and 1 fall while the ids rise, so a
        // sort by count would be noticed.
        projectfixture::insertRows(m_document, "entry_time_recording",
                                   {"id", "entry_id", "workforce_id", "person_count", "person_type"},
                                   {{1, 1, 1, 2, ""}, {2, 1, 2, 1, ""}});
        const auto column = [](VLXSqlTableModel *model, const char *field) {
            QStringList values;
            for (int row = 0; row < rowCountFetched(model); ++row)
                values << model->value(row, QLatin1String(field)).toString();
            return values;
        };
        QCOMPARE(column(m_document->modelEntryWorkforce(1), "comment"), QStringList({"a", "b", "c"}));
        QCOMPARE(column(m_document->modelEntryPhoto1(1), "caption"), QStringList({"a", "b"}));
        // Time rows keep the order of the file.
        QCOMPARE(column(m_document->modelEntryTimeRecording(1), "person_count"), QStringList({"2", "1"}));
    }

    void appendedRowDefaults_data()
    {
        // The append column is a std::function, so that plain member functions fit in it as well
        // as the lambdas below, which supply the further arguments some of them need.
        QTest::addColumn<Append>("append");
        QTest::addColumn<Accessor>("accessor");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("expected");

        // Not the same as Null: a field with this value must be stored and not NULL. The check in
        // appendedRowDefaults keeps the two apart.
        const QString empty = QStringLiteral("");
        QTest::newRow("attendee") << Append(&VLXDocument::appendEntryAttendee) << &VLXDocument::modelEntryAttendee
                                  << "entry_attendee" << QVariantMap{{"company_id", Null}, {"comment", empty}};
        QTest::newRow("workforce") << Append(&VLXDocument::appendEntryWorkforce) << &VLXDocument::modelEntryWorkforce
                                   << "entry_workforce"
                                   << QVariantMap{{"company_id", Null},   {"comment", empty},  {"person_count", 0},
                                                  {"person_type", empty}, {"man_hours", Null}, {"pos", 1}};
        // A time row belongs to a workforce row, so its append needs one more argument. The 12
        // must come back in workforce_id; no such workforce row exists, and the append does not
        // require one.
        const Append timeRecording = [](VLXDocument *document, int entryId) {
            return document->appendEntryTimeRecording(entryId, 12);
        };
        QTest::newRow("time recording")
            << timeRecording << &VLXDocument::modelEntryTimeRecording << "entry_time_recording"
            << QVariantMap{{"workforce_id", 12}, {"person_count", 0}, {"person_type", empty}, {"time_from", Null},
                           {"time_to", Null},    {"breaks", Null},    {"hours", Null}};
        QTest::newRow("delay") << Append(&VLXDocument::appendEntryDelay) << &VLXDocument::modelEntryDelay
                               << "entry_progress"
                               << QVariantMap{
                                      {"type", 1}, {"description", empty}, {"company_id", Null}, {"date", Null}};
        QTest::newRow("obstruction") << Append(&VLXDocument::appendEntryObstruction)
                                     << &VLXDocument::modelEntryObstruction << "entry_progress"
                                     << QVariantMap{
                                            {"type", 2}, {"description", empty}, {"company_id", Null}, {"date", Null}};
        QTest::newRow("defect") << Append(&VLXDocument::appendEntryDfcy) << &VLXDocument::modelEntryDfcy
                                << "entry_progress"
                                << QVariantMap{
                                       {"type", 4}, {"description", empty}, {"company_id", Null}, {"date", Null}};
        QTest::newRow("acceptance") << Append(&VLXDocument::appendEntryAcceptance) << &VLXDocument::modelEntryAcceptance
                                    << "entry_progress"
                                    << QVariantMap{
                                           {"type", 3}, {"description", empty}, {"company_id", Null}, {"date", Null}};
        using PhotoAppend = int (VLXDocument::*)(int, const QDate &, const QString &, int);
        // Ordered by type, so that type 1 to 3 is found at index type - 1. A swapped pair here
        // would test one kind's append against the model of another.
        const struct {
            PhotoAppend append;
            Accessor accessor;
        } photos[] = {{&VLXDocument::appendEntryPhoto1, &VLXDocument::modelEntryPhoto1},
                      {&VLXDocument::appendEntryPhoto2, &VLXDocument::modelEntryPhoto2},
                      {&VLXDocument::appendEntryPhoto3, &VLXDocument::modelEntryPhoto3}};
        for (int type = 1; type <= 3; ++type) {
            // Copied into the lambda below by value, as the lambda runs long after this loop and
            // its variables are gone.
            const PhotoAppend append = photos[type - 1].append;
            QTest::addRow("photo %d", type)
                << Append([append](VLXDocument *document, int entryId) {
                       return (document->*append)(entryId, QDate(2024, 5, 6), QStringLiteral("Ansicht"), 0);
                   })
                << photos[type - 1].accessor << "entry_photo"
                << QVariantMap{
                       {"pos", 1},         {"type", type},       {"photo_image_id", Null}, {"caption", "Ansicht"},
                       {"comment", empty}, {"company_id", Null}, {"date", "2024-05-06"}};
        }
        QTest::newRow("directive") << Append(&VLXDocument::appendEntryDirective) << &VLXDocument::modelEntryDirective
                                   << "entry_task"
                                   << QVariantMap{{"type", 1}, {"description", empty}, {"company_id", Null}};
        QTest::newRow("additional service")
            << Append(&VLXDocument::appendEntryAuxiliaryservice) << &VLXDocument::modelEntryAuxiliaryservice
            << "entry_task" << QVariantMap{{"type", 2}, {"description", empty}, {"company_id", Null}};
        // Both times start at the moment of appending, while company_id, location and kks stay
        // NULL. Time rows and equipment, by contrast, start with NULL in their time fields.
        QTest::newRow("construction measure")
            << Append(&VLXDocument::appendEntryConstructionmeasure) << &VLXDocument::modelEntryConstructionmeasure
            << "entry_constructionmeasure" << QVariantMap{{"description", empty}, {"timefrom", Now},  {"timeto", Now},
                                                          {"company_id", Null},   {"location", Null}, {"kks", Null}};
        // The two numbers differ: quantity starts as NULL, material_temperature as 0. The text
        // fields start empty and not NULL.
        QTest::newRow("construction material")
            << Append(&VLXDocument::appendEntryConstructionmaterial) << &VLXDocument::modelEntryConstructionmaterial
            << "entry_constructionmaterial"
            << QVariantMap{{"material", empty},   {"quantity", Null},   {"unit", empty},
                           {"process", empty},    {"company_id", Null}, {"material_temperature", 0},
                           {"conditions", empty}, {"workflow", empty},  {"note", empty},
                           {"document", empty}};
        QTest::newRow("scheduled delivery")
            << Append(&VLXDocument::appendEntryScheduleddelivery) << &VLXDocument::modelEntryScheduleddelivery
            << "entry_scheduleddelivery"
            << QVariantMap{{"deliverynumber", empty}, {"deliveryindex", empty}, {"deliverydate", Today},
                           {"company_id", Null},      {"comment", empty},       {"document", empty}};
        QTest::newRow("telephone note") << Append(&VLXDocument::appendEntryTelephoneNotice)
                                        << &VLXDocument::modelEntryTelephoneNotice << "entry_telephone_notice"
                                        << QVariantMap{{"description", empty}, {"company_id", Null}, {"time", Now}};
        QTest::newRow("concern") << Append(&VLXDocument::appendEntryConcern) << &VLXDocument::modelEntryConcern
                                 << "entry_concern" << QVariantMap{{"description", empty}, {"company_id", Null}};
        QTest::newRow("equipment")
            << Append(&VLXDocument::appendEntryEquipment) << &VLXDocument::modelEntryEquipment << "entry_equipment"
            << QVariantMap{{"equipment", empty},     {"operating_zone", empty},   {"company_id", Null},
                           {"entry_time", Null},     {"exit_time", Null},         {"operating_time", Null},
                           {"downtime", Null},       {"downtime_reasons", empty}, {"comment", empty}};
    }

    void appendedRowDefaults()
    {
        QFETCH(Append, append);
        QFETCH(Accessor, accessor);
        QFETCH(QString, table);
        QFETCH(QVariantMap, expected);

        const QTime now = QTime::currentTime();
        // The file stores times as HH:mm:ss. Without cutting off the milliseconds, a row appended
        // at 10:15:30.800 would be read back as 10:15:30 and seem older than the start of the
        // test.
        const QTime before(now.hour(), now.minute(), now.second());
        // An append returns the index of the new row in the report's model, so the first gives 0
        // and the second 1.
        QCOMPARE(append(m_document, 1), 0);
        QCOMPARE(append(m_document, 1), 1);
        // Appending never submits.
        QCOMPARE(queryValue(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QVariant(0));

        // Consecutive rows with consecutive ids, in the report's model of the kind.
        VLXSqlTableModel *model = (m_document->*accessor)(1);
        QCOMPARE(rowCountFetched(model), 2);
        const int firstId = model->value(0, QStringLiteral("id")).toInt();
        QVERIFY(firstId > 0);
        // Ids are handed out one after the other even while the earlier row is still unsubmitted,
        // so the second append cannot get the id of the first.
        QCOMPARE(model->value(1, QStringLiteral("id")).toInt(), firstId + 1);
        QVERIFY(model->submitAllLogged());

        const ProjectFileReader reader(saveAndClose());
        // Taken after saving, as the upper bound for the stored times. It needs no cutting, since
        // the stored time has been cut down already.
        const QTime after = QTime::currentTime();
        QCOMPARE(reader.column(QStringLiteral("SELECT entry_id FROM %1 ORDER BY id").arg(table)), QVariantList({1, 1}));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // The two-argument arg fills in field and table in one step, and the following arg
            // puts the id into the remaining %3. Only the first of the two rows is read, as later
            // rows may differ, for example in pos.
            const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE id = %3").arg(it.key(), table).arg(firstId);
            const QVariant stored = reader.value(select);
            if (it.value() == Null) {
                QVERIFY2(stored.isNull(), qPrintable(it.key()));
            } else if (it.value() == Today) {
                QCOMPARE(stored.toString(), QDate::currentDate().toString(Qt::ISODate));
            } else if (it.value() == Now) {
                const QTime time = QTime::fromString(stored.toString(), QStringLiteral("HH:mm:ss"));
                QVERIFY2(time.isValid() && time >= before && time <= after,
                         qPrintable(stored.toString()));
            } else {
                // NULL must be ruled out first: as a string it is empty too and would pass the
                // comparison below wherever an empty text is expected.
                QVERIFY2(!stored.isNull(), qPrintable(it.key()));
                // Compared as text, so an expected 0 matches a stored 0 and a date matches its ISO
                // form without regard to the column type SQLite reports.
                QCOMPARE(stored.toString(), it.value().toString());
            }
        }
    }

    void workforcePositionFollowsTheLargest()
    {
        // In report 1 the largest position, 5, is neither in the last row nor equal to the number
        // of rows. The 9 belongs to report 2 and must not have any influence on report 1.
        projectfixture::insertRows(
            m_document, "entry_workforce", {"id", "entry_id", "comment", "person_count", "person_type", "pos"},
            {{1, 1, "", 0, "", 1}, {2, 1, "", 0, "", 5}, {3, 1, "", 0, "", 2}, {4, 2, "", 0, "", 9}});
        QCOMPARE(m_document->appendEntryWorkforce(1), 3);
        QCOMPARE(m_document->appendEntryWorkforce(1), 4);
        VLXSqlTableModel *workforce = m_document->modelEntryWorkforce(1);
        // One more than the largest position, 5 + 1 = 6; counting the three rows would give 4. The
        // second append then gets 7, so it takes the unsubmitted row before it into account.
        QCOMPARE(workforce->value(3, QStringLiteral("pos")).toInt(), 6);
        QCOMPARE(workforce->value(4, QStringLiteral("pos")).toInt(), 7);
        // Ids run through the whole table and not per report: id 4 is taken by report 2, so the
        // new rows get 5 and 6.
        QCOMPARE(workforce->value(3, QStringLiteral("id")).toInt(), 5);
        QCOMPARE(workforce->value(4, QStringLiteral("id")).toInt(), 6);
        // In a report without workforce the new row is row 0 and positions start at 1.
        QCOMPARE(m_document->appendEntryWorkforce(3), 0);
        QCOMPARE(m_document->modelEntryWorkforce(3)->value(0, QStringLiteral("pos")).toInt(), 1);
    }

    void photoPositionAndImage()
    {
        // A photo counts the report's photos of its kind, whatever their positions.
        projectfixture::insertRows(m_document, "entry_photo",
                                   {"id", "entry_id", "pos", "type", "caption", "comment", "date"},
                                   {{1, 1, 1, 2, "", "", "2024-05-06"},
                                    {2, 1, 4, 2, "", "", "2024-05-06"},
                                    {3, 1, 1, 1, "", "", "2024-05-06"}});
        // Report 1 has two photos of type 2, so the new one is row 2 and gets position 2 + 1 = 3.
        // Going by the largest position, as the workforce does, would give 5. The photo of type 1
        // is not counted.
        QCOMPARE(m_document->appendEntryPhoto2(1, QDate(2024, 6, 1), QStringLiteral("Riss"), 0), 2);
        // Now three photos count, the unsubmitted one included, which gives position 4. The
        // picture id 7 is stored as it is, whereas the 0 before it becomes NULL.
        QCOMPARE(m_document->appendEntryPhoto2(1, QDate(2024, 6, 1), QStringLiteral("Fuge"), 7), 3);
        QVERIFY(m_document->modelEntryPhoto2(1)->submitAllLogged());

        const ProjectFileReader reader(saveAndClose());
        // ifnull makes a missing picture visible as text, as a NULL would turn the whole joined
        // string into NULL. The condition id > 3 leaves out the three rows inserted at the start.
        QCOMPARE(reader.column("SELECT pos || ' ' || caption || ' ' || ifnull(photo_image_id, 'NULL') FROM entry_photo "
                               "WHERE id > 3 ORDER BY id"),
                 QVariantList({"3 Riss NULL", "4 Fuge 7"}));
    }

    void appendFailsWithoutAnId()
    {
        // New ids depend on this table, so without it an append has to fail before its row is of
        // any use.
        projectfixture::execute(m_document, {"DROP TABLE id_generator"});
        // Failure is reported as -1, which cannot be mistaken for a row index as those start at 0.
        // The photo append, with its further arguments, keeps to the same rule.
        QCOMPARE(m_document->appendEntryAttendee(1), -1);
        QCOMPARE(m_document->appendEntryPhoto1(1, QDate(2024, 5, 6), QStringLiteral("Ansicht"), 3), -1);
        // The failed append leaves no half-filled row behind in the model, where a later submit
        // would try to write it.
        QCOMPARE(rowCountFetched(m_document->modelEntryAttendee(1)), 0);
    }
};

WL_TEST_MAIN(TestVLXDocumentEntryModels)
#include "tst_vlxdocument_entrymodels.moc"
