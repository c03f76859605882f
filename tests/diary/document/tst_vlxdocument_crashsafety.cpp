#include "diary/document/projectbackups.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "platform/system/privatetempfolder.h"
#include "platform/ui/dialogprovider.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/support/testenvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace projectfiles;
using platform::system::PrivateTempFolder;

namespace {

const int Kills = 200;
const int Lanes = 5;
const int KillWindowMs = 150;

// The save loop's side of the pipe: one line per event, "S <session folder>" once the document is open,
// "R <round>" after each completed save, anything else when something went wrong.
void tell(int channel, const QByteArray &line)
{
    const QByteArray text = line + '\n';
    if (::write(channel, text.constData(), size_t(text.size())) != text.size())
        ::_exit(5);
}

// In the child nobody answers a box: it is told to the test, and the child ends.
class BoxesEndTheChild : public platform::ui::DialogProvider
{
public:
    explicit BoxesEndTheChild(int channel) : m_channel(channel) { install(this); }

    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &request) override
    {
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

// A program that writes the next round into the first report and saves, again and again, until it is killed.
[[noreturn]] void runSaveLoop(const QString &file, int channel)
{
    BoxesEndTheChild boxes(channel);
    VLXDocument document;
    if (!document.openDocument(file)) {
        tell(channel, "F open failed");
        ::_exit(2);
    }
    tell(channel, "S " + QFile::encodeName(PrivateTempFolder::sessionPath()));
    VLXAllEntryTableModel *reports = document.modelEntryAll();
    for (int round = reports->value(0, RoundField).toInt() + 1;; ++round) {
        if (!reports->setValue(0, RoundField, QString::number(round)) || !reports->submitAllLogged()) {
            tell(channel, "F report not changed");
            ::_exit(4);
        }
        if (document.saveDocument(QString()) != 0) {
            tell(channel, "F save failed");
            ::_exit(4);
        }
        tell(channel, "R " + QByteArray::number(round));
        // The model the loop works on is made again by every save.
        reports = document.modelEntryAll();
    }
}

// Forks the loops on request. Forked at the start of the test, before the test's own work has grown the
// process, so that every loop starts from a small process with its application made, without loading the
// program again. It reads "<mode> <file>" lines, answers each with the pid of a new process and lets ended
// ones go at once.
class LoopStarter
{
public:
    static void fork()
    {
        int sockets[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0)
            ::_exit(6);
        if (::fork() != 0) {
            ::close(sockets[1]);
            s_socket = sockets[0];
            return;
        }
        ::close(sockets[0]);
        ::signal(SIGCHLD, SIG_IGN);
        // Made once here: every loop starts with the application in place.
        int argc = 1;
        char name[] = "loops";
        char *argv[] = {name, nullptr};
        QApplication app(argc, argv);
        setUpDiaryApplication();
        FILE *requests = ::fdopen(sockets[1], "r+");
        char line[4096];
        while (std::fgets(line, sizeof line, requests)) {
            const QByteArray request = QByteArray(line).trimmed();
            const pid_t loop = ::fork();
            if (loop == 0)
                run(request.left(request.indexOf(' ')), QFile::decodeName(request.mid(request.indexOf(' ') + 1)));
            std::fprintf(requests, "%d\n", int(loop));
            std::fflush(requests);
        }
        ::_exit(0);
    }

    // Starts a loop on file; its lines go to the file's log. Its pid.
    static pid_t start(const QByteArray &mode, const QString &file)
    {
        QFile::remove(logOf(file));
        const QByteArray request = mode + ' ' + QFile::encodeName(file) + '\n';
        if (::write(s_socket, request.constData(), size_t(request.size())) != request.size())
            return -1;
        char answer[32] = {};
        for (size_t got = 0; got + 1 < sizeof answer; ++got) {
            if (::read(s_socket, answer + got, 1) != 1)
                return -1;
            if (answer[got] == '\n')
                break;
        }
        return pid_t(std::atoi(answer));
    }

    static QString logOf(const QString &file) { return file + QStringLiteral(".log"); }

private:
    [[noreturn]] static void run(const QByteArray &mode, const QString &file)
    {
        const int log = ::open(QFile::encodeName(logOf(file)).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (mode == "start") {
            tell(log, "S " + QFile::encodeName(PrivateTempFolder::sessionPath()));
            ::_exit(0);
        }
        runSaveLoop(file, log);
    }

    static int s_socket;
};

int LoopStarter::s_socket = -1;

} // namespace

// One project with its save loop, of which several run side by side.
struct Lane {
    std::unique_ptr<QTemporaryDir> folder;
    QString file;
    pid_t loop = 0;
    QString session;
    int killAfter = 0;    // completed saves of this run before the kill moment starts to count
    qint64 killAt = -1;   // ms on the lane's clock from then; 0 once killed
    QElapsedTimer clock;
    int runSaves = 0;
    int completed = 0;
    int saves = 0;
};

class TestVLXDocumentCrashSafety : public QObject
{
    Q_OBJECT

private:
    // Session folders other than the test's own and those of the running loops.
    static QStringList foreignSessions(const QStringList &running)
    {
        QStringList left;
        const QDir parent(PrivateTempFolder::path());
        for (const QString &name : parent.entryList({QStringLiteral("run-*")}, QDir::Dirs)) {
            const QString folder = parent.filePath(name);
            if (folder != PrivateTempFolder::sessionPath() && !running.contains(folder))
                left << name;
        }
        return left;
    }

    static bool isRunning(pid_t pid) { return ::kill(pid, 0) == 0; }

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
            lane.completed = line.mid(2).toInt();
            ++lane.saves;
        }
    }

