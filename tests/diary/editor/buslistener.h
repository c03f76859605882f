#pragma once

#include <QObject>
#include <QVariantList>
#include <QVector>

// Collects the arguments of every bus event of one number that reaches it.
class BusListener : public QObject
{
public:
    explicit BusListener(int type);
    ~BusListener() override;

    QVector<QVariantList> received;

protected:
    void customEvent(QEvent *event) override;
};
