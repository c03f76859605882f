#include "platform/mfc-ui/shellexecute.h"

#include "platform/shell/shell.h"

#include <QUrl>

bool ShellExecuteOpen(const QString &target)
{
    const QUrl url(target, QUrl::StrictMode);
    // A scheme of one letter is a drive, not a web address.
    if (url.isValid() && url.scheme().size() > 1)
        return platform::shell::Shell::openUrl(url);
    return platform::shell::Shell::openFile(target);
}
