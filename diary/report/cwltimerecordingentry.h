#pragma once

#include <QString>

// A report of the staffing printout: its id and its date with the weekday.
struct CWlTimeRecordingEntry {
    int id = 0;
    QString dateText;
};
