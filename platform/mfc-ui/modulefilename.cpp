/*
 * Answers with the application's own path unless Redirect() has stored another. Folder() goes
 * through Path(), so it follows a redirect too.
 */
#include "platform/mfc-ui/modulefilename.h"

#include <QCoreApplication>

namespace {

QString &redirected()
{
    static QString path;
    return path;
}

} // namespace

QString ModuleFileName::Path()
{
    return redirected().isEmpty() ? QCoreApplication::applicationFilePath() : redirected();
}

QString ModuleFileName::Folder()
{
    const QString path = Path();
    // Without a slash, lastIndexOf() gives -1 and left() returns the whole path.
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

void ModuleFileName::Redirect(const QString &path)
{
    redirected() = path;
}
