#include "diary/app/vlxmainwindow.h"
#include "diary/document/projectbackups.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/system/privatetempfolder.h"
#include "platform/ui/dialogprovider.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/platform/files/bindfsmount.h"
#include "tests/platform/files/failingfilesystemcalls.h"
#include "tests/platform/files/sambashare.h"
#include "tests/support/testenvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace projectfiles;
using platform::files::DeferredSideFiles;
using platform::system::PrivateTempFolder;

namespace {

// Saves in place killed so often in each kind of folder, whose backups are counted after every kill, in so many
// lanes side by side.
const int KillsPerFolderKind = 102;
const int LanesPerFolderKind = 3;

// Each kind of writer runs in two lanes, one where the folders have unnamed files and one where they have not,
// so that killed writers also leave named unfinished files behind; the saves also on a FUSE mount (bindfs) and
// on a Samba share mounted through smbnetfs, which have no unnamed files, where they can be mounted.
const int PlainLanes = 6;
const int Kills = 204;
const int KillWindowMs = 150;

// What a loop tells the test through its log, a line per event: "S <session folder>" once it runs,
// "R <round> <file written>" after each completed round, anything else when something went wrong.
void tell(int channel, const QByteArray &line)
{
    const QByteArray text = line + '\n';
    if (::write(channel, text.constData(), size_t(text.size())) != text.size())
        ::_exit(5);
}

[[noreturn]] void failIn(int channel, const QByteArray &what)
{
    tell(channel, "F " + what);
    ::_exit(4);
}

// In the child nobody answers a box: it is told to the test, and the child ends. Only the box that tells what a
// killed loop left is read and gone on from, as a user does.
class BoxesEndTheChild : public platform::ui::DialogProvider
{
public:
    explicit BoxesEndTheChild(int channel) : m_channel(channel) { install(this); }

    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &request) override
    {
        if (request.title == QStringLiteral("Wiederhergestellte Änderungen")) {
            platform::ui::MessageAnswer read;
            read.button = QMessageBox::Ok;
            return read;
        }
        end(request.title + QStringLiteral(": ") + request.text);
    }
    QWidget *notice(const platform::ui::MessageRequest &request) override { end(request.text); }
    platform::ui::FileAnswer file(const platform::ui::FileRequest &request) override { end(request.caption); }
    int exec(QDialog *) override { end(QStringLiteral("dialog")); }

private:
    [[noreturn]] void end(const QString &what)
    {
        tell(m_channel, "B " + what.toUtf8().replace('\n', ' '));
        ::_exit(3);
    }

    int m_channel;
};

const QString RoundField = QStringLiteral("progress");

// The round of the save loop that the first report of a file holds; -1 when it cannot be read.
int roundIn(const QString &path)
{
    const ProjectFileReader reader(path);
    const QVariant round = reader.value(QStringLiteral("SELECT %1 FROM entry ORDER BY id LIMIT 1").arg(RoundField));
    return round.isValid() ? round.toInt() : -1;
}

// The other of the two files a save-as loop alternates between.
QString otherFileOf(const QString &file)
{
    const QFileInfo info(file);
    return info.dir().filePath(info.fileName() == QLatin1String("A.wl2") ? QStringLiteral("B.wl2")
                                                                          : QStringLiteral("A.wl2"));
}

QString dropboxCopyOf(const QString &file)
{
    return QFileInfo(file).dir().filePath(QStringLiteral("Dropbox/") + QFileInfo(file).fileName());
}

// Writes the next round into the first report and saves, in place or as the other file, until `rounds` are
// done (none: until it is killed).
[[noreturn]] void runSaveLoop(const QString &file, bool saveAs, int rounds, int channel)
{
    VLXDocument document;
    if (!document.openDocument(file))
        failIn(channel, "open failed");
    tell(channel, "S " + QFile::encodeName(PrivateTempFolder::sessionPath()));
    for (int round = document.modelEntryAll()->value(0, RoundField).toInt() + 1, done = 0; rounds == 0 || done < rounds;
         ++round, ++done) {
        // The model the loop works on is made again by every save.
        VLXAllEntryTableModel *reports = document.modelEntryAll();
        if (!reports->setValue(0, RoundField, QString::number(round)) || !reports->submitAllLogged())
            failIn(channel, "report not changed");
        const QString target = saveAs ? otherFileOf(document.filepath()) : QString();
        if (document.saveDocument(target) != 0)
            failIn(channel, "save failed");
        tell(channel, "R " + QByteArray::number(round) + ' ' + QFile::encodeName(document.filepath()));
    }
    // As the program's end writes what its saves left for later.
    DeferredSideFiles::settle();
    ::_exit(0);
}

