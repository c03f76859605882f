#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QObject;

namespace platform::shell {

// Opens documents and web pages and starts programs. Programs use the desktop; tests install a recorder.
class ShellHandler
{
public:
    virtual ~ShellHandler();
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts a program detached: in a session of its own, running on when this process ends, and reaped when it
    // ends first. An empty working folder means the inherited one.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingDirectory) = 0;
    // Starts a program detached once the windows shown so far are on screen and painted, so that its start
    // does not hold up their first paint; false when it cannot be started. At once unless overridden.
    virtual bool startDetachedOnceShown(const QString &program, const QStringList &arguments,
                                        const QString &workingDirectory);
    // Starts a program as a child process owned by owner, which ends a child still running when it goes;
    // a child that exits is reaped. False when it could not be started.
    virtual bool startChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                            QObject *owner);
    // Starts a child as startChild does once the windows shown so far are on screen and painted; none when owner
    // has gone by then. False when it cannot be started. At once unless overridden.
    virtual bool startChildOnceShown(const QString &program, const QStringList &arguments,
                                     const QString &workingDirectory, QObject *owner);
};

class Shell
{
public:
    static bool openUrl(const QUrl &url);
    // False when it could not be handed on, also where the desktop knows no program for the file's type.
    static bool openFile(const QString &path);
    static bool startDetached(const QString &program, const QStringList &arguments = QStringList(),
                              const QString &workingDirectory = QString());
    static bool startDetachedOnceShown(const QString &program, const QStringList &arguments = QStringList(),
                                       const QString &workingDirectory = QString());
    static bool startChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                           QObject *owner);
    static bool startChildOnceShown(const QString &program, const QStringList &arguments,
                                    const QString &workingDirectory, QObject *owner);

    // Makes `handler` current and returns the one it replaces; nullptr restores the desktop.
    static ShellHandler *install(ShellHandler *handler);
};

} // namespace platform::shell
