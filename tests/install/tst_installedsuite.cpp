// The suite installed by `cmake --install` into a folder of the test's own: the layout the programs find around
// them, and each program started from there once the folder is read-only, writing only into the user's folders.

#include "tests/support/testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

namespace {

QStringList everythingIn(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

void setWritable(const QString &folder, bool writable)
{
    QStringList entries = everythingIn(folder);
    entries << folder;
    for (const QString &entry : entries) {
        const QFileInfo info(entry);
        if (info.isSymLink())
            continue;
        QFile::Permissions permissions = info.permissions();
        if (writable)
            permissions |= QFile::WriteOwner;
        else
            permissions &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
        QFile::setPermissions(entry, permissions);
    }
}

// The settings files of the user's configuration folder that hold the line.
bool settingsHold(const QString &line)
{
    for (const QString &file : everythingIn(tests::TestEnvironment::configHome())) {
        QFile settings(file);
        if (file.endsWith(QLatin1String(".conf")) && settings.open(QIODevice::ReadOnly)
            && settings.readAll().contains(line.toUtf8()))
            return true;
    }
    return false;
}

// Ends the processes that run a program of the installation: the update checker that the calculators start
// without waiting for it would otherwise show its box on after them.
void endProgramsOf(const QString &folder)
{
    for (const QFileInfo &process : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        const pid_t pid = process.fileName().toInt(&isProcess);
        if (isProcess && QFileInfo(process.filePath() + QStringLiteral("/exe")).symLinkTarget().startsWith(folder))
            ::kill(pid, SIGKILL);
    }
}

} // namespace

class TestInstalledSuite : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_prefix;

    QString programFolder() const { return m_prefix + QStringLiteral("/bin"); }

    // Started from the program folder as a user without write rights there: root gives up the rights by which
    // it passes over file permissions.
    void start(QProcess &process, const QString &program, const QStringList &arguments = QStringList())
    {
        process.setWorkingDirectory(programFolder());
        const QString path = programFolder() + QLatin1Char('/') + program;
        if (::geteuid() == 0)
            process.start(QStringLiteral("setpriv"),
                          QStringList{QStringLiteral("--bounding-set=-dac_override,-dac_read_search,-fowner"), path}
                              + arguments);
        else
            process.start(path, arguments);
        QVERIFY2(process.waitForStarted(30000), qPrintable(process.errorString()));
    }

private slots:
    void initTestCase()
    {
        m_prefix = m_root.filePath(QStringLiteral("Werklog"));
        QProcess install;
        install.setProcessChannelMode(QProcess::ForwardedChannels);
        install.start(qEnvironmentVariable("WL_CMAKE"),
                      {QStringLiteral("--install"), qEnvironmentVariable("WL_BUILD_DIR"), QStringLiteral("--prefix"),
                       m_prefix});
        QVERIFY(install.waitForFinished(120000));
        QCOMPARE(install.exitStatus(), QProcess::NormalExit);
        QCOMPARE(install.exitCode(), 0);
        setWritable(m_prefix, false);
        // The update checker's mark "no messages" where a read-only program folder leaves it: the checks the
        // programs start show no error box about the placeholder server.
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                             + QStringLiteral("/Ostrana - Software/verprobe");
        QVERIFY(QDir().mkpath(data));
        QFile mark(data + QStringLiteral("/msg1.txt"));
        QVERIFY(mark.open(QIODevice::WriteOnly));
        mark.write("no messages");
    }

    void cleanup() { endProgramsOf(m_prefix + QLatin1Char('/')); }

    void cleanupTestCase() { setWritable(m_prefix, true); }

