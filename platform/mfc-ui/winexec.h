#pragma once

#include "platform/mfc-core/wintypes.h"

#include <QString>

// Starts a program by a command line, detached and with the program folder as its working folder,
// through the shell seam. The program name may carry ".exe"; it is looked for in the program folder
// first and then on the PATH. Answers a number above 31 when the start succeeded.
UINT WinExec(const QString &commandLine, int showCommand);
