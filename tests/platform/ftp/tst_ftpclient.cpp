/*
 * Runs FtpClient against FTP servers on the loopback address and checks the order of its reports,
 * its error texts, its list parsing and its limits. A session test connects a Trail to the client,
 * queues the commands in one go and then waits, which runs the event loop until done arrives; the
 * trail of strings is compared afterwards. Several tests share one server and its root folder,
 * which init() empties before each test, while those that need a prepared listing or a closed port
 * start a server of their own. The libcurl test must stay the first to create a client.
 */
#include "platform/ftp/ftpclient.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using platform::ftp::FtpClient;
using platform::ftp::UrlInfo;

// Records the client's reports as one readable trail.
struct Trail : QObject {
    // Entries read "start <id> <command>", "finish <id> <error>" and "done <error>", with errors
    // as 0 or 1. "start 6 3" is the sixth queued command, of kind 3 (cd); "finish 2 1" says that
    // the second one failed.
    QStringList events;
    QList<UrlInfo> entries;
    bool finished = false;
    explicit Trail(FtpClient *client)
    {
        // The command is asked for inside the signal, while the client still names the one that is
        // starting. The lambda keeps the client pointer, so the client must outlive its use here;
        // the tests declare the Trail after the client, and it goes first.
        connect(client, &FtpClient::commandStarted, this,
                [this, client](int id) { events << QStringLiteral("start %1 %2").arg(id).arg(client->currentCommand()); });
        connect(client, &FtpClient::commandFinished, this,
                [this](int id, bool error) { events << QStringLiteral("finish %1 %2").arg(id).arg(error); });
        connect(client, &FtpClient::listInfo, this, [this](const UrlInfo &info) { entries << info; });
        connect(client, &FtpClient::done, this, [this](bool error) {
            events << QStringLiteral("done %1").arg(error);
            finished = true;
        });
    }
    // Gives false when the time runs out before done. Nothing resets finished, so a Trail serves
    // one run of the queue.
    bool wait(int milliseconds = 20000) { return QTest::qWaitFor([this] { return finished; }, milliseconds); }
};

// A listing of `count` files named f0, f1, ...
QByteArray listingOf(int count)
{
    QByteArray listing;
    // Enough to avoid growing: the text before the number has 33 bytes, so with six digits and the
    // line end a line such as that of f399999 has 41.
    listing.reserve(count * 48);
    for (int i = 0; i < count; ++i)
        listing.append("-rw-r--r-- 1 u g 1 Jan  1  2020 f").append(QByteArray::number(i)).append("\r\n");
    return listing;
}

class TestFtpClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void libcurlLoadedWithTheFirstClient();
    void parsesListLines_data();
    void parsesListLines();
    void runsASessionInOrder();
    void refusedLoginFailsOnlyTheLogin();
    void refusedConnectionFailsTheConnect();
    void failureDropsTheQueueUnlessTheFinishQueuesMore();
    void abortDuringAFinishStillEndsWithDone();
    void drippingListingEndsAtTheCommandTimeout();
    void longListingLeavesTheEventLoopRunning();

private:
    QTemporaryDir m_root;
    tests::LoopbackServer m_server;
};

void TestFtpClient::init()
{
    QVERIFY(m_root.isValid());
    // This removes the root folder itself too, so it is made again under the same path, which the
    // running server keeps using.
    QDir(m_root.path()).removeRecursively();
    QDir().mkpath(m_root.path());
    // The server is started by the first test that gets here; later ones find it running and keep
    // its port.
    QVERIFY2(m_server.isRunning() || m_server.start(tests::LoopbackServer::Ftp, m_root.path()),
             qPrintable(m_server.errorText()));
}

// The program starts without libcurl and its libraries; the first client loads it. First of the tests, before any
// client exists.
void TestFtpClient::libcurlLoadedWithTheFirstClient()
{
    // Linux lists the files mapped into the process here, shared libraries among them. An
    // unreadable list counts as "not mapped", which the second check below would then report.
    const auto curlMapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libcurl");
    };
    QVERIFY(!curlMapped());
    platform::ftp::FtpClient client;
    QVERIFY(curlMapped());
}

