/*
 * Drives VLXFtpHandler through whole sessions against a local FTP server and compares the signals
 * it sends. Commands are given one after another without waiting; their outcomes arrive while the
 * event loop runs in HandlerTrail::wait(). The trail turns each signal into a short text, so a
 * test can check order, error flags and messages in one list. Server and folders are shared by the
 * tests, and init() empties the served folder before each of them.
 */
#include "diary/sync/vlxftphandler.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::ftp::UrlInfo;

// The handler's signals in the order they came, with their arguments.
struct HandlerTrail : QObject {
    QStringList events;
    QList<UrlInfo> listing;
    bool done = false;
    explicit HandlerTrail(VLXFtpHandler *handler)
    {
        // Builds one slot per signal name. The flag prints as 0 or 1 and means an error, so "cd 1"
        // is a failed change of folder.
        const auto flag = [this](const char *name) {
            return [this, name](bool error) { events << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(error); };
        };
        // With the trail as context object the connections end when it is destroyed, which happens
        // before the handler as it is declared later.
        connect(handler, &VLXFtpHandler::ftpConnectFinished, this, flag("connect"));
        connect(handler, &VLXFtpHandler::ftpLoginFinished, this, flag("login"));
        connect(handler, &VLXFtpHandler::ftpChangeDirFinished, this, flag("cd"));
        connect(handler, &VLXFtpHandler::ftpMakeDirFinished, this, flag("mkdir"));
        connect(handler, &VLXFtpHandler::ftpPutFinished, this, flag("put"));
        connect(handler, &VLXFtpHandler::ftpListFinished, this, [this](bool error, const QList<UrlInfo> &entries) {
            events << QStringLiteral("list %1 %2").arg(error).arg(entries.size());
            listing = entries;
        });
        connect(handler, &VLXFtpHandler::ftpError, this, [this](const QString &text) { events << "error " + text; });
        connect(handler, &VLXFtpHandler::ftpDone, this, [this](bool error) {
            events << QStringLiteral("done %1").arg(error);
            done = true;
        });
    }
    // Waits up to 20 seconds for the done signal. The flag stays set afterwards, so a test that
    // starts another session must clear it, or the wait returns at once.
    bool wait()
    {
        const bool finished = QTest::qWaitFor([this] { return done; }, 20000);
        if (!finished)
            qWarning() << "no done after" << events;
        return finished;
    }
};

