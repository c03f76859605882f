/*
 * Starts a private sshd for this user and mounts a folder from it with sshfs, with keys,
 * configuration, log and mount point in one temporary folder. The order is fixed: makeKeys() makes
 * the host key the server needs and the client key sshfs logs in with, serve() chooses the port,
 * and mount() uses all three. The constructor stops at the first step that fails and keeps the
 * reason; the destructor unmounts before it ends the server.
 */
#include "tests/platform/files/sshfsmount.h"

#include "tests/platform/files/loopbackport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace tests {

namespace {

// Where Debian keeps the ssh server, outside a user's PATH.
const char SshdFolder[] = "/usr/sbin";

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Gives an empty array for a file that cannot be opened; mount() then finds fewer than two fields
// and fails.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Taken from the effective user id, as sshd runs under it, and not from the environment. Empty
// when the user has no entry.
QString userName()
{
    const passwd *entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

} // namespace

SshfsMount::SshfsMount(const QString &folder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sshd"), {QString::fromLatin1(SshdFolder)}).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("ssh-keygen")).isEmpty())
        m_unavailable = QStringLiteral("the ssh server (openssh-server) is not installed");
    else if (QStandardPaths::findExecutable(QStringLiteral("sshfs")).isEmpty())
        m_unavailable = QStringLiteral("sshfs is not installed");
    else if (!QFile::exists(QStringLiteral("/dev/fuse")))
        m_unavailable = QStringLiteral("FUSE cannot mount here");
    else if (!makeKeys())
        m_unavailable = QStringLiteral("ssh-keygen cannot make the keys");
    else if (!serve())
        m_unavailable = QStringLiteral("sshd does not serve here");
    else if (!mount(folder))
        m_unavailable = QStringLiteral("sshfs cannot mount here");
}

SshfsMount::~SshfsMount()
{
    // Unmounted first, while the server behind the mount still answers; -z detaches it even when
    // it is busy.
    if (m_mounted)
        QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), QStringLiteral("-z"), path()});
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
}

bool SshfsMount::makeKeys()
{
    // ssh-keygen writes two files for each name, the private key and the same name with .pub;
    // serve() and mount() read the public halves.
    for (const char *key : {"host_key", "client_key"}) {
        if (QProcess::execute(QStringLiteral("ssh-keygen"),
                              {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                               QStringLiteral("-N"), QString(), QStringLiteral("-f"),
                               m_root.filePath(QString::fromLatin1(key))})
            != 0)
            return false;
    }
    return true;
}

bool SshfsMount::serve()
{
    // The server of a root user drops its rights into this folder, which the system's own service makes at start.
    if (::geteuid() == 0 && !QDir().mkpath(QStringLiteral("/run/sshd")))
        return false;
    m_port = LoopbackPort::free();
    const QString config = m_root.filePath(QStringLiteral("sshd_config"));
    // client_key.pub serves as the list of allowed keys as it is. The folder and the user name go
    // in with one arg call, so a percent sign in the folder's path is not taken for a place to
    // fill.
    if (!writeFile(config, QStringLiteral("ListenAddress 127.0.0.1\nPort %1\nHostKey %2/host_key\n"
                                          "AuthorizedKeysFile %2/client_key.pub\nAllowUsers %3\n"
                                          "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                                          "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\n"
                                          "PidFile none\nSubsystem sftp internal-sftp\n")
                                   .arg(m_port)
                                   .arg(m_root.path(), userName())
                                   .toUtf8()))
        return false;
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(m_root.filePath(QStringLiteral("sshd.log")));
    // sshd wants to be started by its absolute path, which findExecutable gives. With -D it stays
    // in the foreground, so m_server is the server itself and terminate() reaches it; -e sends its
    // messages to sshd.log.
    m_server.start(QStandardPaths::findExecutable(QStringLiteral("sshd"), {QString::fromLatin1(SshdFolder)}),
                   {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config});
    return m_server.waitForStarted(10000) && LoopbackPort::awaitServing(m_server, m_port);
}

bool SshfsMount::mount(const QString &folder)
{
    // This server's key alone is trusted, and no ssh setting of the user's counts.
    const QList<QByteArray> hostKey = readFile(m_root.filePath(QStringLiteral("host_key.pub"))).split(' ');
    const QString knownHosts = m_root.filePath(QStringLiteral("known_hosts"));
    if (hostKey.size() < 2
        || !writeFile(knownHosts,
                      "[127.0.0.1]:" + QByteArray::number(m_port) + ' ' + hostKey.at(0) + ' ' + hostKey.at(1) + '\n')
        || !QDir().mkpath(path()))
        return false;
    // With -F /dev/null no ssh configuration is read, and BatchMode makes ssh fail where it would
    // ask, so a test never hangs at a prompt.
    m_mounted = QProcess::execute(QStringLiteral("sshfs"),
                                  {QStringLiteral("-F"), QStringLiteral("/dev/null"), QStringLiteral("-p"),
                                   QString::number(m_port), QStringLiteral("-o"),
                                   QStringLiteral("IdentityFile=%1,UserKnownHostsFile=%2,StrictHostKeyChecking=yes,"
                                                  "BatchMode=yes")
                                       .arg(m_root.filePath(QStringLiteral("client_key")), knownHosts),
                                   QStringLiteral("%1@127.0.0.1:%2").arg(userName(), folder), path()})
                == 0;
    return m_mounted;
}

} // namespace tests
