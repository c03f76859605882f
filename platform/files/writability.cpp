#include "platform/files/writability.h"

#include <QFileInfo>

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
    const QFileInfo info(path);
    return info.exists() && info.isWritable();
}

Writability::Check Writability::install(Check check)
{
    Check previous = std::move(installedCheck());
    installedCheck() = std::move(check);
    return previous;
}

} // namespace platform::files
