#include "platform/shell/heldstart.h"
#include "platform/system/startoptions.h"
#include "platform/ui/qttranslations.h"
#include "verprobe/core/updatecheck.h"
#include "verprobe/dialogs/updatedialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstring>

// The checker runs once: a check without any GUI, then at most one dialog. The GUI is only brought up
// for a dialog, so that a start-up check with nothing to show needs no display.
int main(int argc, char *argv[])
{
    if (const auto ended = platform::system::StartOptions::handle(argc, argv, "verprobe [-s]"))
        return *ended;
    // The suite starts the checker by its path in the program folder, there; a user who starts it by its name
    // through the PATH is anywhere, and its files are in its own real folder.
    if (argc > 0 && !std::strchr(argv[0], '/'))
        QDir::setCurrent(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    // Names the user's data folder, where the checker's marks go when its folder cannot be written.
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrana - Software"));
    QCoreApplication::setApplicationName(QStringLiteral("verprobe"));
    verprobe::UpdateCheckOptions options;
    options.startupMode = verprobe::IsStartupMode(argc, argv);
    const verprobe::UpdateDecision decision = verprobe::UpdateCheck(options).run();
    if (decision.dialog != verprobe::UpdateDecision::NoDialog) {
        QApplication application(argc, argv);
        const QLocale::Language qtLanguage = decision.language == verprobe::English   ? QLocale::English
                                             : decision.language == verprobe::Spanish ? QLocale::Spanish
                                                                                      : QLocale::German;
        platform::ui::QtTranslations::install(QLocale(qtLanguage));
        // Started with the diary, the box, made meanwhile, waits for the diary's painted window, to come over it.
        verprobe::ShowDecision(decision, platform::shell::HeldStart::waitForRelease);
    }
    return decision.exitCode;
}
