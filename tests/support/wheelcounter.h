#pragma once

#include <QObject>

class QWidget;

namespace tests {

// Counts the wheel events that reach a widget, also those a child passed on to it.
class WheelCounter : public QObject
{
    Q_OBJECT

public:
    explicit WheelCounter(QWidget *watched);

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_count = 0;
};

} // namespace tests
