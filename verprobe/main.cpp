#include "platform/system/startoptions.h"
#include "platform/ui/qttranslations.h"
#include "verprobe/core/updatecheck.h"
#include "verprobe/dialogs/updatedialogs.h"

#include <QApplication>

// The checker runs once: a check without any GUI, then at most one dialog. The GUI is only brought up
// for a dialog, so that a start-up check with nothing to show needs no display.
int main(int argc, char *argv[])
{
    if (const auto ended = platform::system::StartOptions::handle(argc, argv, "verprobe [-s]"))
        return *ended;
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
        verprobe::ShowDecision(decision);
    }
    return decision.exitCode;
}
