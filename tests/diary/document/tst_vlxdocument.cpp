/*
 * Drives a project document through its life on real SQLite files: made untitled, saved in place
 * or under another name, opened, closed and destroyed, with a look at the disk after the steps.
 * The document works on a separate working database, so the tests stamp a marker into the open
 * connection and read it back from saved files and backups to learn which save wrote them. Much
 * state is shared by the whole process: the database connection, currentDocument, the modified
 * flags, QSettings and the session's private folder. A test therefore closes its document before
 * the next one is made. Backups are written late, so DeferredSideFiles::settle() has to come
 * before a look at them.
 */
#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/files/writability.h"
#include "platform/system/privatetempfolder.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/platform/files/otherprocesslock.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>

using platform::files::DeferredSideFiles;
using platform::files::Writability;
using platform::system::PrivateTempFolder;

namespace {

// The tables of a project file in the order they are created, with every column's declared type.
const QVector<QPair<QString, QStringList>> &expectedSchema()
{
    // Order and spelling both count: savedFileHoldsTheSchema() compares the table names as a list
    // and each column as its name, a blank and its declared type. A new table goes where the
    // program creates it, a new column at its place in the table. The table sqlite_sequence is
    // left out here and inserted at index 3 by the test, so a table added before image moves that
    // index too.
    static const QVector<QPair<QString, QStringList>> schema = {
        {"id_generator", {"id_table TEXT PRIMARY KEY", "id_counter INTEGER NOT NULL"}},
        {"meta", {"key TEXT PRIMARY KEY", "value TEXT NOT NULL"}},
        {"image",
         {"id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT", "image BLOB NOT NULL", "image_ct TEXT NOT NULL",
          "image_width INT NOT NULL", "image_height INT NOT NULL", "thumbnail BLOB NOT NULL",
          "thumbnail_ct TEXT NOT NULL", "thumbnail_width INT NOT NULL", "thumbnail_height INT NOT NULL"}},
        {"vlx",
         {"id INTEGER NOT NULL PRIMARY KEY", "name VARCHAR (64) NOT NULL", "logo_image_id INTEGER",
          "logo_align INTEGER NOT NULL", "logo2_image_id INTEGER NOT NULL DEFAULT 0",
          "logo2_align INTEGER NOT NULL DEFAULT 0", "headline_left TEXT NOT NULL", "headline_center TEXT NOT NULL",
          "headline_right TEXT NOT NULL", "footer_left TEXT NOT NULL", "footer_center TEXT NOT NULL",
          "footer_right TEXT NOT NULL", "createdate DATETIME NOT NULL", "entrycounter INTEGER NOT NULL",
          "email_subject TEXT NOT NULL", "email_body TEXT NOT NULL", "display_empty_categories INTEGER NOT NULL",
          "projectnumber TEXT", "projectaddress TEXT", "projectdescription TEXT",
          "show_projectname INTEGER NOT NULL DEFAULT 0", "show_projectnumber INTEGER NOT NULL DEFAULT 0",
          "show_headleft INTEGER NOT NULL DEFAULT 0", "show_headcenter INTEGER NOT NULL DEFAULT 0",
          "show_headright INTEGER NOT NULL DEFAULT 0", "show_footerleft INTEGER NOT NULL DEFAULT 0",
          "show_footercenter INTEGER NOT NULL DEFAULT 0", "show_footerright INTEGER NOT NULL DEFAULT 0",
          "show_projectaddress INTEGER NOT NULL DEFAULT 0", "show_projectdescription INTEGER NOT NULL DEFAULT 0",
          "show_address1 INTEGER DEFAULT 0", "show_address2 INTEGER DEFAULT 0", "show_address3 INTEGER DEFAULT 0",
          "address1 INTEGER DEFAULT -1", "address2 INTEGER DEFAULT -1", "address3 INTEGER DEFAULT -1"}},
        {"company",
         {"id INTEGER NOT NULL PRIMARY KEY", "category INTEGER NOT NULL", "type VARCHAR (64) NOT NULL",
          "firstname VARCHAR (64) NOT NULL", "lastname VARCHAR (64) NOT NULL", "company VARCHAR (128) NOT NULL",
          "street VARCHAR (128) NOT NULL", "plz VARCHAR (16) NOT NULL", "city VARCHAR (64) NOT NULL",
          "telephone VARCHAR (64) NOT NULL", "telefax VARCHAR (64) NOT NULL", "mobile VARCHAR (64) NOT NULL",
          "email VARCHAR (128) NOT NULL"}},
        {"entry",
         {"id INTEGER NOT NULL PRIMARY KEY", "locked INTEGER NOT NULL", "persistent_document BLOB",
          "persistent_document_ct TEXT", "number TEXT NOT NULL", "inspection_date DATE NOT NULL",
          "inspection_time_from TIME NOT NULL", "inspection_time_to TIME NOT NULL", "env_time TIME NOT NULL",
          "env_weather1 TEXT NOT NULL", "env_weather2 TEXT NOT NULL", "env_weather3 TEXT NOT NULL",
          "env_temperature TEXT NOT NULL", "env_humidity TEXT NOT NULL", "progress TEXT NOT NULL",
          "deficiencies TEXT NOT NULL", "tests TEXT", "interventions TEXT", "special_incidents TEXT",
          "construction_material_sample INTEGER NOT NULL", "notice TEXT", "print_notice INTEGER NOT NULL",
          "print_telephone_notice INTEGER NOT NULL"}},
        {"entry_attendee",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "company_id INTEGER", "comment TEXT NOT NULL"}},
        {"entry_workforce",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "company_id INTEGER",
          "comment TEXT NOT NULL", "person_count INTEGER NOT NULL", "person_type TEXT NOT NULL", "man_hours REAL",
          "pos INTEGER NOT NULL"}},
        {"entry_time_recording",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "workforce_id INTEGER NOT NULL",
          "person_count INTEGER NOT NULL", "person_type TEXT NOT NULL", "time_from TIME", "time_to TIME",
          "breaks INTEGER", "hours REAL"}},
        {"entry_progress",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "type INTEGER NOT NULL",
          "description TEXT NOT NULL", "company_id INTEGER", "date DATE"}},
        {"entry_photo",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "pos INTEGER NOT NULL",
          "type INTEGER NOT NULL", "photo_image_id INTEGER", "caption TEXT NOT NULL", "comment TEXT NOT NULL",
          "company_id INTEGER", "date DATE NOT NULL"}},
        {"entry_task",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "type INTEGER NOT NULL",
          "description TEXT NOT NULL", "company_id INTEGER"}},
        {"entry_constructionmeasure",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "description TEXT NOT NULL",
          "timefrom TIME NOT NULL", "timeto TIME NOT NULL", "company_id INTEGER", "location TEXT", "kks TEXT"}},
        {"entry_constructionmaterial",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "material TEXT NOT NULL",
          "quantity REAL", "unit TEXT", "process TEXT NOT NULL", "company_id INTEGER",
          "material_temperature INTEGER NOT NULL", "conditions TEXT NOT NULL", "workflow TEXT NOT NULL",
          "note TEXT NOT NULL", "document TEXT"}},
        {"entry_scheduleddelivery",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "deliverynumber TEXT NOT NULL",
          "deliveryindex TEXT NOT NULL", "deliverydate DATE NOT NULL", "company_id INTEGER",
          "comment TEXT NOT NULL", "document TEXT"}},
        {"addresslist", {"id INTEGER NOT NULL PRIMARY KEY", "name TEXT NOT NULL"}},
        {"addresslist_item",
         {"id INTEGER NOT NULL PRIMARY KEY", "addresslist_id INTEGER NOT NULL", "active INTEGER NOT NULL",
          "bcc INTEGER NOT NULL", "type VARCHAR (64) NOT NULL", "lastname VARCHAR (64) NOT NULL",
          "company VARCHAR (128) NOT NULL", "email VARCHAR (128) NOT NULL"}},
        {"external_entry_number", {"number TEXT NOT NULL", "filepath TEXT NOT NULL"}},
        {"entry_telephone_notice",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "description TEXT NOT NULL",
          "company_id INTEGER", "time TIME NOT NULL"}},
        {"entry_concern",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "description TEXT NOT NULL",
          "company_id INTEGER"}},
        {"entry_equipment",
         {"id INTEGER NOT NULL PRIMARY KEY", "entry_id INTEGER NOT NULL", "equipment TEXT NOT NULL",
          "operating_zone TEXT NOT NULL", "company_id INTEGER", "entry_time TIME", "exit_time TIME",
          "operating_time INTEGER", "downtime INTEGER", "downtime_reasons TEXT NOT NULL", "comment TEXT NOT NULL"}},
    };
    return schema;
}

