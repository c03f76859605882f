#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/projectfileconnection.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/workingcopyinadvance.h"
#include "platform/files/filesystemcalls.h"
#include "platform/files/ownerfile.h"
#include "platform/files/writability.h"
#include "platform/system/privatetempfolder.h"
#include "platform/system/systemerror.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/heldcopies.h"
#include "tests/diary/document/otherprogramwrite.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/childprocesses.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>

#include <cerrno>
#include <limits>
#include <mutex>
#include <sys/types.h>
#include <unistd.h>

using platform::files::OwnerFile;
using tests::HeldCopies;
using platform::files::Writability;
using projectfiles::isSound;
using projectfiles::openReports;
using projectfiles::reportsIn;
using platform::system::PrivateTempFolder;
using projectfixture::queryColumn;
using projectfixture::queryValue;

namespace {

const char ReadOnlyText[] =
    "Sie haben keine Schreibrechte für die Datei %1.\n"
    "Wenn Sie die Datei speichern wollen, können Sie dies nur unter einem anderen Namen oder in einen anderen Ordner.\n"
    "Wählen Sie hierzu im Menü 'Datei' den Menüpunkt 'Speichern unter'.";

// A report row in the current layout.
QString entryInsert(int id, bool locked, const QString &number)
{
    return QStringLiteral("INSERT INTO entry (id, locked, number, inspection_date, inspection_time_from, "
                          "inspection_time_to, env_time, env_weather1, env_weather2, env_weather3, env_temperature, "
                          "env_humidity, progress, deficiencies, construction_material_sample, print_notice, "
                          "print_telephone_notice) VALUES (%1, %2, '%3', '2024-05-07', '08:00:00', '12:00:00', "
                          "'08:00:00', '', '', '', '', '', '', '', 0, 1, 1)")
        .arg(id)
        .arg(locked ? 1 : 0)
        .arg(number);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every stored number text of the report model, in the order of the ids.
QStringList storedNumberTexts(const VLXAllEntryTableModel *entries)
{
    qint64 after = std::numeric_limits<qint64>::min();
    bool more = false;
    return entries->storedNumberTexts(&after, std::numeric_limits<int>::max() - 1, &more);
}

// The lines of the command-line sqlite3's dump of the file, sorted; empty when it fails.
QStringList sortedDump(const QString &path)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), path, QStringLiteral(".dump")});
    if (!sqlite.waitForFinished(60000) || sqlite.exitStatus() != QProcess::NormalExit || sqlite.exitCode() != 0)
        return {};
    QStringList lines = QString::fromUtf8(sqlite.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// Notes, at each copy's first bytes, whether the file's owner file names this process by then.
class CopyOwnerWatch : public platform::files::FileSystemCalls
{
public:
    explicit CopyOwnerWatch(const QString &file) : m_file(file), m_previous(FileSystemCalls::install(this)) {}
    ~CopyOwnerWatch() override { FileSystemCalls::install(m_previous); }

    ssize_t copyRange(int in, int out, size_t size) override
    {
        const std::lock_guard<std::mutex> locked(m_mutex);
        if (!m_copying.contains(out)) {
            m_copying.insert(out);
            const std::optional<OwnerFile::Owner> owner = OwnerFile::ownerOf(m_file);
            m_ownedAtCopies << (owner && owner->pid == qint64(::getpid()));
        }
        return FileSystemCalls::copyRange(in, out, size);
    }

    QList<bool> ownedAtCopies() const
    {
        const std::lock_guard<std::mutex> locked(m_mutex);
        return m_ownedAtCopies;
    }

private:
    const QString m_file;
    FileSystemCalls *m_previous;
    mutable std::mutex m_mutex;
    QSet<int> m_copying;
    QList<bool> m_ownedAtCopies;
};

// Restores the real writability check when the test ends, also on failure.
struct WritabilityOverride {
    explicit WritabilityOverride(Writability::Check check) { Writability::install(std::move(check)); }
    ~WritabilityOverride() { Writability::install(Writability::Check()); }
};

} // namespace