// Copies the file into its Dropbox folder and back over itself with backups, as the synchronisation does.
[[noreturn]] void runSyncLoop(VLXMainWindow &window, const QString &file, int rounds, int channel)
{
    tell(channel, "S " + QFile::encodeName(PrivateTempFolder::sessionPath()));
    const QString dropboxCopy = dropboxCopyOf(file);
    for (int round = 1; rounds == 0 || round <= rounds; ++round) {
        if (window.copyDocumentToDropbox(file, dropboxCopy) != 0 || window.copyDocumentWithBackups(dropboxCopy, file) != 0)
            failIn(channel, "copy failed");
        tell(channel, "R " + QByteArray::number(round) + ' ' + QFile::encodeName(file));
    }
    DeferredSideFiles::settle();
    ::_exit(0);
}

// Forks the loops on request. Forked at the start of the test, before the test's own work has grown the
// process, so that every loop starts from a small process with its application made, without loading the
// program again; the starter of the synchronisation's copies also makes the main window they belong to, without
// a document. It tells its temporary folder, then reads "<mode> <unnamed files> <rounds> <file>" lines, answers
// each with the pid of a new process and lets ended ones go at once.
class LoopStarter
{
public:
    explicit LoopStarter(bool withWindow)
    {
        int sockets[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0)
            ::_exit(6);
        if (::fork() == 0) {
            ::close(sockets[0]);
            serve(sockets[1], withWindow);
        }
        ::close(sockets[1]);
        m_socket = sockets[0];
        m_session = QFile::decodeName(readLine());
    }

    // Starts a loop on file; its lines go to its log. Its pid.
    pid_t start(const QByteArray &mode, bool unnamedFiles, int rounds, const QString &file)
    {
        QFile::remove(logOf(file));
        const QByteArray request = mode + ' ' + (unnamedFiles ? "1" : "0") + ' ' + QByteArray::number(rounds) + ' '
                                   + QFile::encodeName(file) + '\n';
        if (::write(m_socket, request.constData(), size_t(request.size())) != request.size())
            return -1;
        const QByteArray answer = readLine();
        return answer.isEmpty() ? -1 : pid_t(answer.toLongLong());
    }

    // Kept on the local disk, beside the test's temporary files: a share may take no appending writes.
    static QString logOf(const QString &file)
    {
        const QByteArray name = QCryptographicHash::hash(QFile::encodeName(file), QCryptographicHash::Md5).toHex();
        return QDir::temp().filePath(QStringLiteral("loop-%1.log").arg(QString::fromLatin1(name)));
    }
    // The starter's own temporary folder, which stays while it runs.
    QString session() const { return m_session; }

private:
    QByteArray readLine()
    {
        QByteArray line;
        char byte = 0;
        while (::read(m_socket, &byte, 1) == 1 && byte != '\n')
            line += byte;
        return line;
    }

    [[noreturn]] static void serve(int socket, bool withWindow)
    {
        ::signal(SIGCHLD, SIG_IGN);
        int argc = 1;
        char name[] = "loops";
        char *argv[] = {name, nullptr};
        QApplication app(argc, argv);
        setUpDiaryApplication();
        std::unique_ptr<VLXMainWindow> window;
        if (withWindow) {
            window = std::make_unique<VLXMainWindow>();
            window->closeDocument(false);
        }
        FILE *requests = ::fdopen(socket, "r+");
        std::fprintf(requests, "%s\n", QFile::encodeName(PrivateTempFolder::sessionPath()).constData());
        std::fflush(requests);
        char line[4096];
        while (std::fgets(line, sizeof line, requests)) {
            const QList<QByteArray> request = QByteArray(line).trimmed().split(' ');
            const pid_t loop = ::fork();
            if (loop == 0)
                run(window.get(), request.at(0), request.at(1) == "1", request.at(2).toInt(),
                    QFile::decodeName(request.mid(3).join(' ')));
            std::fprintf(requests, "%d\n", int(loop));
            std::fflush(requests);
        }
        ::_exit(0);
    }

