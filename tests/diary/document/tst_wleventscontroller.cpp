/*
 * The tests here follow an event from a post on the bus to the handler of each subscriber. A
 * Receiver subscribes to numbers, post queues an event for it, and processEvents delivers that
 * event to customEvent, where WlEvent::handle passes it to a lambda that records it. Nothing may
 * be expected in the records before processEvents has run. All tests use the one bus of the
 * application, so they stay independent only because each Receiver unsubscribes when it is
 * destroyed.
 */
#include "diary/document/wlevent.h"
#include "diary/document/wleventscontroller.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QVector>

namespace {

// A bus receiver as the components make them: subscribes when made, unsubscribes when destroyed, and
// reads the arguments its handler asks for.
class Receiver : public QObject
{
public:
    struct Delivery {
        int type;
        QVariantList arguments;
    };

    // Subscribes in the order of the list and keeps each result, so a repeated number shows up as
    // false at its position. argumentsRead sets how many arguments the handler asks for, whether
    // or not the post carries that many.
    explicit Receiver(QVector<int> types, int argumentsRead = 0)
        : m_argumentsRead(argumentsRead)
    {
        for (int type : types)
            subscribed << WlEventsController::instance()->subscribe(this, type);
    }
    // The bus outlives the receiver, so without this call later posts would go to a destroyed
    // object.
    ~Receiver() override { WlEventsController::instance()->unsubscribe(this); }

    QVector<bool> subscribed;
    QVector<Delivery> deliveries;
    // Optional log shared by several receivers, not owned here. It must outlive the deliveries,
    // since each one appends the receiver's address.
    QVector<QObject *> *order = nullptr;

protected:
    void customEvent(QEvent *event) override
    {
        // The arguments are read before the delivery is stored. If arg throws, handle ends the
        // lambda and logs a warning, and no half-filled record remains.
        WlEvent::handle(event, [this](WlEvent &busEvent) {
            if (order)
                order->append(this);
            Delivery delivery{busEvent.type(), {}};
            for (int i = 0; i < m_argumentsRead; ++i)
                delivery.arguments << busEvent.arg(i);
            deliveries << delivery;
        });
    }

private:
    int m_argumentsRead;
};

} // namespace

class TestWlEventsController : public QObject
{
    Q_OBJECT

private slots:
    void instanceIsOneChildOfTheApplication()
    {
        WlEventsController *bus = WlEventsController::instance();
        QCOMPARE(WlEventsController::instance(), bus);
        // As a child of the application the bus is destroyed together with it, so instance() needs
        // an existing application.
        QCOMPARE(bus->parent(), QCoreApplication::instance());
    }

    void subscribingTwiceDeliversOncePerPost()
    {
        Receiver receiver({1001, 1001, 1003});
        // The second subscription to 1001 is refused rather than counted, which is why the single
        // post below arrives once and not twice.
        QCOMPARE(receiver.subscribed, QVector<bool>({true, false, true}));
        QVERIFY(WlEventsController::instance()->isSubscribed(&receiver, 1001));
        QVERIFY(!WlEventsController::instance()->isSubscribed(&receiver, 1002));

        WlEventsController::instance()->post(1001);
        QCoreApplication::processEvents();
        QCOMPARE(receiver.deliveries.size(), 1);
        QCOMPARE(receiver.deliveries.first().type, 1001);
    }

    void postArrivesAfterEventProcessingWithItsArguments_data()
    {
        QTest::addColumn<QVariantList>("arguments");
        QTest::newRow("none") << QVariantList();
        QTest::newRow("row") << QVariantList({5});
        QTest::newRow("current and previous") << QVariantList({3, 2});
        QTest::newRow("three") << QVariantList({1, QStringLiteral("x"), true});
        QTest::newRow("four") << QVariantList({1, 2, 3, 4});
    }

