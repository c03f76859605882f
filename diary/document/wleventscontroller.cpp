/*
 * Keeps a set of receivers per event number and sends each post to them through Qt's event queue.
 * The post overloads all end in one template, which looks the number up and builds the events. The
 * sets hold bare pointers, so a receiver has to unsubscribe before it is destroyed.
 */
#include "diary/document/wleventscontroller.h"

#include "diary/document/wlevent.h"

#include <QCoreApplication>

namespace {

WlEventsController *theInstance = nullptr;

} // namespace

WlEventsController::WlEventsController(QObject *parent)
    : QObject(parent)
{
}

WlEventsController::~WlEventsController()
{
    // Lets instance() make a new bus instead of returning the deleted one.
    if (theInstance == this)
        theInstance = nullptr;
}

WlEventsController *WlEventsController::instance()
{
    if (!theInstance)
        theInstance = new WlEventsController(QCoreApplication::instance());
    return theInstance;
}

bool WlEventsController::subscribe(QObject *receiver, int type)
{
    if (isSubscribed(receiver, type))
        return false;
    return m_subscribers[type].insert(receiver).second;
}

void WlEventsController::unsubscribe(QObject *receiver)
{
    // Emptied sets stay in the map, and events already queued for receiver are not withdrawn here.
    for (auto &entry : m_subscribers)
        entry.second.erase(receiver);
}

bool WlEventsController::isSubscribed(QObject *receiver, int type)
{
    const std::set<QObject *> &receivers = m_subscribers[type];
    return receivers.find(receiver) != receivers.end();
}

template <typename... Arguments>
void WlEventsController::postToSubscribers(int type, const Arguments &...arguments)
{
    // Unlike operator[], find adds no entry for a number nobody asked about.
    const auto entry = m_subscribers.find(type);
    if (entry == m_subscribers.end())
        return;
    // The queue owns and deletes each event, so every receiver gets one of its own.
    for (QObject *receiver : entry->second)
        QCoreApplication::postEvent(receiver, new WlEvent(type, arguments...));
}

void WlEventsController::post(int type)
{
    postToSubscribers(type);
}

void WlEventsController::post(int type, const QVariant &a1)
{
    postToSubscribers(type, a1);
}

void WlEventsController::post(int type, const QVariant &a1, const QVariant &a2)
{
    postToSubscribers(type, a1, a2);
}

void WlEventsController::post(int type, const QVariant &a1, const QVariant &a2, const QVariant &a3)
{
    postToSubscribers(type, a1, a2, a3);
}

void WlEventsController::post(int type, const QVariant &a1, const QVariant &a2, const QVariant &a3,
                              const QVariant &a4)
{
    // Four is the most a WlEvent constructor takes; a fifth argument needs an overload in both
    // classes.
    postToSubscribers(type, a1, a2, a3, a4);
}
