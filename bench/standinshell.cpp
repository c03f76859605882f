/*
 * Reports success for addresses and detached programs without opening or starting them, and runs
 * the command true in place of each child program.
 */
#include "bench/standinshell.h"

#include <QStandardPaths>

bool StandInShell::openUrl(const QUrl &)
{
    return true;
}

bool StandInShell::startDetached(const QString &, const QStringList &, const QString &)
{
    return true;
}

bool StandInShell::startChild(const QString &, const QStringList &, const QString &workingDirectory, QObject *owner)
{
    return ShellHandler::startChild(QStandardPaths::findExecutable(QStringLiteral("true")), {}, workingDirectory, owner);
}
