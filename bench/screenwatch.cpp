/*
 * Turns X events into timed records of drawings and ping round trips, from which a caller can
 * later work out when the screen had settled. The constructor does the whole X set-up and then
 * starts one thread, which loops over draining events, pinging when due and sleeping in poll().
 * From then on only that thread uses the connection, until the destructor has joined it. Callers
 * share the damage list and the two ping maps with it under m_mutex; nothing is removed from
 * these, so a query can reach back to any earlier clock.
 */
#include "bench/screenwatch.h"

#include "bench/benchmark.h"

#include <QByteArray>

#include <cstdlib>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

const int PingMilliseconds = 5;
// The managed windows are looked up again after this many pings.
const int PingsPerWindowLookup = 20;
// The widest a text field's blinking cursor draws.
const int TextCursorWidth = 12;
// Ping numbers far above the X server's timestamps, which the window manager's own pings carry.
const quint32 FirstPing = 0xc0000000;

// Waits for the server's reply. The 0 asks it to create a name it does not know yet; a failed
// request gives XCB_ATOM_NONE.
quint32 atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr);
    const quint32 found = reply ? reply->atom : quint32(XCB_ATOM_NONE);
    free(reply);
    return found;
}

} // namespace

ScreenWatch::ScreenWatch()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    bench::require(m_connection && !xcb_connection_has_error(m_connection), QStringLiteral("no X display to watch"));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int screen = 0; screen < screenNumber; ++screen)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_protocols = atom(m_connection, "WM_PROTOCOLS");
    m_pingAtom = atom(m_connection, "_NET_WM_PING");
    m_clientList = atom(m_connection, "_NET_CLIENT_LIST");

    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    bench::require(damage && damage->present, QStringLiteral("the X display lacks the DAMAGE extension"));
    // The extension wants its version negotiated before any other request; the reply itself is not
    // needed.
    free(xcb_damage_query_version_reply(
        m_connection, xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    // The server assigns the extension's event numbers at run time, so the type is an offset from
    // its first one.
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    // Every rectangle drawn, each reported as it is drawn, with nothing to acknowledge.
    xcb_damage_create(m_connection, xcb_generate_id(m_connection), m_root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // The toolkit sends its answers to the pings to the root window, to those who watch its structure.
    const quint32 events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
    m_nextPing = FirstPing;
    // Last, since the thread reads the members set above without a lock.
    m_thread = std::thread([this] { watch(); });
}

ScreenWatch::~ScreenWatch()
{
    // The loop sees the flag after its current pass; the connection may go only once the thread
    // has ended.
    m_stop = true;
    m_thread.join();
    xcb_disconnect(m_connection);
}

// With from 100, until 900, drawings at 200, 300 and 950 and pings 250 to 260 and 310 to 330, the
// last drawing is 300 and the result 330. Without a drawing in the range, from itself is the
// limit.
qint64 ScreenWatch::settledAndAnswered(qint64 from, qint64 until) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    qint64 lastDamage = from;
    for (qint64 damage : m_damages) {
        if (damage >= from && damage < until)
            lastDamage = qMax(lastDamage, damage);
    }
    qint64 answered = 0;
    for (const auto &[ping, sent] : m_pingsSent) {
        const auto answer = m_pingsAnswered.find(ping);
        // The earliest answer is wanted, whichever window gave it, and ping order need not be
        // answer order.
        if (sent >= lastDamage && answer != m_pingsAnswered.end() && (answered == 0 || answer->second < answered))
            answered = answer->second;
    }
    return answered;
}

void ScreenWatch::watch()
{
    pollfd display{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    qint64 nextPing = 0;
    while (!m_stop && !xcb_connection_has_error(m_connection)) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            handle(event);
            free(event);
        }
        if (Benchmark::clockNanoseconds() >= nextPing) {
            ping();
            nextPing = Benchmark::clockNanoseconds() + PingMilliseconds * 1000000LL;
        }
        // Events that come meanwhile do not put the next ping off: it is due PingMilliseconds after the last.
        const qint64 untilPing = nextPing - Benchmark::clockNanoseconds();
        // Rounded up, so 4.2 ms left waits 5 ms; rounding down would spin through the last
        // fraction of a millisecond.
        poll(&display, 1, untilPing > 0 ? int((untilPing + 999999) / 1000000) : 0);
    }
}

void ScreenWatch::handle(const void *event)
{
    // Read before the lock, so that waiting for a query does not shift the time.
    const qint64 now = Benchmark::clockNanoseconds();
    const auto *generic = static_cast<const xcb_generic_event_t *>(event);
    // The top bit marks events sent by a client, as ping answers are; left in, they would not
    // match XCB_CLIENT_MESSAGE.
    const quint8 type = generic->response_type & 0x7f;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (type == m_damageEvent) {
        if (static_cast<const xcb_damage_notify_event_t *>(event)->area.width > TextCursorWidth)
            m_damages.push_back(now);
    } else if (type == XCB_CLIENT_MESSAGE) {
        const auto *message = static_cast<const xcb_client_message_event_t *>(event);
        if (message->type == m_protocols && message->data.data32[0] == m_pingAtom
            && m_pingsSent.count(message->data.data32[1]))
            m_pingsAnswered.emplace(message->data.data32[1], now);
    }
}

void ScreenWatch::ping()
{
    // The count starts at 0, so the first ping already looks the windows up.
    if (m_pingsSinceLookup++ % PingsPerWindowLookup == 0) {
        m_windows.clear();
        xcb_get_property_reply_t *list = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, m_clientList, XCB_ATOM_WINDOW, 0, 1024), nullptr);
        if (list) {
            const auto *ids = static_cast<const quint32 *>(xcb_get_property_value(list));
            m_windows.assign(ids, ids + xcb_get_property_value_length(list) / 4);
            free(list);
        }
    }
    for (quint32 window : m_windows) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocols;
        message.data.data32[0] = m_pingAtom;
        message.data.data32[1] = m_nextPing;
        message.data.data32[2] = window;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded after sending, yet before any answer is handled, because the same thread
        // handles events. Each window gets its own number.
        m_pingsSent.emplace(m_nextPing++, Benchmark::clockNanoseconds());
    }
    xcb_flush(m_connection);
}
