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

bool ShellHandler::startChild(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory, QObject *owner)
{
    auto *process = new QProcess(owner);
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(workingDirectory);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // QProcess reaps the child when it exits; the object then goes too.
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                     &QObject::deleteLater);
    process->start();
    // Only until the program runs or failed to: the child itself is not waited for.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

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

bool Shell::startChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                       QObject *owner)
{
    return current().startChild(program, arguments, workingDirectory, owner);
}

ShellHandler *Shell::install(ShellHandler *handler)
{
    ShellHandler *previous = installedHandler;
    installedHandler = handler;
    return previous;
}

} // namespace platform::shell
