/*
 * These tests cover where the working copy of a project file lies, how its state is judged and
 * what may be cleaned up around it. WorkingCopy derives the names from the project path and moves
 * them to the user's cache when the file's folder is read-only. The verdict combines the copy's
 * existence, the owner file, the mark beside the copy and locks, so the tests write those files by
 * hand with the identity of this process, its parent or one that ended. The parent process plays
 * the running diary, because it lives at least as long as the test.
 */
#include "diary/document/workingcopy.h"
#include "platform/files/ownerfile.h"
#include "platform/system/localprocess.h"
#include "tests/platform/files/bindfsmount.h"
#include "tests/platform/files/otherprocesslock.h"
#include "tests/support/childprocesses.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

using platform::files::OwnerFile;

namespace {

// Replaces existing content and reports success only if all bytes were accepted. The folder must
// exist already; the file is closed when the function returns.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray hostName()
{
    // gethostname need not terminate a name it cuts off. The zeroed buffer and the size reduced by
    // one guarantee an end.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QByteArray(name);
}

} // namespace

class TestWorkingCopy : public QObject
{
    Q_OBJECT

private slots:
    // Every name of the working set beside a file in a folder that can be written.
    void namesBesideTheFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2"));
        // The project file does not exist in this test: the names follow from the path and the
        // folder alone.
        const WorkingCopy workingSet(file);
        QCOMPARE(workingSet.projectFile(), file);
        QCOMPARE(workingSet.ownedPath(), file);
        QVERIFY(!workingSet.inUserCache());
        QCOMPARE(workingSet.path(), file + QStringLiteral(".workingcopy"));
        QCOMPARE(workingSet.sqliteJournal(), file + QStringLiteral(".workingcopy-journal"));
        QCOMPARE(workingSet.fieldJournal(), file + QStringLiteral(".workingcopy.fields"));
        QCOMPARE(WorkingCopy::sqliteJournalOf(file), file + QStringLiteral("-journal"));
        // The static functions work on any path, so the journal of a copy that was set aside can
        // be named as well.
        QCOMPARE(WorkingCopy::fieldJournalOf(file + QStringLiteral(".workingcopy.defekt")),
                 file + QStringLiteral(".workingcopy.defekt.fields"));
        QVERIFY(workingSet.makePlace());
        // The folder is still empty, hidden files included: computing the names creates nothing,
        // and makePlace has nothing to add where the folder already exists.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // A damaged copy is set aside under a name that neither a file nor a journal left there holds.
    void setAsideNameIsFree()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2"));
        const WorkingCopy workingSet(file);
        const QString base = file + QStringLiteral(".workingcopy.defekt");
        QCOMPARE(workingSet.setAsideName(), base);
        QVERIFY(writeFile(base, "1"));
        // Only a journal lies under the second name. It still counts as taken, because SQLite
        // regards a file named like the database plus "-journal" as that database's journal and
        // could apply it to the wrong copy. So base and base + "2" are both skipped and base + "3"
        // is returned.
        QVERIFY(writeFile(base + QStringLiteral("2-journal"), "j"));
        QCOMPARE(workingSet.setAsideName(), base + QStringLiteral("3"));
    }

    // A file on a read-only medium has its working set in a folder of the user's cache, one for each file, which
    // the removal of leftovers clears once it is empty.
    void readOnlyMediumWorksInTheCache()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Haus.wl2")), "P"));
        // The mount shows the same folder under a second, read-only path, while the first path
        // stays writable. One file can thus be looked at in both situations.
        tests::BindfsMount medium(dir.path(), true);
        if (!medium.isMounted())
            QSKIP("bindfs cannot mount here");
        const QString file = medium.path() + QStringLiteral("/Haus.wl2");
        const WorkingCopy workingSet(file);
        const QString root =
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Arbeitskopien/");
        QVERIFY(workingSet.inUserCache());
        QVERIFY2(workingSet.ownedPath().startsWith(root), qPrintable(workingSet.ownedPath()));
        QCOMPARE(QFileInfo(workingSet.ownedPath()).fileName(), QStringLiteral("Haus.wl2"));
        QCOMPARE(workingSet.path(), workingSet.ownedPath() + QStringLiteral(".workingcopy"));
        // The path decides, not the file behind it: through the writable folder the working set
        // stays beside the file, through the mount it goes to the cache.
        QVERIFY(WorkingCopy(dir.filePath(QStringLiteral("Haus.wl2"))).ownedPath() != workingSet.ownedPath());
        // A second object for the same path has to arrive at the same cache folder, otherwise a
        // copy left there by an earlier run would not be found again.
        QCOMPARE(WorkingCopy(file).ownedPath(), workingSet.ownedPath());

        const QString folder = QFileInfo(workingSet.ownedPath()).absolutePath();
        // Unlike beside a writable file, the folder in the cache has to be created before anything
        // can be written into it.
        QVERIFY(workingSet.makePlace());
        QVERIFY(writeFile(workingSet.path(), "W"));
        // With the copy still in place the cleanup must leave the folder alone. Only after the
        // copy is removed may the second call delete the folder, and with it the then empty root.
        workingSet.removeLeftovers();
        QVERIFY(QFileInfo::exists(workingSet.path()));
        QVERIFY(QFile::remove(workingSet.path()));
        workingSet.removeLeftovers();
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFileInfo::exists(root));
    }

    void verdict_data()
    {
        QTest::addColumn<bool>("copy");    // a working copy lies there
        QTest::addColumn<QString>("owner"); // what its owner file names
        QTest::addColumn<bool>("locked");  // another process locks the working copy
        QTest::addColumn<bool>("own");     // it is this process's document's
        QTest::addColumn<QString>("marker"); // who marks the working copy alive
        QTest::addColumn<int>("verdict");
        // The verdicts travel through the test table as int, so the enum needs no metatype
        // declaration.
        const int none = int(WorkingCopy::Verdict::None);
        const int own = int(WorkingCopy::Verdict::Own);
        const int held = int(WorkingCopy::Verdict::HeldByRunning);
        const int left = int(WorkingCopy::Verdict::LeftByEnded);
        QTest::newRow("nothing") << false << "" << false << false << "" << none;
        // An owner file without a copy counts only while its diary runs: an ended owner gives
        // None, a running one gives HeldByRunning, as the row for the copy not made yet shows.
        QTest::newRow("an ended diary's owner file alone") << false << "ended" << false << false << "" << none;
        QTest::newRow("the document's own") << true << "this" << false << true << "" << own;
        QTest::newRow("left without an owner file") << true << "" << false << false << "" << left;
        QTest::newRow("left by a diary that ended") << true << "ended" << false << false << "" << left;
        // Its pid runs again, in a process that started later.
        QTest::newRow("left by a diary whose pid runs again") << true << "pid reused" << false << false << "" << left;
        // Same files as in the row for the document's own copy. The difference is only that this
        // process has no document open on the copy, so its own pid in the owner file does not
        // protect it.
        QTest::newRow("left under a name this diary took") << true << "this" << false << false << "" << left;
        QTest::newRow("locked by another process") << true << "" << true << false << "" << held;
        QTest::newRow("owned by a running diary") << true << "running" << false << false << "" << held;
        QTest::newRow("owned by a running diary, not copied yet") << false << "running" << false << false << "" << held;
        QTest::newRow("owned by a silent diary of another computer") << true << "silent" << false << false << "" << held;
        // The diary working on the copy marks it, also where the owner file beside the file was removed.
        QTest::newRow("marked by a running diary") << true << "" << false << false << "running" << held;
        QTest::newRow("marked by another computer lately") << true << "" << false << false << "other lately" << held;
        // Age settles the matter for a mark but not for an owner file: a mark from another
        // computer expires, while the owner file of a silent diary there still holds the copy.
        QTest::newRow("marked by another computer long ago") << true << "" << false << false << "other long ago"
                                                             << left;
        QTest::newRow("marked by a diary that ended") << true << "ended" << false << false << "ended" << left;
        QTest::newRow("marked by this diary, not its document's") << true << "" << false << false << "this" << left;
        QTest::newRow("the document's own, marked") << true << "this" << false << true << "this" << own;
    }

    // One verdict from the owner file, the mark and the locks, with one rule for a process that ended.
    void verdict()
    {
        QFETCH(bool, copy);
        QFETCH(QString, owner);
        QFETCH(bool, locked);
        QFETCH(bool, own);
        QFETCH(QString, marker);
        QFETCH(int, verdict);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(writeFile(file, "P"));
        const WorkingCopy workingSet(file);
        if (copy)
            QVERIFY(writeFile(workingSet.path(), "W"));
        // The identity starts as this process, which already serves the "this" rows; the branches
        // change only what their case needs.
        OwnerFile::Owner named = OwnerFile::thisProcess();
        if (owner == QLatin1String("ended")) {
            // The pid belongs to a child that has already ended, so the start time of the present
            // process must not stay beside it.
            named.pid = tests::ChildProcesses::endedPid();
            named.processStart = 0;
        } else if (owner == QLatin1String("running")) {
            named = OwnerFile::ofProcess(::getppid());
        } else if (owner == QLatin1String("pid reused")) {
            named = OwnerFile::ofProcess(::getppid());
            // The pid is running, but the recorded start no longer matches that of the process.
            // This is how a reused pid is told from the diary that wrote the file.
            named.processStart -= 1;
        } else if (owner == QLatin1String("silent")) {
            named.host = QStringLiteral("baubuero-2");
            // One minute beyond the limit, so that the seconds the test itself takes cannot change
            // the outcome.
            named.refreshed = QDateTime::currentDateTimeUtc().addSecs(-OwnerFile::StaleAfterSeconds - 60);
        }
        if (!owner.isEmpty())
            QVERIFY(writeFile(OwnerFile::nameFor(workingSet.ownedPath()), OwnerFile::textOf(named)));
        if (owner == QLatin1String("silent")) {
            // Writing the file gave it the current time, which would contradict the old refresh
            // time in its text. Opening it with ReadWrite keeps the content while the modification
            // time is set back.
            QFile ownerFile(OwnerFile::nameFor(workingSet.ownedPath()));
            QVERIFY(ownerFile.open(QIODevice::ReadWrite));
            QVERIFY(ownerFile.setFileTime(named.refreshed, QFileDevice::FileModificationTime));
        }
        if (!marker.isEmpty()) {
            OwnerFile::Owner marking = OwnerFile::thisProcess();
            QDateTime written = QDateTime::currentDateTimeUtc();
            if (marker == QLatin1String("running")) {
                marking = OwnerFile::ofProcess(::getppid());
            } else if (marker == QLatin1String("ended")) {
                marking.pid = tests::ChildProcesses::endedPid();
                marking.processStart = 0;
            } else if (marker.startsWith(QLatin1String("other"))) {
                // The pid stays that of this running process, but under a foreign host name it
                // says nothing about a local process. Only the age of the mark can decide.
                marking.host = QStringLiteral("baubuero-2");
                if (marker.endsWith(QLatin1String("long ago")))
                    written = written.addSecs(-WorkingCopy::AliveForSeconds - 60);
            }
            // The mark takes its name from the working copy, the owner file from the owned path,
            // so both can exist side by side and name different processes.
            QFile mark(OwnerFile::nameFor(workingSet.path()));
            QVERIFY(mark.open(QIODevice::WriteOnly));
            QVERIFY(mark.write(OwnerFile::textOf(marking)) > 0);
            // Without the flush the buffered text would be written on closing, after the time was
            // set, and the mark would look fresh again.
            QVERIFY(mark.flush());
            QVERIFY(mark.setFileTime(written, QFileDevice::FileModificationTime));
        }
        // Declared outside the block so that the other process keeps its lock until the verdict
        // has been asked for.
        std::unique_ptr<tests::OtherProcessLock> lock;
        if (locked) {
            lock = std::make_unique<tests::OtherProcessLock>(workingSet.path());
            QVERIFY(lock->isHeld());
        }
        // The argument is the working copy of this process's open document, empty if there is
        // none. It separates Own from LeftByEnded where the owner file names this process.
        QCOMPARE(int(workingSet.verdict(own ? workingSet.path() : QString())), verdict);
        // Only a copy named by neither file is waited on before an open takes it up.
        QCOMPARE(workingSet.liesUnnamed(), copy && owner.isEmpty() && marker.isEmpty());
        // Asking removes and changes nothing.
        QCOMPARE(QFileInfo::exists(workingSet.path()), copy);
        QCOMPARE(QFileInfo::exists(OwnerFile::nameFor(workingSet.ownedPath())), !owner.isEmpty());
    }

    // What ended diaries of this computer left in the working copy's folder goes; what running ones and users put
    // there stays.
    void removesTheLeftoversOfEndedDiaries()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(writeFile(file, "P"));
        const qint64 ended = tests::ChildProcesses::endedPid();
        // Temporary files of a writer carry host and pid in their names. With the pid 4711 the
        // name is ".Haus.wl2.werklog-", then the host, then "-4711-AbCdEf", so a cleanup can tell
        // whose file it is without opening it.
        const QByteArray mark = ".werklog-" + hostName() + '-';
        const QString endedWriter = dir.filePath(QString::fromLatin1(".Haus.wl2" + mark + QByteArray::number(ended)
                                                                     + "-AbCdEf"));
        // Differs from the name above only in the pid, so the state of that process alone decides
        // whether the file goes or stays.
        const QString runningWriter = dir.filePath(QString::fromLatin1(".Haus.wl2" + mark
                                                                       + QByteArray::number(::getppid()) + "-AbCdEf"));
        QVERIFY(writeFile(endedWriter, "halb"));
        QVERIFY(writeFile(runningWriter, "halb"));
        OwnerFile::Owner endedOwner = OwnerFile::thisProcess();
        endedOwner.pid = ended;
        endedOwner.processStart = 0;
        const QString otherFile = dir.filePath(QStringLiteral("Anbau.wl2"));
        // The owner file belongs to another project, which does not even exist here. It has to go
        // all the same, because the cleanup covers the whole folder and not just the names of its
        // own file.
        QVERIFY(writeFile(OwnerFile::nameFor(otherFile), OwnerFile::textOf(endedOwner)));
        // The project's own owner file names a running process and therefore has to survive.
        QVERIFY(writeFile(OwnerFile::nameFor(file), OwnerFile::textOf(OwnerFile::ofProcess(::getppid()))));
        const QString leftCopy = WorkingCopy(file).path();
        QVERIFY(writeFile(leftCopy, "W"));

        WorkingCopy(file).removeLeftovers();
        QVERIFY(!QFileInfo::exists(endedWriter));
        QVERIFY(!QFileInfo::exists(OwnerFile::nameFor(otherFile)));
        QVERIFY(QFileInfo::exists(runningWriter));
        QVERIFY(QFileInfo::exists(OwnerFile::nameFor(file)));
        // A working copy is never a leftover to remove: it holds edits.
        QVERIFY(QFileInfo::exists(leftCopy));
        QVERIFY(QFileInfo::exists(file));
    }
};

WL_TEST_MAIN(TestWorkingCopy)
#include "tst_workingcopy.moc"
