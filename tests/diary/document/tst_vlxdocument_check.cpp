#include "diary/document/diaryglobals.h"
#include "diary/document/projectfilecheck.h"
#include "diary/document/projectfileconnection.h"
#include "diary/document/vlxdocument.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/diary/document/filesystemfaults.h"
#include "tests/support/childprocesses.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include <sqlite3.h>

using namespace projectfiles;

namespace {

// Names the file a child process opens as the first diary.
const char FirstDiary[] = "WL_FIRST_DIARY";

const QString DamagedText =
    QStringLiteral("Die Datei %1 ist beschädigt und wurde nicht geöffnet. Öffnen Sie eine Sicherungskopie (*.bak).");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The nice values of the process's threads, by thread id.
QMap<int, int> threadNiceValues()
{
    QMap<int, int> values;
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The fields after the command name, which may hold blanks, begin with the third, the state; the nice
        // value is the nineteenth.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 16)
            values.insert(thread.toInt(), fields.at(16).toInt());
    }
    return values;
}

// Counts the reads SQLite's unix file system makes while it lives, whichever of its calls it reads with.
class ReadCount
{
public:
    ReadCount()
    {
        sqlite3_vfs *unix = sqlite3_vfs_find("unix");
        for (Call &call : calls()) {
            call.original = unix->xGetSystemCall(unix, call.name);
            if (call.original)
                unix->xSetSystemCall(unix, call.name, call.counting);
        }
        reads() = 0;
    }
    ~ReadCount()
    {
        sqlite3_vfs *unix = sqlite3_vfs_find("unix");
        for (Call &call : calls()) {
            if (call.original)
                unix->xSetSystemCall(unix, call.name, call.original);
        }
    }
    int count() const { return reads(); }

private:
    using Read = ssize_t (*)(int, void *, size_t);
    using ReadAt = ssize_t (*)(int, void *, size_t, off_t);
    struct Call {
        const char *name;
        sqlite3_syscall_ptr counting;
        sqlite3_syscall_ptr original;
    };
    static std::atomic<int> &reads()
    {
        static std::atomic<int> count{0};
        return count;
    }
    static std::array<Call, 3> &calls()
    {
        static std::array<Call, 3> table{{
            {"read", reinterpret_cast<sqlite3_syscall_ptr>(&countRead), nullptr},
            {"pread", reinterpret_cast<sqlite3_syscall_ptr>(&countReadAt<1>), nullptr},
            {"pread64", reinterpret_cast<sqlite3_syscall_ptr>(&countReadAt<2>), nullptr},
        }};
        return table;
    }
    static ssize_t countRead(int descriptor, void *buffer, size_t size)
    {
        ++reads();
        return reinterpret_cast<Read>(calls()[0].original)(descriptor, buffer, size);
    }
    template<int Index>
    static ssize_t countReadAt(int descriptor, void *buffer, size_t size, off_t offset)
    {
        ++reads();
        return reinterpret_cast<ReadAt>(calls()[Index].original)(descriptor, buffer, size, offset);
    }
};

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

