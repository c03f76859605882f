/*
 * Tests the export of the master data into a follow-up file, the notice on big files that offers
 * this export, and the move of the Dropbox synchronisation to the new file. init() writes the same
 * small project into a fresh folder for each test. A test then opens it in a main window, queues
 * the answers for the expected dialogs in their order and triggers the action. Results are checked
 * on both sides: source and target are read from disk by path, while the window tells which file
 * it now has open.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/system/privatetempfolder.h"
#include "platform/system/systemerror.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/platform/files/failingfilesystemcalls.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cerrno>

#include <memory>

using appfixture::formAction;
using platform::system::SystemError;
using tests::RecordedDialog;

namespace {

const QString ExportTitle = QStringLiteral("Stammdaten Export");
const QString ExportFailed = QStringLiteral("Export-Datenbank konnte nicht erstellt werden!");
// Contains an apostrophe and an umlaut, so a copy that pasted the value into an SQL text would
// fail or change it.
const QString Predecessor = QStringLiteral("/alt/Vorgänger's Haus.wl2");

VLXDocument *documentOf(QObject *window)
{
    return window->findChild<VLXDocument *>();
}

QVariantList column(const QString &path, const QString &sql)
{
    // Opens the file itself and not the window's document, so it shows what was really saved.
    ProjectFileReader reader(path);
    return reader.column(sql);
}

QVariant value(const QString &path, const QString &sql)
{
    // An empty result gives an invalid QVariant, which the tests use to recognise a missing key.
    return column(path, sql).value(0);
}

// Makes numbers and texts comparable as strings. SQL NULL turns into an empty string here, so
// queries that must tell the two apart ask for typeof().
QStringList texts(const QVariantList &values)
{
    QStringList result;
    for (const QVariant &value : values)
        result << value.toString();
    return result;
}

// Files the export left in the private temporary folder: its database has a name ending in a point.
QStringList leftExportFiles()
{
    return QDir(platform::system::PrivateTempFolder::path()).entryList({QStringLiteral("wlg_temp.*.")}, QDir::Files);
}

// Reduces the recorded dialogs to one word or title each, in the order they appeared: the caption
// of a file dialog, the class of another dialog, the title of a message box.
QStringList titles(const QVector<RecordedDialog> &calls)
{
    QStringList result;
    for (const RecordedDialog &call : calls) {
        if (call.kind == RecordedDialog::File)
            result << call.file.caption;
        else if (call.kind == RecordedDialog::Dialog)
            result << call.dialogClass;
        else
            result << call.message.title;
    }
    return result;
}

void compareBox(const RecordedDialog &call, QMessageBox::Icon icon, const QString &title, const QString &text,
                QObject *parent)
{
    // The kind comes first, since the message fields mean something only for a message box.
    QCOMPARE(call.kind, RecordedDialog::Message);
    QCOMPARE(call.message.icon, icon);
    QCOMPARE(call.message.title, title);
    QCOMPARE(call.message.text, text);
    QCOMPARE(call.message.parent, parent);
    QCOMPARE(call.message.defaultButton, QMessageBox::NoButton);
}

// A project of two reports (a draft and a locked one, the report counter at 40), companies of both lists and
// frozen copies of each, a logo and a photo, an address list and a predecessor's report number.
void writeProject(const QString &path)
{
    QVERIFY(appfixture::projectFile(path, QStringLiteral("Haus")));
    ProjectFileWriter writer(path);
    // The report counter is set to 40 although the highest id is 9. The new report must get 41, so
    // an export that took the highest id plus one would give 10 and fail.
    writer.execute({"DELETE FROM entry", "DELETE FROM company",
                    "INSERT OR REPLACE INTO id_generator (id_table, id_counter) VALUES ('entry', 40)",
                    "UPDATE vlx SET logo_image_id = 7, logo2_image_id = 0, projectnumber = NULL WHERE id = 1",
                    "INSERT INTO meta (key, value) VALUES ('NoFileSizeWarning', '1')"});
    const QStringList entryColumns = {"id", "locked", "number", "inspection_date", "inspection_time_from",
                                      "inspection_time_to", "env_time", "env_weather1", "env_weather2",
                                      "env_weather3", "env_temperature", "env_humidity", "progress", "deficiencies",
                                      "construction_material_sample", "print_notice", "print_telephone_notice"};
    // The values must stand in the order of entryColumns. Both print flags are 1, so that the
    // zeros expected in the follow-up file cannot simply be copies.
    const auto entry = [](int id, int locked, const QString &number) {
        return QVariantList{id, locked, number, "2024-05-06", "08:00:00", "12:00:00", "08:00:00", "", "", "", "",
                            "", "Rohbau", "", 0, 1, 1};
    };
    // The highest number, "017", is on the locked report, and the draft has a lower one. The
    // follow-up file is expected to go on with "018 (Entwurf)".
    writer.insertRows("entry", entryColumns, {entry(5, 0, "012 (Entwurf)"), entry(9, 1, "017")});
    const QStringList companyColumns = {"id",   "category",  "type",    "firstname", "lastname", "company", "street",
                                        "plz",  "city",      "telephone", "telefax", "mobile",   "email"};
    const auto company = [](int id, int category, const QString &name) {
        return QVariantList{id, category, "Bauherr", "Sean", "O'Brien", name, "Hauptstraße 1", "12345", "Bauort",
                            "", "", "", "bau@example.org"};
    };
    // The categories 1 and 2 are the two lists, -1 and -2 the frozen copies with the same names.
    // The export is expected to take over just the first two rows.
    writer.insertRows("company", companyColumns,
                      {company(1, 1, "O'Brien Bau"), company(2, 2, "Zimmerei"), company(3, -1, "O'Brien Bau"),
                       company(4, -2, "Zimmerei")});
    const QStringList imageColumns = {"id",        "image",        "image_ct",        "image_width",     "image_height",
                                      "thumbnail", "thumbnail_ct", "thumbnail_width", "thumbnail_height"};
    // Image 7 is the logo the project row refers to; image 8 is referred to by no logo column and
    // must stay behind. The logo bytes contain a zero, so their length is given: 4 + 1 + 5 = 10.
    writer.insertRows("image", imageColumns,
                      {{7, QByteArray("logo\0bytes", 10), "image/jpeg", 600, 300, QByteArray("klein"), "image/jpeg",
                        120, 60},
                       {8, QByteArray("foto"), "image/jpeg", 600, 450, QByteArray("f"), "image/jpeg", 120, 90}});
    writer.insertRows("addresslist", {"id", "name"}, {{1, "Verteiler d'Architekt"}});
    writer.insertRows("addresslist_item", {"id", "addresslist_id", "active", "bcc", "type", "lastname", "company", "email"},
                      {{1, 1, 1, 0, "Bauherr", "O'Brien", "O'Brien Bau", "ob@example.org"}});
    writer.insertRows("external_entry_number", {"number", "filepath"}, {{"003", Predecessor}});
}

} // namespace

class TestVLXMasterDataExport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_templateDir;
    // Replaced in init(), which also deletes the folder of the previous test with everything in
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_source;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // A project file of the given size in bytes: the project padded at its end. Its working copy is made
    // beforehand from the unpadded file, and the document takes it as it is, so the padding is never copied.
    QString paddedProject(qint64 size, const QStringList &statements = QStringList())
    {
        // Returns an empty string when a step fails, which the caller can check before opening
        // anything.
        const QString file = path(QStringLiteral("Groß.wl2"));
        if (!appfixture::projectFile(file, QStringLiteral("Groß")))
            return QString();
        // Has to happen before the copy below, because the document reads its data from the
        // working copy.
        if (!statements.isEmpty())
            ProjectFileWriter(file).execute(statements);
        QFile padded(file);
        // Copy first, then resize: the other way round the padding would be in the working copy
        // too.
        if (!QFile::copy(file, file + QStringLiteral(".workingcopy")) || !padded.resize(size))
            return QString();
        return file;
    }

private slots:
    void initTestCase()
    {
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
    }

    void init()
    {
        appfixture::clearSettings();
        // A global of the program that a previous test may have left true; the export would then
        // ask to save first.
        documentModified = false;
        // Must precede path(), which goes through this pointer.
        m_dir = std::make_unique<QTemporaryDir>();
        m_source = path(QStringLiteral("Haus.wl2"));
        writeProject(m_source);
    }

    // Follows one complete export: the file dialog, the state of the window afterwards, and then
    // the contents of the target table by table.
    void exportMakesTheFollowUpFileAndOpensIt()
    {
        const QString target = path(QStringLiteral("Haus 2.wl2"));
        {
            // An existing target is replaced.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_source, false, true), 0);

        dialogs.answerFile(target);
        formAction(&window, "actionExportMasterData")->trigger();
        QCOMPARE(dialogs.calls().size(), 1);
        const RecordedDialog asked = dialogs.last();
        QCOMPARE(asked.file.kind, platform::ui::FileDialogKind::Save);
        QCOMPARE(asked.file.caption, ExportTitle);
        QCOMPARE(asked.file.filter, QStringLiteral("Werklog (*.wl2)"));
        QCOMPARE(asked.file.parent, &window);
        // The folder reaches the settings file with what the window left for later.
        platform::files::DeferredSideFiles::settle();
        QCOMPARE(QSettings().value(QStringLiteral("fileDialogPaths/masterDataExportPath")).toString(), m_dir->path());

        // The follow-up file is the open document, outside the recent files.
        QCOMPARE(documentOf(&window)->filepath(), target);
        QCOMPARE(window.windowTitle(), QStringLiteral("Haus 2.wl2 - Werklog"));
        QVERIFY(!appfixture::recentFileList().contains(target));
        QVERIFY(leftExportFiles().isEmpty());
        // The window has let go of the source, so its working copy is gone as well.
        QVERIFY(!QFileInfo::exists(m_source + QStringLiteral(".workingcopy")));
        // Both files keep a trace of the export: the source gets exportedTo here, and the target
        // gets exportedFrom, checked further down.
        QCOMPARE(value(m_source, "SELECT value FROM meta WHERE key = 'exportedTo'").toString(), target);
        QVERIFY(window.closeDocument(false));

        // The negative categories of the frozen company copies are missing, as there are no old
        // reports in the target they could belong to.
        QCOMPARE(column(target, "SELECT category FROM company ORDER BY id"), QVariantList({1, 2}));
        QCOMPARE(texts(column(target, "SELECT company FROM company ORDER BY id")),
                 QStringList({"O'Brien Bau", "Zimmerei"}));
        QCOMPARE(column(target, "SELECT id FROM image"), QVariantList({7}));
        // Compared as bytes with the full length, so a copy cut off at the zero byte would be
        // noticed.
        QCOMPARE(value(target, "SELECT image FROM image").toByteArray(), QByteArray("logo\0bytes", 10));
        QCOMPARE(texts(column(target, "SELECT image_ct || ' ' || image_width || 'x' || image_height || ' ' || "
                                      "thumbnail || ' ' || thumbnail_width || 'x' || thumbnail_height FROM image")),
                 QStringList({"image/jpeg 600x300 klein 120x60"}));
        // In the order of insertion the predecessor's number stays first with its old path, and
        // the source's own reports follow with the path of the source.
        QCOMPARE(texts(column(target, "SELECT number || ' | ' || filepath FROM external_entry_number ORDER BY rowid")),
                 QStringList({"003 | " + Predecessor, "012 (Entwurf) | " + m_source, "017 | " + m_source}));
        // The list is complete, so it also shows that the target has no exportedTo of its own.
        QCOMPARE(texts(column(target, "SELECT key || '=' || value FROM meta ORDER BY key")),
                 QStringList({"NoFileSizeWarning=1", "exportedFrom=" + m_source, "fileversion=0.2"}));
        QCOMPARE(texts(column(target, "SELECT name FROM addresslist")), QStringList({"Verteiler d'Architekt"}));
        QCOMPARE(texts(column(target, "SELECT lastname || '/' || company FROM addresslist_item")),
                 QStringList({"O'Brien/O'Brien Bau"}));
        QCOMPARE(value(target, "SELECT name FROM vlx").toString(), QStringLiteral("Haus"));
        QCOMPARE(value(target, "SELECT logo_image_id FROM vlx"), QVariant(7));
        // The text of NULL and of an empty string would look the same; typeof() shows that the
        // missing project number stayed NULL.
        QCOMPARE(value(target, "SELECT typeof(projectnumber) FROM vlx").toString(), QStringLiteral("null"));

        QCOMPARE(value(target, "SELECT count(*) FROM entry"), QVariant(1));
        // The counter stood at 40, so the new report is 41, and the counter in the target has to
        // move along to 41 so that the id is not given out twice.
        QCOMPARE(value(target, "SELECT id FROM entry"), QVariant(41));
        // The source's highest number is 017, so the one new report is the draft 018.
        QCOMPARE(value(target, "SELECT number FROM entry").toString(), QStringLiteral("018 (Entwurf)"));
        QCOMPARE(value(target, "SELECT locked || print_notice || print_telephone_notice || "
                               "construction_material_sample FROM entry").toString(),
                 QStringLiteral("0000"));
        // Concatenation with a NULL gives NULL in SQL, so this text also shows that progress and
        // notice are empty strings and not NULL.
        QCOMPARE(value(target, "SELECT typeof(persistent_document) || typeof(persistent_document_ct) || "
                               "length(persistent_document) || progress || notice FROM entry").toString(),
                 QStringLiteral("texttext0"));
        QCOMPARE(value(target, "SELECT inspection_date FROM entry").toDate(), QDate::currentDate());
        // Clock times as the file format has them, without milliseconds.
        const QString time = value(target, "SELECT inspection_time_from FROM entry").toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(time).hasMatch(),
                 qPrintable(time));
        // Start, end and weather time are expected to be the same moment, hence the same text
        // twice.
        QCOMPARE(value(target, "SELECT inspection_time_to || env_time FROM entry").toString(), time + time);
        QCOMPARE(value(target, "SELECT id_counter FROM id_generator WHERE id_table = 'entry'"), QVariant(41));
        QCOMPARE(value(target, "SELECT count(*) FROM entry_progress"), QVariant(0));
    }

    // Exports the same source twice. The second attempt is first refused and then confirmed, and
    // afterwards the source must still name the first target.
    void secondExportAsksAndKeepsTheFirstTarget()
    {
        const QString first = path(QStringLiteral("Erste.wl2"));
        const QString second = path(QStringLiteral("Zweite.wl2"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_source, false, true), 0);
        dialogs.answerFile(first);
        formAction(&window, "actionExportMasterData")->trigger();
        // The first export left its target open in the window, so the source has to be opened
        // again.
        QCOMPARE(window.openDocument(m_source, false, false), 0);

        // Drops the dialogs of the first export, so the count of 1 below shows that after No not
        // even the file dialog appeared.
        dialogs.clear();
        dialogs.answer(QMessageBox::No);
        formAction(&window, "actionExportMasterData")->trigger();
        compareBox(dialogs.last(), QMessageBox::Question, QStringLiteral("Hinweis"),
                   QStringLiteral("Die Stammdaten dieser Datei wurden bereits exportiert nach %1.\nExport der "
                                  "Stammdaten fortsetzen?")
                       .arg(QDir::toNativeSeparators(first)),
                   &window);
        QCOMPARE(dialogs.last().message.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(dialogs.calls().size(), 1);

        dialogs.answer(QMessageBox::Yes).answerFile(second);
        formAction(&window, "actionExportMasterData")->trigger();
        QCOMPARE(documentOf(&window)->filepath(), second);
        // The mark in the source is written once: it still points to the first file, although the
        // second one names the same source as its origin.
        QCOMPARE(value(m_source, "SELECT value FROM meta WHERE key = 'exportedTo'").toString(), first);
        QCOMPARE(value(second, "SELECT value FROM meta WHERE key = 'exportedFrom'").toString(), m_source);
        QVERIFY(window.closeDocument(false));
    }

    void exportIsRefused_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("never saved") << "new";
        QTest::newRow("read-only") << "read-only";
        QTest::newRow("target is the open file") << "same";
        QTest::newRow("changes not to be saved") << "modified";
        QTest::newRow("no target chosen") << "cancel";
    }

    // Runs five situations in which the export must not happen. They differ in the box that
    // appears, and share the checks at the end: source untouched, no new project file, nothing
    // left in the temporary folder.
    void exportIsRefused()
    {
        QFETCH(QString, situation);
        tests::ScriptedDialogs dialogs;
        // Declared outside the branch and before the window, so it lasts for the whole test and
        // outlives the window.
        std::unique_ptr<appfixture::ReadOnlyFiles> readOnly;
        if (situation == QLatin1String("read-only")) {
            readOnly = std::make_unique<appfixture::ReadOnlyFiles>(QStringList({m_source}));
            dialogs.answer(QMessageBox::Ok); // the document's own notice on opening
        }
        VLXMainWindow window;
        if (situation != QLatin1String("new"))
            QCOMPARE(window.openDocument(m_source, false, true), 0);
        // Removes the record of the opening, so that what follows belongs to the export.
        dialogs.clear();
        // Taken after the opening, so the comparison at the end is about the export alone.
        const QDateTime modified = QFileInfo(m_source).lastModified();

        if (situation == QLatin1String("new") || situation == QLatin1String("read-only")) {
            dialogs.answer(QMessageBox::Ok);
            formAction(&window, "actionExportMasterData")->trigger();
            // Both situations give the same text. A document never saved has no path, so the place
            // of the file name stays empty.
            compareBox(dialogs.last(), QMessageBox::Warning, ExportTitle,
                       QStringLiteral("Der Stammdaten Export kann für dieses Dokument nicht durchgeführt werden,\nda "
                                      "die Datei %1 schreibgeschützt ist.")
                           .arg(situation == QLatin1String("new") ? QString() : QDir::toNativeSeparators(m_source)),
                       &window);
        } else if (situation == QLatin1String("same")) {
            dialogs.answerFile(m_source).answer(QMessageBox::Ok);
            formAction(&window, "actionExportMasterData")->trigger();
            compareBox(dialogs.last(), QMessageBox::Critical, QStringLiteral("Fehler"),
                       QStringLiteral("Sie können nicht in die Originaldatei exportieren!"), &window);
        } else if (situation == QLatin1String("modified")) {
            // Setting the global is enough to stand for an unsaved edit. Answering No must leave
            // it true, since nothing was saved.
            documentModified = true;
            dialogs.answer(QMessageBox::No);
            formAction(&window, "actionExportMasterData")->trigger();
            compareBox(dialogs.last(), QMessageBox::Question, QStringLiteral("Hinweis"),
                       QStringLiteral("Die Datei wird vor dem Exportieren der Stammdaten gespeichert!\nExport der "
                                      "Stammdaten fortsetzen?"),
                       &window);
            QVERIFY(documentModified);
        } else {
            // An empty name is what a cancelled file dialog returns.
            dialogs.answerFile(QString());
            formAction(&window, "actionExportMasterData")->trigger();
        }
        // No answer left over means that every expected dialog did appear; for the cancelled
        // choice this is the one sign that the dialog was shown.
        QCOMPARE(dialogs.pendingAnswers(), 0);
        QCOMPARE(QFileInfo(m_source).lastModified(), modified);
        // The filter leaves out the working copy beside the source, whose name ends in
        // .workingcopy.
        QVERIFY(QDir(m_dir->path()).entryList({"*.wl2"}, QDir::Files) == QStringList({"Haus.wl2"}));
        QVERIFY(leftExportFiles().isEmpty());
        // A document never saved has neither a path to compare nor an export mark to look for.
        if (situation != QLatin1String("new")) {
            QCOMPARE(documentOf(&window)->filepath(), m_source);
            QVERIFY(!projectfixture::queryValue("SELECT value FROM meta WHERE key = 'exportedTo'").isValid());
        }
        QVERIFY(window.closeDocument(false));
    }

    // Makes the copying fail halfway and checks that target, temporary file, database connection
    // and export mark are all absent afterwards.
    void failedExportLeavesTargetAndDocumentAlone()
    {
        // A company list with a column the new file lacks cannot be copied.
        ProjectFileWriter(m_source).execute({"ALTER TABLE company ADD COLUMN extra TEXT"});
        const QString target = path(QStringLiteral("Neu.wl2"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_source, false, true), 0);

        // The answers follow the expected order: the target, the SQL error, the message that the
        // export failed.
        dialogs.answerFile(target).answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        formAction(&window, "actionExportMasterData")->trigger();
        QCOMPARE(titles(dialogs.calls()), QStringList({ExportTitle, "SQL Error", "Fehler"}));
        const RecordedDialog sqlError = dialogs.calls().at(1);
        QCOMPARE(sqlError.message.icon, QMessageBox::Warning);
        // The SQL error comes up without a parent, unlike the box after it, which belongs to the
        // window.
        QCOMPARE(sqlError.message.parent, nullptr);
        QVERIFY(sqlError.message.text.contains(QLatin1String("company")));
        compareBox(dialogs.last(), QMessageBox::Critical, QStringLiteral("Fehler"), ExportFailed, &window);

        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(leftExportFiles().isEmpty());
        QCOMPARE(documentOf(&window)->filepath(), m_source);
        // Looked for twice: here in the open document, and after closing in the file itself.
        QVERIFY(!projectfixture::queryValue("SELECT value FROM meta WHERE key = 'exportedTo'").isValid());
        // The export works through a named connection, and a failed export must take it out of
        // Qt's list as well.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("EXPORTDOC")));
        QVERIFY(window.closeDocument(false));
        QVERIFY(!value(m_source, "SELECT value FROM meta WHERE key = 'exportedTo'").isValid());
    }

    // A target the export cannot write, on a full disk, is named with the reason; the document stays on its file.
    void unwritableTargetIsReported()
    {
        // The target gets a folder of its own, so the failure can be limited to it and any file
        // left there can be seen.
        const QString folder = path(QStringLiteral("voll"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/Neu.wl2");
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_source, false, true), 0);

        dialogs.answerFile(target).answer(QMessageBox::Ok);
        {
            tests::FailingFileSystemCalls calls(tests::FailingFileSystemCalls::Write, 1, ENOSPC);
            // Limits the failure to the target's folder, so that building the export file
            // elsewhere still succeeds. encodeName() gives the name in the form the system calls
            // use.
            calls.countOnlyIn(QFile::encodeName(folder));
            formAction(&window, "actionExportMasterData")->trigger();
        }
        QCOMPARE(dialogs.pendingAnswers(), 0);
        compareBox(dialogs.last(), QMessageBox::Critical, QStringLiteral("Speicher-Fehler"),
                   QStringLiteral("Die Datei %1 konnte nicht gespeichert werden: %2")
                       .arg(target, SystemError::text(ENOSPC)),
                   &window);
        // The reason is reported in one box; a general message after it would make two.
        QCOMPARE(dialogs.messageTexts().size(), 1);
        // Hidden files are included, since a temporary file beside the target could have a name
        // starting with a point.
        QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QCOMPARE(documentOf(&window)->filepath(), m_source);
        QVERIFY(window.closeDocument(false));
    }

    void migratedDocumentIsSavedFirst_data()
    {
        QTest::addColumn<bool>("proceed");
        QTest::newRow("cancel") << false;
        QTest::newRow("save and export") << true;
    }

    // Opens a file in an older form and exports it. Cancelling must leave the document migrated
    // and on its old path; going on must first save the source in the present format and then
    // export.
    void migratedDocumentIsSavedFirst()
    {
        QFETCH(bool, proceed);
        // Brought back by the migration at the end of the project row, behind the addresses.
        ProjectFileWriter(m_source).execute({"ALTER TABLE vlx DROP COLUMN projectnumber"});
        const QString target = path(QStringLiteral("Neu.wl2"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        dialogs.answer(QMessageBox::Ok); // the document's notice on opening a file of an older version
        QCOMPARE(window.openDocument(m_source, false, true), 0);
        VLXDocument *document = documentOf(&window);
        // Confirms that dropping the column was enough to trigger the migration; without it the
        // question below would not be due.
        QVERIFY(document->migrated());
        // Fills the column the migration has just added, so there is a value whose way through the
        // save and the export can be followed.
        QVERIFY(document->modelVlx()->setValueById(1, QStringLiteral("projectnumber"), QStringLiteral("P-17")));
        QVERIFY(document->modelVlx()->submitAll());
        // Forgets the notice of the opening, so that calls().first() is the question of the
        // export.
        dialogs.clear();

        dialogs.answer(proceed ? QMessageBox::Ok : QMessageBox::Cancel);
        if (proceed)
            dialogs.answerFile(target);
        formAction(&window, "actionExportMasterData")->trigger();
        compareBox(dialogs.calls().first(), QMessageBox::Warning, ExportTitle,
                   QStringLiteral("Das Dokument wurde mit einer früheren Programmversion erstellt.\nUm den "
                                  "Stammdaten Export durchführen zu können, muss es jetzt im aktuellen Dateiformat "
                                  "gespeichert werden.\nSie können das Dokument dann nicht mehr mit füheren "
                                  "Programmversionen bearbeiten.\n\nVorgang fortsetzen?"),
                   &window);
        QCOMPARE(dialogs.calls().first().message.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        // The document's own question before saving a migrated file is not asked again.
        QCOMPARE(dialogs.calls().size(), proceed ? 2 : 1);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        if (!proceed) {
            QVERIFY(document->migrated());
            QCOMPARE(document->filepath(), m_source);
            QVERIFY(window.closeDocument(false));
            return;
        }
        // The same document object is used before and after the export; only its path changes.
        QCOMPARE(document->filepath(), target);
        // The value was set after opening, so finding it in the source proves that the save took
        // place before the export.
        QCOMPARE(value(m_source, "SELECT projectnumber FROM vlx").toString(), QStringLiteral("P-17"));
        QVERIFY(window.closeDocument(false));
        // Copied by name, whatever the column order of the migrated file.
        QCOMPARE(texts(column(target, "SELECT name || '/' || projectnumber || '/' || address3 FROM vlx")),
                 QStringList({"Haus/P-17/-1"}));
    }

    // Calls the copying routine directly with awkward values and compares the storage types in the
    // copy, where a detour through SQL text would show.
    void copyTableRowsBindsTheValuesAsRead()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_source, false, true), 0);
        const QString create = QStringLiteral("CREATE TABLE probe (id INTEGER, note TEXT, amount REAL, data BLOB)");
        projectfixture::execute(documentOf(&window), {create});
        // Row 1 has a NULL and a blob with a zero byte, row 2 a text that would end a quoted SQL
        // string, row 3 an empty text, an integer for a REAL column and a null byte array.
        projectfixture::insertRows(documentOf(&window), QStringLiteral("probe"), {"id", "note", "amount", "data"},
                                   {{1, QVariant(), 2.5, QByteArray("\x00\xff", 2)},
                                    {2, "O'Brien'); DROP TABLE company; --", QVariant(), QVariant()},
                                    {3, "", 0, QByteArray()}});
        QCOMPARE(window.tableColumnCount(QStringLiteral("probe")), 4);
        QCOMPARE(window.tableColumnCount(QStringLiteral("company")), 13);
        // A missing table gives -1, which cannot be confused with a number of columns.
        QCOMPARE(window.tableColumnCount(QStringLiteral("fehlt")), -1);

        const QString exportPath = path(QStringLiteral("probe.db"));
        {
            // The handle lives in this block, because removeDatabase() must not be called while a
            // QSqlDatabase object still uses the connection.
            QSqlDatabase exportDatabase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("PROBE"));
            exportDatabase.setDatabaseName(exportPath);
            QVERIFY(exportDatabase.open());
            QSqlQuery(exportDatabase).exec(create);
            QSqlQuery(exportDatabase).exec(QStringLiteral("CREATE TABLE company (id INTEGER)"));
            // An empty name and an unknown table are refused by the return value alone; the check
            // after the block shows that no box appears.
            QVERIFY(!window.copyTableRows(exportDatabase, QString(), QString()));
            QVERIFY(!window.copyTableRows(exportDatabase, QStringLiteral("fehlt"), QString()));
            QVERIFY(window.copyTableRows(exportDatabase, QStringLiteral("probe"), QStringLiteral("WHERE id > 0")));
            exportDatabase.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("PROBE"));
        QCOMPARE(dialogs.calls().size(), 0);

        // In row 3 the empty text stays text, the 0 becomes real through the column's type, and
        // the null byte array arrives as NULL.
        QCOMPARE(texts(column(exportPath, "SELECT id || ':' || typeof(note) || ':' || typeof(amount) || ':' || "
                                          "typeof(data) FROM probe ORDER BY id")),
                 QStringList({"1:null:real:blob", "2:text:null:null", "3:text:real:null"}));
        QCOMPARE(value(exportPath, "SELECT note FROM probe WHERE id = 2").toString(),
                 QStringLiteral("O'Brien'); DROP TABLE company; --"));
        QCOMPARE(value(exportPath, "SELECT data FROM probe WHERE id = 1").toByteArray(), QByteArray("\x00\xff", 2));
        // A count of 0 needs the table to exist, so this also shows that the DROP TABLE in the
        // note was stored and not executed.
        QCOMPARE(value(exportPath, "SELECT count(*) FROM company"), QVariant(0));
        QVERIFY(window.closeDocument(false));
    }

    // A megabyte is 1024000 bytes here, and the notice is due when the whole megabytes exceed the
    // limit. At the default, 102400000 bytes are 100 and stay silent, 103423999 still count as
    // 100, and 103424000 are 101. With limit 0, 1024000 bytes give 1 and a byte less gives 0.
    void fileSizeNotice_data()
    {
        QTest::addColumn<QVariant>("limit");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<int>("megabytes");   // 0: no notice
        const QVariant unset;
        const QStringList none;
        QTest::newRow("100 MB at the default") << unset << qint64(102400000) << none << 0;
        QTest::newRow("a byte short of 101 MB") << unset << qint64(103423999) << none << 0;
        QTest::newRow("101 MB") << unset << qint64(103424000) << none << 101;
        QTest::newRow("limit 0, 1 MB") << QVariant(0) << qint64(1024000) << none << 1;
        QTest::newRow("limit 0, a byte short") << QVariant(0) << qint64(1023999) << none << 0;
        QTest::newRow("limit 2000") << QVariant(2000) << qint64(103424000) << none << 0;
        // Size and limit would call for the notice here, so its absence is due to the meta entry
        // alone; the next row does the same with the mark of an earlier export.
        QTest::newRow("switched off for the file")
            << QVariant(0) << qint64(103424000)
            << QStringList({"INSERT INTO meta (key, value) VALUES ('NoFileSizeWarning', '1')"}) << 0;
        QTest::newRow("exported before")
            << QVariant(0) << qint64(103424000)
            << QStringList({"INSERT INTO meta (key, value) VALUES ('exportedTo', '/bau/Neu.wl2')"}) << 0;
    }

    void fileSizeNotice()
    {
        QFETCH(QVariant, limit);
        QFETCH(qint64, size);
        QFETCH(QStringList, statements);
        QFETCH(int, megabytes);
        // An invalid limit leaves the key unset, so the program's default applies.
        if (limit.isValid())
            QSettings().setValue(QStringLiteral("file/FileSize"), limit);
        const QString file = paddedProject(size, statements);
        QVERIFY(!file.isEmpty());
        QCOMPARE(QFileInfo(file).size(), size);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;

        // Both are filled by the handler through references while openDocument() runs, and are
        // compared after it.
        QString text;
        QObject *parent = nullptr;
        if (megabytes)
            dialogs.answerDialog([&text, &parent](QDialog *notice) {
                // Read while the notice is open, since the dialog need not exist any more once
                // openDocument() has returned.
                parent = notice->parent();
                text = notice->findChildren<QLabel *>().first()->text();
                return int(QDialog::Rejected);
            });
        QCOMPARE(window.openDocument(file, false, true), 0);
        QCOMPARE(dialogs.calls().size(), megabytes ? 1 : 0);
        if (megabytes) {
            QCOMPARE(dialogs.last().dialogClass, QStringLiteral("VLXFileSizeDialog"));
            QCOMPARE(dialogs.last().dialogTitle, QStringLiteral("Datei-Information"));
            QCOMPARE(parent, &window);
            QCOMPARE(text, QStringLiteral("Diese Datei hat eine Größe von %1 MB.\nSie können eine Folgedatei anlegen, "
                                          "indem Sie die Stammdaten exportieren.")
                               .arg(megabytes));
        }
        // Showing and refusing the notice must not write the file: a save would replace it by the
        // much smaller document.
        QCOMPARE(QFileInfo(file).size(), size);
        QVERIFY(window.closeDocument(false));
    }

    // The tick and the button work independently: a ticked box is saved even with "Abbrechen", and
    // "OK" exports with or without it.
    void fileSizeNoticeAnswers_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("exported");
        QTest::newRow("ticked, Abbrechen") << true << "Abbrechen" << true << false;
        QTest::newRow("ticked, OK") << true << "OK" << true << true;
        QTest::newRow("OK") << false << "OK" << false << true;
        QTest::newRow("Abbrechen") << false << "Abbrechen" << false << false;
    }

    void fileSizeNoticeAnswers()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, press);
        QFETCH(bool, saved);
        QFETCH(bool, exported);
        // Saves keep no backup here, which would copy the padding.
        QSettings().setValue(QStringLiteral("file/NumberOfBackups"), 0);
        // This is 101 times 1024000, the smallest size that brings up the notice at the default
        // limit.
        const qint64 size = 103424000;
        const QString file = paddedProject(size);
        const QString target = path(QStringLiteral("Folge.wl2"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;

        dialogs.answerDialog([ticked, press](QDialog *notice) {
            notice->findChild<QCheckBox *>()->setChecked(ticked);
            // The buttons are found by their label, as the rows name them; the click closes the
            // dialog and sets the result returned below.
            for (QPushButton *button : notice->findChildren<QPushButton *>()) {
                if (button->text() == press)
                    button->click();
            }
            return notice->result();
        });
        // The big file comes with a working copy left beside it, whose changes count as unsaved: unless the ticked
        // box has saved them, the export asks to save first.
        const bool asksToSave = exported && !saved;
        if (asksToSave)
            dialogs.answer(QMessageBox::Yes);
        if (exported)
            dialogs.answerFile(target);
        QCOMPARE(window.openDocument(file, false, true), 0);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // The notice itself, the question to save and the file dialog: 3 for "OK" without the
        // tick, 2 with it, and 1 for either "Abbrechen".
        QCOMPARE(dialogs.calls().size(), 1 + int(asksToSave) + int(exported));

        QCOMPARE(documentOf(&window)->filepath(), exported ? target : file);
        QVERIFY(window.closeDocument(false));
        // A save replaced the padded file by the document.
        QCOMPARE(QFileInfo(file).size() == size, !saved && !exported);
        // Without the tick the key must be missing, even if the export has saved the file.
        QCOMPARE(value(file, "SELECT value FROM meta WHERE key = 'NoFileSizeWarning'"),
                 saved ? QVariant(QStringLiteral("1")) : QVariant());
        if (exported)
            QCOMPARE(value(file, "SELECT value FROM meta WHERE key = 'exportedTo'").toString(), target);
    }

    // Exports a synchronised file while the app folder is missing. The export must succeed
    // although the move of the synchronisation is cancelled at both of its steps.
    void syncedFileAsksToMoveTheSynchronisation()
    {
        // A Dropbox folder without the app folder.
        appfixture::setDropboxFolder(m_dir->path());
        const QString target = path(QStringLiteral("Neu.wl2"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        // Listed after the start-up, whose synchronisation would have offered to switch it off.
        appfixture::listSyncFiles({{m_source, QDateTime()}});
        window.loadSyncFileList();
        dialogs.answer(QMessageBox::Ok); // no app folder on opening
        QCOMPARE(window.openDocument(m_source, false, true), 0);
        dialogs.clear();

        // The save after the export finds no app folder either; the switch-off is then cancelled at its
        // missing app folder, and the switch-on for the new file at its first question.
        dialogs.answerFile(target).answer(QMessageBox::Ok).answer(QMessageBox::Yes);
        dialogs.answer(QMessageBox::Ok).answerCustom(QStringLiteral("Abbrechen")).answer(QMessageBox::Cancel);
        formAction(&window, "actionExportMasterData")->trigger();
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // The third dialog: the file dialog and the box about the missing app folder come before
        // it.
        const RecordedDialog question = dialogs.calls().at(2);
        compareBox(question, QMessageBox::Question, QStringLiteral("Dropbox Synchronisation"),
                   QStringLiteral("Für die Datei\n%1\nist die Dropbox Synchronisation eingeschaltet.\n\nDropbox "
                                  "Synchronisation jetzt ausschalten und für Datei \n%2\neinschalten?")
                       .arg(QDir::toNativeSeparators(m_source), QDir::toNativeSeparators(target)),
                   &window);
        QCOMPARE(question.message.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(dialogs.calls().at(4).message.title, QStringLiteral("Dropbox Fehler"));
        // With the switch-off cancelled the source stays in the list, and the new file is not
        // added, though it is now the open document.
        QVERIFY(window.isSyncFile(m_source));
        QVERIFY(!window.isSyncFile(target));
        QCOMPARE(documentOf(&window)->filepath(), target);
        QVERIFY(window.closeDocument(false));
    }

    // The same move with the app folder in place and all questions accepted: the copy of the
    // source disappears from the app folder, and the target takes its place there and in the list.
    void movingTheSynchronisationListsTheNewFile()
    {
        const QString dropbox = path(QStringLiteral("Dropbox"));
        const QString appFolder = path(QStringLiteral("Dropbox/Apps/Ostrana"));
        QVERIFY(QDir().mkpath(appFolder));
        const QString sourceCopy = appFolder + QStringLiteral("/Haus.wl2");
        QVERIFY(QFile::copy(m_source, sourceCopy));
        // The list entry gets the source's own modification time, taken before anything is opened.
        const QDateTime synced = QFileInfo(m_source).lastModified();
        appfixture::setDropboxFolder(dropbox);
        const QString target = path(QStringLiteral("Neu.wl2"));
        tests::ScriptedDialogs dialogs;
        appfixture::DropboxWindow window;
        window.dropboxFolder = dropbox;
        appfixture::listSyncFiles({{m_source, synced}});
        window.loadSyncFileList();
        QCOMPARE(window.openDocument(m_source, false, true), 0);

        // The target, the question, the switch-off's question and its result, the switch-on's question and
        // its result.
        dialogs.answerFile(target).answer(QMessageBox::Yes).answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        formAction(&window, "actionExportMasterData")->trigger();
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // The second dialog this time, not the third: with the app folder present, no box about it
        // comes before the question.
        QCOMPARE(dialogs.calls().at(1).message.title, QStringLiteral("Dropbox Synchronisation"));
        QCOMPARE(dialogs.calls().at(1).message.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(appfixture::documentOf(&window)->filepath(), target);
        QVERIFY(!window.isSyncFile(m_source));
        QVERIFY(!QFileInfo::exists(sourceCopy));
        // Compares the whole list, so the source must be gone and the target listed once.
        QCOMPARE(window.syncFilePaths(), QStringList({target}));
        QVERIFY(QFileInfo::exists(appFolder + QStringLiteral("/Neu.wl2")));
        QVERIFY(!appfixture::recentFileList().contains(target));
        // The two actions follow the open document: as it is now synchronised, it can be switched
        // off but not on.
        QVERIFY(formAction(&window, "actionStopDropboxSync")->isEnabled());
        QVERIFY(!formAction(&window, "actionStartDropboxSync")->isEnabled());
        QVERIFY(window.closeDocument(false));
    }
};

WL_TEST_MAIN(TestVLXMasterDataExport)
#include "tst_vlxmasterdataexport.moc"
