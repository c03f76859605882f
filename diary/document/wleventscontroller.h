#pragma once

#include <QObject>
#include <QVariant>

#include <map>
#include <set>

// The event bus of the diary's components: per event number the objects that subscribed to it. A post queues
// one event per receiver in the GUI event loop, so that the poster's code runs to its end before any
// receiver's customEvent sees it.
class WlEventsController : public QObject
{
    Q_OBJECT

public:
    // The process's bus, made on first use as a child of the application object.
    static WlEventsController *instance();
    ~WlEventsController() override;

    // False when receiver was subscribed to type already.
    bool subscribe(QObject *receiver, int type);
    // From every type; each subscriber calls it in its destructor.
    void unsubscribe(QObject *receiver);
    // Also makes an empty entry for a type that has none yet.
    bool isSubscribed(QObject *receiver, int type);

    void post(int type);
    void post(int type, const QVariant &a1);
    void post(int type, const QVariant &a1, const QVariant &a2);
    void post(int type, const QVariant &a1, const QVariant &a2, const QVariant &a3);
    void post(int type, const QVariant &a1, const QVariant &a2, const QVariant &a3, const QVariant &a4);

private:
    explicit WlEventsController(QObject *parent);

    template <typename... Arguments>
    void postToSubscribers(int type, const Arguments &...arguments);

    // Ordered by address, the order in which one post reaches the receivers.
    std::map<int, std::set<QObject *>> m_subscribers;
};
