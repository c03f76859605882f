/*
 * Runs the make-sample-project program as a child process and judges it by what it leaves behind:
 * the project file, the settings file, the printed text and the exit code. The free functions read
 * a project's tables and start and stop the diary through the run script. The later slots then
 * open a sample in the diary, once inside this process through DiaryStartup and once through that
 * script. A diary started by the script runs on until it is ended, so a successful
 * startRunCommand() is followed by stop(). The slots share one temporary folder and use different
 * file names in it.
 */
#include "diary/app/diarystartup.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

namespace {

QString sampleProgram()
{
    return tests::TestEnvironment::binFolder() + QStringLiteral("/make-sample-project");
}

// Tables and their declared columns, as a reader of the file sees them.
QMap<QString, QVector<QPair<QString, QString>>> schemaOf(const QString &path)
{
    ProjectFileReader reader(path);
    // The map is sorted by table name, so the order in which a file's tables were made does not
    // matter when two schemas are compared. The columns are in a vector, so their order does.
    QMap<QString, QVector<QPair<QString, QString>>> schema;
    for (const QString &table : reader.tableNames())
        schema.insert(table, reader.declaredColumns(table));
    return schema;
}

// Starts the README's run command without a project and waits until the diary has opened the sample: a start with
// a project refreshes the window once, when the project is open.
bool startRunCommand(QProcess &process)
{
    // Only standard error is searched for the refresh message. Standard output stays apart and is
    // read just for the warning when the start fails.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // The programs of this build, so that the command neither installs nor builds.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WL_BIN_DIR"), tests::TestEnvironment::binFolder());
    // The window's refresh is told among the debug messages.
    environment.insert(QStringLiteral("WERKLOG_DEBUG"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("bash"), {QStringLiteral(WL_SOURCE_DIR "/scripts/run")});
    if (!process.waitForStarted())
        return false;
    QByteArray errors;
    QElapsedTimer waited;
    waited.start();
    // The output is gathered over all reads, so the message is found even if it arrives split
    // between two of them.
    while (errors.count("Updating Gui") < 1) {
        // Gives up as soon as the process has ended, or after two minutes if it runs but never
        // reports a refresh.
        if (process.state() != QProcess::Running || waited.hasExpired(120000)) {
            qWarning() << "run command:" << errors << process.readAllStandardOutput();
            return false;
        }
        // This waits for the current read channel, which is standard output unless changed. Text
        // on standard error alone does not end the wait, so the one-second limit is what brings
        // the loop back to look at it.
        process.waitForReadyRead(1000);
        errors += process.readAllStandardError();
    }
    return true;
}

// The processes pid started that still run, as the kernel lists them.
QList<pid_t> childrenOf(qint64 pid)
{
    // The main thread's task number equals the process number, so both places take the same pid,
    // and one arg() call fills every %1. If the process is gone the file cannot be opened and the
    // list stays empty.
    QFile list(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<pid_t> children;
    if (list.open(QIODevice::ReadOnly)) {
        for (const QByteArray &child : list.readAll().split(' ')) {
            // The kernel puts a space after each number, so splitting leaves an empty last piece,
            // which must not become pid 0: kill() would take that as the caller's whole process
            // group.
            if (!child.trimmed().isEmpty())
                children << pid_t(child.trimmed().toLongLong());
        }
    }
    return children;
}

// Ends the diary with the update checker it started, which the diary cannot end when a signal ends it. The
// checker goes first, while it is still the diary's child and its pid cannot be another's.
void stop(QProcess &process)
{
    for (const pid_t child : childrenOf(process.processId()))
        ::kill(child, SIGKILL);
    process.terminate();
    // QVERIFY returns from this helper only. A diary that does not end within 30 seconds is
    // recorded as a failure, but the calling slot goes on.
    QVERIFY(process.waitForFinished(30000));
}

} // namespace

class TestSampleProject : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

private slots:
    void initTestCase()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // The project file made here is also the reference whose schema the sample is compared
        // with.
        appfixture::setUp(path(QStringLiteral("neu.wl2")));
    }

