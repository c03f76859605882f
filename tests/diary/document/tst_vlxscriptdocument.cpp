/*
 * Exercises the scripting interface of a diary document by running small scripts in a
 * QScriptEngine and comparing the results with the document's own models, with SQL on its
 * connection and with a saved file. Before each test a new document registers its script object in
 * a new engine, and the scripts reach the tables through model wrappers. Appended or changed rows
 * stay pending in the models until a script calls submitAll(), so many tests look at the database
 * both before and after that call. The engine is released before the document is closed.
 */
#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
#include "diary/document/varianttoscriptvalue.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxscriptdocument.h"
#include "diary/document/vlxscriptsqltablemodel.h"
#include "diary/document/vlxsqltablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/testmain.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QScriptEngine>
#include <QScriptValueIterator>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTime>

#include <sqlite3.h>

#include <memory>

using projectfixture::queryValue;

namespace {

using ModelGetter = VLXSqlTableModel *(VLXDocument::*)(int);

// True while the document's connection is outside any transaction.
bool autocommit()
{
    // For SQLite the driver's handle is a QVariant holding a sqlite3 pointer, and data() gives the
    // address of that pointer, hence the double indirection. The variant is kept in a local
    // variable because data() points into it.
    const QVariant handle = VLXDocument::database().driver()->handle();
    return sqlite3_get_autocommit(*static_cast<sqlite3 *const *>(handle.data())) != 0;
}

// The invokable methods a class adds, as "result name(type parameter, ...)", in meta-object order.
QStringList invokables(const QMetaObject &metaObject)
{
    QStringList methods;
    // Starting at methodOffset() leaves out what QObject contributes, such as deleteLater().
    for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i) {
        const QMetaMethod method = metaObject.method(i);
        // Signals, slots and constructors have other method types; only Q_INVOKABLE functions
        // pass.
        if (method.methodType() != QMetaMethod::Method)
            continue;
        QStringList parameters;
        for (int p = 0; p < method.parameterCount(); ++p)
            parameters << QString::fromLatin1(method.parameterTypes().at(p) + ' ' + method.parameterNames().at(p));
        methods << QStringLiteral("%1 %2(%3)")
                       .arg(QString::fromLatin1(method.typeName()), QString::fromLatin1(method.name()),
                            parameters.join(QStringLiteral(", ")));
    }
    return methods;
}

// Lists the object's own properties, not those of its prototype. Sorting makes the result
// independent of the order in which the iterator visits them. An object without properties gives
// an empty list.
QStringList scriptKeys(const QScriptValue &object)
{
    QStringList keys;
    QScriptValueIterator it(object);
    while (it.hasNext()) {
        it.next();
        keys << it.name();
    }
    keys.sort();
    return keys;
}

} // namespace

// Lets the pointer to member function travel through a QVariant test column; the macro has to be
// used at global scope.
Q_DECLARE_METATYPE(ModelGetter)

class TestVLXScriptDocument : public QObject
{
    Q_OBJECT

private:
    // Shared by the whole run, unlike the document and the engine, so files written by one test
    // are still there for the next.
    QTemporaryDir m_dir;
    std::unique_ptr<VLXDocument> m_document;
    // Declared after the document so that it is also destroyed first, the order that cleanup() and
    // saveAndClose() follow by hand.
    std::unique_ptr<QScriptEngine> m_engine;
    // The default locale is global to the process, so the value found at the start is put back
    // after each test.
    QLocale m_previousLocale;

    // Evaluates a script in the engine; an exception fails the test.
    QScriptValue run(const QString &script)
    {
        const QScriptValue result = m_engine->evaluate(script);
        if (m_engine->hasUncaughtException()) {
            // qFail() records the failure but cannot leave the calling test, which goes on with
            // the exception object as its result. The exception is cleared so that the next script
            // does not report it again.
            QTest::qFail(qPrintable(QStringLiteral("script failed: ") + result.toString()), __FILE__, __LINE__);
            m_engine->clearExceptions();
        }
        return result;
    }

    // Fetches the object the way a script finds it, through the global "document" property; null
    // if that is not a VLXScriptDocument.
    VLXScriptDocument *scriptDocument() const
    {
        return qobject_cast<VLXScriptDocument *>(m_engine->globalObject().property("document").toQObject());
    }

    // A new document already contains one entry, and row 0 is that entry.
    int entryId() const
    {
        return m_document->modelEntryAll()->value(0, QStringLiteral("id")).toInt();
    }

    // Returns the path of the saved file, or an empty string if saving or closing fails;
    // saveDocument() reports success with 0. The engine is gone afterwards, so a test cannot call
    // run() after this.
    QString saveAndClose()
    {
        const QString file = m_dir.filePath(QStringLiteral("Haus.wl2"));
        m_engine.reset();
        if (m_document->saveDocument(file) != 0 || !m_document->closeDocument())
            return QString();
        return file;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // Taken after the application setup, so a locale chosen there is kept.
        m_previousLocale = QLocale();
    }