class TestVLXDocumentCheck : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList filesInFolder() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // Overwrites a page in the middle of the file with zeros.
    void damage(const QString &file)
    {
        QVERIFY(zeroPage(file, pageCount(file) / 2));
        QVERIFY(!isSound(file));
    }

    void verifyDamagedBox(const tests::ScriptedDialogs &dialogs, const QString &file)
    {
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Datei-Fehler"));
        QCOMPARE(box.text, DamagedText.arg(QDir::toNativeSeparators(file)));
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // A saved file with two reports and a picture, whose pages lie between the first and the last.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_file = path(QStringLiteral("Haus.wl2"));
        VLXDocument document;
        QVERIFY(document.newDocument());
        addPicture(200 * 1024);
        addReport(document);
        QCOMPARE(document.saveDocument(m_file), 0);
        QVERIFY(document.closeDocument());
        QSettings().remove(QLatin1String(backupCountSettingsKey));
    }

    void soundFileOpensAndSaves()
    {
        tests::ScriptedDialogs dialogs;
        VLXDocument document;
        QVERIFY(document.openDocument(m_file));
        addReport(document);
        QCOMPARE(document.saveDocument(QString()), 0);
        QVERIFY(document.state_valid());
        QCOMPARE(reportsIn(m_file), 3);
        QVERIFY(document.closeDocument());
        QCOMPARE(dialogs.calls().size(), 0);
        // The check's thread and the document's connection share no statistics lock: SQLite counts nothing.
        QCOMPARE(sqlite3_memory_highwater(0), sqlite3_int64(0));
    }

    // The check runs beside the opened document and closes it once it finds the damage.
    void damagedFileIsClosedWithTheBox()
    {
        damage(m_file);
        const QByteArray damaged = readFile(m_file);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QSignalSpy closed(&document, &VLXDocument::documentClosed);
        QVERIFY(document.openDocument(m_file));
        QVERIFY(closed.wait(30000));
        verifyDamagedBox(dialogs, m_file);
        QVERIFY(!document.state_valid());
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2"}));
        QCOMPARE(readFile(m_file), damaged);
    }

    // The check reads a file of many pages in a few large reads, which a network share serves far faster than
    // page by page, and still finds the damage of a single page, also in the last pages, which fill no read.
    void checkReadsTheFileInLargeReads_data()
    {
        QTest::addColumn<int>("damagedPage"); // from the end; 0: none
        QTest::newRow("sound") << 0;
        QTest::newRow("damage in the middle") << -1;
        QTest::newRow("damage in the last pages") << 2;
    }

    void checkReadsTheFileInLargeReads()
    {
        QFETCH(int, damagedPage);
        {
            VLXDocument document;
            QVERIFY(document.openDocument(m_file));
            addPicture(3 * 1024 * 1024 + 5000);
            QCOMPARE(document.saveDocument(QString()), 0);
            QVERIFY(document.closeDocument());
        }
        const int pages = pageCount(m_file);
        QVERIFY(pages > 700);
        if (damagedPage != 0) {
            QVERIFY(zeroPage(m_file, damagedPage < 0 ? pages / 2 : pages - damagedPage));
            QVERIFY(!isSound(m_file));
        }
        ReadCount reads;
        const ProjectFileCheck::Result result = ProjectFileCheck::run(m_file, false);
        QCOMPARE(result.verdict, damagedPage == 0 ? ProjectFileCheck::Passed : ProjectFileCheck::Damaged);
        QVERIFY2(reads.count() < pages / 16, qPrintable(QStringLiteral("%1 reads of %2 pages").arg(reads.count()).arg(pages)));
    }

    // The check begins from the event loop, after the open, in a thread that takes only what the window's thread
    // leaves of a busy processor. Held by another program's write, it waits for the file meanwhile.
    void checkRunsBehindTheWindowAfterTheOpen()
    {
        tests::ScriptedDialogs dialogs;
        VLXDocument document;
        const int windowNice = threadNiceValues().value(int(::getpid()));
        const auto behind = [windowNice] {
            const QList<int> values = threadNiceValues().values();
            return std::any_of(values.begin(), values.end(), [windowNice](int nice) { return nice > windowNice; });
        };
        QVERIFY(document.openDocument(m_file));
        QVERIFY(!behind());

        sqlite3 *writer = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_file).constData(), &writer), SQLITE_OK);
        QCOMPARE(sqlite3_exec(writer, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QTRY_VERIFY_WITH_TIMEOUT(behind(), 5000);
        QCOMPARE(threadNiceValues().value(int(::getpid())), windowNice);
        QVERIFY(document.findChild<ProjectFileCheck *>());
        QCOMPARE(sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(writer);

        QTRY_VERIFY_WITH_TIMEOUT(!document.findChild<ProjectFileCheck *>(), 30000);
        QVERIFY(document.state_valid());
        QCOMPARE(dialogs.calls().size(), 0);
        QVERIFY(document.closeDocument());
    }

    // The new file is written while the check runs, but nothing is saved, no backup rotated and no working copy
    // made before the check has passed; what was written meanwhile goes with the refusal.
    void saveWaitsForTheCheck_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("leftWorkingCopy");
        QTest::newRow("in place") << QString() << false;
        QTest::newRow("save as") << QStringLiteral("Neu.wl2") << false;
        // The question about it would let the event loop run under the save: the check is decided before.
        QTest::newRow("save as beside a left working copy") << QStringLiteral("Neu.wl2") << true;
    }

    void saveWaitsForTheCheck()
    {
        QFETCH(QString, target);
        QFETCH(bool, leftWorkingCopy);
        damage(m_file);
        const QByteArray damaged = readFile(m_file);
        QStringList files = {QStringLiteral("Haus.wl2")};
        if (leftWorkingCopy) {
            QVERIFY(writeFile(path(QStringLiteral("Neu.wl2.workingcopy")), "übrig"));
            files << QStringLiteral("Neu.wl2.workingcopy");
        }
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(document.openDocument(m_file));
        documentModified = true;
        QCOMPARE(document.saveDocument(target.isEmpty() ? QString() : path(target)), 2);
        verifyDamagedBox(dialogs, m_file);
        QVERIFY(!document.state_valid());
        QVERIFY(documentModified);
        QCOMPARE(filesInFolder(), files);
        QCOMPARE(readFile(m_file), damaged);
        // The check has been decided; the event loop brings nothing more.
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.calls().size(), 1);
    }

    // A file gone since the open (a stick pulled) cannot be judged any more: whatever its check says, the
    // document stays open, since its working copy now holds the only copy of the edits.
    void fileGoneBeforeTheCheckIsDecidedKeepsTheDocument()
    {
        damage(m_file);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(document.openDocument(m_file));
        QVERIFY(QFile::remove(m_file));
        addReport(document);
        QCOMPARE(document.saveDocument(QString()), 1);
        QVERIFY(document.state_valid());
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Speicher-Fehler"));
        QCOMPARE(openReports(), 3);
        QVERIFY(document.closeDocument());
    }

    // Closing stops a check still running: it says nothing afterwards, sound file or damaged, and the next
    // open of the file checks it anew.
    void closingStopsTheCheck_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("sound file") << false;
        QTest::newRow("damaged file") << true;
    }

    void closingStopsTheCheck()
    {
        QFETCH(bool, damaged);
        if (damaged)
            damage(m_file);
        const QByteArray content = readFile(m_file);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QSignalSpy closed(&document, &VLXDocument::documentClosed);
        QVERIFY(document.openDocument(m_file));
        QVERIFY(document.closeDocument());
        QCoreApplication::processEvents();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(dialogs.calls().size(), 0);
        QCOMPARE(readFile(m_file), content);

        QVERIFY(document.openDocument(m_file));
        QCOMPARE(document.saveDocument(QString()), damaged ? 2 : 0);
        QCOMPARE(dialogs.calls().size(), damaged ? 1 : 0);
        QCOMPARE(document.state_valid(), !damaged);
        if (!damaged)
            QVERIFY(document.closeDocument());
    }

    // A file too damaged to be read as a project fails the open; the copy it left goes too.
    void unreadableFileLeavesNothingBehind()
    {
        QVERIFY(zeroPage(m_file, 0));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QSignalSpy opened(&document, &VLXDocument::documentOpened);
        QVERIFY(!document.openDocument(m_file));
        verifyDamagedBox(dialogs, m_file);
        QCOMPARE(opened.count(), 0);
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2"}));
    }

    // A file that never was a project, whatever its name, is called so, not damaged; nothing is left beside it.
    void fileThatIsNoProjectIsCalledSo_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("Einkaufsliste\nMilch\nBrot\n").repeated(200);
        QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(4096, 'x');
    }

    void fileThatIsNoProjectIsCalledSo()
    {
        QFETCH(QByteArray, content);
        const QString file = path(QStringLiteral("Liste.wl2"));
        QVERIFY(writeFile(file, content));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(!document.openDocument(file));
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Datei-Fehler"));
        QCOMPARE(box.text, QStringLiteral("Die Datei %1 ist kein Werklog-Projekt und wurde nicht geöffnet.")
                               .arg(QDir::toNativeSeparators(file)));
        QCOMPARE(readFile(file), content);
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2", "Liste.wl2"}));
    }

    // A damaged working copy left by a crash is kept under a new name, and the file opens. The crash's journal
    // is played back by the check, as by any open, and not into the fresh copy.
    void damagedLeftoverIsKeptAside()
    {
        const QString workingCopy = m_file + QStringLiteral(".workingcopy");
        QVERIFY(QFile::copy(m_file, workingCopy));
        ProjectFileWriter(workingCopy).execute({"INSERT INTO meta (key, value) VALUES ('ungespeichert', '1')"});
        damage(workingCopy);
        const QByteArray damaged = readFile(workingCopy);
        QVERIFY(writeFile(workingCopy + QStringLiteral("-journal"), "journal"));
        // A name taken already is passed over.
        QVERIFY(writeFile(workingCopy + QStringLiteral(".defekt"), "früher"));

        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(document.openDocument(m_file));
        const QString aside = workingCopy + QStringLiteral(".defekt2");
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Datei-Warnung"));
        QCOMPARE(box.text, QStringLiteral("Die Arbeitskopie %1 ist beschädigt und wurde unter dem Namen %2 aufbewahrt.\n"
                                          "Geöffnet wird die Datei %3 in ihrem zuletzt gespeicherten Stand.")
                               .arg(QDir::toNativeSeparators(workingCopy), QDir::toNativeSeparators(aside),
                                    QDir::toNativeSeparators(m_file)));
        QVERIFY(document.state_valid());
        QCOMPARE(openReports(), 2);
        QCOMPARE(readFile(aside), damaged);

        // The file itself passes its check: the document stays open and saves.
        QCOMPARE(document.saveDocument(QString()), 0);
        QVERIFY(isSound(m_file));
        QVERIFY(document.closeDocument());
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2", "Haus.wl2.bak", "Haus.wl2.workingcopy.defekt",
                                               "Haus.wl2.workingcopy.defekt2"}));
        QCOMPARE(dialogs.calls().size(), 1);
    }

    // A second diary that opens a file the first works on says so in one box and touches nothing: not the first's
    // working copy, which it never takes for damaged, and not the file. Once the first is killed, the next open
    // takes up its working copy with its edits.
    void secondDiaryLeavesTheFirstsWorkingCopyAlone()
    {
        if (qEnvironmentVariableIsSet(FirstDiary)) {
            // The first diary, in a process of its own: opens the file, edits it and works on until it is killed.
            VLXDocument document;
            QVERIFY(document.openDocument(qEnvironmentVariable(FirstDiary)));
            addReport(document);
            std::fputs("editing\n", stdout);
            std::fflush(stdout);
            for (;;)
                ::pause();
        }
        const QString workingCopy = m_file + QStringLiteral(".workingcopy");
        QProcess first;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(FirstDiary), m_file);
        first.setProcessEnvironment(environment);
        first.start(QCoreApplication::applicationFilePath(), {QStringLiteral("secondDiaryLeavesTheFirstsWorkingCopyAlone")});
        QVERIFY(first.waitForStarted(30000));
        QVERIFY(tests::ChildProcesses::waitForLine(first, "editing\n"));
        const QStringList files = filesInFolder();
        const QByteArray edited = readFile(workingCopy);
        const QByteArray saved = readFile(m_file);

        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument second;
        QElapsedTimer refusal;
        refusal.start();
        QVERIFY(!second.openDocument(m_file));
        // Nothing waits for the first diary's locks, which would take at least the writer's wait.
        QVERIFY2(refusal.elapsed() < ProjectFileConnection::WriterWaitMilliseconds,
                 QByteArray::number(refusal.elapsed()));
        QVERIFY(second.openRefusalShown());
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Datei-Warnung"));
        // The box names the first diary, whose owner file tells who it is.
        QVERIFY(dialogs.last().message.text.startsWith(
            QStringLiteral("Die Datei %1 ist in einem anderen laufenden Werklog geöffnet: ")
                .arg(QDir::toNativeSeparators(m_file))));
        QVERIFY(dialogs.last().message.text.contains(QStringLiteral("(Prozess %1)").arg(first.processId())));
        QCOMPARE(filesInFolder(), files);
        QCOMPARE(readFile(workingCopy), edited);
        QCOMPARE(readFile(m_file), saved);

        first.kill();
        QVERIFY(first.waitForFinished(30000));
        // What the killed diary left is told of.
        dialogs.answer(QMessageBox::Ok);
        VLXDocument next;
        QVERIFY(next.openDocument(m_file));
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Wiederhergestellte Änderungen"));
        QCOMPARE(openReports(), 3);
        QVERIFY(next.closeDocument());
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2"}));
    }

    // On a file system whose record locks fail (some FUSE and network mounts) a sound file opens and saves, its
    // working copy read and written without them, and a working copy a killed diary left there is taken up with
    // its edits: nothing is taken for damaged because a lock failed.
    void fileSystemWithoutRecordLocks_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("leftWorkingCopy");
        QTest::newRow("ENOLCK") << ENOLCK << false;
        QTest::newRow("EINVAL") << EINVAL << false;
        QTest::newRow("ENOLCK, working copy of a killed diary") << ENOLCK << true;
        QTest::newRow("EINVAL, working copy of a killed diary") << EINVAL << true;
    }

    void fileSystemWithoutRecordLocks()
    {
        QFETCH(int, error);
        QFETCH(bool, leftWorkingCopy);
        if (leftWorkingCopy) {
            const QString workingCopy = m_file + QStringLiteral(".workingcopy");
            QVERIFY(QFile::copy(m_file, workingCopy));
            ProjectFileWriter(workingCopy).execute({"INSERT INTO meta (key, value) VALUES ('ungespeichert', '1')"});
        }
        tests::ScriptedDialogs dialogs;
        {
            const tests::FileSystemFaults faults(m_dir->path(), tests::FileSystemFaults::RecordLocks, error);
            VLXDocument document;
            QVERIFY(document.openDocument(m_file));
            addReport(document);
            QCOMPARE(document.saveDocument(QString()), 0);
            addReport(document);
            QCOMPARE(document.saveDocument(QString()), 0);
            QVERIFY(document.closeDocument());
        }
        QCOMPARE(dialogs.calls().size(), 0);
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2", "Haus.wl2.01.bak", "Haus.wl2.bak"}));
        QCOMPARE(reportsIn(m_file), 4);
        QCOMPARE(ProjectFileReader(m_file).value(QStringLiteral("SELECT count(*) FROM meta WHERE key = 'ungespeichert'")),
                 QVariant(leftWorkingCopy ? 1 : 0));
    }

    void damagedLeftoverOfADamagedFileIsRefused()
    {
        const QString workingCopy = m_file + QStringLiteral(".workingcopy");
        QVERIFY(QFile::copy(m_file, workingCopy));
        damage(workingCopy);
        damage(m_file);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        VLXDocument document;
        QSignalSpy closed(&document, &VLXDocument::documentClosed);
        QVERIFY(document.openDocument(m_file));
        QVERIFY(closed.wait(30000));
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.last().message.text, DamagedText.arg(QDir::toNativeSeparators(m_file)));
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2", "Haus.wl2.workingcopy.defekt"}));
    }
};

WL_TEST_MAIN(TestVLXDocumentCheck)
#include "tst_vlxdocument_check.moc"
