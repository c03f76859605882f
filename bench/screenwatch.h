#pragma once

#include <QtGlobal>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;

// The X display as seen from outside the programs on it, independent of the window probe inside them: when the
// screen was last drawn on (XDAMAGE on the root window, which reports what every window draws), and when a
// program's window thread answered a round trip through the X server (a _NET_WM_PING sent to every managed
// window every few milliseconds, which the toolkit answers from the window's event loop). It watches from its
// construction until it is destroyed, in a thread of its own, over a connection of its own to $DISPLAY. Clocks are
// those of Benchmark::clockNanoseconds() when the event arrived.
class ScreenWatch
{
public:
    // Ends the benchmark when there is no display or it lacks the DAMAGE extension.
    ScreenWatch();
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch &) = delete;
    ScreenWatch &operator=(const ScreenWatch &) = delete;

    // When the screen had settled after a command given at the clock from, seen before the clock until (the close
    // of the window, say): the clock at which the first ping sent at or after the last drawing from from on was
    // answered, its picture final and its window taking input. A blinking text cursor's drawing does not count.
    // 0 when no ping was answered after it.
    qint64 settledAndAnswered(qint64 from, qint64 until) const;

private:
    void watch();
    void handle(const void *event);
    void ping();

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_protocols = 0;
    quint32 m_pingAtom = 0;
    quint32 m_clientList = 0;
    quint8 m_damageEvent = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<qint64> m_damages;
    // By ping number: when it was sent, and when it was first answered.
    std::map<quint32, qint64> m_pingsSent;
    std::map<quint32, qint64> m_pingsAnswered;
    quint32 m_nextPing = 0;
    // The windows the window manager manages, looked up every few pings.
    std::vector<quint32> m_windows;
    int m_pingsSinceLookup = 0;
    std::thread m_thread;
};