    [[noreturn]] static void run(VLXMainWindow *window, const QByteArray &mode, bool unnamedFiles, int rounds,
                                 const QString &file)
    {
        const int log = ::open(QFile::encodeName(logOf(file)).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (mode == "start") {
            tell(log, "S " + QFile::encodeName(PrivateTempFolder::sessionPath()));
            ::_exit(0);
        }
        BoxesEndTheChild boxes(log);
        tests::FailingFileSystemCalls calls;
        if (!unnamedFiles)
            calls.refuseUnnamedFiles();
        if (window)
            runSyncLoop(*window, file, rounds, log);
        runSaveLoop(file, mode == "saveas", rounds, log);
    }

    int m_socket = -1;
    QString m_session;
};

} // namespace

// One project with its writer loop, of which several run side by side.
struct Lane {
    QByteArray mode;
    bool unnamedFiles = true;
    QString folder;
    QString file;         // what the next loop opens or copies
    QString lastWritten;  // by the last completed round
    pid_t loop = 0;
    QString session;
    int killAfter = 0;    // completed rounds of this run before the kill moment starts to count
    qint64 killAt = -1;   // ms on the lane's clock from then; 0 once killed
    QElapsedTimer clock;
    int runRounds = 0;
    int completed = 0;
    int rounds = 0;
    QList<int> saved{0};  // every round the file has held, the new file's included
};

class TestCrashSafety : public QObject
{
    Q_OBJECT

public:
    TestCrashSafety(LoopStarter &saves, LoopStarter &copies)
        : m_saves(saves)
        , m_copies(copies)
    {
    }

private:
    LoopStarter &m_saves;
    LoopStarter &m_copies;

    LoopStarter &starterOf(const Lane &lane) { return lane.mode == "sync" ? m_copies : m_saves; }

    // Session folders other than the test's own, the starters' and those of the running loops.
    QStringList foreignSessions(const QStringList &running) const
    {
        QStringList left;
        const QDir parent(PrivateTempFolder::path());
        for (const QString &name : parent.entryList({QStringLiteral("run-*")}, QDir::Dirs)) {
            const QString folder = parent.filePath(name);
            if (folder != PrivateTempFolder::sessionPath() && folder != m_saves.session() && folder != m_copies.session()
                && !running.contains(folder))
                left << name;
        }
        return left;
    }

    static bool isRunning(pid_t pid) { return ::kill(pid, 0) == 0; }

    static void waitForEnd(pid_t pid)
    {
        while (isRunning(pid))
            QThread::msleep(1);
    }

    // What the loop has told so far: whether it has started, and the rounds it completed.
    static QList<QByteArray> linesOf(const Lane &lane)
    {
        QFile log(LoopStarter::logOf(lane.file));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = log.readAll().split('\n');
        lines.removeLast(); // the unfinished line, if any
        return lines;
    }

    static void takeRounds(Lane &lane)
    {
        for (const QByteArray &line : linesOf(lane)) {
            if (line.startsWith("S "))
                continue;
            QVERIFY2(line.startsWith("R "), line.constData());
            const QList<QByteArray> fields = line.split(' ');
            lane.completed = fields.at(1).toInt();
            lane.saved << lane.completed;
            lane.lastWritten = QFile::decodeName(line.mid(fields.at(0).size() + fields.at(1).size() + 2));
            ++lane.rounds;
        }
    }

    // Each generation is older than the one before. Where every round saves once, no two hold the same round:
    // backups that moved before their file was replaced would have made one twice.
    static void verifyBackups(const QString &file, bool distinctRounds)
    {
        int newer = roundIn(file);
        for (int generation = 0; generation < 5; ++generation) {
            const QString backup = ProjectBackups::fileName(file, generation);
            if (!QFile::exists(backup))
                continue;
            QVERIFY2(isSound(backup), qPrintable(backup));
            const int round = roundIn(backup);
            QVERIFY2(distinctRounds ? round < newer : round <= newer,
                     qPrintable(QStringLiteral("%1: %2 after %3").arg(backup).arg(round).arg(newer)));
            newer = round;
        }
    }

