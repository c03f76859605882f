#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkRequest;

namespace platform::dropbox {

// The diary's OAuth 1.0 client (RFC 5849) of the Dropbox API version 1: a request token, the page on which
// the user allows the program access, and an access token. Every call blocks in a local event loop until the
// service answers, the connection fails or the request times out.
class QDropbox : public QObject
{
    Q_OBJECT

public:
    // Signature methods; the service accepts PLAINTEXT over its encrypted connection.
    enum OAuthMethod { Plaintext = 0 };

    // The error of the last request.
    enum Error {
        NoError = 0,
        CommunicationError = 1,    // no connection, a broken one, or no answer in time
        BadInput = 7,              // HTTP 400
        Forbidden = 8,             // HTTP 403
        WrongHttpMethod = 9,       // HTTP 405
        MaxRequestsExceeded = 10,  // HTTP 503
        UserOverQuota = 11,        // HTTP 507
        TokenExpired = 12,         // HTTP 401: the request was not authorized
        HttpError = 13,            // any other HTTP error
        InvalidReply = 14          // a success without the token and its secret
    };

    static constexpr int DefaultRequestTimeout = 30000;

    // apiHost names the service's API server; the requests go to "https://" and that host, unless a
    // base URL is installed.
    QDropbox(const QString &key, const QString &secret, OAuthMethod method, const QString &apiHost,
             QObject *parent = nullptr);
    ~QDropbox() override;

    // Success means error() is NoError; the client then holds the request token, or the access token.
    bool requestTokenAndWait();
    bool requestAccessTokenAndWait();
    void setAuthMethod(OAuthMethod method);
    // The page on which the user allows access for the current request token.
    QUrl authorizeLink() const;

    int error() const { return m_error; }
    QString errorString() const { return m_errorString; }

    // Each request is given up after msecs without an answer.
    void setRequestTimeout(int msecs) { m_requestTimeout = msecs; }

    // Makes every client send to url instead of its API host and returns the URL it replaces; an empty URL
    // goes back to the host. For tests, which run a service on the loopback interface.
    static QUrl installBaseUrl(const QUrl &url);

private:
    bool post(const QString &path);
    QString authorizationHeader() const;
    QUrl endpoint(const QString &path) const;
    void setError(int code, const QString &text);

    QNetworkAccessManager *m_network;
    QString m_key;
    QString m_secret;
    OAuthMethod m_method;
    QString m_apiHost;
    QString m_token;
    QString m_tokenSecret;
    int m_error = NoError;
    QString m_errorString;
    int m_requestTimeout = DefaultRequestTimeout;
};

} // namespace platform::dropbox