    void init()
    {
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->newDocument());
        m_engine = std::make_unique<QScriptEngine>();
        m_document->registerScriptObject(m_engine.get());
        // Scripts use this global as the entry argument, as in "document.modelEntryWorkforce(id)".
        m_engine->globalObject().setProperty(QStringLiteral("id"), entryId());
    }

    // QtTest calls this after a failed test too, so it has to cope with a half-finished state. The
    // document may already be closed by saveAndClose() or even destroyed, as in
    // tempFilesGoWithTheDocument(), hence both conditions before closing.
    void cleanup()
    {
        QLocale::setDefault(m_previousLocale);
        m_engine.reset();
        if (m_document && m_document->state_valid())
            m_document->closeDocument();
        m_document.reset();
    }

    void newDocumentAsScriptsSeeIt()
    {
        QCOMPARE(run("document.modelEntryAll().rowCount()").toInt32(), 1);
        const QScriptValue date = run("document.modelEntryAll().data(0, 'inspection_date')");
        // Dates reach scripts as ISO text, not as script Date objects; the pattern checks the form
        // without depending on the current day.
        QVERIFY(date.isString());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(date.toString()).hasMatch());
        QVERIFY(run("document.modelEntryAll().data(0, 'persistent_document')").isNull());
        QCOMPARE(run("document.getphotoAlbumDir()").toString(), QString(""));
        // The text comparison alone is not enough: this makes sure that an unset folder is an
        // empty string and not null or undefined.
        QVERIFY(run("document.getphotoAlbumDir()").isString());
        m_document->setPhotoAlbumDir(QStringLiteral("fotos_images"));
        QCOMPARE(run("document.getphotoAlbumDir()").toString(), QStringLiteral("fotos_images"));
        const QScriptValue reverted = run("document.modelEntryAll().revertAll()");
        QVERIFY(reverted.isBool() && reverted.toBool());
        QCOMPARE(scriptKeys(run("document.getImageMetadata(999)")), QStringList());
        // An unknown image gives an object without properties, so a script can read a member of it
        // without an exception.
        QVERIFY(run("document.getImageMetadata(999)").isObject());

        // Empty text stays an empty string, numbers are numbers.
        QVERIFY(run("var c = document.modelCompany1(); var r = document.appendCompany1();"
                    "c.data(r, 'firstname') === '' && c.data(r, 'type') === ''")
                    .toBool());
        // Without the strict comparison an id delivered as text would go unnoticed, since script
        // code converts it silently.
        QVERIFY(run("typeof document.modelEntryAll().data(0, 'id') === 'number'").toBool());
    }

    void valuesReadFromTheFile()
    {
        // Times come back from the file with milliseconds; scripts see them to the second.
        projectfixture::insertRows(m_document.get(), QStringLiteral("entry_time_recording"),
                                   {"id", "entry_id", "workforce_id", "person_count", "person_type", "time_from",
                                    "time_to", "breaks", "hours"},
                                   {{7, entryId(), 0, 2, "Maurer", "07:00:00.000", QVariant(), 30, 7.5}});
        // The inserted row has id 7 but is row 0. So dataById(7) finds it while dataById(8) gives
        // null, as do row 5 and the unknown field "nope". The unset end time is null too, not an
        // empty string.
        run("var t = document.modelEntryTimeRecording(id);");
        QCOMPARE(run("t.data(0, 'time_from')").toString(), QStringLiteral("07:00:00"));
        QVERIFY(run("t.data(0, 'time_to') === null").toBool());
        QVERIFY(run("t.data(0, 'hours') === 7.5 && t.data(0, 'person_count') === 2").toBool());
        QCOMPARE(run("t.dataById(7, 'person_type')").toString(), QStringLiteral("Maurer"));
        QVERIFY(run("t.dataById(8, 'person_type') === null").toBool());
        QVERIFY(run("t.data(5, 'person_type') === null && t.data(0, 'nope') === null").toBool());
    }

    // "type" selects the checks in the test function; "expected" is ignored for the null rows.
    void variantToScriptValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("invalid") << QVariant() << "null" << QVariant();
        // A QVariant of this kind has a type but no value. It must become null like an invalid
        // one, whereas the empty but non-null text further down stays a string.
        QTest::newRow("null text") << QVariant(QVariant::String) << "null" << QVariant();
        QTest::newRow("null number") << QVariant(QVariant::Int) << "null" << QVariant();
        QTest::newRow("null date") << QVariant(QVariant::Date) << "null" << QVariant();
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << "string" << QVariant("");
        QTest::newRow("bool") << QVariant(true) << "boolean" << QVariant(true);
        QTest::newRow("int") << QVariant(-7) << "number" << QVariant(-7.0);
        QTest::newRow("64-bit") << QVariant(qlonglong(42)) << "number" << QVariant(42.0);
        // 0x100000005 is 4294967296 + 5; only the low 32 bits are kept, which leaves 5.
        QTest::newRow("64-bit cut to 32 bits") << QVariant(qlonglong(0x100000005LL)) << "number" << QVariant(5.0);
        // 4294967295 has all low 32 bits set, and read as a signed 32-bit number that is -1.
        QTest::newRow("64-bit wraps") << QVariant(qlonglong(4294967295LL)) << "number" << QVariant(-1.0);
        // 4000000000 is above the largest signed 32-bit number, 2147483647, so unsigned values
        // must not take the path of the signed ones.
        QTest::newRow("unsigned") << QVariant(4000000000u) << "number" << QVariant(4000000000.0);
        QTest::newRow("double") << QVariant(12.25) << "number" << QVariant(12.25);
        QTest::newRow("text") << QVariant(QStringLiteral("Maurer")) << "string" << QVariant("Maurer");
        QTest::newRow("date") << QVariant(QDate(2024, 5, 6)) << "string" << QVariant("2024-05-06");
        QTest::newRow("time with milliseconds") << QVariant(QTime(7, 5, 9, 123)) << "string" << QVariant("07:05:09");
        // The text carries neither milliseconds nor a "Z", so a script cannot tell that the time
        // was UTC.
        QTest::newRow("date-time in UTC") << QVariant(QDateTime(QDate(2024, 5, 6), QTime(7, 5, 9, 123), Qt::UTC))
                                          << "string" << QVariant("2024-05-06T07:05:09");
        // The largest unsigned 64-bit number has no exact double, and as text every digit
        // survives.
        QTest::newRow("unsigned 64-bit") << QVariant(qulonglong(18446744073709551615ULL)) << "string"
                                         << QVariant("18446744073709551615");
        QTest::newRow("char") << QVariant(QChar('x')) << "string" << QVariant("x");
        QTest::newRow("byte array") << QVariant(QByteArray("abc")) << "string" << QVariant("abc");
    }

    void variantToScriptValue()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, type);
        QFETCH(QVariant, expected);

        // The leading "::" is needed because the test function hides the free function of the same
        // name.
        const QScriptValue result = ::variantToScriptValue(m_engine.get(), value);
        // A null script value need not belong to an engine, so only the other kinds are held to
        // this one.
        QVERIFY(result.engine() == m_engine.get() || result.isNull());
        if (type == QLatin1String("null")) {
            QVERIFY(result.isNull());
        } else if (type == QLatin1String("boolean")) {
            QVERIFY(result.isBool());
            QCOMPARE(result.toBool(), expected.toBool());
        } else if (type == QLatin1String("number")) {
            QVERIFY(result.isNumber());
            QCOMPARE(result.toNumber(), expected.toDouble());
        } else {
            QVERIFY(result.isString());
            QCOMPARE(result.toString(), expected.toString());
        }
    }

    // Exchange scripts read a long text whole; print scripts get the part a printout prints.
    void longTextReachesPrintScriptsInPart()
    {
        // 15 characters repeated 20000 times make a text of 300000 characters.
        const QString text = QStringLiteral("Leistungsstand ").repeated(20000);
        QCOMPARE(::variantToScriptValue(m_engine.get(), text).toString(), text);
        QScriptEngine printing;
        // The mark belongs to one engine: the same text converted for the unmarked m_engine above
        // comes out whole.
        markPrintingEngine(&printing);
        QCOMPARE(::variantToScriptValue(&printing, text).toString(), LongText::printed(text));
        QCOMPARE(::variantToScriptValue(&printing, QStringLiteral("Maurer")).toString(), QStringLiteral("Maurer"));
    }

    void wrappersAreNewObjectsOverOneModel()
    {
        // Counted beforehand so that wrappers made earlier do not matter, only the increase.
        const int before = scriptDocument()->findChildren<VLXScriptSqlTableModel *>().size();
        run("var a = document.modelEntryWorkforce(id); var b = document.modelEntryWorkforce(id);"
            "var r = document.appendEntryWorkforce(id);");
        // Each modelEntryWorkforce() call adds one wrapper as a child of the script document; the
        // append adds none.
        QCOMPARE(scriptDocument()->findChildren<VLXScriptSqlTableModel *>().size(), before + 2);
        QVERIFY(run("a !== b").toBool());
        // Written through one wrapper and read through the other: both stand on the same model, so
        // the change shows before anything is submitted.
        QVERIFY(run("a.setData(r, 'comment', 'Rohbau')").toBool());
        QCOMPARE(run("b.data(r, 'comment')").toString(), QStringLiteral("Rohbau"));

        // Pending until a wrapper submits; revertAll takes pending rows back.
        QCOMPARE(queryValue("SELECT count(*) FROM entry_workforce").toInt(), 0);
        // Submitting through b also saves what was set through a, because the pending changes
        // belong to the model.
        QVERIFY(run("b.submitAll()").toBool());
        QCOMPARE(queryValue("SELECT comment FROM entry_workforce").toString(), QStringLiteral("Rohbau"));
        run("var s = document.appendEntryWorkforce(id);");
        // One submitted row plus the pending one. The revert through a removes only the pending
        // row, also as seen from b.
        QCOMPARE(run("a.rowCount()").toInt32(), 2);
        QVERIFY(run("a.revertAll()").toBool());
        QCOMPARE(run("b.rowCount()").toInt32(), 1);
        QCOMPARE(queryValue("SELECT count(*) FROM entry_workforce").toInt(), 1);
    }

    // Covers access by row and by id on a submitted row. An unknown id or field gives -1 in a
    // lookup, and writes to an unknown field, a row out of range or an unknown id return false
    // instead of throwing.
    void wrapperLookupsAndWrites()
    {
        run("var w = document.modelEntryWorkforce(id); var r = document.appendEntryWorkforce(id); w.submitAll();"
            "var wid = w.data(r, 'id');");
        QCOMPARE(run("w.rowById(wid)").toInt32(), 0);
        QCOMPARE(run("w.rowById(wid + 1000)").toInt32(), -1);
        QCOMPARE(run("w.fieldIndex('comment')").toInt32(), m_document->modelEntryWorkforce(entryId())->fieldIndex("comment"));
        QCOMPARE(run("w.fieldIndex('nope')").toInt32(), -1);

        QVERIFY(run("w.setDataById(wid, 'person_count', 4)").toBool());
        QVERIFY(run("w.dataById(wid, 'person_count') === 4").toBool());
        QVERIFY(run("w.setData(0, 'man_hours', 12.5) && w.data(0, 'man_hours') === 12.5").toBool());
        QVERIFY(!run("w.setData(0, 'nope', 1)").toBool());
        QVERIFY(!run("w.setData(5, 'comment', 'x')").toBool());
        QVERIFY(!run("w.setDataById(wid + 1000, 'comment', 'x')").toBool());
        QVERIFY(run("w.submitAll()").toBool());
        // Both fields are joined in SQL so that one comparison covers the write by id and the
        // write by row.
        QCOMPARE(queryValue("SELECT person_count || ' ' || man_hours FROM entry_workforce").toString(),
                 QStringLiteral("4 12.5"));
    }

    // The document deletes its models on every save and close; a script that still holds a wrapper reads
    // nothing from it instead of a deleted model.
    void wrapperOutlivesItsModel()
    {
        run("var w = document.modelEntryWorkforce(id); document.appendEntryWorkforce(id);");
        QCOMPARE(run("w.rowCount()").toInt32(), 1);
        m_document->deleteModels();
        // With the model gone each call has a neutral result: 0 rows, -1 for lookups, null for
        // data and false for writes.
        QVERIFY(run("w.rowCount() === 0 && w.rowById(1) === -1 && w.fieldIndex('comment') === -1").toBool());
        QVERIFY(run("w.data(0, 'comment') === null && w.dataById(1, 'comment') === null").toBool());
        QVERIFY(run("!w.setData(0, 'comment', 'x') && !w.setDataById(1, 'comment', 'x')").toBool());
        // The two differ on purpose here: submitAll() reports false without a model, while
        // revertAll() still reports true.
        QVERIFY(run("!w.submitAll() && w.revertAll()").toBool());
        // A wrapper requested while the document has no models is an object as well, so the script
        // can call it and gets the same neutral results.
        QVERIFY(run("var meta = document.modelMeta(); meta.rowCount() === 0 && !meta.submitAll()").toBool());
        // The models are created again, and a wrapper requested from now on reads rows.
        m_document->createModels();
        QVERIFY(run("document.modelMeta().rowCount() > 0").toBool());
    }

    // "append" and "model" are pieces of script source, while "getter" reaches the same model from
    // C++. A "type" of 0 means that the column is not checked; a defect, for example, must carry
    // 4.
    void appendsReachTheirModels_data()
    {
        QTest::addColumn<QString>("append");
        QTest::addColumn<QString>("model");
        QTest::addColumn<ModelGetter>("getter");
        QTest::addColumn<int>("type");

        QTest::newRow("attendee") << "appendEntryAttendee(id)" << "modelEntryAttendee" << &VLXDocument::modelEntryAttendee << 0;
        QTest::newRow("workforce") << "appendEntryWorkforce(id)" << "modelEntryWorkforce" << &VLXDocument::modelEntryWorkforce << 0;
        // The second argument is a workforce id. No workforce row 9 is created here, and the
        // append and the submit must work all the same.
        QTest::newRow("time recording") << "appendEntryTimeRecording(id, 9)" << "modelEntryTimeRecording"
                                        << &VLXDocument::modelEntryTimeRecording << 0;
        QTest::newRow("delay") << "appendEntryDelay(id)" << "modelEntryDelay" << &VLXDocument::modelEntryDelay << 1;
        QTest::newRow("obstruction") << "appendEntryObstruction(id)" << "modelEntryObstruction"
                                     << &VLXDocument::modelEntryObstruction << 2;
        QTest::newRow("defect") << "appendEntryDfcy(id)" << "modelEntryDfcy" << &VLXDocument::modelEntryDfcy << 4;
        QTest::newRow("acceptance") << "appendEntryAcceptance(id)" << "modelEntryAcceptance"
                                    << &VLXDocument::modelEntryAcceptance << 3;
        QTest::newRow("photo 1") << "appendEntryPhoto1(id, 'Ansicht', 0)" << "modelEntryPhoto1"
                                 << &VLXDocument::modelEntryPhoto1 << 1;
        QTest::newRow("photo 2") << "appendEntryPhoto2(id, 'Ansicht', 0)" << "modelEntryPhoto2"
                                 << &VLXDocument::modelEntryPhoto2 << 2;
        QTest::newRow("photo 3") << "appendEntryPhoto3(id, 'Ansicht', 0)" << "modelEntryPhoto3"
                                 << &VLXDocument::modelEntryPhoto3 << 3;
        QTest::newRow("directive") << "appendEntryDirective(id)" << "modelEntryDirective"
                                   << &VLXDocument::modelEntryDirective << 1;
        QTest::newRow("additional service") << "appendEntryAuxiliaryservice(id)" << "modelEntryAuxiliaryservice"
                                            << &VLXDocument::modelEntryAuxiliaryservice << 2;
        QTest::newRow("measure") << "appendEntryConstructionmeasure(id)" << "modelEntryConstructionmeasure"
                                 << &VLXDocument::modelEntryConstructionmeasure << 0;
        QTest::newRow("material") << "appendEntryConstructionmaterial(id)" << "modelEntryConstructionmaterial"
                                  << &VLXDocument::modelEntryConstructionmaterial << 0;
        QTest::newRow("delivery") << "appendEntryScheduleddelivery(id)" << "modelEntryScheduleddelivery"
                                  << &VLXDocument::modelEntryScheduleddelivery << 0;
        QTest::newRow("telephone") << "appendEntryTelephoneNotice(id)" << "modelEntryTelephoneNotice"
                                   << &VLXDocument::modelEntryTelephoneNotice << 0;
        QTest::newRow("concern") << "appendEntryConcern(id)" << "modelEntryConcern" << &VLXDocument::modelEntryConcern << 0;
        QTest::newRow("equipment") << "appendEntryEquipment(id)" << "modelEntryEquipment"
                                   << &VLXDocument::modelEntryEquipment << 0;
    }

    // Takes every append function through the same steps: the new row appears in the wrapper and
    // in the document's model, carries the entry's id, and is counted in the table only after
    // submitAll().
    void appendsReachTheirModels()
    {
        QFETCH(QString, append);
        QFETCH(QString, model);
        QFETCH(ModelGetter, getter);
        QFETCH(int, type);

        // The wrapper is taken before the append, so it has to notice a row added later. For
        // "delay" the script is "var m = document.modelEntryDelay(id); var row =
        // document.appendEntryDelay(id);".
        run(QStringLiteral("var m = document.%1(id); var row = document.%2;").arg(model, append));
        const int row = run("row").toInt32();
        QCOMPARE(row, 0);
        // Calls the getter through the member pointer, with the same entry id the script used.
        VLXSqlTableModel *documentModel = (m_document.get()->*getter)(entryId());
        QCOMPARE(rowCountFetched(documentModel), 1);
        QCOMPARE(run("m.rowCount()").toInt32(), 1);
        QCOMPARE(run("m.data(row, 'entry_id')").toInt32(), entryId());
        QCOMPARE(run("m.data(row, 'id')").toInt32(), documentModel->value(row, QStringLiteral("id")).toInt());
        if (type != 0)
            QCOMPARE(run("m.data(row, 'type')").toInt32(), type);
        // Nothing reaches the file before the script submits.
        QCOMPARE(queryValue(QStringLiteral("SELECT count(*) FROM %1").arg(documentModel->tableName())).toInt(), 0);
        QVERIFY(run("m.submitAll()").toBool());
        QCOMPARE(queryValue(QStringLiteral("SELECT count(*) FROM %1").arg(documentModel->tableName())).toInt(), 1);
    }

    void projectAppendsAndPhotoDetails()
    {
        // 17 only has to arrive in the row; no image with that id is created in this test.
        run("var p = document.modelEntryPhoto1(id); var r = document.appendEntryPhoto1(id, 'Ansicht', 17);");
        QCOMPARE(run("p.data(r, 'date')").toString(), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(run("p.data(r, 'caption')").toString(), QStringLiteral("Ansicht"));
        QCOMPARE(run("p.data(r, 'photo_image_id')").toInt32(), 17);
        // The first photo of an entry gets position 1, not 0.
        QCOMPARE(run("p.data(r, 'pos')").toInt32(), 1);

        const int company = run("document.appendCompany2()").toInt32();
        // Append functions return the index of the new row. It is compared with the row count and
        // not with a fixed number, so companies already present do not matter.
        QCOMPARE(company, rowCountFetched(m_document->modelCompany2()) - 1);
        QCOMPARE(run("document.modelCompany2().data(document.modelCompany2().rowCount() - 1, 'category')").toInt32(), 2);
        // The new document's entry is row 0, so the appended one is row 1.
        QCOMPARE(run("document.appendEntry()").toInt32(), 1);
        QCOMPARE(run("document.modelEntryAll().rowCount()").toInt32(), 2);
        QVERIFY(run("document.modelMeta().rowCount() > 0 && document.modelVlx().rowCount() === 1").toBool());
        // Goes from row 0 to its id and back through rowById(), which must end at the same key.
        QCOMPARE(run("var meta = document.modelMeta(); meta.data(meta.rowById(meta.data(0, 'id')), 'key')").toString(),
                 m_document->modelMeta()->value(0, QStringLiteral("key")).toString());
    }

    void images()
    {
        QImage image(QSize(40, 30), QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString picture = m_dir.filePath(QStringLiteral("probe.png"));
        QVERIFY(image.save(picture));
        // Handing the path over as a global variable avoids quoting it inside script source.
        m_engine->globalObject().setProperty(QStringLiteral("picture"), picture);

        // The closing "image" makes the id the result of the script, and the variable stays
        // available to the later scripts.
        const int image_id = run("var image = document.createImage(picture); image").toInt32();
        QVERIFY(image_id > 0);
        QCOMPARE(scriptKeys(run("document.getImageMetadata(image)")),
                 QStringList({"image_ct", "image_height", "image_width", "thumbnail_ct", "thumbnail_height",
                              "thumbnail_width"}));
        // The source is a PNG, yet the stored picture is reported as JPEG.
        QCOMPARE(run("document.getImageMetadata(image).image_ct").toString(), QStringLiteral("image/jpeg"));

        const QString path = run("document.getImagePath(image)").toString();
        const QString thumbnail = run("document.getImageThumbnailPath(image)").toString();
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(thumbnail));
        QVERIFY(path != thumbnail);
        // The upload variants return just the file name of the path above, without its folder.
        QCOMPARE(run("document.getImagePath4Upload(image)").toString(), QFileInfo(path).fileName());
        QCOMPARE(run("document.getImageThumbnailPath4Upload(image)").toString(), QFileInfo(thumbnail).fileName());

        QVERIFY(run("document.deleteImage(image)").toBool());
        QCOMPARE(scriptKeys(run("document.getImageMetadata(image)")), QStringList());
        // -1 is the failure result of createImage() for a file that does not exist; valid ids are
        // above 0.
        QCOMPARE(run("document.createImage(picture + '.missing')").toInt32(), -1);
        QCOMPARE(run("document.getImagePath(image + 1000)").toString(), QString(""));
    }

    // Follows names from getFreeTempFile() through the life of the document. Only the name is
    // handed out, so the test creates the file itself to have something the document must remove.
    void tempFilesGoWithTheDocument()
    {
        const QString name = run("document.getFreeTempFile('pdf')").toString();
        QVERIFY(name.endsWith(QLatin1String(".pdf")));
        QVERIFY(!QFileInfo::exists(name));
        QCOMPARE(m_document->lastTempFile(), name);
        const QString last = run("document.getFreeTempFile('htm')").toString();
        QVERIFY(name != last);
        QCOMPARE(m_document->lastTempFile(), last);
        // Registering a name by hand does not change what lastTempFile() returns; that stays the
        // last name handed out.
        m_document->registerTempFile(QStringLiteral("tmp"));
        QCOMPARE(m_document->lastTempFile(), last);
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_engine.reset();
        m_document->closeDocument();
        // The last name can still be read after closing, and the file is looked for only once the
        // document object is destroyed.
        QCOMPARE(m_document->lastTempFile(), last);
        m_document.reset();
        QVERIFY(!QFileInfo::exists(name));
    }

    void transactionsNestWithTheDocument()
    {
        QVERIFY(autocommit());
        // Two begins need two ends: the first end leaves the transaction open and only the second
        // brings the connection back to autocommit.
        run("document.beginTransaction(); document.beginTransaction();");
        QVERIFY(!autocommit());
        run("document.endTransaction();");
        QVERIFY(!autocommit());
        run("document.endTransaction();");
        QVERIFY(autocommit());
        // An end without a begin is passed over; the next pair still reaches the file.
        run("document.endTransaction(); document.beginTransaction();");
        // If the stray end had lowered the nesting depth below zero, this begin would only have
        // raised it to zero and no transaction would be open.
        QVERIFY(!autocommit());
        run("document.endTransaction();");
        QVERIFY(autocommit());
    }

    // "argument" is script source, so '12.5' with quotes is a string and 3 without them a number.
    // Text is read with a decimal point even though the output uses the German comma.
    void number2Locale_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");

        QTest::newRow("text of a number") << "'12.5'" << "12,50";
        QTest::newRow("number") << "3" << "3,00";
        // 0.126 rounds to 0.13; the added 0.001 keeps the value away from the exact half.
        QTest::newRow("rounded") << "0.125 + 0.001" << "0,13";
        QTest::newRow("thousands") << "'1234.567'" << "1.234,57";
        QTest::newRow("negative") << "-2.5" << "-2,50";
        QTest::newRow("not a number") << "'x'" << "0,00";
        QTest::newRow("empty") << "''" << "0,00";
        QTest::newRow("null") << "null" << "0,00";
    }

    void number2Locale()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);

        // Set in each data row because cleanup() puts the earlier locale back after every one.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(run(QStringLiteral("document.number2Locale(%1)").arg(argument)).toString(), expected);
    }

    void number2LocaleFollowsTheDefaultLocale()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The first comparison ties the result to the current default locale, the second to a
        // fixed text, so an error common to both sides would still show.
        QCOMPARE(run("document.number2Locale('12.5')").toString(), QLocale().toString(12.5, 'f', 2));
        QCOMPARE(run("document.number2Locale('12.5')").toString(), QStringLiteral("12.50"));
    }

    // An import for one workforce row takes three pairs of count and type. It adds time recording
    // rows that point to the workforce row and writes the sum and the list of types into that row,
    // all of it pending in the two models.
    void pocketPcImport()
    {
        run("var w = document.modelEntryWorkforce(id); var t = document.modelEntryTimeRecording(id);"
            "document.appendEntryWorkforce(id); w.submitAll(); var wid = w.data(0, 'id');");
        const int workforceId = run("wid").toInt32();
        QVERIFY(workforceId > 0);

        // Pairs 3 Maurer, 0 Helfer, 2 Maurer: the zero count gets no time row, so two rows remain.
        // The sum is 3 + 0 + 2 = 5, and the types are "Maurer, Helfer", since Helfer is still
        // listed and the repeated Maurer is not.
        run("document.setTimeRecordingData4PocketPcImport(id, 0, 3, 'Maurer', 0, 'Helfer', 2, 'Maurer')");
        QCOMPARE(run("t.rowCount()").toInt32(), 2);
        QCOMPARE(run("[t.data(0, 'person_count'), t.data(0, 'person_type'), t.data(0, 'workforce_id'),"
                     " t.data(1, 'person_count'), t.data(1, 'person_type'), t.data(1, 'workforce_id')].join('|')")
                     .toString(),
                 QStringLiteral("3|Maurer|%1|2|Maurer|%1").arg(workforceId));
        QCOMPARE(run("w.data(0, 'person_count')").toInt32(), 5);
        QCOMPARE(run("w.data(0, 'person_type')").toString(), QStringLiteral("Maurer, Helfer"));

        // The file is untouched until the script submits.
        QCOMPARE(queryValue("SELECT count(*) FROM entry_time_recording").toInt(), 0);
        // In SQL, joining with NULL gives NULL, so "0|" also shows that the type was submitted as
        // empty text.
        QCOMPARE(queryValue("SELECT person_count || '|' || person_type FROM entry_workforce").toString(),
                 QStringLiteral("0|"));
        // The import touches two models, and each has to be submitted through its own wrapper.
        QVERIFY(run("w.submitAll() && t.submitAll()").toBool());

        // From here on the data comes from the saved and closed file, no longer from the
        // document's connection.
        const ProjectFileReader reader(saveAndClose());
        QCOMPARE(reader.value("SELECT person_count || '|' || person_type FROM entry_workforce").toString(),
                 QStringLiteral("5|Maurer, Helfer"));
        QCOMPARE(reader.column("SELECT person_count || '|' || person_type || '|' || workforce_id "
                               "FROM entry_time_recording ORDER BY id"),
                 QVariantList({QStringLiteral("3|Maurer|%1").arg(workforceId),
                               QStringLiteral("2|Maurer|%1").arg(workforceId)}));
    }

    void pocketPcPersonTypes_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QStringList>("timeRows");

        // Each pair gives one time row, written as "count type", and the sum is 1 + 2 + 3 = 6.
        QTest::newRow("all three") << "1, 'A', 2, 'B', 3, 'C'" << 6 << "A, B, C" << QStringList({"1 A", "2 B", "3 C"});
        // Repeats are dropped only from the list of types; the counts still add up to 3 and there
        // are three time rows.
        QTest::newRow("repeats dropped") << "1, 'A', 1, 'A', 1, 'A'" << 3 << "A" << QStringList({"1 A", "1 A", "1 A"});
        QTest::newRow("third repeats the second") << "1, 'A', 1, 'B', 1, 'B'" << 3 << "A, B"
                                                  << QStringList({"1 A", "1 B", "1 B"});
        // An empty type is left out of the list together with its comma, so the result is "B" and
        // not ", B".
        QTest::newRow("empty first") << "0, '', 2, 'B', 0, ''" << 2 << "B" << QStringList({"2 B"});
        QTest::newRow("empty second") << "1, 'A', 0, '', 4, 'C'" << 5 << "A, C" << QStringList({"1 A", "4 C"});
        // The sum is -1 + 3 + 0 = 2 and all three types are listed, but only the positive count
        // gets a time row.
        QTest::newRow("negative count counts") << "-1, 'A', 3, 'B', 0, 'C'" << 2 << "A, B, C" << QStringList({"3 B"});
        QTest::newRow("nothing") << "0, '', 0, '', 0, ''" << 0 << "" << QStringList();
    }

    void pocketPcPersonTypes()
    {
        QFETCH(QString, arguments);
        QFETCH(int, total);
        QFETCH(QString, types);
        QFETCH(QStringList, timeRows);

        // Two workforce rows are made and the import goes to row 1, so that a wrong use of the row
        // argument would show in row 0.
        run("var w = document.modelEntryWorkforce(id); var t = document.modelEntryTimeRecording(id);"
            "document.appendEntryWorkforce(id); document.appendEntryWorkforce(id); w.submitAll();");
        run(QStringLiteral("document.setTimeRecordingData4PocketPcImport(id, 1, %1)").arg(arguments));
        QCOMPARE(run("w.data(1, 'person_count')").toInt32(), total);
        QCOMPARE(run("w.data(1, 'person_type')").toString(), types);
        QCOMPARE(run("w.data(0, 'person_count')").toInt32(), 0);
        QStringList rows;
        for (int row = 0; row < run("t.rowCount()").toInt32(); ++row)
            rows << run(QStringLiteral("t.data(%1, 'person_count') + ' ' + t.data(%1, 'person_type')").arg(row)).toString();
        // The order is compared too: time rows come in the order of the pairs.
        QCOMPARE(rows, timeRows);
    }

    // Pins the names, parameter names, types and order of everything scripts can call. Adding,
    // renaming or moving an invokable method makes this fail until the expected list is changed
    // with it.
    void metaObjects()
    {
        // The order follows the declarations in the class, because the lists below are built from
        // it and compared in meta-object order.
        const QStringList entryModels = {"Attendee", "Workforce", "TimeRecording", "Delay", "Obstruction", "Dfcy",
                                         "Acceptance", "Photo1", "Photo2", "Photo3", "Directive",
                                         "Auxiliaryservice", "Constructionmeasure", "Constructionmaterial",
                                         "Scheduleddelivery", "TelephoneNotice", "Concern", "Equipment"};
        QStringList expected = {
            "int createImage(QString imagepath)",
            "bool deleteImage(int id)",
            "QVariantMap getImageMetadata(int id)",
            "QString getImagePath(int id)",
            "QString getImagePath4Upload(int id)",
            "QString getphotoAlbumDir()",
            "QString getImageThumbnailPath(int id)",
            "QString getImageThumbnailPath4Upload(int id)",
            "QObject* modelMeta()",
            "QObject* modelVlx()",
            "QObject* modelCompany1()",
            "QObject* modelCompany2()",
            "QObject* modelEntryAll()",
        };
        for (const QString &model : entryModels)
            expected << QStringLiteral("QObject* modelEntry%1(int entry_id)").arg(model);
        expected << "int appendCompany1()" << "int appendCompany2()" << "int appendEntry()"
                 << "int appendEntryAttendee(int entry_id)" << "int appendEntryWorkforce(int entry_id)"
                 << "int appendEntryTimeRecording(int entry_id, int workforce_id)";
        // The first three models are skipped because their append functions are listed above; time
        // recording takes an extra workforce id.
        for (const QString &model : entryModels.mid(3)) {
            if (model.startsWith(QLatin1String("Photo")))
                expected << QStringLiteral("int appendEntry%1(int entry_id, QString caption, int photo_image_id)").arg(model);
            else
                expected << QStringLiteral("int appendEntry%1(int entry_id)").arg(model);
        }
        expected << "QString getFreeTempFile(QString suffix)" << "void beginTransaction()" << "void endTransaction()"
                 << "QString number2Locale(QVariant value)"
                 << "void setTimeRecordingData4PocketPcImport(int entryID, int workforceRow, int count1, "
                    "QVariant type1, int count2, QVariant type2, int count3, QVariant type3)";
        // 13 fixed methods, 18 model getters, 6 + 15 appends and 5 others make 57, a check on the
        // generated list itself.
        QCOMPARE(expected.size(), 57);
        QCOMPARE(invokables(VLXScriptDocument::staticMetaObject), expected);

        QCOMPARE(invokables(VLXScriptSqlTableModel::staticMetaObject),
                 QStringList({"int rowCount()", "int rowById(int id)", "int fieldIndex(QString field)",
                              "bool setData(int row, QString field, QScriptValue value)",
                              "QScriptValue data(int row, QString field)",
                              "bool setDataById(int id, QString field, QScriptValue value)",
                              "QScriptValue dataById(int id, QString field)", "bool submitAll()",
                              "bool revertAll()"}));

        // QObject first: the engine and qobject_cast see the object as it is.
        QCOMPARE(VLXScriptDocument::staticMetaObject.superClass(), &QObject::staticMetaObject);
        QCOMPARE(VLXScriptSqlTableModel::staticMetaObject.superClass(), &QObject::staticMetaObject);
        QVERIFY(scriptDocument());
        QCOMPARE(scriptDocument()->document(), m_document.get());
        // No QObject parent deletes the script document, so its lifetime has to be managed
        // elsewhere.
        QCOMPARE(scriptDocument()->parent(), nullptr);
    }
};

// The moc output is included after the class because Q_OBJECT is used in a .cpp.
WL_TEST_MAIN(TestVLXScriptDocument)

#include "tst_vlxscriptdocument.moc"
