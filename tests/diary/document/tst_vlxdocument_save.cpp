#include "diary/document/diaryglobals.h"
#include "diary/document/projectfilecheck.h"
#include "diary/document/projectfileconnection.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/settingsexchangefile.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/files/ownerfile.h"
#include "platform/system/systemerror.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/otherprogramwrite.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/diary/document/filesystemfaults.h"
#include "tests/platform/files/bindfsmount.h"
#include "tests/platform/files/failingfilesystemcalls.h"
#include "tests/platform/files/withoutrootsfilerights.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace projectfiles;
using platform::files::DeferredSideFiles;
using platform::files::OwnerFile;
using platform::system::SystemError;
using tests::FailingFileSystemCalls;

namespace {

const QString SaveFailedText = QStringLiteral("Die Datei %1 konnte nicht gespeichert werden: %2");

enum Operation { InPlace, SaveAsNewFile, SaveAsOverAFile, SaveAsOwnFile };

// An open working copy is locked against other connections: its bytes are checked in a copy, with the
// number of its reports.
int reportsInSoundCopyOf(const QString &path)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("kopie"));
    if (!QFile::copy(path, copy) || !isSound(copy))
        return -1;
    return reportsIn(copy);
}

bool writeSettingsFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The file's modification time in nanoseconds since the epoch; 0 where there is no file.
qint64 modifiedAt(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0
               ? qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec
               : 0;
}

// Now, in nanoseconds, as the file systems stamp files: their clock may be a tick behind the finer one.
qint64 fileSystemNow()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Moves the file's modification time by `seconds`, through its name: opening and closing the file would end the
// locks the process holds on it.
bool shiftModified(const QString &path, int seconds)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    const timespec times[2] = {{0, UTIME_OMIT}, {info.st_mtim.tv_sec + seconds, info.st_mtim.tv_nsec}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Runs the statements on the file in another process, python3's sqlite3 with its connection as `c`, which waits
// for no lock: whether they went through; what the process said on stderr in said.
bool otherProgramRuns(const QString &path, const QString &statements, QByteArray *said = nullptr)
{
    QProcess other;
    other.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sqlite3, sys\n"
                                "c = sqlite3.connect(sys.argv[1], timeout=0, isolation_level=None)\n")
                     + statements,
                 path});
    const bool finished = other.waitForFinished(30000);
    if (said)
        *said = other.readAllStandardError();
    return finished && other.exitCode() == 0;
}

// Whether another process could begin a write of the file now (SQLite's reserved lock), without waiting.
bool anotherProgramCanBeginAWrite(const QString &path)
{
    return otherProgramRuns(path, QStringLiteral("c.execute('BEGIN IMMEDIATE')\nc.execute('ROLLBACK')\n"));
}

// A file system of its own at folder, gone with the test's process; false where the test may not mount.
bool mountSmallFileSystem(const QString &folder, qint64 bytes)
{
    static const bool ownMounts =
        ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ownMounts
           && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                      QByteArray("size=" + QByteArray::number(bytes)).constData())
                  == 0;
}

} // namespace

