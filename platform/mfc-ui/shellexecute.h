#pragma once

#include <QString>

// The shell's "open" verb on a text: a web address (any scheme) opens in the browser, anything
// else as a file, through the shell seam.
bool ShellExecuteOpen(const QString &target);
