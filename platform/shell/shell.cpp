#include "platform/shell/shell.h"

#include <QDesktopServices>
#include <QProcess>

namespace platform::shell {

namespace {

class DesktopShell : public ShellHandler
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory) override
    {
        return QProcess::startDetached(program, arguments, workingDirectory);
    }
};

ShellHandler *installedHandler = nullptr;

ShellHandler &current()
{
    static DesktopShell desktop;
    return installedHandler ? *installedHandler : desktop;
}

} // namespace

ShellHandler::~ShellHandler() = default;

bool Shell::openUrl(const QUrl &url)
{
    return current().openUrl(url);
}

bool Shell::openFile(const QString &path)
{
    return current().openUrl(QUrl::fromLocalFile(path));
}

bool Shell::startDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    return current().startDetached(program, arguments, workingDirectory);
}

ShellHandler *Shell::install(ShellHandler *handler)
{
    ShellHandler *previous = installedHandler;
    installedHandler = handler;
    return previous;
}

} // namespace platform::shell