void TestFtpClient::parsesListLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isDir");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QDateTime>("modified");

    const QDateTime invalid;
    // Lines with a time carry no year. Seen from 12 December 2026, the moment the test passes in,
    // 5 March has already been, so the year is 2026.
    QTest::newRow("unix file with time") << "-rw-r--r--   1 root     root         1234 Mar 05 21:10 fotos.html"
                                         << "fotos.html" << false << qint64(1234)
                                         << QDateTime(QDate(2026, 3, 5), QTime(21, 10));
    // 24 December 2026 would still be ahead of that moment, so the year before is taken.
    QTest::newRow("unix time of last year") << "-rw-r--r--   1 a b 7 Dec 24 08:00 alt.txt" << "alt.txt" << false
                                            << qint64(7) << QDateTime(QDate(2025, 12, 24), QTime(8, 0));
    QTest::newRow("unix folder with year and blanks") << "drwxr-xr-x   2 u g 4096 Jan  1  2020 Neue Fotos"
                                                      << "Neue Fotos" << true << qint64(4096)
                                                      << QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    QTest::newRow("unix link") << "lrwxrwxrwx 1 u g 3 Jan  1  2020 kurz -> lang" << "kurz" << false << qint64(3)
                               << QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    // The DOS form is month-day-year with a twelve-hour clock: 12-11-26 09:41PM is 11 December
    // 2026, 21:41.
    QTest::newRow("dos folder") << "12-11-26  09:41PM       <DIR>          bau" << "bau" << true << qint64(0)
                                << QDateTime(QDate(2026, 12, 11), QTime(21, 41));
    // The two-digit year 99 means 1999, and 12:05AM is five minutes past midnight. The blank in
    // the name must survive.
    QTest::newRow("dos file") << "01-02-99  12:05AM                 4711 a b.jpg" << "a b.jpg" << false
                              << qint64(4711) << QDateTime(QDate(1999, 1, 2), QTime(0, 5));
    // An empty name marks a line that must give no entry; its remaining columns are not compared.
    QTest::newRow("total line") << "total 12" << "" << false << qint64(0) << invalid;
    QTest::newRow("dot entry") << "drwxr-xr-x 2 u g 4096 Jan  1  2020 ." << "" << false << qint64(0) << invalid;
}

void TestFtpClient::parsesListLines()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(bool, isDir);
    QFETCH(qint64, size);
    QFETCH(QDateTime, modified);

    // A fixed "now" keeps the expected years independent of the day on which the test runs.
    const UrlInfo info = UrlInfo::fromListLine(line, QDateTime(QDate(2026, 12, 12), QTime(21, 0)));
    QCOMPARE(info.name(), name);
    QCOMPARE(info.isValid(), !name.isEmpty());
    if (!info.isValid())
        return;
    QCOMPARE(info.isDir(), isDir);
    // A link is neither folder nor file: the "kurz" row expects false from both isDir() and
    // isFile().
    QCOMPARE(info.isFile(), !isDir && !line.startsWith(QLatin1Char('l')));
    QCOMPARE(info.size(), size);
    QCOMPARE(info.lastModified(), modified);
}

void TestFtpClient::runsASessionInOrder()
{
    QDir(m_root.path()).mkpath(QStringLiteral("bau/alt"));
    QFile existing(m_root.filePath(QStringLiteral("bau/vorher.txt")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("12345");
    // Closing writes out the buffered bytes, so that the listing can show the size of 5.
    existing.close();

    FtpClient client;
    Trail trail(&client);
    QSignalSpy progress(&client, &FtpClient::dataTransferProgress);
    QByteArray payload(300000, '\0');
    // As 7 and 256 have no common factor, each run of 256 bytes holds every byte value once, zero
    // included. With the CR LF pair set below, a transfer that treats the data as text would show
    // up in the comparison.
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7);
    payload[10] = '\r';
    payload[11] = '\n';
    QBuffer source(&payload);
    QVERIFY(source.open(QIODevice::ReadOnly));

    client.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
    client.login(QStringLiteral("werklog"), QStringLiteral("geheim"));
    client.cd(QStringLiteral("bau"));
    client.mkdir(QStringLiteral("neu ordner"));
    client.list();
    client.cd(QStringLiteral("neu ordner"));
    client.put(&source, QStringLiteral("bild 1.jpg"));
    QVERIFY(trail.wait());

    // Ids count the calls in their order, and the second number is the kind of command: both cd
    // calls, ids 3 and 6, show kind 3. One done closes the whole queue.
    QCOMPARE(trail.events, QStringList({"start 1 1", "finish 1 0", "start 2 2", "finish 2 0", "start 3 3",
                                        "finish 3 0", "start 4 4", "finish 4 0", "start 5 5", "finish 5 0",
                                        "start 6 3", "finish 6 0", "start 7 6", "finish 7 0", "done 0"}));
    // The two cd calls add up, and the path is relative to the folder where the session began.
    QCOMPARE(client.currentPath(), QStringLiteral("bau/neu ordner"));
    QFile uploaded(m_root.filePath(QStringLiteral("bau/neu ordner/bild 1.jpg")));
    QVERIFY(uploaded.open(QIODevice::ReadOnly));
    QCOMPARE(uploaded.readAll(), payload);
    // The number of reports is left open; only the last must show all 300000 bytes in both of its
    // values.
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toLongLong(), qint64(payload.size()));
    QCOMPARE(progress.last().at(1).toLongLong(), qint64(payload.size()));

    QStringList names;
    // Folder sizes are set to 0 and the names sorted, so the check rests neither on the size a
    // server gives for a folder nor on the order of its listing.
    for (const UrlInfo &info : trail.entries)
        names << QStringLiteral("%1 %2 %3").arg(info.name()).arg(info.isDir()).arg(info.isDir() ? 0 : info.size());
    names.sort();
    // The listing was queued after mkdir and before the upload: "neu ordner" is in it, made by
    // this same session.
    QCOMPARE(names, QStringList({"alt 1 0", "neu ordner 1 0", "vorher.txt 0 5"}));
}

