/*
 * Replaces the installed shell handler for as long as the object lives: the constructor keeps the
 * handler it displaced and the destructor puts it back, so nested recorders must end in reverse
 * order. The opening and starting calls append their arguments to a list and return `result`, so a
 * test sets that beforehand to simulate failure.
 */
#include "tests/support/shellrecorder.h"

namespace tests {

ShellRecorder::ShellRecorder()
{
    m_previous = platform::shell::Shell::install(this);
}

ShellRecorder::~ShellRecorder()
{
    platform::shell::Shell::install(m_previous);
}

bool ShellRecorder::openUrl(const QUrl &url)
{
    openedUrls.append(url);
    return result;
}

bool ShellRecorder::startDetached(const QString &program, const QStringList &arguments,
                                  const QString &workingDirectory)
{
    started.append({program, arguments, workingDirectory});
    return result;
}

bool ShellRecorder::startChild(const QString &program, const QStringList &arguments,
                               const QString &workingDirectory, QObject *)
{
    children.append({program, arguments, workingDirectory});
    return result;
}

bool ShellRecorder::startHeldChild(const QString &program, const QStringList &arguments,
                                   const QString &workingDirectory, QObject *)
{
    heldChildren.append({program, arguments, workingDirectory});
    return result;
}

void ShellRecorder::releaseHeldChildrenOnceShown(QObject *)
{
    ++releases;
}

} // namespace tests
