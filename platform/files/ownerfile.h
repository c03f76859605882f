#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace platform::files {

// Who works on a file, told by a small hidden file beside it that every program sees on every mount of the
// folder, also where a lock taken through one mount does not reach another (FUSE, network shares). The owner
// writes it as a whole (a new file renamed into place) naming user, computer, process and the time it took the
// file, and writes it anew while this object lives, so that the owner of another computer that stopped doing so
// can be told from one that works, and at once where this computer sees it removed. The file goes with the object.
class OwnerFile : public QObject
{
    Q_OBJECT

public:
    struct Owner {
        QString user;
        QString host;
        qint64 pid = 0;
        // Tell a process of this computer from a later one with the same pid.
        QByteArray bootId;
        qint64 processStart = 0;
        // Since when the owner holds the file, and when it last said so.
        QDateTime since;
        QDateTime refreshed;
        // For another computer's owner: how long its file has lain unwritten, by the file server's own times (the
        // owner file's against a file written now beside it), never by either computer's clock; -1 where that
        // could not be told.
        qint64 quietSeconds = -1;
    };

    enum class Standing {
        // No owner file.
        Free,
        // An owner that works: a running process of this computer, or another computer's owner that has
        // refreshed its file lately.
        Working,
        // A process of this computer that no longer runs: what it left is a crash's leftover.
        Ended,
        // Another computer's owner whose file has lain unwritten for StaleAfterSeconds, or a file that names
        // no owner: whether it still works cannot be known here.
        Silent,
    };

    // How often the owner writes its file anew, and after how long without that another computer's owner counts
    // as silent.
    static const int RefreshSeconds = 60;
    static const int StaleAfterSeconds = 15 * 60;
    // How often the owner looks whether its file still names it: a removal through another mount or on the file
    // server sends this computer no change notice.
    static const int PollSeconds = 2;

    // The hidden name beside file that names its owner.
    static QString nameFor(const QString &file);
    // The owner file's owner as it lies; none where it is missing. A file that names no owner gives an empty one.
    static std::optional<Owner> ownerOf(const QString &file);
    // How the owner stands now; this process is a working owner. Another computer's owner whose silence could
    // not be told works.
    static Standing standingOf(const std::optional<Owner> &owner);
    // How long ago owner last refreshed its file, in seconds (0 where unknown).
    static qint64 silentFor(const Owner &owner);

    // Removes the owner files in folder that name a process of this computer that ended, whatever file they
    // name; never another's.
    static void removeEndedIn(const QString &folder);

    // Takes file for this process: the owner file is made unless one exists (which is left as it is: null, and
    // its owner in `other`). replacing: the one named `other` (as ownerOf read it) is replaced, unless another
    // has written it since. Null with the system's reason in `reason` where the file could not be written.
    // The file work runs through run where given (in another thread, which may be waited for), else here; the
    // object is made here.
    using FileWork = std::function<void(const std::function<void()> &work)>;
    static std::unique_ptr<OwnerFile> take(const QString &file, std::optional<Owner> *other, QString *reason = nullptr,
                                           bool replacing = false, const FileWork &run = {});
    // take() in two steps, for a caller that goes on while the file work runs: claim() does it, on any thread, true
    // where the owner file names owner now (other and reason as take() tells them); claimed() then makes the
    // object for the file so claimed, here.
    static bool claim(const QString &file, const Owner &owner, std::optional<Owner> *other, QString *reason,
                      bool replacing);
    static std::unique_ptr<OwnerFile> claimed(const QString &file, const Owner &owner);
    // Removes the owner file, unless another has taken the file over meanwhile.
    ~OwnerFile() override;

    const QString &file() const { return m_file; }
    const Owner &owner() const { return m_owner; }

    // Makes the owner file name this process again where it is missing, names nobody or names a process of this
    // computer that ended; none then. Another working owner's file is left as it lies, and that owner returned.
    std::optional<Owner> stand();
    // Names this owner in the owner file of companion too (the working copy it works on), written anew, looked at
    // and removed with its own; one that names a process of this computer that ended, or this one, is replaced.
    // Another working owner found there is told as heldElsewhere. An empty companion ends the former one's.
    void alsoName(const QString &companion);

signals:
    // The owner file names another owner that works, found by a refresh; once for each such owner.
    void heldElsewhere(const platform::files::OwnerFile::Owner &other);

public:
    // The owner text written for this process, for tests that play another owner.
    static QByteArray textOf(const Owner &owner);
    // This process as owner from now on.
    static Owner thisProcess();
    // A running process of this computer as owner since it started, for where no owner file names it.
    static Owner ofProcess(qint64 pid);

private:
    OwnerFile(const QString &file, const Owner &owner);
    void refresh();
    void poll();
    // Tells of another working owner once, where other names one not told of before.
    void tell(const std::optional<Owner> &other);
    // Watches the owner file for its removal.
    void watch();
    void unwatch();
    // As stand(), writing the file anew also where it names this owner when refreshing.
    std::optional<Owner> writeUnlessHeld(bool refreshing);
    bool isStillOurs() const;

    QString m_file;
    Owner m_owner;
    QTimer *m_refresh = nullptr;
    QTimer *m_poll = nullptr;
    // The owner file's path is among those of the process's one watcher.
    bool m_watching = false;
    std::unique_ptr<OwnerFile> m_companion;
    // The other owner a refresh last told of.
    std::optional<Owner> m_toldOf;
};

} // namespace platform::files
