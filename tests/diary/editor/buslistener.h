#pragma once

#include <QObject>
#include <QVariantList>
#include <QVector>

#include <initializer_list>

// Collects the arguments of every bus event of the given numbers that reaches it, in arrival order.
class BusListener : public QObject
{
public:
    explicit BusListener(int type);
    explicit BusListener(std::initializer_list<int> types);
    ~BusListener() override;

    QVector<QVariantList> received;
    // The number of each received event.
    QVector<int> types;

protected:
    void customEvent(QEvent *event) override;
};
