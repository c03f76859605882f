// The suite installed by `cmake --install` into a prefix of the test's own: the tree the programs find around
// them under lib/werklog, their links in bin/, the desktop's entries, icons and file types, and each program
// started through its link once the prefix is read-only, writing only into the user's folders.

#include "tests/support/testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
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

const QStringList Programs = {QStringLiteral("vlxdiary"), QStringLiteral("ramvero"), QStringLiteral("baukosten"),
                              QStringLiteral("verprobe")};

// Runs a command to its end; its standard output, or a failure naming the command and what it wrote.
bool run(const QString &program, const QStringList &arguments, QByteArray &output,
         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000);
    output = process.readAllStandardOutput();
    const QByteArray errors = process.readAllStandardError();
    if (ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    qWarning().noquote() << program << arguments.join(QLatin1Char(' ')) << "ended with" << process.exitCode()
                         << process.errorString() << output << errors;
    return false;
}

} // namespace

class TestInstalledSuite : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_prefix;

    QString programFolder() const { return m_prefix + QStringLiteral("/lib/werklog/bin"); }
    QString linkFolder() const { return m_prefix + QStringLiteral("/bin"); }

    // The environment of a desktop session that has the prefix on its paths.
    QProcessEnvironment desktopEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), linkFolder() + QLatin1Char(':') + environment.value("PATH"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_prefix + QStringLiteral("/share:/usr/share"));
        return environment;
    }

    // Started through its link in the prefix's bin/ (from the program folder, where the programs start the
    // update checker), as a user without write rights there: root gives up the rights by which it passes over
    // file permissions.
    void start(QProcess &process, const QString &program, const QStringList &arguments = QStringList(),
               const QString &workingFolder = QString())
    {
        process.setWorkingDirectory(workingFolder.isEmpty() ? programFolder() : workingFolder);
        const QString path = linkFolder() + QLatin1Char('/') + program;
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
        // The desktop's databases of the prefix, as a package's installation updates those of the system.
        QByteArray output;
        QVERIFY(run(QStringLiteral("update-mime-database"), {m_prefix + QStringLiteral("/share/mime")}, output));
        QVERIFY(run(QStringLiteral("update-desktop-database"), {m_prefix + QStringLiteral("/share/applications")},
                    output));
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
        for (const char *folder : {"bin/reports", "Scripts", "Dictionaries"})
            QTest::newRow(folder) << QString::fromLatin1(folder) << true;
    }

    // The tree as the build stages it, under lib/werklog.
    void layout()
    {
        QFETCH(QString, path);
        QFETCH(bool, folder);
        const QFileInfo info(m_prefix + QStringLiteral("/lib/werklog/") + path);
        QVERIFY2(info.exists(), qPrintable(info.filePath()));
        QCOMPARE(info.isDir(), folder);
        QVERIFY(info.isReadable());
        if (path.startsWith(QLatin1String("bin/")) && !path.contains(QLatin1Char('.')) && !folder)
            QVERIFY(info.isExecutable());
    }

    // The installation brings no empty folder: the programs take one that is missing as they take an empty one.
    void noFolderIsEmpty()
    {
        for (const QString &entry : everythingIn(m_prefix)) {
            const QFileInfo info(entry);
            if (info.isDir() && !info.isSymLink())
                QVERIFY2(!QDir(entry).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                         qPrintable(entry));
        }
    }

    // Nothing of the suite lies at the prefix's top or beside the links in its bin/; each link leads to its
    // program in the tree.
    void prefixHoldsTheTreeTheLinksAndTheDesktopFiles()
    {
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(m_prefix).entryList(all), QStringList({"bin", "lib", "share"}));
        QCOMPARE(QDir(m_prefix + QStringLiteral("/lib")).entryList(all), QStringList({"werklog"}));
        QCOMPARE(QDir(m_prefix + QStringLiteral("/share")).entryList(all),
                 QStringList({"applications", "doc", "icons", "man", "mime"}));
        QStringList sorted = Programs;
        sorted.sort();
        QCOMPARE(QDir(linkFolder()).entryList(all), sorted);
        for (const QString &program : Programs) {
            const QFileInfo link(linkFolder() + QLatin1Char('/') + program);
            QVERIFY(link.isSymLink());
            // Relative, so that the tree moves with its prefix (out of a package's staging folder).
            QCOMPARE(QString::fromStdString(std::filesystem::read_symlink(QFile::encodeName(link.filePath()).constData())),
                     QStringLiteral("../lib/werklog/bin/") + program);
            QCOMPARE(link.canonicalFilePath(), QFileInfo(programFolder() + QLatin1Char('/') + program).canonicalFilePath());
            // The manual page in English and in German, the programs' language, compressed.
            for (const char *folder : {"/share/man/man1/", "/share/man/de/man1/"})
                QVERIFY(QFileInfo(m_prefix + QLatin1String(folder) + program + QStringLiteral(".1.gz")).isFile());
        }
    }

    // Each menu entry passes the desktop's validator, starts its program through the PATH with the file it is
    // given and shows the program's icon, drawn at the theme's sizes.
    void desktopEntries_data()
    {
        QTest::addColumn<QString>("program");
        for (const char *program : {"vlxdiary", "ramvero", "baukosten"})
            QTest::newRow(program) << QString::fromLatin1(program);
    }

    void desktopEntries()
    {
        QFETCH(QString, program);
        const QString entry = m_prefix + QStringLiteral("/share/applications/") + program + QStringLiteral(".desktop");
        QByteArray output;
        QVERIFY(run(QStringLiteral("desktop-file-validate"), {entry}, output));
        QCOMPARE(output, QByteArray());
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("Exec=") + program + QStringLiteral(" %f")));
        QVERIFY(lines.contains(QStringLiteral("Icon=") + program));
        QVERIFY(!lines.filter(QRegularExpression(QStringLiteral("^Comment\\[de\\]=."))).isEmpty());
        for (int size : {48, 256}) {
            const QImage icon(QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(m_prefix).arg(size)
                                  .arg(program));
            QCOMPARE(icon.size(), QSize(size, size));
            // Drawn, not empty: the picture covers a good part of the square.
            int covered = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    covered += qAlpha(icon.pixel(x, y)) > 128;
            QVERIFY2(covered > size * size / 8, qPrintable(QString::number(covered)));
        }
    }

    // The desktop names each file type of the suite by its name, or by its content where the name says nothing,
    // and opens it with its program.
    void fileTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");   // "project": a diary project; "sqlite": another database
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("application");
        const QString diary = QStringLiteral("vlxdiary.desktop");
        QTest::newRow("project") << "Haus.wl2" << QByteArray("project") << "application/x-werklog-project" << diary;
        QTest::newRow("project without its suffix")
            << "Haus" << QByteArray("project") << "application/x-werklog-project" << diary;
        QTest::newRow("another SQLite database") << "andere" << QByteArray("sqlite") << "application/vnd.sqlite3"
                                                 << "";
        QTest::newRow("estimate") << "Haus.tvl" << QByteArray(16, '\0') << "application/x-tarvelo"
                                  << "baukosten.desktop";
        const QByteArray costs = QByteArray::fromHex("ffff07000e00") + "CDataBaukosten";
        QTest::newRow("cost estimate") << "Haus.rbk" << costs << "application/x-kalkuvo-baukosten"
                                       << "ramvero.desktop";
        QTest::newRow("cost estimate without its suffix")
            << "Kosten" << costs << "application/x-kalkuvo-baukosten" << "ramvero.desktop";
        QTest::newRow("fee") << "Haus.rhn" << QByteArray(16, '\0') << "application/x-kalkuvo-honorar"
                             << "ramvero.desktop";
        QTest::newRow("sale") << "Haus.rvk" << QByteArray(16, '\0') << "application/x-kalkuvo-verkauf"
                              << "ramvero.desktop";
        QTest::newRow("rental") << "Haus.rvm" << QByteArray(16, '\0') << "application/x-kalkuvo-vermietung"
                                << "ramvero.desktop";
    }

    void fileTypes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, type);
        QFETCH(QString, application);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        QByteArray output;
        if (content == "project") {
            QVERIFY(run(tests::TestEnvironment::binFolder() + QStringLiteral("/make-sample-project"), {path}, output));
        } else if (content == "sqlite") {
            QVERIFY(run(QStringLiteral("sqlite3"), {path, QStringLiteral("CREATE TABLE t (a); INSERT INTO t VALUES (1);")},
                        output));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QProcessEnvironment environment = desktopEnvironment();
        QVERIFY(run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), path}, output,
                    environment));
        QCOMPARE(QString::fromUtf8(output.trimmed()), type);
        if (application.isEmpty())
            return;
        QVERIFY(run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type}, output,
                    environment));
        QCOMPARE(QString::fromUtf8(output.trimmed()), application);
    }

    // Asked for their usage or version through the PATH, the programs answer on standard output without a
    // display and end; nothing else is written, and no window, box or update check comes.
    void usageAndVersion_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("answer");
        for (const QString &program : Programs) {
            QTest::newRow(qPrintable(program + QStringLiteral(" --version")))
                << program << "--version" << program + QStringLiteral(" " WERKLOG_VERSION "\n");
            QTest::newRow(qPrintable(program + QStringLiteral(" --help")))
                << program << "--help" << QStringLiteral("Aufruf: ") + program;
        }
    }

    void usageAndVersion()
    {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QFETCH(QString, answer);
        QProcessEnvironment environment = desktopEnvironment();
        for (const char *display : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(display));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_root.path());
        process.start(QStringLiteral("sh"), {QStringLiteral("-c"), program + QLatin1Char(' ') + option});
        QVERIFY(process.waitForFinished(30000));
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        QCOMPARE(process.exitCode(), 0);
        QVERIFY2(output.startsWith(answer), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral(WERKLOG_VERSION)), qPrintable(output));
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

    // The calculators start through their links from the user's home, take the tree's program folder as their
    // folder and end at the desktop's request; nothing is written into the installation.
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
        start(process, program, QStringList(), tests::TestEnvironment::home());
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

    // The diary started through its link with a project opens and shows it; nothing is written into the
    // installation. Only asked for, it tells of its refresh of the window.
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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WERKLOG_DEBUG"), QStringLiteral("1"));
        diary.setProcessEnvironment(environment);
        start(diary, QStringLiteral("vlxdiary"), {project}, tests::TestEnvironment::home());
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
