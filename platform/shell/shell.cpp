#include "platform/shell/shell.h"

#include "platform/shell/heldstart.h"
#include "platform/ui/shownwindowswatch.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace platform::shell {

namespace {

// The desktop's answer which program opens a type of file comes within this, or it is not waited for.
constexpr int ProgramQueryMilliseconds = 5000;

// Whether the desktop names a program for the file's type. Where that cannot be asked, the desktop is left to try.
bool hasProgramFor(const QString &path)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;
    QProcess query;
    query.setProgram(xdgMime);
    query.setArguments({QStringLiteral("query"), QStringLiteral("default"),
                        QMimeDatabase().mimeTypeForFile(path).name()});
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start();
    if (!query.waitForFinished(ProgramQueryMilliseconds) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

class DesktopShell : public ShellHandler
{
public:
    // A file of a type no program is known for is not handed on: the desktop would only write to the terminal.
    bool openUrl(const QUrl &url) override
    {
        return (!url.isLocalFile() || hasProgramFor(url.toLocalFile())) && QDesktopServices::openUrl(url);
    }

    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory) override;
    bool startDetachedOnceShown(const QString &program, const QStringList &arguments,
                                const QString &workingDirectory) override;
    bool startHeldChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                        QObject *owner) override;
};

ShellHandler *installedHandler = nullptr;

ShellHandler &current()
{
    static DesktopShell desktop;
    return installedHandler ? *installedHandler : desktop;
}

// Through the system call: glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage.
int openPidfd(pid_t pid)
{
    return int(::syscall(SYS_pidfd_open, pid, 0));
}

bool pidfdsWork()
{
    static const bool work = [] {
        const int pidfd = openPidfd(getpid());
        if (pidfd < 0)
            return false;
        ::close(pidfd);
        return true;
    }();
    return work;
}

// A started child, watched through its pidfd: reaped when it exits. When its owner goes, a child still running
// is killed and reaped, or left running, to be reaped by whoever inherits it once this process ends.
class ChildProcess : public QObject
{
public:
    enum OwnerGone { EndsWithOwner, OutlivesOwner };

    ChildProcess(pid_t pid, int pidfd, OwnerGone ownerGone, QObject *owner)
        : QObject(owner), m_pid(pid), m_pidfd(pidfd), m_ownerGone(ownerGone),
          m_exited(new QSocketNotifier(pidfd, QSocketNotifier::Read, this))
    {
        QObject::connect(m_exited, &QSocketNotifier::activated, this, [this] {
            reap();
            deleteLater();
        });
    }

    ~ChildProcess() override
    {
        if (m_pid <= 0)
            return;
        if (m_ownerGone == OutlivesOwner) {
            ::close(m_pidfd);
            return;
        }
        ::kill(m_pid, SIGKILL);
        reap();
    }

    // Watches a spawned child; false, with the child ended, when it cannot be watched.
    static bool watch(pid_t pid, OwnerGone ownerGone, QObject *owner)
    {
        if (pid <= 0)
            return false;
        const int pidfd = openPidfd(pid);
        if (pidfd < 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return false;
        }
        new ChildProcess(pid, pidfd, ownerGone, owner);
        return true;
    }

private:
    void reap()
    {
        m_exited->setEnabled(false);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        ::close(m_pidfd);
        m_pid = 0;
    }

    pid_t m_pid;
    int m_pidfd;
    OwnerGone m_ownerGone;
    QSocketNotifier *m_exited;
};

// What lets a held child go, run when this object goes: a child of the child's owner.
class HeldChildRelease : public QObject
{
public:
    static constexpr char Name[] = "heldChildRelease";

    HeldChildRelease(std::function<void()> release, QObject *owner) : QObject(owner), m_release(std::move(release))
    {
        setObjectName(QLatin1String(Name));
    }
    ~HeldChildRelease() override { m_release(); }

private:
    std::function<void()> m_release;
};

