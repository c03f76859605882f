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
    // Starts a child as startChild does, at once, but held: the child's standard input stays open, with
    // HeldStart::Variable set, until releaseHeldChildrenOnceShown(owner) lets it go, so that a child waiting for
    // that (HeldStart::waitForRelease) shows its windows only then. False when it could not be started. As
    // startChild unless overridden.
    virtual bool startHeldChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                                QObject *owner);
    // Lets the held children of owner go once the windows shown so far are on screen and painted; at once in a
    // program without windows. A held child whose owner goes is let go (and ended) with it.
    virtual void releaseHeldChildrenOnceShown(QObject *owner);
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
    static bool startHeldChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                               QObject *owner);
    static void releaseHeldChildrenOnceShown(QObject *owner);

    // Makes `handler` current and returns the one it replaces; nullptr restores the desktop.
    static ShellHandler *install(ShellHandler *handler);
};

} // namespace platform::shell
