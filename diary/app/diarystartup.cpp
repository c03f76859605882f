#include "diary/app/diarystartup.h"

#include "diary/app/diarylanguage.h"
#include "diary/app/keypresseater.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "platform/shell/shell.h"

#include <QApplication>
#include <QSettings>

using platform::shell::Shell;

QString DiaryStartup::startFile(const QStringList &arguments)
{
    QSettings settings;
    if (settings.contains(QLatin1String(ReopenFileKey))) {
        const QString path = settings.value(QLatin1String(ReopenFileKey)).toString();
        settings.remove(QLatin1String(ReopenFileKey));
        return path;
    }
    if (arguments.size() == 2)
        return arguments.at(1);
    const int option = arguments.indexOf(QStringLiteral("-file"));
    if (option >= 0 && option + 1 < arguments.size())
        return arguments.at(option + 1);
    return QString();
}

int DiaryStartup::run()
{
    QSettings settings;
    DiaryLanguage(languageNumber()).install(QCoreApplication::instance());

    VLXMainWindow window;
    mainWindow = &window;
    window.restoreGeometry(settings.value(QStringLiteral("MainWindow/geometry")).toByteArray());
    window.restoreState(settings.value(QStringLiteral("MainWindow/windowState")).toByteArray(), 0);
    window.show();

    // An empty path, as a restart from an untitled document stores it, keeps the new document.
    const QString path = startFile(QCoreApplication::arguments());
    if (!path.isEmpty())
        window.openDocument(path, false, true);

    // Lives as long as the process, like the application it watches.
    QCoreApplication::instance()->installEventFilter(new KeyPressEater);

    const int result = QApplication::exec();
    if (result == RestartCode)
        Shell::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    mainWindow = nullptr;
    return result;
}
