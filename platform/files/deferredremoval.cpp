#include "platform/files/deferredremoval.h"

#include <QFile>
#include <QThreadPool>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform::files {

namespace {

Q_GLOBAL_STATIC(QThreadPool, releasingThreads)

} // namespace

bool DeferredRemoval::remove(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // An open descriptor keeps the content past the unlink; the kernel frees it when the descriptor closes.
    // A file that cannot be opened (no read permission, a link) is freed by the unlink itself.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (::unlink(name.constData()) != 0) {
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
