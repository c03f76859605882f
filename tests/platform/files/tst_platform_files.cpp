/*
 * Tests the classes that copy, replace, lock, mark as owned and remove files, and above all what
 * they leave behind when a system call fails or a writer is killed. The tests work in temporary
 * folders and compare contents, modes, times and names, hidden ones included, so that a forgotten
 * unfinished file shows. Trouble comes from three sides: FailingFileSystemCalls refuses chosen
 * calls, child processes end early or hold locks, and ShareLikeMount gives a folder with a network
 * share's limits. Some work is put off by the classes; settle is called where a test has to see
 * its end.
 */
#include "platform/files/deferredremoval.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/files/filecopy.h"
#include "platform/files/filegenerations.h"
#include "platform/files/filelock.h"
#include "platform/files/filelocks.h"
#include "platform/files/filereadcheck.h"
#include "platform/files/filewrite.h"
#include "platform/files/ownerfile.h"
#include "platform/files/pendingfile.h"
#include "platform/files/replacingfile.h"
#include "platform/files/unfinishedfiles.h"
#include "platform/files/writability.h"
#include "platform/system/localprocess.h"
#include "platform/system/systemerror.h"
#include "tests/platform/files/failingfilesystemcalls.h"
#include "tests/platform/files/killedwriter.h"
#include "tests/platform/files/otherprocesslock.h"
#include "tests/platform/files/processumask.h"
#include "tests/platform/files/sharelikemount.h"
#include "tests/support/childprocesses.h"
#include "tests/support/testmain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMutex>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::files::DeferredRemoval;
using platform::files::DeferredSideFiles;
using platform::files::FileCopy;
using platform::files::FileGenerations;
using platform::files::FileLock;
using platform::files::FileLocks;
using platform::files::FileReadCheck;
using platform::files::FileWrite;
using platform::files::OwnerFile;
using platform::files::PendingFile;
using platform::files::ReplacingFile;
using platform::files::UnfinishedFiles;
using platform::files::Writability;
using platform::system::SystemError;
using tests::FailingFileSystemCalls;

namespace {

// The size is compared so that a short write counts as a failure too. The file is closed when this
// returns, which the tests on the share-like mount rely on: its refusals begin with the close.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The text "<missing>" keeps a file that cannot be opened apart from an empty one, so one
// comparison covers both the content and the existence of a file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// setFileTime needs an open file. It is opened for reading, as opening it with WriteOnly would
// empty it.
bool setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// Far in the past, so that a copy stamped with the present time cannot match by chance, and with
// 589 milliseconds, so that a time cut to whole seconds does not match either.
const QDateTime SourceTime(QDate(2011, 3, 14), QTime(9, 26, 53, 589));

// Two names with the same number here are the same file, as long as they lie on one file system. A
// missing file gives 0, so two missing ones would compare equal; the caller makes sure both exist.
ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The inotify instances the process holds open.
int inotifyInstances()
{
    int instances = 0;
    // Each entry here is a link named by a descriptor's number. An inotify descriptor links to a
    // text that is no path, so the link looks broken, and QDir lists broken links only with
    // QDir::System.
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &entry : descriptors.entryList(QDir::System | QDir::Files)) {
        // Filled with zeros and read one byte short, since readlink does not end its result with a
        // zero byte.
        char target[64] = {};
        const ssize_t size = ::readlink(QFile::encodeName(descriptors.filePath(entry)).constData(), target,
                                        sizeof target - 1);
        // The comparison counts as 0 or 1. A descriptor closed since the listing makes readlink
        // return -1 and counts as 0.
        instances += size > 0 && qstrcmp(target, "anon_inode:inotify") == 0;
    }
    return instances;
}

// Hidden files are listed because the marked names of unfinished files begin with a dot. The order
// by name lets the tests compare with a fixed list.
QStringList filesIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The descriptors of this process that still hold a file under path (removed files end in " (deleted)").
int descriptorsOn(const QString &path)
{
    // The link of a removed file still begins with its old path, so the comparison by beginning
    // finds it. It finds longer names with the same beginning as well: "named" also matches
    // "named2".
    int count = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &entry : descriptors.entryList(QDir::System | QDir::Files))
        count += QFile::symLinkTarget(descriptors.filePath(entry)).startsWith(path);
    return count;
}

// Writes content through a ReplacingFile in pieces, as QPdfWriter does, and commits.
bool writeThroughDevice(const QString &target, const QByteArray &content, QString *reason)
{
    // The pieces are 1000 bytes but for the last: 2500 bytes go as 1000, 1000 and 500. The first
    // short write ends the loop and skips the commit, so the object is destroyed uncommitted,
    // which must leave the target alone. reason is set only on failure and must not be null.
    ReplacingFile file(target);
    bool written = file.open(QIODevice::WriteOnly);
    for (int offset = 0; written && offset < content.size(); offset += 1000)
        written = file.write(content.mid(offset, 1000)) == qMin(1000, content.size() - offset);
    written = written && file.commit();
    if (!written)
        *reason = file.errorString();
    return written;
}

QString hostName()
{
    // One byte more than gethostname may fill, so the name ends with a zero even where it had to
    // be cut.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return QString::fromLocal8Bit(host);
}

} // namespace

// Qt Test calls each private slot as a test; a slot with the same name and _data fills its table
// first, and the test then runs once for each row, with a new temporary folder each time. QVERIFY
// and QCOMPARE return from the slot when they fail, so what has to be undone is left to
// destructors and scope guards.
class TestPlatformFiles : public QObject
{
    Q_OBJECT

private slots:
    void copyKeepsTheModificationTimeAndNeverOverwrites()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("Haus.wl2");
        const QString target = dir.filePath("Haus.wl2.bak");
        QVERIFY(writeFile(source, "neu"));
        QVERIFY(setModified(source, SourceTime));

        // The first copy finds no target. It must carry over the source's time, not only its
        // content.
        QVERIFY(FileCopy::copy(source, target));
        QCOMPARE(readFile(target), QByteArray("neu"));
        QCOMPARE(QFileInfo(target).lastModified(), SourceTime);