void TestFtpClient::refusedLoginFailsOnlyTheLogin()
{
    FtpClient client;
    Trail trail(&client);
    client.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
    client.login(QStringLiteral("werklog"), QStringLiteral("falsch"));
    client.list();
    QVERIFY(trail.wait());
    // The connect counts as done before the login is refused. The queued list, id 3, gets neither
    // a start nor a finish.
    QCOMPARE(trail.events, QStringList({"start 1 1", "finish 1 0", "start 2 2", "finish 2 1", "done 1"}));
    QCOMPARE(client.errorString(),
             QStringLiteral("Die Anmeldung wurde abgelehnt. Bitte prüfen Sie User-ID und Passwort."));
}

void TestFtpClient::refusedConnectionFailsTheConnect()
{
    tests::LoopbackServer closed;
    QTemporaryDir folder;
    QVERIFY(closed.start(tests::LoopbackServer::Ftp, folder.path()));
    // Starting a server and stopping it again yields a port on which nothing listens any more. The
    // number is read while the server still runs.
    const quint16 port = closed.port();
    closed.stop();

    FtpClient client;
    Trail trail(&client);
    client.connectToHost(QStringLiteral("127.0.0.1"), port);
    client.login(QStringLiteral("werklog"), QStringLiteral("geheim"));
    QVERIFY(trail.wait());
    QCOMPARE(trail.events, QStringList({"start 1 1", "finish 1 1", "done 1"}));
    // German alone, naming the server with the port that was used.
    QCOMPARE(client.errorString(), QStringLiteral("Keine Verbindung zum FTP-Server 127.0.0.1:%1.").arg(port));
}

void TestFtpClient::failureDropsTheQueueUnlessTheFinishQueuesMore()
{
    FtpClient client;
    Trail trail(&client);
    bool queueMore = false;
    connect(&client, &FtpClient::commandFinished, this, [&](int id, bool error) {
        if (error && queueMore && id == 3)
            client.mkdir(QStringLiteral("fehlt"));
    });
    client.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
    client.login(QStringLiteral("werklog"), QStringLiteral("geheim"));
    client.cd(QStringLiteral("fehlt"));
    client.list();
    QVERIFY(trail.wait());
    // init() left the root empty, so the cd to "fehlt" fails. The list behind it is dropped
    // without a report, and done carries the error.
    QCOMPARE(trail.events, QStringList({"start 1 1", "finish 1 0", "start 2 2", "finish 2 0", "start 3 3",
                                        "finish 3 1", "done 1"}));

    FtpClient second;
    Trail secondTrail(&second);
    queueMore = true;
    // Queues a new command from within the report of the failure, before the client has ended the
    // run with done.
    connect(&second, &FtpClient::commandFinished, this, [&](int id, bool error) {
        if (error && id == 3)
            second.mkdir(QStringLiteral("fehlt"));
    });
    second.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
    second.login(QStringLiteral("werklog"), QStringLiteral("geheim"));
    second.cd(QStringLiteral("fehlt"));
    second.list();
    QVERIFY(secondTrail.wait());
    // The mkdir has id 5, because 4 had gone to the list, which is dropped all the same. The run
    // goes on with the new command, and done reports 0, the outcome of that last command and not
    // the earlier failure.
    QCOMPARE(secondTrail.events, QStringList({"start 1 1", "finish 1 0", "start 2 2", "finish 2 0", "start 3 3",
                                              "finish 3 1", "start 5 4", "finish 5 0", "done 0"}));
    // The folder lies directly in the root, since the failed cd did not change the current folder.
    QVERIFY(QFileInfo(m_root.filePath(QStringLiteral("fehlt"))).isDir());
}

