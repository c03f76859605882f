/*
 * Maps a help topic to an HTML page and opens it through the shell. displayTopic() asks the
 * process-wide hook first; if one is set, it gets the raw topic and no path is worked out.
 */
#include "platform/help/htmlhelp.h"

#include "platform/shell/shell.h"

#include <QDir>
#include <QFileInfo>

namespace platform::help {

namespace {

HtmlHelp::Hook &topicHook()
{
    static HtmlHelp::Hook hook;
    return hook;
}

} // namespace

void HtmlHelp::displayTopic(const QString &topic)
{
    if (topicHook()) {
        topicHook()(topic);
        return;
    }
    const QString page = pageFile(topic);
    if (!page.isEmpty() && QFileInfo(page).isFile())
        shell::Shell::openFile(page);
}

QString HtmlHelp::pageFile(const QString &topic)
{
    const int separator = topic.indexOf(QLatin1String("::"));
    // Without "::" separator is -1, and left(-1) yields the whole topic.
    const QFileInfo helpFile(QDir::fromNativeSeparators(topic.left(separator)));
    if (helpFile.suffix().compare(QLatin1String("chm"), Qt::CaseInsensitive) != 0)
        return QString();
    QString page = separator < 0 ? QString() : topic.mid(separator + 2);
    if (page.isEmpty() || page == QLatin1String("/"))
        page = QStringLiteral("index.htm");
    // A page usually starts with a slash, so the joined path has two; cleanPath() folds them:
    // "/h/Buch.chm::/a.htm" gives "/h/Buch/a.htm".
    return QDir::cleanPath(helpFile.absolutePath() + QLatin1Char('/') + helpFile.completeBaseName()
                           + QLatin1Char('/') + page);
}

void HtmlHelp::setHook(Hook hook)
{
    topicHook() = std::move(hook);
}

} // namespace platform::help
