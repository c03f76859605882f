#pragma once

#include "platform/shell/shell.h"
#include "platform/ui/consoledialogs.h"

#include <QString>

// Lets a test run the program as a child process. While the environment variable WL_STARTUP_RECORD names a
// file, every message box and program start is written into it as a line instead of being shown or started
// (the boxes answered as the console answers them), and the program ends at the first pass of its event loop.
// Without the variable it does nothing.
class StartupRecording : public platform::ui::ConsoleDialogs, public platform::shell::ShellHandler
{
public:
    static constexpr char Variable[] = "WL_STARTUP_RECORD";

    // After the application object exists.
    StartupRecording();
    ~StartupRecording() override;
    StartupRecording(const StartupRecording &) = delete;
    StartupRecording &operator=(const StartupRecording &) = delete;

    // "box <tab> title <tab> text", line breaks in the text written as "\n".
    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &request) override;
    bool openUrl(const QUrl &url) override;
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory) override;
    // "child <tab> program <tab> arguments <tab> working folder"; nothing is started.
    bool startChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                    QObject *owner) override;
    // "held child <tab> program <tab> arguments <tab> working folder"; nothing is started.
    bool startHeldChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                        QObject *owner) override;
    // "release held children".
    void releaseHeldChildrenOnceShown(QObject *owner) override;

private:
    void write(const QStringList &fields);

    QString m_file;
};
