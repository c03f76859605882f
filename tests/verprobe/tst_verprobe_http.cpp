/*
 * Sends real requests with HttpGetUrl() and HttpGet() to a LoopbackServer that answers with fixed
 * raw bytes. The checks compare the returned number, the reply buffer and, in the request and
 * failure tests, what the server received. That number counts all received bytes, status line and
 * headers included, or is an error code when no request went out. The receive time-out outlives a
 * single call, so init() sets it again before each test function and data row.
 */
#include "tests/support/loopbackserver.h"
#include "tests/support/testmain.h"
#include "verprobe/core/httpget.h"

#include <QElapsedTimer>
#include <QTcpServer>

using namespace verprobe;
using tests::LoopbackServer;

// The one GET of the checker against raw loopback servers on free ports.
class TestVerprobeHttp : public QObject
{
    Q_OBJECT

private:
    // The port is found by listening without a number, which makes the system pick a free one. The
    // socket closes when probe goes out of scope, so a connection to the returned port is refused.
    static quint16 closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return probe.serverPort();
    }

private slots:
    void init()
    {
        // stalledServerEndsAfterOneWait() relies on this value: it expects 5000 back as the
        // previous time-out.
        SetReceiveTimeout(5000);
    }

    void requestIsOneBareGet_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("host and path") << QByteArray("127.0.0.1/list.txt")
                                       << QByteArray("GET /list.txt HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        QTest::newRow("no slash asks for /") << QByteArray("127.0.0.1")
                                             << QByteArray("GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        // Only the first slash separates host from path; later slashes and the query go into the
        // request line unchanged.
        QTest::newRow("split at the first slash") << QByteArray("127.0.0.1/a/b.php?x=1/2")
                                                  << QByteArray("GET /a/b.php?x=1/2 HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        // The Host header carries the name as it was written, not the address it resolved to.
        QTest::newRow("name is resolved") << QByteArray("localhost/v.txt")
                                          << QByteArray("GET /v.txt HTTP/1.0\r\nHost: localhost\r\n\r\n");
        // 34 bytes of frame around a 1957-byte path: the longest request that is sent.
        const QByteArray path = "/" + QByteArray(1956, 'p');
        QTest::newRow("request of 1991 bytes") << QByteArray("127.0.0.1" + path)
                                               << QByteArray("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    }

    void requestIsOneBareGet()
    {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, request);
        const QByteArray answer("HTTP/1.0 200 OK\r\n\r\nramvero:1\r\n");
        LoopbackServer server;
        QVERIFY2(server.startRaw(answer), qPrintable(server.errorText()));
        QByteArray reply;
        // The count covers the whole raw answer: 19 bytes up to the blank line and 11 of body give
        // 30.
        QCOMPARE(HttpGetUrl(address, &reply, server.port()), answer.size());
        QCOMPARE(reply, answer);
        QCOMPARE(server.receivedRequests(), QList<QByteArray>{request});
    }

    void largeReplyArrivesWhole()
    {
        QByteArray answer;
        // Each step adds the counter's digits and one byte that runs through all 256 values, NUL
        // included. A reply handled as a C string would end early, and a lost or repeated block
        // would break the counting.
        for (int i = 0; answer.size() < 300000; ++i)
            answer += QByteArray::number(i) + char(i % 256);
        LoopbackServer server;
        QVERIFY2(server.startRaw(answer), qPrintable(server.errorText()));
        QByteArray reply;
        QCOMPARE(HttpGet("127.0.0.1", "/", &reply, server.port()), answer.size());
        QCOMPARE(reply, answer);
    }

    void failuresBeforeAnyReply_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("serverListens");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("requests");
        QTest::newRow("closed port") << QByteArray("127.0.0.1/list.txt") << false << int(ConnectFailed) << 0;
        // The connection succeeds and the request arrives, so an empty reply is a result of 0
        // bytes and not an error.
        QTest::newRow("server closes at once") << QByteArray("127.0.0.1/list.txt") << true << 0 << 1;
        // The server listens in this row and the next two, so 0 requests shows that the address
        // was rejected before anything was sent.
        QTest::newRow("bad dotted address") << QByteArray("127.0.0.x/list.txt") << true << int(UnknownHost) << 0;
        QTest::newRow("host of 1024 characters") << QByteArray(1024, 'h') + "/list.txt" << true
                                                 << int(AddressTooLong) << 0;
        // The slash and 1957 characters make a path of 1958 bytes; with the 34 bytes of frame that
        // is 1992, one more than the longest request sent.
        QTest::newRow("request of 1992 bytes") << "127.0.0.1/" + QByteArray(1957, 'p') << true
                                               << int(AddressTooLong) << 0;
    }

    void failuresBeforeAnyReply()
    {
        QFETCH(QByteArray, address);
        QFETCH(bool, serverListens);
        QFETCH(int, result);
        QFETCH(int, requests);
        LoopbackServer server;
        if (serverListens)
            QVERIFY2(server.startRaw(QByteArray()), qPrintable(server.errorText()));
        // The old content must be gone after a failure too, so that a caller cannot take it for a
        // reply.
        QByteArray reply("stale");
        QCOMPARE(HttpGetUrl(address, &reply, serverListens ? server.port() : closedPort()), result);
        QCOMPARE(reply, QByteArray());
        QCOMPARE(server.receivedRequests().size(), requests);
    }

    // Every wait is bounded: a server that stops sending ends reception with what arrived.
    void stalledServerEndsAfterOneWait_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("silent") << QByteArray();
        QTest::newRow("one byte") << QByteArray("H");
        QTest::newRow("headers only") << QByteArray("HTTP/1.0 200 OK\r\n");
    }

    void stalledServerEndsAfterOneWait()
    {
        QFETCH(QByteArray, answer);
        LoopbackServer server;
        QVERIFY2(server.startRaw(answer, LoopbackServer::StallAfterReply), qPrintable(server.errorText()));
        // The setter returns the value it replaces. The short wait of 500 ms is what the elapsed
        // time is measured against, with 50 ms of slack at the lower bound.
        QCOMPARE(SetReceiveTimeout(500), 5000);
        QElapsedTimer timer;
        timer.start();
        QByteArray reply;
        // A wait that runs out is no error: the bytes so far are counted, here 0, 1 or 17.
        QCOMPARE(HttpGet("127.0.0.1", "/list.txt", &reply, server.port()), answer.size());
        QCOMPARE(reply, answer);
        // One receive wait, not until the request's deadline.
        QVERIFY2(timer.elapsed() >= 450 && timer.elapsed() < RequestLimitMs, QByteArray::number(timer.elapsed()));
    }

    void endlessReplyIsCappedAtOneMebibyte()
    {
        // 512 KiB more than the cap, so the reply has to be cut.
        const QByteArray answer(1536 * 1024, 'v');
        LoopbackServer server;
        QVERIFY2(server.startRaw(answer, LoopbackServer::StallAfterReply), qPrintable(server.errorText()));
        // Long enough to tell the two cases apart: one more wait after the buffer is full would
        // take at least these 10 s and fail the check on elapsed time.
        const int receiveWaitMs = 10000;
        SetReceiveTimeout(receiveWaitMs);
        QElapsedTimer timer;
        timer.start();
        QByteArray reply;
        QCOMPARE(HttpGet("127.0.0.1", "/", &reply, server.port()), 1024 * 1024);
        QCOMPARE(reply, answer.left(1024 * 1024));
        // Full: no wait for the stalled rest.
        QVERIFY2(timer.elapsed() < receiveWaitMs, QByteArray::number(timer.elapsed()));
    }
};

WL_TEST_MAIN(TestVerprobeHttp)
#include "tst_verprobe_http.moc"
