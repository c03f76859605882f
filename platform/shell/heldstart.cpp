#include "platform/shell/heldstart.h"

#include <QtGlobal>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {

void HeldStart::waitForRelease()
{
    if (qgetenv(Variable) != "1")
        return;
    qunsetenv(Variable);
    // Only a pipe: an input that is a terminal or a file was not given by a starter.
    struct stat input = {};
    if (::fstat(STDIN_FILENO, &input) != 0 || !S_ISFIFO(input.st_mode))
        return;
    char buffer[64];
    for (;;) {
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read == 0 || (read < 0 && errno != EINTR))
            return;
    }
}

} // namespace platform::shell
