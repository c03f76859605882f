/*
 * Puts itself in front of the file system calls from construction to destruction and lets
 * copyRange wait on a condition variable while m_held is true. letGo, or the fallback thread after
 * its minute, clears m_held and wakes the waiters; nothing sets it again, so later copies pass at
 * once.
 */
#include "tests/diary/document/heldcopies.h"

#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <utility>

namespace tests {

HeldCopies::HeldCopies(const QString &workingCopy)
    : m_workingCopy(workingCopy)
    , m_previous(FileSystemCalls::install(this))
{
    m_fallback = std::thread([this] {
        std::unique_lock<std::mutex> locked(m_mutex);
        if (m_changed.wait_for(locked, std::chrono::minutes(1), [this] { return !m_held; }))
            return;
        m_held = false;
        m_changed.notify_all();
    });
}

HeldCopies::~HeldCopies()
{
    // Ends the wait of the fallback thread, so that join returns promptly instead of after the
    // rest of the minute.
    letGo(0);
    m_fallback.join();
    FileSystemCalls::install(m_previous);
}

void HeldCopies::letGo(int error)
{
    const std::lock_guard<std::mutex> locked(m_mutex);
    m_error = error;
    m_held = false;
    m_changed.notify_all();
}

void HeldCopies::letGoByEvents(int error)
{
    // With m_events as its context, the call is dropped when this object goes first.
    QTimer::singleShot(0, &m_events, [this, error] {
        m_letGoByEvents = true;
        letGo(error);
    });
}

ssize_t HeldCopies::copyRange(int in, int out, size_t size)
{
    if (!m_workingCopy.isEmpty()
        && QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(out)).canonicalFilePath()
               != QFileInfo(m_workingCopy).canonicalFilePath())
        return FileSystemCalls::copyRange(in, out, size);
    int error = 0;
    {
        std::unique_lock<std::mutex> locked(m_mutex);
        ++m_holding;
        m_changed.wait(locked, [this] { return !m_held; });
        --m_holding;
        // Whoever gets the mutex first takes the error and leaves 0 to the others.
        error = std::exchange(m_error, 0);
    }
    if (error) {
        errno = error;
        return -1;
    }
    return FileSystemCalls::copyRange(in, out, size);
}

} // namespace tests
