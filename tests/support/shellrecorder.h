#pragma once

#include "platform/shell/shell.h"

#include <QList>

namespace tests {

// Records opened URLs and started programs instead of launching anything, while installed.
class ShellRecorder : public platform::shell::ShellHandler
{
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };

    ShellRecorder();
    ~ShellRecorder() override;

    bool openUrl(const QUrl &url) override;
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory) override;
    bool startChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                    QObject *owner) override;
    bool startHeldChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                        QObject *owner) override;
    void releaseHeldChildrenOnceShown(QObject *owner) override;

    QList<QUrl> openedUrls;
    QList<Start> started;
    // Child processes, apart from the detached starts and the held ones.
    QList<Start> children;
    QList<Start> heldChildren;
    // How often held children were let go.
    int releases = 0;
    bool result = true;   // what the recorded calls report

private:
    platform::shell::ShellHandler *m_previous = nullptr;
};

} // namespace tests
