#pragma once

#include "platform/ftp/urlinfo.h"

#include <QByteArray>
#include <QDateTime>

namespace platform::ftp {

// The lines of a folder listing as they arrive, turned into entries one line at a time, so that the caller
// decides how many it takes before the event loop runs again.
class ListingParser
{
public:
    // A new listing; `now` places Unix dates that carry a time instead of a year.
    void start(const QDateTime &now);
    void append(const char *data, qint64 size);
    // No more data comes: a last line without a line end counts too.
    void finish();

    // Whether next() has a whole line to read.
    bool hasLine() const;
    // The entry of the next line; invalid for a line that names none.
    UrlInfo next();
    qint64 receivedBytes() const { return m_received; }

private:
    QByteArray m_buffer;
    int m_position = 0;
    qint64 m_received = 0;
    bool m_finished = false;
    QDateTime m_now;
};

} // namespace platform::ftp
