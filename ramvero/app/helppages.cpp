/*
 * Joins the fixed host and the given page path into one address and has the shell open it.
 */
#include "ramvero/app/helppages.h"

#include "platform/mfc-ui/shellexecute.h"

#include <QString>

void HelpPages::Open(const char *path)
{
    ShellExecuteOpen(QLatin1String(host) + QLatin1String(path));
}
