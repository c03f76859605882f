#pragma once

#include <QString>

#include <optional>

namespace platform::system {

// What every program of the suite does with its command line before anything else: --help and --version are
// answered on standard output, without a display, and the program ends; debug messages and warnings, Qt's own
// included, are written only when the environment variable WERKLOG_DEBUG is set.
class StartOptions
{
public:
    // usage: the program's name and its arguments, "vlxdiary [Projekt.wl2]". Returns the exit code when the
    // program is to end at once.
    static std::optional<int> handle(int argc, const char *const argv[], const char *usage);

    // The suite's version, the same for every program and the package.
    static QString version();
};

} // namespace platform::system
