#pragma once

#include "platform/files/filesystemcalls.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tests {

// Holds the copies inside the kernel into workingCopy (every copy where empty) back until they are let go, then
// lets them go on; with an error, the first call let go fails with it (the copy it belongs to), the others go on.
// A working copy being written for as long as a test needs: a minute at most, so that a test whose wait lets no
// events run fails instead of waiting for ever.
class HeldCopies : public platform::files::FileSystemCalls
{
public:
    explicit HeldCopies(const QString &workingCopy = QString());
    ~HeldCopies() override;
    HeldCopies(const HeldCopies &) = delete;
    HeldCopies &operator=(const HeldCopies &) = delete;

    void letGo(int error);
    // Lets the copies go, with error, from the next round of the event loop.
    void letGoByEvents(int error);
    // The copies were let go by the events.
    bool letGoByEvents() const { return m_letGoByEvents; }
    // A copy waits to be let go.
    bool holds() const { return m_holding > 0; }

    ssize_t copyRange(int in, int out, size_t size) override;

private:
    QString m_workingCopy;
    FileSystemCalls *m_previous;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = true;
    int m_error = 0;
    bool m_letGoByEvents = false;
    std::atomic<int> m_holding{0};
    QObject m_events;
    std::thread m_fallback;
};

} // namespace tests
