#include "diary/document/workingcopyinadvance.h"

#include "diary/document/workingcopy.h"
#include "diary/document/unwrittenworkingcopy.h"
#include "platform/system/threadplacement.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

using platform::files::OwnerFile;

std::unique_ptr<WorkingCopyInAdvance> WorkingCopyInAdvance::begin(const QString &path)
{
    std::unique_ptr<WorkingCopyInAdvance> copy = start(path);
    if (copy && !copy->owned())
        return nullptr;
    return copy;
}

std::unique_ptr<WorkingCopyInAdvance> WorkingCopyInAdvance::start(const QString &path)
{
    // The working copy of a file on a read-only medium, in the user's cache, is made by the open.
    const WorkingCopy workingSet(path);
    const QString workingCopy = workingSet.path();
    if (workingSet.inUserCache() || !QFileInfo(path).isFile() || QFileInfo::exists(workingCopy))
        return nullptr;
    // The facts are read from the file itself, never from its working copy: they need not wait for the file to be
    // taken, which waits for the disk.
    std::future<Facts> facts = readFacts(path);
    // The copy's thread starts and reads the file while the owner file waits for the disk.
    std::unique_ptr<WorkingCopyInAdvance> copy(new WorkingCopyInAdvance(path, workingCopy, std::move(facts)));
    copy->claimOwner();
    return copy;
}

void WorkingCopyInAdvance::claimOwner()
{
    // Here: the user's name is looked up through calls that are not for threads.
    m_claimant = OwnerFile::thisProcess();
    m_claimed = std::async(std::launch::async, [this, starter = platform::system::ThreadPlacement::processor()] {
        platform::system::ThreadPlacement::leaveStartingProcessor(starter);
        std::optional<OwnerFile::Owner> other;
        bool claimed = OwnerFile::claim(m_path, m_claimant, &other, nullptr, false);
        // What a process of this computer that no longer runs left is replaced, as the open replaces it unasked.
        if (!claimed && OwnerFile::standingOf(other) == OwnerFile::Standing::Ended)
            claimed = OwnerFile::claim(m_path, m_claimant, &other, nullptr, true);
        const std::lock_guard<std::mutex> locked(m_mutex);
        m_owned = claimed;
        m_changed.notify_all();
        return claimed;
    });
}

bool WorkingCopyInAdvance::owned()
{
    // The object that keeps the owner file is made on the caller's thread.
    if (m_claimed.valid() && m_claimed.get())
        m_owner = OwnerFile::claimed(m_path, m_claimant);
    const std::lock_guard<std::mutex> locked(m_mutex);
    return m_owned.value_or(false);
}

std::future<WorkingCopyInAdvance::Facts> WorkingCopyInAdvance::readFacts(const QString &path)
{
    return std::async(std::launch::async, [path, starter = platform::system::ThreadPlacement::processor()] {
        platform::system::ThreadPlacement::leaveStartingProcessor(starter);
        Facts facts;
        facts.stateBefore = ProjectFileState::of(path);
        facts.read = VLXDocument::readStoredFacts(path);
        facts.stateAfter = ProjectFileState::of(path);
        return facts;
    });
}

WorkingCopyInAdvance::WorkingCopyInAdvance(const QString &path, const QString &workingCopy,
                                           std::future<Facts> facts)
    : m_path(path)
    , m_workingCopy(workingCopy)
    , m_facts(std::move(facts))
{
    m_copied = std::async(std::launch::async, [this, starter = platform::system::ThreadPlacement::processor()] {
        platform::system::ThreadPlacement::leaveStartingProcessor(starter);
        // Only the first write waits for the copy; the facts and the window's thread, which the open waits for,
        // come first on a busy processor.
        platform::system::ThreadPlacement::runBehindOthers();
        Copy copy;
        copy.result = ProjectFileCopy::make(m_path, m_workingCopy, &copy.connection, &copy.reason, this);
        finished(std::move(copy));
    });
}

WorkingCopyInAdvance::~WorkingCopyInAdvance()
{
    // An owner file claimed for a copy nobody asked for goes with it, after the copy.
    owned();
    release();
    if (m_copied.valid())
        m_copied.wait();
    if (!m_taken && m_copy.result == ProjectFileCopy::Copied)
        QFile::remove(m_workingCopy);
}

void WorkingCopyInAdvance::holding(const ProjectFileConnection &file, bool asItLies)
{
    const std::lock_guard<std::mutex> locked(m_mutex);
    m_stage = Stage::Holding;
    m_asItLies = asItLies;
    m_recordLocksWork = file.recordLocksWork();
    m_state = file.rememberedState();
    m_changed.notify_all();
}

