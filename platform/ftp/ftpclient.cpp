/*
 * Runs FTP commands one after another from a queue, all but the login as libcurl transfers on one
 * shared multi handle. A single-shot timer starts the next command, a second timer drives the
 * running one through drive() and pollTransfer(), and transferDone() turns libcurl's result into
 * state, error text and finishCommand(). The login folder and the folders entered are remembered
 * here, so that each command can spell its path whole. A failed command empties the queue.
 * Receivers of the signals may abort or queue commands, which is why the state is checked again
 * after emitting.
 */
#include "platform/ftp/ftpclient.h"

#include "platform/ftp/curllibrary.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

#include <type_traits>

namespace platform::ftp {

namespace {

// How long one poll may wait for the server before the event loop runs again.
constexpr qint64 DriveSliceMs = 10;

CURLM *multiOf(void *handle)
{
    return static_cast<CURLM *>(handle);
}

CURL *easyOf(void *handle)
{
    return static_cast<CURL *>(handle);
}

// Only called while a multi handle exists, which the loaded library made.
const CurlLibrary &curl()
{
    return *CurlLibrary::instance();
}

} // namespace

FtpClient::FtpClient(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_starter(new QTimer(this))
{
    qRegisterMetaType<platform::ftp::UrlInfo>();

    // Without libcurl every command fails as one whose connection cannot be made.
    if (const CurlLibrary *library = CurlLibrary::instance())
        m_multi = library->multi_init();
    // libcurl does not announce every socket of an FTP data connection to a socket callback, so the running
    // transfer is driven by polling its multi handle from the event loop: on every pass, from the moment it is
    // added, since each command is a few short exchanges with the server and a pause before each costs more.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &FtpClient::drive);
    m_starter->setSingleShot(true);
    m_starter->setInterval(0);
    connect(m_starter, &QTimer::timeout, this, &FtpClient::startNext);
}

FtpClient::~FtpClient()
{
    // The easy handle has to leave the multi handle before that is cleaned up.
    stopTransfer();
    if (m_multi)
        curl().multi_cleanup(multiOf(m_multi));
}

int FtpClient::connectToHost(const QString &host, quint16 port)
{
    return enqueue(ConnectToHost, host, QString(), port);
}

int FtpClient::login(const QString &user, const QString &password)
{
    return enqueue(Login, user, password);
}

int FtpClient::cd(const QString &folder)
{
    return enqueue(Cd, folder);
}

int FtpClient::mkdir(const QString &folder)
{
    return enqueue(Mkdir, folder);
}

int FtpClient::list(const QString &path)
{
    return enqueue(List, path);
}

int FtpClient::put(QIODevice *device, const QString &name)
{
    // The port only fills the parameter before device; ConnectToHost alone reads it. The device is
    // not read here but when the command runs, so it has to stay open until then.
    return enqueue(Put, name, QString(), 21, device);
}

// Emits nothing itself. Called by a receiver of commandFinished, it sets the flag that lets
// finishCommand() close with done(). The connection state and the entered folders stay as they
// are.
void FtpClient::abort()
{
    stopTransfer();
    m_listingArrived = false;
    m_queue.clear();
    m_starter->stop();
    m_running = false;
    m_current = Pending();
    if (m_delivering)
        m_abortedInDelivery = true;
}

FtpClient::Command FtpClient::currentCommand() const
{
    return m_current.command;
}

int FtpClient::enqueue(Command command, const QString &argument, const QString &password, quint16 port,
                       QIODevice *device)
{
    Pending pending;
    // Ids only grow, so a changed m_current.id shows after a signal that a receiver has ended the
    // command.
    pending.id = ++m_lastId;
    pending.command = command;
    pending.argument = argument;
    pending.password = password;
    pending.port = port;
    pending.device = device;
    m_queue.push_back(pending);
    // Queued while a finish is delivered: finishCommand goes on once its receivers have returned.
    if (!m_delivering)
        scheduleNext();
    return pending.id;
}

// Goes through a zero timer, so that the caller has its id before commandStarted comes and can
// queue further commands first. startNext() relies on this to find the login behind a connect.
void FtpClient::scheduleNext()
{
    if (!m_running && !m_queue.empty())
        m_starter->start();
}

void FtpClient::startNext()
{
    if (m_running || m_queue.empty())
        return;
    m_current = m_queue.front();
    m_queue.pop_front();
    m_running = true;
    const int id = m_current.id;
    emit commandStarted(id);
    // A receiver of commandStarted may have called abort(), which leaves no command to carry out.
    if (!m_running || m_current.id != id)
        return;

    switch (m_current.command) {
    case ConnectToHost:
        m_host = m_current.argument;
        m_port = m_current.port;
        // What was known of the previous connection goes first; a connect that fails therefore
        // leaves the client unconnected.
        m_connected = false;
        m_loginDenied = false;
        m_entryPath.clear();
        m_path.clear();
        // The login queued next gives the handshake its account.
        if (!m_queue.empty() && m_queue.front().command == Login) {
            m_user = m_queue.front().argument;
            m_password = m_queue.front().password;
        } else {
            m_user = QStringLiteral("anonymous");
            m_password.clear();
        }
        break;
    case Login:
        // Nothing is sent here: the connect before has already logged in with this account. A
        // refused login is kept back until now, so that the login command fails with it and not
        // the connect.
        if (m_loginDenied || !m_connected) {
            m_errorString = m_loginDenied ? m_loginError : tr("Nicht verbunden.");
            finishCommand(true);
        } else {
            finishCommand(false);
        }
        return;
    case Put:
        if (!m_current.device || !m_current.device->isOpen()) {
            m_errorString = tr("Die Quelldatei ist nicht geöffnet.");
            finishCommand(true);
            return;
        }
        break;
    default:
        break;
    }
    if (m_current.command != ConnectToHost && !m_connected) {
        m_errorString = tr("Nicht verbunden.");
        finishCommand(true);
        return;
    }
    if (!beginTransfer())
        finishCommand(true);
}

// Joins login folder, entered folders and name: with "/home/u", entered "a" and name "b/c" the
// result is "/home/u/a/b/c". Empty parts are skipped, so a leading slash in name does not lead to
// the server's root. Without a known login folder the result stays relative to it.
QString FtpClient::absolutePath(const QString &name) const
{
    QStringList parts = m_path;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << part;
    const QString relative = parts.join(QLatin1Char('/'));
    if (m_entryPath.isEmpty())
        return relative;
    return m_entryPath.endsWith(QLatin1Char('/')) ? m_entryPath + relative
                                                  : m_entryPath + QLatin1Char('/') + relative;
}

QByteArray FtpClient::urlFor(const QString &file) const
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(m_host);
    // For the path "/home/u/a" the URL path becomes "//home/u/a", which libcurl takes as absolute;
    // for "a" it becomes "/a", below the login folder.
    url.setPort(m_port);
    // Paths are sent whole (no CWD): "//x" is the server's /x, "/x" the login folder's x.
    url.setPath(QLatin1Char('/') + file, QUrl::DecodedMode);
    return url.toEncoded();
}

bool FtpClient::beginTransfer()
{
    // Without a multi handle the library may not be loaded, so curl() must not be called then.
    CURL *easy = m_multi ? curl().easy_init() : nullptr;
    if (!easy) {
        m_errorString = tr("Die FTP-Verbindung konnte nicht angelegt werden.");
        return false;
    }
    m_easy = easy;
    m_listing.start(QDateTime::currentDateTime());
    m_listingArrived = false;
    m_tooLong = false;
    // Emptied so that transferDone() cannot log the text of an earlier command.
    m_errorBuffer[0] = 0;
    curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl().easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // libcurl copies string options, so the temporary byte arrays may go at the end of the line.
    // It does not copy the error buffer or the quote list, which are therefore held in members.
    curl().easy_setopt(easy, CURLOPT_USERNAME, m_user.toUtf8().constData());
    curl().easy_setopt(easy, CURLOPT_PASSWORD, m_password.toUtf8().constData());
    curl().easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    // These limits are in seconds. Less than 1 byte per second over m_stallTimeout seconds ends
    // the transfer as timed out, and so does a command that takes longer than m_commandTimeout in
    // all.
    curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_connectTimeout));
    curl().easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(m_stallTimeout));
    curl().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_stallTimeout));
    curl().easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(m_commandTimeout));

    // The login folder's URL serves connect, cd and mkdir, which transfer no data; list and put
    // replace it.
    QByteArray url = urlFor(QString());
    curl_slist *quote = nullptr;
    switch (m_current.command) {
    case ConnectToHost:
        // No body means that libcurl connects and logs in but opens no listing.
        curl().easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case Cd:
    case Mkdir: {
        const QByteArray verb = m_current.command == Cd ? "CWD " : "MKD ";
        // The command goes out as a raw FTP line ahead of the transfer, such as "MKD
        // /home/u/a/new". A refusal comes back as CURLE_QUOTE_ERROR.
        quote = curl().slist_append(nullptr, (verb + absolutePath(m_current.argument).toUtf8()).constData());
        curl().easy_setopt(easy, CURLOPT_QUOTE, quote);
        curl().easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    }
    case List: {
        QString folder = absolutePath(m_current.argument);
        // libcurl lists a URL that ends in a slash and downloads any other as a file. An empty
        // folder needs none, since urlFor() puts a slash in front.
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        url = urlFor(folder);
        curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FtpClient::writeCallback);
        curl().easy_setopt(easy, CURLOPT_WRITEDATA, this);
        break;
    }
    case Put: {
        QIODevice *device = m_current.device;
        // Only what lies after the current position is sent: a device of 1000 bytes at position
        // 200 gives 800. -1 stands for an unknown size, which libcurl is then not told.
        m_uploadTotal = device->isSequential() ? -1 : device->size() - device->pos();
        url = urlFor(absolutePath(m_current.argument));
        curl().easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl().easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
        curl().easy_setopt(easy, CURLOPT_READFUNCTION, &FtpClient::readCallback);
        curl().easy_setopt(easy, CURLOPT_READDATA, this);
        if (m_uploadTotal >= 0)
            curl().easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(m_uploadTotal));
        // libcurl calls no progress function unless this is switched off.
        curl().easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl().easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpClient::progressCallback);
        curl().easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        break;
    }
    default:
        break;
    }
    // Stored before the transfer is added, so that stopTransfer() frees the list on failure too.
    m_quote = quote;
    curl().easy_setopt(easy, CURLOPT_URL, url.constData());
    if (curl().multi_add_handle(multiOf(m_multi), easy) != CURLM_OK) {
        stopTransfer();
        m_errorString = tr("Die FTP-Verbindung konnte nicht angelegt werden.");
        return false;
    }
    m_timer->start();
    return true;
}