// posix_spawn neither copies this process's page tables nor waits for the child to run, as a fork would, and
// reports a program that cannot be run as its result. A child in a session of its own is cut off from this
// process's terminal and its signals. A held child reads its input from heldInput, with HeldStart::Variable set.
pid_t spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory,
            bool ownSession = false, int heldInput = -1)
{
    std::vector<QByteArray> encoded {QFile::encodeName(program)};
    for (const QString &argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads nothing but a held child's release: its input is empty; its output and errors go where this
    // process's go.
    if (heldInput >= 0)
        posix_spawn_file_actions_adddup2(&actions, heldInput, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const QByteArray held = QByteArray(HeldStart::Variable) + '=';
    std::vector<char *> environment;
    for (char **variable = environ; *variable; ++variable) {
        if (!QByteArray::fromRawData(*variable, int(qstrlen(*variable))).startsWith(held))
            environment.push_back(*variable);
    }
    QByteArray heldSetting = held + '1';
    if (heldInput >= 0)
        environment.push_back(heldSetting.data());
    environment.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(workingDirectory);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownSession)
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : 0;
}

// Whether exec would find and run program, started in workingDirectory.
bool isRunnable(const QString &program, const QString &workingDirectory)
{
    if (!program.contains(QLatin1Char('/')))
        return !QStandardPaths::findExecutable(program).isEmpty();
    const QFileInfo file(QDir(workingDirectory).absoluteFilePath(program));
    return file.isFile() && file.isExecutable();
}

bool DesktopShell::startDetached(const QString &program, const QStringList &arguments,
                                 const QString &workingDirectory)
{
    if (!isRunnable(program, workingDirectory))
        return false;
    // On the program's thread the program is a child in a session of its own, which the application reaps when it
    // ends and leaves running when it ends first: no one else need reap it.
    QCoreApplication *application = QCoreApplication::instance();
    if (application && application->thread() == QThread::currentThread() && pidfdsWork())
        return ChildProcess::watch(spawn(program, arguments, workingDirectory, true), ChildProcess::OutlivesOwner,
                                   application);
    // Elsewhere a shell starts the program in the background and ends at once, so that the program is no child of
    // this process, which could not reap it; this process, which may be large and about to paint, is not forked.
    // The program and its arguments reach it as the shell's own arguments, never as shell text.
    const pid_t shell = spawn(QStringLiteral("/bin/sh"),
                              QStringList{QStringLiteral("-c"), QStringLiteral("\"$0\" \"$@\" &"), program} + arguments,
                              workingDirectory, true);
    if (shell <= 0)
        return false;
    int status = 0;
    while (::waitpid(shell, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Calls start once the windows shown so far are on screen, at once in a program without windows; false when
// program cannot be run.
bool startOnceShown(const QString &program, const QString &workingDirectory, const std::function<bool()> &start)
{
    if (!isRunnable(program, workingDirectory))
        return false;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return start();
    new platform::ui::ShownWindowsWatch([start] { start(); });
    return true;
}

bool DesktopShell::startDetachedOnceShown(const QString &program, const QStringList &arguments,
                                          const QString &workingDirectory)
{
    return startOnceShown(program, workingDirectory, [this, program, arguments, workingDirectory] {
        return startDetached(program, arguments, workingDirectory);
    });
}

// Without pidfds (kernels before 5.3) QProcess watches the child.
// A held child reads its input from the process's write channel, which its release closes.
bool startWatchedByQProcess(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                            QObject *owner, bool held = false)
{
    auto *process = new QProcess(owner);
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(workingDirectory);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QLatin1String(HeldStart::Variable));
    if (held)
        environment.insert(QLatin1String(HeldStart::Variable), QStringLiteral("1"));
    process->setProcessEnvironment(environment);
    // QProcess reaps the child when it exits; the object then goes too.
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                     &QObject::deleteLater);
    process->start();
    // Only until the program runs or failed to: the child itself is not waited for.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (held)
        new HeldChildRelease([process = QPointer<QProcess>(process)] {
            if (process)
                process->closeWriteChannel();
        }, owner);
    return true;
}

bool DesktopShell::startHeldChild(const QString &program, const QStringList &arguments,
                                  const QString &workingDirectory, QObject *owner)
{
    if (!pidfdsWork())
        return startWatchedByQProcess(program, arguments, workingDirectory, owner, true);
    // Only the child's end is inherited, as its input: the child sees its end once this process closes its own.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const bool started =
        ChildProcess::watch(spawn(program, arguments, workingDirectory, false, ends[0]), ChildProcess::EndsWithOwner,
                            owner);
    ::close(ends[0]);
    if (!started) {
        ::close(ends[1]);
        return false;
    }
    new HeldChildRelease([input = ends[1]] { ::close(input); }, owner);
    return true;
}

} // namespace

ShellHandler::~ShellHandler() = default;

bool ShellHandler::startDetachedOnceShown(const QString &program, const QStringList &arguments,
                                          const QString &workingDirectory)
{
    return startDetached(program, arguments, workingDirectory);
}

bool ShellHandler::startHeldChild(const QString &program, const QStringList &arguments,
                                  const QString &workingDirectory, QObject *owner)
{
    return startChild(program, arguments, workingDirectory, owner);
}

void ShellHandler::releaseHeldChildrenOnceShown(QObject *owner)
{
    QList<QPointer<QObject>> releases;
    for (QObject *release :
         owner->findChildren<QObject *>(QLatin1String(HeldChildRelease::Name), Qt::FindDirectChildrenOnly))
        releases << release;
    const auto releaseAll = [releases] {
        for (const QPointer<QObject> &release : releases)
            delete release.data();
    };
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        releaseAll();
    else if (!releases.isEmpty())
        new platform::ui::ShownWindowsWatch(releaseAll);
}

bool ShellHandler::startChild(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory, QObject *owner)
{
    if (!pidfdsWork())
        return startWatchedByQProcess(program, arguments, workingDirectory, owner);
    return ChildProcess::watch(spawn(program, arguments, workingDirectory), ChildProcess::EndsWithOwner, owner);
}

bool Shell::openUrl(const QUrl &url)
{
    return current().openUrl(url);
}

bool Shell::openFile(const QString &path)
{
    return current().openUrl(QUrl::fromLocalFile(path));
}

bool Shell::startDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    return current().startDetached(program, arguments, workingDirectory);
}

bool Shell::startDetachedOnceShown(const QString &program, const QStringList &arguments,
                                   const QString &workingDirectory)
{
    return current().startDetachedOnceShown(program, arguments, workingDirectory);
}

bool Shell::startChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                       QObject *owner)
{
    return current().startChild(program, arguments, workingDirectory, owner);
}

bool Shell::startHeldChild(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                           QObject *owner)
{
    return current().startHeldChild(program, arguments, workingDirectory, owner);
}

void Shell::releaseHeldChildrenOnceShown(QObject *owner)
{
    current().releaseHeldChildrenOnceShown(owner);
}

ShellHandler *Shell::install(ShellHandler *handler)
{
    ShellHandler *previous = installedHandler;
    installedHandler = handler;
    return previous;
}

} // namespace platform::shell