    void postArrivesAfterEventProcessingWithItsArguments()
    {
        QFETCH(QVariantList, arguments);
        Receiver receiver({1001}, arguments.size());
        WlEventsController *bus = WlEventsController::instance();
        // post takes its arguments one by one, not as a list, so the size of the row selects the
        // call. The default branch passes exactly four; a longer row would need a case of its own.
        switch (arguments.size()) {
        case 0: bus->post(1001); break;
        case 1: bus->post(1001, arguments.at(0)); break;
        case 2: bus->post(1001, arguments.at(0), arguments.at(1)); break;
        case 3: bus->post(1001, arguments.at(0), arguments.at(1), arguments.at(2)); break;
        default: bus->post(1001, arguments.at(0), arguments.at(1), arguments.at(2), arguments.at(3)); break;
        }
        // The post has only queued the event. A bus that called its handlers directly would
        // already have filled the list.
        QVERIFY(receiver.deliveries.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(receiver.deliveries.size(), 1);
        QCOMPARE(receiver.deliveries.first().arguments, arguments);
    }

    void eachReceiverGetsItsOwnEventInAddressOrder()
    {
        QVector<QObject *> order;
        Receiver first({1007});
        Receiver second({1007});
        Receiver third({1007});
        // Setting the log after subscribing is early enough, because no event is delivered before
        // processEvents.
        for (Receiver *receiver : {&first, &second, &third})
            receiver->order = &order;
        Receiver otherNumber({1008});

        WlEventsController::instance()->post(1007, 12);
        WlEventsController::instance()->post(1002, 1, 0); // nobody subscribed
        QCoreApplication::processEvents();

        QVector<QObject *> byAddress = {&first, &second, &third};
        // The order of the three objects on the stack is up to the compiler, so the expected order
        // is computed by sorting their addresses. Comparing whole lists also proves that each
        // receiver was reached exactly once.
        std::sort(byAddress.begin(), byAddress.end());
        QCOMPARE(order, byAddress);
        QVERIFY(otherNumber.deliveries.isEmpty());
    }

    void receiverDeletedBeforeDeliveryGetsNothing()
    {
        auto *leaving = new Receiver({1001});
        Receiver staying({1001});
        QPointer<Receiver> guard(leaving);
        WlEventsController::instance()->post(1001, 1);
        // The first event is still queued for this receiver. Its destruction has to drop that
        // event and end the subscription, so the second post reaches only the other receiver,
        // which ends up with two deliveries.
        delete leaving;
        WlEventsController::instance()->post(1001, 2);
        QCoreApplication::processEvents();
        QVERIFY(guard.isNull());
        QCOMPARE(staying.deliveries.size(), 2);
    }

    void argumentThatWasNotPostedStopsOnlyTheHandler()
    {
        // Reading a second argument of a one-argument event fails the checked access inside the handler.
        Receiver greedy({1001}, 2);
        WlEventsController::instance()->post(1001, 7);
        // The expected message has to be announced before the events are processed, since the
        // warning is logged during delivery. The test also fails if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("handled with an argument it was not posted with"));
        QCoreApplication::processEvents();
        QVERIFY(greedy.deliveries.isEmpty());

        // Outside of handle nothing catches the exception, so the range check of arg can be tested
        // directly, for an index past the end and for a negative one.
        WlEvent event(1001, 7);
        QCOMPARE(event.arg(0).toInt(), 7);
        QVERIFY_EXCEPTION_THROWN(event.arg(1), std::out_of_range);
        QVERIFY_EXCEPTION_THROWN(event.arg(-1), std::out_of_range);
    }

    void otherEventsAreNotBusEvents()
    {
        // QEvent::User lies in the range Qt hands to customEvent, so a receiver can get such
        // foreign events. handle has to refuse them with false and leave the handler uncalled.
        QEvent plain(QEvent::User);
        bool ran = false;
        QVERIFY(!WlEvent::handle(&plain, [&ran](WlEvent &) { ran = true; }));
        QVERIFY(!ran);
    }
};

WL_TEST_MAIN(TestWlEventsController)
#include "tst_wleventscontroller.moc"
