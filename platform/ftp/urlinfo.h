#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

namespace platform::ftp {

// One entry of a server folder listing.
class UrlInfo
{
public:
    QString name() const { return m_name; }
    bool isDir() const { return m_isDir; }
    bool isFile() const { return m_isFile; }
    qint64 size() const { return m_size; }
    // Local time.
    QDateTime lastModified() const { return QDateTime(m_modifiedDate, m_modifiedTime); }
    bool isValid() const { return !m_name.isEmpty(); }

    // One line of a Unix "ls -l" or a DOS "dir" listing; invalid for anything else (totals, blank lines).
    // `now` places Unix dates that carry a time instead of a year.
    static UrlInfo fromListLine(const QString &line, const QDateTime &now = QDateTime::currentDateTime());

private:
    QString m_name;
    bool m_isDir = false;
    bool m_isFile = false;
    qint64 m_size = 0;
    // Apart: a local QDateTime costs a look at the time zone, which a long listing would pay on every line.
    QDate m_modifiedDate;
    QTime m_modifiedTime;
};

} // namespace platform::ftp

Q_DECLARE_METATYPE(platform::ftp::UrlInfo)
