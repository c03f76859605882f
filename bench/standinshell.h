#pragma once

#include "platform/shell/shell.h"

// The shell of a benchmark that runs the diary: nothing opens, and the update checker, which would ask its
// server, is stood in for by a program that ends at once, started by its full path as the checker is.
class StandInShell : public platform::shell::ShellHandler
{
public:
    bool openUrl(const QUrl &) override;
    bool startDetached(const QString &, const QStringList &, const QString &) override;
    bool startChild(const QString &, const QStringList &, const QString &workingDirectory, QObject *owner) override;
};
