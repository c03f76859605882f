/*
 * Runs the two-step OAuth sign-in of QDropbox against a server on the loopback interface instead
 * of the real service. Apart from the link test, a test starts m_server, either as an OAuth
 * service that checks and records requests or with one fixed reply, and installs its URL as the
 * static base URL. It then asks for a request token, in some tests also for an access token, and
 * compares the client's result and error with what the server was set up to do. A new folder and a
 * reset base URL keep the tests apart.
 */
#include "platform/dropbox/qdropbox.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrlQuery>

using platform::dropbox::QDropbox;
using tests::LoopbackServer;

namespace {

const QString Key = QStringLiteral("k3y4t3stc0nsum3");
const QString Secret = QStringLiteral("s3cr3tf0rt3st1n");
const QString RequestTokenPath = QStringLiteral("/1/oauth/request_token");
const QString AccessTokenPath = QStringLiteral("/1/oauth/access_token");

// Content-Length is taken from the body, so "oauth_token=abc" is announced as 15 bytes. The empty
// line must end the header, and Connection: close tells the client that no second reply follows.
QByteArray httpReply(int status, const QByteArray &type, const QByteArray &body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + type
           + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

class TestQDropbox : public QObject
{
    Q_OBJECT

private:
    LoopbackServer m_server;
    std::unique_ptr<QTemporaryDir> m_dropbox;

    void startService(LoopbackServer::OAuthBehaviour behaviour = LoopbackServer::GrantTokens)
    {
        QVERIFY2(m_server.startOAuth(Key, Secret, m_dropbox->path(), behaviour), qPrintable(m_server.errorText()));
        QDropbox::installBaseUrl(m_server.url());
    }

    // The service works on m_dropbox, and the tests expect this folder only once an access token
    // was granted: absent after the request token, present after the access token, absent when
    // that is refused.
    bool appFolderExists() const { return QDir(m_dropbox->filePath(QStringLiteral("Apps/Ostrana"))).exists(); }

private slots:
    void init()
    {
        m_dropbox = std::make_unique<QTemporaryDir>();
    }

    // The base URL is static and outlives each QDropbox object, so it is reset here, also after a
    // failed test; a leftover one would turn the link expected below api.dropbox.com into a
    // loopback address.
    void cleanup()
    {
        m_server.stop();
        QDropbox::installBaseUrl(QUrl());
    }

    void linksLieBelowTheApiHost()
    {
        QDropbox dropbox(Key, Secret, QDropbox::Plaintext, QStringLiteral("api.dropbox.com"));
        QCOMPARE(dropbox.authorizeLink(), QUrl(QStringLiteral("https://api.dropbox.com/1/oauth/authorize?oauth_token=")));
        // The object already exists here, so the base URL must be looked up when the link is
        // built. Its trailing slash must not double: "/base/" gives "/base/1/oauth/authorize".
        QDropbox::installBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:8080/base/")));
        QCOMPARE(dropbox.authorizeLink(), QUrl(QStringLiteral("http://127.0.0.1:8080/base/1/oauth/authorize?oauth_token=")));
    }

    void grantingServiceGivesBothTokens()
    {
        startService();
        QDropbox dropbox(Key, Secret, QDropbox::Plaintext, QStringLiteral("api.dropbox.com"));

        QVERIFY(dropbox.requestTokenAndWait());
        QCOMPARE(dropbox.error(), int(QDropbox::NoError));
        QCOMPARE(dropbox.errorString(), QString());
        QList<LoopbackServer::OAuthRequest> requests = m_server.oauthRequests();
        QCOMPARE(requests.size(), 1);
        const QString requestToken = requests.at(0).issuedToken;
        QVERIFY(!requestToken.isEmpty());
        QUrl link = m_server.url(QStringLiteral("/1/oauth/authorize"));
        link.setQuery(QStringLiteral("oauth_token=") + requestToken);
        QCOMPARE(dropbox.authorizeLink(), link);
        QVERIFY(!appFolderExists());

        dropbox.setAuthMethod(QDropbox::Plaintext);
        QVERIFY(dropbox.requestAccessTokenAndWait());
        QCOMPARE(dropbox.error(), int(QDropbox::NoError));
        requests = m_server.oauthRequests();
        QCOMPARE(requests.size(), 2);
        // Entry 0 is the request token and entry 1 the access token; an empty problem means the
        // server had no parameter to reject.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(requests.at(i).method, QStringLiteral("POST"));
            QCOMPARE(requests.at(i).path, i == 0 ? RequestTokenPath : AccessTokenPath);
            QCOMPARE(requests.at(i).status, 200);
            QCOMPARE(requests.at(i).problem, QString());
        }
        QVERIFY(appFolderExists());
        // The link now names the access token.
        QVERIFY(!dropbox.authorizeLink().toString().contains(requestToken));
    }

    void serviceChecksTheSignedRequest_data()
    {
        QTest::addColumn<QString>("clientKey");
        QTest::addColumn<QString>("clientSecret");
        QTest::addColumn<QString>("serviceSecret");
        QTest::addColumn<QString>("problem"); // empty: both tokens granted
        QTest::newRow("matching") << Key << Secret << Secret << "";
        // An OAuth PLAINTEXT signature joins the consumer secret and the token secret with "&", so
        // an unencoded "&" in the secret would be taken for that separator. The space, slash and
        // umlaut need encoding too, while "~" must stay as it is.
        QTest::newRow("secret that needs encoding") << Key << "a&b c/ä~" << "a&b c/ä~" << "";
        QTest::newRow("wrong secret") << Key << "falschesgeheim1" << Secret << "oauth_signature";
        // Both sides share the secret here, so the key is the only difference and the refusal must
        // name it.
        QTest::newRow("wrong key") << "falscherschlues" << Secret << Secret << "oauth_consumer_key";
    }

    void serviceChecksTheSignedRequest()
    {
        QFETCH(QString, clientKey);
        QFETCH(QString, clientSecret);
        QFETCH(QString, serviceSecret);
        QFETCH(QString, problem);
        QVERIFY2(m_server.startOAuth(Key, serviceSecret, m_dropbox->path()), qPrintable(m_server.errorText()));
        QDropbox::installBaseUrl(m_server.url());
        QDropbox dropbox(clientKey, clientSecret, QDropbox::Plaintext, QStringLiteral("api.dropbox.com"));

        QCOMPARE(dropbox.requestTokenAndWait(), problem.isEmpty());
        if (problem.isEmpty()) {
            QVERIFY(dropbox.requestAccessTokenAndWait());
            QCOMPARE(m_server.oauthRequests().size(), 2);
            QCOMPARE(m_server.oauthRequests().at(1).status, 200);
            return;
        }
        QCOMPARE(dropbox.error(), int(QDropbox::TokenExpired));
        QCOMPARE(dropbox.errorString(), QStringLiteral("Unauthorized: ") + problem);
        QCOMPARE(m_server.oauthRequests().size(), 1);
        QCOMPARE(m_server.oauthRequests().at(0).status, 401);
        // A refused request must leave no token behind, so the link ends with an empty value.
        QCOMPARE(dropbox.authorizeLink().query(), QStringLiteral("oauth_token="));
    }

    void refusedAccessTokenIsUnauthorized()
    {
        startService(LoopbackServer::RefuseAccessToken);
        QDropbox dropbox(Key, Secret, QDropbox::Plaintext, QStringLiteral("api.dropbox.com"));
        QVERIFY(dropbox.requestTokenAndWait());
        QVERIFY(!dropbox.requestAccessTokenAndWait());
        QCOMPARE(dropbox.error(), int(QDropbox::TokenExpired));
        QCOMPARE(dropbox.errorString(), QStringLiteral("Request token has not been properly authorized"));
        QVERIFY(!appFolderExists());
    }

    void answersBecomeErrorCodes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        const QByteArray json = "application/json";
        const QByteArray message = "{\"error\": \"Nachricht des Dienstes\"}";
        const QString messageText = QStringLiteral("Nachricht des Dienstes");
        QTest::newRow("400") << httpReply(400, json, message) << 7 << messageText;
        QTest::newRow("401") << httpReply(401, json, message) << 12 << messageText;
        QTest::newRow("403") << httpReply(403, json, message) << 8 << messageText;
        QTest::newRow("405") << httpReply(405, json, message) << 9 << messageText;
        QTest::newRow("503") << httpReply(503, json, message) << 10 << messageText;
        QTest::newRow("507") << httpReply(507, json, message) << 11 << messageText;
        QTest::newRow("500") << httpReply(500, json, message) << 13 << messageText;
        // 404 shares code 13 with 500, and a body that is not JSON becomes the text itself,
        // without its final newline.
        QTest::newRow("404 in plain text") << httpReply(404, "text/plain", "Nicht gefunden\n") << 13
                                           << "Nicht gefunden";
        // Status 200 is not enough: the reply has a token but no oauth_token_secret, so the client
        // must report 14 with a message of its own, as the body holds none.
        QTest::newRow("success without a token secret")
            << httpReply(200, "text/plain", "oauth_token=abc") << 14 << "Die Antwort des Servers enthält kein Token.";
    }