    void sampleIsANewProjectWithThreeReports()
    {
        const QString sample = path(QStringLiteral("Muster/Beispiel.wl2"));
        // The folder has to exist beforehand, as the program makes none: the last check of this
        // slot expects exit code 1 for a path in a missing folder.
        QVERIFY(QDir().mkpath(path(QStringLiteral("Muster"))));
        QCOMPARE(QProcess::execute(sampleProgram(), {sample}), 0);

        QCOMPARE(schemaOf(sample), schemaOf(path(QStringLiteral("neu.wl2"))));
        ProjectFileReader reader(sample);
        QCOMPARE(reader.column(QStringLiteral("SELECT number FROM entry ORDER BY id")),
                 QVariantList({"001 (Entwurf)", "002 (Entwurf)", "003 (Entwurf)"}));
        QCOMPARE(reader.value(QStringLiteral("SELECT value FROM meta WHERE key = 'fileversion'")).toString(),
                 QStringLiteral("0.2"));
        QVERIFY(!QFileInfo::exists(sample + QStringLiteral(".workingcopy")));

        // Exit code 2 stands for a wrong call, here one without a path, and 1 for a proper call
        // whose file could not be made.
        QCOMPARE(QProcess::execute(sampleProgram(), {}), 2);
        QCOMPARE(QProcess::execute(sampleProgram(), {path(QStringLiteral("fehlt/ordner/x.wl2"))}), 1);
    }

