#include "platform/files/deferredsync.h"

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>

namespace platform::files {

namespace {

Q_GLOBAL_STATIC(QThreadPool, syncingThreads)

// Straight to the system, not through FileSystemCalls: the calls a test installs answer its own thread.
void syncDescriptorOf(const QByteArray &path, int flags)
{
    const int descriptor = ::open(path.constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

void DeferredSync::sync(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    syncingThreads()->start([file, folder] {
        syncDescriptorOf(file, O_RDONLY);
        syncDescriptorOf(folder, O_RDONLY | O_DIRECTORY);
    });
}

void DeferredSync::settle()
{
    syncingThreads()->waitForDone();
}

} // namespace platform::files
