#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tests {

// A Samba share served on 127.0.0.1 while the object lives, by an smbd of its own on a free port, and mounted
// through the FUSE client smbnetfs, as an office's file server is.
class SambaShare
{
public:
    SambaShare();
    ~SambaShare();
    SambaShare(const SambaShare &) = delete;
    SambaShare &operator=(const SambaShare &) = delete;

    // Empty once the share is mounted; else why not (Samba or smbnetfs missing, FUSE cannot mount, not root).
    const QString &unavailable() const { return m_unavailable; }
    // The share's folder as the mount shows it, and as it lies on the disk beneath.
    QString path() const;
    QString folderBeneath() const;

private:
    bool serve();
    bool mount();

    QTemporaryDir m_root;
    quint16 m_port = 0;
    QProcess m_server;
    bool m_mounted = false;
    QString m_unavailable;
};

} // namespace tests