    // The files and backups after the loop has ended: whole, and holding at least what the last completed round
    // wrote. The next save-as loop goes on from the newer of its two files, whose working copy it takes; the
    // other's was left by the killed loop.
    static void verify(Lane &lane)
    {
        const QStringList files = lane.mode == "saveas" ? QStringList{lane.file, otherFileOf(lane.file)}
                                  : lane.mode == "sync" ? QStringList{lane.file, dropboxCopyOf(lane.file)}
                                                        : QStringList{lane.file};
        for (const QString &file : files) {
            if (!QFile::exists(file))
                continue;
            QVERIFY2(isSound(file), qPrintable(file));
            // The synchronisation copies the same round back and forth, each copy with a backup.
            verifyBackups(file, lane.mode == "save");
            if (QTest::currentTestFailed())
                return;
        }
        if (!lane.lastWritten.isEmpty() && lane.mode != "sync") {
            const int saved = roundIn(lane.lastWritten);
            QVERIFY2(saved >= lane.completed, qPrintable(QStringLiteral("%1 < %2").arg(saved).arg(lane.completed)));
        }
        if (lane.mode == "saveas") {
            const QString other = otherFileOf(lane.file);
            if (roundIn(other) > roundIn(lane.file))
                lane.file = other;
            QFile::remove(otherFileOf(lane.file) + QStringLiteral(".workingcopy"));
        }
    }

    // No saved round is lost: the file holds the newest, its backups the ones before, newest first, as many as are
    // kept. Right after a kill the newest backup may still lie under its writer's name (`placed` false), from where
    // the next open or save puts it in place; it holds its round meanwhile.
    static void verifyGenerations(Lane &lane, bool placed)
    {
        QVERIFY2(isSound(lane.file), qPrintable(lane.file));
        lane.saved << roundIn(lane.file);
        std::sort(lane.saved.begin(), lane.saved.end(), std::greater<int>());
        lane.saved.erase(std::unique(lane.saved.begin(), lane.saved.end()), lane.saved.end());
        const int kept = ProjectBackups::keptCount();
        QList<int> newest = lane.saved.mid(0, 1 + kept);
        QList<int> chain{roundIn(lane.file)};
        for (int generation = 0; generation < kept; ++generation) {
            const QString backup = ProjectBackups::fileName(lane.file, generation);
            chain << (QFile::exists(backup) ? roundIn(backup) : -1);
        }
        const QString where = lane.folder + QStringLiteral(": ");
        if (placed) {
            while (newest.size() < chain.size())
                newest << -1;
            QVERIFY2(chain == newest, qPrintable(where + roundsText(chain) + QStringLiteral(" instead of ")
                                                 + roundsText(newest)));
            return;
        }
        QList<int> held = chain;
        const QString unplaced =
            QStringLiteral(".%1.werklog-*").arg(QFileInfo(ProjectBackups::fileName(lane.file, 0)).fileName());
        for (const QString &name : QDir(lane.folder).entryList({unplaced}, QDir::Files | QDir::Hidden))
            held << roundIn(lane.folder + QLatin1Char('/') + name);
        for (const int round : qAsConst(newest))
            QVERIFY2(held.contains(round), qPrintable(where + QStringLiteral("round %1 lost: ").arg(round)
                                                      + roundsText(held)));
    }

    static QString roundsText(const QList<int> &rounds)
    {
        QStringList texts;
        for (const int round : rounds)
            texts << QString::number(round);
        return texts.join(QLatin1Char(' '));
    }

    // Only the files, their working copies, backups, the owner files and working-copy marks a killed diary leaves
    // (taken over by the next open) lie in the lane's folders.
    static void verifyNothingElseIsLeft(const Lane &lane)
    {
        static const QRegularExpression local(QStringLiteral(
            "^((Haus|A|B)\\.wl2(\\.workingcopy(-journal)?|(\\.\\d\\d)?\\.bak)?"
            "|\\.(Haus|A|B)\\.wl2(\\.workingcopy)?\\.werklog-besitzer|Dropbox)$"));
        static const QRegularExpression dropbox(QStringLiteral("^Haus\\.wl2$"));
        const auto check = [](const QString &folder, const QRegularExpression &known) {
            for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                QVERIFY2(known.match(name).hasMatch(), qPrintable(folder + QLatin1Char('/') + name));
        };
        check(lane.folder, local);
        if (lane.mode == "sync")
            check(lane.folder + QStringLiteral("/Dropbox"), dropbox);
    }

    // The folders of the mounts that can be made here: bindfs, and a Samba share through smbnetfs. Those that
    // cannot are named.
    static QStringList mountedFolders(const tests::BindfsMount &bound, const tests::SambaShare &share)
    {
        const std::pair<QString, QString> mounts[] = {
            {bound.isMounted() ? bound.path() : QString(), QStringLiteral("bindfs cannot mount here")},
            {share.unavailable().isEmpty() ? share.path() : QString(), share.unavailable()},
        };
        QStringList folders;
        for (const auto &mount : mounts) {
            if (mount.first.isEmpty())
                qInfo("no kills on the mount: %s", qPrintable(mount.second));
            else
                folders << mount.first;
        }
        return folders;
    }

