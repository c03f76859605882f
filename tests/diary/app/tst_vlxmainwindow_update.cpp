#include "diary/app/vlxmainwindow.h"
#include "platform/network/networkstatus.h"
#include "tests/diary/app/appfixture.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using platform::network::NetworkStatus;

namespace {

// Expected for a missing connection on this machine and also when the request itself ends in an
// error, as with a 404 or a closed port.
const QString NoConnection = QStringLiteral(
    "Die Prüfung auf Updates ist eine Internetverbindung erforderlich.\nBitte stellen Sie die Verbindung her und "
    "versuchen Sie es anschließend erneut.");
// Expected when the server does answer without an error but with a status other than 200, as with
// 204 or 302.
const QString NotReachable =
    QStringLiteral("Der Updateserver ist nicht erreichbar.\nBitte versuchen sie es später erneut.");

// The name is the same for all interfaces, since the tests vary just the flags and the number of
// addresses.
NetworkStatus::Interface interface(QNetworkInterface::InterfaceFlags flags, int addresses)
{
    return {QStringLiteral("if"), flags, addresses};
}

const QNetworkInterface::InterfaceFlags UpRunning = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;

} // namespace

// The update check: the checker's files, the connection, the edition's server and the checker's start.
class TestVLXMainWindowUpdate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_templateDir;
    QTemporaryDir m_bin;
    // The source installed in initTestCase() returns this member at the time of the call, so a
    // test changes the network by assigning to it.
    QVector<NetworkStatus::Interface> m_interfaces;

    // Clears the three names before creating the wanted ones. The folder is shared by all tests,
    // and a file left from the previous row would hide the missing one. The files stay empty, as
    // it is their presence that counts.
    void stageChecker(const QStringList &names)
    {
        for (const QString &name : {QStringLiteral("verprobe"), QStringLiteral("config.txt"),
                                    QStringLiteral("versions.txt")})
            QFile::remove(m_bin.filePath(name));
        for (const QString &name : names) {
            QFile file(m_bin.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    // Runs the command until its reply was handled; false when no request was sent.
    static bool runUpdateTest(VLXMainWindow &window)
    {
        appfixture::formAction(&window, "actionUpdateTest")->trigger();
        // The manager is a child of the window that exists only once a request was made, so its
        // absence shows that the command stopped earlier.
        auto *manager = window.findChild<QNetworkAccessManager *>();
        if (!manager)
            return false;
        // Connecting after the trigger is early enough, because the reply is delivered by the
        // event loop, which wait() runs. A reply that does not come within 20 seconds gives false
        // too.
        QSignalSpy finished(manager, &QNetworkAccessManager::finished);
        return finished.wait(20000);
    }

private slots:
    void initTestCase()
    {
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
        VLXMainWindow::setProgramFolder(m_bin.path());
        // The lambda holds a pointer to this test object, which is why cleanupTestCase() has to
        // remove it again.
        NetworkStatus::setInterfaceSource([this] { return m_interfaces; });
    }

    void cleanupTestCase()
    {
        NetworkStatus::setInterfaceSource({});
        VLXMainWindow::setProgramFolder(QString());
        VLXMainWindow::setUpdateServerBase(QUrl());
    }

    void init()
    {
        appfixture::clearSettings();
        // The default pair is a loopback interface that must not count and a usable one with two
        // addresses.
        m_interfaces = {interface(UpRunning | QNetworkInterface::IsLoopBack, 1), interface(UpRunning, 2)};
        stageChecker({QStringLiteral("verprobe"), QStringLiteral("config.txt"), QStringLiteral("versions.txt")});
    }

    // The first missing piece ends the command with its box, before any request.
    void missingPieceStopsTheCheck_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<int>("interfaces");   // 0 the default pair, 1 loopback only, 2 up without address
        QTest::addColumn<QString>("text");
        // arg() with two strings fills %1 and %2 in one pass, so a percent sign in the folder name
        // cannot be taken for a marker.
        const QString missing = QStringLiteral(
            "Die Prüfung auf Updates kann nicht durchgeführt werden,\nda die Datei '%1' im Ordner\n%2\nnicht "
            "vorhanden ist.");
        const QString folder = QDir::toNativeSeparators(m_bin.path());
        QTest::newRow("checker") << QStringList{QStringLiteral("config.txt"), QStringLiteral("versions.txt")} << 0
                                 << missing.arg(QStringLiteral("verprobe"), folder);
        QTest::newRow("config") << QStringList{QStringLiteral("verprobe"), QStringLiteral("versions.txt")} << 0
                                << missing.arg(QStringLiteral("config.txt"), folder);
        QTest::newRow("versions") << QStringList{QStringLiteral("verprobe"), QStringLiteral("config.txt")} << 0
                                  << missing.arg(QStringLiteral("versions.txt"), folder);
        // The connection rows have all three files in place, so the box they get can only be about
        // the connection.
        const QStringList all{QStringLiteral("verprobe"), QStringLiteral("config.txt"), QStringLiteral("versions.txt")};
        QTest::newRow("loopback only") << all << 1 << NoConnection;
        QTest::newRow("no address") << all << 2 << NoConnection;
    }

    void missingPieceStopsTheCheck()
    {
        QFETCH(QStringList, present);
        QFETCH(int, interfaces);
        QFETCH(QString, text);
        stageChecker(present);
        if (interfaces == 1)
            m_interfaces = {interface(UpRunning | QNetworkInterface::IsLoopBack, 1)};
        else if (interfaces == 2)
            m_interfaces = {interface(UpRunning | QNetworkInterface::IsLoopBack, 1), interface(UpRunning, 0)};

        // A server that would answer 200 is running, so a check that slipped through would show up
        // as a received request and a started program.
        tests::LoopbackServer server;
        QVERIFY2(server.startRaw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"), qPrintable(server.errorText()));
        VLXMainWindow::setUpdateServerBase(server.url());
        VLXMainWindow window;
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        dialogs.answer(QMessageBox::Ok);
        // False could also mean a timeout; the empty request list further down shows that nothing
        // was sent.
        QVERIFY(!runUpdateTest(window));
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Update Test"));
        QCOMPARE(dialogs.last().message.text, text);
        QVERIFY(server.receivedRequests().isEmpty());
        QVERIFY(shell.started.isEmpty());
    }

    // An interface counts when it is up, has an address and is not the loopback. The first row
    // lacks IsRunning and still counts, while the "down" row has that flag but lacks IsUp.
    void networkInterfaceUp_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("addresses");
        QTest::addColumn<bool>("up");
        QTest::newRow("up with address") << int(QNetworkInterface::IsUp) << 1 << true;
        QTest::newRow("up without address") << int(QNetworkInterface::IsUp) << 0 << false;
        QTest::newRow("down") << int(QNetworkInterface::IsRunning) << 1 << false;
        QTest::newRow("loopback") << int(QNetworkInterface::IsUp | QNetworkInterface::IsLoopBack) << 1 << false;
    }

    void networkInterfaceUp()
    {
        QFETCH(int, flags);
        QFETCH(int, addresses);
        QFETCH(bool, up);
        // The list holds this one interface, so the answer depends on it alone.
        m_interfaces = {interface(QNetworkInterface::InterfaceFlags(flags), addresses)};
        QCOMPARE(VLXMainWindow::isNetworkInterfaceUp(), up);
    }

    // The registry's language chooses the edition's server; only the path is fixed.
    void serverOfTheLanguage_data()
    {
        QTest::addColumn<QVariant>("language");
        QTest::addColumn<QString>("edition");
        QTest::newRow("absent") << QVariant() << QStringLiteral("de");
        QTest::newRow("German") << QVariant(42) << QStringLiteral("de");
        QTest::newRow("German user") << QVariant(53) << QStringLiteral("de");
        // This value expects the "de" server, just like the absent one.
        QTest::newRow("US English") << QVariant(52) << QStringLiteral("de");
        QTest::newRow("Spanish") << QVariant(111) << QStringLiteral("es");
        QTest::newRow("Spanish user") << QVariant(54) << QStringLiteral("es");
        QTest::newRow("English") << QVariant(31) << QStringLiteral("en");
        QTest::newRow("English user") << QVariant(55) << QStringLiteral("en");
        QTest::newRow("British") << QVariant(51) << QStringLiteral("en");
    }

    void serverOfTheLanguage()
    {
        QFETCH(QVariant, language);
        QFETCH(QString, edition);
        // An invalid value stands for an absent key, which init() has already ensured.
        if (language.isValid())
            QSettings().setValue(QStringLiteral("language"), language);
        // Drops the loopback address another test may have set, so that the URL is built from the
        // language.
        VLXMainWindow::setUpdateServerBase(QUrl());
        const QUrl url = VLXMainWindow::updateScriptUrl();
        QCOMPARE(url.path(), QStringLiteral("/update.php"));
        // The top-level domain .invalid is reserved and does not resolve, so a request sent to
        // this host by mistake would reach nobody.
        QVERIFY2(url.host().endsWith(QStringLiteral(".invalid")), qPrintable(url.host()));
        // The hyphen and the point pin the edition to its place in the host: "-es." does not match
        // an "es" inside another word.
        QVERIFY2(url.host().contains(QStringLiteral("-") + edition + QStringLiteral(".")), qPrintable(url.host()));
    }

    // Only 200 starts the checker; the request is a plain GET of the update script.
    void replyOfTheServer_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");   // empty: the checker starts
        QTest::newRow("200 empty") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n") << QString();
        QTest::newRow("204") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << NotReachable;
        // The redirect must not be followed. Its target is a closed port, which would end in the
        // other text, as the last row shows.
        QTest::newRow("302") << QByteArray("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\n"
                                           "Content-Length: 0\r\n\r\n")
                             << NotReachable;
        QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n") << NoConnection;
        QTest::newRow("closed port") << QByteArray() << NoConnection;
    }

    void replyOfTheServer()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        tests::LoopbackServer server;
        // The closed port is made by starting the server for a moment to obtain a port. It needs
        // some reply for that, hence the single byte, which is not sent to anyone.
        QVERIFY2(server.startRaw(reply.isEmpty() ? QByteArray("x") : reply), qPrintable(server.errorText()));
        // Taken while the server is running, because the address is still needed after stop().
        const QUrl base = server.url();
        if (reply.isEmpty())
            server.stop();
        VLXMainWindow::setUpdateServerBase(base);

        VLXMainWindow window;
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        if (!text.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        // True is expected for the closed port as well: the manager also reports a failed request
        // as finished.
        QVERIFY(runUpdateTest(window));
        if (text.isEmpty()) {
            QCOMPARE(dialogs.calls().size(), 0);
            QCOMPARE(shell.started.size(), 1);
            QCOMPARE(shell.started.first().program, m_bin.filePath(QStringLiteral("verprobe")));
            QCOMPARE(shell.started.first().arguments, QStringList());
            // The checker starts in the program folder, where its config.txt and versions.txt lie.
            QCOMPARE(shell.started.first().workingDirectory, m_bin.path());
        } else {
            QCOMPARE(dialogs.calls().size(), 1);
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Update Test"));
            QCOMPARE(dialogs.last().message.text, text);
            QVERIFY(shell.started.isEmpty());
        }
        // With the server stopped there is no request to look at.
        if (!reply.isEmpty()) {
            QCOMPARE(server.receivedRequests().size(), 1);
            QVERIFY2(server.receivedRequests().first().startsWith("GET /update.php HTTP/1.1\r\n"),
                     server.receivedRequests().first().constData());
        }
        // The manager goes with its reply.
        QTRY_VERIFY(!window.findChild<QNetworkAccessManager *>());
    }
};

WL_TEST_MAIN(TestVLXMainWindowUpdate)
#include "tst_vlxmainwindow_update.moc"
