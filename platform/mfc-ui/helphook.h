#pragma once

#include "platform/mfc-core/wintypes.h"

#include <QString>
#include <QVector>

// One request for the program's help.
struct HelpCall {
    QString helpFile;  // empty for HTML Help
    UINT command = 0;  // HELP_CONTEXT, HELP_FINDER, ...
    quintptr data = 0;
    QString topic;     // HTML Help: "File.chm::/page.html>Window"
};

// Requests for the Windows and HTML Help of the programs. Their help files do not exist on this
// system, so a request is kept in the process's list, which tests read, and nothing opens.
class HelpHook
{
public:
    static void WinHelp(const QString &helpFile, UINT command, quintptr data);
    static void HtmlHelp(const QString &topic);
    static QVector<HelpCall> Calls();
    static void Clear();
};
