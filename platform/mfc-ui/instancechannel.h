#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The running instance's end of the channel between two starts of a program, a local socket
// under a per-user name made from the program's main window class. A second start sends a
// number; the handler's answer goes back.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<int(int number)>;

    InstanceChannel(const QString &windowClass, Handler handler, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // Takes the name; false when a running instance holds it. A name that nobody answers on is
    // left over from an ended instance and is removed first.
    bool Listen();
    bool IsListening() const;

    // The socket path of a window class: in the user's runtime folder.
    static QString ServerName(const QString &windowClass);

private:
    void Accept();
    void Read(QLocalSocket *socket);

    QString m_name;
    Handler m_handler;
    QLocalServer *m_server;
};