    void answersBecomeErrorCodes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, error);
        QFETCH(QString, text);
        QVERIFY2(m_server.startRaw(reply), qPrintable(m_server.errorText()));
        QDropbox::installBaseUrl(m_server.url());
        QDropbox dropbox(Key, Secret, QDropbox::Plaintext, QStringLiteral("api.dropbox.com"));

        QVERIFY(!dropbox.requestTokenAndWait());
        QCOMPARE(dropbox.error(), error);
        QCOMPARE(dropbox.errorString(), text);
        const QList<QByteArray> requests = m_server.receivedRequests();
        // Exactly one request shows that the client does not retry after an error reply.
        QCOMPARE(requests.size(), 1);
        QVERIFY(requests.at(0).startsWith("POST /1/oauth/request_token HTTP/1.1\r\n"));
    }

    void networkFailuresAreCommunicationErrors()
    {
        // Nobody listens on the port any more.
        startService();
        // Starting and then stopping the server leaves a base URL whose port was in use a moment
        // ago, so the request goes where nothing answers.
        m_server.stop();
        QDropbox dropbox(Key, Secret, QDropbox::Plaintext, QStringLiteral("api.dropbox.com"));
        QVERIFY(!dropbox.requestTokenAndWait());
        QCOMPARE(dropbox.error(), int(QDropbox::CommunicationError));
        QVERIFY(!dropbox.errorString().isEmpty());

        // A server that takes the request and never answers.
        QVERIFY2(m_server.startRaw(QByteArray(), LoopbackServer::StallAfterReply), qPrintable(m_server.errorText()));
        QDropbox::installBaseUrl(m_server.url());
        // The same object is reused, so the second error must replace the first; the short timeout
        // keeps the wait for the silent server brief.
        dropbox.setRequestTimeout(300);
        QVERIFY(!dropbox.requestTokenAndWait());
        QCOMPARE(dropbox.error(), int(QDropbox::CommunicationError));
        QCOMPARE(dropbox.errorString(), QStringLiteral("Zeitüberschreitung: 127.0.0.1 hat nicht geantwortet."));
    }
};

WL_TEST_MAIN(TestQDropbox)
#include "tst_qdropbox.moc"
