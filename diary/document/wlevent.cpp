/*
 * Carries an event number and its arguments through Qt's event queue as QVariants. The public
 * constructors delegate to the private one, which copies the arguments into m_arguments. A
 * receiver gives its QEvent to handle, whose callback reads them back by index through arg.
 */
#include "diary/document/wlevent.h"

#include <QtDebug>

#include <stdexcept>

WlEvent::WlEvent(int type, std::initializer_list<QVariant> arguments)
    : QEvent(QEvent::Type(type))
{
    m_arguments.reserve(arguments.size());
    m_arguments.insert(m_arguments.end(), arguments);
}

WlEvent::WlEvent(int type)
    : WlEvent(type, std::initializer_list<QVariant>{})
{
}

WlEvent::WlEvent(int type, const QVariant &a1)
    : WlEvent(type, {a1})
{
}

WlEvent::WlEvent(int type, const QVariant &a1, const QVariant &a2)
    : WlEvent(type, {a1, a2})
{
}

WlEvent::WlEvent(int type, const QVariant &a1, const QVariant &a2, const QVariant &a3)
    : WlEvent(type, {a1, a2, a3})
{
}

WlEvent::WlEvent(int type, const QVariant &a1, const QVariant &a2, const QVariant &a3, const QVariant &a4)
    : WlEvent(type, {a1, a2, a3, a4})
{
}

WlEvent::~WlEvent() = default;

QVariant &WlEvent::arg(int index)
{
    // A negative index turns into a huge one and is rejected like any other.
    return m_arguments.at(static_cast<std::size_t>(index));
}

int WlEvent::argCount() const
{
    return static_cast<int>(m_arguments.size());
}

bool WlEvent::handle(QEvent *event, const std::function<void(WlEvent &)> &handler)
{
    // The cast tests the class, not the number, so another event with the same number gives false,
    // as does null.
    auto *busEvent = dynamic_cast<WlEvent *>(event);
    if (!busEvent)
        return false;
    // What the handler did before the throw stays done, and the event still counts as handled.
    try {
        handler(*busEvent);
    } catch (const std::out_of_range &) {
        qWarning() << "event" << busEvent->type() << "handled with an argument it was not posted with; it has"
                   << busEvent->argCount();
    }
    return true;
}
