/*
 * Runs a private smbd on the loopback address and mounts its one share with smbnetfs, all beneath
 * one temporary folder. The constructor checks what the computer offers, then serve() writes the
 * configuration and starts the server, and mount() needs the port serve() chose. The first step
 * that fails leaves its reason in m_unavailable and the later ones are not tried. The destructor
 * undoes both steps in reverse order.
 */
#include "tests/platform/files/sambashare.h"

#include "tests/platform/files/loopbackport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <csignal>
#include <unistd.h>

namespace tests {

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

SambaShare::SambaShare()
{
    // The checks that change nothing come first; serve() and mount() run as conditions of the
    // chain, so mount() is reached only with a server that answers.
    if (::geteuid() != 0)
        m_unavailable = QStringLiteral("the share's server runs as root");
    else if (QStandardPaths::findExecutable(QStringLiteral("smbd"), {QStringLiteral("/usr/sbin")}).isEmpty()
             || QStandardPaths::findExecutable(QStringLiteral("smbnetfs")).isEmpty())
        m_unavailable = QStringLiteral("samba or smbnetfs is not installed");
    else if (!QFile::exists(QStringLiteral("/dev/fuse")))
        m_unavailable = QStringLiteral("FUSE cannot mount here");
    else if (!serve())
        m_unavailable = QStringLiteral("smbd does not serve here");
    else if (!mount())
        m_unavailable = QStringLiteral("smbnetfs cannot mount here");
}

SambaShare::~SambaShare()
{
    // Detached while the server still runs; -z lets the mount go even if something in it is still
    // open.
    if (m_mounted)
        QProcess::execute(QStringLiteral("fusermount"),
                          {QStringLiteral("-u"), QStringLiteral("-z"), m_root.filePath(QStringLiteral("mount"))});
    // A server that never started has process id 0, and kill with -0 would signal the test's own
    // process group.
    if (m_server.state() != QProcess::NotRunning) {
        // The server and the process it serves each client by.
        ::kill(-pid_t(m_server.processId()), SIGTERM);
        m_server.waitForFinished(10000);
    }
}

QString SambaShare::path() const
{
    return m_root.filePath(QStringLiteral("mount/127.0.0.1:%1/share").arg(m_port));
}

QString SambaShare::folderBeneath() const
{
    return m_root.filePath(QStringLiteral("share"));
}

bool SambaShare::serve()
{
    m_port = LoopbackPort::free();
    QDir root(m_root.path());
    // Made before smbd starts, as its configuration names them; "mount" and "home/.smb" are for
    // mount().
    for (const char *folder : {"share", "private", "lock", "state", "cache", "run", "log", "mount", "home/.smb"})
        root.mkpath(QString::fromLatin1(folder));
    const QString config = m_root.filePath(QStringLiteral("smb.conf"));
    const QString base = m_root.path();
    // %1 is the port and %2 the temporary folder, which stands in front of each directory smbd
    // writes to.
    if (!writeFile(config, QStringLiteral("[global]\n"
                                          "server role = standalone server\n"
                                          "interfaces = 127.0.0.1\nbind interfaces only = yes\nsmb ports = %1\n"
                                          "private dir = %2/private\nlock directory = %2/lock\n"
                                          "state directory = %2/state\ncache directory = %2/cache\n"
                                          "pid directory = %2/run\nncalrpc dir = %2/run/ncalrpc\n"
                                          "log file = %2/log/smbd.log\n"
                                          "map to guest = Bad User\nguest account = root\ndisable netbios = yes\n"
                                          "load printers = no\nprinting = bsd\nprintcap name = /dev/null\n"
                                          "disable spoolss = yes\n"
                                          "[share]\npath = %2/share\nread only = no\nguest ok = yes\n"
                                          "force user = root\n")
                                   .arg(m_port)
                                   .arg(base)
                                   .toUtf8()))
        return false;
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(QStandardPaths::findExecutable(QStringLiteral("smbd"), {QStringLiteral("/usr/sbin")}),
                   {QStringLiteral("--foreground"), QStringLiteral("--debug-stdout"), QStringLiteral("-s"), config});
    return m_server.waitForStarted(10000) && LoopbackPort::awaitServing(m_server, m_port);
}

bool SambaShare::mount()
{
    // smbnetfs looks for .smb in the home folder, so HOME is set to one made here and the user's
    // own settings stay out.
    const QString home = m_root.filePath(QStringLiteral("home"));
    if (!writeFile(home + QStringLiteral("/.smb/smbnetfs.conf"), "include \"smbnetfs.auth\"\n")
        || !writeFile(home + QStringLiteral("/.smb/smbnetfs.auth"), "auth \"127.0.0.1\" \"guest\" \"\"\n")
        || !QFile::setPermissions(home + QStringLiteral("/.smb/smbnetfs.auth"), QFile::ReadOwner | QFile::WriteOwner))
        return false;
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral("smbnetfs"), {m_root.filePath(QStringLiteral("mount"))});
    // The started command ends once the mount stands and a background process serves it, hence the
    // wait for exit code 0.
    m_mounted = client.waitForFinished(30000) && client.exitCode() == 0;
    // m_mounted can be true while this returns false, when the share does not show; the destructor
    // then still unmounts.
    return m_mounted && QDir(path()).exists();
}

} // namespace tests
