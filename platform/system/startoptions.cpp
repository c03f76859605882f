/*
 * Silences Qt's logging categories first, then goes through the arguments in order. The first one
 * it knows decides the answer and ends the scan; those it does not know are passed over, so the
 * program still has to deal with them.
 */
#include "platform/system/startoptions.h"

#include <QLoggingCategory>

#include <cstdio>
#include <cstring>

namespace platform::system {

std::optional<int> StartOptions::handle(int argc, const char *const argv[], const char *usage)
{
    // Qt's own warnings too: a user's terminal shows nothing of a program that works as it should.
    if (qEnvironmentVariableIsEmpty("WERKLOG_DEBUG"))
        QLoggingCategory::setFilterRules(
            QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false"));
    // The first word of usage serves as the program's name: "vlxdiary [Projekt.wl2]" gives
    // "vlxdiary".
    const QByteArray name = QByteArray(usage).split(' ').first();
    const QByteArray version = StartOptions::version().toUtf8();
    // argv[0] names the program itself, so the scan starts at 1.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", name.constData(), version.constData());
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Aufruf: %s\n       %s --help | --version\n"
                        "Werklog %s. Debug-Ausgaben mit der Umgebungsvariablen WERKLOG_DEBUG=1.\n",
                        usage, name.constData(), version.constData());
            return 0;
        }
    }
    return std::nullopt;
}

QString StartOptions::version()
{
    return QStringLiteral(WERKLOG_VERSION);
}

} // namespace platform::system