// Does no harm without a transfer, so abort(), the destructor and the error path can call it at
// any time. The order matters: the handle leaves the multi handle, then is cleaned up, and only
// then goes the quote list it points to.
void FtpClient::stopTransfer()
{
    m_timer->stop();
    if (m_easy) {
        curl().multi_remove_handle(multiOf(m_multi), easyOf(m_easy));
        curl().easy_cleanup(easyOf(m_easy));
        m_easy = nullptr;
    }
    if (m_quote)
        curl().slist_free_all(static_cast<curl_slist *>(m_quote));
    m_quote = nullptr;
}

// Ends the transfer and, except for a listing that arrived, the command. True tells drive() to go
// on handing out entries; false means that finishCommand() has run, whose receivers may have
// deleted this client.
bool FtpClient::transferDone(int curlCode)
{
    const auto code = static_cast<CURLcode>(curlCode);
    long response = 0;
    curl().easy_getinfo(easyOf(m_easy), CURLINFO_RESPONSE_CODE, &response);
    // Reply code, error text and entry path all come from the easy handle, so they are fetched
    // before stopTransfer() frees it.
    const QString failure = failureText(code, static_cast<int>(response));
    if (code != CURLE_OK)
        qDebug() << "FTP command" << m_current.command << "failed, libcurl" << curlCode << "server" << response
                 << (m_errorBuffer[0] ? m_errorBuffer : curl().easy_strerror(code));
    // A denied login counts as a successful connect: the server was reached, and the Login command
    // reports the refusal from m_loginError.
    if (m_current.command == ConnectToHost && (code == CURLE_OK || code == CURLE_LOGIN_DENIED)) {
        char *entry = nullptr;
        if (code == CURLE_OK && curl().easy_getinfo(easyOf(m_easy), CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK
            && entry)
            m_entryPath = QString::fromUtf8(entry);
        m_connected = code == CURLE_OK;
        m_loginDenied = code == CURLE_LOGIN_DENIED;
        m_loginError = failure;
        stopTransfer();
        finishCommand(false);
        return false;
    }
    stopTransfer();
    if (code != CURLE_OK) {
        // A listing cut off by writeCallback() reaches libcurl only as a write error, so the flag
        // supplies the real reason.
        m_errorString = m_tooLong ? tr("Die Dateiliste des Servers ist zu lang.") : failure;
        finishCommand(true);
        return false;
    }
    if (m_current.command == List) {
        m_listing.finish();
        m_listingArrived = true;
        // stopTransfer() has stopped the timer, but lines may still wait in m_listing; drive()
        // finishes the command after the last one.
        m_timer->start();
        return true;
    }
    // Remembered only after the server accepted the CWD. The parts are appended to the current
    // folder, so two commands "a" and "b" lead to a/b.
    if (m_current.command == Cd)
        m_path << m_current.argument.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    finishCommand(false);
    return false;
}

QString FtpClient::serverName(const QString &host, int port)
{
    // The usual port is left out: port 21 gives "host", port 2121 gives "host:2121".
    return port == 21 ? host : host + QLatin1Char(':') + QString::number(port);
}

// The server's reply is looked at before libcurl's code, which does not tell a full server from
// other refusals. transferDone() also calls this after a success and then does not show the text.
QString FtpClient::failureText(int curlCode, int serverReply) const
{
    const QString server = serverName(m_host, m_port);
    const bool upload = m_current.command == Put;
    // A server without room answers 452 or 552, to the upload command or after the data.
    if (serverReply == 452 || serverReply == 552)
        return upload ? tr("Der FTP-Server %1 hat keinen Platz mehr für die Datei %2.").arg(server, m_current.argument)
                      : tr("Der FTP-Server %1 hat keinen Platz mehr.").arg(server);
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_URL_MALFORMAT:
        return tr("Die Adresse des FTP-Servers ist ungültig.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return tr("Der FTP-Server %1 wurde nicht gefunden.").arg(server);
    case CURLE_COULDNT_CONNECT:
        return tr("Keine Verbindung zum FTP-Server %1.").arg(server);
    case CURLE_OPERATION_TIMEDOUT:
        switch (m_current.command) {
        case ConnectToHost:
            return tr("Zeitüberschreitung bei der Verbindung zum FTP-Server %1.").arg(server);
        case List:
            return tr("Zeitüberschreitung bei der Dateiliste des FTP-Servers %1.").arg(server);
        case Put:
            return tr("Zeitüberschreitung bei der Übertragung der Datei %1.").arg(m_current.argument);
        default:
            return tr("Zeitüberschreitung bei der Antwort des FTP-Servers %1.").arg(server);
        }
    case CURLE_LOGIN_DENIED:
        return tr("Die Anmeldung wurde abgelehnt. Bitte prüfen Sie User-ID und Passwort.");
    case CURLE_REMOTE_ACCESS_DENIED:
        return tr("Zugriff verweigert.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return tr("Datei oder Ordner nicht gefunden.");
    case CURLE_QUOTE_ERROR:
        return tr("Der FTP-Server hat den Befehl abgelehnt.");
    case CURLE_UPLOAD_FAILED:
        return tr("Der FTP-Server hat die Datei %1 nicht angenommen.").arg(m_current.argument);
    case CURLE_READ_ERROR:
    // This is what libcurl reports when readCallback() gives up on the device.
    case CURLE_ABORTED_BY_CALLBACK:
        return tr("Die Datei %1 konnte nicht gelesen werden.").arg(m_current.argument);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return upload ? tr("Die Verbindung zum FTP-Server %1 wurde beim Senden der Datei %2 unterbrochen.")
                            .arg(server, m_current.argument)
                      : tr("Die Verbindung zum FTP-Server %1 wurde unterbrochen.").arg(server);
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return tr("Der FTP-Server %1 antwortet nicht wie erwartet.").arg(server);
    default:
        return tr("Der FTP-Befehl ist fehlgeschlagen.");
    }
}

void FtpClient::finishCommand(bool error)
{
    const int id = m_current.id;
    m_running = false;
    // Cleared before the signal, so that commands a receiver queues in answer to the failure are
    // kept and still run.
    if (error)
        m_queue.clear();
    // A receiver may delete the client; no member may be touched after the signal unless self
    // still holds.
    QPointer<FtpClient> self(this);
    m_delivering = true;
    m_abortedInDelivery = false;
    emit commandFinished(id, error);
    if (!self)
        return;
    m_delivering = false;
    // Reset only now, so that currentCommand() still names the finished command while
    // commandFinished is delivered.
    m_current = Pending();
    // done() comes once nothing is left to run, and also after an abort() by a receiver.
    if (m_abortedInDelivery || m_queue.empty()) {
        m_abortedInDelivery = false;
        emit done(error);
        return;
    }
    scheduleNext();
}

void FtpClient::drive()
{
    // After false the command is finished and this object may be gone, so nothing more is read
    // from it.
    if (m_easy && !pollTransfer())
        return;
    // The entries of a listing go out a slice at a time, also while it still arrives, so that a long one
    // leaves the window responsive.
    const int id = m_current.id;
    QElapsedTimer slice;
    slice.start();
    while (m_listing.hasLine() && slice.elapsed() < DriveSliceMs) {
        const UrlInfo info = m_listing.next();
        if (info.isValid())
            emit listInfo(info);
        // An abort() by a receiver of listInfo has replaced m_current; the remaining entries are
        // no longer wanted.
        if (m_current.id != id)
            return;
    }
    // Both conditions are needed: the queue of lines can run empty while the server is still
    // sending. So commandFinished follows the last listInfo. Flag and timer are reset first,
    // because a receiver may queue the next command.
    if (m_listingArrived && !m_listing.hasLine()) {
        m_listingArrived = false;
        m_timer->stop();
        finishCommand(false);
    }
}

bool FtpClient::pollTransfer()
{
    // Each step of a transfer waits for the server: wait here for a short slice, so that the steps follow one
    // another without a timer tick between them, then give the event loop its turn.
    QElapsedTimer slice;
    slice.start();
    for (;;) {
        int running = 0;
        curl().multi_perform(multiOf(m_multi), &running);
        int left = 0;
        while (CURLMsg *message = curl().multi_info_read(multiOf(m_multi), &left)) {
            // The result is passed by value, since the message does not outlive the removal of its
            // handle in transferDone().
            if (message->msg == CURLMSG_DONE && m_easy && message->easy_handle == m_easy)
                return transferDone(message->data.result);
        }
        // True leaves the transfer in place, and the timer's next pass polls again.
        if (running == 0 || slice.elapsed() >= DriveSliceMs)
            return true;
        int ready = 0;
        // Returns on socket activity or after 1 ms, so a quiet server costs about ten rounds per
        // 10 ms slice instead of a busy loop.
        curl().multi_wait(multiOf(m_multi), nullptr, 0, 1, &ready);
    }
}

size_t FtpClient::writeCallback(char *data, size_t size, size_t count, void *client)
{
    auto *self = static_cast<FtpClient *>(client);
    const size_t bytes = size * count;
    // Checked before the block is stored. With a limit of 1000 and 900 bytes received, a block of
    // 100 is taken, one of 200 is refused whole; returning 0 for it makes libcurl end the
    // transfer.
    if (self->m_listing.receivedBytes() + static_cast<qint64>(bytes) > self->m_listingLimit) {
        self->m_tooLong = true;
        return 0;
    }
    self->m_listing.append(data, static_cast<qint64>(bytes));
    return bytes;
}

size_t FtpClient::readCallback(char *data, size_t size, size_t count, void *client)
{
    auto *self = static_cast<FtpClient *>(client);
    QIODevice *device = self->m_current.device;
    // The device may have gone since the command started. Aborting makes the upload fail, whereas
    // returning 0 would tell libcurl that the file is complete.
    if (!device)
        return CURL_READFUNC_ABORT;
    const qint64 read = device->read(data, static_cast<qint64>(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(read);
}

// easy_setopt takes its callbacks as variadic arguments, so the compiler would not notice a
// differing parameter type there.
static_assert(std::is_same<curl_off_t, std::int64_t>::value, "the progress callback takes curl_off_t");

int FtpClient::progressCallback(void *client, std::int64_t, std::int64_t, std::int64_t upTotal, std::int64_t upNow)
{
    auto *self = static_cast<FtpClient *>(client);
    // The size measured at the start goes before libcurl's figure, which serves only devices of
    // unknown size.
    const qint64 total = self->m_uploadTotal >= 0 ? self->m_uploadTotal : upTotal;
    // Calls without a known size or a byte sent are passed over, so an empty file reports no
    // progress.
    if (total > 0 || upNow > 0)
        emit self->dataTransferProgress(upNow, total);
    // Any other value would make libcurl abort the transfer.
    return 0;
}

} // namespace platform::ftp