    // Options are no paths, and a path that names a file already is no place for a sample: the usage or the
    // reason is printed and nothing is written, neither a file nor the settings.
    void refusedArgumentsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onStdout");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("existing"); // a file, or with "->" a link to a missing file, made first
        const QString usage = QStringLiteral("make-sample-project [options] path");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << true << usage << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << true << usage << QString();
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << false << usage << QString();
        // The valid path after the unknown option must not be used either: the sandbox is expected
        // to stay empty.
        QTest::newRow("unknown option before a path") << QStringList{"-x", "Haus.wl2"} << 2 << false << usage
                                                      << QString();
        QTest::newRow("two paths") << QStringList{"Haus.wl2", "Hof.wl2"} << 2 << false << usage << QString();
        QTest::newRow("existing file")
            << QStringList{"Haus.wl2"} << 1 << false
            << QStringLiteral("make-sample-project: Haus.wl2 gibt es schon; die Datei bleibt, wie sie ist.")
            << QStringLiteral("Haus.wl2");
        // QFileInfo::exists() follows links and is false for one whose target is missing, so a
        // plain existence test would not notice that the name is taken.
        QTest::newRow("link to a missing file")
            << QStringList{"Hof.wl2"} << 1 << false
            << QStringLiteral("make-sample-project: Hof.wl2 gibt es schon") << QStringLiteral("Hof.wl2->fehlt.wl2");
    }

    void refusedArgumentsWriteNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(bool, onStdout);
        QFETCH(QString, output);
        QFETCH(QString, existing);
        QTemporaryDir sandbox;
        const QByteArray content("Ein Bericht, den niemand überschreiben darf.");
        // For "Hof.wl2->fehlt.wl2" part 0 is the link's name "Hof.wl2" and part 1 its target
        // "fehlt.wl2". Without an arrow part 0 is the whole text, so a plain file keeps its name
        // and an empty entry gives an empty one.
        const QString name = existing.section(QStringLiteral("->"), 0, 0);
        if (existing.contains(QStringLiteral("->"))) {
            // The target is relative and thus looked up beside the link, in the sandbox, where no
            // such file exists.
            QVERIFY(QFile::link(existing.section(QStringLiteral("->"), 1), sandbox.filePath(name)));
        } else if (!existing.isEmpty()) {
            QFile file(sandbox.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these folders and the working directory all in the sandbox, a settings or temporary
        // file would show up in the listing below, as would a project.
        for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
            environment.insert(QLatin1String(variable), sandbox.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(sandbox.path());
        process.start(sampleProgram(), arguments);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QByteArray printed = onStdout ? process.readAllStandardOutput() : process.readAllStandardError();
        QVERIFY2(printed.contains(output.toUtf8()), printed.constData());
        // Hidden brings in names such as ".config", and System is needed for a link without a
        // target, which QDir otherwise leaves out. Apart from the file or link made first, nothing
        // may be there.
        QCOMPARE(QDir(sandbox.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 name.isEmpty() ? QStringList() : QStringList{name});
        if (!name.isEmpty() && !existing.contains(QStringLiteral("->"))) {
            QFile file(sandbox.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
    }

    void sampleOfAFreshLanguageHasAllFactorySuggestionLists()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("language"), 42);
        // Without its suggestion lists and without "init" the language looks as if it had never
        // been used, which is the state in which the program has to store the factory lists.
        settings.remove(QStringLiteral("completer_42"));
        settings.remove(QStringLiteral("init"));
        // The child process reads the settings from disk, so the changes must be written before it
        // starts.
        settings.sync();
        QCOMPARE(QProcess::execute(sampleProgram(), {path(QStringLiteral("Vorschlagslisten.wl2"))}), 0);

        const SettingsFile file;
        QCOMPARE(file.value(QStringLiteral("init")).toInt(), 1);
        QCOMPARE(file.childGroups(QStringLiteral("completer_42")).size(), 6);
        QCOMPARE(file.values(QStringLiteral("completer_42/Witterung Niederschlag/simple")).size(), 8);
        QCOMPARE(file.values(QStringLiteral("completer_42/Baustoffe/Einheit")), QStringList({"m", "m²", "m³", "kg", "t"}));
    }

    void diaryStartedOnTheSampleShowsItsName()
    {
        const QString sample = path(QStringLiteral("Beispielprojekt.wl2"));
        QCOMPARE(QProcess::execute(sampleProgram(), {sample}), 0);
        QSettings().setValue(QStringLiteral("file/reopenFilename"), sample);
        tests::ScriptedDialogs dialogs;
        QString title;
        // Has to be set up before DiaryStartup::run(), which returns only when the event loop has
        // ended.
        appfixture::whenEventLoopRuns([&title] {
            auto *window = static_cast<VLXMainWindow *>(mainWindow);
            // Taken before the document is closed, because the title of a window without a
            // document is just "Werklog".
            title = window->windowTitle();
            window->closeDocument(false);
            QCoreApplication::exit(0);
        });
        QCOMPARE(DiaryStartup::run(), 0);
        QCOMPARE(title, QStringLiteral("Beispielprojekt.wl2 - Werklog"));
    }

    void runCommandMakesTheSampleOnceInTheDataFolder()
    {
        const QString sample = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            + QStringLiteral("/Beispielprojekt.wl2");
        // The data folder must hold no sample yet, or the first run would not show that the
        // command makes one.
        QVERIFY(!QFileInfo::exists(sample));

        QProcess first;
        QVERIFY(startRunCommand(first));
        QVERIFY(QFileInfo::exists(sample));
        ProjectFileReader reader(sample);
        QCOMPARE(reader.value(QStringLiteral("SELECT count(*) FROM entry")).toInt(), 3);
        stop(first);
        // Noted only after the first diary has ended, so that a write while it was running or
        // ending cannot be mistaken for one by the second run.
        const QDateTime made = QFileInfo(sample).lastModified();

        QProcess second;
        QVERIFY(startRunCommand(second));
        QCOMPARE(QFileInfo(sample).lastModified(), made);
        stop(second);
    }
};

WL_TEST_MAIN(TestSampleProject)
#include "tst_sampleproject.moc"
