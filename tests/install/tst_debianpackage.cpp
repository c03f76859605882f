// The Debian package cpack makes of the build tree: its control data, the files it brings (the suite's tree under
// /usr/lib/werklog, the links in /usr/bin, the desktop's files and the documentation under /usr/share and nothing
// else), Debian's checker lintian on it, and apt on this system resolving its installation.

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
    // The unpacked tree in KiB as dpkg counts it: each file and link by its size rounded up, each folder as one.
    qint64 m_unpackedKib = 0;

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
        const QRegularExpression entry(QStringLiteral("^(\\S)\\S+ \\S+ +(\\d+) \\S+ \\S+ \\./(.*)$"));
        for (const QString &line :
             QString::fromUtf8(outputOf(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package}))
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch match = entry.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            m_entries << QStringLiteral("/") + match.captured(3);
            const QString type = match.captured(1);
            m_unpackedKib += type == QLatin1String("-") ? (match.captured(2).toLongLong() + 1023) / 1024 : 1;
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
        // TIFF logos and photos through Qt's image-format plugins; the PDFs the diary opens in a viewer.
        QTest::newRow("image formats") << "Recommends" << "(.*, )?qt5-image-formats-plugins(, .*)?";
        QTest::newRow("pdf viewer") << "Recommends" << "(.*, )?evince \\| pdf-viewer(, .*)?";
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

    // apt announces the space the unpacked tree takes.
    void installedSizeIsTheUnpackedTree()
    {
        const QByteArray size =
            outputOf(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_package, QStringLiteral("Installed-Size")})
                .trimmed();
        QCOMPARE(size.toLongLong(), m_unpackedKib);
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
                                 "/usr/lib/werklog/Dictionaries/vlx_DE.DIC -> ../../../share/hunspell/de_DE.dic",
                                 "/usr/share/applications/vlxdiary.desktop", "/usr/share/mime/packages/werklog.xml",
                                 "/usr/share/icons/hicolor/256x256/apps/vlxdiary.png",
                                 "/usr/share/man/man1/vlxdiary.1.gz", "/usr/share/man/de/man1/vlxdiary.1.gz",
                                 "/usr/share/doc/werklog/copyright", "/usr/share/doc/werklog/changelog.gz"})
            QVERIFY2(m_entries.contains(QLatin1String(path)), path);
        // Every other entry lies in one of these folders, or is a folder on the way to one.
        const QStringList folders = {"/usr/bin/", "/usr/lib/werklog/", "/usr/share/applications/",
                                     "/usr/share/icons/hicolor/", "/usr/share/mime/packages/", "/usr/share/man/man1/",
                                     "/usr/share/man/de/man1/", "/usr/share/doc/werklog/"};
        for (const QString &entry : m_entries)
            QVERIFY2(std::any_of(folders.begin(), folders.end(),
                                 [&](const QString &folder) {
                                     return entry.startsWith(folder) || folder.startsWith(entry);
                                 }),
                     qPrintable(entry));
    }

    // lintian, Debian's checker, finds no error and no warning the package does not override with its reason. Only
    // a tree built without Debian's hardening flags (a test tree, whose sanitizers take their place) may lack them.
    void lintianFindsNothingLeft()
    {
        QProcess lintian;
        lintian.start(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("none"),
                                                   QStringLiteral("--tag-display-limit"), QStringLiteral("0"), m_package});
        QVERIFY(lintian.waitForFinished(300000));
        QVERIFY2(lintian.exitStatus() == QProcess::NormalExit && lintian.exitCode() == 0,
                 lintian.readAllStandardError().constData());
        const bool hardened = qEnvironmentVariable("WL_HARDENED") == QLatin1String("ON");
        QStringList findings;
        for (const QString &line : QString::fromUtf8(lintian.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if ((line.startsWith(QLatin1String("E: ")) || line.startsWith(QLatin1String("W: ")))
                && (hardened || !line.contains(QLatin1String(" hardening-no-"))))
                findings << line;
        }
        QCOMPARE(findings, QStringList());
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
