/*
 * Takes the place of the platform's dialogs and program starts by installing itself as the handler
 * of both, once the constructor has found a file name in the variable. The calls overridden here
 * go through write(), which appends one line to the file; the starts then report success without
 * starting anything, and a message box gets the console's answer. The destructor removes the
 * handlers under the same test of m_file, so that neither pointer outlives the object.
 */
#include "diary/app/startuprecording.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTimer>

namespace {

// The timer can fire before exec(), when start-up code processes events, and exit() has no effect
// while no loop runs. At loop level 0 it therefore arms itself again.
void exitAtFirstLoopPass()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
        else
            exitAtFirstLoopPass();
    });
}

} // namespace

StartupRecording::StartupRecording()
    : m_file(qEnvironmentVariable(Variable))
{
    if (m_file.isEmpty())
        return;
    platform::ui::DialogProvider::install(this);
    platform::shell::Shell::install(this);
    exitAtFirstLoopPass();
}

StartupRecording::~StartupRecording()
{
    if (m_file.isEmpty())
        return;
    platform::ui::DialogProvider::install(nullptr);
    platform::shell::Shell::install(nullptr);
}

platform::ui::MessageAnswer StartupRecording::message(const platform::ui::MessageRequest &request)
{
    write({QStringLiteral("box"), request.title, request.text});
    return ConsoleDialogs::message(request);
}

bool StartupRecording::openUrl(const QUrl &url)
{
    write({QStringLiteral("url"), url.toString()});
    return true;
}

bool StartupRecording::startDetached(const QString &program, const QStringList &arguments,
                                     const QString &workingDirectory)
{
    write({QStringLiteral("detached"), program, arguments.join(QLatin1Char(' ')), workingDirectory});
    return true;
}

bool StartupRecording::startChild(const QString &program, const QStringList &arguments,
                                  const QString &workingDirectory, QObject *)
{
    write({QStringLiteral("child"), program, arguments.join(QLatin1Char(' ')), workingDirectory});
    return true;
}

bool StartupRecording::startHeldChild(const QString &program, const QStringList &arguments,
                                      const QString &workingDirectory, QObject *)
{
    write({QStringLiteral("held child"), program, arguments.join(QLatin1Char(' ')), workingDirectory});
    return true;
}

void StartupRecording::releaseHeldChildrenOnceShown(QObject *)
{
    write({QStringLiteral("release held children")});
}

void StartupRecording::write(const QStringList &fields)
{
    // Opened and closed for each line, so the lines written so far are in the file however the
    // program ends. If the file cannot be opened, the line is dropped.
    QFile file(m_file);
    if (file.open(QIODevice::Append))
        file.write(fields.join(QLatin1Char('\t')).replace(QLatin1Char('\n'), QLatin1String("\\n")).toUtf8() + '\n');
}