// %1 is the path with native separators. An untitled document has no path, and the text then shows
// two blanks in a row where the name would stand; saveInPlaceNeedsAWritableFile() pins that.
const QString SaveRefusedText = QStringLiteral(
    "Sie können die Datei %1 nicht speichern, da sie keine Schreibrechte besitzen.\n"
    "Wählen Sie im Menü 'Datei' den Menüpunkt 'Speichern unter',\n"
    "um die Datei unter einem anderen Namen oder in einen anderen Ordner zu speichern.\n");

// %1 is the path and %2 the reason. Both are filled by one arg() call with two arguments, so a
// percent sign inside the path is not taken for a placeholder.
const QString SaveFailedText = QStringLiteral("Die Datei %1 konnte nicht gespeichert werden: %2");

// Returns the permission bits alone: the mask cuts off the file type, so a folder with st_mode
// 040700 gives 0700. A failed lstat gives -1, which no masked mode can equal. As lstat does not
// follow links, a symbolic link in place of a folder would show its own mode.
int modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Stamps the open document, so that a file or backup can later be told apart by the save that wrote it.
void setMarker(int marker)
{
    // The stamp goes through the document's own connection, so it stands in the working database
    // and reaches the project file with the next save. The key column is the primary key of meta,
    // hence a second stamp replaces the first. A failing QVERIFY here marks the test as failed but
    // returns from this helper only.
    QSqlQuery query(VLXDocument::database());
    QVERIFY(query.exec(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('marker', '%1')").arg(marker)));
}

// Reads the file through a reader of its own, apart from the open document. Without a marker row
// the result is -1, which differs from the markers the tests write, as those start at 0.
int markerOf(const QString &path)
{
    const ProjectFileReader reader(path);
    const QVariant marker = reader.value(QStringLiteral("SELECT value FROM meta WHERE key = 'marker'"));
    return marker.isValid() ? marker.toInt() : -1;
}

// Asked anew at each call, because the path is built from the names of the organisation and the
// application; a constant of this namespace would be filled before main() has run.
QString settingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// A file that cannot be opened reads as empty, the same as an empty one. Comparing two results
// therefore proves something only when the file is known to have content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data supplies
// the rows for the slot of the same name, which then runs once for each row.
class TestVLXDocument : public QObject
{
    Q_OBJECT

private:
    // Project folder of the running test. Assigning a new one in init() destroys the old one and
    // removes its files, so nothing saved there reaches the next test or data row.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Builds a path in the test's folder without creating the file.
    QString path(const QString &name) const { return m_dir->filePath(name); }

private slots:
    void initTestCase()
    {
        // Runs once and ahead of the first init(), which already uses QSettings.
        setUpDiaryApplication();
    }

    // Runs before each test and each data row. Apart from the project folder it resets the backup
    // count alone: other settings, the private folder and the global flags keep what earlier tests
    // left, so a test that depends on them sets them itself.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Without this, the count set by one row of saveInPlaceKeepsBackups() would hold for the
        // tests after it, which rely on the default.
        QSettings().remove(QLatin1String(backupCountSettingsKey));
    }

    void newDocumentWorksInThePrivateFolder()
    {
        VLXDocument document;
        // Constructing the document is enough to make it the current one; nothing has been opened
        // yet.
        QCOMPARE(currentDocument, &document);
        QSignalSpy opened(&document, &VLXDocument::documentOpened);
        // Set beforehand, so that the check for false below shows that newDocument() resets the
        // flag.
        documentModified = true;

        QVERIFY(document.newDocument());
        QCOMPARE(opened.count(), 1);
        QVERIFY(!documentModified);
        QVERIFY(document.state_valid());
        QVERIFY(document.state_new());
        // The property and the global flag are separate things: an untitled document reports
        // itself as modified although documentModified has just been cleared.
        QVERIFY(document.state_modified());
        QVERIFY(document.filepath().isEmpty());
        QCOMPARE(document.fileVersion(), QStringLiteral("0.2"));
        QVERIFY(VLXDocument::database().isOpen());

        const QString folder = PrivateTempFolder::sessionPath();
        // The folder is escaped because a path may hold characters such as dots that mean
        // something in a pattern. The anchors make the match cover the whole path: the file lies
        // directly in the session folder and ends in six letters or digits.
        const QRegularExpression name(QStringLiteral("^%1/wlg_temp\\.[A-Za-z0-9]{6}$")
                                          .arg(QRegularExpression::escape(folder)));
        QVERIFY2(name.match(document.filepath_working_copy()).hasMatch(), qPrintable(document.filepath_working_copy()));
        QVERIFY(QFile::exists(document.filepath_working_copy()));
        // Both the session's folder and the one returned by path() grant access to their owner
        // alone.
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(PrivateTempFolder::path()), 0700);

        // An empty extension and a left-out one are different requests: the first gives a name
        // ending in a bare dot, the second one with six characters, as the working database has.
        QVERIFY(VLXDocument::tempFileName(QString()).endsWith(QLatin1Char('.')));
        QVERIFY(VLXDocument::tempFileName(QStringLiteral("pdf")).endsWith(QLatin1String(".pdf")));
        QVERIFY(name.match(VLXDocument::tempFileName()).hasMatch());

        // A document that is already open refuses to become a new one, and the refused call emits
        // no second signal.
        QVERIFY(!document.newDocument());
        QCOMPARE(opened.count(), 1);

        QSignalSpy closed(&document, &VLXDocument::documentClosed);
        const QString workingDatabase = document.filepath_working_copy();
        // Closing neither asks about unsaved changes nor clears the flag: the close succeeds with
        // the flag set, and the flag is still set afterwards. Asking the user is left to the
        // caller.
        documentModified = true;
        QVERIFY(document.closeDocument());
        QCOMPARE(closed.count(), 1);
        QVERIFY(!document.state_valid());
        QVERIFY(document.state_modified());
        QVERIFY(documentModified);
        QVERIFY(!QFile::exists(workingDatabase));
        // The connection is removed and not just closed, so database() returns an invalid object.
        QVERIFY(!VLXDocument::database().isValid());
        // Hidden entries are listed too, so a leftover journal or owner file would show up. The
        // check covers the whole session folder, so nothing else may have left a file there by
        // this time.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // A second close reports false and emits nothing, so listeners see one documentClosed for
        // one document.
        QVERIFY(!document.closeDocument());
        QCOMPARE(closed.count(), 1);
    }

    // A crash takes the private folder with it, but a working copy beside its file is taken up again.
    void onlyAWorkingCopyBesideItsFileWaitsForTheDisk()
    {
        // SQLite keeps this setting per connection and not in the file, so it has to be asked of
        // the document's own connection. 0 means that SQLite does not wait for the disk; a higher
        // value means it does. A failed query gives -1, which fails the test for 0 as well as the
        // one for more than 0.
        const auto synchronous = [] {
            QSqlQuery query(VLXDocument::database());
            return query.exec(QStringLiteral("PRAGMA synchronous")) && query.next() ? query.value(0).toInt() : -1;
        };
        VLXDocument document;
        QVERIFY(document.newDocument());
        QCOMPARE(synchronous(), 0);
        QCOMPARE(document.saveDocument(path("Haus.wl2")), 0);
        // The save under a name moved the document from the private folder to a working copy
        // beside the file, and with it to a connection that waits for the disk.
        QVERIFY(synchronous() > 0);
        QVERIFY(document.closeDocument());
        QVERIFY(document.openDocument(path("Haus.wl2")));
        QVERIFY(synchronous() > 0);
        QVERIFY(document.closeDocument());
    }

    // Checks the structure through the saved file and a separate reader, so what is compared is
    // what the save put on disk.
    void savedFileHoldsTheSchema()
    {
        VLXDocument document;
        QVERIFY(document.newDocument());
        // Kept now, because the save changes filepath_working_copy() to the copy beside the file,
        // and the old path is needed to see that the private database is gone.
        const QString workingDatabase = document.filepath_working_copy();
        QCOMPARE(document.saveDocument(path("Haus.wl2")), 0);
        QVERIFY(document.state_valid());
        QVERIFY(!document.state_new());
        QCOMPARE(document.filepath(), path("Haus.wl2"));
        QCOMPARE(document.filepath_working_copy(), path("Haus.wl2.workingcopy"));
        QVERIFY(!QFile::exists(workingDatabase));

        const ProjectFileReader reader(path("Haus.wl2"));
        QVERIFY(reader.isOpen());
        QStringList expectedTables;
        // The expected list has three tables up to and including image, at the indexes 0 to 2, so
        // the counter table belongs at index 3.
        for (const auto &table : expectedSchema())
            expectedTables << table.first;
        // SQLite adds its counter table when the first AUTOINCREMENT table (image) is created.
        expectedTables.insert(3, QStringLiteral("sqlite_sequence"));
        QCOMPARE(reader.tableNames(), expectedTables);
        // Comparing whole lists also catches an added, missing or moved column, and a mismatch
        // prints the table's first differing entry.
        for (const auto &table : expectedSchema()) {
            QStringList declared;
            for (const auto &column : reader.declaredColumns(table.first))
                declared << column.first + QLatin1Char(' ') + column.second;
            QCOMPARE(declared, table.second);
        }
        QCOMPARE(reader.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')")),
                 QVariant(0));
        // The selects of a report's rows and of an address list's items go through an index.
        QCOMPARE(projectfixture::tablesWithoutIndexOn(QStringLiteral("entry_id")), QStringList());
        QCOMPARE(projectfixture::tablesWithoutIndexOn(QStringLiteral("addresslist_id")), QStringList());
        // SQLite stores no SQL text for the indexes it makes itself for key constraints, so the
        // NULL test leaves those out. The pattern asks for an index whose column list ends in
        // entry_id followed by type, which these three tables have.
        QCOMPARE(reader.column(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT "
                                              "NULL AND sql LIKE '%entry_id, type)' ORDER BY tbl_name")),
                 QVariantList({"entry_photo", "entry_progress", "entry_task"}));
        QVERIFY(!reader.value(QStringLiteral("SELECT sql FROM sqlite_master")).toString().contains("REFERENCES"));
        QVERIFY(document.closeDocument());
    }

    // A start makes the untitled document's database ahead, on a thread of its own: the next new document takes it
    // up as its own, the same as one made at once; an open of a file instead removes it.
    void aDatabaseMadeAheadIsTakenUpOrDropped()
    {
        // The tests share the session folder, so the files already there are noted first and taken
        // off each later listing; what remains was made by this test.
        const QDir folder(PrivateTempFolder::sessionPath());
        const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
        const auto madeAhead = [&folder, &before] {
            QStringList made = folder.entryList(QDir::Files | QDir::Hidden);
            for (const QString &file : before)
                made.removeAll(file);
            return made;
        };
        // The second call comes while the first database may still be in the making, and must not
        // lead to another file.
        VLXDocument::prepareNewDocument();
        VLXDocument::prepareNewDocument();
        // The work runs on another thread, so the listing is repeated until the file appears or
        // the time limit passes.
        QTRY_COMPARE(madeAhead().size(), 1);
        const QStringList prepared = madeAhead();

        // Renders a saved file as text: its schema, ordered by name, followed by rows of its
        // tables. Two files made in different ways can then be compared with one QCOMPARE.
        const auto schemaAndRows = [](const QString &file) {
            const ProjectFileReader reader(file);
            QStringList rows = reader.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
            for (const char *table : {"meta", "vlx", "company1", "entry"})
                rows << reader.rows(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
            // The first report takes the clock's date and time, which moves between the two documents.
            rows.replaceInStrings(QRegularExpression(QStringLiteral("\\b\\d{4}-\\d\\d-\\d\\d\\b")), QStringLiteral("DATE"));
            // Clock values are replaced by fixed words, so 08:30:00 and 08:30:01 both read TIME
            // and the two documents do not differ by the moment they were made.
            rows.replaceInStrings(QRegularExpression(QStringLiteral("\\b\\d\\d:\\d\\d:\\d\\d\\b")), QStringLiteral("TIME"));
            return rows;
        };
        {
            VLXDocument document;
            QVERIFY(document.newDocument());
            // The same path proves that the prepared file itself became the working database, and
            // that no second one was made next to it.
            QCOMPARE(document.filepath_working_copy(), folder.filePath(prepared.first()));
            QCOMPARE(document.fileVersion(), QStringLiteral("0.2"));
            // The setting belongs to the connection, not to the file, so a database made on
            // another thread says nothing about it; the connection that took the file up must have
            // waiting switched off too.
            QSqlQuery synchronous(VLXDocument::database());
            QVERIFY(synchronous.exec(QStringLiteral("PRAGMA synchronous")) && synchronous.next());
            QCOMPARE(synchronous.value(0).toInt(), 0);
            QCOMPARE(document.saveDocument(path("Vorab.wl2")), 0);
            QVERIFY(document.closeDocument());
        }
        {
            // The prepared database has been used up and no other was asked for, so this document
            // makes its own at once. It is the yardstick for the comparison below.
            VLXDocument document;
            QVERIFY(document.newDocument());
            QCOMPARE(document.saveDocument(path("Sofort.wl2")), 0);
            QVERIFY(document.closeDocument());
        }
        QCOMPARE(schemaAndRows(path("Vorab.wl2")), schemaAndRows(path("Sofort.wl2")));

        VLXDocument::prepareNewDocument();
        QTRY_COMPARE(madeAhead().size(), 1);
        VLXDocument document;
        // An opened file has its working copy beside it and no use for the prepared database. The
        // file must be gone as soon as the open returns, hence the plain comparison without
        // waiting.
        QVERIFY(document.openDocument(path("Vorab.wl2")));
        QCOMPARE(madeAhead(), QStringList());
        QVERIFY(document.closeDocument());
        // After the drop a new document has to make its database itself; it must not go on with
        // the path of the removed file.
        QVERIFY(document.newDocument());
        QVERIFY(QFile::exists(document.filepath_working_copy()));
        QVERIFY(document.closeDocument());
    }

    void failedNewDocumentStaysClosed()
    {
        VLXDocument document;
        QSignalSpy opened(&document, &VLXDocument::documentOpened);
        const QDir folder(PrivateTempFolder::sessionPath());
        const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
        // Unregistering the compiled-in resource makes newDocument() fail. The result is kept in a
        // variable and the resource registered again before the first check, because a failing
        // QVERIFY leaves the function at once and the tests after it would then run without the
        // resource.
        Q_CLEANUP_RESOURCE(vlxdatabase);
        const bool made = document.newDocument();
        Q_INIT_RESOURCE(vlxdatabase);
        QVERIFY(!made);
        QVERIFY(!document.state_valid());
        QCOMPARE(opened.count(), 0);
        // The working database that could not be made is not left behind.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), before);
        // The failure leaves no trace in the object: the same document can be made once the
        // resource is back.
        QVERIFY(document.newDocument());
        QVERIFY(document.closeDocument());
    }

    // Rows give the stored count, the number of saves in place, the number of backups left, and
    // suffixes that must or must not exist. The first three rows save more often than backups are
    // kept, so the oldest has to drop out.
    void saveInPlaceKeepsBackups_data()
    {
        QTest::addColumn<int>("backupSetting"); // -1: unset
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Six saves leave six earlier states, of which five are kept. The plain .bak counts as one
        // of them, so the numbers stop at .04 and .05.bak must be missing.
        QTest::newRow("unset keeps five") << -1 << 6 << 5
                                          << QStringList{".bak", ".01.bak", ".02.bak", ".03.bak", ".04.bak"}
                                          << QStringList{".05.bak"};
        // Passes from one digit to two: generation 10 is .10.bak, not .010.bak. Thirteen saves
        // against a limit of twelve would give .12.bak if the oldest were not dropped.
        QTest::newRow("twelve, two-digit names") << 12 << 13 << 12 << QStringList{".bak", ".09.bak", ".10.bak", ".11.bak"}
                                                 << QStringList{".010.bak", ".12.bak"};
        QTest::newRow("one keeps only .bak") << 1 << 3 << 1 << QStringList{".bak"} << QStringList{".01.bak"};
        // A stored zero is a setting of its own and switches backups off; it is not treated like
        // an unset count, which gives five.
        QTest::newRow("zero keeps none") << 0 << 3 << 0 << QStringList() << QStringList{".bak"};
    }

    void saveInPlaceKeepsBackups()
    {
        QFETCH(int, backupSetting);
        QFETCH(int, saves);
        QFETCH(int, kept);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // A value of -1 writes nothing, and init() has removed the key, so the document meets a
        // missing setting.
        if (backupSetting >= 0)
            QSettings().setValue(QLatin1String(backupCountSettingsKey), backupSetting);

        VLXDocument document;
        QVERIFY(document.newDocument());
        // Marker 0 belongs to the first save under a name, which finds no older file to back up.
        // The loop then stamps the number of the save in place, so a marker tells how many of
        // those had happened.
        setMarker(0);
        const QString file = path("Haus.wl2");
        QCOMPARE(document.saveDocument(file), 0);
        for (int save = 1; save <= saves; ++save) {
            setMarker(save);
            // Set by hand for each round, so that the check after the save sees it being cleared.
            documentModified = true;
            QCOMPARE(document.saveDocument(QString()), 0);
            QVERIFY(!documentModified);
            QVERIFY(document.state_valid());
            QVERIFY(QFile::exists(file + ".workingcopy"));
        }

        // The backups are written once the window has taken input again.
        DeferredSideFiles::settle();
        for (const QString &suffix : present)
            QVERIFY2(QFile::exists(file + suffix), qPrintable(suffix));
        for (const QString &suffix : absent)
            QVERIFY2(!QFile::exists(file + suffix), qPrintable(suffix));
        // Counts whatever ends in .bak, so a backup under an unexpected name is caught as well as
        // a missing one.
        const QStringList backups = QDir(m_dir->path()).entryList({"*.bak"}, QDir::Files);
        QCOMPARE(backups.size(), kept);

        // Generation k holds the file as it was k + 1 saves ago.
        QCOMPARE(markerOf(file), saves);
        for (int generation = 0; generation < kept; ++generation) {
            // Generation 0 has no number; the others are padded to two digits, so generation 1 is
            // Haus.wl2.01.bak.
            const QString backup = generation == 0 ? file + ".bak"
                                                   : QStringLiteral("%1.%2.bak").arg(file).arg(generation, 2, 10, QLatin1Char('0'));
            // With six saves and five backups, .bak holds marker 6 - 1 - 0 = 5 and .04.bak holds 6
            // - 1 - 4 = 1. The state with marker 0 has dropped out.
            QCOMPARE(markerOf(backup), saves - 1 - generation);
        }

        QVERIFY(document.closeDocument());
        // Closing removes the working copy and leaves the saved file at the marker of the last
        // save.
        QVERIFY(!QFile::exists(file + ".workingcopy"));
        QCOMPARE(markerOf(file), saves);
    }

    void backupNamesKeepDotsOfThePath()
    {
        VLXDocument document;
        QVERIFY(document.newDocument());
        // The suffix must go behind the whole name. Cutting at a dot would lose part of it, and
        // filling a template with chained arg() calls would take the %2 in the name for a
        // placeholder.
        const QString file = path("Haus 2.0 %2.wl2");
        // This save creates the file, so the two saves in place that follow account for the two
        // backups.
        QCOMPARE(document.saveDocument(file), 0);
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(document.saveDocument(QString()), 0);
        DeferredSideFiles::settle();
        QVERIFY(QFile::exists(file + ".bak"));
        QVERIFY(QFile::exists(file + ".01.bak"));
        QVERIFY(document.closeDocument());
    }

    // Each save also exports the settings to a numbered file, with 01 as the newest and 12 as the
    // last one kept. The tip number changes before each save, so the content of a file tells which
    // save wrote it.
    void everySaveWritesASettingsGeneration()
    {
        // Earlier tests saved documents too; their generations would be counted here. The size
        // limit is removed as well, so the exported files have to show its default of 100.
        QDir(settingsFolder()).removeRecursively();
        QSettings().remove(QStringLiteral("file/FileSize"));
        VLXDocument document;
        QVERIFY(document.newDocument());
        QSettings().setValue(QStringLiteral("tips/lastShownTip"), 0);
        QCOMPARE(document.saveDocument(path("Haus.wl2")), 0);
        // Thirteen saves in all: the generation of the first one is gone.
        for (int save = 1; save <= 12; ++save) {
            QSettings().setValue(QStringLiteral("tips/lastShownTip"), save);
            QCOMPARE(document.saveDocument(QString()), 0);
        }
        QVERIFY(document.closeDocument());

        QStringList expected;
        for (int generation = 1; generation <= 12; ++generation)
            expected << QStringLiteral("WLG-Settings.%1.sxf").arg(generation, 2, 10, QLatin1Char('0'));
        // The two-digit numbers make the order by name the same as the order by age, newest first.
        // Hidden files are listed, so a leftover temporary file would fail the comparison.
        QCOMPARE(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);

        for (int generation = 1; generation <= 12; ++generation) {
            const QStringList lines = QString::fromUtf8(readFile(QDir(settingsFolder()).filePath(expected.at(generation - 1))))
                                          .split(QLatin1Char('\n'));
            // In the exported text a token stands on a line of its own with its values on the
            // lines after it.
            const int token = lines.indexOf(QStringLiteral("$VLX$FileSize4Warning"));
            QVERIFY(token >= 0);
            QCOMPARE(lines.value(token + 1), QStringLiteral("100"));
            // Generation 1 is the newest: written by the last save.
            const int tips = lines.indexOf(QStringLiteral("$VLX$TipSetting"));
            // The saves wrote the tips 0 to 12. Generation 1 holds 13 - 1 = 12 and generation 12
            // holds 13 - 12 = 1; tip 0 went with the first save. Had the close exported once more,
            // generation 2 would hold 12 and not 11.
            QCOMPARE(lines.value(tips + 2), QString::number(13 - generation));
        }
    }

    void settingsFolderThatCannotBeMadeIsReported()
    {
        const QString folder = settingsFolder();
        const QString organisationFolder = QFileInfo(folder).absolutePath();
        QDir(organisationFolder).removeRecursively();
        // A plain file where the parent folder should be makes creating the folder fail whatever
        // rights the test runs with, which taking away permissions would not do.
        QFile blocker(organisationFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        tests::ScriptedDialogs dialogs;
        // One answer is for the direct export, the second for the export that the save further
        // down sets off.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        VLXDocument document;
        // The export needs no open document and reports the failure by its return value as well as
        // by a box.
        QVERIFY(!document.exportSettings());
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Fehler"));
        QCOMPARE(box.text, QStringLiteral("Ordner %1 \nzum Speichern der Einstellungen konnte nicht angelegt werden!").arg(folder));
        QVERIFY(box.parent == nullptr);

        // The save itself still succeeds.
        QVERIFY(document.newDocument());
        // A failed export shows its box but does not alter the result of the save, as the project
        // file has been written.
        QCOMPARE(document.saveDocument(path("Haus.wl2")), 0);
        QCOMPARE(dialogs.calls().size(), 2);
        QVERIFY(document.closeDocument());
        // The blocking file must go, or later saves could not make the settings folder and would
        // show boxes they have no answers for.
        QVERIFY(QFile::remove(organisationFolder));
    }

    // Pins the results of saveDocument(): 0 for saved, 1 for refused with the document left as it
    // was, and 2 here for a save without an open document.
    void saveInPlaceNeedsAWritableFile()
    {
        VLXDocument document;
        QCOMPARE(document.saveDocument(QString()), 2);
        // A path does not help when no document is open: the result is the same, and no file is
        // created.
        QCOMPARE(document.saveDocument(path("Haus.wl2")), 2);
        QVERIFY(!QFile::exists(path("Haus.wl2")));

        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(document.newDocument());
        QSignalSpy closed(&document, &VLXDocument::documentClosed);
        // An untitled document has no file to save to in place. It gets the same refusal as a file
        // without write permission, and stays open so that the user can save it under a name.
        QCOMPARE(document.saveDocument(QString()), 1);
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Speicher-Fehler"));
        QCOMPARE(box.text, SaveRefusedText.arg(QString()));
        QVERIFY(box.text.contains(QStringLiteral("Sie können die Datei  nicht speichern")));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(document.state_valid());
        QCOMPARE(closed.count(), 0);

        // A read-only file: refused in place, while saving under another name goes on with the new file.
        const QString file = path("Haus.wl2");
        QCOMPARE(document.saveDocument(file), 0);
        const QByteArray saved = readFile(file);
        // Replaces the check for the whole process and declares this one path unwritable, which
        // does not depend on the rights of the user running the test. The lambda refers to the
        // local file, so the empty Check is put back as soon as the save has returned.
        Writability::install([&file](const QString &candidate) { return candidate != file; });
        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(document.saveDocument(QString()), 1);
        Writability::install(Writability::Check());
        QCOMPARE(dialogs.last().message.text, SaveRefusedText.arg(QDir::toNativeSeparators(file)));
        QVERIFY(document.state_valid());
        // The refusal comes before anything is touched: the file has the same bytes, and no backup
        // was begun.
        QCOMPARE(readFile(file), saved);
        QVERIFY(!QFile::exists(file + ".bak"));

        QCOMPARE(document.saveDocument(path("Kopie.wl2")), 0);
        QCOMPARE(document.filepath(), path("Kopie.wl2"));
        // A save without a path now goes to the copy and backs that one up, which shows that the
        // document has really moved to the new name.
        QCOMPARE(document.saveDocument(QString()), 0);
        DeferredSideFiles::settle();
        QVERIFY(QFile::exists(path("Kopie.wl2.bak")));
        QVERIFY(document.closeDocument());
    }

    // A save as goes on with the document on the new file and says so, neither closing nor opening it; a save in
    // place goes on with the document as it is.
    void saveAsAnnouncesTheNewFile()
    {
        VLXDocument document;
        QVERIFY(document.newDocument());
        const QString file = path("Haus.wl2");
        QStringList events;
        // Connected after newDocument(), so its documentOpened is not in the list. What remains to
        // be recorded comes from the saves.
        connect(&document, &VLXDocument::documentClosed, this, [&events](VLXDocument *) { events << "closed"; });
        connect(&document, &VLXDocument::documentOpened, this, [&events](VLXDocument *) { events << "opened"; });
        // Listeners may read the path as soon as they get the signal, so filepath() must already
        // be the new one. If it were not, the other text would land in the list and fail the
        // comparison below.
        connect(&document, &VLXDocument::documentFileChanged, this, [&events, &document, &file](VLXDocument *sender) {
            QCOMPARE(sender, &document);
            events << (document.filepath() == file ? "file changed" : "file changed, name not yet");
        });
        QCOMPARE(document.saveDocument(file), 0);
        QCOMPARE(document.saveDocument(QString()), 0);
        // Taken before the close, which would add its own event. One entry for two saves means the
        // save in place announced nothing.
        QCOMPARE(events, QStringList({"file changed"}));
        QVERIFY(document.closeDocument());
    }

    // Naming the document's own file in a save as must not lead it to trip over its own working
    // copy, which lies beside that file just as one left by another session would.
    void saveAsOntoTheOwnFileKeepsTheDocumentOpen()
    {
        VLXDocument document;
        QVERIFY(document.newDocument());
        const QString file = path("Haus.wl2");
        setMarker(1);
        QCOMPARE(document.saveDocument(file), 0);
        setMarker(2);
        // Marker 2 is stamped after the first save, so finding it in the file shows that the
        // second one wrote the current state.
        QCOMPARE(document.saveDocument(file), 0);
        QVERIFY(document.state_valid());
        QCOMPARE(document.filepath(), file);
        QCOMPARE(document.filepath_working_copy(), file + ".workingcopy");
        QVERIFY(QFile::exists(file + ".workingcopy"));
        QCOMPARE(markerOf(file), 2);
        QVERIFY(VLXDocument::database().isOpen());
        QVERIFY(document.closeDocument());
        // After the close the project file is alone in the folder, with no working copy or hidden
        // owner file beside it.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Haus.wl2"}));
    }

    // Save as onto a name beside which a session that ended without closing left its working copy, with the
    // edits it never saved: the user takes that working copy up (nothing is written here; the file is to be opened
    // with it), replaces it with the document, or cancels. A working copy that another running program holds is
    // neither, as before. The document keeps its edits in every case.
    void saveAsOntoALeftWorkingCopy_data()
    {
        // The answer is the caption of the button to press. The empty one also makes the test hold
        // a lock on the working copy and expect a plain error box.
        QTest::addColumn<QString>("answer"); // empty: the working copy is in use
        QTest::addColumn<int>("result");
        // Taking the copy up is reported by a result of its own, so that the caller knows to open
        // the file next; the save has written nothing.
        QTest::newRow("taken up") << "Übernehmen" << int(VLXDocument::TakeUpLeftWorkingCopy);
        QTest::newRow("replaced") << "Ersetzen" << 0;
        QTest::newRow("cancelled") << "Abbrechen" << 1;
        QTest::newRow("in use by another program") << "" << 2;
    }

    void saveAsOntoALeftWorkingCopy()
    {
        QFETCH(QString, answer);
        QFETCH(int, result);
        const QString target = path("Anderes.wl2");
        const QString left = target + ".workingcopy";
        {
            // The file as last saved, and the working copy with the edits of the session that ended.
            VLXDocument earlier;
            QVERIFY(earlier.newDocument());
            setMarker(4);
            QCOMPARE(earlier.saveDocument(target), 0);
            setMarker(5);
            // Closing deletes the working copy, so it is copied under another name first and moved
            // back after the close. That leaves the state of a session that ended early: marker 4
            // in the file, marker 5 in the working copy.
            QVERIFY(QFile::copy(earlier.filepath_working_copy(), left + ".kopie"));
            QVERIFY(earlier.closeDocument());
            QVERIFY(QFile::rename(left + ".kopie", left));
            // An empty journal beside the copy shows whether both are treated as a pair: replaced
            // together, or left alone together.
            QFile journal(left + "-journal");
            QVERIFY(journal.open(QIODevice::WriteOnly));
        }
        // Kept to compare byte by byte later. The marker check on the next line also proves that
        // the file could be read, as readFile() gives nothing for a missing one.
        const QByteArray leftBytes = readFile(left);
        QCOMPARE(markerOf(left), 5);
        std::unique_ptr<tests::OtherProcessLock> inUse;
        if (answer.isEmpty()) {
            // The lock is held by another process because the error text has to name that process,
            // and it stays held until inUse is reset.
            inUse = std::make_unique<tests::OtherProcessLock>(left, 0x40000000, 1);
            QVERIFY(inUse->isHeld());
        }

        VLXDocument document;
        QVERIFY(document.newDocument());
        setMarker(9);
        // The private database must still be the document's working copy when the save does not go
        // through, so its path is noted before the attempt.
        const QString workingDatabase = document.filepath_working_copy();
        QSignalSpy closed(&document, &VLXDocument::documentClosed);
        tests::ScriptedDialogs dialogs;
        if (answer.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        else
            dialogs.answerCustom(answer);
        // One answer is scripted and one box expected, so a second question would fail the test.
        QCOMPARE(document.saveDocument(target), result);
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        if (answer.isEmpty()) {
            QCOMPARE(box.title, QStringLiteral("Speicher-Fehler"));
            // Named for what it is, in German, as the open names it.
            // The process holding the lock is named, where no owner file names it.
            QCOMPARE(box.text,
                     SaveFailedText.arg(QDir::toNativeSeparators(target),
                                        QStringLiteral("Sie ist in einem anderen laufenden Werklog geöffnet: %1. Es "
                                                       "bearbeitet ihre Arbeitskopie %2.")
                                            .arg(projectfiles::holderText(inUse->pid()),
                                                 QDir::toNativeSeparators(left))));
        } else {
            QCOMPARE(box.title, QStringLiteral("Datei-Warnung"));
            QVERIFY2(box.text.startsWith(QStringLiteral("Neben der Datei %1 liegt die Arbeitskopie %2 einer Sitzung")
                                             .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(left))),
                     qPrintable(box.text));
            QCOMPARE(box.defaultCustomButton, 0);
        }
        QVERIFY(document.state_valid());
        // Released before the files are read back and the document is closed.
        inUse.reset();
        if (result == 0) {
            // The document goes on with the new file.
            QCOMPARE(closed.count(), 0);
            QCOMPARE(document.filepath(), target);
            QCOMPARE(document.filepath_working_copy(), left);
            // The file holds marker 9 from the document, neither the 4 it was saved with nor the 5
            // of the copy that was replaced.
            QCOMPARE(markerOf(target), 9);
            QVERIFY(document.closeDocument());
            // The journal of the replaced working copy went with it.
            QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Anderes.wl2"}));
            return;
        }
        // Shared by the three outcomes that write nothing. The document is still untitled on its
        // private database, and the file, the left copy and its journal are as they were.
        QCOMPARE(closed.count(), 0);
        QVERIFY(document.filepath().isEmpty());
        QCOMPARE(document.filepath_working_copy(), workingDatabase);
        QCOMPARE(markerOf(target), 4);
        QCOMPARE(readFile(left), leftBytes);
        QVERIFY(QFile::exists(left + "-journal"));
        // Read through the open connection, since marker 9 was not saved to a file and exists in
        // the working database alone.
        QSqlQuery marker(VLXDocument::database());
        QVERIFY(marker.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'marker'")) && marker.next());
        QCOMPARE(marker.value(0).toInt(), 9);
        QVERIFY(document.closeDocument());
    }

    void vanishedWorkingCopyIsSavedFromTheConnection_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("save in place") << true;
        QTest::newRow("save as over an existing file") << false;
    }

    // The working copy vanishes behind the open connection: the save writes what the connection holds, and the
    // document goes on with a working copy again.
    void vanishedWorkingCopyIsSavedFromTheConnection()
    {
        QFETCH(bool, inPlace);
        VLXDocument document;
        QVERIFY(document.newDocument());
        setMarker(7);
        const QString file = path("Haus.wl2");
        QCOMPARE(document.saveDocument(file), 0);
        const QString target = inPlace ? file : path("Ziel.wl2");
        // The save as is to overwrite something, so the target first gets a copy of the saved
        // file, with marker 7.
        if (!inPlace)
            QVERIFY(QFile::copy(file, target));

        setMarker(8);
        // On Unix an open file can be removed while its connection goes on using it. Marker 8 is
        // then reachable through the connection but no longer under the path, so copying the file
        // by name could not save it.
        QVERIFY(QFile::remove(document.filepath_working_copy()));
        tests::ScriptedDialogs dialogs;
        QCOMPARE(document.saveDocument(inPlace ? QString() : target), 0);
        DeferredSideFiles::settle();
        // No answer was scripted: the document recovers without asking or warning.
        QVERIFY(dialogs.calls().isEmpty());
        QCOMPARE(markerOf(target), 8);
        QVERIFY(document.state_valid());
        QCOMPARE(document.filepath(), target);
        QCOMPARE(document.filepath_working_copy(), target + ".workingcopy");
        // Listed with hidden files while the document is open, so the owner files of the project
        // file and of its working copy belong to it. Saving in place made a backup; saving over
        // the other file made none, and the first file has no working copy any more.
        const QStringList left = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, inPlace ? QStringList({".Haus.wl2.werklog-besitzer", ".Haus.wl2.workingcopy.werklog-besitzer",
                                              "Haus.wl2", "Haus.wl2.bak", "Haus.wl2.workingcopy",
                                              "Haus.wl2.workingcopy-journal"})
                               : QStringList({".Ziel.wl2.werklog-besitzer", ".Ziel.wl2.workingcopy.werklog-besitzer",
                                              "Haus.wl2", "Ziel.wl2", "Ziel.wl2.workingcopy",
                                              "Ziel.wl2.workingcopy-journal"}));
        setMarker(9);
        // A second save must carry marker 9, which shows that the connection now works on the new
        // copy and that the document can be saved as usual.
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(markerOf(target), 9);
        QVERIFY(document.closeDocument());
    }

    void newDocumentAddsTheDefaultUnitsOnce()
    {
        // QSettings objects for the same store see each other's changes within a process, so this
        // one can stay open while the document reads and writes through its own.
        QSettings settings;
        // The lists of a language are stored under completer_ and its number. Removing that group
        // makes this language one without lists, whatever earlier tests stored.
        settings.setValue(QStringLiteral("language"), 42);
        settings.remove(QStringLiteral("completer_42"));
        completerListsModified = false;

        // A language without lists gets them all, the units among them, from the main window's start.
        VLXDocument document;
        QVERIFY(document.newDocument());
        QVERIFY(!completerListsModified);
        // A new document leaves a language without lists alone: it neither creates the group nor
        // raises the flag.
        QVERIFY(!settings.childGroups().contains(QStringLiteral("completer_42")));
        QVERIFY(document.closeDocument());

        // Lists of an earlier version, without units.
        writeCompleterList(0, QStringLiteral("Witterung Wind"), QString(), {QStringLiteral("windig")});
        // Cleared after the list was written, so a raised flag further down comes from
        // newDocument() and not from this preparation.
        completerListsModified = false;
        QVERIFY(document.newDocument());
        QVERIFY(completerListsModified);
        // The group stays open until the user's change has been written, so the keys up to there
        // are relative to the list of units.
        settings.beginGroup(QStringLiteral("completer_42/Baustoffe/Einheit"));
        QCOMPARE(settings.value(QStringLiteral("regIdx")).toInt(), 5);
        QStringList units;
        // Returns the stored number of entries, or 0 for a missing array, in which case the
        // comparison fails on an empty list.
        const int count = settings.beginReadArray(QStringLiteral("values"));
        for (int i = 0; i < count; ++i) {
            settings.setArrayIndex(i);
            units << settings.value(QStringLiteral("centry")).toString();
        }
        settings.endArray();
        QCOMPARE(units, QStringList({"m", "m²", "m³", "kg", "t"}));
        QVERIFY(document.closeDocument());

        // A list the user changed is not written again.
        settings.beginWriteArray(QStringLiteral("values"), 1);
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("centry"), QStringLiteral("Stück"));
        settings.endArray();
        settings.endGroup();
        completerListsModified = false;
        QVERIFY(document.newDocument());
        QVERIFY(!completerListsModified);
        // The group has been ended, so the key is given from the root. A size of 5 would mean that
        // the defaults had been written over the user's list.
        QCOMPARE(settings.value(QStringLiteral("completer_42/Baustoffe/Einheit/values/size")).toInt(), 1);
        QVERIFY(document.closeDocument());
    }

    // A registered file belongs to the document object and not to the project open in it: it
    // outlives a close and goes when the object is destroyed. The inner block is there to destroy
    // the document ahead of the last checks.
    void temporaryFilesGoWithTheDocument()
    {
        QString registered;
        {
            VLXDocument document;
            // Works before a document is open and hands out a name alone; creating the file is up
            // to the caller, as the next lines do.
            registered = document.registerTempFile(QStringLiteral("pdf"));
            QVERIFY(registered.startsWith(PrivateTempFolder::sessionPath() + "/wlg_temp."));
            QVERIFY(registered.endsWith(QLatin1String(".pdf")));
            QVERIFY(!QFile::exists(registered));
            QFile file(registered);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QVERIFY(document.newDocument());
            QVERIFY(document.closeDocument());
            QVERIFY(QFile::exists(registered));
        }
        QVERIFY(!QFile::exists(registered));
        // The destructor also clears the global pointer, so code asking for the current document
        // does not meet a destroyed one.
        QCOMPARE(currentDocument, nullptr);
    }

    // Pins what other code reaches by name through Qt's meta-object system, where a renamed
    // signal, slot or property would not stop the build.
    void interfaceOfTheClass()
    {
        const QMetaObject &meta = VLXDocument::staticMetaObject;
        QStringList signalNames;
        // Starting at the offset leaves out what is inherited from QObject. The signals come in
        // the order of their declaration, so adding or moving one changes the expected list.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            if (meta.method(i).methodType() == QMetaMethod::Signal)
                signalNames << QString::fromLatin1(meta.method(i).methodSignature());
        }
        QCOMPARE(signalNames, QStringList({"documentOpened(VLXDocument*)", "documentClosed(VLXDocument*)",
                                           "documentFileChanged(VLXDocument*)", "checkForSubmit()",
                                           "entryModelMade(VLXDocument::EntryModel,int,VLXSqlTableModel*)"}));
        // The lookup compares text, so the signature is written in Qt's normalised form, without
        // blanks or parameter names.
        QVERIFY(meta.indexOfSlot("sqlTableIdGenerator(int,QSqlRecord&)") >= 0);
        for (const char *name : {"state_valid", "state_new", "state_modified", "filepath", "filepath_working_copy"}) {
            const QMetaProperty property = meta.property(meta.indexOfProperty(name));
            QVERIFY2(property.isReadable() && !property.isWritable(), name);
        }
        VLXDocument document;
        // Both hold for an object in which no document has been made or opened, so callers have to
        // ask state_valid first.
        QCOMPARE(document.property("state_modified"), QVariant(true));
        QCOMPARE(document.property("state_new"), QVariant(true));
        // The key is written out because counts already stored by users are found under it; with
        // another key they would be ignored and the default used.
        QCOMPARE(QString::fromLatin1(backupCountSettingsKey), QStringLiteral("file/NumberOfBackups"));
    }
};

// The class is declared in a .cpp file, so its meta-object code has to be included after it for
// the slots to be found and the program to link.
WL_TEST_MAIN(TestVLXDocument)
#include "tst_vlxdocument.moc"
