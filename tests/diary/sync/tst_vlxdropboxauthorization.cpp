/*
 * Runs the two-step Dropbox authorization against a local OAuth server and checks the result code,
 * the requests answered, the page opened and the box shown. A row of the table sets how the server
 * behaves, which button the scripted dialog presses and whether the service disappears in between.
 * The base URL is redirected to the local server for the call and reset after each row. No row
 * needs a real browser or user: ScriptedDialogs and ShellRecorder stand in for them.
 */
#include "diary/sync/vlxdropboxauthorization.h"
#include "platform/dropbox/qdropbox.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using platform::dropbox::QDropbox;
using tests::LoopbackServer;

namespace {

// The server and the QDropbox object are given the same key and secret.
const QString Key = QStringLiteral("abcdefgh1234567");
const QString Secret = QStringLiteral("7654321hgfedcba");
const QString Done = QStringLiteral("Autorisierung abgeschlossen");
const QString Cancel = QStringLiteral("Abbrechen");

// A browser that, once the authorization page opens, finds the service gone.
class BrowserStoppingTheService : public tests::ShellRecorder
{
public:
    // With a null server the class just records the address. The server is borrowed and must
    // outlive the browser.
    explicit BrowserStoppingTheService(LoopbackServer *server)
        : m_server(server)
    {
    }

    bool openUrl(const QUrl &url) override
    {
        // The page opens after the request token was issued and before the access token is asked
        // for, so stopping here makes exactly the second request fail.
        if (m_server)
            m_server->stop();
        return ShellRecorder::openUrl(url);
    }

private:
    LoopbackServer *m_server;
};

} // namespace

class TestVLXDropboxAuthorization : public QObject
{
    Q_OBJECT

private slots:
    // The base URL is static state of QDropbox. Resetting it here, which also happens after a
    // failed row, keeps the address of a stopped server out of the next one.
    void cleanup()
    {
        QDropbox::installBaseUrl(QUrl());
    }

    void resultsOfTheTwoSteps_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("answer");   // empty: the box is not shown
        QTest::addColumn<bool>("serviceGoes"); // the service stops once the page is open
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("paths"); // the requests the service answered
        const QString request = QStringLiteral("/1/oauth/request_token");
        const QString access = QStringLiteral("/1/oauth/access_token");
        QTest::newRow("authorized") << int(LoopbackServer::GrantTokens) << Done << false << 0
                                    << QStringList({request, access});
        // Cancelling must end the process before the second request, so the access path is absent.
        QTest::newRow("cancelled") << int(LoopbackServer::GrantTokens) << Cancel << false << 1
                                   << QStringList({request});
        QTest::newRow("no request token") << int(LoopbackServer::RequestTokenUnavailable) << "" << false << 2
                                          << QStringList({request});
        // Here the service answers the second request with a refusal, which gives 3; in the next
        // row nobody answers, which gives 4.
        QTest::newRow("access refused") << int(LoopbackServer::RefuseAccessToken) << Done << false << 3
                                        << QStringList({request, access});
        // The server would grant the token, so the failure comes from stopping it alone. The
        // access request never reaches it and is missing from the paths.
        QTest::newRow("access failed") << int(LoopbackServer::GrantTokens) << Done << true << 4
                                       << QStringList({request});
    }

    void resultsOfTheTwoSteps()
    {
        QFETCH(int, behaviour);
        QFETCH(QString, answer);
        QFETCH(bool, serviceGoes);
        QFETCH(int, result);
        QFETCH(QStringList, paths);
        // Declared before the server, so the folder is removed after the server is gone.
        QTemporaryDir dropboxFolder;
        LoopbackServer server;
        QVERIFY2(server.startOAuth(Key, Secret, dropboxFolder.path(), LoopbackServer::OAuthBehaviour(behaviour)),
                 qPrintable(server.errorText()));
        // The address is known once the server runs, so this follows the start.
        QDropbox::installBaseUrl(server.url());
        QDropbox dropbox(Key, Secret, QDropbox::Plaintext, QStringLiteral("api.dropbox.com"));
        // Neither the dialogs nor the browser is passed to authorize(); they have to exist before
        // the call and stay alive through it to catch the box and the page.
        tests::ScriptedDialogs dialogs;
        BrowserStoppingTheService browser(serviceGoes ? &server : nullptr);
        // An answer is queued only where a box is expected. If the box then does not appear, the
        // answer stays pending and fails the check further down.
        if (!answer.isEmpty())
            dialogs.answerCustom(answer);
        // Has to be announced before the call. QTest also fails the row when the announced message
        // does not come.
        if (result == 2)
            QTest::ignoreMessage(QtDebugMsg, "error on token request");
        // A pattern, as the text after the error number is left open here.
        if (result == 4)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Error: 1 - .+")));

        VLXDropboxAuthorization authorization;
        QCOMPARE(authorization.authorize(&dropbox, QDropbox::Plaintext, nullptr), result);

        QStringList answered;
        for (const LoopbackServer::OAuthRequest &request : server.oauthRequests())
            answered << request.path;
        // Compares order and number as well, so a repeated request would fail.
        QCOMPARE(answered, paths);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // This is the row without a request token: with nothing to authorize, neither a page nor a
        // box may appear.
        if (answer.isEmpty()) {
            QCOMPARE(dialogs.calls().size(), 0);
            QCOMPARE(browser.openedUrls.size(), 0);
            QCOMPARE(dropbox.error(), int(QDropbox::MaxRequestsExceeded));
            return;
        }
        // The page of the request token opened before the box asked.
        QCOMPARE(browser.openedUrls.size(), 1);
        QCOMPARE(browser.openedUrls.at(0).path(), QStringLiteral("/1/oauth/authorize"));
        // The first request is the one for the request token, so its issued token has to be in the
        // address of the page.
        QCOMPARE(browser.openedUrls.at(0).query(), QStringLiteral("oauth_token=") + server.oauthRequests().at(0).issuedToken);
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.parent, nullptr);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("Dropbox Autorisierung"));
        QCOMPARE(box.text,
                 QStringLiteral("Sie müssen die Ostrana-Software einmalig für Ihre Dropbox autorisieren.\nIhr "
                                "Internet-Browser wird nun geöffnet und Sie werden gebeten, die Software zu "
                                "autorisieren.\nDropbox wird dann einen Unterordner für den Austausch der "
                                "Ostrana-Dateien\nmit einem Mobilgerät (Smartphone, Tablet-PC, Notebook) "
                                "anlegen.\n\nKlicken Sie auf 'Autorisierung abgeschlossen', wenn Sie die "
                                "Autorisierung abgeschlossen haben.\n"));
        // The box offers its two own buttons and no standard button beside them; the roles below
        // tell acceptance from cancelling.
        QCOMPARE(box.buttons, QMessageBox::NoButton);
        QCOMPARE(box.customButtons.size(), 2);
        QCOMPARE(box.customButtons.at(0).text, Done);
        QCOMPARE(box.customButtons.at(0).role, QMessageBox::YesRole);
        QCOMPARE(box.customButtons.at(1).text, Cancel);
        QCOMPARE(box.customButtons.at(1).role, QMessageBox::NoRole);
    }
};

WL_TEST_MAIN(TestVLXDropboxAuthorization)
#include "tst_vlxdropboxauthorization.moc"
