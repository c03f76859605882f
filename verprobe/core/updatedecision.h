#pragma once

#include "verprobe/core/language.h"

#include <QByteArray>
#include <QString>

namespace verprobe {

// What one check found and which dialog it asks for.
struct UpdateDecision {
    enum Dialog { NoDialog = 0, UpdatesDialog = 101, ErrorDialog = 102, UpToDateDialog = 103 };

    Dialog dialog = NoDialog;
    bool startupMode = false;
    Language language = German;
    int errorBits = 0;
    QString errorText;        // one line per error bit, each ending in "\r\n"
    QByteArray updateList;    // "name\t installed\t Update: server\r\n" lines, bytes as in the files
    QByteArray bodyCopy;      // the start of the server's list that versions_known.txt receives
    int exitCode = 0;
};

} // namespace verprobe