class TestVLXDocumentSave : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QTemporaryDir m_saved;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // What the operation passes to the save: the empty name saves in place.
    QString targetOf(Operation operation) const
    {
        return operation == InPlace         ? QString()
               : operation == SaveAsOwnFile ? path(QStringLiteral("Haus.wl2"))
                                            : path(QStringLiteral("Ziel.wl2"));
    }

    // A saved file with two generations of backups, opened, with one report more in the working copy.
    void prepare(VLXDocument &document)
    {
        for (const QString &name : QDir(m_saved.path()).entryList(QDir::Files))
            QVERIFY(QFile::copy(m_saved.filePath(name), path(name)));
        QVERIFY(document.openDocument(path(QStringLiteral("Haus.wl2"))));
        addReport(document);
        documentModified = true;
    }

    // The same, with so many locked reports that the report list reads them in parts.
    void prepare(VLXDocument &document, int reports)
    {
        prepare(document);
        if (reports > 0)
            setManyReports(document, reports);
    }

    // So many locked reports that the report list reads them in parts.
    static void setManyReports(VLXDocument &document, int count)
    {
        QVector<projectfixture::Report> many;
        for (int number = 1; number <= count; ++number)
            many.append({QString::number(number).rightJustified(3, QLatin1Char('0')), true});
        projectfixture::setReports(&document, many);
    }

    // Only the project file, its working copy with its journal, its backups, the open file's owner file and the
    // mark on its working copy, and the target with its own may lie in the folder.
    void verifyNothingElseIsLeft()
    {
        static const QRegularExpression known(QStringLiteral(
            "^(Haus\\.wl2(\\.workingcopy(-journal)?|(\\.\\d\\d)?\\.bak)?|Ziel\\.wl2(\\.workingcopy(-journal)?|(\\.\\d\\d)?\\.bak)?"
            "|\\.(Haus|Ziel)\\.wl2(\\.workingcopy)?\\.werklog-besitzer)$"));
        for (const QString &name : QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            QVERIFY2(known.match(name).hasMatch(), qPrintable(name));
    }

    // The backups of Haus.wl2 by name, with their bytes.
    QMap<QString, QByteArray> backups() const
    {
        QMap<QString, QByteArray> found;
        for (const QString &backup : QDir(m_dir->path()).entryList({QStringLiteral("*.bak")}, QDir::Files))
            found.insert(backup, readFile(path(backup)));
        return found;
    }

    void verifyBackups(int savedReports)
    {
        const QStringList backups = QDir(m_dir->path()).entryList({QStringLiteral("*.bak")}, QDir::Files);
        QVERIFY(!backups.isEmpty());
        for (const QString &backup : backups) {
            QVERIFY2(isSound(path(backup)), qPrintable(backup));
            const int reports = reportsIn(path(backup));
            QVERIFY2(reports >= 1 && reports <= savedReports, qPrintable(backup));
        }
    }

    // Another process tries to write into the open document's working copy: it must find it locked.
    void verifyOtherProcessesKeptOut(const VLXDocument &document)
    {
        QByteArray said;
        QVERIFY2(!otherProgramRuns(document.filepath_working_copy(),
                                   QStringLiteral("c.execute('BEGIN IMMEDIATE')\n"
                                                  "c.execute(\"INSERT INTO meta (key, value) VALUES ('fremd', '1')\")\n"
                                                  "c.execute('COMMIT')\n"),
                                   &said),
                 "another process wrote into the open working copy");
        QVERIFY2(said.contains("locked"), "");
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        QSettings().setValue(QLatin1String(backupCountSettingsKey), 3);
        VLXDocument document;
        QVERIFY(document.newDocument());
        addPicture(1100 * 1024);
        QCOMPARE(document.saveDocument(m_saved.filePath(QStringLiteral("Haus.wl2"))), 0);
        for (int save = 0; save < 2; ++save) {
            addReport(document);
            QCOMPARE(document.saveDocument(QString()), 0);
        }
        QVERIFY(document.closeDocument());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Each write, sync and rename of a save in turn fails as on a full or broken disk.
    void failedCallLeavesFilesAndDocumentAsTheyWere_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("error");
        const auto add = [](const char *name, Operation operation, FailingFileSystemCalls::Call call, int error) {
            QTest::newRow(name) << int(operation) << int(call) << error;
        };
        add("in place, write, disk full", InPlace, FailingFileSystemCalls::Write, ENOSPC);
        add("in place, sync", InPlace, FailingFileSystemCalls::Fsync, EIO);
        add("in place, rename of backups and file", InPlace, FailingFileSystemCalls::Rename, EIO);
        add("save as, write, disk full", SaveAsNewFile, FailingFileSystemCalls::Write, ENOSPC);
        add("save as, sync", SaveAsNewFile, FailingFileSystemCalls::Fsync, EIO);
        add("save as, rename", SaveAsNewFile, FailingFileSystemCalls::Rename, EIO);
        add("save as over a file, write, disk full", SaveAsOverAFile, FailingFileSystemCalls::Write, ENOSPC);
        add("save as over a file, rename", SaveAsOverAFile, FailingFileSystemCalls::Rename, EIO);
        add("save as the own file, write, disk full", SaveAsOwnFile, FailingFileSystemCalls::Write, ENOSPC);
    }

    void failedCallLeavesFilesAndDocumentAsTheyWere()
    {
        QFETCH(int, operation);
        QFETCH(int, call);
        QFETCH(int, error);
        for (int nth = 1;; ++nth) {
            init();
            const QString file = path(QStringLiteral("Haus.wl2"));
            const QString target = targetOf(Operation(operation));
            VLXDocument document;
            prepare(document);
            if (QTest::currentTestFailed())
                return;
            if (operation == SaveAsOverAFile) {
                QVERIFY(QFile::copy(file, target));
                ProjectFileWriter(target).execute({"INSERT INTO meta (key, value) VALUES ('ziel', '1')"});
            }
            const QByteArray targetBefore = readFile(target);
            const int savedReports = reportsIn(file);
            const int reports = openReports();
            QCOMPARE(reports, savedReports + 1);
            const QMap<QString, QByteArray> backupsBefore = backups();

            tests::ScriptedDialogs dialogs;
            dialogs.answer(QMessageBox::Ok);
            QSignalSpy closed(&document, &VLXDocument::documentClosed);
            int result = -1;
            bool failed = false;
            bool folderSync = false;
            bool placed = false;
            {
                FailingFileSystemCalls calls(FailingFileSystemCalls::Call(call), nth, error);
                // The settings backups are no part of the project's files.
                calls.countOnlyIn(QFile::encodeName(m_dir->path()));
                const QString saved = target.isEmpty() ? file : target;
                calls.watchRenames([&](const char *, const char *to) { placed = placed || QFile::decodeName(to) == saved; });
                result = document.saveDocument(target);
                failed = calls.hasFailed();
                folderSync = calls.failedOnFolder();
            }
            if (!failed || folderSync || placed) {
                // Past the last such call, at the folder's sync, in the backups' rotation or at the working copy's
                // move beside the file saved as: each comes once the file is in place, the rotation's failures leave
                // every backup whole, and a working copy that cannot be moved is copied.
                QCOMPARE(result, 0);
                QVERIFY(dialogs.calls().isEmpty());
                QCOMPARE(reportsIn(target.isEmpty() ? file : target), reports);
                verifyBackups(savedReports);
                QVERIFY(document.closeDocument());
                if (!failed) {
                    QVERIFY(nth > 1);
                    break;
                }
                continue;
            }
            const QString tag = QStringLiteral("call %1").arg(nth);

            QCOMPARE(result, 2);
            QCOMPARE(dialogs.calls().size(), 1);
            const platform::ui::MessageRequest box = dialogs.last().message;
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.title, QStringLiteral("Speicher-Fehler"));
            QCOMPARE(box.text, SaveFailedText.arg(QDir::toNativeSeparators(target.isEmpty() ? file : target),
                                                  SystemError::text(error)));
            QVERIFY2(document.state_valid(), qPrintable(tag));
            QCOMPARE(closed.count(), 0);
            QCOMPARE(document.filepath(), file);
            QCOMPARE(document.filepath_working_copy(), file + QStringLiteral(".workingcopy"));
            QVERIFY(documentModified);
            QCOMPARE(openReports(), reports);

            QVERIFY2(isSound(file), qPrintable(tag));
            QCOMPARE(reportsIn(file), savedReports);
            // The backups move only once the new file is in place.
            QCOMPARE(backups(), backupsBefore);
            if (operation == SaveAsNewFile)
                QVERIFY(!QFile::exists(target));
            if (operation == SaveAsOverAFile)
                QCOMPARE(readFile(target), targetBefore);
            QVERIFY(!QFile::exists(path(QStringLiteral("Ziel.wl2.workingcopy"))));
            verifyNothingElseIsLeft();

            // The next save to a good place goes through.
            const QString next = operation == InPlace ? QString() : path(QStringLiteral("Anders.wl2"));
            QCOMPARE(document.saveDocument(next), 0);
            const QString written = next.isEmpty() ? file : next;
            QVERIFY(isSound(written));
            QCOMPARE(reportsIn(written), reports);
            QCOMPARE(document.filepath(), written);
            QCOMPARE(dialogs.calls().size(), 1);
            QVERIFY(document.closeDocument());
        }
    }

    // Another program wrote or replaced the file since the open: the save in place asks first, and keeping both
    // (the default) writes nothing and asks for another name. A file saved by the document itself, or unchanged,
    // is saved without a question.
    void fileChangedSinceTheOpen_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("answer"); // empty: nothing is asked
        const QString overwrite = QStringLiteral("Überschreiben");
        const QString keepBoth = QStringLiteral("Unter anderem Namen speichern");
        QTest::newRow("replaced, overwritten") << "replaced" << overwrite;
        QTest::newRow("replaced, both kept") << "replaced" << keepBoth;
        QTest::newRow("written in place, size and time as before") << "written" << keepBoth;
        QTest::newRow("only its time changed") << "touched" << overwrite;
        QTest::newRow("no database any more, overwritten") << "no database" << overwrite;
        QTest::newRow("unchanged") << "" << "";
    }

    void fileChangedSinceTheOpen()
    {
        QFETCH(QString, change);
        QFETCH(QString, answer);
        const QString file = path(QStringLiteral("Haus.wl2"));
        VLXDocument document;
        prepare(document);
        // The other program comes after the check of the opened file, which reading a file changed under it would
        // fail.
        QTRY_VERIFY_WITH_TIMEOUT(!document.findChild<ProjectFileCheck *>(), 30000);
        const QDateTime opened = QFileInfo(file).lastModified();
        if (change == QLatin1String("replaced")) {
            const QString copy = path(QStringLiteral("Kopie.wl2"));
            QVERIFY(QFile::copy(file, copy));
            ProjectFileWriter(copy).execute({"INSERT INTO meta (key, value) VALUES ('fremd', '1')"});
            QVERIFY(QFile::rename(copy, file) || (QFile::remove(file) && QFile::rename(copy, file)));
        } else if (change == QLatin1String("written")) {
            const qint64 size = QFileInfo(file).size();
            ProjectFileWriter(file).execute({"UPDATE vlx SET name = 'Fremdes Werklog'"});
            QCOMPARE(QFileInfo(file).size(), size);
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadWrite) && written.setFileTime(opened, QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("no database")) {
            QFile written(file);
            QVERIFY(written.open(QIODevice::WriteOnly) && written.write("Bautagebuch\n") > 0);
        } else if (change == QLatin1String("touched")) {
            QFile touched(file);
            QVERIFY(touched.open(QIODevice::ReadWrite)
                    && touched.setFileTime(opened.addSecs(3600), QFileDevice::FileModificationTime));
        }
        const QByteArray changed = readFile(file);
        const QMap<QString, QByteArray> backupsBefore = backups();
        const int reports = openReports();

        tests::ScriptedDialogs dialogs;
        if (!answer.isEmpty())
            dialogs.answerCustom(answer);
        const int result = document.saveDocument(QString());
        QCOMPARE(dialogs.calls().size(), answer.isEmpty() ? 0 : 1);
        if (!answer.isEmpty()) {
            const platform::ui::MessageRequest box = dialogs.last().message;
            QCOMPARE(box.title, QStringLiteral("Datei-Warnung"));
            QCOMPARE(box.text, QStringLiteral("Die Datei %1 wurde seit dem Öffnen von einem anderen Programm geändert "
                                              "oder ersetzt.\nWenn Sie sie überschreiben, gehen diese Änderungen "
                                              "verloren.\nWenn Sie das Dokument unter einem anderen Namen speichern, "
                                              "bleiben beide erhalten.")
                                   .arg(QDir::toNativeSeparators(file)));
            QCOMPARE(box.customButtons.at(box.defaultCustomButton).text, QStringLiteral("Unter anderem Namen speichern"));
        }
        QVERIFY(document.state_valid());
        if (answer == QLatin1String("Unter anderem Namen speichern")) {
            QCOMPARE(result, int(VLXDocument::SaveUnderAnotherName));
            QCOMPARE(readFile(file), changed);
            QCOMPARE(backups(), backupsBefore);
            QVERIFY(documentModified);
            QCOMPARE(openReports(), reports);
            // Saved elsewhere, the document goes on with that file.
            QCOMPARE(document.saveDocument(path(QStringLiteral("Ziel.wl2"))), 0);
            QCOMPARE(reportsIn(path(QStringLiteral("Ziel.wl2"))), reports);
            QCOMPARE(readFile(file), changed);
        } else {
            QCOMPARE(result, 0);
            QCOMPARE(reportsIn(file), reports);
        }
        // What the document saved itself is no change by another program.
        addReport(document);
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(dialogs.calls().size(), answer.isEmpty() ? 0 : 1);
        QVERIFY(document.closeDocument());
    }

    // Another program has begun a write of the file when it is saved (the write is in its cache, not yet in the
    // file): the save waits for it and keeps it from beginning another until the new file has taken the former's
    // place, where a write committed then would have gone. A write committed in the wait is a change since the open,
    // asked about; past the wait nothing is saved, one box says so, and the file takes the write when it comes.
    void writeOfAnotherProgramIsWaitedFor_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("hold");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("answer"); // empty: nothing is asked
        const QString overwrite = QStringLiteral("Überschreiben");
        const QString keepBoth = QStringLiteral("Unter anderem Namen speichern");
        // Held well past the wait, also on a slow machine, until the test ends it.
        QTest::newRow("in place, write beyond the wait")
            << int(InPlace) << 6 * ProjectFileConnection::WriterWaitMilliseconds << "COMMIT" << "";
        QTest::newRow("in place, write committed in the wait, overwritten")
            << int(InPlace) << 1500 << "COMMIT" << overwrite;
        QTest::newRow("in place, write committed in the wait, both kept")
            << int(InPlace) << 1500 << "COMMIT" << keepBoth;
        QTest::newRow("in place, write rolled back in the wait") << int(InPlace) << 1500 << "ROLLBACK" << "";
        QTest::newRow("save as over a file, write committed in the wait")
            << int(SaveAsOverAFile) << 1500 << "COMMIT" << "";
    }

    void writeOfAnotherProgramIsWaitedFor()
    {
        QFETCH(int, operation);
        QFETCH(int, hold);
        QFETCH(QString, last);
        QFETCH(QString, answer);
        const bool beyondTheWait = hold > ProjectFileConnection::WriterWaitMilliseconds;
        const QString file = path(QStringLiteral("Haus.wl2"));
        const QString target = operation == InPlace ? file : path(QStringLiteral("Ziel.wl2"));
        VLXDocument document;
        prepare(document);
        // The other program comes after the check of the opened file, as it does once a window shows the file: the
        // check reads the file, and a commit while it reads finds it locked.
        QTRY_VERIFY_WITH_TIMEOUT(!document.findChild<ProjectFileCheck *>(), 30000);
        if (operation == SaveAsOverAFile)
            QVERIFY(QFile::copy(file, target));
        const int savedReports = reportsIn(target);
        const int reports = openReports();
        const QMap<QString, QByteArray> backupsBefore = backups();
        const QString nameBefore = ProjectFileReader(target).value(QStringLiteral("SELECT name FROM vlx")).toString();

        QElapsedTimer sinceTheWrite;
        sinceTheWrite.start();
        OtherProgramWrite writer(target, {"BEGIN", "UPDATE vlx SET name = 'Nachher'"}, hold, last);
        QString error;
        QVERIFY2(writer.isHolding(&error), qPrintable(error));
        const QByteArray whileWritten = readFile(target);

        tests::ScriptedDialogs dialogs;
        if (beyondTheWait)
            dialogs.answer(QMessageBox::Ok);
        else if (!answer.isEmpty())
            dialogs.answerCustom(answer);
        const int result = document.saveDocument(operation == InPlace ? QString() : target);
        // The backups, written once the window has taken input again.
        DeferredSideFiles::settle();
        QCOMPARE(dialogs.calls().size(), beyondTheWait || !answer.isEmpty() ? 1 : 0);
        QVERIFY(document.state_valid());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        const bool committed = last == QLatin1String("COMMIT");
        if (beyondTheWait) {
            QCOMPARE(result, 1);
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Datei-Warnung"));
            QCOMPARE(dialogs.last().message.text,
                     QStringLiteral("Die Datei %1 wird gerade von einem anderen Programm geschrieben und wurde nicht "
                                    "gespeichert.\nVersuchen Sie es später noch einmal.")
                         .arg(QDir::toNativeSeparators(file)));
            QCOMPARE(readFile(file), whileWritten);
            QVERIFY(documentModified);
            QCOMPARE(openReports(), reports);
        } else if (!answer.isEmpty()) {
            QCOMPARE(dialogs.last().message.customButtons.at(0).text, QStringLiteral("Überschreiben"));
        } else {
            // Saved once the write was done.
            QCOMPARE(result, 0);
            QVERIFY(sinceTheWrite.elapsed() >= hold);
        }
        QVERIFY(writer.finish());
        const bool fileKept = beyondTheWait || answer == QLatin1String("Unter anderem Namen speichern");
        if (fileKept) {
            if (!beyondTheWait)
                QCOMPARE(result, int(VLXDocument::SaveUnderAnotherName));
            QCOMPARE(backups(), backupsBefore);
            QVERIFY(isSound(file));
            QCOMPARE(reportsIn(file), savedReports);
            QCOMPARE(ProjectFileReader(file).value(QStringLiteral("SELECT name FROM vlx")).toString(),
                     QStringLiteral("Nachher"));
        } else {
            QCOMPARE(result, 0);
            QVERIFY(isSound(target));
            QCOMPARE(reportsIn(target), reports);
            if (operation == InPlace) {
                // The former file, the other program's write in it, is the newest backup.
                QVERIFY(isSound(file + ".bak"));
                QCOMPARE(ProjectFileReader(file + ".bak").value(QStringLiteral("SELECT name FROM vlx")).toString(),
                         committed ? QStringLiteral("Nachher") : nameBefore);
            }
        }
        verifyNothingElseIsLeft();
        QVERIFY(document.closeDocument());
    }

    // Another program (a database viewer, say) has the file open, in write-ahead-log mode or with a rollback
    // journal: it commits after the open and keeps its connection, or closes it, or holds a write. The save sees
    // every commit and asks, or refuses where the program holds a write or keeps the log alive; whatever the
    // answer, the file is the diary's saved state or the other program's, never a mix, while the program still
    // holds its connection and after it is gone, and no log of the former file lies beside the new one.
    void otherProgramOnTheFile_data()
    {
        QTest::addColumn<bool>("writeAheadLog");
        QTest::addColumn<QString>("other");  // "kept", "closed", "held"
        QTest::addColumn<QString>("answer"); // the question's, empty where the save refuses
        QTest::addColumn<int>("result");
        const QString overwrite = QStringLiteral("Überschreiben");
        const QString keepBoth = QStringLiteral("Unter anderem Namen speichern");
        for (const bool log : {true, false}) {
            const char *mode = log ? "log" : "journal";
            if (log) {
                QTest::addRow("%s, commit, connection kept", mode) << log << "kept" << "" << 1;
            } else {
                QTest::addRow("%s, commit, connection kept, overwritten", mode) << log << "kept" << overwrite << 0;
                QTest::addRow("%s, commit, connection kept, both kept", mode)
                    << log << "kept" << keepBoth << int(VLXDocument::SaveUnderAnotherName);
            }
            QTest::addRow("%s, commit, connection closed, overwritten", mode) << log << "closed" << overwrite << 0;
            QTest::addRow("%s, commit, connection closed, both kept", mode)
                << log << "closed" << keepBoth << int(VLXDocument::SaveUnderAnotherName);
            QTest::addRow("%s, write held", mode) << log << "held" << "" << 1;
        }
    }

    void otherProgramOnTheFile()
    {
        QFETCH(bool, writeAheadLog);
        QFETCH(QString, other);
        QFETCH(QString, answer);
        QFETCH(int, result);
        const QString file = path(QStringLiteral("Haus.wl2"));
        for (const QString &name : QDir(m_saved.path()).entryList(QDir::Files))
            QVERIFY(QFile::copy(m_saved.filePath(name), path(name)));
        if (writeAheadLog)
            ProjectFileWriter(file).execute({"PRAGMA journal_mode = WAL"});
        const int savedReports = reportsIn(file);
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        addReport(document);
        const int reports = openReports();
        QTRY_VERIFY_WITH_TIMEOUT(!document.findChild<ProjectFileCheck *>(), 30000);

        const bool held = other == QLatin1String("held");
        const QStringList change = {"UPDATE vlx SET name = 'Fremdes Werklog'",
                                    "INSERT INTO meta (key, value) VALUES ('fremd', '1')"};
        OtherProgramWrite writer(file, held ? QStringList({"BEGIN"}) + change : change,
                                 other == QLatin1String("closed") ? 0 : 6 * ProjectFileConnection::WriterWaitMilliseconds,
                                 held ? QStringLiteral("COMMIT") : QString());
        QString error;
        QVERIFY2(writer.isHolding(&error), qPrintable(error));
        const bool closed = other == QLatin1String("closed");
        if (closed)
            QVERIFY(writer.finish());

        tests::ScriptedDialogs dialogs;
        if (answer.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        else
            dialogs.answerCustom(answer);
        QCOMPARE(document.saveDocument(QString()), result);
        QCOMPARE(dialogs.calls().size(), 1);
        const QString text = dialogs.last().message.text;
        if (!answer.isEmpty()) {
            QVERIFY2(text.contains(QStringLiteral("von einem anderen Programm geändert")), qPrintable(text));
        } else if (held) {
            QCOMPARE(text, QStringLiteral("Die Datei %1 wird gerade von einem anderen Programm geschrieben und wurde "
                                          "nicht gespeichert.\nVersuchen Sie es später noch einmal.")
                               .arg(QDir::toNativeSeparators(file)));
        } else {
            QCOMPARE(text, QStringLiteral("Die Datei %1 ist noch in einem anderen Programm geöffnet, das ihre "
                                          "Änderungen in der Protokolldatei %2 führt, und wurde nicht gespeichert.\n"
                                          "Schließen Sie die Datei in dem anderen Programm und versuchen Sie es dann "
                                          "noch einmal.")
                               .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(file + "-wal")));
        }
        QVERIFY(document.state_valid());
        QCOMPARE(openReports(), reports);

        // The diary's saved state, or the other program's once its write is done.
        const bool diarysState = result == 0;
        const auto verifyOneState = [&](const char *when) {
            QVERIFY2(isSound(file), when);
            const ProjectFileReader reader(file);
            const bool othersChange = reader.value(QStringLiteral("SELECT name FROM vlx")).toString()
                                      == QLatin1String("Fremdes Werklog");
            QCOMPARE(othersChange, !diarysState);
            QCOMPARE(reader.value(QStringLiteral("SELECT count(*) FROM meta WHERE key = 'fremd'")).toInt(),
                     diarysState ? 0 : 1);
            QCOMPARE(reportsIn(file), diarysState ? reports : savedReports);
            // A log or journal beside the file is its own only while it is in write-ahead-log mode.
            if (!readFile(file).mid(18, 2).contains('\x02')) {
                for (const char *log : {"-wal", "-shm", "-journal"})
                    QVERIFY2(!QFile::exists(file + log), log);
            }
        };
        if (!closed) {
            if (!held)
                verifyOneState("while the other program holds its connection");
            QVERIFY(writer.finish());
        }
        verifyOneState("once the other program has ended");
        QVERIFY(document.closeDocument());
        verifyOneState("once the document is closed");
    }

    // A copy of the open file (to the Dropbox folder) reads it without ending the locks the file's connection holds,
    // which closing any other descriptor of the file would: in write-ahead-log mode that connection keeps the log,
    // and another program that closes after a commit must not take itself for the last one and remove log and
    // index under it.
    void copyOfTheOpenFileKeepsTheConnectionsHold()
    {
        const QString file = path(QStringLiteral("Haus.wl2"));
        const QString copy = path(QStringLiteral("Kopie.wl2"));
        for (const QString &name : QDir(m_saved.path()).entryList(QDir::Files))
            QVERIFY(QFile::copy(m_saved.filePath(name), path(name)));
        ProjectFileWriter(file).execute({"PRAGMA journal_mode = WAL"});
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QTRY_VERIFY_WITH_TIMEOUT(!document.findChild<ProjectFileCheck *>(), 30000);

        QString reason;
        QVERIFY2(document.copyFileTo(copy, &reason), qPrintable(reason));
        QVERIFY(isSound(copy));
        QCOMPARE(reportsIn(copy), reportsIn(file));
        QCOMPARE(QFileInfo(copy).lastModified(), QFileInfo(file).lastModified());

        OtherProgramWrite writer(file, {"INSERT INTO meta (key, value) VALUES ('fremd', '1')"}, 0, QString());
        QString error;
        QVERIFY2(writer.isHolding(&error), qPrintable(error));
        QVERIFY(writer.finish());
        QVERIFY(QFile::exists(file + "-wal"));
        QVERIFY(QFile::exists(file + "-shm"));
        QVERIFY(document.closeDocument());
        QCOMPARE(ProjectFileReader(file).value(QStringLiteral("SELECT count(*) FROM meta WHERE key = 'fremd'")).toInt(),
                 1);
    }

    // What another program committed to the open file is in its copy, also where only the file's write-ahead log
    // holds it: the diary's own connection keeps the log alive, so its commits stay there until the next save. The
    // copy is one file, in its own time, that needs no log beside it.
    void copyOfTheOpenFileHoldsWhatOthersCommitted_data()
    {
        QTest::addColumn<bool>("writeAheadLog");
        QTest::addColumn<bool>("otherEnded");
        for (const bool log : {true, false}) {
            const char *mode = log ? "log" : "journal";
            QTest::addRow("%s, other program holds its connection", mode) << log << false;
            QTest::addRow("%s, other program ended", mode) << log << true;
        }
    }

    void copyOfTheOpenFileHoldsWhatOthersCommitted()
    {
        QFETCH(bool, writeAheadLog);
        QFETCH(bool, otherEnded);
        const QString file = path(QStringLiteral("Haus.wl2"));
        const QString copy = path(QStringLiteral("Kopie.wl2"));
        for (const QString &name : QDir(m_saved.path()).entryList(QDir::Files))
            QVERIFY(QFile::copy(m_saved.filePath(name), path(name)));
        if (writeAheadLog)
            ProjectFileWriter(file).execute({"PRAGMA journal_mode = WAL"});
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QTRY_VERIFY_WITH_TIMEOUT(!document.findChild<ProjectFileCheck *>(), 30000);

        OtherProgramWrite writer(file, {"INSERT INTO meta (key, value) VALUES ('fremd', '1')"},
                                 6 * ProjectFileConnection::WriterWaitMilliseconds, QString());
        QString error;
        QVERIFY2(writer.isHolding(&error), qPrintable(error));
        if (otherEnded)
            QVERIFY(writer.finish());
        QString reason;
        QVERIFY2(document.copyFileTo(copy, &reason), qPrintable(reason));
        if (!otherEnded)
            QVERIFY(writer.finish());

        QCOMPARE(QFileInfo(copy).lastModified(), QFileInfo(file).lastModified());
        const QByteArray header = readFile(copy).left(20);
        QVERIFY(isSound(copy));
        QCOMPARE(ProjectFileReader(copy).value(QStringLiteral("SELECT count(*) FROM meta WHERE key = 'fremd'")).toInt(),
                 1);
        QCOMPARE(reportsIn(copy), openReports());
        // Not in write-ahead-log mode, which would keep the next writes in a log beside it.
        QCOMPARE(header.mid(18, 2), QByteArray("\x01\x01", 2));
        QVERIFY(document.closeDocument());
    }

    // Reading the file fails with an input/output error (a failing disk, a lost share): the save names that error
    // and writes nothing, rather than take the file for one another program changed.
    void inputOutputErrorWhileCheckingIsNamed()
    {
        const QString file = path(QStringLiteral("Haus.wl2"));
        VLXDocument document;
        prepare(document);
        QTRY_VERIFY_WITH_TIMEOUT(!document.findChild<ProjectFileCheck *>(), 30000);
        const QByteArray saved = readFile(file);
        const QMap<QString, QByteArray> backupsBefore = backups();
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        {
            const tests::FileSystemFaults faults(file, tests::FileSystemFaults::Reads, EIO);
            QCOMPARE(document.saveDocument(QString()), 2);
        }
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Speicher-Fehler"));
        QCOMPARE(dialogs.last().message.text,
                 SaveFailedText.arg(QDir::toNativeSeparators(file),
                                    QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf den Datenträger")));
        QVERIFY(document.state_valid());
        QCOMPARE(readFile(file), saved);
        QCOMPARE(backups(), backupsBefore);

        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(reportsIn(file), openReports());
        QVERIFY(document.closeDocument());

        // Opening names it too.
        VLXDocument again;
        {
            const tests::FileSystemFaults faults(file, tests::FileSystemFaults::Reads, EIO);
            dialogs.answer(QMessageBox::Ok);
            QVERIFY(!again.openDocument(file));
        }
        QVERIFY(again.openRefusalShown());
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Datei-Fehler"));
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Die Datei %1 konnte nicht geöffnet werden: Ein-/Ausgabefehler beim Zugriff auf den "
                                "Datenträger")
                     .arg(QDir::toNativeSeparators(file)));
        QVERIFY(!QFile::exists(file + QStringLiteral(".workingcopy")));
    }

    // A file system that cannot set modes (FUSE mounts, network shares) takes the saves and the settings exchange
    // file all the same, also over existing files.
    void savesWhereModesCannotBeSet()
    {
        struct WithoutModes : FailingFileSystemCalls {
            int changeMode(int, mode_t) override
            {
                errno = ENOSYS;
                return -1;
            }
        };
        VLXDocument document;
        prepare(document);
        const WithoutModes calls;
        tests::ScriptedDialogs dialogs;
        QCOMPARE(document.saveDocument(QString()), 0);
        QVERIFY(QFile::copy(path(QStringLiteral("Haus.wl2")), path(QStringLiteral("Ziel.wl2"))));
        QCOMPARE(document.saveDocument(path(QStringLiteral("Ziel.wl2"))), 0);
        QCOMPARE(document.saveDocument(path(QStringLiteral("Neu.wl2"))), 0);
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(reportsIn(path(QStringLiteral("Neu.wl2"))), openReports());
        const QString exchange = path(QStringLiteral("Einstellungen.sxf"));
        QString reason;
        QVERIFY2(writeSettingsExchangeFile(exchange, &reason), qPrintable(reason));
        QVERIFY2(writeSettingsExchangeFile(exchange, &reason), qPrintable(reason));
        QCOMPARE(dialogs.calls().size(), 0);
        QVERIFY(document.closeDocument());
    }

    // The project's folder or its file removed while the document is open, as when a stick is pulled, on a plain
    // folder and through a FUSE mount (bindfs): saving in place names what is missing, and saving as into another
    // folder keeps every edit, which the connection still takes and holds, and gives the new file its owner file.
    void vanishedFolderOrFile_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<bool>("bindfs");
        // Saved as into a folder beside the project's, else onto another disk.
        QTest::addColumn<bool>("targetBeside");
        QTest::addColumn<QString>("refusal"); // of the save in place, %1 the file, %2 its folder
        const QString saveAsHint = QStringLiteral("Wählen Sie im Menü 'Datei' den Menüpunkt 'Speichern unter',\num die "
                                                  "Datei unter einem anderen Namen oder in einen anderen Ordner zu "
                                                  "speichern.\n");
        const QString folderGone =
            QStringLiteral("Sie können die Datei %1 nicht speichern, da ihr Ordner %2 nicht mehr vorhanden ist.\n")
            + saveAsHint;
        const QString fileGone =
            QStringLiteral("Sie können die Datei %1 nicht speichern, da sie nicht mehr vorhanden ist.\n") + saveAsHint;
        QTest::newRow("folder") << "folder" << false << true << folderGone;
        QTest::newRow("file") << "file" << false << true << fileGone;
        QTest::newRow("folder, bindfs") << "folder" << true << true << folderGone;
        QTest::newRow("file, bindfs") << "file" << true << true << fileGone;
        QTest::newRow("folder, bindfs, saved onto another disk") << "folder" << true << false << folderGone;
    }

    void vanishedFolderOrFile()
    {
        QFETCH(QString, removed);
        QFETCH(bool, bindfs);
        QFETCH(bool, targetBeside);
        QFETCH(QString, refusal);
        std::unique_ptr<tests::BindfsMount> bound;
        QString base = m_dir->path();
        if (bindfs) {
            QVERIFY(QDir().mkdir(path(QStringLiteral("unten"))));
            bound = std::make_unique<tests::BindfsMount>(path(QStringLiteral("unten")));
            if (!bound->isMounted())
                QSKIP("bindfs cannot mount here");
            base = bound->path();
        }
        const QString folder = base + QStringLiteral("/Stick");
        QVERIFY(QDir().mkdir(folder));
        for (const QString &name : QDir(m_saved.path()).entryList(QDir::Files))
            QVERIFY(QFile::copy(m_saved.filePath(name), folder + QLatin1Char('/') + name));
        const QString file = folder + QStringLiteral("/Haus.wl2");
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        // The first edit after the loss. A FUSE mount keeps a file open through it under a hidden name, so that the
        // folder goes beneath it, as by another program on the server.
        const QString beneath = (bindfs ? path(QStringLiteral("unten")) : base) + QStringLiteral("/Stick");
        if (removed == QLatin1String("folder"))
            QVERIFY(QDir(beneath).removeRecursively());
        else
            QVERIFY(QFile::remove(file));
        // The mount tells of it once the names it keeps for a while have lapsed.
        QTRY_VERIFY(!QFileInfo::exists(file));
        addReport(document);
        const int reports = openReports();
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);

        QCOMPARE(document.saveDocument(QString()), 1);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Speicher-Fehler"));
        QCOMPARE(dialogs.last().message.text, QString(refusal)
                                                  .replace(QLatin1String("%1"), QDir::toNativeSeparators(file))
                                                  .replace(QLatin1String("%2"), QDir::toNativeSeparators(folder)));
        QVERIFY(document.state_valid());

        const QString elsewhere = (targetBeside ? base : m_dir->path()) + QStringLiteral("/Platte");
        QVERIFY(QDir().mkdir(elsewhere));
        const QString target = elsewhere + QStringLiteral("/Haus.wl2");
        QCOMPARE(document.saveDocument(target), 0);
        QCOMPARE(dialogs.calls().size(), 1);
        QVERIFY(isSound(target));
        QCOMPARE(reportsIn(target), reports);
        QCOMPARE(document.filepath(), target);
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({".Haus.wl2.werklog-besitzer", ".Haus.wl2.workingcopy.werklog-besitzer", "Haus.wl2",
                              "Haus.wl2.workingcopy", "Haus.wl2.workingcopy-journal"}));
        QCOMPARE(OwnerFile::ownerOf(target)->pid, qint64(::getpid()));
        addReport(document);
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(reportsIn(target), reports + 1);
        QVERIFY(document.closeDocument());
        QVERIFY(!OwnerFile::ownerOf(target));
        QCOMPARE(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList({"Haus.wl2", "Haus.wl2.bak"}));
    }

    // The working copy's disk fails under an edit, whose write it refuses: a save as onto another disk writes the
    // document from what the connection still holds, with the edit, and goes on with the new file, its working copy
    // and owner file; the failing disk's working copy is left as it was. Where the connection holds too little of
    // the document, the save as names the disk's error and the edit still waits in its model.
    void saveAsFromAFailingDisk_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("error");
        // The connection has read every page of the working copy before the disk failed, which it then holds.
        QTest::addColumn<bool>("allRead");
        QTest::newRow("disk failed") << int(tests::FileSystemFaults::ReadsAndWrites) << EIO << true;
        QTest::newRow("disk failed, pages never read") << int(tests::FileSystemFaults::ReadsAndWrites) << EIO << false;
        QTest::newRow("disk full") << int(tests::FileSystemFaults::Writes) << ENOSPC << false;
        QTest::newRow("disk remounted read-only") << int(tests::FileSystemFaults::Writes) << EROFS << false;
    }

    void saveAsFromAFailingDisk()
    {
        QFETCH(int, fault);
        QFETCH(int, error);
        QFETCH(bool, allRead);
        const QString failing = path(QStringLiteral("Platte"));
        const QString working = path(QStringLiteral("Stick"));
        QVERIFY(QDir().mkdir(failing) && QDir().mkdir(working));
        for (const QString &name : QDir(m_saved.path()).entryList(QDir::Files))
            QVERIFY(QFile::copy(m_saved.filePath(name), failing + QLatin1Char('/') + name));
        const QString file = failing + QStringLiteral("/Haus.wl2");
        const QString target = working + QStringLiteral("/Haus.wl2");
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QTRY_VERIFY(!document.findChild<ProjectFileCheck *>());
        const QString failingCopy = document.filepath_working_copy();
        const int reports = openReports();
        if (allRead)
            QVERIFY(QSqlQuery(VLXDocument::database()).exec(QStringLiteral("PRAGMA quick_check")));
        VLXSqlTableModel *model = document.modelEntryAll();
        const QModelIndex notice = model->index(0, model->fieldIndex(QStringLiteral("notice")));
        const auto typedNotices = [](const QString &file) {
            return ProjectFileReader(file).rows(QStringLiteral("SELECT count(*) FROM entry WHERE notice = 'Getippt'"));
        };
        tests::ScriptedDialogs dialogs;
        const bool rescued = allRead || fault == tests::FileSystemFaults::Writes;
        // Read by its name: opening the file would end the connection's locks.
        const qint64 left = modifiedAt(failingCopy);
        {
            const tests::FileSystemFaults faults(failing, tests::FileSystemFaults::Fault(fault), error);
            QVERIFY(model->setData(notice, QStringLiteral("Getippt")));
            QVERIFY(!model->submitAllLogged());
            if (!rescued)
                dialogs.answer(QMessageBox::Ok);
            QCOMPARE(document.saveDocument(target), rescued ? 0 : 2);
        }
        if (!rescued) {
            QCOMPARE(dialogs.calls().size(), 1);
            QCOMPARE(dialogs.last().message.text,
                     SaveFailedText.arg(QDir::toNativeSeparators(target), SystemError::text(error)));
            QCOMPARE(document.filepath(), file);
            QVERIFY(!QFileInfo::exists(target));
            QCOMPARE(model->data(notice).toString(), QStringLiteral("Getippt"));
            // The disk is back: the same save as takes the edit.
            QCOMPARE(document.saveDocument(target), 0);
        }
        QCOMPARE(dialogs.calls().size(), rescued ? 0 : 1);
        QCOMPARE(document.filepath(), target);
        QCOMPARE(document.filepath_working_copy(), target + QStringLiteral(".workingcopy"));
        QVERIFY(isSound(target));
        QCOMPARE(reportsIn(target), reports);
        QCOMPARE(typedNotices(target), QStringList{"1"});
        QCOMPARE(OwnerFile::ownerOf(target)->pid, qint64(::getpid()));
        QVERIFY(!documentModified);
        QCOMPARE(document.modelEntryAll()->data(notice).toString(), QStringLiteral("Getippt"));
        // The failing disk's working copy is let go as it was.
        QCOMPARE(modifiedAt(failingCopy), left);
        QCOMPARE(typedNotices(failingCopy), QStringList{"0"});
        QCOMPARE(typedNotices(file), QStringList{"0"});
        addReport(document);
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(reportsIn(target), reports + 1);
        QVERIFY(document.closeDocument());
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".workingcopy")));
        QVERIFY(!OwnerFile::ownerOf(target));
    }

    // The former file becomes the newest backup, under a second name or as a copy; until the new file has taken its
    // place no other program can begin a write of it, which would go into the backup.
    void backupIsTheFormerFileUnderANewName_data()
    {
        QTest::addColumn<int>("linkError");
        QTest::newRow("hard links") << 0;
        QTest::newRow("file system without hard links") << EPERM;
    }

    void backupIsTheFormerFileUnderANewName()
    {
        QFETCH(int, linkError);
        const QString file = path(QStringLiteral("Haus.wl2"));
        VLXDocument document;
        prepare(document);
        const ino_t saved = inodeOf(file);
        const QByteArray savedBytes = readFile(file);
        bool writeBegunAtTheReplace = true;
        {
            FailingFileSystemCalls calls(linkError ? FailingFileSystemCalls::Link : FailingFileSystemCalls::CallKinds,
                                         1, linkError);
            calls.countOnlyIn(QFile::encodeName(m_dir->path()));
            calls.watchRenames([&](const char *, const char *to) {
                if (QFile::decodeName(to) == file)
                    writeBegunAtTheReplace = anotherProgramCanBeginAWrite(file);
            });
            QCOMPARE(document.saveDocument(QString()), 0);
            DeferredSideFiles::settle();
            // Without hard links generation 0 is a copy, the file another: two copies' writes.
            QCOMPARE(calls.count(FailingFileSystemCalls::Write) > 2, linkError != 0);
        }
        QVERIFY(!writeBegunAtTheReplace);
        QVERIFY(anotherProgramCanBeginAWrite(file));
        QCOMPARE(inodeOf(file + QStringLiteral(".bak")) == saved, linkError == 0);
        QVERIFY(inodeOf(file) != inodeOf(file + QStringLiteral(".bak")));
        QCOMPARE(readFile(file + QStringLiteral(".bak")), savedBytes);
        QCOMPARE(reportsIn(file), openReports());
        verifyBackups(openReports());
        QVERIFY(document.closeDocument());
    }

    // Reading the working copy for the file must not end the connection's locks on it, which belong to the process:
    // no other process can write into it while it is read, nor after a failed save, also where a report list longer
    // than it reads at once keeps its query open, which keeps SQLite from taking its locks again.
    void savesKeepOtherProcessesOffTheWorkingCopy_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("reports");
        QTest::newRow("in place") << int(InPlace) << 0;
        QTest::newRow("in place, list read in part") << int(InPlace) << 600;
        QTest::newRow("save as") << int(SaveAsNewFile) << 0;
        QTest::newRow("save as, list read in part") << int(SaveAsNewFile) << 600;
        QTest::newRow("save as the own file, list read in part") << int(SaveAsOwnFile) << 600;
    }

    void savesKeepOtherProcessesOffTheWorkingCopy()
    {
        QFETCH(int, operation);
        QFETCH(int, reports);
        VLXDocument document;
        prepare(document, reports);
        QVERIFY(reports == 0 || document.modelEntryAll()->QSqlQueryModel::canFetchMore());
        const QString file = path(QStringLiteral("Haus.wl2"));
        const QString target = targetOf(Operation(operation));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        {
            FailingFileSystemCalls calls(FailingFileSystemCalls::Write, 1, ENOSPC);
            calls.countOnlyIn(QFile::encodeName(m_dir->path()));
            QCOMPARE(document.saveDocument(target), 2);
        }
        verifyOtherProcessesKeptOut(document);
        if (QTest::currentTestFailed())
            return;

        // Kept out also while the saved file takes its place.
        const QString workingCopy = document.filepath_working_copy();
        const QString saved = target.isEmpty() ? file : target;
        bool writableAtTheReplace = false;
        addReport(document);
        {
            FailingFileSystemCalls calls;
            calls.watchRenames([&](const char *, const char *to) {
                if (QFile::decodeName(to) == saved)
                    writableAtTheReplace = anotherProgramCanBeginAWrite(workingCopy);
            });
            QCOMPARE(document.saveDocument(target), 0);
        }
        QVERIFY(!writableAtTheReplace);
        QCOMPARE(reportsIn(saved), openReports());
        verifyOtherProcessesKeptOut(document);
        QVERIFY(document.closeDocument());
    }

    // A save in place goes on with the document as it is: no close and reopen, the same models, the working copy
    // still kept from other processes; what is edited next goes into the next save. A report list longer than it
    // reads at once keeps its query open over the save.
    void saveInPlaceKeepsTheDocumentAsItIs_data()
    {
        QTest::addColumn<int>("reports");
        QTest::newRow("list read whole") << 0;
        QTest::newRow("list read in part") << 600;
    }

    void saveInPlaceKeepsTheDocumentAsItIs()
    {
        QFETCH(int, reports);
        VLXDocument document;
        prepare(document, reports);
        QVERIFY(reports == 0 || document.modelEntryAll()->QSqlQueryModel::canFetchMore());
        const QString file = path(QStringLiteral("Haus.wl2"));
        QPointer<VLXAllEntryTableModel> entries = document.modelEntryAll();
        QPointer<VLXSqlTableModel> companies = document.modelCompany1();
        QSignalSpy closed(&document, &VLXDocument::documentClosed);
        QSignalSpy opened(&document, &VLXDocument::documentOpened);
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(opened.count(), 0);
        QVERIFY(!documentModified);
        QCOMPARE(document.modelEntryAll(), entries.data());
        QCOMPARE(document.modelCompany1(), companies.data());
        QCOMPARE(reportsIn(file), openReports());
        QVERIFY(isSound(file));
        verifyOtherProcessesKeptOut(document);
        if (QTest::currentTestFailed())
            return;

        addReport(document);
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(reportsIn(file), openReports());
        QVERIFY(isSound(file));
        QVERIFY(isSound(file + QStringLiteral(".bak")));
        QVERIFY(document.closeDocument());
        verifyNothingElseIsLeft();
    }

    // A save as goes on with the document on the new file: the same models, reading from the new working copy,
    // which is locked and owned as an open would have it, while the former file stays as it was. What is edited
    // next goes into the new file.
    void saveAsGoesOnWithTheDocument_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("reports");
        QTest::newRow("new file") << int(SaveAsNewFile) << 0;
        QTest::newRow("new file, list read in part") << int(SaveAsNewFile) << 600;
        QTest::newRow("over a file") << int(SaveAsOverAFile) << 0;
        QTest::newRow("own file, list read in part") << int(SaveAsOwnFile) << 600;
    }

    void saveAsGoesOnWithTheDocument()
    {
        QFETCH(int, operation);
        QFETCH(int, reports);
        VLXDocument document;
        prepare(document, reports);
        QVERIFY(reports == 0 || document.modelEntryAll()->QSqlQueryModel::canFetchMore());
        const QString file = path(QStringLiteral("Haus.wl2"));
        const QString target = targetOf(Operation(operation));
        const bool otherFile = operation != SaveAsOwnFile;
        if (operation == SaveAsOverAFile)
            QVERIFY(QFile::copy(file, target));
        const QByteArray fileBefore = readFile(file);
        QPointer<VLXAllEntryTableModel> entries = document.modelEntryAll();
        QPointer<VLXSqlTableModel> companies = document.modelCompany1();
        // A list the user sorted by a column keeps its order and headers.
        const int lastName = companies->fieldIndex(QStringLiteral("lastname"));
        for (int row = 0; row < companies->rowCount(); ++row)
            QVERIFY(companies->setValue(row, QStringLiteral("lastname"), QStringLiteral("Name %1").arg(row)));
        QVERIFY(companies->submitAllLogged());
        companies->sort(lastName, Qt::DescendingOrder);
        const auto companyList = [&companies, lastName] {
            QStringList rows;
            for (int row = 0; row < companies->rowCount(); ++row)
                rows << companies->headerData(lastName, Qt::Horizontal).toString() + ' '
                            + companies->value(row, QStringLiteral("lastname")).toString();
            return rows;
        };
        const QStringList companiesBefore = companyList();
        QVERIFY(companiesBefore.size() > 1);
        QVERIFY(companiesBefore.first().startsWith(QStringLiteral("Nachname ")));
        QSignalSpy closed(&document, &VLXDocument::documentClosed);
        QSignalSpy opened(&document, &VLXDocument::documentOpened);
        QSignalSpy fileChanged(&document, &VLXDocument::documentFileChanged);

        QCOMPARE(document.saveDocument(target), 0);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(opened.count(), 0);
        QCOMPARE(fileChanged.count(), 1);
        QVERIFY(!documentModified);
        QCOMPARE(document.filepath(), target);
        QCOMPARE(document.filepath_working_copy(), target + QStringLiteral(".workingcopy"));
        QVERIFY(QFile::exists(target + QStringLiteral(".workingcopy")));
        QVERIFY(QFile::exists(platform::files::OwnerFile::nameFor(target)));
        if (otherFile) {
            QCOMPARE(readFile(file), fileBefore);
            // Nothing of the former working copy is left to be taken for a crash's.
            for (const char *suffix : {".workingcopy", ".workingcopy-journal"})
                QVERIFY2(!QFile::exists(file + QLatin1String(suffix)), suffix);
            QVERIFY(!QFile::exists(platform::files::OwnerFile::nameFor(file)));
        }
        QVERIFY(isSound(target));
        QCOMPARE(reportsIn(target), openReports());
        verifyOtherProcessesKeptOut(document);
        if (QTest::currentTestFailed())
            return;

        // The same models, read from the new working copy, the list to its end.
        QCOMPARE(document.modelEntryAll(), entries.data());
        QCOMPARE(document.modelCompany1(), companies.data());
        QCOMPARE(companyList(), companiesBefore);
        entries->fetchAll();
        QCOMPARE(entries->rowCount(), openReports());
        addReport(document);
        QCOMPARE(entries->rowCount(), openReports());
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(reportsIn(target), openReports());
        if (otherFile)
            QCOMPARE(readFile(file), fileBefore);
        QVERIFY(document.closeDocument());
        QVERIFY(!QFile::exists(target + QStringLiteral(".workingcopy")));
        verifyNothingElseIsLeft();
    }

    // Saved as another file right after the open, the models hold the rows of their select alone and keep them,
    // their views not reset. The rows the list has not read yet come from the new file, in the list's order, and
    // edits go into it, also through a statement a model had used before the save.
    void saveAsKeepsTheRowsTheModelsRead_data()
    {
        QTest::addColumn<bool>("numbersRiseWithIds");
        QTest::newRow("numbers rising with the ids") << true;
        QTest::newRow("numbers not rising with the ids") << false;
    }

    void saveAsKeepsTheRowsTheModelsRead()
    {
        QFETCH(bool, numbersRiseWithIds);
        const QString file = path(QStringLiteral("Haus.wl2"));
        {
            VLXDocument document;
            prepare(document, 600);
            // The report of the first id numbered last.
            if (!numbersRiseWithIds)
                projectfixture::execute(&document, {QStringLiteral("UPDATE entry SET number = '999' WHERE id = 1")});
            QCOMPARE(document.saveDocument(QString()), 0);
            QVERIFY(document.closeDocument());
        }
        VLXDocument document;
        // As the report list sorts it.
        document.setReportOrder(QStringLiteral("number"), Qt::DescendingOrder);
        QVERIFY(document.openDocument(file));
        VLXAllEntryTableModel *entries = document.modelEntryAll();
        VLXSqlTableModel *companies = document.modelCompany1();
        QVERIFY(entries->QSqlQueryModel::canFetchMore());
        QVERIFY(companies->rowCount() > 1);
        QVERIFY(companies->setValue(0, QStringLiteral("lastname"), QStringLiteral("Vorher")));
        QVERIFY(companies->submitAllLogged());
        const int rowsRead = entries->rowCount();
        const QVariant firstNumber = entries->value(0, QStringLiteral("number"));
        QSignalSpy entriesReset(entries, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy companiesReset(companies, &QAbstractItemModel::modelAboutToBeReset);

        const QString target = path(QStringLiteral("Ziel.wl2"));
        QCOMPARE(document.saveDocument(target), 0);
        QVERIFY(!document.modelsReadAnew());
        QCOMPARE(entriesReset.count(), 0);
        QCOMPARE(companiesReset.count(), 0);
        QCOMPARE(entries->rowCount(), rowsRead);
        QCOMPARE(entries->value(0, QStringLiteral("number")), firstNumber);
        const auto listedNumbers = [entries] {
            entries->fetchAll();
            QStringList numbers;
            for (int row = 0; row < entries->rowCount(); ++row)
                numbers << entries->value(row, QStringLiteral("number")).toString();
            return numbers;
        };
        const QStringList listed = listedNumbers();
        QCOMPARE(listed.size(), reportsIn(target));
        QVERIFY(entries->select());
        QCOMPARE(listedNumbers(), listed);

        const int lastRow = entries->rowCount() - 1;
        QVERIFY(entries->setValue(lastRow, QStringLiteral("progress"), QStringLiteral("Nach dem Speichern")));
        QVERIFY(entries->submitAllLogged());
        const QVariant company = companies->value(0, QStringLiteral("id"));
        QVERIFY(companies->setValue(0, QStringLiteral("lastname"), QStringLiteral("Nachher")));
        QVERIFY(companies->submitAllLogged());
        QCOMPARE(document.saveDocument(QString()), 0);
        const ProjectFileReader saved(target);
        QCOMPARE(saved.value(QStringLiteral("SELECT lastname FROM company WHERE id = %1").arg(company.toInt())),
                 QVariant(QStringLiteral("Nachher")));
        QCOMPARE(saved.value(QStringLiteral("SELECT progress FROM entry WHERE number = '%1'").arg(listed.last())),
                 QVariant(QStringLiteral("Nach dem Speichern")));
        QVERIFY(document.closeDocument());
    }

    // A save in place that returns has its backups in place, each one generation up, with no event run: the file's
    // data are synced once, and the folder once, after the file's and the backups' renames.
    void backupsAreInPlaceWhenTheSaveReturns()
    {
        const QString file = path(QStringLiteral("Haus.wl2"));
        VLXDocument document;
        prepare(document);
        const QByteArray fileBefore = readFile(file);
        const QMap<QString, QByteArray> backupsBefore = backups();
        QCOMPARE(backupsBefore.size(), 2);
        int fsyncs = 0;
        {
            FailingFileSystemCalls calls;
            calls.countOnlyIn(QFile::encodeName(m_dir->path()));
            QCOMPARE(document.saveDocument(QString()), 0);
            fsyncs = calls.count(FailingFileSystemCalls::Fsync);
        }
        QCOMPARE(readFile(file + QStringLiteral(".bak")), fileBefore);
        QCOMPARE(readFile(file + QStringLiteral(".01.bak")), backupsBefore.value(QStringLiteral("Haus.wl2.bak")));
        QCOMPARE(readFile(file + QStringLiteral(".02.bak")), backupsBefore.value(QStringLiteral("Haus.wl2.01.bak")));
        QCOMPARE(reportsIn(file), openReports());
        QCOMPARE(fsyncs, 2);
        QVERIFY(document.closeDocument());
        verifyNothingElseIsLeft();
    }

    // The settings backup of a save in place is written once the window has taken input again, and before the
    // document ends, however it ends, the settings backups one generation up; the backups of the file are in place
    // all along.
    void sideFilesAreWrittenBeforeTheDocumentEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("event loop runs") << "events";
        QTest::newRow("document closed") << "close";
        QTest::newRow("document destroyed") << "destroy";
    }

    void sideFilesAreWrittenBeforeTheDocumentEnds()
    {
        QFETCH(QString, end);
        const QString settingsFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const auto settingsBackup = [&settingsFolder](int generation) {
            return QDir(settingsFolder).filePath(
                QStringLiteral("WLG-Settings.%1.sxf").arg(generation, 2, 10, QLatin1Char('0')));
        };
        const QString file = path(QStringLiteral("Haus.wl2"));
        auto document = std::make_unique<VLXDocument>();
        prepare(*document);
        const QByteArray fileBefore = readFile(file);
        const QMap<QString, QByteArray> backupsBefore = backups();
        QCOMPARE(backupsBefore.size(), 2);
        QVERIFY(QDir().mkpath(settingsFolder));
        QFile::remove(settingsBackup(2));
        QVERIFY(writeSettingsFile(settingsBackup(1), "[vorher]\n"));

        QCOMPARE(document->saveDocument(QString()), 0);
        QCOMPARE(reportsIn(file), openReports());
        if (end == QLatin1String("events"))
            QTRY_VERIFY(readFile(file + QStringLiteral(".bak")) == fileBefore && QFile::exists(settingsBackup(2)));
        else if (end == QLatin1String("close"))
            QVERIFY(document->closeDocument());
        else
            document.reset();

        QCOMPARE(readFile(file + QStringLiteral(".bak")), fileBefore);
        QCOMPARE(readFile(file + QStringLiteral(".01.bak")), backupsBefore.value(QStringLiteral("Haus.wl2.bak")));
        QCOMPARE(readFile(file + QStringLiteral(".02.bak")), backupsBefore.value(QStringLiteral("Haus.wl2.01.bak")));
        QCOMPARE(readFile(settingsBackup(2)), QByteArray("[vorher]\n"));
        QCOMPARE(readFile(settingsBackup(1)), settingsExchangeContent());
        if (end == QLatin1String("events"))
            QVERIFY(document->closeDocument());
        verifyNothingElseIsLeft();
    }

    // A saved file is a new version of the project: it bears the time of the save, whatever time the last edit left on
    // the working copy, so that programs that compare times (sync clients, backup tools, the Dropbox synchronisation)
    // never take it for older than the file it replaced. The former file, the newest backup now, keeps its time.
    void savedFileBearsTheTimeOfTheSave_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("changedByAnotherProgram"); // after the open, and overwritten
        QTest::addColumn<int>("linkError");                // where the backup must be a copy
        QTest::newRow("in place") << int(InPlace) << false << 0;
        QTest::newRow("in place over another program's change") << int(InPlace) << true << 0;
        QTest::newRow("in place, file system without hard links") << int(InPlace) << false << EPERM;
        QTest::newRow("save as a new file") << int(SaveAsNewFile) << false << 0;
        QTest::newRow("save as over a file") << int(SaveAsOverAFile) << false << 0;
        QTest::newRow("save as the own file") << int(SaveAsOwnFile) << false << 0;
    }

    void savedFileBearsTheTimeOfTheSave()
    {
        QFETCH(int, operation);
        QFETCH(bool, changedByAnotherProgram);
        QFETCH(int, linkError);
        const QString file = path(QStringLiteral("Haus.wl2"));
        const QString target = targetOf(Operation(operation));
        const QString saved = target.isEmpty() ? file : target;
        VLXDocument document;
        prepare(document);
        QTRY_VERIFY_WITH_TIMEOUT(!document.findChild<ProjectFileCheck *>(), 30000);
        // The last edit an hour before the save.
        QVERIFY(shiftModified(document.filepath_working_copy(), -3600));
        if (operation == SaveAsOverAFile)
            QVERIFY(QFile::copy(file, target));
        tests::ScriptedDialogs dialogs;
        if (changedByAnotherProgram) {
            ProjectFileWriter(file).execute({"INSERT INTO meta (key, value) VALUES ('fremd', '1')"});
            dialogs.answerCustom(QStringLiteral("Überschreiben"));
        }
        const qint64 before = modifiedAt(saved);
        const ino_t former = inodeOf(saved);
        const qint64 started = fileSystemNow();
        {
            FailingFileSystemCalls calls(linkError ? FailingFileSystemCalls::Link : FailingFileSystemCalls::CallKinds,
                                         1, linkError);
            calls.countOnlyIn(QFile::encodeName(m_dir->path()));
            QCOMPARE(document.saveDocument(target), 0);
            DeferredSideFiles::settle();
        }
        QCOMPARE(dialogs.calls().size(), changedByAnotherProgram ? 1 : 0);
        const qint64 after = modifiedAt(saved);
        QVERIFY2(after >= started, qPrintable(QStringLiteral("%1 ns before the save").arg(started - after)));
        QVERIFY2(after >= before, qPrintable(QStringLiteral("%1 ns before the former file").arg(before - after)));
        QCOMPARE(reportsIn(saved), openReports());
        if (operation == InPlace) {
            QCOMPARE(inodeOf(file + QStringLiteral(".bak")) == former, linkError == 0);
            QCOMPARE(modifiedAt(file + QStringLiteral(".bak")), before);
        }
        QVERIFY(document.closeDocument());
    }

    // A folder the user may not write to, as the user sees it even where the test runs as root.
    void folderWithoutWriteRights()
    {
        const tests::WithoutRootsFileRights asUser;
        if (!asUser.isEffective())
            QSKIP("running as root, and root's right to pass over file permissions cannot be given up here");
        const QString locked = path(QStringLiteral("gesperrt"));
        QVERIFY(QDir().mkdir(locked));
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        const QString file = path(QStringLiteral("Haus.wl2"));

        VLXDocument document;
        prepare(document);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        const QString target = locked + QStringLiteral("/Haus.wl2");
        QCOMPARE(document.saveDocument(target), 2);
        // In German, whatever language the system speaks.
        QCOMPARE(dialogs.last().message.text,
                 SaveFailedText.arg(QDir::toNativeSeparators(target),
                                    QStringLiteral("Sie haben keine Schreibrechte für ihren Ordner %1.")
                                        .arg(QDir::toNativeSeparators(locked))));
        QVERIFY(QDir(locked).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QVERIFY(document.state_valid());
        QCOMPARE(document.filepath(), file);

        // The file's own folder turned read-only: the save in place is refused naming it, nothing touched.
        const int savedReports = reportsIn(file);
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        const int result = document.saveDocument(QString());
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(result, 1);
        QCOMPARE(dialogs.calls().size(), 2);
        QVERIFY2(dialogs.last().message.text.startsWith(
                     QStringLiteral("Sie können die Datei %1 nicht speichern, da Sie für ihren Ordner %2 keine "
                                    "Schreibrechte besitzen.")
                         .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(m_dir->path()))),
                 qPrintable(dialogs.last().message.text));
        QVERIFY(isSound(file));
        QCOMPARE(reportsIn(file), savedReports);
        verifyBackups(savedReports);

        QCOMPARE(document.saveDocument(path(QStringLiteral("Ziel.wl2"))), 0);
        QVERIFY(isSound(path(QStringLiteral("Ziel.wl2"))));
        QCOMPARE(reportsIn(path(QStringLiteral("Ziel.wl2"))), openReports());
        QVERIFY(document.closeDocument());
        QVERIFY(QDir().rmdir(locked));
        verifyNothingElseIsLeft();
    }

    // Save as onto another file system: the old working copy is whole until the new one is.
    void saveAsToAnotherFileSystem()
    {
        const QString file = path(QStringLiteral("Haus.wl2"));
        const QString mounted = path(QStringLiteral("Stick"));
        QVERIFY(QDir().mkdir(mounted));
        VLXDocument document;
        prepare(document);
        const QString workingCopy = document.filepath_working_copy();
        const int reports = openReports();
        const qint64 size = QFileInfo(workingCopy).size();
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        const QString target = mounted + QStringLiteral("/Haus.wl2");

        // Room for the new working copy, not for the file as well.
        const bool ownFileSystem = mountSmallFileSystem(mounted, size + size / 2);
        {
            FailingFileSystemCalls calls(ownFileSystem ? FailingFileSystemCalls::CallKinds : FailingFileSystemCalls::Write,
                                         2, ENOSPC);
            QCOMPARE(document.saveDocument(target), 2);
        }
        QCOMPARE(dialogs.last().message.text,
                 SaveFailedText.arg(QDir::toNativeSeparators(target),
                                    QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei")));
        QVERIFY(QDir(mounted).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QCOMPARE(document.filepath_working_copy(), workingCopy);
        QCOMPARE(reportsInSoundCopyOf(workingCopy), reports);
        QCOMPARE(openReports(), reports);

        if (ownFileSystem) {
            QVERIFY(::umount(QFile::encodeName(mounted).constData()) == 0);
            QVERIFY(mountSmallFileSystem(mounted, 4 * size));
        }
        bool wholeWhenNewIsComplete = false;
        {
            FailingFileSystemCalls calls;
            calls.watchRenames([&](const char *, const char *to) {
                if (QFile::decodeName(to) == target + QStringLiteral(".workingcopy"))
                    wholeWhenNewIsComplete = reportsInSoundCopyOf(workingCopy) == reports;
            });
            QCOMPARE(document.saveDocument(target), 0);
        }
        QVERIFY(wholeWhenNewIsComplete);
        QVERIFY(!QFile::exists(workingCopy));
        QCOMPARE(document.filepath_working_copy(), target + QStringLiteral(".workingcopy"));
        QVERIFY(isSound(target));
        QCOMPARE(reportsIn(target), reports);
        addReport(document);
        QCOMPARE(document.saveDocument(QString()), 0);
        QCOMPARE(reportsIn(target), reports + 1);
        QVERIFY(document.closeDocument());
        if (ownFileSystem)
            QVERIFY(::umount(QFile::encodeName(mounted).constData()) == 0);
        if (!ownFileSystem)
            qInfo("no file system of its own could be mounted: a full disk was played instead");
    }
};

WL_TEST_MAIN(TestVLXDocumentSave)
#include "tst_vlxdocument_save.moc"
