#pragma once

#include "ramvero/app/swaehrunginf.h"
#include "ramvero/documents/cdatabaukosten.h"
#include "ramvero/documents/sprojektangaben.h"

#include <QString>

// What the fee, sale and rental documents take over from a saved cost estimate: its record,
// currency and project texts, read whole before anything is taken (the four row prices that
// close the file play no part).
struct SBaukostenDatei {
    // Reads the file under the wait cursor; false after the message for an empty file or for one
    // that cannot be read.
    bool Read(const QString &path);

    CDataBaukosten m_record;
    SWaehrungInf m_waehrung;
    SProjektAngaben m_projekt;
};
