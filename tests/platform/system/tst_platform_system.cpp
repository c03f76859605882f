#include "platform/system/privatetempfolder.h"
#include "platform/system/systemclock.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

using platform::system::PrivateTempFolder;
using platform::system::SystemClock;

namespace {

struct FolderState {
    bool isFolder = false;
    bool isLink = false;
    uid_t owner = 0;
    int mode = 0;
};

FolderState stateOf(const QString &path)
{
    FolderState state;
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
        state.isFolder = S_ISDIR(info.st_mode);
        state.isLink = S_ISLNK(info.st_mode);
        state.owner = info.st_uid;
        state.mode = int(info.st_mode & 07777);
    }
    return state;
}

void verifyPrivate(const QString &path)
{
    const FolderState state = stateOf(path);
    QVERIFY2(state.isFolder, qPrintable(path));
    QCOMPARE(state.owner, ::geteuid());
    QCOMPARE(state.mode, 0700);
}

} // namespace

class TestPlatformSystem : public QObject
{
    Q_OBJECT

private slots:
    void tickCountIsMillisecondsSinceBoot()
    {
        QElapsedTimer timer;
        timer.start();
        const quint64 first = SystemClock::tickCount();
        // The monotonic clock also starts at boot but stops during suspend, so it can only be behind.
        QVERIFY(first + 1 >= quint64(timer.msecsSinceReference()));
        QThread::msleep(40);
        const quint64 second = SystemClock::tickCount();
        QVERIFY2(second - first >= 39 && second - first < 5000, qPrintable(QString::number(second - first)));
    }

    void folderIsMadePrivateUnderTheTempPath()
    {
        const QString path = PrivateTempFolder::path();
        QCOMPARE(QFileInfo(path).absolutePath(), QDir::tempPath());
        verifyPrivate(path);
        QCOMPARE(PrivateTempFolder::path(), path);
    }

    void ownFolderWithWiderModeIsNarrowed()
    {
        const QString path = PrivateTempFolder::path();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
        QCOMPARE(PrivateTempFolder::path(), path);
        verifyPrivate(path);
    }

    void foreignNameIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("symbolic link to a folder") << "link";
        QTest::newRow("plain file") << "file";
        QTest::newRow("folder of another user") << "foreign";
    }

    void foreignNameIsLeftAlone()
    {
        QFETCH(QString, kind);
        const QString preferred = PrivateTempFolder::path();
        QVERIFY(QDir(preferred).removeRecursively());
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());

        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere.path(), preferred));
        } else if (kind == QLatin1String("file")) {
            QFile file(preferred);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(QDir().mkdir(preferred));
            QVERIFY(::chown(QFile::encodeName(preferred).constData(), 65534, 65534) == 0);
            QVERIFY(::chmod(QFile::encodeName(preferred).constData(), 0777) == 0);
        }

        const QString used = PrivateTempFolder::path();
        QVERIFY(used != preferred);
        QVERIFY(used.startsWith(QDir::tempPath() + QLatin1Char('/')));
        verifyPrivate(used);
        QCOMPARE(PrivateTempFolder::path(), used);
        if (kind == QLatin1String("link"))
            QCOMPARE(stateOf(preferred).isLink, true);
        if (kind == QLatin1String("foreign"))
            QCOMPARE(stateOf(preferred).mode, 0777);

        QFile::remove(preferred);
        QDir(preferred).removeRecursively();
        QCOMPARE(PrivateTempFolder::path(), preferred);
        verifyPrivate(preferred);
    }
};

WL_TEST_MAIN(TestPlatformSystem)
#include "tst_platform_system.moc"