    // The file of every lane, new, with a picture, so that copying it takes more than one write.
    static void makeFiles(std::vector<Lane> &lanes)
    {
        for (Lane &lane : lanes) {
            lane.file = lane.folder + (lane.mode == "saveas" ? QStringLiteral("/A.wl2") : QStringLiteral("/Haus.wl2"));
            QVERIFY(QDir().mkpath(lane.folder + QStringLiteral("/Dropbox")));
            VLXDocument document;
            QVERIFY(document.newDocument());
            addPicture(100 * 1024);
            QCOMPARE(document.saveDocument(lane.file), 0);
            QVERIFY(document.closeDocument());
        }
    }

    // Starts the loop of every lane and kills each at its own random moment: after fewer than `roundsBefore`
    // rounds of its run, somewhere in what follows. Returns once every loop has ended, with the rounds they
    // completed taken.
    void runAndKill(std::vector<Lane> &lanes, QRandomGenerator &random, int roundsBefore)
    {
        const int laneCount = int(lanes.size());
        for (Lane &lane : lanes) {
            lane.loop = starterOf(lane).start(lane.mode, lane.unnamedFiles, 0, lane.file);
            QVERIFY(lane.loop > 0);
            lane.session.clear();
            lane.killAt = -1;
        }
        for (int left = laneCount; left > 0;) {
            QThread::msleep(1);
            for (Lane &lane : lanes) {
                if (lane.killAt == 0)
                    continue;
                QVERIFY2(isRunning(lane.loop), (QFile::encodeName(lane.folder) + ": " + linesOf(lane).join(" | ")).constData());
                const QList<QByteArray> lines = linesOf(lane);
                if (lines.isEmpty())
                    continue;
                if (lane.killAt < 0) {
                    QVERIFY2(lines.first().startsWith("S "), lines.first().constData());
                    lane.session = QFile::decodeName(lines.first().mid(2));
                    lane.killAfter = int(random.bounded(roundsBefore));
                    lane.killAt = 1 + random.bounded(KillWindowMs);
                    lane.runRounds = -1;
                }
                if (lane.runRounds < lane.killAfter && lines.size() - 1 >= lane.killAfter)
                    lane.clock.start();
                lane.runRounds = lines.size() - 1;
                if (lane.runRounds >= lane.killAfter && lane.clock.elapsed() >= lane.killAt) {
                    ::kill(lane.loop, SIGKILL);
                    lane.killAt = 0;
                    --left;
                }
            }
        }
        for (Lane &lane : lanes) {
            waitForEnd(lane.loop);
            takeRounds(lane);
        }
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // The writers are killed at random moments: saves in place, saves as the other of two files, and the copies
    // into the Dropbox folder and back; the saves also on the mounts. After every kill the files and backups are
    // sound and hold at least what the last completed round wrote, and the next run clears the temporary folder of
    // the last. After the next complete write into a folder, nothing of the killed writers is left in it. The
    // rounds go into one report, so that opening takes the same time in every run. The lanes run side by side.
    void killedWritersLeaveSoundFiles()
    {
        std::vector<std::unique_ptr<QTemporaryDir>> plainFolders;
        std::vector<Lane> lanes(PlainLanes);
        for (int index = 0; index < PlainLanes; ++index) {
            Lane &lane = lanes[size_t(index)];
            static const char *const modes[] = {"save", "saveas", "sync"};
            lane.mode = modes[index / 2];
            lane.unnamedFiles = index % 2 == 0;
            plainFolders.push_back(std::make_unique<QTemporaryDir>());
            lane.folder = plainFolders.back()->path();
        }
        const QTemporaryDir beneathBindfs;
        const tests::BindfsMount bound(beneathBindfs.path());
        const tests::SambaShare share;
        for (const QString &mount : mountedFolders(bound, share)) {
            for (const char *mode : {"save", "saveas"}) {
                Lane lane;
                lane.mode = mode;
                lane.folder = mount + QLatin1Char('/') + QLatin1String(mode);
                lanes.push_back(std::move(lane));
            }
        }
        const int laneCount = int(lanes.size());
        makeFiles(lanes);
        if (QTest::currentTestFailed())
            return;
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);

        for (int kill = 0; kill < Kills; kill += laneCount) {
            // After none, one or two rounds.
            runAndKill(lanes, random, 3);
            if (QTest::currentTestFailed())
                return;
            QStringList running;
            for (Lane &lane : lanes) {
                running << lane.session;
                verify(lane);
                if (QTest::currentTestFailed())
                    return;
            }
            // Every loop of this round had cleared what the kills of the round before left.
            QVERIFY2(foreignSessions(running).isEmpty(), qPrintable(foreignSessions(running).join(' ')));
        }

        // One more complete write of every file clears what the killed writers left in its folders: a round in
        // every lane, two where a round writes only one of the lane's two files.
        for (Lane &lane : lanes) {
            const int rounds = lane.mode == "saveas" ? 2 : 1;
            lane.loop = starterOf(lane).start(lane.mode, lane.unnamedFiles, rounds, lane.file);
            QVERIFY(lane.loop > 0);
            waitForEnd(lane.loop);
            const QList<QByteArray> lines = linesOf(lane);
            QVERIFY2(lines.size() == 1 + rounds && lines.last().startsWith("R "), lines.join(" | ").constData());
            takeRounds(lane);
            verify(lane);
            verifyNothingElseIsLeft(lane);
            if (QTest::currentTestFailed())
                return;
        }

        // The next run clears what the last kills left.
        Lane &next = lanes.front();
        next.loop = m_saves.start("start", true, 0, next.file);
        waitForEnd(next.loop);
        const QList<QByteArray> lines = linesOf(next);
        QVERIFY(!lines.isEmpty());
        QVERIFY(foreignSessions({QFile::decodeName(lines.first().mid(2))}).isEmpty());

        // The loops really wrote: two of three runs waited for at least one round.
        for (const Lane &lane : lanes)
            QVERIFY2(lane.rounds >= Kills / laneCount / 3, qPrintable(lane.mode + ' ' + QByteArray::number(lane.rounds)));
    }

