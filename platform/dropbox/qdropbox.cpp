/*
 * Obtains OAuth tokens in a fixed order: requestTokenAndWait, then the user's consent on the page
 * of authorizeLink, then requestAccessTokenAndWait. Both requests run through post, which builds
 * the address with endpoint, signs with authorizationHeader and waits in a local event loop. They
 * share one token pair: each success overwrites it, and the next header is signed with whatever
 * pair is held. The outcome of each request is left in the error code and text.
 */
#include "platform/dropbox/qdropbox.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

namespace platform::dropbox {

namespace {

const char RequestTokenPath[] = "/1/oauth/request_token";
const char AccessTokenPath[] = "/1/oauth/access_token";
const char AuthorizePath[] = "/1/oauth/authorize";

// One URL for the whole process, empty until one is installed. endpoint reads it at each call, so
// a change also reaches clients that already exist.
QUrl &installedBaseUrl()
{
    static QUrl url;
    return url;
}

// Unreserved characters stay, every other byte of the UTF-8 form is percent-encoded (RFC 5849, 3.6).
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// 128 bits from the system's generator as 32 hex digits, drawn anew for each header so that two
// requests within the same second still differ.
QString freshNonce()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

// The name of a signature method in the parameter oauth_signature_method.
QString signatureMethodName(QDropbox::OAuthMethod method)
{
    switch (method) {
    case QDropbox::Plaintext:
        return QStringLiteral("PLAINTEXT");
    }
    return QString();
}

int errorOfHttpStatus(int status)
{
    switch (status) {
    case 400: return QDropbox::BadInput;
    case 401: return QDropbox::TokenExpired;
    case 403: return QDropbox::Forbidden;
    case 405: return QDropbox::WrongHttpMethod;
    case 503: return QDropbox::MaxRequestsExceeded;
    case 507: return QDropbox::UserOverQuota;
    default: return QDropbox::HttpError;
    }
}

// What the service says about an error: the "error" member of its JSON answer, else the answer's text.
QString serviceErrorText(const QByteArray &body, const QString &fallback)
{
    // A body that isn't JSON parses to a null document, whose object is empty; the lookup then
    // yields an empty string and the plain text is used instead.
    const QJsonDocument json = QJsonDocument::fromJson(body);
    const QString error = json.object().value(QStringLiteral("error")).toString();
    if (!error.isEmpty())
        return error;
    const QString text = QString::fromUtf8(body).trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace

QDropbox::QDropbox(const QString &key, const QString &secret, OAuthMethod method, const QString &apiHost,
                   QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_key(key)
    , m_secret(secret)
    , m_method(method)
    , m_apiHost(apiHost)
{
}

QDropbox::~QDropbox() = default;

bool QDropbox::requestTokenAndWait()
{
    // An old token must not go into this request: without one the header omits oauth_token and the
    // signature ends in '&'. If the request fails, the client is left without a token.
    m_token.clear();
    m_tokenSecret.clear();
    return post(QLatin1String(RequestTokenPath));
}

bool QDropbox::requestAccessTokenAndWait()
{
    // Needs the pair from requestTokenAndWait, already allowed by the user. A failure leaves that
    // pair in place, so the call can be repeated.
    return post(QLatin1String(AccessTokenPath));
}

void QDropbox::setAuthMethod(OAuthMethod method)
{
    m_method = method;
}

QUrl QDropbox::authorizeLink() const
{
    QUrl link = endpoint(QLatin1String(AuthorizePath));
    link.setQuery(QLatin1String("oauth_token=") + encoded(m_token), QUrl::StrictMode);
    return link;
}

QUrl QDropbox::installBaseUrl(const QUrl &url)
{
    const QUrl previous = installedBaseUrl();
    installedBaseUrl() = url;
    return previous;
}

QUrl QDropbox::endpoint(const QString &path) const
{
    QUrl url = installedBaseUrl();
    if (url.isEmpty()) {
        url.setScheme(QStringLiteral("https"));
        url.setHost(m_apiHost);
    }
    // A trailing slash would double up with the path's leading one: "/api/" and
    // "/1/oauth/authorize" become "/api/1/oauth/authorize".
    QString basePath = url.path();
    if (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    return url;
}

QString QDropbox::authorizationHeader() const
{
    // PLAINTEXT: the signature is the consumer secret and the token secret, each encoded, joined by '&'.
    QList<QPair<QString, QString>> parameters = {
        {QStringLiteral("oauth_version"), QStringLiteral("1.0")},
        {QStringLiteral("oauth_signature_method"), signatureMethodName(m_method)},
        {QStringLiteral("oauth_consumer_key"), m_key},
    };
    if (!m_token.isEmpty())
        parameters.append({QStringLiteral("oauth_token"), m_token});
    // Encoding each secret first keeps an '&' inside one apart from the separator. The loop below
    // encodes the joined value again: "a&b" and "c" give "a%26b&c" here and "a%2526b%26c" in the
    // header.
    parameters.append({QStringLiteral("oauth_signature"), encoded(m_secret) + QLatin1Char('&') + encoded(m_tokenSecret)});
    parameters.append({QStringLiteral("oauth_timestamp"), QString::number(QDateTime::currentSecsSinceEpoch())});
    parameters.append({QStringLiteral("oauth_nonce"), freshNonce()});

    QStringList fields;
    for (const auto &parameter : qAsConst(parameters))
        fields << QStringLiteral("%1=\"%2\"").arg(parameter.first, encoded(parameter.second));
    return QLatin1String("OAuth ") + fields.join(QLatin1String(", "));
}

bool QDropbox::post(const QString &path)
{
    QNetworkRequest request(endpoint(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader(QByteArrayLiteral("Authorization"), authorizationHeader().toUtf8());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = m_network->post(request, QByteArray());

    // The window keeps painting while the user waits, but takes no input that could start something else.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    bool timedOut = false;
    // abort() makes the reply emit finished, so a timeout leaves the loop the same way as an
    // answer; the flag tells the two apart afterwards.
    connect(&timeout, &QTimer::timeout, reply, [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Runs from sending to the end of the reply; data arriving in between doesn't restart it.
    timeout.start(m_requestTimeout);
    // A quit that comes before exec is lost, so a reply that is already finished must not enter
    // the loop.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timeout.stop();

    // Without an HTTP answer the attribute is missing and the status is 0, which leaves the case
    // to the check of the network error.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply is closed.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    const QString networkError = reply->errorString();
    const bool failed = reply->error() != QNetworkReply::NoError;
    reply->deleteLater();

    // The order matters: an aborted reply also reports a network error, and so does an HTTP error
    // status. Checking the general failure first would hide the timeout message and the service's
    // own text.
    if (timedOut) {
        setError(CommunicationError, tr("Zeitüberschreitung: %1 hat nicht geantwortet.").arg(request.url().host()));
        return false;
    }
    if (status >= 400) {
        setError(errorOfHttpStatus(status), serviceErrorText(body, networkError));
        return false;
    }
    if (failed) {
        setError(CommunicationError, networkError);
        return false;
    }
    const QUrlQuery answer(QString::fromUtf8(body));
    const QString token = answer.queryItemValue(QStringLiteral("oauth_token"), QUrl::FullyDecoded);
    const QString tokenSecret = answer.queryItemValue(QStringLiteral("oauth_token_secret"), QUrl::FullyDecoded);
    // Both halves are checked before either is stored, so a faulty answer never leaves a new token
    // beside an old secret.
    if (token.isEmpty() || tokenSecret.isEmpty()) {
        setError(InvalidReply, tr("Die Antwort des Servers enthält kein Token."));
        return false;
    }
    m_token = token;
    m_tokenSecret = tokenSecret;
    setError(NoError, QString());
    return true;
}

void QDropbox::setError(int code, const QString &text)
{
    m_error = code;
    m_errorString = text;
}

} // namespace platform::dropbox
