// The Debian package cpack makes of the build tree: its control data, the files it brings (the suite's tree under
// /usr/lib/werklog, the links in /usr/bin, the desktop's files under /usr/share and nothing else), and apt on this
// system resolving its installation.

#include "tests/support/testmain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Runs a command to its end: its standard output, or empty with a warning naming the command and what it wrote.
QByteArray outputOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    const bool ended = process.waitForFinished(300000);
    const QByteArray output = process.readAllStandardOutput();
    if (ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return output;
    qWarning().noquote() << program << arguments.join(QLatin1Char(' ')) << "ended with" << process.exitCode()
                         << process.errorString() << output << process.readAllStandardError();
    return QByteArray();
}

} // namespace

class TestDebianPackage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_package;
    // Path, and " -> target" for links, of each entry of the package.
    QStringList m_entries;

private slots:
    void initTestCase()
    {
        const QString architecture = QString::fromUtf8(
            outputOf(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).trimmed());
        QVERIFY(!architecture.isEmpty());
        // The package of the tree under test: its rules are those of every build type.
        QVERIFY(!outputOf(qEnvironmentVariable("WL_CPACK"),
                          {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                           qEnvironmentVariable("WL_BUILD_DIR") + QStringLiteral("/CPackConfig.cmake"),
                           QStringLiteral("-B"), m_folder.path()})
                     .isEmpty());
        m_package = m_folder.filePath(QStringLiteral("werklog_" WERKLOG_VERSION "_") + architecture
                                      + QStringLiteral(".deb"));
        QVERIFY2(QFile::exists(m_package), qPrintable(m_package));
        const QRegularExpression entry(QStringLiteral("^\\S+ \\S+ +\\d+ \\S+ \\S+ \\./(.*)$"));
        for (const QString &line :
             QString::fromUtf8(outputOf(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package}))
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch match = entry.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            m_entries << QStringLiteral("/") + match.captured(1);
        }
    }

    void controlData_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");   // a pattern the whole value matches
        QTest::newRow("name") << "Package" << "werklog";
        QTest::newRow("version") << "Version" << QRegularExpression::escape(QStringLiteral(WERKLOG_VERSION));
        // The libraries the programs link, found by dpkg-shlibdeps, and what they load or open at run time.
        for (const char *dependency : {"libqt5script5", "libqt5widgets5", "libqt5svg5", "libsqlite3-0", "libexif12",
                                       "libhunspell-1\\.7-0", "libqt5sql5-sqlite", "qttranslations5-l10n",
                                       "libcurl4", "xdg-utils", "hunspell-de-de", "hunspell-en-gb",
                                       "hunspell-en-us", "hunspell-es", "hunspell-el", "hunspell-ro", "hunspell-ru"})
            QTest::newRow(dependency) << "Depends"
                                      << QStringLiteral("(.*, )?%1( \\([^)]*\\))?(, .*)?").arg(dependency);
    }

    void controlData()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        const QString text = QString::fromUtf8(
            outputOf(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_package, field}).trimmed());
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(value)).match(text).hasMatch(),
                 qPrintable(text));
    }

    // The links in bin/ lead into the tree; every other entry lies in the tree or in the desktop's folders.
    void files()
    {
        const QStringList links = m_entries.filter(QRegularExpression(QStringLiteral("^/usr/bin/.")));
        QCOMPARE(links, QStringList({"/usr/bin/baukosten -> ../lib/werklog/bin/baukosten",
                                     "/usr/bin/ramvero -> ../lib/werklog/bin/ramvero",
                                     "/usr/bin/verprobe -> ../lib/werklog/bin/verprobe",
                                     "/usr/bin/vlxdiary -> ../lib/werklog/bin/vlxdiary"}));
        for (const char *path : {"/usr/lib/werklog/bin/vlxdiary", "/usr/lib/werklog/bin/rmv.ini",
                                 "/usr/lib/werklog/Scripts/common.js",
                                 "/usr/lib/werklog/Dictionaries/vlx_DE.DIC -> /usr/share/hunspell/de_DE.dic",
                                 "/usr/share/applications/vlxdiary.desktop", "/usr/share/mime/packages/werklog.xml",
                                 "/usr/share/icons/hicolor/256x256/apps/vlxdiary.png",
                                 "/usr/share/man/man1/vlxdiary.1"})
            QVERIFY2(m_entries.contains(QLatin1String(path)), path);
        // Every other entry lies in one of these folders, or is a folder on the way to one.
        const QStringList folders = {"/usr/bin/", "/usr/lib/werklog/", "/usr/share/applications/",
                                     "/usr/share/icons/hicolor/", "/usr/share/mime/packages/", "/usr/share/man/man1/"};
        for (const QString &entry : m_entries)
            QVERIFY2(std::any_of(folders.begin(), folders.end(),
                                 [&](const QString &folder) {
                                     return entry.startsWith(folder) || folder.startsWith(entry);
                                 }),
                     qPrintable(entry));
    }

    // apt finds everything the package depends on.
    void aptResolvesTheInstallation()
    {
        const QByteArray output =
            outputOf(QStringLiteral("apt-get"), {QStringLiteral("install"), QStringLiteral("--simulate"),
                                                 QStringLiteral("--no-install-recommends"), m_package});
        QVERIFY2(output.contains("Inst werklog ") || output.contains("werklog is already the newest version"),
                 output.constData());
    }
};

WL_TEST_MAIN(TestDebianPackage)

#include "tst_debianpackage.moc"
