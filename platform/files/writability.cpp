#include "platform/files/writability.h"

#include <QFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

namespace platform::files {

namespace {

Writability::Check &installedCheck()
{
    static Writability::Check check;
    return check;
}

} // namespace

bool Writability::isWritable(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (installedCheck())
        return installedCheck()(path);
    // Asked with the rights the program holds now: root that gave up passing over permissions counts as a user.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

bool Writability::takesNewFiles(const QString &folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.write-probe-XXXXXX"));
    return probe.open();
}

Writability::Check Writability::install(Check check)
{
    Check previous = std::move(installedCheck());
    installedCheck() = std::move(check);
    return previous;
}

} // namespace platform::files