    void layout_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("folder");
        for (const char *file : {"bin/vlxdiary", "bin/ramvero", "bin/baukosten", "bin/verprobe", "bin/config.txt",
                                 "bin/versions.txt", "bin/rmv.ini", "bin/reports/ProjectDataReport.xml",
                                 "Scripts/common.js", "Scripts/print-entries.js", "Dictionaries/vlx_DE.DIC",
                                 "Dictionaries/vlx_DE.AFF", "Dictionaries/vlx_USA.DIC"})
            QTest::newRow(file) << QString::fromLatin1(file) << false;
        for (const char *folder : {"bin/plugins", "bin/PDF", "Translations", "NCreport/i18n", "Help"})
            QTest::newRow(folder) << QString::fromLatin1(folder) << true;
    }

    void layout()
    {
        QFETCH(QString, path);
        QFETCH(bool, folder);
        const QFileInfo info(m_prefix + QLatin1Char('/') + path);
        QVERIFY2(info.exists(), qPrintable(info.filePath()));
        QCOMPARE(info.isDir(), folder);
        QVERIFY(info.isReadable());
        if (path.startsWith(QLatin1String("bin/")) && !path.contains(QLatin1Char('.')) && !folder)
            QVERIFY(info.isExecutable());
    }

    // The start-up check in the read-only program folder reads its mark from the user's data folder: the error
    // it meets (no server) is not shown and it ends without any display.
    void updateCheckerReadsItsMarkFromTheDataFolder()
    {
        const QStringList before = everythingIn(m_prefix);
        QProcess checker;
        checker.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *display : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(display));
        checker.setProcessEnvironment(environment);
        start(checker, QStringLiteral("verprobe"), {QStringLiteral("-s")});
        QVERIFY(checker.waitForFinished(60000));
        QCOMPARE(checker.exitStatus(), QProcess::NormalExit);
        QCOMPARE(checker.exitCode(), 255);
        QCOMPARE(everythingIn(m_prefix), before);
    }

    // The calculators start from the read-only program folder, take it as their folder and end at the desktop's
    // request; nothing is written into the installation.
    void calculatorsStartFromTheReadOnlyFolder_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("ramvero") << QStringLiteral("ramvero");
        QTest::newRow("baukosten") << QStringLiteral("baukosten");
    }

    void calculatorsStartFromTheReadOnlyFolder()
    {
        QFETCH(QString, program);
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
        const QStringList before = everythingIn(m_prefix);
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        start(process, program);
        QTRY_VERIFY_WITH_TIMEOUT(settingsHold(QStringLiteral("Pfad=") + programFolder()), 60000);
        process.terminate();
        const bool ended = process.waitForFinished(60000);
        if (!ended)
            process.kill();
        QVERIFY(ended);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(everythingIn(m_prefix), before);
    }

    // The diary started from the read-only program folder with a project opens and shows it; nothing is written
    // into the installation.
    void diaryOpensAProjectFromTheReadOnlyFolder()
    {
        const QString project = m_root.filePath(QStringLiteral("Haus.wl2"));
        QProcess make;
        make.setProcessChannelMode(QProcess::ForwardedChannels);
        make.start(tests::TestEnvironment::binFolder() + QStringLiteral("/make-sample-project"), {project});
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);
        const QStringList before = everythingIn(m_prefix);

        QProcess diary;
        diary.setProcessChannelMode(QProcess::SeparateChannels);
        start(diary, QStringLiteral("vlxdiary"), {project});
        // A start with a project refreshes the window once, when the project is open.
        QByteArray errors;
        QElapsedTimer waited;
        waited.start();
        while (errors.count("Updating Gui") < 1 && diary.state() == QProcess::Running && !waited.hasExpired(120000)) {
            diary.waitForReadyRead(1000);
            errors += diary.readAllStandardError();
        }
        QVERIFY2(errors.count("Updating Gui") >= 1, errors.constData());
        diary.terminate();
        QVERIFY(diary.waitForFinished(30000));
        QCOMPARE(everythingIn(m_prefix), before);
    }
};

WL_TEST_MAIN(TestInstalledSuite)

#include "tst_installedsuite.moc"
