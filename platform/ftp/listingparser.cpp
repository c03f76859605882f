/*
 * Buffers a listing as raw bytes and hands it out line by line as entries. The caller starts it,
 * appends blocks as they arrive and calls next() while hasLine() is true; finish() releases a last
 * line without a newline.
 */
#include "platform/ftp/listingparser.h"

namespace platform::ftp {

void ListingParser::start(const QDateTime &now)
{
    m_buffer.clear();
    m_position = 0;
    m_received = 0;
    m_finished = false;
    m_now = now;
}

void ListingParser::append(const char *data, qint64 size)
{
    // Lines already read go before the buffer grows, so that it holds little more than the unread part.
    if (m_position > 0 && m_position >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_position);
        m_position = 0;
    }
    m_buffer.append(data, static_cast<int>(size));
    m_received += size;
}

void ListingParser::finish()
{
    m_finished = true;
}

bool ListingParser::hasLine() const
{
    return m_buffer.indexOf('\n', m_position) >= 0 || (m_finished && m_position < m_buffer.size());
}

UrlInfo ListingParser::next()
{
    int end = m_buffer.indexOf('\n', m_position);
    if (end < 0)
        end = m_buffer.size();
    // Decoding waits for the whole line, so a UTF-8 character split between two blocks stays
    // intact.
    const QString line = QString::fromUtf8(m_buffer.constData() + m_position, end - m_position);
    m_position = qMin(end + 1, m_buffer.size());
    return UrlInfo::fromListLine(line, m_now);
}

} // namespace platform::ftp