    // Saves in place killed at random moments, in lanes side by side, on a plain folder (with and without unnamed
    // files), on bindfs and on a Samba share through smbnetfs, so many times in each kind of folder: after every
    // kill each saved round is still held by the file, a backup or the newest backup left under its writer's name;
    // after the next complete save the file and its backups hold the newest rounds, every generation in its place.
    void killedSavesKeepEveryBackupGeneration()
    {
        std::vector<Lane> lanes(LanesPerFolderKind);
        std::vector<std::unique_ptr<QTemporaryDir>> plainFolders;
        for (Lane &lane : lanes) {
            plainFolders.push_back(std::make_unique<QTemporaryDir>());
            lane.folder = plainFolders.back()->path();
            lane.unnamedFiles = &lane == &lanes.front();
        }
        const QTemporaryDir beneathBindfs;
        const tests::BindfsMount bound(beneathBindfs.path());
        const tests::SambaShare share;
        for (const QString &mount : mountedFolders(bound, share)) {
            for (int index = 0; index < LanesPerFolderKind; ++index) {
                Lane lane;
                lane.unnamedFiles = false;
                lane.folder = mount + QStringLiteral("/generations-%1").arg(index);
                lanes.push_back(std::move(lane));
            }
        }
        for (Lane &lane : lanes)
            lane.mode = "save";
        makeFiles(lanes);
        if (QTest::currentTestFailed())
            return;
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);

        // In the first or the second save of a run: the second moves the backups the first left for later.
        for (int kill = 0; kill < KillsPerFolderKind; kill += LanesPerFolderKind) {
            runAndKill(lanes, random, 2);
            for (Lane &lane : lanes) {
                verifyGenerations(lane, false);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        for (Lane &lane : lanes) {
            lane.loop = m_saves.start(lane.mode, lane.unnamedFiles, 1, lane.file);
            QVERIFY(lane.loop > 0);
            waitForEnd(lane.loop);
            const QList<QByteArray> lines = linesOf(lane);
            QVERIFY2(lines.size() == 2 && lines.last().startsWith("R "), lines.join(" | ").constData());
            takeRounds(lane);
            verifyGenerations(lane, true);
            verifyNothingElseIsLeft(lane);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

// The loops are forked from processes started before the test's own work begins.
int main(int argc, char **argv)
{
    tests::TestEnvironment environment;
    LoopStarter saves(false);
    LoopStarter copies(true);
    QApplication app(argc, argv);
    TestCrashSafety test(saves, copies);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