void TestFtpClient::abortDuringAFinishStillEndsWithDone()
{
    // Aborting inside a finish must give exactly one done, whether that command went well or
    // failed.
    for (const bool failing : {false, true}) {
        FtpClient client;
        Trail trail(&client);
        connect(&client, &FtpClient::commandFinished, this, [&](int id) {
            if (id == 3)
                client.abort();
        });
        client.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
        client.login(QStringLiteral("werklog"), QStringLiteral("geheim"));
        // A cd to an empty path succeeds, which gives the case without an error.
        client.cd(failing ? QStringLiteral("fehlt") : QString());
        client.mkdir(QStringLiteral("nie"));
        QVERIFY(trail.wait());
        // The first four events, those of connect and login, are skipped. The error in done
        // follows the result of the cd; the abort itself does not count as one.
        QCOMPARE(trail.events.mid(4), QStringList({"start 3 3", QStringLiteral("finish 3 %1").arg(failing),
                                                   QStringLiteral("done %1").arg(failing)}));
        // Leaves time for stray late events: the count must stay at 7, four skipped and three
        // compared, so a second done would be noticed. The mkdir must not have reached the server
        // either.
        QTest::qWait(50);
        QCOMPARE(trail.events.size(), 7);
        QVERIFY(!QFileInfo::exists(m_root.filePath(QStringLiteral("nie"))));
    }
}

// A server that sends one line every half second keeps clear of the stall limit; the command timeout ends it
// long before the 50 s the listing would take.
void TestFtpClient::drippingListingEndsAtTheCommandTimeout()
{
    tests::LoopbackServer server;
    QVERIFY2(server.startFtpListing(listingOf(100), tests::LoopbackServer::DripReply), qPrintable(server.errorText()));
    FtpClient client;
    client.setCommandTimeout(2);
    Trail trail(&client);
    client.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    client.login(QStringLiteral("werklog"), QStringLiteral("geheim"));
    client.list();
    // The wait is shorter than the full listing would take, so without the command timeout the
    // test fails here and cannot pass by the listing coming to its end.
    QVERIFY(trail.wait(15000));
    QCOMPARE(trail.events, QStringList({"start 1 1", "finish 1 0", "start 2 2", "finish 2 0", "start 3 5",
                                        "finish 3 1", "done 1"}));
    QCOMPARE(client.errorString(),
             QStringLiteral("Zeitüberschreitung bei der Dateiliste des FTP-Servers 127.0.0.1:%1.").arg(server.port()));
    // Entries that came before the timeout may have been reported, but not the whole listing.
    QVERIFY(trail.entries.size() < 100);
}

void TestFtpClient::longListingLeavesTheEventLoopRunning()
{
    const int files = 400000;
    tests::LoopbackServer server;
    QVERIFY2(server.startFtpListing(listingOf(files)), qPrintable(server.errorText()));
    FtpClient client;
    // The listing has 400000 lines of at most 41 bytes, some 16 million bytes in all, and so fits
    // well within this limit.
    client.setListingLimit(64 * 1024 * 1024);
    Trail trail(&client);
    // The most entries that came between two passes of the event loop while the listing ran.
    int seen = 0;
    int largestBatch = 0;
    // A timer with interval 0 fires once per pass of the event loop. Each tick compares the number
    // of entries with that of the tick before: 1500 after 1000 means a batch of 500.
    QTimer eachPass;
    eachPass.setInterval(0);
    connect(&eachPass, &QTimer::timeout, this, [&] {
        largestBatch = qMax(largestBatch, trail.entries.size() - seen);
        seen = trail.entries.size();
    });
    // Id 3 is the list command; the passes during connect and login are of no interest.
    connect(&client, &FtpClient::commandStarted, this, [&](int id) {
        if (id == 3)
            eachPass.start();
    });
    client.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    client.login(QStringLiteral("werklog"), QStringLiteral("geheim"));
    client.list();
    // Bounded far above what it takes, also on a busy machine.
    QVERIFY(trail.wait(300000));
    // Entries that came after the last tick form a batch too; without this step a listing
    // delivered in one block right before done could go unnoticed. The largest batch has to stay
    // below a quarter of the files, that is 100000.
    largestBatch = qMax(largestBatch, trail.entries.size() - seen);
    QCOMPARE(trail.events.mid(4), QStringList({"start 3 5", "finish 3 0", "done 0"}));
    // The count and the last name together show that spreading the work over many passes loses
    // nothing, up to f399999.
    QCOMPARE(trail.entries.size(), files);
    QCOMPARE(trail.entries.last().name(), QStringLiteral("f%1").arg(files - 1));
    // Parsed in one go, the listing would come nearly whole between two passes.
    QVERIFY2(largestBatch * 4 < files, qPrintable(QStringLiteral("%1 entries in one pass").arg(largestBatch)));
}

WL_TEST_MAIN(TestFtpClient)
#include "tst_ftpclient.moc"