bool WorkingCopyInAdvance::mayWrite()
{
    std::unique_lock<std::mutex> locked(m_mutex);
    m_changed.wait(locked, [this] { return m_owned.has_value(); });
    return *m_owned;
}

void WorkingCopyInAdvance::copied(bool complete)
{
    {
        const std::lock_guard<std::mutex> locked(m_mutex);
        m_stage = Stage::Written;
        m_complete = complete;
        m_changed.notify_all();
    }
    tell(&m_whenWritten);
    // A connection may still read the file as it lies, which the transaction keeps so.
    std::unique_lock<std::mutex> locked(m_mutex);
    if (m_asItLies)
        m_changed.wait(locked, [this] { return m_released; });
}

void WorkingCopyInAdvance::finished(Copy copy)
{
    {
        const std::lock_guard<std::mutex> locked(m_mutex);
        m_copy = std::move(copy);
        m_stage = Stage::Done;
        m_changed.notify_all();
    }
    tell(&m_whenWritten);
    tell(&m_whenDone);
}

void WorkingCopyInAdvance::whenWritten(std::function<void()> told)
{
    callAt(Stage::Written, &m_whenWritten, std::move(told));
}

void WorkingCopyInAdvance::whenDone(std::function<void()> told)
{
    callAt(Stage::Done, &m_whenDone, std::move(told));
}

void WorkingCopyInAdvance::callAt(Stage stage, std::function<void()> *slot, std::function<void()> told)
{
    {
        const std::lock_guard<std::mutex> locked(m_mutex);
        *slot = std::move(told);
        if (m_stage < stage)
            return;
    }
    tell(slot);
}

void WorkingCopyInAdvance::tell(std::function<void()> *slot)
{
    std::function<void()> told;
    {
        const std::lock_guard<std::mutex> locked(m_mutex);
        told = std::exchange(*slot, nullptr);
    }
    if (told)
        told();
}

bool WorkingCopyInAdvance::waitUntilWritten()
{
    std::unique_lock<std::mutex> locked(m_mutex);
    m_changed.wait(locked, [this] { return m_stage >= Stage::Written; });
    return m_complete;
}

void WorkingCopyInAdvance::release()
{
    const std::lock_guard<std::mutex> locked(m_mutex);
    m_released = true;
    m_changed.notify_all();
}

bool WorkingCopyInAdvance::isWritten() const
{
    const std::lock_guard<std::mutex> locked(m_mutex);
    return m_stage >= Stage::Written;
}

bool WorkingCopyInAdvance::isDone() const
{
    const std::lock_guard<std::mutex> locked(m_mutex);
    return m_stage == Stage::Done;
}

bool WorkingCopyInAdvance::recordLocksWork() const
{
    const std::lock_guard<std::mutex> locked(m_mutex);
    return m_recordLocksWork;
}

ProjectFileCopy::Result WorkingCopyInAdvance::beginReading(std::unique_ptr<UnwrittenWorkingCopy> *unwritten,
                                                           std::unique_ptr<ProjectFileConnection> *connection,
                                                           QString *reason, const std::function<bool()> &lock)
{
    if (!m_copied.valid())
        return ProjectFileCopy::Failed;
    bool stillWritten = false;
    {
        std::unique_lock<std::mutex> locked(m_mutex);
        m_changed.wait(locked, [this] { return m_stage != Stage::Starting; });
        stillWritten = m_stage == Stage::Holding && m_asItLies;
    }
    if (stillWritten) {
        *unwritten = std::make_unique<UnwrittenWorkingCopy>(
            m_workingCopy, m_path, [this] { return waitUntilWritten(); }, lock, [this] { release(); });
        return ProjectFileCopy::Copied;
    }
    return take(connection, reason);
}

VLXDocument::StoredFacts WorkingCopyInAdvance::facts()
{
    if (!m_facts.valid())
        return VLXDocument::StoredFacts();
    ProjectFileState copiedState;
    {
        const std::lock_guard<std::mutex> locked(m_mutex);
        copiedState = m_state;
    }
    const Facts read = m_facts.get();
    const bool fileAsCopied = copiedState.isValid() && read.stateBefore == copiedState && read.stateAfter == copiedState;
    return fileAsCopied ? read.read : VLXDocument::StoredFacts();
}

ProjectFileCopy::Result WorkingCopyInAdvance::take(std::unique_ptr<ProjectFileConnection> *connection, QString *reason)
{
    if (m_taken || !m_copied.valid())
        return ProjectFileCopy::Failed;
    release();
    std::unique_lock<std::mutex> locked(m_mutex);
    m_changed.wait(locked, [this] { return m_stage == Stage::Done; });
    m_taken = true;
    *connection = std::move(m_copy.connection);
    *reason = m_copy.reason;
    return m_copy.result;
}
