#pragma once

#include "diary/document/projectfileconnection.h"
#include "diary/document/projectfilecopy.h"
#include "diary/document/projectfilestate.h"
#include "diary/document/vlxdocument.h"
#include "platform/files/ownerfile.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

class UnwrittenWorkingCopy;

// The working copy of a project file, copied on a thread of its own while the document before is still being
// closed, and the facts the open needs of the file, read on another. Taken up by VLXDocument::openDocument, which
// may open it while it is still being written; a copy nobody took is removed with this object.
class WorkingCopyInAdvance : private ProjectFileCopy::Observer
{
public:
    // Starts copying path to its working copy and takes path for this process (its owner file) meanwhile: the copy
    // reads the file at once and is written once the file is this process's. Null where the working copy exists
    // already (the open takes that up, or sets it aside), path is no file, or another diary owns it (the open
    // tells which; nothing is written then). The owner file an ended diary of this computer left is taken over.
    static std::unique_ptr<WorkingCopyInAdvance> begin(const QString &path);
    // As begin(), the owner file taken on a thread of its own while the caller goes on; owned() tells the outcome.
    // Null only where the working copy exists already or path is no file.
    static std::unique_ptr<WorkingCopyInAdvance> start(const QString &path);
    // Waits until the owner file is taken or found to be another diary's: whether path is this process's now. Where
    // it is not, nothing is written, and the open without this copy tells whose it is.
    bool owned();

    ~WorkingCopyInAdvance() override;
    WorkingCopyInAdvance(const WorkingCopyInAdvance &) = delete;
    WorkingCopyInAdvance &operator=(const WorkingCopyInAdvance &) = delete;

    const QString &workingCopy() const { return m_workingCopy; }
    // The owner file that makes the file this process's, for the document that takes up the copy; it goes with
    // this object otherwise, after the copy.
    std::unique_ptr<platform::files::OwnerFile> takeOwner() { return std::move(m_owner); }
    // Waits until the working copy may be opened. Where the file is copied as its bytes lie, that is once the copy
    // holds the file: the copy is then still being written, unwritten opens it meanwhile, and take() follows once
    // it is taken up. Otherwise it is once the copy is done, as take() answers.
    // lock takes the working copy for the caller once it is written, before a connection works on it.
    ProjectFileCopy::Result beginReading(std::unique_ptr<UnwrittenWorkingCopy> *unwritten,
                                         std::unique_ptr<ProjectFileConnection> *connection, QString *reason,
                                         const std::function<bool()> &lock);
    // Once beginReading() has answered, waits for the facts: as read, or none where another program wrote the
    // file while they were read or before it was copied, or where they were asked for before.
    VLXDocument::StoredFacts facts();
    // Waits for the copy; once Copied, the copy is the caller's, and the connection that held the file over the
    // copy, remembering it as copied, goes to connection. The reason of a failure in reason.
    ProjectFileCopy::Result take(std::unique_ptr<ProjectFileConnection> *connection, QString *reason);
    // Whether the copy has been written by now, complete or not; never waits.
    bool isWritten() const;
    // Whether the copy has ended, its transaction on the file too, so that take() waits no more; never waits.
    bool isDone() const;
    // Calls told once the copy has been written, complete or not, or has ended without: at once where it has, on
    // the copying thread otherwise. Set once, before this object is taken or goes.
    void whenWritten(std::function<void()> told);
    // As whenWritten(), once the copy has ended as isDone() tells.
    void whenDone(std::function<void()> told);
    // Whether the file system of the file takes record locks, as the copy found; true until it is held.
    bool recordLocksWork() const;

private:
    struct Copy {
        ProjectFileCopy::Result result = ProjectFileCopy::Failed;
        std::unique_ptr<ProjectFileConnection> connection;
        QString reason;
    };
    // The facts with the file's state before and after their reading.
    struct Facts {
        ProjectFileState stateBefore;
        VLXDocument::StoredFacts read;
        ProjectFileState stateAfter;
    };
    enum class Stage { Starting, Holding, Written, Done };

    WorkingCopyInAdvance(const QString &path, const QString &workingCopy, std::future<Facts> facts);
    // Starts reading the facts of path on a thread of their own.
    static std::future<Facts> readFacts(const QString &path);

    // On the copying thread.
    void holding(const ProjectFileConnection &file, bool asItLies) override;
    bool mayWrite() override;
    void copied(bool complete) override;
    void finished(Copy copy);
    // Keeps told in slot and calls it once the copy has reached stage: at once where it has.
    void callAt(Stage stage, std::function<void()> *slot, std::function<void()> told);
    // Calls what slot holds, once.
    void tell(std::function<void()> *slot);
    // Takes path for this process, on a thread of its own: the copy is written once it is, and ends unwritten
    // where another diary owns path. The owner file an ended diary of this computer left is taken over.
    void claimOwner();
    // Waits for the copy to be written; whether it is complete.
    bool waitUntilWritten();
    // Lets the copy end its transaction.
    void release();

    QString m_path;
    QString m_workingCopy;
    std::unique_ptr<platform::files::OwnerFile> m_owner;
    // This process as the owner the claim names.
    platform::files::OwnerFile::Owner m_claimant;
    std::future<bool> m_claimed;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Stage m_stage = Stage::Starting;
    bool m_asItLies = false;
    // Whether the file was found this process's, once that is known.
    std::optional<bool> m_owned;
    bool m_recordLocksWork = true;
    ProjectFileState m_state;
    bool m_complete = false;
    bool m_released = false;
    bool m_taken = false;
    std::function<void()> m_whenWritten;
    std::function<void()> m_whenDone;
    // The copy's outcome, once Done.
    Copy m_copy;
    std::future<void> m_copied;
    std::future<Facts> m_facts;
};
