#include "platform/mfc-ui/winexec.h"

#include "platform/mfc-ui/modulefilename.h"
#include "platform/shell/shell.h"

#include <QFileInfo>
#include <QStringList>

UINT WinExec(const QString &commandLine, int)
{
    QStringList arguments = commandLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (arguments.isEmpty())
        return 0;
    QString program = arguments.takeFirst();
    if (program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        program.chop(4);
    const QFileInfo beside(ModuleFileName::Folder() + QLatin1Char('/') + program);
    if (!program.contains(QLatin1Char('/')) && beside.isFile() && beside.isExecutable())
        program = beside.filePath();
    // Started in the program folder, so that a program installed beside finds its files there wherever the
    // user started this one from. ERROR_FILE_NOT_FOUND for a program that cannot be started. A program
    // started with the window lets it reach the screen first.
    return platform::shell::Shell::startDetachedOnceShown(program, arguments, ModuleFileName::Folder()) ? 33 : 2;
}
