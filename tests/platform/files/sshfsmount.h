#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tests {

// A folder shown at a second place while the object lives through sshfs: an ssh server of its own on 127.0.0.1,
// on a free port, lets this user in with a key made for it, and sshfs mounts the folder from there, as a folder on
// another computer is reached over SFTP. Its locks do not reach the folder beneath.
class SshfsMount
{
public:
    explicit SshfsMount(const QString &folder);
    ~SshfsMount();
    SshfsMount(const SshfsMount &) = delete;
    SshfsMount &operator=(const SshfsMount &) = delete;

    // Empty once the folder is mounted; else why not (sshd or sshfs missing, FUSE cannot mount, no server here).
    const QString &unavailable() const { return m_unavailable; }
    // The folder as the mount shows it.
    QString path() const { return m_root.filePath(QStringLiteral("mount")); }

private:
    bool makeKeys();
    bool serve();
    bool mount(const QString &folder);

    QTemporaryDir m_root;
    quint16 m_port = 0;
    QProcess m_server;
    bool m_mounted = false;
    QString m_unavailable;
};

} // namespace tests
