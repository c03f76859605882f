/*
 * Drives a VLXDocument through edit, loss and reopen, and checks that edits not yet submitted to
 * the working copy survive in a journal file. change() puts an edit into a model and notes it, the
 * journal is written some time later, and closeAsKilled() leaves both files as a kill would. The
 * next openDocument() takes them up and tells so in a scripted box; restore() then puts the edits
 * back into the models. An answer must be queued before the open that shows the box, and the
 * recorded calls cleared before cleanup(), which accepts none.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/fieldjournal.h"
#include "diary/document/unsavedclosenote.h"
#include "diary/document/workingcopy.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/filesystemfaults.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>

#include <memory>

using projectfixture::queryValue;

namespace {

// The report the changes are made to: the second, so that an open that shows the first must go to it.
constexpr int ReportId = 2;
// Paired by position with the values init() inserts: the row starting 200, ReportId, QVariant(),
// "Rohbau" gets id 200, entry_id 2, no company and the comment "Rohbau". A column added here needs
// a value at the same place in both rows.
const QStringList WorkforceColumns{"id", "entry_id", "company_id", "comment", "person_count", "person_type",
                                   "man_hours", "pos"};
// Handed to each noteChange(). The report's own fields are not listed and come back all the same,
// as the "report ..." rows of leftChangesComeBack show.
const QVector<VLXDocument::EntryModel> Kinds{VLXDocument::EntryWorkforce, VLXDocument::EntryConcern};

// Gives an empty array both for an empty file and for one that cannot be opened, so a caller that
// must tell them apart checks that the file exists first.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held, as WriteOnly truncates it. A write that takes fewer bytes than
// given counts as a failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each test function, so a
// row starts from a newly saved file and a newly opened document.
class TestFieldJournal : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and removed with this object. Its path is also what the failing-disk
    // tests hand to FileSystemFaults, while they expect the journal in the user's folder to be
    // written still.
    QTemporaryDir m_folder;
    QString m_file;
    // Replaced for each test before the document is made, so that a box shown from the first open
    // on is recorded.
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;
    std::unique_ptr<VLXDocument> m_document;

    // Built from the file's name and not asked of the document, so it can still be used once the
    // document is closed. It must match the name the document gives its working copy.
    QString workingCopy() const { return m_file + QStringLiteral(".workingcopy"); }
    QString journal() const { return WorkingCopy::fieldJournalOf(workingCopy()); }
    // The models are fetched from the document at each call and not kept, so a test that closes
    // and reopens never works on a model from before.
    VLXAllEntryTableModel *reports() { return m_document->modelEntryAll(); }
    int reportRow() { return reports()->rowById(ReportId); }
    VLXSqlTableModel *workforce() { return m_document->modelEntryWorkforce(ReportId); }

    // Makes one of the changes the rows of leftChangesComeBack name, as the editor's fields and cells make them.
    void change(const QString &kind)
    {
        // The values set here are repeated in the rows of leftChangesComeBack_data() and must be
        // altered together with them. "cell emptied" writes an empty text and "cell without value"
        // a null, two states the journal has to keep apart. A kind that matches no branch changes
        // nothing but is still noted below.
        if (kind == QLatin1String("report text"))
            reports()->setValue(reportRow(), QStringLiteral("progress"), QStringLiteral("Rohbau fertig\nDach offen"));
        else if (kind == QLatin1String("report date"))
            reports()->setValue(reportRow(), QStringLiteral("inspection_date"), QDate(2024, 6, 7));
        else if (kind == QLatin1String("report time"))
            reports()->setValue(reportRow(), QStringLiteral("inspection_time_from"), QTime(7, 45));
        else if (kind == QLatin1String("report flag"))
            reports()->setValue(reportRow(), QStringLiteral("construction_material_sample"), true);
        else if (kind == QLatin1String("cell text"))
            workforce()->setValueById(200, QStringLiteral("comment"), QStringLiteral("Putz"));
        else if (kind == QLatin1String("cell emptied"))
            workforce()->setValueById(200, QStringLiteral("comment"), QStringLiteral(""));
        else if (kind == QLatin1String("cell number"))
            workforce()->setValueById(200, QStringLiteral("man_hours"), 7.25);
        else if (kind == QLatin1String("cell without value"))
            workforce()->setValueById(200, QStringLiteral("man_hours"), QVariant());
        else if (kind == QLatin1String("row inserted"))
            workforce()->setValue(m_document->appendEntryWorkforce(ReportId), QStringLiteral("comment"),
                                  QStringLiteral("Neu"));
        else if (kind == QLatin1String("row removed"))
            workforce()->removeRows(workforce()->rowById(201), 1);
        // Comes after the edit, which by now is in the model, unsubmitted. The file need not be
        // there when this returns: tests that look for it wait with QTRY_VERIFY or qWait().
        m_document->fieldJournal()->noteChange(ReportId, Kinds);
    }

    // The journal as a kill leaves it with the working copy: the document closes, which removes both, and they
    // are put back as they were.
    bool closeAsKilled()
    {
        // Runs the event loop until the delayed write has happened, for at most ten seconds.
        // Without the wait the snapshot below could be taken before there is a journal, and an
        // empty one would be put back.
        if (!QTest::qWaitFor([this] { return QFileInfo::exists(journal()); }, 10000))
            return false;
        // Both must be read while the document is open, since closing it removes them.
        const QByteArray leftJournal = readFile(journal());
        const QByteArray leftCopy = readFile(workingCopy());
        // The order counts: the document has to be closed and its journal gone before anything is
        // written back. Otherwise the close could remove the files just restored, or a journal
        // that was never removed would pass for one put back.
        return m_document->closeDocument() && !QFileInfo::exists(journal()) && writeFile(workingCopy(), leftCopy)
               && writeFile(journal(), leftJournal);
    }

private slots:
    void initTestCase()
    {
        // Runs once, before the first init(). If a check fails here, Qt Test runs none of the test
        // functions.
        setUpDiaryApplication();
        QVERIFY(m_folder.isValid());
    }

    void init()
    {
        // Named after the test function, so all data rows of one function use the same path, such
        // as leftChangesComeBack.wl2. cleanup() removes the file to make room for the next row.
        m_file = projectfixture::savedNewDocument(
            m_folder.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1String(".wl2")));
        QVERIFY(!m_file.isEmpty());
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(m_file));
        projectfixture::setReports(m_document.get(), projectfixture::reports({"001 (Entwurf)", "002 (Entwurf)"}));
        // Both rows belong to report 2. Row 200 is the one whose cells change() edits, row 201 the
        // one it removes.
        projectfixture::insertRows(m_document.get(), QStringLiteral("entry_workforce"), WorkforceColumns,
                                   {{200, ReportId, QVariant(), "Rohbau", 2, "Maurer", 8, 1},
                                    {201, ReportId, QVariant(), "Dach", 1, "Zimmerer", 4, 2}});
        // The file holds the reports: what a crash leaves differs from it by the changes of the test alone.
        QCOMPARE(m_document->saveDocument(QString()), 0);
    }

    void cleanup()
    {
        // Closed before the boxes are counted, so that one shown by the close itself fails the
        // test too. The journal is looked for last, as it has to go with the document whatever the
        // test left unsubmitted.
        m_document->closeDocument();
        m_document.reset();
        QCOMPARE(m_dialogs->calls().size(), 0);
        m_dialogs.reset();
        QVERIFY(!QFileInfo::exists(journal()));
        QFile::remove(m_file);
    }

    // Whatever the report held unsubmitted when the diary was killed is in its models again after the open, not
    // submitted: the working copy holds what it held before.
    void leftChangesComeBack_data()
    {
        // "kind" selects the branch of change(), "column" the field looked at after the restore,
        // and "value" what it must hold then.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("report text") << "report text" << "progress" << QVariant("Rohbau fertig\nDach offen");
        QTest::newRow("report date") << "report date" << "inspection_date" << QVariant(QDate(2024, 6, 7));
        QTest::newRow("report time") << "report time" << "inspection_time_from" << QVariant(QTime(7, 45));
        QTest::newRow("report flag") << "report flag" << "construction_material_sample" << QVariant(true);
        QTest::newRow("cell text") << "cell text" << "comment" << QVariant("Putz");
        QTest::newRow("cell emptied") << "cell emptied" << "comment" << QVariant("");
        QTest::newRow("cell number") << "cell number" << "man_hours" << QVariant(7.25);
        QTest::newRow("cell without value") << "cell without value" << "man_hours" << QVariant();
        QTest::newRow("row inserted") << "row inserted" << "comment" << QVariant("Neu");
        // A removed row has no cell to compare, so the column is empty; the test takes that as the
        // sign to skip the queries on a single value.
        QTest::newRow("row removed") << "row removed" << "" << QVariant();
    }

    void leftChangesComeBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        const bool ofReport = kind.startsWith(QLatin1String("report"));
        // What the working copy holds is read before the change and again after the restore; equal
        // values show that the edit stayed in the model. For "row inserted" the query points at
        // row 200, which is not the row made, so its result is not compared.
        const QString storedQuery = ofReport ? QStringLiteral("SELECT %1 FROM entry WHERE id = 2").arg(column)
                                             : QStringLiteral("SELECT %1 FROM entry_workforce WHERE id = 200").arg(column);
        const QVariant stored = column.isEmpty() ? QVariant() : queryValue(storedQuery);
        change(kind);
        QVERIFY(closeAsKilled());

        // Queued ahead because the box is shown from within openDocument(), which does not return
        // until it is answered.
        m_dialogs->answer(QMessageBox::Ok);
        QVERIFY(m_document->openDocument(m_file));
        QCOMPARE(m_dialogs->calls().size(), 1);
        QVERIFY2(m_dialogs->last().message.text.contains(
                     QStringLiteral("- Bericht 002 (Entwurf) vom 06.05.2024: Ihre Eingaben, die noch nicht übernommen "
                                    "waren, stehen wieder in ihren Feldern\n")),
                 qPrintable(m_dialogs->last().message.text));
        m_dialogs->clear();
        // The report whose fields came back is known from the open on, before its models hold
        // them: 2 here, and 0 once restore() has run.
        QCOMPARE(m_document->fieldJournal()->takenUpEntry(), ReportId);
        // The open already marks the document as modified when it takes up a working copy with
        // changes. Cleared here, the flag shows that restore() sets it on its own account.
        documentModified = false;
        m_document->fieldJournal()->restore();
        QVERIFY(documentModified);
        // Once only.
        QCOMPARE(m_document->fieldJournal()->takenUpEntry(), 0);
        // Nothing of it was submitted.
        QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM entry_workforce")).toInt(), 2);
        // Left out for the removed row, which has no column, and for the inserted one, whose query
        // names another row.
        if (!column.isEmpty() && kind != QLatin1String("row inserted"))
            QCOMPARE(queryValue(storedQuery), stored);

        // The report's edit has to be dirty in its very column, and must not have touched the
        // workforce rows.
        if (ofReport) {
            QVERIFY(reports()->isDirty(reports()->index(reportRow(), reports()->fieldIndex(column))));
            QCOMPARE(reports()->value(reportRow(), column), value);
            QVERIFY(!workforce()->isDirty());
            return;
        }
        // The reverse for the workforce kinds: the report itself stays clean.
        QVERIFY(!reports()->isDirty());
        QVERIFY(workforce()->isDirty());
        if (kind == QLatin1String("row removed")) {
            // With manual submit, a deleted row stays in the model, marked "!" in its vertical
            // header, until the submit. The table therefore still counts two rows above and one
            // after submitAllLogged().
            QCOMPARE(workforce()->headerData(workforce()->rowById(201), Qt::Vertical).toString(), QStringLiteral("!"));
            QVERIFY(workforce()->submitAllLogged());
            QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM entry_workforce")).toInt(), 1);
            return;
        }
        // A restored new row is appended behind the stored ones 200 and 201, so it is row 2 of
        // three. The other kinds find their row by id.
        const bool inserted = kind == QLatin1String("row inserted");
        QCOMPARE(workforce()->rowCount(), inserted ? 3 : 2);
        const int row = inserted ? 2 : workforce()->rowById(200);
        const QVariant restored = workforce()->value(row, column);
        // Null is compared apart from the text because both a null and an empty value read as "".
        // Without this, "cell emptied" and "cell without value" would pass even if one came back
        // as the other.
        QCOMPARE(restored.isNull(), value.isNull());
        QCOMPARE(restored.toString(), value.toString());
        // Submitted, they are the working copy's like any edit.
        const QString id = workforce()->value(row, QStringLiteral("id")).toString();
        QVERIFY(workforce()->submitAllLogged());
        // Read from the database and not from the model, which would show the value even if the
        // submit had not written it.
        const QVariant written =
            queryValue(QStringLiteral("SELECT %1 FROM entry_workforce WHERE id = %2").arg(column, id));
        QCOMPARE(written.isNull(), value.isNull());
        QCOMPARE(written.toString(), value.toString());
    }

    // What a crash left comes back with one box that names it: the reports whose rows it changed, made or deleted,
    // the project's other data, and the report whose typed fields are back. Only the crash's changes count: the
    // report counter and the picture store, which move with them, are not named on their own.
    void openNamesWhatCameBack_data()
    {
        QTest::addColumn<QString>("otherData"); // a statement on the project's other data; none when empty
        QTest::newRow("reports alone") << "";
        QTest::newRow("and an address list") << "INSERT INTO addresslist (id, name) VALUES (7, 'Bauherr')";
    }

    void openNamesWhatCameBack()
    {
        QFETCH(QString, otherData);
        // Run as statements on the database, so they are part of the working copy and not of the
        // journal. Report 1 is deleted, report 2 loses its row 201 and report 3 is made, which
        // gives one line each. The counter and the picture get none.
        QStringList crashEdits = {
            QStringLiteral("DELETE FROM entry WHERE id = 1"),
            QStringLiteral("DELETE FROM entry_workforce WHERE id = 201"),
            QStringLiteral("INSERT INTO entry (id, locked, number, inspection_date, inspection_time_from, "
                           "inspection_time_to, env_time, env_weather1, env_weather2, env_weather3, env_temperature, "
                           "env_humidity, progress, deficiencies, construction_material_sample, print_notice, "
                           "print_telephone_notice) VALUES (3, 0, '003 (Entwurf)', '2024-05-07', '08:00:00', "
                           "'12:00:00', '08:00:00', '', '', '', '', '', '', '', 0, 1, 1)"),
            QStringLiteral("UPDATE vlx SET entrycounter = entrycounter + 1"),
            QStringLiteral("INSERT INTO image (image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, "
                           "thumbnail_width, thumbnail_height) VALUES (x'00', 'image/jpeg', 1, 1, x'00', "
                           "'image/jpeg', 1, 1)")};
        if (!otherData.isEmpty())
            crashEdits << otherData;
        projectfixture::execute(m_document.get(), crashEdits);
        // Left unsubmitted on top of the statements, so report 2 is named twice: as changed, for
        // its deleted row, and again for its typed text.
        change(QStringLiteral("report text"));
        QVERIFY(closeAsKilled());

        m_dialogs->answer(QMessageBox::Ok);
        QVERIFY(m_document->openDocument(m_file));
        QCOMPARE(m_dialogs->calls().size(), 1);
        // The expected order is the reports by number, then the project's other data, then the
        // typed fields. The second line exists only in the row that adds an address list.
        const QString lines =
            QStringLiteral("- Bericht 001 (Entwurf) vom 06.05.2024: gelöscht\n"
                           "- Bericht 002 (Entwurf) vom 06.05.2024: geändert\n"
                           "- Bericht 003 (Entwurf) vom 07.05.2024: neu angelegt\n")
            + (otherData.isEmpty() ? QString() : QStringLiteral("- Projektdaten, Firmen oder Adresslisten: geändert\n"))
            + QStringLiteral("- Bericht 002 (Entwurf) vom 06.05.2024: Ihre Eingaben, die noch nicht übernommen waren, "
                             "stehen wieder in ihren Feldern\n\n");
        const platform::ui::MessageRequest box = m_dialogs->last().message;
        QCOMPARE(box.title, QStringLiteral("Wiederhergestellte Änderungen"));
        // The match runs from the end of the introduction to the empty line behind the list, so a
        // surplus or missing entry breaks it, while the sentences around it may vary.
        QVERIFY2(box.text.contains(QStringLiteral("ist wieder da:\n\n") + lines), qPrintable(box.text));
        m_dialogs->clear();
        // Holds after the open alone, before any restore(): what was taken up differs from the
        // file and still has to be saved.
        QVERIFY(documentModified);
    }

    // The file is there while changes are left unsubmitted, and goes with their submission or revert, and with the
    // document.
    void fileFollowsTheChanges()
    {
        FieldJournal *fields = m_document->fieldJournal();
        change(QStringLiteral("cell text"));
        QTRY_VERIFY(QFileInfo::exists(journal()));
        const QJsonObject written = QJsonDocument::fromJson(readFile(journal())).object();
        // The journal names the report it belongs to by id, which is what takenUpEntry() gives
        // after an open.
        QCOMPARE(written.value(QStringLiteral("entry")).toInt(), ReportId);
        // discard() removes the file at once, so the next check needs no wait.
        fields->discard();
        QVERIFY(!QFileInfo::exists(journal()));

        // Noted and submitted before the write: nothing is left to keep.
        change(QStringLiteral("cell number"));
        QVERIFY(workforce()->submitAllLogged());
        // Right after the submit the file would be absent even if a write were still to come.
        // Running the event loop for 400 ms gives such a write the time to happen.
        QTest::qWait(400);
        QVERIFY(!QFileInfo::exists(journal()));

        // Here the change is neither submitted nor discarded: the close alone has to take the file
        // away.
        change(QStringLiteral("report text"));
        QTRY_VERIFY(QFileInfo::exists(journal()));
        QVERIFY(m_document->closeDocument());
        QVERIFY(!QFileInfo::exists(journal()));
    }

    // An untitled document's working database goes with a crash: nothing is kept beside it.
    void newDocumentKeepsNone()
    {
        QVERIFY(m_document->closeDocument());
        QVERIFY(m_document->newDocument());
        // A new document has its own report, so the id is read from its first row and ReportId is
        // not used.
        const int entryId = reports()->value(0, QStringLiteral("id")).toInt();
        reports()->setValue(0, QStringLiteral("progress"), QStringLiteral("Entwurf"));
        m_document->fieldJournal()->noteChange(entryId, Kinds);
        // As above, the wait is what gives the missing file a meaning: a delayed write would have
        // run by then.
        QTest::qWait(400);
        // The path is asked of the document, since journal() is built from m_file and this
        // document has no such file.
        QVERIFY(!QFileInfo::exists(WorkingCopy::fieldJournalOf(m_document->filepath_working_copy())));
    }

    // A journal beside a working copy made fresh from the file belongs to none: it goes, and nothing is restored.
    void journalWithoutItsWorkingCopyGoes()
    {
        change(QStringLiteral("report text"));
        QVERIFY(closeAsKilled());
        // Leaves the journal alone on the disk, so the open has to make a new working copy from
        // the file. No answer is queued: a box shown here would be counted in cleanup().
        QVERIFY(QFile::remove(workingCopy()));
        QVERIFY(m_document->openDocument(m_file));
        QCOMPARE(m_document->fieldJournal()->takenUpEntry(), 0);
        QVERIFY(!QFileInfo::exists(journal()));
    }

    // A damaged working copy a crash left is kept aside with the fields its report held; the fresh copy gets none.
    void damagedWorkingCopyKeepsItsJournal()
    {
        change(QStringLiteral("report text"));
        QVERIFY(closeAsKilled());
        // Kept to show at the end that the journal was moved aside unchanged, byte for byte.
        const QByteArray leftJournal = readFile(journal());
        // Takes a page from the middle: of 40 pages, number 20 would be overwritten with zeros.
        QVERIFY(projectfiles::zeroPage(workingCopy(), projectfiles::pageCount(workingCopy()) / 2));
        // Makes sure the zeroed page really counts as damage; if it went unnoticed, the open would
        // take the copy up and the test would prove something else.
        QVERIFY(!projectfiles::isSound(workingCopy()));

        m_dialogs->answer(QMessageBox::Ok);
        QVERIFY(m_document->openDocument(m_file));
        QCOMPARE(m_dialogs->calls().size(), 1);
        QVERIFY(m_dialogs->last().message.text.startsWith(QStringLiteral("Die Arbeitskopie")));
        m_dialogs->clear();
        QCOMPARE(m_document->fieldJournal()->takenUpEntry(), 0);
        QVERIFY(!QFileInfo::exists(journal()));
        // The journal's name follows from that of the copy it belongs to, so the one set aside is
        // found by applying fieldJournalOf() to the copy's new name.
        QCOMPARE(readFile(WorkingCopy::fieldJournalOf(workingCopy() + QStringLiteral(".defekt"))), leftJournal);
    }

    // A journal that cannot be read, or names what the file does not hold, restores nothing and keeps no open from
    // going on.
    void unreadableJournalIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut off") << QByteArray("{\"entry\": 2, \"rows\": [{\"kind\": -1, \"table\": \"entry\", \"cha");
        // The length is given because the first byte is zero: measured as a C string, this would
        // be empty and repeat the first row. The 12 bytes are the 11 characters and the literal's
        // closing zero.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
        QTest::newRow("array") << QByteArray("[1, 2, 3]");
        QTest::newRow("no report") << QByteArray("{\"rows\": []}");
        QTest::newRow("rows no list") << QByteArray("{\"entry\": 2, \"rows\": 5}");
        // Builds a value as the journal writes it, a type name with the value as text:
        // value("int", "2") gives {"type": "int", "value": "2"}. An undefined value leaves the
        // "value" key out, as the last row needs.
        const auto value = [](const char *type, const QJsonValue &text) {
            QJsonObject value{{"type", type}};
            if (!text.isUndefined())
                value.insert("value", text);
            return value;
        };
        // Wraps a single changed row into a whole journal of report 2. Its parts are parameters so
        // that a data row can get one of them wrong and keep the rest valid.
        const auto journalRow = [](int kind, const char *table, const QJsonObject &id, const char *column,
                                   const QJsonObject &written) {
            const QJsonObject row{{"kind", kind},
                                  {"table", table},
                                  {"change", "changed"},
                                  {"values", QJsonObject{{"id", id}, {column, written}}}};
            return QJsonDocument(QJsonObject{{"entry", 2}, {"rows", QJsonArray{row}}}).toJson();
        };
        const QJsonObject text = value("QString", "Rohbau fertig");
        // These ids exist in the fixture, so a row using them is refused for its own fault and not
        // because the record is missing.
        const QJsonObject id2 = value("int", "2");
        const QJsonObject id200 = value("int", "200");
        QTest::newRow("unknown kind") << journalRow(99, "entry", id2, "progress", text);
        // Kind 1 goes with entry_workforce in the rows below; paired with entry_concern, the
        // number and the table name contradict each other.
        QTest::newRow("kind of another table") << journalRow(1, "entry_concern", id200, "comment", text);
        // Report 1 exists, but the journal says it belongs to report 2, so this row must not reach
        // into the other report.
        QTest::newRow("another report's row") << journalRow(-1, "entry", value("int", "1"), "progress", text);
        QTest::newRow("row no longer there") << journalRow(1, "entry_workforce", value("int", "9"), "comment", text);
        QTest::newRow("unknown column") << journalRow(-1, "entry", id2, "nonsense", text);
        QTest::newRow("unknown type") << journalRow(-1, "entry", id2, "progress", value("Unsinn", "x"));
        QTest::newRow("value not of its type")
            << journalRow(1, "entry_workforce", id200, "person_count", value("int", "viele"));
        // The type is known but the value is a JSON number, where the journal keeps its values as
        // text.
        QTest::newRow("value no text") << journalRow(-1, "entry", id2, "progress", value("QString", 5));
        QTest::newRow("without id") << journalRow(-1, "entry", value("int", QJsonValue::Undefined), "progress", text);
    }

    // The working copy's disk refuses the journal: it goes to the user's folder, told once, and back beside the
    // working copy as soon as the disk takes it again, the one in the user's folder going then.
    void failingDiskSendsTheJournalToTheUserFolder()
    {
        // Derived from the file's path alone, so it can be worked out before anything has failed.
        const QString inUserFolder = WorkingCopy(m_file).fieldJournalInUserFolder();
        // Connected before the disk fails, so that the first refusal is counted. The signal
        // carries the reason and then the path the journal went to.
        QSignalSpy refusals(m_document->fieldJournal(), &FieldJournal::refused);
        {
            // The faults last as long as this object: the closing brace brings the disk back, and
            // what follows runs on a working one.
            const tests::FileSystemFaults faults(m_folder.path(), tests::FileSystemFaults::ReadsAndWrites, EIO);
            change(QStringLiteral("report text"));
            QTRY_VERIFY(QFileInfo::exists(inUserFolder));
            QCOMPARE(refusals.size(), 1);
            QCOMPARE(refusals.first().value(0).toString(), QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf den "
                                                                          "Datenträger"));
            QCOMPARE(refusals.first().value(1).toString(), inUserFolder);
            QVERIFY(!QFileInfo::exists(journal()));
            // A second change while the disk still fails is written to the same place without
            // another signal. The user is told when the journal moves, not at each write.
            change(QStringLiteral("cell text"));
            QTRY_VERIFY(readFile(inUserFolder).contains("Putz"));
            QCOMPARE(refusals.size(), 1);
            QCOMPARE(m_document->fieldJournal()->place(), inUserFolder);
        }
        // The way back needs a new change, as it is the next write that tries the working copy's
        // folder again.
        change(QStringLiteral("cell number"));
        QTRY_VERIFY(QFileInfo::exists(journal()));
        // "Putz" is from the change before this one: the journal is written with all that is
        // unsubmitted, not just the latest edit.
        QVERIFY(readFile(journal()).contains("Putz"));
        QVERIFY(!QFileInfo::exists(inUserFolder));
        QCOMPARE(refusals.size(), 1);
    }

    // Closed while its disk fails, the document leaves the working copy and the journal in the user's folder; once
    // the disk is back, the next open of the file takes up both, the committed edit and the typed fields.
    void documentClosedOnAFailingDiskComesBackWhole()
    {
        const QString inUserFolder = WorkingCopy(m_file).fieldJournalInUserFolder();
        // Committed to the working copy before the disk fails, and in report 1, so it can be told
        // from the typed fields of report 2, which reach the journal alone.
        projectfixture::execute(m_document.get(), {QStringLiteral("UPDATE entry SET notice = 'Gespeichert' WHERE id = 1")});
        {
            const tests::FileSystemFaults faults(m_folder.path(), tests::FileSystemFaults::ReadsAndWrites, EIO);
            change(QStringLiteral("report text"));
            change(QStringLiteral("cell number"));
            QTRY_VERIFY(QFileInfo::exists(inUserFolder));
            QCOMPARE(m_document->workingCopyFailure(), QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf den "
                                                                      "Datenträger"));
            QVERIFY(m_document->keptWhileDiskFails().contains(QDir::toNativeSeparators(inUserFolder)));
            // The close succeeds although nothing can be saved. The document ends up without a
            // file, and both leftovers stay on the disk instead of being removed as in an ordinary
            // close.
            QVERIFY(m_document->closeDocument());
            QVERIFY(!m_document->state_valid());
        }
        // The two now lie in different folders, so the next open has to look for the journal in
        // the user's folder as well as beside the working copy.
        QVERIFY(QFileInfo::exists(workingCopy()));
        QVERIFY(QFileInfo::exists(inUserFolder));

        // The reopen names what came back.
        m_dialogs->answer(QMessageBox::Ok);
        QVERIFY(m_document->openDocument(m_file));
        QCOMPARE(m_dialogs->calls().size(), 1);
        QCOMPARE(m_dialogs->last().message.title, QStringLiteral("Wiederhergestellte Änderungen"));
        m_dialogs->clear();
        QCOMPARE(m_document->fieldJournal()->takenUpEntry(), ReportId);
        m_document->fieldJournal()->restore();
        QCOMPARE(reports()->value(reportRow(), QStringLiteral("progress")).toString(),
                 QStringLiteral("Rohbau fertig\nDach offen"));
        QCOMPARE(workforce()->value(workforce()->rowById(200), QStringLiteral("man_hours")).toDouble(), 7.25);
        QCOMPARE(queryValue(QStringLiteral("SELECT notice FROM entry WHERE id = 1")).toString(),
                 QStringLiteral("Gespeichert"));
        // Submitted, they are in the working copy, and the journal goes.
        QVERIFY(reports()->submitAllLogged() && workforce()->submitAllLogged());
        m_document->fieldJournal()->discard();
        QVERIFY(!QFileInfo::exists(inUserFolder));
    }

    // The box of an open that takes up a working copy says how it was left: closed while its disk failed, or by a
    // crash, the list of what came back the same. A close's note counts for the next open of its copy only.
    void leftWorkingCopyIsToldAsItWasLeft_data()
    {
        // "left" is read by its beginning and end: "closed" at the start closes on a failing disk,
        // anything but plain "closed" ends in a kill, and "note of another copy" at the end adds a
        // foreign note. A renamed row value changes the path the test takes.
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("closedUnsaved");
        QTest::newRow("killed") << "killed" << false;
        QTest::newRow("closed on a failing disk") << "closed" << true;
        QTest::newRow("killed after the reopen of a closed one") << "closed, reopened, killed" << false;
        QTest::newRow("note of another working copy") << "killed, note of another copy" << false;
    }

    void leftWorkingCopyIsToldAsItWasLeft()
    {
        QFETCH(QString, left);
        QFETCH(bool, closedUnsaved);
        const QString note = WorkingCopy(m_file).unsavedCloseNote();
        const QString failure = QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf den Datenträger");
        // The faults end with this lambda, so the document is closed on the failing disk and
        // reopened on a working one.
        const auto closeOnFailingDisk = [&] {
            const tests::FileSystemFaults faults(m_folder.path(), tests::FileSystemFaults::ReadsAndWrites, EIO);
            change(QStringLiteral("report text"));
            QTRY_VERIFY(QFileInfo::exists(WorkingCopy(m_file).fieldJournalInUserFolder()));
            QVERIFY(m_document->closeDocument());
        };
        if (left.startsWith(QLatin1String("closed"))) {
            closeOnFailingDisk();
            QVERIFY(QFileInfo::exists(note));
        }
        // This open uses up the note of the failed close, so the kill that follows must be told as
        // a kill. restore() brings the typed text back into the model, and noting it again gets
        // the journal written that closeAsKilled() waits for.
        if (left == QLatin1String("closed, reopened, killed")) {
            m_dialogs->answer(QMessageBox::Ok);
            QVERIFY(m_document->openDocument(m_file));
            m_dialogs->clear();
            m_document->fieldJournal()->restore();
            m_document->fieldJournal()->noteChange(ReportId, Kinds);
        }
        if (left != QLatin1String("closed")) {
            // Rows that began with a failed close already have the text in the model again; the
            // others have to type it first.
            if (!left.startsWith(QLatin1String("closed")))
                change(QStringLiteral("report text"));
            QVERIFY(closeAsKilled());
        }
        // The note names Alt.wl2.workingcopy instead of the copy being opened, so it must not turn
        // the kill into a failed close.
        if (left.endsWith(QLatin1String("note of another copy")))
            QVERIFY(UnsavedCloseNote::leave(WorkingCopy(m_file), m_folder.filePath(QStringLiteral("Alt.wl2.workingcopy")),
                                            failure));

        m_dialogs->answer(QMessageBox::Ok);
        QVERIFY(m_document->openDocument(m_file));
        QCOMPARE(m_dialogs->calls().size(), 1);
        const QString file = QDir::toNativeSeparators(m_file);
        const QString firstLine =
            closedUnsaved ? QStringLiteral("Beim letzten Schließen der Datei %1 konnten die Änderungen nicht "
                                           "gespeichert werden: %2.")
                                .arg(file, failure)
                          : QStringLiteral("Werklog wurde beendet, ohne die Datei %1 zu schließen.").arg(file);
        const platform::ui::MessageRequest box = m_dialogs->last().message;
        QCOMPARE(box.title, QStringLiteral("Wiederhergestellte Änderungen"));
        // Compared as a whole, unlike in the other tests. The typed text is the sole change here,
        // so the list has one entry and no report is named as changed.
        QCOMPARE(box.text,
                 firstLine
                     + QStringLiteral(" Was dabei nicht gespeichert war, ist wieder da:\n\n- Bericht 002 (Entwurf) vom "
                                      "06.05.2024: Ihre Eingaben, die noch nicht übernommen waren, stehen wieder in "
                                      "ihren Feldern\n\nDiese Änderungen sind noch nicht in der Datei gespeichert. "
                                      "Speichern Sie das Dokument, um sie zu behalten."));
        m_dialogs->clear();
        // Holds for all four rows: a note is gone after the open, whether it applied to this copy
        // or to another.
        QVERIFY(!QFileInfo::exists(note));
        m_document->fieldJournal()->restore();
        QCOMPARE(reports()->value(reportRow(), QStringLiteral("progress")).toString(),
                 QStringLiteral("Rohbau fertig\nDach offen"));
        // After a failed close the journal lies in the user's folder, outside the temporary one,
        // and cleanup() looks only beside the working copy. Discarding it here leaves none behind.
        m_document->fieldJournal()->discard();
    }

    void unreadableJournalIsIgnored()
    {
        QFETCH(QByteArray, content);
        // Taken before the close, which removes the working copy. No edit is made, so the copy put
        // back equals the file in content and whatever box appears is due to the journal.
        const QByteArray leftCopy = readFile(workingCopy());
        QVERIFY(m_document->closeDocument());
        QVERIFY(writeFile(workingCopy(), leftCopy));
        QVERIFY(writeFile(journal(), content));

        // A journal with rows is told of as typed fields that came back, whatever of them restore() can take.
        m_dialogs->answer(QMessageBox::Ok);
        QVERIFY(m_document->openDocument(m_file));
        // Parsed as Qt parses it: content that is no JSON object, or whose "rows" is missing or no
        // list, ends up as an empty array and expects no box. The journals built by journalRow()
        // have one row and expect one.
        const bool rows = !QJsonDocument::fromJson(content).object().value(QStringLiteral("rows")).toArray().isEmpty();
        QCOMPARE(m_dialogs->calls().size(), rows ? 1 : 0);
        m_dialogs->clear();
        m_document->fieldJournal()->restore();
        QVERIFY(!reports()->isDirty());
        QVERIFY(!workforce()->isDirty());
        // Checked too because one of the journals names entry_concern, which the two models above
        // would not show.
        QVERIFY(!m_document->entryModel(VLXDocument::EntryConcern, ReportId)->isDirty());
    }
};

WL_TEST_MAIN(TestFieldJournal)
#include "tst_fieldjournal.moc"