        // The source changes before the second copy, so that an overwritten target would show: it
        // would read "neuer" in place of "neu".
        QVERIFY(writeFile(source, "neuer"));
        QString reason;
        QVERIFY(!FileCopy::copy(source, target, &reason));
        // The refusal is reported as the system's own text for an existing file, so callers can
        // show it as it is.
        QCOMPARE(reason, SystemError::text(EEXIST));
        QCOMPARE(readFile(target), QByteArray("neu"));
        // Called without a reason, which callers may leave out; a missing source fails all the
        // same.
        QVERIFY(!FileCopy::copy(dir.filePath("fehlt"), dir.filePath("auch")));
    }

    void replacePutsTheCopyInPlace_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("over an existing file") << true;
        QTest::newRow("new file") << false;
    }

    void replacePutsTheCopyInPlace()
    {
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString source = dir.filePath("Haus.wl2.workingcopy");
        const QString target = dir.filePath("Haus.wl2");
        // 200 KiB, far longer than the "alt" it replaces, so a target that was only partly written
        // could not pass the comparison.
        QVERIFY(writeFile(source, QByteArray(200 * 1024, 'x')));
        QVERIFY(setModified(source, SourceTime));
        if (targetExists)
            QVERIFY(writeFile(target, "alt"));

        QVERIFY(FileCopy::replace(source, target));
        QCOMPARE(readFile(target), QByteArray(200 * 1024, 'x'));
        QCOMPARE(QFileInfo(target).lastModified(), SourceTime);
        // Hidden files are asked for too: neither an unfinished copy nor a marked name may remain,
        // and the source stays where it was.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"Haus.wl2", "Haus.wl2.workingcopy"}));
    }

    void failedReplaceLeavesTheTargetAlone_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::newRow("source missing") << "fehlt";
        QTest::newRow("source is a folder") << "ordner";
    }

    void failedReplaceLeavesTheTargetAlone()
    {
        QFETCH(QString, sourceName);
        QTemporaryDir dir;
        // The folder is made for both rows but used as the source in one. The listing at the end
        // asks for files only, so it does not appear there.
        QVERIFY(QDir(dir.path()).mkdir("ordner"));
        const QString target = dir.filePath("Haus.wl2");
        QVERIFY(writeFile(target, "alt"));

        QVERIFY(!FileCopy::replace(dir.filePath(sourceName), target));
        // Both the old content and the lone name count: a replace that fails must neither empty
        // the target nor leave its unfinished copy.
        QCOMPARE(readFile(target), QByteArray("alt"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Haus.wl2"}));
    }

    // A full or failing disk at any write, sync, naming or rename of a copy, a written file or a file written
    // through a device: the target stays as it was, nothing is left beside it, and the reason is the system's.
    // Also where the folder has no unnamed files.
    void failedCallLeavesTheTargetAlone_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("unnamedFiles");
        // Puts the columns in their order and turns the kind of call into an int, as the table has
        // no column type for it; the test casts it back.
        const auto add = [](const char *name, const char *writer, FailingFileSystemCalls::Call call, int error,
                            bool targetExists, bool unnamedFiles) {
            QTest::newRow(name) << QString::fromLatin1(writer) << int(call) << error << targetExists << unnamedFiles;
        };
        add("write, disk full", "copy", FailingFileSystemCalls::Write, ENOSPC, true, true);
        add("write of a new file", "copy", FailingFileSystemCalls::Write, ENOSPC, false, true);
        add("sync, input/output error", "copy", FailingFileSystemCalls::Fsync, EIO, true, true);
        add("rename, input/output error", "copy", FailingFileSystemCalls::Rename, EIO, true, true);
        add("naming the unnamed copy, disk full", "copy", FailingFileSystemCalls::Link, ENOSPC, true, true);
        // A refusal with EACCES is an error to report and not a sign that the folder has no
        // unnamed files, so here the copy must not fall back to a named one.
        add("unnamed file refused", "copy", FailingFileSystemCalls::OpenUnnamed, EACCES, true, true);
        // From here some rows have unnamedFiles false: the same failures then meet a file that has
        // a name in the folder from the start, and that name has to be cleared away.
        add("named copy, write, disk full", "copy", FailingFileSystemCalls::Write, ENOSPC, true, false);
        add("named copy, sync", "copy", FailingFileSystemCalls::Fsync, EIO, true, false);
        add("named copy, rename", "copy", FailingFileSystemCalls::Rename, EIO, false, false);
        add("written file, write, disk full", "write", FailingFileSystemCalls::Write, ENOSPC, true, true);
        add("written file, sync", "write", FailingFileSystemCalls::Fsync, EIO, false, true);
        add("written file, rename", "write", FailingFileSystemCalls::Rename, EIO, true, true);
        add("named written file, write, disk full", "write", FailingFileSystemCalls::Write, ENOSPC, true, false);
        add("device, write, disk full", "device", FailingFileSystemCalls::Write, ENOSPC, true, true);
        add("device, sync", "device", FailingFileSystemCalls::Fsync, EIO, false, true);
        add("named device file, rename", "device", FailingFileSystemCalls::Rename, EIO, true, false);
    }

    void failedCallLeavesTheTargetAlone()
    {
        QFETCH(QString, writer);
        QFETCH(int, call);
        QFETCH(int, error);
        QFETCH(bool, targetExists);
        QFETCH(bool, unnamedFiles);
        QTemporaryDir dir;
        const QString source = dir.filePath("Haus.wl2.workingcopy");
        const QString target = dir.filePath("Haus.wl2");
        // Three buffers' worth, so that a write can fail half-way through.
        const QByteArray content(2500 * 1024, 'x');
        QVERIFY(writeFile(source, content));
        if (targetExists)
            QVERIFY(writeFile(target, "alt"));
        // Holds the source and, in the rows with targetExists, the target. Each failed round must
        // bring the folder back to exactly this list.
        const QStringList before = filesIn(dir);

        // Each round makes the nth call of the chosen kind fail, and the loop ends with the round
        // that makes fewer than n such calls. A kind called three times gives three failing rounds
        // and a fourth that passes, so the test need not know how many calls a writer makes. A
        // failed round must leave the target untouched also because the next round starts from it.
        for (int nth = 1;; ++nth) {
            FailingFileSystemCalls calls(FailingFileSystemCalls::Call(call), nth, error);
            if (!unnamedFiles)
                calls.refuseUnnamedFiles();
            QString reason;
            // The three ways to write share one contract, so they are judged by the same checks
            // below; copy takes the content from source, the other two get it from memory.
            const bool replaced = writer == QLatin1String("copy")    ? FileCopy::replace(source, target, &reason)
                                  : writer == QLatin1String("write") ? FileWrite::replace(target, content, &reason)
                                                                     : writeThroughDevice(target, content, &reason);
            if (!calls.hasFailed()) {
                // If the very first round met no failure, the row would have tested nothing: the
                // writer would never make this kind of call.
                QVERIFY(nth > 1);
                QVERIFY(replaced);
                // Shows that the passing round took the way the row is meant for: one attempt at
                // an unnamed file where the folder has them, none counted where they are refused.
                QCOMPARE(calls.count(FailingFileSystemCalls::OpenUnnamed), unnamedFiles ? 1 : 0);
                break;
            }
            // Syncing the folder is done after the rename, as far as the file system can.
            if (calls.failedOnFolder()) {
                // The new content is already in place here and stays for the rounds that follow.
                // This fits only because the folder is synced last: a later round that failed on
                // the file itself would no longer find "alt".
                QVERIFY(replaced);
                continue;
            }
            // Names the round in the message, as the row's name alone does not tell which call was
            // made to fail.
            QVERIFY2(!replaced, qPrintable(QStringLiteral("call %1").arg(nth)));
            QCOMPARE(reason, SystemError::text(error));
            QCOMPARE(readFile(target), targetExists ? QByteArray("alt") : QByteArray("<missing>"));
            // Compared after every failed round, so a leftover is blamed on the call that caused
            // it and not on a later one.
            QCOMPARE(filesIn(dir), before);
        }
        QCOMPARE(readFile(target), content);
        QCOMPARE(filesIn(dir), QStringList({"Haus.wl2", "Haus.wl2.workingcopy"}));
    }

    // A file system that cannot set modes (FUSE mounts, network shares) still takes every copy and written file,
    // also over an existing one.
    void modesAreSetAsFarAsTheFileSystemCan_data()
    {
        QTest::addColumn<int>("error");
        QTest::newRow("not implemented") << ENOSYS;
        QTest::newRow("not permitted") << EPERM;
        QTest::newRow("not supported") << EOPNOTSUPP;
    }

    void modesAreSetAsFarAsTheFileSystemCan()
    {
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString source = dir.filePath("quelle");
        QVERIFY(writeFile(source, "neu"));
        // One target for each way of writing, each filled with "alt" first, since it is over an
        // existing file that a writer has a mode to keep.
        const QStringList targets = {"kopiert", "geschrieben", "gestreamt"};
        for (const QString &name : targets)
            QVERIFY(writeFile(dir.filePath(name), "alt"));
        // The four writes below make three mode changes between them, which the count confirms, so
        // nth from 1 to 3 refuses each of them once. Were a mode change added to a writer, the
        // count would fail and this bound would have to grow.
        for (int nth = 1; nth <= 3; ++nth) {
            FailingFileSystemCalls calls(FailingFileSystemCalls::ChangeMode, nth, error);
            QString reason;
            QVERIFY2(FileCopy::replace(source, dir.filePath("kopiert"), &reason), qPrintable(reason));
            QVERIFY2(FileWrite::replace(dir.filePath("geschrieben"), "neu", &reason), qPrintable(reason));
            QVERIFY2(writeThroughDevice(dir.filePath("gestreamt"), "neu", &reason), qPrintable(reason));
            // The fourth write goes to a name that does not exist yet.
            QVERIFY2(FileCopy::copy(source, dir.filePath("neu"), &reason), qPrintable(reason));
            QVERIFY(calls.hasFailed());
            QCOMPARE(calls.count(FailingFileSystemCalls::ChangeMode), 3);
            // copy never overwrites, so its target has to go before the next round or that round
            // would fail with an existing file.
            QVERIFY(QFile::remove(dir.filePath("neu")));
        }
        for (const QString &name : targets)
            QCOMPARE(readFile(dir.filePath(name)), QByteArray("neu"));
        // The folder must hold the source and the three targets alone: a refused mode must not
        // leave the unfinished file behind either.
        QCOMPARE(filesIn(dir), QStringList({"geschrieben", "gestreamt", "kopiert", "quelle"}));
    }

    // Where the kernel cannot copy between the two files, at the start or after some blocks, the copy goes on
    // through the buffer from where it stopped; any other failure is the copy's.
    void copyGoesOnThroughTheBufferWhereTheKernelCannotCopy_data()
    {
        QTest::addColumn<int>("nth");
        QTest::addColumn<int>("error");
        // The number is the write call that is refused. 1 refuses the kernel's copying before
        // anything is copied; 2 and 3 refuse it when part of the target is already filled, so the
        // buffer must neither start over nor leave a gap.
        QTest::newRow("not between these file systems") << 1 << EXDEV;
        QTest::newRow("not by this kernel") << 1 << ENOSYS;
        QTest::newRow("not after the first block") << 2 << EINVAL;
        QTest::newRow("not by this file system, last block") << 3 << EOPNOTSUPP;
    }

    void copyGoesOnThroughTheBufferWhereTheKernelCannotCopy()
    {
        QFETCH(int, nth);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString source = dir.filePath("Haus.wl2.workingcopy");
        const QString target = dir.filePath("Haus.wl2");
        QByteArray content(2500 * 1024, Qt::Uninitialized);
        // Byte i is i * 7 / 1024 cut to a char: byte 1024 is 7, and the value changes about every
        // 146 bytes. The largest product is 2,559,999 * 7, about 17.9 million, and fits an int.
        for (int i = 0; i < content.size(); ++i)
            content[i] = char(i * 7 / 1024);
        QVERIFY(writeFile(source, content));
        QVERIFY(writeFile(target, "alt"));
        FailingFileSystemCalls calls(FailingFileSystemCalls::Write, nth, error);
        QVERIFY(FileCopy::replace(source, target));
        // Without this a row could pass untested: had the copy needed fewer than nth write calls,
        // nothing would have been refused.
        QVERIFY(calls.hasFailed());
        QCOMPARE(readFile(target), content);
        QCOMPARE(filesIn(dir), QStringList({"Haus.wl2", "Haus.wl2.workingcopy"}));
    }

    // A new file gets the mode open(..., 0666) gives under the umask, whatever the source's; a replaced file keeps
    // its own.
    void newFilesFollowTheUmaskReplacedOnesKeepTheirMode_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<bool>("unnamedFiles");
        QTest::newRow("022") << 022 << true;
        QTest::newRow("077") << 077 << true;
        QTest::newRow("022, no unnamed files") << 022 << false;
        QTest::newRow("077, no unnamed files") << 077 << false;
    }

    void newFilesFollowTheUmaskReplacedOnesKeepTheirMode()
    {
        QFETCH(int, umask);
        QFETCH(bool, unnamedFiles);
        QTemporaryDir dir;
        const QString source = dir.filePath("quelle");
        QVERIFY(writeFile(source, "neu"));
        // The source's 0600 differs from the 0644 expected under umask 022, so a new file that
        // took over the source's mode would show in that row.
        QVERIFY(::chmod(QFile::encodeName(source).constData(), 0600) == 0);
        const QString replaced = dir.filePath("ersetzt");
        QVERIFY(writeFile(replaced, "alt"));
        // 0640 is neither what the umask gives in any row nor the mode of the source, so it can
        // only remain if the replaced file's own mode was kept.
        QVERIFY(::chmod(QFile::encodeName(replaced).constData(), 0640) == 0);

        // Made without arguments, it fails no call by itself; it is here for refuseUnnamedFiles,
        // after which a file gets its mode in another way.
        FailingFileSystemCalls calls;
        if (!unnamedFiles)
            calls.refuseUnnamedFiles();
        {
            // The block limits the umask to the four writes. It belongs to the whole process, so
            // it has to be back before anything else makes a file.
            const tests::ProcessUmask mask{mode_t(umask)};
            QVERIFY(FileCopy::copy(source, dir.filePath("kopie")));
            QVERIFY(FileCopy::replace(source, dir.filePath("neu")));
            QVERIFY(FileWrite::replace(dir.filePath("geschrieben"), "text"));
            QVERIFY(FileCopy::replace(source, replaced));
        }
        // What open gives for 0666: with umask 022 that is 0644, with 077 it is 0600.
        const mode_t expected = 0666 & ~mode_t(umask);
        for (const char *name : {"kopie", "neu", "geschrieben"})
            QCOMPARE(tests::ProcessUmask::permissionsOf(dir.filePath(name)), expected);
        // Checked together with the content: the mode must be the old file's although the data is
        // new.
        QCOMPARE(tests::ProcessUmask::permissionsOf(replaced), mode_t(0640));
        QCOMPARE(readFile(replaced), QByteArray("neu"));
    }

    // What a writer leaves when it ends before its file is in place goes with the next write of the same target,
    // once the writer has provably ended: it no longer runs here and no longer holds the file's lock. A live
    // writer in another pid namespace, whose pid means nothing here, still holds its lock.
    void sweepRemovesOnlyAbandonedFilesOfTheTarget_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("goes");
        QTest::newRow("ended writer of the target") << "ended" << true;
        QTest::newRow("ended writer of the target, not yet reaped by its parent") << "not reaped" << true;
        QTest::newRow("live writer elsewhere, lock held by another process") << "locked" << false;
        QTest::newRow("live writer of this process") << "running" << false;
        QTest::newRow("ended writer of another target") << "other target" << false;
        QTest::newRow("user file of the marked shape for another name") << "user file" << false;
        QTest::newRow("file of another computer") << "other host" << false;
        QTest::newRow("folder of the target's marked shape") << "folder" << false;
        QTest::newRow("link of the target's marked shape") << "link" << false;
    }

    void sweepRemovesOnlyAbandonedFilesOfTheTarget()
    {
        // goes tells whether the leftover must vanish with the next write; kind chooses how it
        // comes about.
        QFETCH(QString, kind);
        QFETCH(bool, goes);
        QTemporaryDir dir;
        const QString target = dir.filePath("Bericht.pdf");
        QVERIFY(writeFile(dir.filePath("Notizen.txt"), "notizen"));
        // The shape of an unfinished file's name: a dot, the target's name, the mark, the host,
        // the writer's pid and six characters. The pid belongs to a process that has ended, so in
        // the rows that use this name something other than the pid must keep the file.
        const QString marked = QStringLiteral(".Bericht.pdf.werklog-%1-%2-Ab3dEf").arg(hostName()).arg(tests::ChildProcesses::endedPid());
        std::unique_ptr<tests::OtherProcessLock> lock;
        std::unique_ptr<PendingFile> running;
        pid_t zombie = 0;
        // A guard and not a last line, because a failed check returns from the test early and
        // would leave the ended child unreaped. It holds zombie by reference, since the pid is
        // known only later.
        const auto reap = qScopeGuard([&zombie] {
            if (zombie > 0)
                ::waitpid(zombie, nullptr, 0);
        });
        if (kind == QLatin1String("ended") || kind == QLatin1String("not reaped") || kind == QLatin1String("other target")) {
            const QString written = kind == QLatin1String("other target") ? dir.filePath("Notizen.txt") : target;
            // A real writer makes these leftovers, so the name is whatever PendingFile gives and
            // not one spelled out here.
            const pid_t writer = ::fork();
            if (writer == 0) {
                // Lives in the child alone. Leaving through _exit runs no destructor, so the file
                // is not cleared up; the exit status tells the parent whether it was opened and
                // written.
                PendingFile file(written);
                // Ends without cleaning up, as a killed writer would.
                ::_exit(file.open(PendingFile::Named) && file.write("halb", 4) ? 0 : 1);
            }
            siginfo_t ended = {};
            const bool leftUnreaped = kind == QLatin1String("not reaped");
            // With WNOWAIT the child stays a zombie: its pid is still taken although it has ended,
            // so a mere test whether the pid exists would call the writer alive. Without it,
            // waitid reaps the child and the pid is gone.
            QCOMPARE(::waitid(P_PID, id_t(writer), &ended, WEXITED | (leftUnreaped ? WNOWAIT : 0)), 0);
            QVERIFY(ended.si_code == CLD_EXITED && ended.si_status == 0);
            if (leftUnreaped)
                zombie = writer;
        } else if (kind == QLatin1String("locked")) {
            QVERIFY(writeFile(dir.filePath(marked), "halb"));
            // The pid in the name has ended, so the lock alone, held by another process, must save
            // this file.
            lock = std::make_unique<tests::OtherProcessLock>(dir.filePath(marked), 0, 0, tests::OtherProcessLock::FileLock);
            QVERIFY(lock->isHeld());
        } else if (kind == QLatin1String("running")) {
            // Kept open by this process until the test ends, so here both the pid and the writer
            // are alive.
            running = std::make_unique<PendingFile>(target);
            QVERIFY(running->open(PendingFile::Named));
        } else if (kind == QLatin1String("user file")) {
            // "Backup" has six characters like the usual ending, and host and pid fit as well.
            // Only the name in front differs from the target's, so that alone must save the user's
            // file.
            QVERIFY(writeFile(dir.filePath(QStringLiteral(".Notizen.txt.werklog-%1-%2-Backup").arg(hostName()).arg(tests::ChildProcesses::endedPid())),
                              "eigene Sicherung"));
        } else if (kind == QLatin1String("other host")) {
            // Only the host is exchanged. A pid of another computer says nothing here, whether or
            // not it is in use on this one.
            QVERIFY(writeFile(dir.filePath(QString(marked).replace(hostName(), QStringLiteral("anderer-rechner"))), "fremd"));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(marked));
        } else if (kind == QLatin1String("link")) {
            // The link points at the notes, so a sweep that followed it would reach a file of the
            // user's.
            QVERIFY(QFile::link(dir.filePath("Notizen.txt"), dir.filePath(marked)));
        }
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        // The notes and one leftover: proves that the row above did leave something, without which
        // "nothing remains" would mean little.
        QCOMPARE(before.size(), 2);

        // The write itself starts the sweep; nothing else in the test asks for it.
        QVERIFY(FileWrite::replace(target, "ganz"));
        DeferredRemoval::settle();
        // Where the leftover goes only the notes remain of the earlier names; else all of them do.
        // The target is added in both cases, and the list is sorted to match the listing by name.
        QStringList expected = goes ? QStringList{"Notizen.txt"} : before;
        expected << "Bericht.pdf";
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name),
                 expected);
        // In the link's row this also shows that the file behind the link was left alone.
        QCOMPARE(readFile(dir.filePath("Notizen.txt")), QByteArray("notizen"));
        QCOMPARE(readFile(target), QByteArray("ganz"));
    }

    // Target names too long to be kept whole in the marked names of unfinished files (how long that is depends
    // on the computer's name): two that begin alike still give files of shapes of their own, and a write sweeps
    // away only the leftovers of its own target.
    void sweepTellsLongTargetNamesApart_data()
    {
        QTest::addColumn<int>("nameBytes");
        QTest::addColumn<int>("killed");
        QTest::addColumn<int>("written");
        // Linux allows 255 bytes in a name, and the mark with host, pid and ending takes some 20
        // bytes or more. A target of 250 bytes can never carry it whole; at 230 it depends on the
        // lengths of host and pid.
        for (const int bytes : {230, 250}) {
            QTest::addRow("%d bytes, leftover of the target written", bytes) << bytes << 0 << 0;
            QTest::addRow("%d bytes, leftover of the other target", bytes) << bytes << 0 << 1;
            QTest::addRow("%d bytes, leftover of the other target, the other way round", bytes) << bytes << 1 << 0;
        }
    }

    void sweepTellsLongTargetNamesApart()
    {
        // killed and written are indexes into targets: the one whose writer is killed and the one
        // written afterwards.
        QFETCH(int, nameBytes);
        QFETCH(int, killed);
        QFETCH(int, written);
        QTemporaryDir dir;
        // Alike but for their last ten bytes.
        const QString common(nameBytes - 10, QLatin1Char('b'));
        // The endings are ten characters each and differ in one digit near the end, so a name that
        // is simply cut would be the same for both targets.
        const QStringList targets = {dir.filePath(common + QStringLiteral("Haus_1.pdf")),
                                     dir.filePath(common + QStringLiteral("Haus_2.pdf"))};
        // Measured in encoded bytes, as the file system's limit counts bytes and not characters.
        QCOMPARE(QFile::encodeName(QFileInfo(targets.at(0)).fileName()).size(), nameBytes);
        QVERIFY(tests::KilledWriter::run([&] { FileWrite::replace(targets.at(killed), "halb"); }));
        const QStringList left = tests::KilledWriter::leftoversIn(dir.path());
        // Exactly one leftover must exist before the second write, or the comparison after it
        // would prove nothing.
        QCOMPARE(left.size(), 1);

        QVERIFY(FileWrite::replace(targets.at(written), "ganz"));
        DeferredRemoval::settle();
        // Gone when the same target was written, and otherwise the very same name as before.
        QCOMPARE(tests::KilledWriter::leftoversIn(dir.path()), killed == written ? QStringList() : left);
        QCOMPARE(readFile(targets.at(written)), QByteArray("ganz"));
    }

    // A writer killed half-way where the file system has no unnamed files leaves its unfinished file, which the
    // next write of the same target removes, also where the file system takes no locks at all.
    void killedWritersLeaveNothingAfterTheNextWrite_data()
    {
        QTest::addColumn<bool>("device");
        QTest::addColumn<bool>("locks");
        QTest::newRow("whole file") << false << true;
        QTest::newRow("through a device") << true << true;
        QTest::newRow("whole file, no locks (ENOLCK)") << false << false;
    }

    void killedWritersLeaveNothingAfterTheNextWrite()
    {
        QFETCH(bool, device);
        QFETCH(bool, locks);
        tests::FailingFileSystemCalls calls;
        if (!locks) {
            // Both kinds are refused, record locks and locks of the whole file, so that no other
            // kind can stand in and the writer's end has to be told without a lock.
            calls.refuseRecordLocks(ENOLCK);
            calls.refuseWholeFileLocks(ENOLCK);
        }
        QTemporaryDir dir;
        const QString target = dir.filePath("Bericht.pdf");
        QVERIFY(writeFile(target, "alt"));
        QString reason;
        // The answer is empty when all went well; compared with an empty text, any other answer
        // appears in the test's message.
        QCOMPARE(tests::KilledWriter::nextWriteClearsUp(dir.path(), [&] {
                     return device ? writeThroughDevice(target, "ganz", &reason) : FileWrite::replace(target, "ganz");
                 }),
                 QString());
        QCOMPARE(filesIn(dir), QStringList({"Bericht.pdf"}));
        QCOMPARE(readFile(target), QByteArray("ganz"));
    }

    // How an owner file's owner stands: a process of this computer by whether it still runs (the same process,
    // not a later one with its pid), another computer's by how lately it refreshed the file.
    void ownerStanding_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("standing");
        // Lets the rows name the standing by its enumerator while the table stores an int.
        const auto row = [](const char *name, const char *owner, OwnerFile::Standing standing) {
            QTest::newRow(name) << QString::fromLatin1(owner) << int(standing);
        };
        row("no owner file", "", OwnerFile::Standing::Free);
        row("this process", "this", OwnerFile::Standing::Working);
        row("ended process of this computer", "ended", OwnerFile::Standing::Ended);
        row("ended process of this computer, not yet reaped by its parent", "not reaped", OwnerFile::Standing::Ended);
        row("its pid taken by a later process", "later", OwnerFile::Standing::Ended);
        row("a process before the last boot", "reboot", OwnerFile::Standing::Ended);
        row("another computer, refreshed lately", "other", OwnerFile::Standing::Working);
        row("another computer, silent", "silent", OwnerFile::Standing::Silent);
        // Its file's time on the file server tells, never the time it wrote into the file.
        row("another computer whose clock runs hours behind, refreshed lately", "behind", OwnerFile::Standing::Working);
        row("another computer whose clock runs hours ahead, silent", "ahead", OwnerFile::Standing::Silent);
        row("a file that names no owner", "garbage", OwnerFile::Standing::Silent);
    }

    void ownerStanding()
    {
        QFETCH(QString, owner);
        QFETCH(int, standing);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2"));
        // Starts as a true record of this process; each row then changes only what it is about, so
        // nothing else can decide the standing.
        OwnerFile::Owner written = OwnerFile::thisProcess();
        // The unreaped child must stay a zombie until the standing has been asked, also when a
        // check fails before. written is held by reference because its pid is set further down.
        const auto reap = qScopeGuard([&owner, &written] {
            if (owner == QLatin1String("not reaped"))
                ::waitpid(pid_t(written.pid), nullptr, 0);
        });
        if (owner == QLatin1String("ended")) {
            // Only the pid changes; the start time and the boot stay this process's.
            written.pid = pid_t(tests::ChildProcesses::endedPid());
        } else if (owner == QLatin1String("not reaped")) {
            written.pid = pid_t(tests::ChildProcesses::unreapedPid());
            // Read while the child is still a zombie, so pid and start time belong together. Only
            // its having ended is left to tell it from a running process.
            written.processStart = platform::system::LocalProcess::startOf(written.pid);
        } else if (owner == QLatin1String("later")) {
            // This process's pid with another start time: that is how the record of an earlier
            // process looks once its pid has been given to a later one.
            written.processStart -= 1;
        } else if (owner == QLatin1String("reboot")) {
            // Pid and start time still fit this running process, so the boot alone must decide.
            written.bootId = "00000000-0000-0000-0000-000000000000";
        }
        // Another computer's clock and the file server's time of its file, both against this computer's clock.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // For each row first the time written into the file, then the time the file itself bears,
        // in seconds from now. In "behind" the text is three hours old but the file was touched
        // one refresh ago, which counts as working; in "ahead" the text lies three hours in the
        // future but the file is a minute past the limit, which counts as silent.
        const QMap<QString, QPair<qint64, qint64>> otherComputer = {
            {QStringLiteral("other"), {-OwnerFile::RefreshSeconds, -OwnerFile::RefreshSeconds}},
            {QStringLiteral("silent"), {-OwnerFile::StaleAfterSeconds - 60, -OwnerFile::StaleAfterSeconds - 60}},
            {QStringLiteral("behind"), {-3 * 3600, -OwnerFile::RefreshSeconds}},
            {QStringLiteral("ahead"), {3 * 3600, -OwnerFile::StaleAfterSeconds - 60}},
        };
        if (otherComputer.contains(owner)) {
            written.host = QStringLiteral("baubuero-2");
            written.refreshed = now.addSecs(otherComputer[owner].first);
        }
        // The row without an owner writes no file at all. Two stray bytes are a file that names
        // nobody, which must not count as free.
        if (!owner.isEmpty())
            QVERIFY(writeFile(OwnerFile::nameFor(file),
                              owner == QLatin1String("garbage") ? QByteArray("\x01\x02") : OwnerFile::textOf(written)));
        // Set after the writing, since writing the file would give it the present time again.
        if (otherComputer.contains(owner))
            QVERIFY(setModified(OwnerFile::nameFor(file), now.addSecs(otherComputer[owner].second)));
        QCOMPARE(int(OwnerFile::standingOf(OwnerFile::ownerOf(file))), standing);
    }

    // Taking a file makes its owner file, readable for every user whatever the umask; a second taker finds it and
    // leaves it, and the owner file goes with its object, but not once another has taken the file over.
    void ownerFileIsTakenOnce()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2"));
        // Under 077 a new file would get 0600. The 0644 checked below can therefore only come from
        // a mode that is set whatever the umask.
        const tests::ProcessUmask privateUmask(077);
        std::optional<OwnerFile::Owner> other;
        std::unique_ptr<OwnerFile> first = OwnerFile::take(file, &other);
        QVERIFY(first);
        QCOMPARE(tests::ProcessUmask::permissionsOf(OwnerFile::nameFor(file)), mode_t(0644));
        // The second taker gets nothing back, and other tells who has the file: this process,
        // since it took the file itself.
        QVERIFY(!OwnerFile::take(file, &other));
        QVERIFY(other);
        QCOMPARE(other->pid, qint64(::getpid()));
        // Letting the object go removes the owner file; the empty folder shows that nothing
        // unfinished stayed either.
        first.reset();
        QCOMPARE(filesIn(dir), QStringList());

        first = OwnerFile::take(file, &other);
        QVERIFY(first);
        OwnerFile::Owner later = OwnerFile::thisProcess();
        later.host = QStringLiteral("baubuero-2");
        // Written over the held owner file, as if another computer had taken the file over
        // meanwhile.
        QVERIFY(writeFile(OwnerFile::nameFor(file), OwnerFile::textOf(later)));
        first.reset();
        // The object must look at who is named before it removes anything: what it finds now
        // belongs to the other computer.
        QCOMPARE(OwnerFile::ownerOf(file)->host, QStringLiteral("baubuero-2"));
    }

    // The owner file stands while its object lives: gone, naming nobody or an ended process of this computer, it
    // is written anew; one naming another working owner is left as it lies, and that owner told. Only one naming
    // this process goes with the object.
    void ownerFileStandsWhileHeld_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("standsAgain");
        QTest::newRow("removed") << "removed" << true;
        QTest::newRow("names nobody") << "garbage" << true;
        QTest::newRow("names an ended process of this computer") << "ended" << true;
        QTest::newRow("names a running process of this computer") << "running" << false;
        QTest::newRow("names another computer's working owner") << "other" << false;
    }

    void ownerFileStandsWhileHeld()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, standsAgain);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2"));
        const QString name = OwnerFile::nameFor(file);
        std::optional<OwnerFile::Owner> other;
        std::unique_ptr<OwnerFile> owner = OwnerFile::take(file, &other);
        QVERIFY(owner);
        // Process 1 runs as long as the system does, so it stands for another working owner on
        // this computer.
        OwnerFile::Owner another = OwnerFile::ofProcess(1);
        if (meanwhile == QLatin1String("ended")) {
            another = OwnerFile::thisProcess();
            // Host and boot stay this computer's, so the owner can be recognised as ended; on
            // another computer the pid would tell nothing.
            another.pid = tests::ChildProcesses::endedPid();
        } else if (meanwhile == QLatin1String("other")) {
            another = OwnerFile::thisProcess();
            another.host = QStringLiteral("baubuero-2");
        }
        if (meanwhile == QLatin1String("removed"))
            QVERIFY(QFile::remove(name));
        else
            QVERIFY(writeFile(name, meanwhile == QLatin1String("garbage") ? QByteArray() : OwnerFile::textOf(another)));
        // What lies there just before the call, to be compared byte for byte where it must be left
        // alone.
        const QByteArray left = readFile(name);

        // Gives nothing when the owner file is this object's again, and otherwise the owner that
        // was found in its place.
        const std::optional<OwnerFile::Owner> told = owner->stand();
        QCOMPARE(!told, standsAgain);
        if (standsAgain) {
            QCOMPARE(OwnerFile::ownerOf(file)->pid, qint64(::getpid()));
            // The file written anew keeps the time at which the object first took the file; it
            // does not begin a new ownership.
            QCOMPARE(OwnerFile::ownerOf(file)->since, owner->owner().since);
            QCOMPARE(tests::ProcessUmask::permissionsOf(name), mode_t(0644));
        } else {
            QCOMPARE(told->pid, another.pid);
            QCOMPARE(told->host, another.host);
            QCOMPARE(readFile(name), left);
        }
        owner.reset();
        // The destructor removes a file that names this process and leaves one that names another,
        // so in the last two rows the other owner's file is what remains.
        QCOMPARE(filesIn(dir), standsAgain ? QStringList() : QStringList({QFileInfo(name).fileName()}));
    }

    // An owner file removed while its owner lives is written again at once, not only at the next refresh, as often
    // as it is removed.
    void removedOwnerFileStandsAgainAtOnce()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2"));
        const QString name = OwnerFile::nameFor(file);
        std::optional<OwnerFile::Owner> other;
        std::unique_ptr<OwnerFile> owner = OwnerFile::take(file, &other);
        QVERIFY(owner);
        // Three times, because a watch that followed the removed file would see the first removal
        // only; the file written again must be watched too.
        for (int removal = 0; removal < 3; ++removal) {
            QVERIFY(QFile::remove(name));
            // The macro lets events run while it waits, which the answer to the removal may need.
            // The wait ends as soon as the file is there, so ten seconds are only spent when the
            // test fails.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(name), 10000);
            QCOMPARE(OwnerFile::ownerOf(file)->pid, qint64(::getpid()));
            QCOMPARE(OwnerFile::ownerOf(file)->since, owner->owner().since);
        }
        owner.reset();
        QCOMPARE(filesIn(dir), QStringList());
    }

    // The owner files of the process are watched through one inotify instance, whose end would wait for the kernel
    // to drop its watches: owner files let go close none, and the removal of one still held is answered.
    void ownerFilesShareOneWatch()
    {
        QTemporaryDir dir;
        // Counted first, since the process may hold instances already, one of them perhaps from
        // the owner files of an earlier test.
        const int before = inotifyInstances();
        std::vector<std::unique_ptr<OwnerFile>> owners;
        for (const QString &name : {QStringLiteral("A.wl2"), QStringLiteral("B.wl2"), QStringLiteral("C.wl2")}) {
            std::optional<OwnerFile::Owner> other;
            owners.push_back(OwnerFile::take(dir.filePath(name), &other));
            QVERIFY(owners.back());
        }
        const int held = inotifyInstances();
        // At most one more for three owners: with one instance before, 2 is allowed and 4, one for
        // each owner, is not.
        QVERIFY2(held <= before + 1, qPrintable(QStringLiteral("%1 instances, %2 before").arg(held).arg(before)));
        // Lets go of A and B, whose owner files go with them, while C's is still held.
        owners.erase(owners.begin(), owners.begin() + 2);
        // Neither more nor fewer: the instance they shared must still be open for C.
        QCOMPARE(inotifyInstances(), held);
        QCOMPARE(filesIn(dir), QStringList({".C.wl2.werklog-besitzer"}));
        const QString name = OwnerFile::nameFor(dir.filePath(QStringLiteral("C.wl2")));
        // The two watches that ended must not have taken C's along.
        QVERIFY(QFile::remove(name));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(name), 10000);
        owners.clear();
        QCOMPARE(filesIn(dir), QStringList());
    }

    // On a file system that has no hard links and renames no open file, as a network share mounted through FUSE
    // (smbnetfs), files are written whole and put in place, and an owner file stands and goes.
    void writesOnAShareLikeFileSystem_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("new file") << "new";
        QTest::newRow("replacing a file") << "replace";
        QTest::newRow("copy replacing a file") << "copy";
        QTest::newRow("owner file") << "owner";
    }

    void writesOnAShareLikeFileSystem()
    {
        QFETCH(QString, write);
        const tests::ShareLikeMount share;
        if (!share.isMounted())
            QSKIP("FUSE cannot mount here");
        const QString target = share.path() + QStringLiteral("/Haus.wl2");
        // Made on the disk beneath and not through the mount, so the mount has not seen it opened
        // or closed.
        const QString source = share.folderBeneath() + QStringLiteral("/Quelle");
        QVERIFY(writeFile(source, "neu"));
        if (write != QLatin1String("new"))
            QVERIFY(writeFile(target, "alt"));
        QString reason;
        // Taking, standing again and letting go are tried on the mount in turn, as each makes,
        // replaces or removes a file there.
        if (write == QLatin1String("owner")) {
            std::optional<OwnerFile::Owner> other;
            std::unique_ptr<OwnerFile> owner = OwnerFile::take(target, &other, &reason);
            QVERIFY2(owner, qPrintable(reason));
            // The owner file is removed and stand is called directly, so the test does not depend
            // on whether a watch reports anything on such a mount.
            QVERIFY(QFile::remove(OwnerFile::nameFor(target)));
            QVERIFY(!owner->stand());
            QCOMPARE(OwnerFile::ownerOf(target)->pid, qint64(::getpid()));
            owner.reset();
            QVERIFY(!QFileInfo::exists(OwnerFile::nameFor(target)));
            // The owner file lies beside its file, which must not have been touched by any of
            // this.
            QCOMPARE(readFile(target), QByteArray("alt"));
        } else {
            QVERIFY2(write == QLatin1String("copy") ? FileCopy::replace(source, target, &reason)
                                                   : FileWrite::replace(target, "neu", &reason),
                     qPrintable(reason));
            QCOMPARE(readFile(target), QByteArray("neu"));
        }
        // Removed first, as the mount shows the source too and the listing would hold two names.
        QVERIFY(QFile::remove(source));
        // Nothing left beside it.
        QCOMPARE(QDir(share.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Haus.wl2"}));
    }

    // A share that lets go of a file only a moment after its last close (smbnetfs) refuses to open and read it
    // meanwhile: what a process held until just now is locked, read, told, copied and cleared up all the same.
    void fileJustClosedOnAShareIsWaitedFor_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("lock") << "lock";
        QTest::newRow("read check") << "read";
        QTest::newRow("owner file") << "owner";
        QTest::newRow("copy") << "copy";
        QTest::newRow("ended writer's unfinished file") << "unfinished";
    }

    void fileJustClosedOnAShareIsWaitedFor()
    {
        QFETCH(QString, call);
        // More refusals than a single open or read takes.
        const tests::ShareLikeMount share(8, 8);
        if (!share.isMounted())
            QSKIP("FUSE cannot mount here");
        const QString file = share.path() + QStringLiteral("/Haus.wl2");
        const QString unfinished = share.path()
                                   + QStringLiteral("/.Haus.wl2.werklog-%1-%2-Ab3dEf")
                                         .arg(hostName())
                                         .arg(tests::ChildProcesses::endedPid());
        // Written through the share: closed just now.
        QVERIFY(writeFile(file, "Haus"));
        // It names this process, so whoever reads it must find a working owner once the share lets
        // the file be read.
        QVERIFY(writeFile(OwnerFile::nameFor(file), OwnerFile::textOf(OwnerFile::thisProcess())));
        QVERIFY(writeFile(unfinished, "halb"));
        if (call == QLatin1String("lock")) {
            // Held is asked for expressly: a lock that gave up at the first EBUSY would have
            // another state.
            const FileLock lock(file);
            QCOMPARE(lock.state(), FileLock::Held);
        } else if (call == QLatin1String("read")) {
            // 0 stands for a file that could be read; the refusals met on the way must not come
            // out as its error.
            QCOMPARE(FileReadCheck::errorReading(file), 0);
        } else if (call == QLatin1String("owner")) {
            QCOMPARE(OwnerFile::ownerOf(file)->pid, qint64(::getpid()));
        } else if (call == QLatin1String("copy")) {
            // Copied to the disk beneath, so that reading the copy for the comparison meets no
            // refusals of its own.
            const QString copy = share.folderBeneath() + QStringLiteral("/Kopie.wl2");
            QString reason;
            QVERIFY2(FileCopy::copy(file, copy, &reason), qPrintable(reason));
            QCOMPARE(readFile(copy), QByteArray("Haus"));
        } else {
            // The sweep has to open the unfinished file to learn whether its writer holds a lock,
            // and that open is refused at first. It must wait, not take the refusal for a live
            // writer.
            UnfinishedFiles::removeAbandonedIn(share.path());
            platform::files::DeferredRemoval::settle();
            QVERIFY(!QFileInfo::exists(unfinished));
        }
    }

    // What ended writers of this computer left in a folder goes, whatever file it was for: unfinished files and
    // owner files of processes that no longer run. A running writer's, another computer's and an unplaced
    // backup, which the next open of its file puts in place, stay.
    void leftoversOfEndedWritersGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("unfinished file of an ended writer") << ".Anbau.wl2.werklog-%1-%2-Ab3dEf" << "ended" << true;
        QTest::newRow("unfinished owner file of an ended writer")
            << "..Anbau.wl2.werklog-besitzer.werklog-%1-%2-Ab3dEf" << "ended" << true;
        // No lock is held on this file, so the running pid alone must keep it.
        QTest::newRow("unfinished file of a running writer") << ".Anbau.wl2.werklog-%1-%2-Ab3dEf" << "running" << false;
        QTest::newRow("unfinished file of another computer") << ".Anbau.wl2.werklog-baubuero-2-%2-Ab3dEf" << "ended"
                                                             << false;
        QTest::newRow("unplaced backup of an ended writer")
            << ".Anbau.wl2.bak.werklog-%1-%2-Ab3dEf" << "ended" << false;
        // Five characters at the end in place of six: close to the shape, but not a name the
        // writers give.
        QTest::newRow("another file of that shape") << ".Anbau.wl2.werklog-%1-%2-Ab3dE" << "ended" << false;
        QTest::newRow("owner file of an ended process") << ".Anbau.wl2.werklog-besitzer" << "ended" << true;
        QTest::newRow("owner file of a running process") << ".Anbau.wl2.werklog-besitzer" << "running" << false;
        QTest::newRow("owner file of another computer") << ".Anbau.wl2.werklog-besitzer" << "other" << false;
    }

    void leftoversOfEndedWritersGo()
    {
        QFETCH(QString, name);
        QFETCH(QString, writer);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        // The parent process is one that surely runs and is not this process, so the file is not
        // spared merely because it is the test's own.
        const qint64 pid = writer == QLatin1String("running") ? qint64(::getppid()) : tests::ChildProcesses::endedPid();
        // Filled with replace and not with arg: arg fills the lowest number it finds, so in the
        // row without %1 the host's name would land in the place of the pid.
        const QString path = dir.filePath(
            QString(name).replace(QLatin1String("%1"), hostName()).replace(QLatin1String("%2"), QString::number(pid)));
        OwnerFile::Owner owner = OwnerFile::thisProcess();
        owner.pid = pid;
        // Belongs to the same pid, so a running owner is recognised as the same process and not as
        // a later one with its number.
        owner.processStart = platform::system::LocalProcess::startOf(pid);
        if (writer == QLatin1String("other"))
            owner.host = QStringLiteral("baubuero-2");
        // Only names ending in "besitzer" get an owner's text. The unfinished owner file ends in
        // six characters, gets "x" like the others, and must go by its name.
        QVERIFY(writeFile(path, path.endsWith(QLatin1String("besitzer")) ? OwnerFile::textOf(owner) : QByteArray("x")));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Haus.wl2")), "Haus"));

        // Two sweeps share the work: this one judges by the names of unfinished files, the next
        // one by what the owner files say. A row is right only if neither removes what should
        // stay.
        UnfinishedFiles::removeAbandonedIn(dir.path());
        OwnerFile::removeEndedIn(dir.path());
        platform::files::DeferredRemoval::settle();
        QCOMPARE(filesIn(dir).contains(QFileInfo(path).fileName()), !removed);
        // The diary itself has no marked name and must outlive both sweeps in every row.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Haus.wl2"))));
    }

    void linkCopiesNothingWhereTheFileSystemAllows_data()
    {
        QTest::addColumn<int>("linkError");
        QTest::newRow("hard links allowed") << 0;
        QTest::newRow("no hard links on this file system") << EPERM;
        QTest::newRow("too many links") << EMLINK;
    }

    void linkCopiesNothingWhereTheFileSystemAllows()
    {
        QFETCH(int, linkError);
        QTemporaryDir dir;
        const QString source = dir.filePath("Haus.wl2");
        const QString target = dir.filePath("Haus.wl2.bak");
        QVERIFY(writeFile(source, "stand"));
        QVERIFY(setModified(source, SourceTime));

        // In the row without an error, CallKinds takes the place of a real kind of call, so links
        // go through. In the others the first link is refused and the content has to be copied.
        FailingFileSystemCalls calls(linkError ? FailingFileSystemCalls::Link : FailingFileSystemCalls::CallKinds,
                                     1, linkError);
        QVERIFY(FileCopy::linkOrReplace(source, target));
        QCOMPARE(readFile(target), QByteArray("stand"));
        QCOMPARE(QFileInfo(target).lastModified(), SourceTime);
        // Tells the two ways apart: a link writes no data, and the five bytes of the copy take a
        // single write.
        QCOMPARE(calls.count(FailingFileSystemCalls::Write), linkError ? 1 : 0);
        // One inode for both names if the link was made, two if the content was copied.
        QCOMPARE(inodeOf(target) == inodeOf(source), linkError == 0);

        // The file itself is only ever replaced, so the second name keeps the old content.
        QVERIFY(writeFile(dir.filePath("neu"), "neuer stand"));
        // Puts a new file under the source's name. Writing into the old one would change the
        // backup as well, since a link shares its content.
        QVERIFY(FileCopy::replace(dir.filePath("neu"), source));
        QCOMPARE(readFile(target), QByteArray("stand"));
        QCOMPARE(filesIn(dir), QStringList({"Haus.wl2", "Haus.wl2.bak", "neu"}));
    }

    void writabilityCanBeAnsweredByTests()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("Haus.wl2");
        QVERIFY(writeFile(file, "x"));
        QVERIFY(Writability::isWritable(file));
        // An empty path counts as not writable, and so does a missing file; neither is an error.
        QVERIFY(!Writability::isWritable(QString()));
        QVERIFY(!Writability::isWritable(dir.filePath("fehlt")));

        // The installed check turns the usual answer round: the diary's file is refused although
        // it can be written. install hands back the check that was in place before.
        const Writability::Check previous = Writability::install([](const QString &path) {
            return !path.endsWith(QLatin1String(".wl2"));
        });
        // Empty, as no test has installed one; the usual answer comes from the system.
        QVERIFY(!previous);
        QVERIFY(!Writability::isWritable(file));
        // The installed check would say yes here, as an empty path does not end in .wl2. The empty
        // path must be refused before the check is asked.
        QVERIFY(!Writability::isWritable(QString()));
        // An empty check brings the usual answer back; without this the tests that follow would be
        // given the installed one.
        Writability::install(Writability::Check());
        QVERIFY(Writability::isWritable(file));
    }

    void sideFilesWaitForTheHoldAndKeepTheirOrder()
    {
        QMutex mutex;
        QStringList written;
        // Makes a job that notes its name and, if it ran on this thread, " here" as well, so the
        // list shows both the order and the thread.
        const auto write = [&](const QString &name) {
            // The name is copied, since the job runs after this call has returned; the list and
            // the mutex are taken by reference and must outlive all jobs. On the worker the waits
            // are 700, 100, 1400, 800 and 700 microseconds for a, bbb, cc, dddd and e, so jobs run
            // side by side would put bbb before a.
            return [&, name] {
                // Worker writes take their time unevenly, and none overtakes another.
                if (QThread::currentThread() != thread())
                    QThread::usleep(name.size() * 700 % 2000);
                const QMutexLocker locked(&mutex);
                written << name + (QThread::currentThread() == thread() ? QStringLiteral(" here") : QString());
            };
        };
        std::optional<DeferredSideFiles::Hold> held(std::in_place);
        DeferredSideFiles::add(write(QStringLiteral("held")));
        // Gives a job that did not respect the hold the chance to run, so the empty list means
        // something.
        QCoreApplication::processEvents();
        QVERIFY(written.isEmpty());
        // The end of the hold sets the waiting job free; it then runs on this thread, for which
        // the macro below lets events run.
        held.reset();
        QTRY_COMPARE(written, QStringList{QStringLiteral("held here")});

        QStringList expected;
        for (const QString &name : {"a", "bbb", "cc", "dddd", "e"}) {
            DeferredSideFiles::addOnWorker(write(name));
            expected << name;
        }
        DeferredSideFiles::add(write(QStringLiteral("last")));
        // Needed before the list is read without the mutex, and before the locals the jobs refer
        // to end.
        DeferredSideFiles::settle();
        // The writes of this thread come at once; those of the worker all before settle returns.
        QCOMPARE(written.takeFirst(), QStringLiteral("held here"));
        // Five jobs of the worker and one of this thread, with "held here" already taken out.
        QCOMPARE(written.size(), expected.size() + 1);
        // Its place among the worker's jobs is left open, as the two threads keep no common order;
        // it is counted and taken out before the order is compared.
        QCOMPARE(written.count(QStringLiteral("last here")), 1);
        written.removeAll(QStringLiteral("last here"));
        QCOMPARE(written, expected);
    }

    void generationsMoveOneUp()
    {
        QTemporaryDir dir;
        // shift knows files only by number and asks this for the name: 3 gives g3.
        const auto name = [&dir](int generation) { return dir.filePath(QStringLiteral("g%1").arg(generation)); };
        // Generation 2 is missing: the others still move, and nothing takes its place.
        for (int generation : {1, 3, 4})
            QVERIFY(writeFile(name(generation), QByteArray::number(generation)));

        // Shifts 1 to 4 by one: 3 moves to 4, over the old 4, and 1 moves to 2. There is no 2 to
        // move, so 3 is empty afterwards and not an error.
        QVERIFY(FileGenerations::shift(name, 1, 4));

        QVERIFY(!QFile::exists(name(1)));
        QCOMPARE(readFile(name(2)), QByteArray("1"));
        QVERIFY(!QFile::exists(name(3)));
        QCOMPARE(readFile(name(4)), QByteArray("3"));
    }

    void removalTakesTheNameAtOnceAndFreesTheFileLater_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("error");
        QTest::newRow("file") << "file" << true << 0;
        QTest::newRow("link: the file it names stays") << "link" << true << 0;
        QTest::newRow("unreadable file") << "unreadable" << true << 0;
        QTest::newRow("missing") << "missing" << false << ENOENT;
        QTest::newRow("folder") << "folder" << false << EISDIR;
    }

    void removalTakesTheNameAtOnceAndFreesTheFileLater()
    {
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString named = dir.filePath(QStringLiteral("named"));
        const QString other = dir.filePath(QStringLiteral("other"));
        QVERIFY(writeFile(other, "other"));
        // One mebibyte, so there is content to free and not only a name to take away.
        if (kind == QLatin1String("file") || kind == QLatin1String("unreadable"))
            QVERIFY(writeFile(named, QByteArray(1 << 20, 'x')));
        // With only the right to write it cannot be opened for reading by an ordinary user; the
        // removal must succeed all the same, since taking a name away needs rights on the folder
        // and not on the file.
        if (kind == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(named, QFile::WriteOwner));
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(other, named));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(named));

        // Cleared so that the value compared below comes from this call and not from an earlier
        // one.
        errno = 0;
        QCOMPARE(DeferredRemoval::remove(named), removed);
        if (!removed)
            QCOMPARE(errno, error);
        // Asked before settle: the name must be gone when remove returns, even if the content is
        // freed later. Only the folder, which is refused, still stands.
        QCOMPARE(QFileInfo::exists(named), kind == QLatin1String("folder"));
        DeferredRemoval::settle();
        // A descriptor still open on a removed file would keep its space in use, so after settle
        // none may be left.
        QCOMPARE(descriptorsOn(named), 0);
        // In the link's row this is the file the link named; only the link may go.
        QCOMPARE(readFile(other), QByteArray("other"));
    }

    void failedMoveStopsTheShiftWithoutLosingAGeneration_data()
    {
        QTest::addColumn<int>("nth");
        QTest::addColumn<QByteArrayList>("left"); // generations 1 to 5 afterwards, "" for missing
        // The moves run from the oldest down, after generation 4 has made room: 3 to 4, 2 to 3, 1
        // to 2. If the first fails, only 4 is lost; if the second fails, 3 already lies at 4 and
        // place 3 is empty; if the last fails, 1 keeps its place. Starting with 1 would overwrite
        // 2 before it had moved.
        QTest::newRow("first move") << 1 << QByteArrayList({"1", "2", "3", "", ""});
        QTest::newRow("second move") << 2 << QByteArrayList({"1", "2", "", "3", ""});
        QTest::newRow("last move") << 3 << QByteArrayList({"1", "", "2", "3", ""});
    }

    void failedMoveStopsTheShiftWithoutLosingAGeneration()
    {
        QFETCH(int, nth);
        QFETCH(QByteArrayList, left);
        QTemporaryDir dir;
        const auto name = [&dir](int generation) { return dir.filePath(QStringLiteral("g%1").arg(generation)); };
        for (int generation : {1, 2, 3, 4})
            QVERIFY(writeFile(name(generation), QByteArray::number(generation)));

        // Each move is one rename, so nth is the number of the move that fails.
        FailingFileSystemCalls calls(FailingFileSystemCalls::Rename, nth, EIO);
        QString reason;
        QVERIFY(!FileGenerations::shift(name, 1, 4, &reason));
        QCOMPARE(reason, SystemError::text(EIO));
        // Goes one beyond the last generation, so a 4 pushed on to 5 would show.
        for (int generation = 1; generation <= 5; ++generation) {
            const QByteArray expected = left.at(generation - 1);
            QCOMPARE(readFile(name(generation)), expected.isEmpty() ? QByteArray("<missing>") : expected);
        }
    }

    void locksOfOtherProcessesAreSeen_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("length");
        // The length 0 means to the end of the file and beyond, however far it grows.
        QTest::newRow("whole file") << qint64(0) << qint64(0);
        // SQLite's lock bytes lie at 1 GiB, far beyond the end of a small database.
        QTest::newRow("byte beyond the end") << qint64(0x40000000) << qint64(1);
    }

    void locksOfOtherProcessesAreSeen()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, length);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("db.workingcopy"));
        QVERIFY(writeFile(file, "data"));
        // Asked once before there is a lock, so the answer further down is known to come from the
        // other process.
        QVERIFY(!FileLocks::lockedByOtherProcess(file));
        {
            // The block ends the child and with it the lock, after which the file must be free
            // again.
            const tests::OtherProcessLock lock(file, off_t(start), off_t(length));
            QVERIFY(lock.isHeld());
            QVERIFY(FileLocks::lockedByOtherProcess(file));
        }
        QVERIFY(!FileLocks::lockedByOtherProcess(file));
        // A file that is not there is locked by nobody; the question must not fail on it.
        QVERIFY(!FileLocks::lockedByOtherProcess(dir.filePath(QStringLiteral("missing"))));
    }

    // The lock this process keeps on a file (the diary's on its working copy) is found by every other process,
    // also where the file system takes no record locks, and kept while other descriptors of the file close, as
    // SQLite's and copies' do.
    void fileLockIsSeenFromOtherProcesses_data()
    {
        QTest::addColumn<int>("recordLockError");
        QTest::newRow("record locks") << 0;
        QTest::newRow("no record locks (ENOLCK)") << ENOLCK;
        QTest::newRow("no record locks (EINVAL)") << EINVAL;
    }

    void fileLockIsSeenFromOtherProcesses()
    {
        QFETCH(int, recordLockError);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2.workingcopy"));
        QVERIFY(writeFile(file, "data"));
        FailingFileSystemCalls calls;
        if (recordLockError)
            calls.refuseRecordLocks(recordLockError);
        // In a process of its own, as another diary asks.
        const auto inOtherProcess = [](const std::function<bool()> &question) {
            const pid_t child = ::fork();
            if (child == 0)
                ::_exit(question() ? 1 : 0);
            int status = 0;
            return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 1;
        };
        // Both questions open the file anew in the child. Asked in this process they would tell
        // nothing, since its own record locks never stand in its way.
        const auto lockedElsewhere = [&file] { return FileLocks::lockedByOtherProcess(file); };
        const auto lockTaken = [&file] { return FileLock(file).state() == FileLock::Held; };

        auto lock = std::make_unique<FileLock>(file);
        QCOMPARE(lock->state(), FileLock::Held);
        // Without record locks the lock must still be held, by other means, and say that record
        // locks do not work here.
        QCOMPARE(lock->recordLocksWork(), recordLockError == 0);
        QVERIFY(lock->isOn(file));
        ::close(::open(QFile::encodeName(file).constData(), O_RDONLY));
        // Asked after another descriptor of the file was opened and closed above. An ordinary
        // record lock ends when its process closes any descriptor of the file, so the lock has to
        // be one that survives this.
        QVERIFY(inOtherProcess(lockedElsewhere));
        QVERIFY(!inOtherProcess(lockTaken));
        // The lock ends with its object; from here others must find the file free and be able to
        // lock it themselves.
        lock.reset();
        QVERIFY(!inOtherProcess(lockedElsewhere));
        QVERIFY(inOtherProcess(lockTaken));
    }

    void ownLocksAreNotOthers()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("own"));
        QVERIFY(writeFile(file, "data"));
        // Opened for writing as well, as a write lock needs a descriptor that can write.
        const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDWR);
        QVERIFY(descriptor >= 0);
        // Start and length stay 0, which is the whole file and whatever is added to it.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_SETLK returns at once where the lock cannot be had, so the test cannot hang here.
        QCOMPARE(::fcntl(descriptor, F_SETLK, &lock), 0);
        // Asked while the descriptor is open: closing it would drop the lock, and the answer would
        // be no for the wrong reason.
        QVERIFY(!FileLocks::lockedByOtherProcess(file));
        ::close(descriptor);
    }
};

WL_TEST_MAIN(TestPlatformFiles)
#include "tst_platform_files.moc"
