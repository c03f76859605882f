#include "diary/document/diaryglobals.h"
#include "diary/document/projectfileownership.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/workingcopy.h"
#include "diary/document/workingcopyinadvance.h"
#include "platform/files/ownerfile.h"
#include "platform/ui/dialogprovider.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/filesystemfaults.h"
#include "tests/diary/document/heldcopies.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/platform/files/failingfilesystemcalls.h"
#include "tests/platform/files/bindfsmount.h"
#include "tests/platform/files/processumask.h"
#include "tests/platform/files/sambashare.h"
#include "tests/platform/files/sharelikemount.h"
#include "tests/platform/files/sshfsmount.h"
#include "tests/platform/files/unwritablefolder.h"
#include "tests/platform/files/withoutrootsfilerights.h"
#include "tests/support/childprocesses.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace projectfiles;
using platform::files::OwnerFile;

namespace {

// Names the file a child process opens as another diary, and how it goes on.
const char OtherDiary[] = "WL_OTHER_DIARY";
// "edit": opens, adds a report and works on until it is killed, its event loop never running; "work": the same,
// its event loop running. "save": the same as "edit", then saves in place and, at the first move of a backup once
// the new file has taken the project file's name, tells "placing" and waits there until it is killed. "race": waits
// for the file "los" beside the project file, opens, tells "opened" and works on, or tells the refusal's text and
// ends.
const char OtherDiaryCourse[] = "WL_OTHER_DIARY_COURSE";
// Set: the child's file system takes no locks at all.
const char OtherDiaryWithoutLocks[] = "WL_OTHER_DIARY_WITHOUT_LOCKS";
// The child's umask, octal.
const char OtherDiaryUmask[] = "WL_OTHER_DIARY_UMASK";
// So many seconds of opens of a file another diary holds, instead of a few.
const char HeldOpensSeconds[] = "WL_HELD_OPENS_SECONDS";
// The user id the child runs as, where it is started as root.
const char OtherDiaryUser[] = "WL_OTHER_DIARY_USER";
const uid_t Nobody = 65534;

QByteArray fingerprint(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5)
                                          : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// An owner file as another computer left it: its time on the file server silentSeconds ago.
bool writeOwnerFile(const QString &file, const OwnerFile::Owner &owner, qint64 silentSeconds)
{
    QFile ownerFile(OwnerFile::nameFor(file));
    const QByteArray text = OwnerFile::textOf(owner);
    return ownerFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && ownerFile.write(text) == text.size()
           && ownerFile.flush()
           && ownerFile.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-silentSeconds),
                                    QFileDevice::FileModificationTime);
}

// What a child diary prints once it has come to its point: a line after the test log's.
QByteArray lineOf(QProcess &child)
{
    for (;;) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine();
            if (line.startsWith("opened") || line.startsWith("refused") || line.startsWith("editing")
                || line.startsWith("placing"))
                return line.trimmed();
        }
        if (child.state() == QProcess::NotRunning && !child.canReadLine())
            return QByteArray();
        child.waitForReadyRead(1000);
    }
}

void runOtherDiary()
{
    if (qEnvironmentVariableIsSet(OtherDiaryUser)) {
        const uid_t user = qEnvironmentVariable(OtherDiaryUser).toUInt();
        if (::setgid(user) != 0 || ::setuid(user) != 0)
            std::_Exit(2);
    }
    if (qEnvironmentVariableIsSet(OtherDiaryUmask))
        ::umask(mode_t(qEnvironmentVariable(OtherDiaryUmask).toUInt(nullptr, 8)));
    const QString file = qEnvironmentVariable(OtherDiary);
    std::unique_ptr<tests::FileSystemFaults> faults;
    if (qEnvironmentVariableIsSet(OtherDiaryWithoutLocks))
        faults = std::make_unique<tests::FileSystemFaults>(QFileInfo(file).absolutePath(),
                                                           tests::FileSystemFaults::Locks, ENOLCK);
    tests::ScriptedDialogs dialogs;
    dialogs.answer(QMessageBox::Ok);
    VLXDocument document;
    if (qEnvironmentVariable(OtherDiaryCourse) == QLatin1String("race")) {
        while (!QFileInfo::exists(QFileInfo(file).absolutePath() + QStringLiteral("/los")))
            QThread::yieldCurrentThread();
        if (!document.openDocument(file)) {
            const QString text = dialogs.calls().isEmpty() ? QString() : dialogs.last().message.text;
            std::printf("refused %s\n", text.toUtf8().replace('\n', ' ').constData());
            std::fflush(stdout);
            std::_Exit(0);
        }
        std::puts("opened");
    } else {
        if (!document.openDocument(file))
            std::_Exit(1);
        addReport(document);
        if (qEnvironmentVariable(OtherDiaryCourse) == QLatin1String("save")) {
            tests::FailingFileSystemCalls calls;
            const QByteArray backups = QFile::encodeName(file) + '.';
            calls.watchRenames([&backups](const char *, const char *to) {
                const QByteArray name(to);
                if (!name.startsWith(backups) || !name.endsWith(".bak"))
                    return;
                std::puts("placing");
                std::fflush(stdout);
                for (;;)
                    ::pause();
            });
            document.saveDocument(QString());
            std::_Exit(1);
        } else {
            std::puts("editing");
        }
    }
    std::fflush(stdout);
    if (qEnvironmentVariable(OtherDiaryCourse) == QLatin1String("work"))
        QEventLoop().exec();
    for (;;)
        ::pause();
}

// Answers every box with its button named so where it offers one, else with OK, and keeps the boxes' texts.
class LeftoverAnswer : public platform::ui::DialogProvider
{
public:
    explicit LeftoverAnswer(const QString &button) : m_button(button), m_previous(install(this)) {}
    ~LeftoverAnswer() override { install(m_previous); }

    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &request) override
    {
        texts << request.text;
        platform::ui::MessageAnswer answer;
        for (int i = 0; i < request.customButtons.size(); ++i) {
            if (request.customButtons.at(i).text == m_button)
                answer.customButton = i;
        }
        if (answer.customButton < 0)
            answer.button = QMessageBox::Ok;
        return answer;
    }
    QWidget *notice(const platform::ui::MessageRequest &) override { return nullptr; }
    platform::ui::FileAnswer file(const platform::ui::FileRequest &) override { return {}; }
    int exec(QDialog *) override { return 0; }

    QStringList texts;

private:
    QString m_button;
    platform::ui::DialogProvider *m_previous;
};

} // namespace

