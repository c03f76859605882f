/*
 * Builds project files with old, altered or damaged layouts, opens them with VLXDocument and
 * checks the resulting schema, the converted rows, the dialogs and what a failed open leaves
 * behind. Files start either from the writer's oldest layout or from a saved new document, and SQL
 * statements then change them before the document opens them. The document works on a copy beside
 * the project file, named with the suffix ".workingcopy", so the checks query the open database
 * through the document's connection and read either file on disk through ProjectFileReader.
 * Expected dialogs need their answer queued in ScriptedDialogs before the call that raises them.
 * The connection is reached through static functions, so a test closes one document before it
 * opens the next.
 */
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTime>

#include <sqlite3.h>

using projectfixture::queryColumn;
using projectfixture::queryValue;

namespace {

// Compared in full with the dialog text after decoding as UTF-8, so a change to wording, spelling
// or line breaks in the program has to be made here too.
const char MigratedNotice[] =
    "Sie öffnen ein Dokument, das mit einer früheren Programmversion erstellt wurde.\n"
    "Wenn Sie das Dokument speichern, wird es im aktuellen Dateiformat gespeichert.\n"
    "Sie können das Dokument dann nicht mehr mit füheren Programmversionen bearbeiten.\n";

// A column map as sorted "name: type" lines, readable when a comparison fails.
QStringList described(const VLXDocument::TableColumns &columns)
{
    QStringList lines;
    for (auto column = columns.cbegin(); column != columns.cend(); ++column)
        lines << column.key() + QStringLiteral(": ") + column.value();
    // Sorting makes the result independent of the container's order, so expected lists are written
    // alphabetically: b REAL and a INTEGER give "a: INTEGER", "b: REAL".
    lines.sort();
    return lines;
}

// Leaves the types out, for comparing a migrated table with a new one by column names alone. The
// test of the full migration checks a few declared types separately.
QStringList columnNames(const VLXDocument::TableColumns &columns)
{
    QStringList names = columns.keys();
    names.sort();
    return names;
}

// True while the document's connection is outside any transaction.
bool autocommit()
{
    // Qt hands out the driver's handle as a QVariant holding a sqlite3 pointer, so data() points
    // to that pointer and needs one more dereference. The variant is kept in a local because
    // data() points into it. SQLite returns nonzero while no transaction is open.
    const QVariant handle = VLXDocument::database().driver()->handle();
    return sqlite3_get_autocommit(*static_cast<sqlite3 *const *>(handle.data())) != 0;
}

// Reads the given file on disk and not the document's connection, with a new reader on each call.
// This lets a test look at the project file and at its working copy separately, also after an open
// that failed.
QStringList declaredColumnNames(const QString &file, const QString &table)
{
    const ProjectFileReader reader(file);
    QStringList names;
    for (const auto &column : reader.declaredColumns(table))
        names << column.first;
    return names;
}

// An old report row: the layout before notes and their print flags.
const QStringList OldEntryColumns = {"id",       "locked",      "number",      "inspection_date", "inspection_time_from",
                                     "inspection_time_to", "env_time", "env_weather1", "env_weather2", "env_weather3",
                                     "env_temperature", "env_humidity", "progress", "deficiencies",
                                     "construction_material_sample"};

// Values stand in the order of OldEntryColumns, 15 of each, so a column added there needs a value
// at the same place here. Only id and number vary; the times are texts, as "08:15:00", which the
// models later have to read as QTime.
QVariantList oldEntry(int id, const QString &number)
{
    return {id, 0, number, "2009-03-02", "08:15:00", "12:00:00", "08:15:00", "", "", "", "", "", "", "", 0};
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table from which the
// slot of the same name fetches its values, one run per row. initTestCase() runs once, init()
// before each run, so no row sees the files of another.
class TestVLXDocumentMigration : public QObject
{
    Q_OBJECT

private:
    // Replaced by init(), which deletes the previous directory with its files. Documents are
    // locals of the tests, so none is left from an earlier run when that happens.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Opens without a notice as long as it is unchanged in its tables and columns. Tests alter it
    // with ProjectFileWriter when just one difference from the current layout is to be examined.
    QString currentFile(const QString &name) { return projectfixture::savedNewDocument(path(name)); }

    // A file of the first version, with one report and nothing else.
    QString oldestFile(const QString &name, const QStringList &changes = QStringList())
    {
        const QString file = path(name);
        // The writer is destroyed when the function returns, before a document opens the file.
        ProjectFileWriter writer(file);
        writer.createOldestLayout(QStringLiteral("0.0"));
        writer.insertRows(QStringLiteral("entry"), OldEntryColumns, {oldEntry(1, QStringLiteral("001"))});
        // The changes run last, so they may drop or replace any table made above, the report table
        // with its row included.
        writer.execute(changes);
        return file;
    }

    // A failing QCOMPARE returns from this helper only: the test is marked as failed, but its
    // caller goes on. The number of calls is checked first because last() needs a recorded call.
    static void expectNotice(tests::ScriptedDialogs &dialogs)
    {
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Datei-Warnung"));
        QCOMPARE(box.text, QString::fromUtf8(MigratedNotice));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.parent == nullptr);
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void parseTableColumns_data()
    {
        // Each row gives a CREATE TABLE statement and the expected map in the form of described(),
        // sorted by name.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("schema statement")
            << "CREATE TABLE vlx(id INTEGER NOT NULL PRIMARY KEY,name VARCHAR (64) NOT NULL,logo_image_id INTEGER)"
            << QStringList{"id: INTEGER NOT NULL PRIMARY KEY", "logo_image_id: INTEGER", "name: VARCHAR (64) NOT NULL"};
        QTest::newRow("white space collapsed")
            << "CREATE TABLE t (\n\tid\tINTEGER  NOT NULL ,\r\n   person_type  TEXT NOT NULL\n)"
            << QStringList{"id: INTEGER NOT NULL", "person_type: TEXT NOT NULL"};
        // A piece without a type adds no column, so SQLite's counter table ends up in the
        // catalogue with an empty column map.
        QTest::newRow("counter table without types") << "CREATE TABLE sqlite_sequence(name,seq)" << QStringList();
        // Both pieces have the key "a", and the map keeps the value stored last.
        QTest::newRow("later piece wins") << "CREATE TABLE t(a INTEGER, a TEXT)" << QStringList{"a: TEXT"};
        QTest::newRow("empty pieces dropped") << "CREATE TABLE t(a INTEGER,, b REAL,)"
                                              << QStringList{"a: INTEGER", "b: REAL"};
        // The column list is cut at each comma, also inside parentheses. DECIMAL (10,2) therefore
        // leaves "DECIMAL (10" as the type of b, and the rest after the comma adds no column.
        // VARCHAR (64) has no comma and stays whole.
        QTest::newRow("comma inside a type splits it") << "CREATE TABLE t(a VARCHAR (64), b DECIMAL (10,2))"
                                                       << QStringList{"a: VARCHAR (64)", "b: DECIMAL (10"};
        QTest::newRow("no parentheses") << "CREATE TABLE t AS SELECT 1" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }

    void parseTableColumns()
    {
        QFETCH(QString, statement);
        QFETCH(QStringList, columns);
        QCOMPARE(described(VLXDocument::parseTableColumns(statement)), columns);
    }

    void catalogueOfANewFile()
    {
        VLXDocument document;
        // Asked before newDocument(), as the catalogue is expected to be empty while no document
        // is open.
        QVERIFY(VLXDocument::readTableDefinitions().isEmpty());
        QVERIFY(document.newDocument());
        const VLXDocument::TableDefinitions definitions = VLXDocument::readTableDefinitions();
        // These counts, like the 36 columns of vlx below, are fixed on purpose: a change to the
        // schema of new files has to be entered here. SQLite creates its counter table by itself
        // once a table uses AUTOINCREMENT.
        QCOMPARE(definitions.size(), 22); // 21 tables and SQLite's counter table
        QVERIFY(definitions.contains(QStringLiteral("sqlite_sequence")));
        QVERIFY(definitions.value(QStringLiteral("sqlite_sequence")).isEmpty());
        QCOMPARE(definitions.value(QStringLiteral("vlx")).size(), 36);
        QCOMPARE(definitions.value(QStringLiteral("vlx")).value(QStringLiteral("name")), QStringLiteral("VARCHAR (64) NOT NULL"));
        QCOMPARE(described(definitions.value(QStringLiteral("entry_progress"))),
                 QStringList({"company_id: INTEGER", "date: DATE", "description: TEXT NOT NULL",
                              "entry_id: INTEGER NOT NULL", "id: INTEGER NOT NULL PRIMARY KEY", "type: INTEGER NOT NULL"}));
        QVERIFY(document.closeDocument());
    }

    void oldestFileIsMigratedInFull()
    {
        // The expected schema comes from a new document instead of a written list, so a table or
        // column added to new files but not to the migration fails here. The maker is closed
        // inside its block before the old file is opened.
        VLXDocument::TableDefinitions current;
        {
            VLXDocument maker;
            QVERIFY(maker.newDocument());
            current = VLXDocument::readTableDefinitions();
            QVERIFY(maker.closeDocument());
        }
        const QString file = oldestFile(
            QStringLiteral("Altbau.wl2"),
            {// The first files declared the progress date NOT NULL.
             "DROP TABLE entry_progress",
             "CREATE TABLE entry_progress(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,type INTEGER NOT "
             "NULL,description TEXT NOT NULL,company_id INTEGER,date DATE NOT NULL)"});
        {
            // The block ends the writer before the document opens the file.
            ProjectFileWriter writer(file);
            writer.insertRows("entry", OldEntryColumns, {oldEntry(2, "002")});
            // The five rows cover the cases of the head-count pairs: a type named twice (10), a
            // negative count (11), no pair in use (12), a type with count 0 (13), and NULL counts
            // and types (14). Rows 11, 13 and 14 expect more than plain copying, as the checks
            // below show.
            writer.insertRows("entry_workforce",
                              {"id", "entry_id", "company_id", "comment", "count1", "type1", "count2", "type2", "count3",
                               "type3"},
                              {{10, 1, 4, "Rohbau", 2, "Maurer", 0, "", 1, "Maurer"},
                               {11, 1, QVariant(), "", -1, "", 3, "Zimmerer", 2, "Maurer"},
                               {12, 2, 5, "leer", 0, "", 0, "", 0, ""},
                               {13, 2, 5, "", 1, "Helfer", 1, "Maurer", 0, "Helfer"},
                               {14, 2, 6, "", 0, QVariant(), 1, QVariant(), QVariant(), QVariant()}});
            // One row has only conditions_ok set and the other only workflow_ok, so that both
            // columns are seen with 1 and with 0, and an empty text is seen together with a set
            // flag.
            writer.insertRows("entry_constructionmaterial",
                              {"id", "entry_id", "material", "process", "company_id", "material_temperature",
                               "conditions", "conditions_ok", "workflow", "workflow_ok", "note"},
                              {{20, 1, "Beton C25/30", "Pumpen", 4, 12, "", 1, "zügig", 0, "Probe"},
                               {21, 2, "Mörtel", "", QVariant(), 5, "trocken", 0, "nach Plan", 1, ""}});
            writer.insertRows("entry_progress", {"id", "entry_id", "type", "description", "company_id", "date"},
                              {{30, 1, 1, "Verzug Rohbau", 4, "2009-03-02"}, {31, 2, 4, "Riss", QVariant(), "2009-03-03"}});
            writer.insertRows("entry_constructionmeasure",
                              {"id", "entry_id", "description", "timefrom", "timeto", "company_id"},
                              {{40, 1, "Wasserhaltung", "07:30:00", "16:00:00.500", 4}});
        }
        tests::ScriptedDialogs dialogs;
        // One answer for the one notice that a successful migration shows.
        dialogs.answer(QMessageBox::Ok);

        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QVERIFY(document.migrated());
        expectNotice(dialogs);
        // Qt returns null when the stack of override cursors is empty, so this fails if the open
        // sets a cursor without restoring it.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // The migration changes the working copy but the reported version stays that of the file
        // as it was opened.
        QCOMPARE(document.fileVersion(), QStringLiteral("0.0"));

        // Every table and column of a new file is there, whatever their order.
        const VLXDocument::TableDefinitions migrated = VLXDocument::readTableDefinitions();
        // Both lists are sorted, since migrated tables are created in another order than those of
        // a new file.
        QStringList tables = migrated.keys();
        QStringList currentTables = current.keys();
        tables.sort();
        currentTables.sort();
        QCOMPARE(tables, currentTables);
        for (const QString &table : currentTables)
            QCOMPARE(columnNames(migrated.value(table)), columnNames(current.value(table)));
        // Names alone were compared above; these are the declared types of columns that the
        // migration adds or rebuilds.
        QCOMPARE(migrated.value("entry_time_recording").value("person_count"), QStringLiteral("INTEGER"));
        QCOMPARE(migrated.value("entry_workforce").value("person_type"), QStringLiteral("TEXT NOT NULL"));
        QCOMPARE(migrated.value("entry_progress").value("date"), QStringLiteral("DATE"));
        QCOMPARE(migrated.value("entry").value("print_notice"), QStringLiteral("INTEGER NOT NULL DEFAULT 1"));

        // The head-count pairs in use became time rows, numbered in the order of the rows and pairs.
        QCOMPARE(queryColumn("SELECT id || ' ' || entry_id || ' ' || workforce_id || ' ' || ifnull(person_count, 'NULL') "
                             "|| ' ' || person_type || ' ' || ifnull(time_from, '-') || ifnull(hours, '-') "
                             "FROM entry_time_recording ORDER BY id"),
                 QVariantList({"1 1 10 2 Maurer --", "2 1 10 1 Maurer --", "3 1 11 3 Zimmerer --", "4 1 11 2 Maurer --",
                               "5 2 13 1 Helfer --", "6 2 13 1 Maurer --", "7 2 13 0 Helfer --",
                               "8 2 14 1  --"}));
        // The counter holds the last id given out. Eight time rows were made, so the next one gets
        // 9, as the append below confirms.
        QCOMPARE(queryValue("SELECT id_counter FROM id_generator WHERE id_table = 'entry_time_recording'"), QVariant(8));
        // Each workforce row keeps one total, its distinct types and its place.
        QCOMPARE(queryColumn("SELECT id || '|' || entry_id || '|' || company_id || '|' || comment || '|' || person_count "
                             "|| '|' || person_type || '|' || ifnull(man_hours, '-') || '|' || pos "
                             "FROM entry_workforce ORDER BY id"),
                 QVariantList({"10|1|4|Rohbau|3|Maurer|-|10", "11|1|0||4|Zimmerer, Maurer|-|11", "12|2|5|leer|0||-|12",
                               "13|2|5||2|Helfer, Maurer|-|13", "14|2|6||1||-|14"}));
        // The yes/no columns of the materials went into their texts.
        QCOMPARE(queryColumn("SELECT id || '|' || material || '|' || ifnull(quantity, '-') || '|' || ifnull(unit, '-') "
                             "|| '|' || process || '|' || company_id || '|' || material_temperature || '|' || conditions "
                             "|| '|' || workflow || '|' || note || '|' || ifnull(document, '-') "
                             "FROM entry_constructionmaterial ORDER BY id"),
                 QVariantList({"20|Beton C25/30|-|-|Pumpen|4|12|OK, |zügig|Probe|-",
                               "21|Mörtel|-|-||0|5|trocken|OK, nach Plan||-"}));
        // Rebuilding this table to make the date nullable copies the rows unchanged. Unlike in the
        // two tables above, a NULL company stays NULL, shown as "-".
        QCOMPARE(queryColumn("SELECT id || ' ' || description || ' ' || ifnull(company_id, '-') || ' ' || date "
                             "FROM entry_progress ORDER BY id"),
                 QVariantList({"30 Verzug Rohbau 4 2009-03-02", "31 Riss - 2009-03-03"}));
        // Both print flags are 1 in rows that existed before the columns, and the new notice is
        // NULL, giving "11-" for each of the two reports.
        QCOMPARE(queryColumn("SELECT print_notice || print_telephone_notice || ifnull(notice, '-') FROM entry"),
                 QVariantList({"11-", "11-"}));
        // A NULL in one of the three columns would make the whole text NULL, so this also shows
        // that each of them was given a value.
        QCOMPARE(queryValue("SELECT show_projectname || address1 || logo2_image_id FROM vlx"), QVariant("0-10"));
        QCOMPARE(projectfixture::tablesWithoutIndexOn(QStringLiteral("entry_id")), QStringList());
        QCOMPARE(projectfixture::tablesWithoutIndexOn(QStringLiteral("addresslist_id")), QStringList());

        // The models read the old time texts and take new rows.
        QCOMPARE(document.modelEntryAll()->value(0, "inspection_time_from"), QVariant(QTime(8, 15)));
        QCOMPARE(document.modelEntryConstructionmeasure(1)->value(0, "timefrom"), QVariant(QTime(7, 30)));
        // Texts with and without a fraction of a second are both read: "16:00:00.500" gives 500
        // milliseconds.
        QCOMPARE(document.modelEntryConstructionmeasure(1)->value(0, "timeto"), QVariant(QTime(16, 0, 0, 500)));
        QCOMPARE(document.modelEntryWorkforce(1)->rowCount(), 2);
        // The new row takes its id from id_generator. With a counter that did not follow the eight
        // migrated rows, the id could meet one that is already taken. The checks go in this order
        // because a failed append or submit would make the id meaningless.
        const int row = document.appendEntryTimeRecording(1, 10);
        QVERIFY(row >= 0);
        QVERIFY(document.modelEntryTimeRecording(1)->submitAll());
        QCOMPARE(document.modelEntryTimeRecording(1)->value(row, "id").toInt(), 9);
        QVERIFY(document.closeDocument());

        // The project file itself is only read.
        QVERIFY(declaredColumnNames(file, "entry_workforce").contains("count1"));
        QVERIFY(!ProjectFileReader(file).tableNames().contains("entry_time_recording"));
    }

    void workforceWithoutRowsGetsItsCounter()
    {
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(document.openDocument(oldestFile(QStringLiteral("Leer.wl2"))));
        QCOMPARE(queryValue("SELECT count(*) FROM entry_time_recording"), QVariant(0));
        // The counter row has to exist even if no head counts were converted, since new time rows
        // draw their ids from it. Zero means that no id has been given out yet.
        QCOMPARE(queryValue("SELECT id_counter FROM id_generator WHERE id_table = 'entry_time_recording'"), QVariant(0));
        QVERIFY(document.closeDocument());
    }

    // The question before the first save in the current format comes once: what was saved is current.
    void olderVersionQuestionComesOnce_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<bool>("firstCancelled");
        QTest::newRow("in place") << false << false;
        QTest::newRow("save as") << true << false;
        QTest::newRow("first question cancelled") << false << true;
    }

    void olderVersionQuestionComesOnce()
    {
        QFETCH(bool, saveAs);
        QFETCH(bool, firstCancelled);
        const QString file = oldestFile(QStringLiteral("Altbau.wl2"));
        // Without a target the document is saved over the file it was opened from, which is why
        // that file is opened again further down.
        const QString target = saveAs ? path(QStringLiteral("Neubau.wl2")) : QString();
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        // Drops the record of the migration notice, so the counts below concern the questions on
        // saving alone.
        dialogs.clear();

        if (firstCancelled) {
            dialogs.answer(QMessageBox::Cancel);
            // saveDocument() returns 1 when the question is cancelled and 0 when the file was
            // written. Cancelling leaves migrated() set, so the next save has to ask again.
            QCOMPARE(document.saveDocument(target), 1);
            QVERIFY(document.migrated());
        }
        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(document.saveDocument(target), 0);
        // A cancelled save adds its own question to that of the save that went through: 1+1=2.
        const int questions = firstCancelled ? 2 : 1;
        QCOMPARE(dialogs.calls().size(), questions);
        for (const tests::RecordedDialog &call : dialogs.calls())
            QVERIFY2(call.message.text.startsWith(
                         QStringLiteral("Das Dokument wurde mit einer früheren Programmversion erstellt.\n")),
                     qPrintable(call.message.text));
        // A completed save clears the flag, and the later saves depend on it to stay silent.
        QVERIFY(!document.migrated());

        // Further saves, also after a change, and the next open ask nothing.
        QVERIFY(document.modelEntryAll()->setValue(0, QStringLiteral("progress"), QStringLiteral("Rohbau fertig")));
        QVERIFY(document.modelEntryAll()->submitAll());
        // The first save has a submitted change to write, the second has none. No answers are
        // queued for either.
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(document.saveDocument(QString()), 0);
        QVERIFY(document.closeDocument());
        // The same document object opens the saved file, so the flag could also be set anew here.
        // It stays false because the file on disk now has the current layout.
        QVERIFY(document.openDocument(saveAs ? target : file));
        QVERIFY(!document.migrated());
        QCOMPARE(document.modelEntryAll()->value(0, QStringLiteral("progress")).toString(),
                 QStringLiteral("Rohbau fertig"));
        QVERIFY(document.closeDocument());
        // Counted once more after everything, so a dialog in any of the later saves or in the
        // second open would show up.
        QCOMPARE(dialogs.calls().size(), questions);
    }

    void progressDateByItsDeclaredType_data()
    {
        QTest::addColumn<QString>("dateColumn"); // empty: no date column
        QTest::addColumn<QString>("declaredAfter");
        QTest::addColumn<bool>("migrated");
        // A missing column is added, so existing rows get a NULL date. For NOT NULL the table is
        // built anew, and the dates are kept.
        QTest::newRow("missing: added") << "" << "DATE" << true;
        QTest::newRow("NOT NULL: rebuilt") << ",date DATE NOT NULL" << "DATE" << true;
        QTest::newRow("nullable: left alone") << ",date DATE" << "DATE" << false;
        // The type is compared exactly as written. "date not null" is not "DATE NOT NULL", so the
        // table is not rebuilt and the column keeps its declaration.
        QTest::newRow("other letter case of the type: left alone") << ",date date not null" << "date not null" << false;
        // Names, unlike types, match in any letter case, so Date is found and the table rebuilt.
        // Afterwards the column is called date, which the lookup by that key in the test relies
        // on.
        QTest::newRow("other letter case of the name: rebuilt") << ",Date DATE NOT NULL" << "DATE" << true;
    }

    void progressDateByItsDeclaredType()
    {
        QFETCH(QString, dateColumn);
        QFETCH(QString, declaredAfter);
        QFETCH(bool, migrated);
        // Starts from the current layout so that the progress table is the only difference and
        // alone decides whether the document counts as migrated.
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        {
            ProjectFileWriter writer(file);
            // dateColumn is either empty or begins with its own comma, so it can be appended
            // straight to the column list.
            writer.execute({"DROP TABLE entry_progress",
                            "CREATE TABLE entry_progress(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,type "
                            "INTEGER NOT NULL,description TEXT NOT NULL,company_id INTEGER"
                                + dateColumn + ")"});
            if (dateColumn.isEmpty()) {
                writer.insertRows("entry_progress", {"id", "entry_id", "type", "description"},
                                  {{1, 1, 1, "Verzug"}, {2, 1, 4, "Mangel"}});
            } else {
                writer.insertRows("entry_progress", {"id", "entry_id", "type", "description", "date"},
                                  {{1, 1, 1, "Verzug", "2024-05-01"}, {2, 1, 4, "Mangel", "2024-05-02"}});
            }
        }
        tests::ScriptedDialogs dialogs;
        if (migrated)
            dialogs.answer(QMessageBox::Ok);

        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QCOMPARE(document.migrated(), migrated);
        QCOMPARE(dialogs.calls().size(), migrated ? 1 : 0);
        const VLXDocument::TableColumns progress = VLXDocument::readTableDefinitions().value("entry_progress");
        // Five fixed columns and one date. A column added next to an existing one in another
        // letter case would make seven.
        QCOMPARE(progress.size(), 6);
        QCOMPARE(progress.value("date"), declaredAfter);
        // The rows must survive both ways: an added column shows "-" for NULL, as in "1Verzug-",
        // and a rebuilt or untouched table still shows its dates.
        QCOMPARE(queryColumn("SELECT id || description || ifnull(date, '-') FROM entry_progress ORDER BY id"),
                 dateColumn.isEmpty() ? QVariantList({"1Verzug-", "2Mangel-"})
                                      : QVariantList({"1Verzug2024-05-01", "2Mangel2024-05-02"}));
        QVERIFY(document.closeDocument());
    }

    void namesMatchInAnyLetterCase_data()
    {
        QTest::addColumn<QStringList>("changes");
        // Each row changes only the letter case of one table or column name in an otherwise
        // current file.
        QTest::newRow("column of the project row") << QStringList{"ALTER TABLE vlx RENAME COLUMN projectnumber TO ProjectNumber"};
        QTest::newRow("position of the workforce") << QStringList{"ALTER TABLE entry_workforce RENAME COLUMN pos TO POS"};
        QTest::newRow("material quantity") << QStringList{"ALTER TABLE entry_constructionmaterial RENAME COLUMN quantity TO Quantity"};
        QTest::newRow("table of concerns")
            << QStringList{"DROP TABLE entry_concern", "CREATE TABLE Entry_Concern(id INTEGER NOT NULL PRIMARY KEY,"
                                                       "entry_id INTEGER NOT NULL,description TEXT NOT NULL,company_id INTEGER)"};
        // Renamed in two steps because SQLite ignores letter case in table names: a direct rename
        // to ENTRY_PHOTO would find the name already in use.
        QTest::newRow("required table") << QStringList{"ALTER TABLE entry_photo RENAME TO tmp_photo",
                                                       "ALTER TABLE tmp_photo RENAME TO ENTRY_PHOTO"};
    }

    void namesMatchInAnyLetterCase()
    {
        QFETCH(QStringList, changes);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        {
            ProjectFileWriter writer(file);
            writer.execute(changes);
        }
        tests::ScriptedDialogs dialogs; // neither an error nor a notice
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        // A comparison that minded letter case would take the renamed table or column for missing
        // and then either migrate the file or refuse it.
        QVERIFY(!document.migrated());
        QCOMPARE(dialogs.calls().size(), 0);
        QVERIFY(document.closeDocument());
    }

    void indexesAreAddedWithoutANotice()
    {
        // A file of the current schema written before its indexes: the older versions read it with them as well.
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        QStringList drops;
        // Indexes that SQLite makes itself for constraints have no SQL text and cannot be dropped,
        // so the query leaves them out.
        for (const QVariant &index : ProjectFileReader(file).column(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")))
            drops << QStringLiteral("DROP INDEX ") + index.toString();
        // Makes sure that there was something to drop; otherwise the test would pass without the
        // open adding an index.
        QCOMPARE(drops.size(), 13);
        ProjectFileWriter(file).execute(drops);

        tests::ScriptedDialogs dialogs;
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        // Adding indexes does not count as a migration, so saving this file will not ask about
        // older versions either.
        QVERIFY(!document.migrated());
        QCOMPARE(dialogs.calls().size(), 0);
        QCOMPARE(projectfixture::tablesWithoutIndexOn(QStringLiteral("entry_id")), QStringList());
        QCOMPARE(queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")),
                 QVariant(13));
        QVERIFY(document.closeDocument());
    }

    void missingTablesEndTheOpenWithoutMessage_data()
    {
        // The columns in present and absent show how far the migration came: present ones belong
        // to steps that ran, absent ones to steps that were not reached.
        QTest::addColumn<bool>("oldest");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("migrated");
        QTest::addColumn<QStringList>("present"); // table.column in the working copy afterwards
        QTest::addColumn<QStringList>("absent");
        // Without one of the first three tables the open ends before the first step, so columns
        // that the migration would add elsewhere are still absent.
        QTest::newRow("project row") << true << "vlx" << true << QStringList() << QStringList{"entry_photo.company_id"};
        QTest::newRow("photos") << true << "entry_photo" << true << QStringList() << QStringList{"vlx.projectnumber"};
        QTest::newRow("deliveries") << true << "entry_scheduleddelivery" << true << QStringList()
                                    << QStringList{"vlx.projectnumber"};
        // The remaining tables are needed only at their own step, so the steps before it have
        // already changed the working copy when the open ends.
        QTest::newRow("materials, before step 24")
            << true << "entry_constructionmaterial" << true << QStringList{"entry_photo.company_id", "vlx.logo2_align"}
            << QStringList{"entry_constructionmeasure.location"};
        QTest::newRow("measures, before step 25")
            << true << "entry_constructionmeasure" << true
            << QStringList{"vlx.logo2_align", "entry_constructionmaterial.document"} << QStringList{"entry_progress.date"};
        QTest::newRow("progress, before step 27")
            << true << "entry_progress" << true << QStringList{"entry_constructionmeasure.kks"}
            << QStringList{"entry.notice"};
        // Expects the flag left by the file opened first to be cleared: this open gets as far as
        // deciding that the layout is current and ends only afterwards.
        QTest::newRow("progress of a current file") << false << "entry_progress" << false << QStringList() << QStringList();
    }

    void missingTablesEndTheOpenWithoutMessage()
    {
        QFETCH(bool, oldest);
        QFETCH(QString, table);
        QFETCH(bool, migrated);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);

        VLXDocument document;
        tests::ScriptedDialogs dialogs;
        // Leaves migrated set: a stop before the migration does not clear it.
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(document.openDocument(oldestFile(QStringLiteral("Vorher.wl2"))));
        QVERIFY(document.closeDocument());
        // Closing does not clear the flag, so the second open starts with it set.
        QVERIFY(document.migrated());

        const QString file = oldest ? oldestFile(QStringLiteral("Lücke.wl2"), {"DROP TABLE " + table})
                                    : currentFile(QStringLiteral("Lücke.wl2"));
        // The current file is made by the document itself, so its table is dropped in a separate
        // step, whereas oldestFile() takes the change along.
        if (!oldest)
            ProjectFileWriter(file).execute({"DROP TABLE " + table});
        // Created after the first open, so it counts signals of the second one only.
        QSignalSpy opened(&document, &VLXDocument::documentOpened);
        QVERIFY(!document.openDocument(file));
        // The one call is the notice of the first file. The failed open itself adds neither a
        // notice nor an error.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(opened.count(), 0);
        QVERIFY(!document.state_valid());
        QCOMPARE(document.migrated(), migrated);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        for (const QString &column : present) {
            const QStringList parts = column.split('.');
            // The working copy stays on disk after the failed open and can be read there.
            QVERIFY2(declaredColumnNames(file + ".workingcopy", parts.first()).contains(parts.last()), qPrintable(column));
        }
        for (const QString &column : absent) {
            const QStringList parts = column.split('.');
            QVERIFY2(!declaredColumnNames(file + ".workingcopy", parts.first()).contains(parts.last()), qPrintable(column));
        }
    }

    void failedStatementLeavesTheStepsBeforeIt()
    {
        // Without the report table, step 29 fails after 1 to 28 went through.
        const QString file = oldestFile(QStringLiteral("Altbau.wl2"), {"DROP TABLE entry"});
        // Taken before the open and compared at the end, to show that the steps that went through
        // did not touch the project file.
        const QByteArray projectBefore = ProjectFileReader(file).value("SELECT sql FROM sqlite_master WHERE name = 'vlx'").toByteArray();
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);

        VLXDocument document;
        QSignalSpy opened(&document, &VLXDocument::documentOpened);
        QVERIFY(!document.openDocument(file));
        // Only the error is shown. The migration notice is left for an open that completes.
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.title, QStringLiteral("SQL Error"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.contains(QStringLiteral("no such table: entry")), qPrintable(box.text));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.parent == nullptr);
        QCOMPARE(opened.count(), 0);
        QVERIFY(!document.state_valid());
        // The flag is set although the migration did not finish, unlike state_valid(), which tells
        // whether the document can be used.
        QVERIFY(document.migrated());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        const QString workingCopy = file + ".workingcopy";
        QVERIFY(QFileInfo::exists(workingCopy));
        // The column and the table that are expected come from steps before the failure, the
        // missing telephone table from those after it.
        QVERIFY(declaredColumnNames(workingCopy, "vlx").contains("logo2_align"));
        QVERIFY(ProjectFileReader(workingCopy).tableNames().contains("external_entry_number"));
        QVERIFY(!ProjectFileReader(workingCopy).tableNames().contains("entry_telephone_notice"));
        QCOMPARE(ProjectFileReader(file).value("SELECT sql FROM sqlite_master WHERE name = 'vlx'").toByteArray(),
                 projectBefore);

        // The next open goes on from the working copy: a step that ran before would fail a second time.
        {
            // The repair goes into the working copy, not the project file. If the next open made a
            // new copy instead, the report table would be missing again and the open would fail as
            // before.
            ProjectFileWriter writer(workingCopy);
            writer.execute({"CREATE TABLE entry(id INTEGER NOT NULL PRIMARY KEY,locked INTEGER NOT NULL,number TEXT NOT "
                            "NULL,inspection_date DATE NOT NULL,inspection_time_from TIME NOT NULL,inspection_time_to "
                            "TIME NOT NULL,env_time TIME NOT NULL)"});
        }
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(document.openDocument(file));
        // Two in total: the SQL error of the first open and the notice of the second.
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.last().message.text, QString::fromUtf8(MigratedNotice));
        QVERIFY(document.migrated());
        // The columns and tables of the steps after the failure are there, so the migration was
        // carried on to its end.
        QVERIFY(VLXDocument::readTableDefinitions().value("entry").contains("print_telephone_notice"));
        QVERIFY(VLXDocument::readTableDefinitions().contains("entry_equipment"));
        QVERIFY(document.closeDocument());
    }

    void failedConversionLeavesItsTableAsItWas_data()
    {
        // Each layout lacks one column that the conversion reads, so its SQL fails. The single row
        // shows whether data is lost or doubled, and repair adds the column. It needs a default
        // because SQLite refuses to add a NOT NULL column without one.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QString>("repair");
        QTest::addColumn<QString>("before"); // a column as "name: type", there until the conversion went through
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("madeBefore"); // a table of an earlier step
        // The conversion would replace count1 and its fellows by person_count, so exactly one of
        // the two is expected at any time.
        QTest::newRow("workforce without comment")
            << "entry_workforce"
            << QStringList{"DROP TABLE entry_workforce",
                           "CREATE TABLE entry_workforce(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,"
                           "company_id INTEGER,count1 INTEGER,type1 TEXT,count2 INTEGER,type2 TEXT,count3 INTEGER,type3 TEXT)",
                           "INSERT INTO entry_workforce VALUES (1, 1, 4, 2, 'Maurer', 0, '', 0, '')"}
            << "ALTER TABLE entry_workforce ADD comment TEXT NOT NULL DEFAULT ''" << "count1: INTEGER"
            << "person_count: INTEGER NOT NULL" << "entry_concern";
        // Here entry_time_recording serves as proof of an earlier step: it is made by the
        // workforce conversion, which runs before that of the materials.
        QTest::newRow("materials without note")
            << "entry_constructionmaterial"
            << QStringList{"DROP TABLE entry_constructionmaterial",
                           "CREATE TABLE entry_constructionmaterial(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT "
                           "NULL,material TEXT NOT NULL,process TEXT NOT NULL,company_id INTEGER,material_temperature "
                           "INTEGER NOT NULL,conditions TEXT NOT NULL,conditions_ok INTEGER NOT NULL,workflow TEXT NOT "
                           "NULL,workflow_ok INTEGER NOT NULL)",
                           "INSERT INTO entry_constructionmaterial VALUES (1, 1, 'Beton', '', 4, 10, '', 1, '', 0)"}
            << "ALTER TABLE entry_constructionmaterial ADD note TEXT NOT NULL DEFAULT ''"
            << "conditions_ok: INTEGER NOT NULL" << "quantity: REAL" << "entry_time_recording";
        // Only the type of the date tells the old table from the new one. No table of an earlier
        // step is checked, hence the empty last value.
        QTest::newRow("progress without description")
            << "entry_progress"
            << QStringList{"DROP TABLE entry_progress",
                           "CREATE TABLE entry_progress(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,type "
                           "INTEGER NOT NULL,company_id INTEGER,date DATE NOT NULL)",
                           "INSERT INTO entry_progress VALUES (1, 1, 1, 4, '2009-03-02')"}
            << "ALTER TABLE entry_progress ADD description TEXT NOT NULL DEFAULT ''" << "date: DATE NOT NULL"
            << "date: DATE" << "";
    }

    void failedConversionLeavesItsTableAsItWas()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, layout);
        QFETCH(QString, repair);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, madeBefore);
        const QString file = oldestFile(QStringLiteral("Altbau.wl2"), layout);
        const QString workingCopy = file + ".workingcopy";
        const QString tableSql = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(table);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);

        VLXDocument document;
        QVERIFY(!document.openDocument(file));
        QCOMPARE(dialogs.last().message.title, QStringLiteral("SQL Error"));
        {
            // Nothing of the conversion reached the working copy; the steps before it did.
            const ProjectFileReader reader(workingCopy);
            const QStringList columns = described(VLXDocument::parseTableColumns(reader.value(tableSql).toString()));
            QVERIFY2(columns.contains(before), qPrintable(columns.join(", ")));
            // The list is searched for whole lines, so "date: DATE" does not match the line "date:
            // DATE NOT NULL".
            QVERIFY(!columns.contains(after));
            QCOMPARE(reader.value("SELECT count(*) FROM " + table), QVariant(1));
            QVERIFY(reader.tableNames().contains(madeBefore) || madeBefore.isEmpty());
            // The workforce conversion also creates the table of time rows and its counter. Both
            // have to vanish with the failed attempt, or the next one would find them already
            // there.
            if (table == "entry_workforce") {
                QVERIFY(!reader.tableNames().contains("entry_time_recording"));
                QCOMPARE(reader.value("SELECT count(*) FROM id_generator WHERE id_table = 'entry_time_recording'"),
                         QVariant(0));
            }
        }

        // The next open runs the conversion again, in full, and transactions reach the file as before.
        ProjectFileWriter(workingCopy).execute({repair});
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(document.openDocument(file));
        QVERIFY(document.migrated());
        const QStringList columns = described(VLXDocument::readTableDefinitions().value(table));
        QVERIFY2(columns.contains(after), qPrintable(columns.join(", ")));
        QVERIFY(!columns.contains(before));
        // Still one row after a failed and a repeated conversion: neither lost nor copied twice.
        QCOMPARE(queryValue("SELECT count(*) FROM " + table), QVariant(1));
        // The failed open must not leave a transaction open or counted. The begin and end calls
        // have to switch autocommit off and on again, which shows that they reach SQLite and are
        // not taken for nested ones.
        QVERIFY(autocommit());
        document.beginTransaction();
        QVERIFY(!autocommit());
        document.endTransaction();
        QVERIFY(autocommit());
        QVERIFY(document.closeDocument());
    }
};

// The generated moc file is included after this because the Q_OBJECT class is declared in a source
// file and not in a header.
WL_TEST_MAIN(TestVLXDocumentMigration)
#include "tst_vlxdocument_migration.moc"
