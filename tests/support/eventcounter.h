#pragma once

#include <QEvent>
#include <QObject>

namespace tests {

// Counts the events of one type that reach an object, also those a child passed on to it.
class EventCounter : public QObject
{
    Q_OBJECT

public:
    EventCounter(QObject *watched, QEvent::Type type);

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QEvent::Type m_type;
    int m_count = 0;
};

} // namespace tests
