/*
 * Subscribes a test object to the given event numbers for its lifetime and turns every handled
 * event into a pair of list entries.
 */
#include "tests/diary/editor/buslistener.h"

#include "diary/document/wlevent.h"
#include "diary/document/wleventscontroller.h"

BusListener::BusListener(int type)
    : BusListener({type})
{
}

BusListener::BusListener(std::initializer_list<int> types)
{
    for (int type : types)
        WlEventsController::instance()->subscribe(this, type);
}

BusListener::~BusListener()
{
    WlEventsController::instance()->unsubscribe(this);
}

void BusListener::customEvent(QEvent *event)
{
    WlEvent::handle(event, [this](WlEvent &busEvent) {
        QVariantList arguments;
        for (int i = 0; i < busEvent.argCount(); ++i)
            arguments << busEvent.arg(i);
        // Both lists grow together, so received[i] and types[i] describe the same event.
        received << arguments;
        types << int(busEvent.type());
    });
}