class TestProjectFileOwnership : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
    QString m_workingCopy;

    QStringList filesInFolder() const
    {
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // Starts a diary in a child process on file, as course names; environment adds to the child's.
    std::unique_ptr<QProcess> startOtherDiary(const QString &file, const QString &course,
                                              const QStringList &environment = {})
    {
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QLatin1String(OtherDiary), file);
        variables.insert(QLatin1String(OtherDiaryCourse), course);
        for (const QString &variable : environment)
            variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        child->setProcessEnvironment(variables);
        // Any test function: the child turns into the diary in initTestCase.
        child->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
        return child;
    }

    // A working copy with a change the file never got, as a diary leaves it that is killed or works elsewhere.
    void leaveWorkingCopy(const QString &workingCopy)
    {
        QVERIFY(QFile::copy(m_file, workingCopy));
        ProjectFileWriter(workingCopy).execute({"INSERT INTO meta (key, value) VALUES ('ungespeichert', '1')"});
    }

    static OwnerFile::Owner otherComputersOwner(qint64 silentSeconds)
    {
        OwnerFile::Owner owner;
        owner.user = QStringLiteral("mayer");
        owner.host = QStringLiteral("baubuero-2");
        owner.pid = 4711;
        owner.since = QDateTime(QDate(2026, 3, 2), QTime(7, 45));
        owner.refreshed = QDateTime::currentDateTimeUtc().addSecs(-silentSeconds);
        return owner;
    }

    static QString heldText(const QString &file, const QString &who)
    {
        return QStringLiteral("Die Datei %1 ist in einem anderen laufenden Werklog geöffnet: %2.\nSchließen Sie die "
                              "Datei dort, bevor Sie sie hier öffnen oder unter ihrem Namen speichern.")
            .arg(QDir::toNativeSeparators(file), who);
    }

    // The held box for the other computer's diary the tests' owner files name.
    static QString heldByMayerText(const QString &file, const QDateTime &since)
    {
        const QDateTime local = since.toLocalTime();
        return heldText(file, QStringLiteral("mayer auf dem Rechner baubuero-2 (Prozess 4711) seit dem %1 um %2 Uhr")
                                  .arg(local.toString(QStringLiteral("dd.MM.yyyy")),
                                       local.toString(QStringLiteral("HH:mm"))));
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        if (qEnvironmentVariableIsSet(OtherDiary))
            runOtherDiary();
    }

    // A saved file with two reports.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_file = m_dir->filePath(QStringLiteral("Haus.wl2"));
        m_workingCopy = m_file + QStringLiteral(".workingcopy");
        VLXDocument document;
        QVERIFY(document.newDocument());
        addReport(document);
        QCOMPARE(document.saveDocument(m_file), 0);
        QVERIFY(document.closeDocument());
        QSettings().remove(QLatin1String(backupCountSettingsKey));
        documentModified = false;
    }

    // The owner file tells what the working copy beside the file is, where no lock of the other diary reaches
    // here (another mount of the folder): a working diary's copy is not touched, a crash's leftover is opened
    // with its changes, and a silent diary of another computer is left alone unless the user takes it over.
    void ownerFileDecidesAboutTheWorkingCopy_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("answer"); // the question's button
        QTest::addColumn<bool>("opens");
        QTest::newRow("another computer's working diary") << "working" << "" << false;
        QTest::newRow("silent diary of another computer, kept") << "silent" << "Abbrechen" << false;
        QTest::newRow("silent diary of another computer, taken over") << "silent" << "Übernehmen" << true;
        QTest::newRow("ended diary of this computer") << "ended" << "" << true;
        QTest::newRow("neither owner file nor mark") << "" << "" << true;
    }

    void ownerFileDecidesAboutTheWorkingCopy()
    {
        QFETCH(QString, owner);
        QFETCH(QString, answer);
        QFETCH(bool, opens);
        leaveWorkingCopy(m_workingCopy);
        const qint64 silentSeconds = owner == QLatin1String("silent") ? 3 * 3600 : 0;
        OwnerFile::Owner other = otherComputersOwner(silentSeconds);
        if (owner == QLatin1String("ended")) {
            other = OwnerFile::thisProcess();
            other.pid = tests::ChildProcesses::endedPid();
        }
        if (!owner.isEmpty())
            QVERIFY(writeOwnerFile(m_file, other, silentSeconds));
        const QStringList files = filesInFolder();
        const QByteArray edited = fingerprint(m_workingCopy);
        const QByteArray saved = fingerprint(m_file);

        tests::ScriptedDialogs dialogs;
        if (answer.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        else
            dialogs.answerCustom(answer);
        VLXDocument document;
        QCOMPARE(document.openDocument(m_file), opens);
        if (owner == QLatin1String("working")) {
            QCOMPARE(dialogs.calls().size(), 1);
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Datei-Warnung"));
            QCOMPARE(dialogs.last().message.text, heldByMayerText(m_file, other.since));
        } else if (owner == QLatin1String("silent")) {
            QCOMPARE(dialogs.calls().size(), 1);
            const platform::ui::MessageRequest question = dialogs.last().message;
            QVERIFY(question.text.contains(QStringLiteral("mayer auf dem Rechner baubuero-2 (Prozess 4711)")));
            QVERIFY(question.text.contains(QStringLiteral("seit 3 Stunden nicht mehr gemeldet")));
            QCOMPARE(question.customButtons.at(question.defaultCustomButton).text, QStringLiteral("Abbrechen"));
        } else {
            QCOMPARE(dialogs.calls().size(), 0);
        }
        if (!opens) {
            QVERIFY(document.openRefusalShown());
            QCOMPARE(filesInFolder(), files);
            QCOMPARE(fingerprint(m_workingCopy), edited);
            QCOMPARE(fingerprint(m_file), saved);
            QCOMPARE(OwnerFile::ownerOf(m_file)->host, other.host);
            return;
        }
        // The leftover's changes are offered as the document's.
        QVERIFY(documentModified);
        QCOMPARE(OwnerFile::ownerOf(m_file)->pid, qint64(::getpid()));
        QCOMPARE(document.saveDocument(QString()), 0);
        QVERIFY(document.closeDocument());
        QCOMPARE(ProjectFileReader(m_file).value(QStringLiteral("SELECT value FROM meta WHERE key = 'ungespeichert'")),
                 QVariant(QStringLiteral("1")));
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2", "Haus.wl2.bak"}));
    }

    // Before anything of the open document is given up for a file, only a diary that works on it refuses it, with
    // the box that names it; a silent one is left to the open's question, and this diary's own file passes.
    void refuseHeldNamesOnlyAWorkingDiary_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("refused");
        QTest::newRow("no owner file") << "" << false;
        QTest::newRow("another computer's working diary") << "working" << true;
        QTest::newRow("silent diary of another computer") << "silent" << false;
        QTest::newRow("ended diary of this computer") << "ended" << false;
        QTest::newRow("this diary's open file") << "own" << false;
    }

    void refuseHeldNamesOnlyAWorkingDiary()
    {
        QFETCH(QString, owner);
        QFETCH(bool, refused);
        VLXDocument document;
        if (owner == QLatin1String("own"))
            QVERIFY(document.openDocument(m_file));
        const qint64 silentSeconds = owner == QLatin1String("silent") ? 3 * 3600 : 0;
        OwnerFile::Owner other = otherComputersOwner(silentSeconds);
        if (owner == QLatin1String("ended")) {
            other = OwnerFile::thisProcess();
            other.pid = tests::ChildProcesses::endedPid();
        }
        if (owner != QLatin1String("own") && !owner.isEmpty())
            QVERIFY(writeOwnerFile(m_file, other, silentSeconds));
        const QStringList files = filesInFolder();

        tests::ScriptedDialogs dialogs;
        if (refused)
            dialogs.answer(QMessageBox::Ok);
        QCOMPARE(ProjectFileOwnership::refuseHeld(nullptr, m_file, document.filepath_working_copy()), refused);
        QCOMPARE(dialogs.calls().size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(dialogs.last().message.text, heldByMayerText(m_file, other.since));
        }
        QCOMPARE(filesInFolder(), files);
        if (document.state_valid())
            QVERIFY(document.closeDocument());
    }

    // Save as onto a file another diary works on refuses with the box that names it, and leaves the working copy
    // and the document as they were.
    void saveAsOntoAHeldFileIsRefused()
    {
        leaveWorkingCopy(m_workingCopy);
        const OwnerFile::Owner other = otherComputersOwner(0);
        QVERIFY(writeFile(OwnerFile::nameFor(m_file), OwnerFile::textOf(other)));
        const QByteArray edited = fingerprint(m_workingCopy);
        const QStringList files = filesInFolder();

        const QString own = m_dir->filePath(QStringLiteral("Anbau.wl2"));
        QVERIFY(QFile::copy(m_file, own));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(document.openDocument(own));
        addReport(document);
        QCOMPARE(document.saveDocument(m_file), 1);
        QCOMPARE(dialogs.calls().size(), 1);
        QVERIFY(dialogs.last().message.text.startsWith(
            heldText(m_file, QStringLiteral("mayer auf dem Rechner baubuero-2")).section(QLatin1Char(':'), 0, 0)));
        QVERIFY(dialogs.last().message.text.contains(QStringLiteral("mayer auf dem Rechner baubuero-2 (Prozess 4711)")));
        QCOMPARE(fingerprint(m_workingCopy), edited);
        QCOMPARE(document.filepath(), own);
        QVERIFY(document.state_valid());
        QCOMPARE(openReports(), 3);
        QVERIFY(document.closeDocument());
        QStringList expected = files;
        expected << QStringLiteral("Anbau.wl2");
        expected.sort();
        QCOMPARE(filesInFolder(), expected);
    }

    // A running diary whose locks do not reach here, its owner file and its mark on the working copy removed at
    // once by a tool while it does not look: a save as onto its file waits for it to name its copy again and is
    // refused naming it, its working copy neither replaced nor taken up, whatever a question about a crash's
    // leftover would be answered.
    void saveAsOntoAFileWhoseRunningDiaryLostItsNamesIsRefused_data()
    {
        QTest::addColumn<QString>("leftoverAnswer");
        QTest::newRow("replace") << "Ersetzen";
        QTest::newRow("take up") << "Übernehmen";
    }

    void saveAsOntoAFileWhoseRunningDiaryLostItsNamesIsRefused()
    {
        QFETCH(QString, leftoverAnswer);
        const std::unique_ptr<QProcess> first = startOtherDiary(
            m_file, QStringLiteral("work"), {QLatin1String(OtherDiaryWithoutLocks) + QStringLiteral("=1")});
        QCOMPARE(lineOf(*first), QByteArray("editing"));
        const QStringList named = {m_file, m_workingCopy};
        const auto namedByFirst = [&named, &first] {
            return std::all_of(named.cbegin(), named.cend(), [&first](const QString &path) {
                const std::optional<OwnerFile::Owner> owner = OwnerFile::ownerOf(path);
                return owner && owner->pid == first->processId();
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(namedByFirst(), 30000);
        const QByteArray edited = fingerprint(m_workingCopy);

        const QString own = m_dir->filePath(QStringLiteral("Anbau.wl2"));
        QVERIFY(QFile::copy(m_file, own));
        LeftoverAnswer boxes(leftoverAnswer);
        VLXDocument document;
        QVERIFY(document.openDocument(own));
        addReport(document);
        // The first diary looks again a second into the save.
        const auto resume = qScopeGuard([&first] { ::kill(pid_t(first->processId()), SIGCONT); });
        QVERIFY(::kill(pid_t(first->processId()), SIGSTOP) == 0);
        QVERIFY(QFile::remove(OwnerFile::nameFor(m_file)) && QFile::remove(OwnerFile::nameFor(m_workingCopy)));
        QTimer::singleShot(1000, [&first] { ::kill(pid_t(first->processId()), SIGCONT); });
        QVERIFY(document.saveDocument(m_file) != 0);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().contains(QStringLiteral("(Prozess %1)").arg(first->processId())),
                 qPrintable(boxes.texts.first()));
        QCOMPARE(fingerprint(m_workingCopy), edited);
        QCOMPARE(document.filepath(), own);
        QVERIFY(document.state_valid());
        QVERIFY(document.closeDocument());
        QCOMPARE(fingerprint(m_workingCopy), edited);
        QVERIFY(namedByFirst());
        QCOMPARE(first->state(), QProcess::Running);
        first->kill();
        QVERIFY(first->waitForFinished(30000));
    }

    // A save writes the file's owner file again where it went or names nobody; where it names another working
    // diary, the save writes nothing and one box names both diaries, the document staying open.
    void saveKeepsTheOwnerFileStanding_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("result");
        QTest::newRow("removed") << "removed" << 0;
        QTest::newRow("names nobody") << "garbage" << 0;
        QTest::newRow("names another computer's working diary") << "other" << 1;
    }

    void saveKeepsTheOwnerFileStanding()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, result);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(document.openDocument(m_file));
        addReport(document);
        if (meanwhile == QLatin1String("removed"))
            QVERIFY(QFile::remove(OwnerFile::nameFor(m_file)));
        else if (meanwhile == QLatin1String("garbage"))
            QVERIFY(writeFile(OwnerFile::nameFor(m_file), QByteArray()));
        else
            QVERIFY(writeOwnerFile(m_file, otherComputersOwner(0), 0));
        const QByteArray saved = fingerprint(m_file);

        QCOMPARE(document.saveDocument(QString()), result);
        QVERIFY(document.state_valid());
        if (result == 0) {
            QCOMPARE(dialogs.calls().size(), 0);
            QCOMPARE(OwnerFile::ownerOf(m_file)->pid, qint64(::getpid()));
            QCOMPARE(reportsIn(m_file), 3);
        } else {
            QCOMPARE(dialogs.calls().size(), 1);
            const QString text = dialogs.last().message.text;
            QVERIFY2(text.contains(QStringLiteral("(Prozess %1)").arg(::getpid())), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("mayer auf dem Rechner baubuero-2 (Prozess 4711)")),
                     qPrintable(text));
            QCOMPARE(fingerprint(m_file), saved);
            QCOMPARE(OwnerFile::ownerOf(m_file)->host, QStringLiteral("baubuero-2"));
        }
        QVERIFY(document.closeDocument());
        // Only an owner file naming this diary goes with it.
        QCOMPARE(QFileInfo::exists(OwnerFile::nameFor(m_file)), result != 0);
    }

    // Where the lock of another diary's working copy refuses the open before any owner file names that diary
    // (its owner file removed), the box names it all the same: user, computer, process and since when.
    void lockRefusalNamesTheDiary()
    {
        const std::unique_ptr<QProcess> first = startOtherDiary(m_file, QStringLiteral("edit"));
        QCOMPARE(lineOf(*first), QByteArray("editing"));
        // Held still, it cannot write its owner file again, as it does at once where it sees it removed.
        QCOMPARE(::kill(pid_t(first->processId()), SIGSTOP), 0);
        QVERIFY(QFile::remove(OwnerFile::nameFor(m_file)));
        // The mark on its working copy too, which would refuse the open before the lock does.
        QVERIFY(QFile::remove(OwnerFile::nameFor(m_workingCopy)));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        {
            VLXDocument second;
            QVERIFY(!second.openDocument(m_file));
        }
        QCOMPARE(::kill(pid_t(first->processId()), SIGCONT), 0);
        QCOMPARE(dialogs.calls().size(), 1);
        const QString text = dialogs.last().message.text;
        QVERIFY2(text.contains(holderText(first->processId())), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("unbekannt")));
        first->kill();
        QVERIFY(first->waitForFinished(30000));
    }

    // Two mounts of one folder, whose locks do not reach each other (or one folder where the running diary's file
    // system takes no locks): the owner file of a diary working through one is removed through the other, its mark
    // on the working copy too where a clean-up tool takes both, and a second diary opens the file there at once,
    // and again every 2 s. Every open is refused with the box that names the running diary, nothing of its working
    // set touched; the running diary finds its files gone without a change notice and writes them again.
    // HeldOpensSeconds lengthens the rounds.
    void workingCopyOfARunningDiaryIsNeverTaken_data()
    {
        QTest::addColumn<QString>("mounts");
        QTest::addColumn<bool>("markRemoved");
        const QList<QPair<const char *, QString>> mounts = {
            {"one folder, the running diary's file system without locks", "unlocked"},
            {"two bindfs mounts", "bindfs"},
            {"Samba share through smbnetfs and the server's folder", "samba"},
            {"running diary on sshfs, second diary on the folder beneath", "sshfs-first"},
            {"running diary on the folder beneath, second diary on sshfs", "sshfs-second"}};
        for (const auto &[name, kind] : mounts) {
            QTest::addRow("%s, owner file removed", name) << kind << false;
            QTest::addRow("%s, owner file and mark removed", name) << kind << true;
        }
    }

    void workingCopyOfARunningDiaryIsNeverTaken()
    {
        QFETCH(QString, mounts);
        QFETCH(bool, markRemoved);
        const QString folder = m_dir->filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(folder));
        std::unique_ptr<tests::BindfsMount> firstMount;
        std::unique_ptr<tests::BindfsMount> secondMount;
        std::unique_ptr<tests::SambaShare> samba;
        std::unique_ptr<tests::SshfsMount> sshfs;
        QString firstFolder = folder;
        QString secondFolder = folder;
        if (mounts == QLatin1String("bindfs")) {
            firstMount = std::make_unique<tests::BindfsMount>(folder);
            secondMount = std::make_unique<tests::BindfsMount>(folder);
            if (!firstMount->isMounted() || !secondMount->isMounted())
                QSKIP("bindfs cannot mount here");
            firstFolder = firstMount->path();
            secondFolder = secondMount->path();
        } else if (mounts == QLatin1String("samba")) {
            samba = std::make_unique<tests::SambaShare>();
            if (!samba->unavailable().isEmpty())
                QSKIP(qPrintable(samba->unavailable()));
            firstFolder = samba->path();
            secondFolder = samba->folderBeneath();
        } else if (mounts != QLatin1String("unlocked")) {
            sshfs = std::make_unique<tests::SshfsMount>(folder);
            if (!sshfs->unavailable().isEmpty())
                QSKIP(qPrintable(sshfs->unavailable()));
            const bool firstOnSshfs = mounts == QLatin1String("sshfs-first");
            firstFolder = firstOnSshfs ? sshfs->path() : folder;
            secondFolder = firstOnSshfs ? folder : sshfs->path();
        }
        QVERIFY(QFile::copy(m_file, firstFolder + QStringLiteral("/Haus.wl2")));
        const QString file = secondFolder + QStringLiteral("/Haus.wl2");
        const WorkingCopy workingSet(file);
        QStringList withoutLocks;
        if (mounts == QLatin1String("unlocked"))
            withoutLocks << QLatin1String(OtherDiaryWithoutLocks) + QStringLiteral("=1");
        const std::unique_ptr<QProcess> first =
            startOtherDiary(firstFolder + QStringLiteral("/Haus.wl2"), QStringLiteral("work"), withoutLocks);
        QCOMPARE(lineOf(*first), QByteArray("editing"));
        // The files whose owner files are removed: the project file, and its working copy for the mark.
        QStringList named = {file};
        if (markRemoved)
            named << workingSet.path();
        const auto standAgain = [&named, &first] {
            return std::all_of(named.cbegin(), named.cend(), [&first](const QString &path) {
                const std::optional<OwnerFile::Owner> owner = OwnerFile::ownerOf(path);
                return owner && owner->pid == first->processId();
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(standAgain(), 30000);
        const auto workingSetNow = [&workingSet] {
            return QList<QByteArray>({fingerprint(workingSet.path()), fingerprint(workingSet.sqliteJournal()),
                                      fingerprint(workingSet.fieldJournal())});
        };
        const QList<QByteArray> edited = workingSetNow();
        QVERIFY(!edited.first().isEmpty());

        const int seconds = qMax(4, qEnvironmentVariableIntValue(HeldOpensSeconds));
        QElapsedTimer elapsed;
        elapsed.start();
        tests::ScriptedDialogs dialogs;
        int round = 0;
        for (; elapsed.elapsed() <= seconds * 1000; ++round) {
            // Every 2 s from the first round on, at once where a round took longer.
            QTest::qWait(int(qMax<qint64>(0, round * 2000 - elapsed.elapsed())));
            dialogs.answer(QMessageBox::Ok);
            for (const QString &path : named)
                QVERIFY(QFile::remove(OwnerFile::nameFor(path)));
            {
                VLXDocument second;
                QVERIFY2(!second.openDocument(file), qPrintable(QStringLiteral("round %1").arg(round + 1)));
            }
            QCOMPARE(dialogs.calls().size(), round + 1);
            const QString text = dialogs.last().message.text;
            QVERIFY2(text.contains(QStringLiteral("(Prozess %1)").arg(first->processId())), qPrintable(text));
            QCOMPARE(workingSetNow(), edited);
            // Nothing of the second diary stays: the owner file is gone or the first one's again.
            const std::optional<OwnerFile::Owner> owner = OwnerFile::ownerOf(file);
            QVERIFY(!owner || owner->pid == first->processId());
            QTRY_VERIFY_WITH_TIMEOUT(standAgain(), 30000);
        }
        qInfo("%d opens in %lld s, each refused", round, elapsed.elapsed() / 1000);
        QCOMPARE(workingSetNow(), edited);
        QCOMPARE(first->state(), QProcess::Running);
        first->kill();
        QVERIFY(first->waitForFinished(30000));
    }

    // Another diary's owner file put on the file of an open document, or its mark on the working copy, is told at
    // once in a box naming both diaries; save in place stays refused where the owner file is another's, and save as
    // keeps the edits.
    void foreignOwnerFileIsToldAtOnce_data()
    {
        QTest::addColumn<bool>("onFile");
        QTest::addColumn<bool>("onWorkingCopy");
        QTest::newRow("owner file of the file") << true << false;
        QTest::newRow("mark on the working copy") << false << true;
        QTest::newRow("both") << true << true;
    }

    void foreignOwnerFileIsToldAtOnce()
    {
        QFETCH(bool, onFile);
        QFETCH(bool, onWorkingCopy);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(document.openDocument(m_file));
        addReport(document);
        if (onFile)
            QVERIFY(writeOwnerFile(m_file, otherComputersOwner(0), 0));
        if (onWorkingCopy)
            QVERIFY(writeOwnerFile(m_workingCopy, otherComputersOwner(0), 0));
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.calls().size(), 1, 30000);
        QVERIFY2(dialogs.last().message.text.contains(QStringLiteral("mayer auf dem Rechner baubuero-2 (Prozess 4711)")),
                 qPrintable(dialogs.last().message.text));
        QVERIFY(dialogs.last().message.text.contains(QStringLiteral("(Prozess %1)").arg(::getpid())));
        // Told once, however often it is found again.
        QTest::qWait(2 * OwnerFile::PollSeconds * 1000 + 500);
        QCOMPARE(dialogs.calls().size(), 1);
        QVERIFY(document.state_valid());
        if (onFile) {
            dialogs.answer(QMessageBox::Ok);
            QCOMPARE(document.saveDocument(QString()), 1);
        }
        const QString other = m_dir->filePath(QStringLiteral("Anbau.wl2"));
        QCOMPARE(document.saveDocument(other), 0);
        QVERIFY(document.closeDocument());
        QCOMPARE(reportsIn(other), 3);
        QCOMPARE(reportsIn(m_file), 2);
        if (onFile)
            QCOMPARE(OwnerFile::ownerOf(m_file)->host, QStringLiteral("baubuero-2"));
        if (onWorkingCopy)
            QCOMPARE(OwnerFile::ownerOf(m_workingCopy)->host, QStringLiteral("baubuero-2"));
    }

    // A diary that comes while the working copy made in advance is still being written, before the copy has its
    // name or a lock, finds the file taken all the same: the owner file names this diary from the open on. It
    // refuses with the box that names this diary and leaves everything as it is; the copy is then taken up here.
    void diaryComingWhileTheCopyIsWrittenIsRefused()
    {
        tests::HeldCopies copies;
        VLXDocument document;
        QVERIFY(document.openDocument(m_file, WorkingCopyInAdvance::begin(m_file)));
        QVERIFY(!QFileInfo::exists(m_workingCopy));
        const std::optional<OwnerFile::Owner> owner = OwnerFile::ownerOf(m_file);
        QVERIFY(owner);
        QCOMPARE(owner->pid, qint64(::getpid()));
        const QStringList files = filesInFolder();
        const QByteArray saved = fingerprint(m_file);

        const std::unique_ptr<QProcess> other = startOtherDiary(m_file, QStringLiteral("race"));
        QVERIFY(writeFile(m_dir->filePath(QStringLiteral("los")), QByteArray()));
        const QDateTime since = owner->since.toLocalTime();
        const QString who = QStringLiteral("%1 auf dem Rechner %2 (Prozess %3) seit dem %4 um %5 Uhr")
                                .arg(owner->user, owner->host, QString::number(::getpid()),
                                     since.toString(QStringLiteral("dd.MM.yyyy")), since.toString(QStringLiteral("HH:mm")));
        QCOMPARE(QString::fromUtf8(lineOf(*other)),
                 QStringLiteral("refused ") + heldText(m_file, who).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        QVERIFY(other->waitForFinished(30000));
        QCOMPARE(filesInFolder(), files + QStringList({"los"}));
        QCOMPARE(fingerprint(m_file), saved);
        QVERIFY(!QFileInfo::exists(m_workingCopy));

        copies.letGoByEvents(0);
        QVERIFY(document.awaitWorkingCopy());
        QVERIFY(QFileInfo::exists(m_workingCopy));
        QCOMPARE(OwnerFile::ownerOf(m_file)->pid, qint64(::getpid()));
        QVERIFY(document.closeDocument());
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2", "los"}));
    }

    // On a network share mounted through FUSE, which has no hard links and renames no file that is open or onto
    // one, the file opens, is saved in place with its backup and saved as another file, which its owner file
    // follows; nothing else is left beside them.
    void opensAndSavesOnAShare_data()
    {
        QTest::addColumn<QString>("share");
        QTest::newRow("file system playing the share") << "played";
        QTest::newRow("Samba share through smbnetfs") << "samba";
    }

    void opensAndSavesOnAShare()
    {
        QFETCH(QString, share);
        std::unique_ptr<tests::ShareLikeMount> played;
        std::unique_ptr<tests::SambaShare> samba;
        QString folder;
        if (share == QLatin1String("played")) {
            played = std::make_unique<tests::ShareLikeMount>();
            if (!played->isMounted())
                QSKIP("FUSE cannot mount here");
            folder = played->path();
        } else {
            samba = std::make_unique<tests::SambaShare>();
            if (!samba->unavailable().isEmpty())
                QSKIP(qPrintable(samba->unavailable()));
            folder = samba->path();
        }
        const QString file = folder + QStringLiteral("/Haus.wl2");
        const QString other = folder + QStringLiteral("/Anbau.wl2");
        QVERIFY(QFile::copy(m_file, file));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        {
            VLXDocument document;
            QVERIFY(document.openDocument(file));
            QCOMPARE(OwnerFile::ownerOf(file)->pid, qint64(::getpid()));
            addReport(document);
            QCOMPARE(document.saveDocument(QString()), 0);
            addReport(document);
            QCOMPARE(document.saveDocument(other), 0);
            QCOMPARE(OwnerFile::ownerOf(other)->pid, qint64(::getpid()));
            QVERIFY(!QFileInfo::exists(OwnerFile::nameFor(file)));
            QVERIFY(document.closeDocument());
        }
        QCOMPARE(dialogs.calls().size(), 0);
        QCOMPARE(reportsIn(file), 3);
        QCOMPARE(reportsIn(file + QStringLiteral(".bak")), 2);
        QCOMPARE(reportsIn(other), 4);
        // The working copies go through deferred removals.
        const auto leftInFolder = [&folder] {
            return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(QLatin1Char(' '));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(leftInFolder() == QLatin1String("Anbau.wl2 Haus.wl2 Haus.wl2.bak"),
                                  qPrintable(leftInFolder()), 10000);
    }

    // A share that lets go of a file only a moment after its last close (smbnetfs) refuses to open and read it
    // meanwhile: what a diary killed just now held opens all the same, its working copy taken up with the change the
    // file never got, and the save in place goes through.
    void leftoversOfAJustEndedDiaryOpenOnAShare_data()
    {
        QTest::addColumn<QString>("held");
        QTest::newRow("working copy") << "workingcopy";
        QTest::newRow("project file") << "file";
        QTest::newRow("owner file") << "owner";
    }

    void leftoversOfAJustEndedDiaryOpenOnAShare()
    {
        QFETCH(QString, held);
        // More refusals than an open, a read or a removal without waiting for the share would try.
        const tests::ShareLikeMount share(8, 8, 8);
        if (!share.isMounted())
            QSKIP("FUSE cannot mount here");
        const QString beneath = share.folderBeneath() + QStringLiteral("/Haus.wl2");
        QVERIFY(QFile::copy(m_file, beneath));
        leaveWorkingCopy(beneath + QStringLiteral(".workingcopy"));
        // The journal of its write cut short, which the check plays back and removes.
        QVERIFY(writeFile(beneath + QStringLiteral(".workingcopy-journal"), "journal"));
        OwnerFile::Owner ended = OwnerFile::thisProcess();
        ended.pid = tests::ChildProcesses::endedPid();
        QVERIFY(writeOwnerFile(beneath, ended, 0));
        const QString file = share.path() + QStringLiteral("/Haus.wl2");
        const QString heldFile = held == QLatin1String("owner") ? OwnerFile::nameFor(file)
                                 : held == QLatin1String("file") ? file
                                                                 : file + QStringLiteral(".workingcopy");
        // The ended diary's last close of it.
        QVERIFY(QFile(heldFile).open(QIODevice::ReadOnly));

        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QCOMPARE(dialogs.messageTexts(), QStringList());
        QVERIFY(documentModified);
        QCOMPARE(OwnerFile::ownerOf(file)->pid, qint64(::getpid()));
        QCOMPARE(document.saveDocument(QString()), 0);
        QVERIFY(document.closeDocument());
        QCOMPARE(dialogs.messageTexts(), QStringList());
        QCOMPARE(ProjectFileReader(beneath).value(QStringLiteral("SELECT value FROM meta WHERE key = 'ungespeichert'")),
                 QVariant(QStringLiteral("1")));
    }

    // An open clears the folder of what ended diaries of this computer left for other files (a save as killed
    // half-way): their unfinished copies and owner files; a running diary's stay.
    void openClearsLeftoversOfEndedDiaries()
    {
        const QString unfinished = QStringLiteral(".Anbau.wl2.werklog-%1-%2-Ab3dEf").arg(OwnerFile::thisProcess().host);
        const qint64 ended = tests::ChildProcesses::endedPid();
        const QString copy = unfinished.arg(ended);
        const QString running = unfinished.arg(::getppid());
        QVERIFY(writeFile(m_dir->filePath(copy), "halb"));
        QVERIFY(writeFile(m_dir->filePath(running), "halb"));
        OwnerFile::Owner owner = OwnerFile::thisProcess();
        owner.pid = ended;
        QVERIFY(writeFile(OwnerFile::nameFor(m_dir->filePath(QStringLiteral("Anbau.wl2"))), OwnerFile::textOf(owner)));

        tests::ScriptedDialogs dialogs;
        VLXDocument document;
        QVERIFY(document.openDocument(m_file));
        QVERIFY(document.closeDocument());
        QCOMPARE(filesInFolder(), QStringList({running, "Haus.wl2"}));
    }

    // A file on a read-only medium, or in a folder the user may not write, opens after the warning that names why,
    // its working copy and owner file in a folder of the user's own, where the next open finds a working copy a
    // crash left and names what came back. A second open is refused naming the file; save in place is refused, and
    // save as to a writable folder goes on with the new file, owned there, leaving no folder in the user's cache.
    void fileInAFolderNotWritableOpens_data()
    {
        QTest::addColumn<bool>("mounted"); // a read-only medium; else a folder without write rights
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("read-only medium") << true << "Sie haben keine Schreibrechte für die Datei <Datei>.\n"
                                          << "da sie keine Schreibrechte besitzen";
        QTest::newRow("folder without write rights")
            << false << "Sie haben keine Schreibrechte für den Ordner <Ordner> der Datei <Datei>.\n"
            << "da Sie für ihren Ordner <Ordner> keine Schreibrechte besitzen";
    }

    void fileInAFolderNotWritableOpens()
    {
        QFETCH(bool, mounted);
        QFETCH(QString, warning);
        QFETCH(QString, refusal);
        const QString source = m_dir->filePath(QStringLiteral("quelle"));
        const QString medium = mounted ? m_dir->filePath(QStringLiteral("medium")) : source;
        QVERIFY(QDir().mkpath(medium));
        QVERIFY(QDir().mkpath(source));
        QVERIFY(QFile::copy(m_file, source + QStringLiteral("/Haus.wl2")));
        std::unique_ptr<tests::UnwritableFolder> unwritable;
        if (mounted) {
            if (::geteuid() != 0
                || QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), source, medium}) != 0)
                QSKIP("no read-only mount can be made here");
        } else {
            unwritable = std::make_unique<tests::UnwritableFolder>(source, tests::UnwritableFolder::ReadOnly);
            if (!unwritable->isEffective())
                QSKIP("root's rights cannot be given up here");
        }
        const auto unmount = qScopeGuard([&medium, mounted] {
            if (mounted)
                QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), medium});
        });
        if (mounted) {
            QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                                       {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), medium}),
                     0);
        }
        const QString file = medium + QStringLiteral("/Haus.wl2");
        const QString nativeFile = QDir::toNativeSeparators(file);
        const QString nativeFolder = QDir::toNativeSeparators(medium);
        warning.replace(QStringLiteral("<Datei>"), nativeFile).replace(QStringLiteral("<Ordner>"), nativeFolder);
        refusal.replace(QStringLiteral("<Ordner>"), nativeFolder);
        const QStringList onTheMedium = QDir(medium).entryList(QDir::Files | QDir::Hidden);
        tests::ScriptedDialogs dialogs;
        // The warning at each open, what came back, the second open's refusal and the refused save.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok).answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        dialogs.answer(QMessageBox::Ok);
        QString workingCopy;
        {
            VLXDocument document;
            QVERIFY(document.openDocument(file));
            QCOMPARE(dialogs.calls().size(), 1);
            QVERIFY2(dialogs.last().message.text.startsWith(warning),
                     qPrintable(dialogs.last().message.text));
            workingCopy = document.filepath_working_copy();
            QVERIFY2(!workingCopy.startsWith(medium) && QFileInfo::exists(workingCopy), qPrintable(workingCopy));
            QCOMPARE(OwnerFile::ownerOf(workingCopy.chopped(int(qstrlen(".workingcopy"))))->pid, qint64(::getpid()));
            addReport(document);
            // A crash leaves the working copy where it is.
            QVERIFY(QFile::copy(workingCopy, workingCopy + QStringLiteral(".absturz")));
            QVERIFY(document.closeDocument());
            QVERIFY(QFile::rename(workingCopy + QStringLiteral(".absturz"), workingCopy));
        }
        documentModified = false;
        VLXDocument document;
        QVERIFY(document.openDocument(file));
        QCOMPARE(document.filepath_working_copy(), workingCopy);
        QVERIFY(documentModified);
        QCOMPARE(openReports(), 3);
        QCOMPARE(dialogs.calls().size(), 3);
        QVERIFY2(dialogs.last().message.text.contains(QStringLiteral("- Bericht 003")), qPrintable(dialogs.last().message.text));

        VLXDocument second;
        QVERIFY(!second.openDocument(file));
        QCOMPARE(dialogs.calls().size(), 4);
        QVERIFY2(dialogs.last().message.text.startsWith(QStringLiteral("Die Datei %1 ist").arg(nativeFile)),
                 qPrintable(dialogs.last().message.text));

        QCOMPARE(document.saveDocument(QString()), 1);
        QVERIFY2(dialogs.last().message.text.startsWith(
                     QStringLiteral("Sie können die Datei %1 nicht speichern, %2").arg(nativeFile, refusal)),
                 qPrintable(dialogs.last().message.text));
        const QString saved = m_dir->filePath(QStringLiteral("Gerettet.wl2"));
        QCOMPARE(document.saveDocument(saved), 0);
        QCOMPARE(document.filepath(), saved);
        QCOMPARE(OwnerFile::ownerOf(saved)->pid, qint64(::getpid()));
        QVERIFY(!QFileInfo::exists(QFileInfo(workingCopy).absolutePath()));
        addReport(document);
        QCOMPARE(document.saveDocument(QString()), 0);
        QVERIFY(document.closeDocument());
        QCOMPARE(reportsIn(saved), 4);
        QCOMPARE(QDir(medium).entryList(QDir::Files | QDir::Hidden), onTheMedium);
    }

    // A read-only view of a file another diary holds (the user may not write its folder) names that diary in its
    // warning, and leaves its working copy alone.
    void readOnlyViewNamesTheDiaryHoldingTheFile()
    {
        const std::unique_ptr<QProcess> first = startOtherDiary(m_file, QStringLiteral("edit"));
        const auto ended = qScopeGuard([&first] {
            first->kill();
            first->waitForFinished(30000);
        });
        QCOMPARE(lineOf(*first), QByteArray("editing"));
        const QByteArray edited = fingerprint(m_workingCopy);
        const tests::UnwritableFolder unwritable(m_dir->path(), tests::UnwritableFolder::ReadOnly);
        if (!unwritable.isEffective())
            QSKIP("root's rights cannot be given up here");
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument view;
        QVERIFY(view.openDocument(m_file));
        QCOMPARE(dialogs.calls().size(), 1);
        const QString text = dialogs.last().message.text;
        QVERIFY2(text.contains(QStringLiteral("Die Datei ist zugleich in einem anderen laufenden Werklog geöffnet: "))
                     && text.contains(QStringLiteral("(Prozess %1)").arg(first->processId())),
                 qPrintable(text));
        QVERIFY(!view.filepath_working_copy().startsWith(m_dir->path()));
        QVERIFY(view.closeDocument());
        QCOMPARE(fingerprint(m_workingCopy), edited);
    }

    // A file the user may not read is refused naming that, not the system's word for a missing right alone.
    void unreadableFileIsRefusedNamingWhy()
    {
        QVERIFY(QFile::setPermissions(m_file, QFile::WriteOwner));
        const tests::WithoutRootsFileRights asUser;
        if (!asUser.isEffective())
            QSKIP("root's rights cannot be given up here");
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(!document.openDocument(m_file));
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Die Datei %1 konnte nicht geöffnet werden: Sie haben keine Leserechte für die Datei.")
                     .arg(QDir::toNativeSeparators(m_file)));
        QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner));
    }

    // A diary working through another mount of the folder (bindfs), whose locks do not reach this one, is named
    // and its working copy left alone.
    void diaryOnAnotherMountIsSeen()
    {
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("folder"))));
        const QString file = m_dir->filePath(QStringLiteral("folder/Haus.wl2"));
        QVERIFY(QFile::rename(m_file, file));
        const tests::BindfsMount bound(m_dir->filePath(QStringLiteral("folder")));
        if (!bound.isMounted())
            QSKIP("bindfs cannot mount here");
        const QString mount = bound.path();
        const std::unique_ptr<QProcess> first = startOtherDiary(file, QStringLiteral("edit"));
        QCOMPARE(lineOf(*first), QByteArray("editing"));
        const QByteArray edited = fingerprint(file + QStringLiteral(".workingcopy"));

        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument second;
        QVERIFY(!second.openDocument(mount + QStringLiteral("/Haus.wl2")));
        QCOMPARE(dialogs.calls().size(), 1);
        QVERIFY(dialogs.last().message.text.contains(QStringLiteral("(Prozess %1)").arg(first->processId())));
        QCOMPARE(fingerprint(file + QStringLiteral(".workingcopy")), edited);
        first->kill();
        QVERIFY(first->waitForFinished(30000));
    }

    // On a file system that takes no lock at all, the owner file alone keeps a second diary out, and a diary that
    // was killed leaves a working copy that the next open offers as changes, and nothing else behind.
    void fileSystemWithoutLocksAfterAKill()
    {
        const QStringList withoutLocks = {QLatin1String(OtherDiaryWithoutLocks) + QStringLiteral("=1")};
        std::unique_ptr<QProcess> first = startOtherDiary(m_file, QStringLiteral("edit"), withoutLocks);
        QCOMPARE(lineOf(*first), QByteArray("editing"));
        tests::ScriptedDialogs dialogs;
        // The refusal, and what came back after the kill.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        {
            const tests::FileSystemFaults faults(m_dir->path(), tests::FileSystemFaults::Locks, ENOLCK);
            {
                VLXDocument second;
                QVERIFY(!second.openDocument(m_file));
                QCOMPARE(dialogs.calls().size(), 1);
                QVERIFY(dialogs.last().message.text.contains(QStringLiteral("(Prozess %1)").arg(first->processId())));
            }
            first->kill();
            QVERIFY(first->waitForFinished(30000));

            VLXDocument next;
            QVERIFY(next.openDocument(m_file));
            QCOMPARE(dialogs.calls().size(), 2);
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Wiederhergestellte Änderungen"));
            QVERIFY(dialogs.last().message.text.contains(QStringLiteral("Bericht 003")));
            QVERIFY(documentModified);
            QCOMPARE(openReports(), 3);
            QCOMPARE(next.saveDocument(QString()), 0);
            QVERIFY(next.closeDocument());
        }
        QCOMPARE(reportsIn(m_file), 3);
        QCOMPARE(filesInFolder(), QStringList({"Haus.wl2", "Haus.wl2.bak"}));
    }

    // A diary whose event loop stood still while a tool removed both its names lost its working copy to another
    // diary, which took it up as a crash's leftover. Closing the first leaves that copy, with what the other added
    // to it, to the other diary.
    void closeLeavesAWorkingCopyAnotherDiaryTookUp()
    {
        const QStringList withoutLocks = {QLatin1String(OtherDiaryWithoutLocks) + QStringLiteral("=1")};
        const tests::FileSystemFaults faults(m_dir->path(), tests::FileSystemFaults::Locks, ENOLCK);
        tests::ScriptedDialogs dialogs;
        VLXDocument first;
        QVERIFY(first.openDocument(m_file));
        const QString workingCopy = first.filepath_working_copy();
        // No event loop runs here meanwhile: this diary names nothing again.
        QVERIFY(QFile::remove(OwnerFile::nameFor(m_file)));
        QVERIFY(QFile::remove(OwnerFile::nameFor(workingCopy)));
        const std::unique_ptr<QProcess> second = startOtherDiary(m_file, QStringLiteral("edit"), withoutLocks);
        QCOMPARE(lineOf(*second), QByteArray("editing"));
        const QByteArray edited = fingerprint(workingCopy);

        QVERIFY(first.closeDocument());
        QCOMPARE(fingerprint(workingCopy), edited);
        const std::optional<OwnerFile::Owner> marker = OwnerFile::ownerOf(workingCopy);
        QVERIFY(marker);
        QCOMPARE(marker->pid, second->processId());
        QVERIFY(dialogs.calls().isEmpty());
        second->kill();
        QVERIFY(second->waitForFinished(30000));
    }

    // A diary killed in a save in place once the new file had taken the project file's name, before the backups
    // moved, leaves the newest backup under its writer's name; the next open takes the file over and puts the
    // backup in its place, the older one moving up. A leftover that is not the former file whole, or is in its place
    // already, goes, the backups as they were.
    void killedSaveLeavesItsBackupInPlace_data()
    {
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<bool>("placed");
        QTest::newRow("the former file") << "kept" << true;
        QTest::newRow("a copy ended half-way") << "halved" << false;
        QTest::newRow("the saved file itself") << "the project file" << false;
        QTest::newRow("placed, killed before its former name went") << "placed" << true;
    }

    void killedSaveLeavesItsBackupInPlace()
    {
        QFETCH(QString, leftover);
        QFETCH(bool, placed);
        const QString newestBackup = m_file + QStringLiteral(".bak");
        QVERIFY(writeFile(newestBackup, "older"));
        const QByteArray older = fingerprint(newestBackup);
        const QByteArray former = fingerprint(m_file);
        std::unique_ptr<QProcess> first = startOtherDiary(m_file, QStringLiteral("save"));
        QCOMPARE(lineOf(*first), QByteArray("placing"));
        const QStringList unplaced =
            filesInFolder().filter(QRegularExpression(QStringLiteral("^\\.Haus\\.wl2\\.bak\\.werklog-")));
        QCOMPARE(unplaced.size(), 1);
        first->kill();
        QVERIFY(first->waitForFinished(30000));
        // The file is saved, and no backup moved yet.
        QCOMPARE(reportsIn(m_file), 3);
        QCOMPARE(fingerprint(newestBackup), older);
        const QString unplacedPath = QDir(m_dir->path()).filePath(unplaced.first());
        if (leftover == QLatin1String("halved")) {
            QFile file(unplacedPath);
            QVERIFY(file.resize(file.size() / 2));
        } else if (leftover == QLatin1String("the project file")) {
            QVERIFY(QFile::remove(unplacedPath));
            QVERIFY(::link(QFile::encodeName(m_file).constData(), QFile::encodeName(unplacedPath).constData()) == 0);
        } else if (leftover == QLatin1String("placed")) {
            QVERIFY(QFile::rename(newestBackup, m_file + QStringLiteral(".01.bak")));
            QVERIFY(::link(QFile::encodeName(unplacedPath).constData(), QFile::encodeName(newestBackup).constData())
                    == 0);
        }

        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument next;
        QVERIFY(next.openDocument(m_file));
        QCOMPARE(openReports(), 3);
        QVERIFY(next.closeDocument());
        QCOMPARE(reportsIn(m_file), 3);
        if (placed) {
            QCOMPARE(filesInFolder(), QStringList({"Haus.wl2", "Haus.wl2.01.bak", "Haus.wl2.bak"}));
            QCOMPARE(fingerprint(newestBackup), former);
            QCOMPARE(fingerprint(m_file + QStringLiteral(".01.bak")), older);
        } else {
            QCOMPARE(filesInFolder(), QStringList({"Haus.wl2", "Haus.wl2.bak"}));
            QCOMPARE(fingerprint(newestBackup), older);
        }
    }

    // Diaries started on the file at the same moment: one opens it, and every other one names that one, also
    // where the first diary's umask keeps its files from everybody else.
    void simultaneousStartsNameTheOpeningDiary_data()
    {
        QTest::addColumn<QString>("umask");
        QTest::newRow("umask 022") << "022";
        QTest::newRow("umask 077") << "077";
    }

    void simultaneousStartsNameTheOpeningDiary()
    {
        QFETCH(QString, umask);
        // A group folder: under the private umask every other diary runs as another user, where that can be had.
        const bool twoUsers = umask == QLatin1String("077") && ::geteuid() == 0;
        QTemporaryDir shared(QStringLiteral("/tmp/wl-gruppe-XXXXXX"));
        QVERIFY(shared.isValid());
        const QString file = shared.filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(QFile::copy(m_file, file));
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0666) == 0);
        const int diaries = 6;
        std::vector<std::unique_ptr<QProcess>> children;
        for (int child = 0; child < diaries; ++child) {
            QStringList environment = {QLatin1String(OtherDiaryUmask) + QLatin1Char('=') + umask};
            if (twoUsers && child % 2 == 1)
                environment << QLatin1String(OtherDiaryUser) + QLatin1Char('=') + QString::number(Nobody)
                            << QStringLiteral("TMPDIR=/tmp");
            children.push_back(startOtherDiary(file, QStringLiteral("race"), environment));
            QVERIFY(children.back()->waitForStarted(30000));
        }
        QVERIFY(writeFile(shared.filePath(QStringLiteral("los")), QByteArray()));
        QProcess *opener = nullptr;
        QStringList refusals;
        for (const auto &child : children) {
            const QByteArray line = lineOf(*child);
            if (line == "opened") {
                QVERIFY2(!opener, "two diaries opened the file");
                opener = child.get();
            } else {
                refusals << QString::fromUtf8(line);
            }
        }
        QVERIFY(opener);
        for (const QString &refusal : qAsConst(refusals)) {
            QVERIFY2(refusal.contains(QStringLiteral("in einem anderen laufenden Werklog geöffnet: ")), qPrintable(refusal));
            QVERIFY2(refusal.contains(QStringLiteral("(Prozess %1)").arg(opener->processId())), qPrintable(refusal));
        }
        // Whoever else comes later can read who holds the file.
        QCOMPARE(tests::ProcessUmask::permissionsOf(OwnerFile::nameFor(file)), mode_t(0644));
        for (const auto &child : children) {
            child->kill();
            child->waitForFinished(30000);
        }
    }
};

WL_TEST_MAIN(TestProjectFileOwnership)
#include "tst_projectfileownership.moc"
