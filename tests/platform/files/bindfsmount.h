#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tests {

// A folder shown at a second place while the object lives, through bindfs: a FUSE mount whose record locks do not
// reach the folder beneath, and whose files are reached by their names, not by what the program holds open.
class BindfsMount
{
public:
    // readOnly: the mount takes no writes, as a medium that cannot be written.
    explicit BindfsMount(const QString &folder, bool readOnly = false);
    ~BindfsMount();
    BindfsMount(const BindfsMount &) = delete;
    BindfsMount &operator=(const BindfsMount &) = delete;

    // False where bindfs is missing or FUSE cannot mount here: tests skip then.
    bool isMounted() const { return m_mounted; }
    // The folder as the mount shows it.
    QString path() const { return m_mountPoint; }

private:
    QTemporaryDir m_mountPointFolder;
    QString m_mountPoint;
    bool m_mounted = false;
};

} // namespace tests
