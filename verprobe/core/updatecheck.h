#pragma once

#include "verprobe/core/httpget.h"
#include "verprobe/core/updatedecision.h"

#include <QByteArray>
#include <QList>

namespace verprobe {

struct UpdateCheckOptions {
    bool startupMode = false;
    quint16 port = HttpPort;
    int receiveTimeoutMs = 10000;
    // The whole request, however the server drips its reply.
    int requestLimitMs = RequestLimitMs;
};

// Start-up mode when the first argument begins with "-s"; anything else is interactive.
bool IsStartupMode(int argc, const char *const argv[]);

// Reads the checker's files, asks the server for its version list, compares the versions and decides
// which dialog to show. Needs no GUI. One object makes one run.
class UpdateCheck
{
public:
    explicit UpdateCheck(const UpdateCheckOptions &options);

    UpdateDecision run();

private:
    void readFiles();
    void requestServerList();
    void collectErrorLines();
    void compareVersions();
    void chooseDialog();
    // False once the list is full: whole lines only, later ones are dropped.
    bool appendUpdateLine(const QByteArray &name, const QByteArray &installed, const QByteArray &server);

    UpdateCheckOptions m_options;
    UpdateDecision m_decision;
    bool m_configRead = false;
    QList<QByteArray> m_configLines;
    QList<QByteArray> m_installedLines;
    bool m_knownRead = false;
    QList<QByteArray> m_knownLines;
    QByteArray m_reply;
};

} // namespace verprobe
