#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the desktop's request to end the program (SIGTERM) into a signal in the event loop,
// where the program can close its windows as the user would.
class TerminationRequest : public QObject
{
    Q_OBJECT

public:
    explicit TerminationRequest(QObject *parent = nullptr);
    ~TerminationRequest() override;

signals:
    void received();

private:
    static void handleSignal(int number);
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
