#pragma once

#include <QEvent>
#include <QVariant>

#include <functional>
#include <vector>

// One event of the bus: a numbered event with up to four arguments, posted to one receiver.
class WlEvent : public QEvent
{
public:
    explicit WlEvent(int type);
    WlEvent(int type, const QVariant &a1);
    WlEvent(int type, const QVariant &a1, const QVariant &a2);
    WlEvent(int type, const QVariant &a1, const QVariant &a2, const QVariant &a3);
    WlEvent(int type, const QVariant &a1, const QVariant &a2, const QVariant &a3, const QVariant &a4);
    ~WlEvent() override;

    // Checked access: an index the poster gave no argument for throws std::out_of_range.
    QVariant &arg(int index);
    int argCount() const;

    // For a receiver's customEvent: runs handler when event came from the bus. An exception leaving an
    // event handler ends the process, so a handler reading an argument that was not posted is stopped
    // here with a warning. False when event is no bus event.
    static bool handle(QEvent *event, const std::function<void(WlEvent &)> &handler);

private:
    WlEvent(int type, std::initializer_list<QVariant> arguments);

    std::vector<QVariant> m_arguments;
};