class TestVLXFtpHandler : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        // This removes the root folder itself too, hence the mkpath() after it.
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
    }

    void sessionOnAWritableServer()
    {
        QVERIFY2(m_server.start(tests::LoopbackServer::Ftp, m_root.path()), qPrintable(m_server.errorText()));
        // The port of the host text is used, its path ignored; without a port the default one would fail.
        VLXFtpHandler::setPortForTesting(1);
        VLXFtpHandler handler(nullptr);
        HandlerTrail trail(&handler);
        handler.setHost(QStringLiteral("ftp://127.0.0.1:%1/ignoriert").arg(m_server.port()));
        handler.setUser(QStringLiteral("werklog"));
        handler.setPassword(QStringLiteral("geheim"));
        // No connectToServer() comes first, yet the trail begins with connect and login:
        // list(true) opens the session itself.
        handler.list(true);
        handler.cd(QStringLiteral("fehlt"));
        QVERIFY(trail.wait());
        // An empty folder lists nothing; a missing folder fails the cd without a text.
        QCOMPARE(trail.events, QStringList({"connect 0", "login 0", "list 0 0", "cd 1", "done 1"}));

        trail.events.clear();
        // The same handler now runs a second session, which needs a fresh trail.
        trail.done = false;
        const QString page = m_root.filePath(QStringLiteral("quelle.htm"));
        QFile source(page);
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("<html></html>");
        // Closing flushes the page to disk before the upload reads it.
        source.close();
        handler.connectToServer();
        handler.mkdir(QStringLiteral("neu"));
        handler.cd(QStringLiteral("neu"));
        QVERIFY(handler.put(page, QStringLiteral("seite.htm")));
        handler.list(false);
        QVERIFY(trail.wait());
        // The upload went into the folder entered by cd, so the listing shows exactly one entry
        // there.
        QCOMPARE(trail.events,
                 QStringList({"connect 0", "login 0", "mkdir 0", "cd 0", "put 0", "list 0 1", "done 0"}));
        QCOMPARE(trail.listing.first().name(), QStringLiteral("seite.htm"));
        QVERIFY(QFile::exists(m_root.filePath(QStringLiteral("neu/seite.htm"))));
    }

    void failuresSendTheirTexts()
    {
        // The account logs in with the right password but may not write, which the upload part
        // below relies on.
        QVERIFY2(m_server.start(tests::LoopbackServer::Ftp, m_root.path(), 0, QStringLiteral("werklog"),
                                QStringLiteral("geheim"), QStringLiteral("elr")),
                 qPrintable(m_server.errorText()));
        // The host text below has no port, so this one is used, and the error text has to name it.
        // It is known only after the start.
        VLXFtpHandler::setPortForTesting(m_server.port());
        VLXFtpHandler handler(nullptr);
        HandlerTrail trail(&handler);
        handler.setHost(QStringLiteral("ftp://127.0.0.1"));
        handler.setUser(QStringLiteral("werklog"));

        handler.setPassword(QStringLiteral("falsch"));
        handler.connectToServer();
        QVERIFY(trail.wait());
        // The number is checked before at() is used, since at() must stay within the list.
        QCOMPARE(trail.events.size(), 4);
        QCOMPARE(trail.events.at(0), QStringLiteral("connect 0"));
        QCOMPARE(trail.events.at(1),
                 QStringLiteral("error Login bei dem FTP server:\n ftp://127.0.0.1:%1\nfehlgeschlagen.\nFTP-Fehler:\n"
                                "Die Anmeldung wurde abgelehnt. Bitte prüfen Sie User-ID und Passwort.")
                     .arg(m_server.port()));
        QCOMPARE(trail.events.mid(2), QStringList({"login 1", "done 1"}));

        // Two uploads into a folder that refuses them: the first fails with its text, the second never runs.
        trail.events.clear();
        trail.done = false;
        QFile source(m_local.filePath(QStringLiteral("a.jpg")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("jpeg");
        source.close();
        // The corrected password applies to the next session of the same handler.
        handler.setPassword(QStringLiteral("geheim"));
        handler.connectToServer();
        // True means that the upload was accepted for sending. The refusal of the server comes
        // later as an event, which is why the second put() returns true as well although it never
        // runs.
        QVERIFY(handler.put(source.fileName(), QStringLiteral("a.jpg")));
        QVERIFY(handler.put(source.fileName(), QStringLiteral("b.jpg")));
        QVERIFY(trail.wait());
        QCOMPARE(trail.events.size(), 5);
        // Only the beginning is fixed; the reason given by the server follows it.
        QVERIFY2(trail.events.at(2).startsWith("error Hochladen der Datei fehlgeschlagen.\nFTP-Fehler:\n"),
                 qPrintable(trail.events.at(2)));
        QCOMPARE(trail.events.mid(3), QStringList({"put 1", "done 1"}));
        QVERIFY(QDir(m_root.path()).entryList(QDir::Files).isEmpty());

        // Nothing to send: the text, and the session is gone without a done.
        trail.events.clear();
        // The flag is not cleared, as no done is awaited in this part.
        handler.connectToServer();
        // The three calls fail for different reasons: no source name, a source that does not
        // exist, and no target name. Each is refused at once with its own text.
        QVERIFY(!handler.put(QString(), QStringLiteral("x")));
        QVERIFY(!handler.put(m_local.filePath(QStringLiteral("fehlt.htm")), QStringLiteral("x")));
        QVERIFY(!handler.put(source.fileName(), QString()));
        // Gives a connection that was still pending the time to report. No connect event may
        // follow, which shows that the refused upload dropped the session.
        QTest::qWait(100);
        QCOMPARE(trail.events,
                 QStringList({"error Quelldatei ist leer.\nFotoalbum konnte nicht erstellt werden.",
                              "error Temporäre HTML-Datei konnte nicht geöffnet werden.\nFotoalbum konnte nicht "
                              "erstellt werden.",
                              "error Ziel-Dateiname ist leer.\nFotoalbum konnte nicht erstellt werden."}));
    }

    void refusedConnectionSendsTheConnectText()
    {
        // Starting and stopping the server yields a port on which nothing listens any more, so the
        // connection is refused.
        m_server.stop();
        QVERIFY(m_server.start(tests::LoopbackServer::Ftp, m_root.path()));
        const quint16 port = m_server.port();
        m_server.stop();
        VLXFtpHandler::setPortForTesting(port);
        VLXFtpHandler handler(nullptr);
        HandlerTrail trail(&handler);
        handler.setHost(QStringLiteral("ftp://127.0.0.1"));
        handler.list(true);
        QVERIFY(trail.wait());
        // The error text comes ahead of the failed connect, and the list command that opened the
        // session reports nothing of its own.
        QCOMPARE(trail.events.size(), 3);
        QCOMPARE(trail.events.at(0),
                 QStringLiteral("error Verbinden mit dem FTP server:\n ftp://127.0.0.1:%1\nfehlgeschlagen.\n"
                                "FTP-Fehler:\nKeine Verbindung zum FTP-Server 127.0.0.1:%1.")
                     .arg(port));
        QCOMPARE(trail.events.mid(1), QStringList({"connect 1", "done 1"}));
    }

private:
    QTemporaryDir m_root;
    // Holds the upload sources outside the served folder, so that a file found in the root can
    // only be an upload.
    QTemporaryDir m_local;
    // Declared after the folders, so it is destroyed before the folder it serves is removed.
    tests::LoopbackServer m_server;
};

WL_TEST_MAIN(TestVLXFtpHandler)
#include "tst_vlxftphandler.moc"
