#include "platform/files/writability.h"

#include <QFileInfo>
#include <QTemporaryFile>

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