class TestVLXDocumentOpen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    QString currentFile(const QString &name) { return projectfixture::savedNewDocument(path(name)); }

    QStringList filesInFolder() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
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

    void currentFileOpensThroughItsWorkingCopy()
    {
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        const QString other = currentFile(QStringLiteral("Anderes.wl2"));
        QVERIFY(!file.isEmpty());
        const QByteArray before = readFile(file);
        tests::ScriptedDialogs dialogs; // nothing may be asked

        VLXDocument document;
        QSignalSpy opened(&document, &VLXDocument::documentOpened);
        documentModified = true;
        QVERIFY(document.openDocument(file));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().value<VLXDocument *>(), &document);
        QVERIFY(!documentModified);
        QVERIFY(document.state_valid());
        QVERIFY(!document.state_new());
        QVERIFY(!document.migrated());
        QCOMPARE(document.filepath(), file);
        QCOMPARE(document.filepath_working_copy(), file + ".workingcopy");
        QCOMPARE(document.fileVersion(), QStringLiteral("0.2"));
        QVERIFY(document.modelEntryAll());
        QCOMPARE(document.modelCompany1()->rowCount(), 3);
        QCOMPARE(VLXDocument::database().databaseName(), file + ".workingcopy");
        QCOMPARE(queryValue(QStringLiteral("PRAGMA locking_mode")).toString(), QStringLiteral("exclusive"));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(readFile(file), before);
        // The working copy's journal is made at once: one made later would be refused to a copy whose folder went. The
        // owner file names this diary meanwhile, and so does the mark on its working copy.
        QCOMPARE(filesInFolder(),
                 QStringList({".Haus.wl2.werklog-besitzer", ".Haus.wl2.workingcopy.werklog-besitzer", "Anderes.wl2",
                              "Haus.wl2", "Haus.wl2.workingcopy", "Haus.wl2.workingcopy-journal"}));

        // Exported pictures go to a fresh folder of the document, named with an empty suffix.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(path("bild.png")));
        const QString exported = document.imagePath(document.createImage(path("bild.png")));
        const QString folder = QFileInfo(exported).absolutePath();
        QCOMPARE(QFileInfo(folder).absolutePath(), PrivateTempFolder::sessionPath());
        QVERIFY2(QFileInfo(folder).fileName().startsWith("wlg_temp.") && folder.endsWith('.'), qPrintable(folder));

        // A second open while one is open touches nothing.
        QVERIFY(!document.openDocument(other));
        QVERIFY(!document.openDocument(file));
        QVERIFY(!QFileInfo::exists(other + ".workingcopy"));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(document.filepath(), file);
        QVERIFY(VLXDocument::database().isOpen());

        QVERIFY(document.closeDocument());
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(filesInFolder(), QStringList({"Anderes.wl2", "Haus.wl2", "bild.png"}));
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void missingFileOpensNothing()
    {
        tests::ScriptedDialogs dialogs;
        VLXDocument document;
        QSignalSpy opened(&document, &VLXDocument::documentOpened);
        QVERIFY(!document.openDocument(path("Fehlt.wl2")));
        QVERIFY(!document.openDocument(QString()));
        QVERIFY(!document.state_valid());
        QCOMPARE(opened.count(), 0);
        QCOMPARE(filesInFolder(), QStringList());
        QVERIFY(!VLXDocument::database().isValid());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void workingCopyBesideTheFileIsOpenedInstead()
    {
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        QVERIFY(QFile::copy(file, file + ".workingcopy"));
        {
            ProjectFileWriter workingCopy(file + ".workingcopy");
            workingCopy.execute({"INSERT INTO meta (key, value) VALUES ('marker', 'working copy')"});
        }
        {
            // The project file is newer, but the working copy holds the changes of the run that left it.
            ProjectFileWriter project(file);
            project.execute({"INSERT INTO meta (key, value) VALUES ('marker', 'project file')"});
        }
        const QByteArray before = readFile(file);

        VLXDocument document;
        documentModified = false;
        QVERIFY(document.openDocument(file));
        QCOMPARE(queryValue(QStringLiteral("SELECT value FROM meta WHERE key = 'marker'")).toString(),
                 QStringLiteral("working copy"));
        // Its changes were never saved: closing must ask for them, or they go with the working copy.
        QVERIFY(documentModified);
        QVERIFY(document.closeDocument());
        QCOMPARE(readFile(file), before);
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2"}));
    }

    void readOnlyFileOpensAfterAWarning()
    {
        const QString file = currentFile(QStringLiteral("Nur lesen.wl2"));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
        // Running as root, the file would still count as writable.
        WritabilityOverride readOnly([file](const QString &candidate) { return candidate != file; });
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);

        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Datei-Warnung"));
        QCOMPARE(box.text, QString::fromUtf8(ReadOnlyText).arg(QDir::toNativeSeparators(file)));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.parent == nullptr);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // Its working copy is writable and takes edits.
        QVERIFY(QFile::permissions(document.filepath_working_copy()) & QFile::WriteOwner);
        QVERIFY(QFile::permissions(document.filepath_working_copy()) & QFile::WriteUser);
        VLXSqlTableModel *companies = document.modelCompany2();
        QVERIFY(document.appendCompany2() >= 0);
        QVERIFY(companies->submitAll());
        QVERIFY(document.closeDocument());
        QVERIFY(!(QFile::permissions(file) & QFile::WriteOwner));
    }

    void unopenableWorkingCopyShowsTheDriversError()
    {
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        // A folder in the working copy's place cannot be opened as a database.
        QVERIFY(QDir().mkdir(file + ".workingcopy"));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);

        VLXDocument document;
        QSignalSpy opened(&document, &VLXDocument::documentOpened);
        QVERIFY(!document.openDocument(file));
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.title, QStringLiteral("DB Error"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.contains(QStringLiteral("unable to open database file")), qPrintable(box.text));
        QVERIFY(box.parent == nullptr);
        QVERIFY(!document.state_valid());
        QCOMPARE(opened.count(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The next open and the next new document each bring their own connection.
        QVERIFY(QDir().rmdir(file + ".workingcopy"));
        QVERIFY(document.openDocument(file));
        QVERIFY(document.closeDocument());
        QVERIFY(document.newDocument());
        QVERIFY(document.closeDocument());
    }

    void oldVersionsFreezeTheCompaniesOfLockedReports_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("frozen");
        QTest::newRow("0.1") << "0.1" << true;
        QTest::newRow("0.0") << "0.0" << true;
        QTest::newRow("0.2") << "0.2" << false;
        QTest::newRow("0.10 is no old version") << "0.10" << false;
    }

    void oldVersionsFreezeTheCompaniesOfLockedReports()
    {
        QFETCH(QString, version);
        QFETCH(bool, frozen);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        {
            // Report 2 is locked, report 1 a draft; both name person 3 (the architect).
            ProjectFileWriter project(file);
            project.execute({QStringLiteral("UPDATE meta SET value = '%1' WHERE key = 'fileversion'").arg(version),
                             entryInsert(2, true, QStringLiteral("002")),
                             "INSERT INTO entry_attendee (id, entry_id, company_id, comment) VALUES (1, 1, 3, '')",
                             "INSERT INTO entry_attendee (id, entry_id, company_id, comment) VALUES (2, 2, 3, '')",
                             "INSERT INTO id_generator (id_table, id_counter) VALUES ('entry_attendee', 2)"});
        }

        VLXDocument document;
        int copiesWhenOpened = -1;
        connect(&document, &VLXDocument::documentOpened, this, [&copiesWhenOpened] {
            copiesWhenOpened = queryValue(QStringLiteral("SELECT count(*) FROM company WHERE category = -1")).toInt();
        });
        documentModified = false;
        QVERIFY(document.openDocument(file));
        // Announced once the copies are made.
        QCOMPARE(copiesWhenOpened, frozen ? 1 : 0);
        QCOMPARE(document.fileVersion(), version);
        QCOMPARE(documentModified, frozen);

        const QVariantList copies = queryColumn(QStringLiteral("SELECT id FROM company WHERE category = -1"));
        QCOMPARE(copies.size(), frozen ? 1 : 0);
        QCOMPARE(queryValue(QStringLiteral("SELECT company_id FROM entry_attendee WHERE id = 2")),
                 frozen ? copies.first() : QVariant(3));
        QCOMPARE(queryValue(QStringLiteral("SELECT company_id FROM entry_attendee WHERE id = 1")).toInt(), 3);
        if (frozen) {
            QCOMPARE(queryValue(QStringLiteral("SELECT type FROM company WHERE category = -1")).toString(),
                     QStringLiteral("Architekt"));
        }
        QVERIFY(document.closeDocument());
    }

    void photoPositionsAreRenumbered()
    {
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        const QString photo = QStringLiteral(
            "INSERT INTO entry_photo (id, entry_id, pos, type, caption, comment, date) VALUES (%1, %2, %3, %4, '', '', "
            "'2024-05-07')");
        {
            ProjectFileWriter project(file);
            project.execute({entryInsert(2, false, QStringLiteral("002")), entryInsert(3, false, QStringLiteral("003")),
                             entryInsert(4, false, QStringLiteral("004")), entryInsert(5, false, QStringLiteral("005")),
                             // Report 1: progress photos with gaps, defect photos already in order.
                             photo.arg(1).arg(1).arg(9).arg(1), photo.arg(2).arg(1).arg(2).arg(1),
                             photo.arg(3).arg(1).arg(5).arg(1), photo.arg(4).arg(1).arg(1).arg(2),
                             photo.arg(5).arg(1).arg(2).arg(2),
                             // Report 2: obstruction photos that share a position.
                             photo.arg(6).arg(2).arg(4).arg(3), photo.arg(7).arg(2).arg(4).arg(3),
                             // Report 3 in order, beside a photo of no type the models show.
                             photo.arg(8).arg(3).arg(1).arg(1), photo.arg(9).arg(3).arg(2).arg(1),
                             photo.arg(10).arg(3).arg(7).arg(4),
                             // Report 4: defect photos that do not start at 1.
                             photo.arg(11).arg(4).arg(3).arg(2), photo.arg(12).arg(4).arg(2).arg(2),
                             // Report 5 in order; report 9 does not exist.
                             photo.arg(13).arg(5).arg(1).arg(1), photo.arg(14).arg(9).arg(5).arg(1)});
        }
        const QVariantList stored = {9, 2, 5, 1, 2, 4, 4, 1, 2, 7, 3, 2, 1, 5};
        const QVariantList repaired = {3, 1, 2, 1, 2, 1, 2, 1, 2, 7, 2, 1, 1, 5};

        VLXDocument document;
        QVariantList positionsWhenOpened;
        connect(&document, &VLXDocument::documentOpened, this, [&positionsWhenOpened] {
            positionsWhenOpened = queryColumn(QStringLiteral("SELECT pos FROM entry_photo ORDER BY id"));
        });
        documentModified = false;
        QVERIFY(document.openDocument(file));
        QCOMPARE(positionsWhenOpened, repaired);
        QVERIFY(!documentModified);

        QCOMPARE(queryColumn(QStringLiteral("SELECT pos FROM entry_photo ORDER BY id")), repaired);
        // Only the photos that moved were written: seven of reports 1, 2 and 4.
        QCOMPARE(queryValue(QStringLiteral("SELECT total_changes()")).toInt(), 7);
        QCOMPARE(document.modelEntryPhoto1(1)->isDirty(), false);
        QCOMPARE(document.modelEntryPhoto2(4)->value(0, QStringLiteral("id")), QVariant(12));
        QVERIFY(document.closeDocument());
        const ProjectFileReader project(file);
        QCOMPARE(project.column(QStringLiteral("SELECT pos FROM entry_photo ORDER BY id")), stored);
    }

    // A file that another tool, a newer version or the user added to keeps all of it through the open, an edit and
    // the save, row for row: tables with rows, indexes, a full-text table with its content, statistics, views. Only
    // a trigger goes, before it could run on the edit (this one would copy the project away and rewrite its footer),
    // and the one box names it; a file without one shows none.
    void keepsWhatTheFileHoldsBesidesTheDiarysSchema_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("triggers");
        const QStringList table = {"CREATE TABLE beute(name TEXT, menge INTEGER)",
                                   "INSERT INTO beute VALUES ('Estrich', 3), ('Dachstuhl', NULL)"};
        const QStringList index = {"CREATE INDEX vlx_footer ON vlx(footer_left)",
                                   "CREATE UNIQUE INDEX entry_datum ON entry(inspection_date, id)"};
        const QStringList fullText = {"CREATE VIRTUAL TABLE suche USING fts5(text)",
                                      "INSERT INTO suche VALUES ('Estrich im Erdgeschoss'), ('Dachstuhl gerichtet')"};
        const QStringList statistics = {"CREATE INDEX company_type ON company(type)", "ANALYZE"};
        const QStringList view = {"CREATE VIEW projekt AS SELECT name, footer_left FROM vlx"};
        const QStringList trigger = {"CREATE TABLE kopie(name TEXT, footer TEXT)",
                                     "CREATE TRIGGER kapern AFTER UPDATE ON vlx BEGIN "
                                     "INSERT INTO kopie SELECT name, footer_left FROM vlx; "
                                     "UPDATE vlx SET footer_left = 'gekapert'; END"};
        const QStringList named = {QStringLiteral("Trigger „kapern“ der Tabelle „vlx“")};
        QTest::newRow("nothing foreign") << QStringList() << "0.2" << QStringList();
        QTest::newRow("table with rows") << table << "0.2" << QStringList();
        QTest::newRow("indexes of the user") << index << "0.2" << QStringList();
        QTest::newRow("full-text table with content") << fullText << "0.2" << QStringList();
        QTest::newRow("statistics") << statistics << "0.2" << QStringList();
        QTest::newRow("view") << view << "0.2" << QStringList();
        QTest::newRow("trigger") << trigger << "0.2" << named;
        QTest::newRow("all of them, newer version") << table + index + fullText + statistics + view + trigger << "0.3"
                                                    << named;
    }

    void keepsWhatTheFileHoldsBesidesTheDiarysSchema()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, version);
        QFETCH(QStringList, triggers);
        const QString file = currentFile(QStringLiteral("Fremd.wl2"));
        {
            ProjectFileWriter project(file);
            project.execute(statements);
            project.execute({QStringLiteral("UPDATE meta SET value = '%1' WHERE key = 'fileversion'").arg(version)});
        }
        const QStringList stored = sortedDump(file);
        QVERIFY(!stored.isEmpty());
        const QByteArray before = readFile(file);
        tests::ScriptedDialogs dialogs;
        if (!triggers.isEmpty())
            dialogs.answer(QMessageBox::Ok);

        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QCOMPARE(dialogs.calls().size(), triggers.isEmpty() ? 0 : 1);
        if (!triggers.isEmpty()) {
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Datei-Warnung"));
            QCOMPARE(dialogs.last().message.text,
                     QStringLiteral("Die Datei %1 enthält Trigger, die bei Ihren Änderungen eigene Befehle ausführen "
                                    "würden:\n%2\nSie wurden aus der Arbeitskopie entfernt und fehlen der Datei, "
                                    "sobald Sie sie speichern. Alles andere in der Datei bleibt erhalten.")
                         .arg(QDir::toNativeSeparators(file), triggers.join(QLatin1Char('\n'))));
        }
        QCOMPARE(queryValue(QStringLiteral("PRAGMA trusted_schema")).toInt(), 0);

        QVERIFY(document.modelVlx()->setValueById(1, QStringLiteral("name"), QStringLiteral("Umbau")));
        QVERIFY(document.modelVlx()->submitAll());
        QCOMPARE(readFile(file), before);
        QCOMPARE(document.saveDocument(QString()), 0);
        QVERIFY(document.closeDocument());
        QVERIFY(isSound(file));

        // The edit changed the project row and the save the version; whatever else differs was lost or made.
        const QStringList saved = sortedDump(file);
        const auto changedByTheSave = [&version](const QString &line) {
            return line.startsWith(QLatin1String("INSERT INTO vlx VALUES"))
                   || (version != QLatin1String("0.2") && line.contains(QLatin1String("'fileversion'")));
        };
        for (const QString &line : stored) {
            if (!saved.contains(line))
                QVERIFY2(changedByTheSave(line) || (!triggers.isEmpty() && line.startsWith(QLatin1String("CREATE TRIGGER kapern"))),
                         qPrintable(line));
        }
        for (const QString &line : saved) {
            if (!stored.contains(line))
                QVERIFY2(changedByTheSave(line), qPrintable(line));
        }
        QVERIFY(saved.filter(QStringLiteral("TRIGGER"), Qt::CaseInsensitive).isEmpty());
        const ProjectFileReader reader(file);
        // The trigger never ran.
        QCOMPARE(reader.value(QStringLiteral("SELECT name || '|' || footer_left FROM vlx")).toString(),
                 QStringLiteral("Umbau|Ostrana"));
        QCOMPARE(reader.value(QStringLiteral("SELECT value FROM meta WHERE key = 'fileversion'")).toString(),
                 QStringLiteral("0.2"));

        // Opened again, the file has nothing more to drop.
        VLXDocument again;
        QVERIFY(again.openDocument(file));
        QCOMPARE(dialogs.calls().size(), triggers.isEmpty() ? 0 : 1);
        QVERIFY(again.closeDocument());
    }

    // A copy begun before the open, while another document is still being closed, is the working copy the open
    // takes; the draft suffixes, read from the file meanwhile, are brought into line as by any open.
    void copyMadeInAdvanceIsTakenUp_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("suffixes agree") << false << "002 (Entwurf)" << "002 (Entwurf)";
        QTest::newRow("draft without its suffix") << false << "002" << "002 (Entwurf)";
        QTest::newRow("locked with a suffix") << true << "002 (Entwurf)" << "002";
    }

    void copyMadeInAdvanceIsTakenUp()
    {
        QFETCH(bool, locked);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        {
            ProjectFileWriter project(file);
            project.execute({entryInsert(2, locked, stored)});
        }
        std::unique_ptr<WorkingCopyInAdvance> copy = WorkingCopyInAdvance::begin(file);
        QVERIFY(copy);
        QCOMPARE(copy->workingCopy(), file + ".workingcopy");

        VLXDocument document;
        QVERIFY(document.openDocument(file, std::move(copy)));
        VLXAllEntryTableModel *entries = document.modelEntryAll();
        const int row = entries->rowById(2);
        QVERIFY(row >= 0);
        QCOMPARE(entries->value(row, QStringLiteral("number")).toString(), shown);
        QVERIFY(!entries->isDirty());
        // The open goes on while the copy is written; the copy has its name once it is taken up.
        QVERIFY(document.awaitWorkingCopy());
        QVERIFY(QFileInfo::exists(file + ".workingcopy"));
        QCOMPARE(document.filepath_working_copy(), file + ".workingcopy");
        QVERIFY(document.closeDocument());
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2"}));
    }

    // The document opened from a copy in advance is shown before the copy is written, and stays open while it
    // is: those who learn of the open read the file's reports while the copy has not written a byte, the event
    // loop runs on, reads go on. Once written the copy is taken up from the event loop, or by a wait for it: the
    // document works on the copy, the file stays as it was. A copy that fails after all closes the document with
    // one box naming the reason, leaving nothing behind.
    void openDoesNotWaitForTheCopy_data()
    {
        QTest::addColumn<int>("copyError");
        QTest::addColumn<bool>("awaited");
        QTest::newRow("copy completes") << 0 << false;
        QTest::newRow("copy completes, awaited") << 0 << true;
        QTest::newRow("copy fails") << ENOSPC << false;
        QTest::newRow("copy fails, awaited") << ENOSPC << true;
    }

    void openDoesNotWaitForTheCopy()
    {
        QFETCH(int, copyError);
        QFETCH(bool, awaited);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        {
            QStringList inserts;
            for (int id = 2; id <= 40; ++id)
                inserts << entryInsert(id, true, QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')));
            inserts << QStringLiteral("UPDATE id_generator SET id_counter = 40 WHERE id_table = 'entry'");
            ProjectFileWriter(file).execute(inserts);
        }
        const QByteArray before = readFile(file);
        tests::ScriptedDialogs dialogs;
        if (copyError)
            dialogs.answer(QMessageBox::Ok);
        HeldCopies copies;
        std::unique_ptr<WorkingCopyInAdvance> copy = WorkingCopyInAdvance::begin(file);
        QVERIFY(copy);
        VLXDocument document;
        int reportsShown = -1;
        QStringList events;
        connect(&document, &VLXDocument::documentOpened, this, [&](VLXDocument *opened) {
            events << QStringLiteral("opened");
            reportsShown = rowCountFetched(opened->modelEntryAll());
        });
        connect(&document, &VLXDocument::documentClosed, this, [&events] { events << QStringLiteral("closed"); });
        QVERIFY(document.openDocument(file, std::move(copy)));
        QCOMPARE(reportsShown, 40);
        // The window's events pass with the copy held; the document reads the file meanwhile.
        bool eventPassed = false;
        QTimer::singleShot(0, this, [&eventPassed] { eventPassed = true; });
        QTRY_VERIFY(eventPassed);
        QVERIFY(document.state_valid());
        QCOMPARE(openReports(), 40);
        QVERIFY(!QFileInfo::exists(file + ".workingcopy-journal"));
        QCOMPARE(events, QStringList({"opened"}));

        if (awaited) {
            copies.letGoByEvents(copyError);
            QCOMPARE(document.awaitWorkingCopy(), copyError == 0);
            QVERIFY(copies.letGoByEvents());
        } else {
            // Work that shows the wait cursor meanwhile keeps it: the take-up from the event loop shows none.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            copies.letGo(copyError);
            // Taken up, its journal beside it, or closed.
            QTRY_VERIFY_WITH_TIMEOUT(!document.state_valid() || QFileInfo::exists(file + ".workingcopy-journal"),
                                     60000);
            QCOMPARE(document.state_valid(), copyError == 0);
            if (!copyError) {
                QVERIFY(QGuiApplication::overrideCursor());
                QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            }
            QGuiApplication::restoreOverrideCursor();
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        }
        if (copyError) {
            QCOMPARE(events, QStringList({"opened", "closed"}));
            QVERIFY(document.openRefusalShown());
            QCOMPARE(dialogs.calls().size(), 1);
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Datei-Fehler"));
            QVERIFY2(dialogs.last().message.text.contains(platform::system::SystemError::text(ENOSPC)),
                     qPrintable(dialogs.last().message.text));
            QCOMPARE(filesInFolder(), QStringList({"Haus.wl2"}));
            QCOMPARE(readFile(file), before);
            return;
        }
        QCOMPARE(events, QStringList({"opened"}));
        QVERIFY(dialogs.calls().isEmpty());
        projectfiles::addReport(document);
        QCOMPARE(openReports(), 41);
        QCOMPARE(readFile(file), before);
        QVERIFY(document.closeDocument());
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2"}));
    }

    // What writes the copy or the file waits until the copy is written and taken up, the event loop running
    // meanwhile: the save writes the copy's content, the close leaves nothing behind. Where the copy fails, the
    // document is closed with the box and the file left as it was; the save then writes nothing.
    void writesWaitForTheCopy_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("copyError");
        QTest::newRow("save") << true << 0;
        QTest::newRow("save, copy fails") << true << ENOSPC;
        QTest::newRow("close") << false << 0;
        QTest::newRow("close, copy fails") << false << ENOSPC;
    }

    void writesWaitForTheCopy()
    {
        QFETCH(bool, save);
        QFETCH(int, copyError);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        const QByteArray before = readFile(file);
        tests::ScriptedDialogs dialogs;
        if (copyError)
            dialogs.answer(QMessageBox::Ok);
        HeldCopies copies;
        VLXDocument document;
        QVERIFY(document.openDocument(file, WorkingCopyInAdvance::begin(file)));
        QVERIFY(document.state_valid());
        copies.letGoByEvents(copyError);
        if (save) {
            QCOMPARE(document.saveDocument(QString()), copyError ? 2 : 0);
            QVERIFY(copies.letGoByEvents());
            QCOMPARE(document.state_valid(), copyError == 0);
            if (!copyError) {
                QVERIFY(isSound(file));
                QCOMPARE(reportsIn(file), 1);
                QVERIFY(document.closeDocument());
            }
        } else {
            QVERIFY(document.closeDocument());
            QVERIFY(copies.letGoByEvents());
            QVERIFY(!document.state_valid());
        }
        QCOMPARE(dialogs.calls().size(), copyError ? 1 : 0);
        if (copyError)
            QCOMPARE(readFile(file), before);
        QStringList left = filesInFolder();
        left.removeAll(QStringLiteral("Haus.wl2.bak"));
        QCOMPARE(left, QStringList({"Haus.wl2"}));
    }

    // A journal beside the file whose working copy is gone belongs to no copy made now: it is never played into
    // one, which would turn the copy back into an older file.
    void journalWithoutItsWorkingCopyIsLeftOut_data()
    {
        QTest::addColumn<bool>("inAdvance");
        QTest::newRow("copied by the open") << false;
        QTest::newRow("copied in advance") << true;
    }

    void journalWithoutItsWorkingCopyIsLeftOut()
    {
        QFETCH(bool, inAdvance);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        // An older state of the file, whose write a crash left unfinished with its journal.
        const QString older = path(QStringLiteral("Alt.wl2"));
        QVERIFY(QFile::copy(file, older));
        QProcess crashed;
        crashed.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"),
                       QStringLiteral("import os, sqlite3, sys\n"
                                      "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                      "c.execute('PRAGMA cache_size = 1')\n"
                                      "c.execute('BEGIN')\n"
                                      "c.execute(\"UPDATE vlx SET name = 'halb'\")\n"
                                      "c.execute(\"INSERT INTO meta (key, value) SELECT 'fuell' || n, "
                                      "hex(randomblob(400)) FROM (WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                      "FROM k WHERE n < 300) SELECT n FROM k)\")\n"
                                      "os._exit(0)\n"),
                       older});
        QVERIFY(crashed.waitForFinished(30000));
        QVERIFY(QFileInfo(older + "-journal").size() > 0);
        // The file has moved on since.
        {
            QStringList inserts;
            for (int id = 2; id <= 300; ++id)
                inserts << entryInsert(id, true, QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')));
            ProjectFileWriter(file).execute(inserts);
        }
        QVERIFY(QFile::rename(older + "-journal", file + ".workingcopy-journal"));

        std::unique_ptr<WorkingCopyInAdvance> copy = inAdvance ? WorkingCopyInAdvance::begin(file) : nullptr;
        VLXDocument document;
        QVERIFY(document.openDocument(file, std::move(copy)));
        QCOMPARE(openReports(), 300);
        QCOMPARE(queryValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QVERIFY(document.closeDocument());
        QVERIFY(isSound(file));
        QCOMPARE(reportsIn(file), 300);
    }

    // What the open reads from the file while the copy in advance is written serves it as the copy would: photos
    // out of order are renumbered and photos in order left alone; those who learn of the open get the file's days
    // for the calendar, more reports than the list reads at once; later changes are read from the working copy.
    void factsReadBesideTheCopyServeTheOpen_data()
    {
        QTest::addColumn<bool>("photosInOrder");
        QTest::newRow("photos in order") << true;
        QTest::newRow("photos out of order") << false;
    }

    void factsReadBesideTheCopyServeTheOpen()
    {
        QFETCH(bool, photosInOrder);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        const QString photo = QStringLiteral("INSERT INTO entry_photo (id, entry_id, pos, type, caption, comment, date) "
                                             "VALUES (%1, 1, %2, 1, '', '', '2024-05-07')");
        {
            QStringList statements;
            for (int id = 2; id <= 600; ++id)
                statements << entryInsert(id, true, QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')));
            statements << QStringLiteral("UPDATE entry SET inspection_date = date('2024-01-01', '+' || (id % 40) || ' days')")
                       << photo.arg(1).arg(1) << photo.arg(2).arg(photosInOrder ? 2 : 5);
            ProjectFileWriter project(file);
            project.execute(statements);
        }
        QSet<QDate> days;
        for (int offset = 0; offset < 40; ++offset)
            days << QDate(2024, 1, 1).addDays(offset);

        std::unique_ptr<WorkingCopyInAdvance> copy = WorkingCopyInAdvance::begin(file);
        QVERIFY(copy);
        VLXDocument document;
        QList<QDate> datesWhenOpened;
        QVariant rowsChangedByTheOpen;
        int listRowsWhenOpened = 0;
        connect(&document, &VLXDocument::documentOpened, this,
                [this, &datesWhenOpened, &rowsChangedByTheOpen, &listRowsWhenOpened](VLXDocument *opened) {
            rowsChangedByTheOpen = queryColumn(QStringLiteral("SELECT total_changes()")).value(0);
            VLXAllEntryTableModel *entries = opened->modelEntryAll();
            QVERIFY(entries->QSqlQueryModel::canFetchMore());
            listRowsWhenOpened = entries->rowCount();
            connect(entries, &VLXAllEntryTableModel::reportDatesChanged, this,
                    [&datesWhenOpened](const QList<QDate> &dates) { datesWhenOpened = dates; });
            entries->updateDates();
        });
        QVERIFY(document.openDocument(file, std::move(copy)));
        // The list spans every report from the start, counted beside the copy.
        QCOMPARE(listRowsWhenOpened, 600);
        QCOMPARE(QSet<QDate>(datesWhenOpened.begin(), datesWhenOpened.end()), days);
        QCOMPARE(datesWhenOpened.size(), days.size());
        QCOMPARE(queryColumn(QStringLiteral("SELECT pos FROM entry_photo ORDER BY id")), QVariantList({1, 2}));
        QCOMPARE(rowsChangedByTheOpen.toInt(), photosInOrder ? 0 : 1);

        // A day changed behind the model after the open is read from the working copy.
        QSqlQuery change(VLXDocument::database());
        QVERIFY(change.exec(QStringLiteral("UPDATE entry SET inspection_date = '2025-02-03' WHERE id = 7")));
        VLXAllEntryTableModel *entries = document.modelEntryAll();
        QVERIFY(entries->select());
        entries->updateDates();
        QVERIFY(datesWhenOpened.contains(QDate(2025, 2, 3)));
        QVERIFY(document.closeDocument());
    }

    // The list shows every report's number as its lock state has it, also that of the last report of a file whose
    // facts were read beside the copy; the file itself is left as it is, and nothing counts as changed: a project
    // of drafts whose numbers lack their suffix opens as it is, with or without a copy in advance. Finishing a
    // report then writes its number as it shows.
    void numbersFollowTheLockStatesBesideTheCopy_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("finished");
        QTest::addColumn<bool>("inAdvance");
        for (const bool inAdvance : {true, false}) {
            const char *way = inAdvance ? "copy in advance" : "copy by the open";
            QTest::addRow("finished report with the draft suffix, %s", way)
                << true << "301 (Entwurf)" << "301" << "301" << inAdvance;
            QTest::addRow("draft without the suffix, %s", way)
                << false << "301a" << "301a (Entwurf)" << "301a" << inAdvance;
            QTest::addRow("draft with the suffix, %s", way)
                << false << "301 (Entwurf)" << "301 (Entwurf)" << "301" << inAdvance;
            QTest::addRow("finished report without digits, %s", way)
                << true << "Sonder (Entwurf)" << "Sonder (Entwurf)" << "Sonder (Entwurf)" << inAdvance;
        }
    }

    void numbersFollowTheLockStatesBesideTheCopy()
    {
        QFETCH(bool, locked);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, finished);
        QFETCH(bool, inAdvance);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        {
            // Drafts as an earlier version left them, without their suffix, but for the last report.
            QStringList statements;
            for (int id = 2; id <= 300; ++id)
                statements << entryInsert(id, false, QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')));
            statements << entryInsert(301, locked, stored);
            ProjectFileWriter project(file);
            project.execute(statements);
        }
        const QByteArray before = readFile(file);

        std::unique_ptr<WorkingCopyInAdvance> copy = inAdvance ? WorkingCopyInAdvance::begin(file) : nullptr;
        QCOMPARE(bool(copy), inAdvance);
        VLXDocument document;
        documentModified = false;
        QVERIFY(document.openDocument(file, std::move(copy)));
        QVERIFY(!documentModified);
        VLXAllEntryTableModel *entries = document.modelEntryAll();
        QVERIFY(!entries->isDirty());
        QMap<int, QString> numbers;
        for (int row = 0; row < rowCountFetched(entries); ++row)
            numbers.insert(entries->value(row, QStringLiteral("id")).toInt(),
                           entries->value(row, QStringLiteral("number")).toString());
        QCOMPARE(numbers.size(), 301);
        QCOMPARE(numbers.value(301), shown);
        // The stored numbers the list fits its number column to, handed over by the open, read as the rows show.
        QCOMPARE(storedNumberTexts(entries), numbers.values());
        for (int id = 2; id <= 300; ++id)
            QCOMPARE(numbers.value(id), QStringLiteral("%1 (Entwurf)").arg(id, 3, 10, QLatin1Char('0')));
        QCOMPARE(queryValue(QStringLiteral("SELECT number FROM entry WHERE id = 301")).toString(), stored);
        QCOMPARE(queryValue(QStringLiteral("SELECT number FROM entry WHERE id = 300")).toString(), QStringLiteral("300"));
        QVERIFY(!entries->isDirty());
        QVERIFY(!documentModified);

        // The last report finished: the working copy holds its number as it shows, and no other report's changed.
        QVERIFY(document.setEntryLocked(entries->rowById(301), true));
        QCOMPARE(entries->value(entries->rowById(301), QStringLiteral("number")).toString(), finished);
        QCOMPARE(queryValue(QStringLiteral("SELECT number FROM entry WHERE id = 301")).toString(), finished);
        QCOMPARE(queryValue(QStringLiteral("SELECT number FROM entry WHERE id = 300")).toString(), QStringLiteral("300"));
        QCOMPARE(storedNumberTexts(entries).value(300), finished);
        QVERIFY(document.closeDocument());
        QCOMPARE(readFile(file), before);
    }

    // The list opens newest first, in the order of the numbers also where the ids do not follow them (a report
    // numbered anew, numbers of another width, a number twice), with or without a copy in advance; the first row is the report
    // shown. A select after the open sorts what has changed since.
    void reportsOpenInTheOrderOfTheirNumbers_data()
    {
        QTest::addColumn<QStringList>("numbers"); // of the reports with ids 2, 3, ...
        QTest::addColumn<bool>("inAdvance");
        const QStringList rising{"0002", "0003", "0010", "0011"};
        const QStringList numberedAnew{"0005", "0003", "0010", "0004"};
        const QStringList widened{"0002", "10000", "9999", "0004 (Entwurf)"};
        const QStringList numberTwice{"0002", "0003", "0003", "0011"};
        for (const bool inAdvance : {true, false}) {
            const char *way = inAdvance ? "copy in advance" : "copy by the open";
            QTest::addRow("rising with the ids, %s", way) << rising << inAdvance;
            QTest::addRow("numbered anew, %s", way) << numberedAnew << inAdvance;
            QTest::addRow("numbers of another width, %s", way) << widened << inAdvance;
            QTest::addRow("a number twice, %s", way) << numberTwice << inAdvance;
        }
    }

    void reportsOpenInTheOrderOfTheirNumbers()
    {
        QFETCH(QStringList, numbers);
        QFETCH(bool, inAdvance);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        {
            QStringList statements{QStringLiteral("UPDATE entry SET number = '0001', locked = 1 WHERE id = 1")};
            for (int report = 0; report < numbers.size(); ++report)
                statements << entryInsert(report + 2, !numbers.at(report).endsWith(")"), numbers.at(report));
            ProjectFileWriter project(file);
            project.execute(statements);
        }
        const auto numbersInOrder = [](QStringList list) {
            std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) { return a.toUtf8() > b.toUtf8(); });
            return list;
        };
        const QStringList stored = ProjectFileReader(file).rows(QStringLiteral("SELECT number FROM entry"));
        QCOMPARE(stored.size(), numbers.size() + 1);

        std::unique_ptr<WorkingCopyInAdvance> copy = inAdvance ? WorkingCopyInAdvance::begin(file) : nullptr;
        QCOMPARE(bool(copy), inAdvance);
        VLXDocument document;
        document.setReportOrder(QStringLiteral("number"), Qt::DescendingOrder);
        QStringList listedWhenOpened;
        connect(&document, &VLXDocument::documentOpened, this, [&listedWhenOpened](VLXDocument *opened) {
            VLXAllEntryTableModel *entries = opened->modelEntryAll();
            for (int row = 0; row < rowCountFetched(entries); ++row)
                listedWhenOpened << entries->value(row, QStringLiteral("number")).toString();
        });
        QVERIFY(document.openDocument(file, std::move(copy)));
        QCOMPARE(listedWhenOpened, numbersInOrder(stored));

        // Another report moves to the front once the model is read anew.
        QSqlQuery renumber(VLXDocument::database());
        QVERIFY(renumber.exec(QStringLiteral("UPDATE entry SET number = '0001' WHERE id = 2")));
        QVERIFY(renumber.exec(QStringLiteral("UPDATE entry SET number = '99999' WHERE id = 1")));
        VLXAllEntryTableModel *entries = document.modelEntryAll();
        QVERIFY(entries->select());
        QStringList listed;
        for (int row = 0; row < rowCountFetched(entries); ++row)
            listed << entries->value(row, QStringLiteral("number")).toString();
        QStringList inCopy;
        for (const QVariant &number : queryColumn(QStringLiteral("SELECT number FROM entry")))
            inCopy << number.toString();
        QCOMPARE(listed, numbersInOrder(inCopy));
        QCOMPARE(listed.first(), QString("99999"));
        QVERIFY(document.closeDocument());
    }

    // Only a file without a working copy gets one in advance; a copy nobody takes, also one begun for another
    // file than the one opened, goes again.
    void copyInAdvanceLeavesNothingBehind()
    {
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        const QString other = currentFile(QStringLiteral("Anderes.wl2"));
        QVERIFY(!WorkingCopyInAdvance::begin(path("Fehlt.wl2")));
        QVERIFY(QFile::copy(file, file + ".workingcopy"));
        const QByteArray left = readFile(file + ".workingcopy");
        QVERIFY(!WorkingCopyInAdvance::begin(file));
        QCOMPARE(readFile(file + ".workingcopy"), left);
        QVERIFY(QFile::remove(file + ".workingcopy"));

        WorkingCopyInAdvance::begin(other).reset();
        QCOMPARE(filesInFolder(), QStringList({"Anderes.wl2", "Haus.wl2"}));

        std::unique_ptr<WorkingCopyInAdvance> copy = WorkingCopyInAdvance::begin(other);
        VLXDocument document;
        QVERIFY(document.openDocument(file, std::move(copy)));
        QCOMPARE(filesInFolder(),
                 QStringList({".Haus.wl2.werklog-besitzer", ".Haus.wl2.workingcopy.werklog-besitzer", "Anderes.wl2",
                              "Haus.wl2", "Haus.wl2.workingcopy", "Haus.wl2.workingcopy-journal"}));
        QVERIFY(document.closeDocument());
    }

    // The owner file a crashed diary of this computer left does not keep the copy from being made in advance: it is
    // taken over as the open takes it over, without a question. A diary that may still work keeps its file: the
    // copy, which reads the file while the owner file is taken, writes nothing then. So also where the owner file
    // is taken while the caller goes on (as the window closes the document before meanwhile), and the open, handed
    // the copy, waits for it.
    void copyInAdvanceTakesOverWhatAnEndedDiaryLeft_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("begun");
        QTest::addColumn<bool>("started");
        for (const bool started : {false, true}) {
            const char *way = started ? "taken beside the caller" : "taken at once";
            QTest::addRow("ended diary of this computer, %s", way) << "ended" << true << started;
            QTest::addRow("running diary of this computer, %s", way) << "running" << false << started;
            QTest::addRow("silent diary of another computer, %s", way) << "silent" << false << started;
        }
    }

    void copyInAdvanceTakesOverWhatAnEndedDiaryLeft()
    {
        QFETCH(QString, owner);
        QFETCH(bool, begun);
        QFETCH(bool, started);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        OwnerFile::Owner written = OwnerFile::thisProcess();
        if (owner == QLatin1String("ended")) {
            written.pid = pid_t(tests::ChildProcesses::endedPid());
        } else if (owner == QLatin1String("silent")) {
            written.host = QStringLiteral("baubuero-2");
            written.refreshed = QDateTime::currentDateTimeUtc().addSecs(-OwnerFile::StaleAfterSeconds - 60);
        }
        const QByteArray ownerText = OwnerFile::textOf(written);
        {
            QFile ownerFile(OwnerFile::nameFor(file));
            QVERIFY(ownerFile.open(QIODevice::WriteOnly));
            QCOMPARE(ownerFile.write(ownerText), qint64(ownerText.size()));
        }

        CopyOwnerWatch watch(file);
        std::unique_ptr<WorkingCopyInAdvance> copy =
            started ? WorkingCopyInAdvance::start(file) : WorkingCopyInAdvance::begin(file);
        QCOMPARE(bool(copy), begun || started);
        if (started && !begun) {
            QVERIFY(!copy->owned());
            copy.reset();
        }
        if (!begun) {
            QCOMPARE(readFile(OwnerFile::nameFor(file)), ownerText);
            QVERIFY(!QFileInfo::exists(file + ".workingcopy"));
            QCOMPARE(watch.ownedAtCopies(), QList<bool>());
            return;
        }
        tests::ScriptedDialogs dialogs;
        VLXDocument document;
        QVERIFY(document.openDocument(file, std::move(copy)));
        // The copy read the file while the owner file was taken, and wrote it only once it named this process.
        QVERIFY(document.awaitWorkingCopy());
        QCOMPARE(watch.ownedAtCopies(), QList<bool>({true}));
        QCOMPARE(dialogs.calls().size(), 0);
        QCOMPARE(OwnerFile::ownerOf(file)->pid, qint64(::getpid()));
        QVERIFY(document.closeDocument());
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2"}));
    }

    // Another program writes the file while it is opened, with pages of its write already in the file: the open
    // waits for the write within its bound and copies the file as the write leaves it; past the bound it says so
    // in one box and opens nothing. The file stays whole and holds every report either way.
    void fileBeingWrittenIsWaitedFor_data()
    {
        QTest::addColumn<int>("hold");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("inAdvance");
        QTest::addColumn<bool>("opens");
        QTest::newRow("write committed within the wait") << 1500 << "COMMIT" << false << true;
        QTest::newRow("write committed within the wait, copy begun in advance") << 1500 << "COMMIT" << true << true;
        QTest::newRow("write rolled back within the wait") << 1500 << "ROLLBACK" << false << true;
        // Held well past the wait, also on a slow machine, until the test ends it.
        QTest::newRow("write beyond the wait")
            << 6 * ProjectFileConnection::WriterWaitMilliseconds << "ROLLBACK" << false << false;
    }

    void fileBeingWrittenIsWaitedFor()
    {
        QFETCH(int, hold);
        QFETCH(QString, last);
        QFETCH(bool, inAdvance);
        QFETCH(bool, opens);
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        const int reports = 300;
        {
            QStringList inserts;
            for (int id = 2; id <= reports; ++id)
                inserts << entryInsert(id, false, QStringLiteral("%1 (Entwurf)").arg(id, 3, 10, QLatin1Char('0')));
            ProjectFileWriter(file).execute(inserts);
        }
        const qint64 sizeBefore = QFileInfo(file).size();
        OtherProgramWrite writer(file,
                                 {"PRAGMA cache_size = 10", "BEGIN", "UPDATE vlx SET name = 'Nachher'",
                                  "UPDATE entry SET progress = 'nachher'", "CREATE TABLE ballast (b BLOB)",
                                  "INSERT INTO ballast SELECT randomblob(3000) FROM entry", "DROP TABLE ballast"},
                                 hold, last);
        QString error;
        QVERIFY2(writer.isHolding(&error), qPrintable(error));
        // Pages of the write are in the file itself, not only in the writer's cache.
        QVERIFY(QFileInfo(file).size() > sizeBefore);

        tests::ScriptedDialogs dialogs;
        if (!opens)
            dialogs.answer(QMessageBox::Ok);
        std::unique_ptr<WorkingCopyInAdvance> copy = inAdvance ? WorkingCopyInAdvance::begin(file) : nullptr;
        VLXDocument document;
        QCOMPARE(document.openDocument(file, std::move(copy)), opens);
        if (opens) {
            const bool committed = last == QLatin1String("COMMIT");
            QCOMPARE(openReports(), reports);
            QCOMPARE(document.modelEntryAll()->rowCount(), reports);
            QCOMPARE(queryValue(QStringLiteral("SELECT name FROM vlx")).toString(),
                     committed ? QStringLiteral("Nachher") : QStringLiteral("Neues Werklog"));
            QCOMPARE(queryValue(QStringLiteral("SELECT count(*) FROM entry WHERE progress = 'nachher'")).toInt(),
                     committed ? reports : 0);
            QCOMPARE(dialogs.calls().size(), 0);
            QVERIFY(document.closeDocument());
        } else {
            QCOMPARE(dialogs.calls().size(), 1);
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Datei-Warnung"));
            QCOMPARE(dialogs.last().message.text,
                     QStringLiteral("Die Datei %1 wird gerade von einem anderen Programm geschrieben und wurde nicht "
                                    "geöffnet.\nVersuchen Sie es später noch einmal.")
                         .arg(QDir::toNativeSeparators(file)));
            QVERIFY(document.openRefusalShown());
            QVERIFY(!document.state_valid());
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        }
        QVERIFY(writer.finish());
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2"}));
        QVERIFY(isSound(file));
        QCOMPARE(reportsIn(file), reports);
    }

    // A file the open refuses leaves nothing beside it.
    void refusedFileLeavesNothingBehind_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("database without the project's tables") << QByteArray("CREATE TABLE notizen (text TEXT)");
        QTest::newRow("no database") << QByteArray("Bautagebuch\n");
    }

    void refusedFileLeavesNothingBehind()
    {
        QFETCH(QByteArray, content);
        const QString file = path(QStringLiteral("Haus.wl2"));
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        if (content.startsWith("CREATE")) {
            written.close();
            ProjectFileWriter(file).execute({QString::fromLatin1(content)});
        } else {
            written.write(content);
            written.close();
        }
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(!document.openDocument(file));
        QVERIFY(!document.state_valid());
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2"}));
    }

    // A file that another program keeps in write-ahead-log mode opens with what its log holds, and its working
    // copy has a rollback journal: a copy of it taken by the save holds every edit.
    void fileInWriteAheadLogModeOpensWithItsLog()
    {
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        OtherProgramWrite writer(file, {"PRAGMA journal_mode = WAL", entryInsert(2, false, QStringLiteral("002 (Entwurf)"))},
                                 60000, QString());
        QString error;
        QVERIFY2(writer.isHolding(&error), qPrintable(error));
        QVERIFY(QFileInfo(file + "-wal").size() > 0);
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QCOMPARE(openReports(), 2);
        QCOMPARE(queryValue(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QCOMPARE(readFile(file + ".workingcopy").mid(18, 2), QByteArray("\x01\x01", 2));
        QVERIFY(document.closeDocument());
        QVERIFY(writer.finish());
    }

    void modelsMadeBeforeTheRepairShowIt()
    {
        // The freeze of a version 0.1 file makes the models of its locked report before the photos are repaired.
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        {
            ProjectFileWriter project(file);
            project.execute({"UPDATE meta SET value = '0.1' WHERE key = 'fileversion'",
                             entryInsert(2, true, QStringLiteral("002")),
                             "INSERT INTO entry_photo (id, entry_id, pos, type, caption, comment, date) "
                             "VALUES (1, 2, 3, 1, 'a', '', '2024-05-07'), (2, 2, 7, 1, 'b', '', '2024-05-07')"});
        }
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        VLXSqlTableModel *photos = document.modelEntryPhoto1(2);
        QCOMPARE(rowCountFetched(photos), 2);
        QCOMPARE(photos->value(0, QStringLiteral("pos")), QVariant(1));
        QCOMPARE(photos->value(1, QStringLiteral("pos")), QVariant(2));
        QVERIFY(!photos->isDirty());
        QVERIFY(document.closeDocument());
    }

    void storedTimesReadInBothForms()
    {
        const QString file = currentFile(QStringLiteral("Haus.wl2"));
        {
            // Files hold "HH:mm:ss"; those of earlier builds of this program "HH:mm:ss.zzz".
            ProjectFileWriter project(file);
            project.execute({"UPDATE entry SET inspection_time_from = '08:15:00', inspection_time_to = '17:45:30.250', "
                             "env_time = '07:30:00.000'"});
        }
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QCOMPARE(document.modelEntryAll()->value(0, QStringLiteral("inspection_time_from")), QVariant(QTime(8, 15)));
        QCOMPARE(document.modelEntryAll()->value(0, QStringLiteral("inspection_time_to")), QVariant(QTime(17, 45, 30, 250)));
        QCOMPARE(document.modelEntryAll()->value(0, QStringLiteral("env_time")), QVariant(QTime(7, 30)));
        QVERIFY(document.closeDocument());
    }
};

WL_TEST_MAIN(TestVLXDocumentOpen)
#include "tst_vlxdocument_open.moc"
