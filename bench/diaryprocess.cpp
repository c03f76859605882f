#include "bench/diaryprocess.h"

#include "diary/app/diarystartup.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/editor/vlxitemdelegate.h"
#include "platform/shell/shell.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QStandardPaths>

namespace {

// Nothing opens; the update checker, which would ask its server, is a program that ends at once, started by
// its full path as the checker is.
class StandInShell : public platform::shell::ShellHandler
{
public:
    bool openUrl(const QUrl &) override { return true; }
    bool startDetached(const QString &, const QStringList &, const QString &) override { return true; }
    bool startChild(const QString &, const QStringList &, const QString &workingDirectory, QObject *owner) override
    {
        return ShellHandler::startChild(QStandardPaths::findExecutable(QStringLiteral("true")), {}, workingDirectory,
                                        owner);
    }
};

} // namespace

namespace bench {

int runDiary(int argc, char **argv, const std::function<void()> &atStart)
{
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    VLXItemDelegate::registerFactory();
    platform::ui::ConsoleDialogs dialogs;
    platform::ui::DialogProvider::install(&dialogs);
    StandInShell shell;
    platform::shell::Shell::install(&shell);
    atStart();
    return DiaryStartup::run();
}

} // namespace bench
