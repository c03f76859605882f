#include "platform/files/deferredremoval.h"

#include "platform/files/releasedfileretry.h"

#include <QFile>
#include <QThreadPool>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace platform::files {

namespace {

Q_GLOBAL_STATIC(QThreadPool, releasingThreads)

} // namespace

bool DeferredRemoval::remove(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // An open descriptor keeps the content past the unlink; the kernel frees it when the descriptor closes.
    // A file that cannot be opened (no read permission, a link) is freed by the unlink itself.
    int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    int removed = ::unlink(name.constData());
    // Some network file systems (smbnetfs) remove no file that is open: there the unlink frees it.
    if (removed != 0 && errno == EBUSY && descriptor >= 0) {
        ::close(std::exchange(descriptor, -1));
        removed = ReleasedFileRetry::remove(path) ? 0 : -1;
    }
    if (removed != 0) {
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        errno = error;
        return false;
    }
    if (descriptor >= 0)
        releasingThreads()->start([descriptor] { ::close(descriptor); });
    return true;
}

void DeferredRemoval::settle()
{
    releasingThreads()->waitForDone();
}

} // namespace platform::files