    // The file and its backups after the loop has ended.
    static void verify(const Lane &lane)
    {
        QVERIFY2(isSound(lane.file), qPrintable(lane.file));
        const int saved = roundIn(lane.file);
        QVERIFY2(saved >= lane.completed, qPrintable(QStringLiteral("%1 < %2").arg(saved).arg(lane.completed)));
        int newer = saved;
        for (int generation = 0; generation < 5; ++generation) {
            const QString backup = ProjectBackups::fileName(lane.file, generation);
            if (!QFile::exists(backup))
                continue;
            QVERIFY2(isSound(backup), qPrintable(backup));
            const int round = roundIn(backup);
            QVERIFY2(round <= newer, qPrintable(backup));
            newer = round;
        }
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // The save loop is killed at random moments; after every kill the file and its backups are sound, the file
    // holds at least what the last completed save wrote, and the next run clears the temporary folder of the
    // last. The rounds go into one report, so that opening takes the same time in every run. Several projects
    // are saved and killed side by side.
    void killedSavesLeaveSoundFiles()
    {
        std::vector<Lane> lanes(Lanes);
        for (Lane &lane : lanes) {
            lane.folder = std::make_unique<QTemporaryDir>();
            lane.file = lane.folder->filePath(QStringLiteral("Haus.wl2"));
            VLXDocument document;
            QVERIFY(document.newDocument());
            addPicture(100 * 1024);
            QCOMPARE(document.saveDocument(lane.file), 0);
            QVERIFY(document.closeDocument());
        }
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);

        for (int kill = 0; kill < Kills; kill += Lanes) {
            for (Lane &lane : lanes) {
                lane.loop = LoopStarter::start("loop", lane.file);
                QVERIFY(lane.loop > 0);
                lane.session.clear();
                lane.killAt = -1;
            }
            // Each loop is killed at its own random moment: after none, one or two saves of its run, somewhere
            // in what follows.
            for (int left = Lanes; left > 0;) {
                QThread::msleep(1);
                for (Lane &lane : lanes) {
                    if (lane.killAt == 0)
                        continue;
                    QVERIFY2(isRunning(lane.loop), linesOf(lane).join(" | ").constData());
                    const QList<QByteArray> lines = linesOf(lane);
                    if (lines.isEmpty())
                        continue;
                    if (lane.killAt < 0) {
                        QVERIFY2(lines.first().startsWith("S "), lines.first().constData());
                        lane.session = QFile::decodeName(lines.first().mid(2));
                        lane.killAfter = int(random.bounded(3));
                        lane.killAt = 1 + random.bounded(KillWindowMs);
                        lane.runSaves = -1;
                    }
                    if (lane.runSaves < lane.killAfter && lines.size() - 1 >= lane.killAfter)
                        lane.clock.start();
                    lane.runSaves = lines.size() - 1;
                    if (lane.runSaves >= lane.killAfter && lane.clock.elapsed() >= lane.killAt) {
                        ::kill(lane.loop, SIGKILL);
                        lane.killAt = 0;
                        --left;
                    }
                }
            }
            QStringList running;
            for (Lane &lane : lanes) {
                running << lane.session;
                while (isRunning(lane.loop))
                    QThread::msleep(1);
                takeRounds(lane);
                verify(lane);
                if (QTest::currentTestFailed())
                    return;
            }
            // Every loop of this round had cleared what the kills of the round before left.
            QVERIFY2(foreignSessions(running).isEmpty(), qPrintable(foreignSessions(running).join(' ')));
        }
        // The next run clears what the last kills left.
        Lane &next = lanes.front();
        next.loop = LoopStarter::start("start", next.file);
        while (isRunning(next.loop))
            QThread::msleep(1);
        const QList<QByteArray> lines = linesOf(next);
        QVERIFY(!lines.isEmpty());
        QVERIFY(foreignSessions({QFile::decodeName(lines.first().mid(2))}).isEmpty());

        int unfinished = 0;
        for (const Lane &lane : lanes)
            unfinished += QDir(lane.folder->path()).entryList({QStringLiteral("*.??????")}, QDir::Files).size();
        qInfo("unfinished copies of killed saves left beside the files: %d", unfinished);

        // The loops really saved: two of three runs waited for at least one save.
        for (const Lane &lane : lanes)
            QVERIFY2(lane.saves >= Kills / Lanes / 3, qPrintable(QString::number(lane.saves)));
    }
};

// The loops are forked from a process started before the test's own work begins.
int main(int argc, char **argv)
{
    tests::TestEnvironment environment;
    LoopStarter::fork();
    QApplication app(argc, argv);
    TestVLXDocumentCrashSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vlxdocument_crashsafety.moc"
