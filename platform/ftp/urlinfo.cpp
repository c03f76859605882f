/*
 * Turns one line of listing text into an entry by trying two patterns, first the Unix form and
 * then the DOS form. The pattern that matches supplies name, kind, size and date; when neither
 * does, the entry keeps its empty name and so counts as invalid. Date and time are stored as read,
 * without time zone conversion.
 */
#include "platform/ftp/urlinfo.h"

#include <QRegularExpression>

namespace platform::ftp {

namespace {

int monthNumber(const QString &name)
{
    static const QStringList months = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                       QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                       QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                       QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    // An unknown name gives -1 + 1 = 0, a month that makes the QDate invalid; "mar" gives 3.
    return months.indexOf(name.toLower()) + 1;
}

} // namespace

UrlInfo UrlInfo::fromListLine(const QString &line, const QDateTime &now)
{
    // type+rights, links, owner, group, size, month, day, year or time, name
    static const QRegularExpression unixLine(QStringLiteral(
        R"(^([-dlbcps])[-rwxsStTl+.@]{9}\S*\s+\d+\s+\S+\s+(?:\S+\s+)?(\d+)\s+([A-Za-z]{3})\s+(\d{1,2})\s+(\d{4}|\d{1,2}:\d{2})\s(.+)$)"));
    // 12-31-26  09:41PM  <DIR>  name   or   12-31-26  09:41PM  1234 name
    static const QRegularExpression dosLine(QStringLiteral(
        R"(^(\d{2})-(\d{2})-(\d{2,4})\s+(\d{1,2}):(\d{2})\s*([AP]M)?\s+(<DIR>|\d+)\s+(.+)$)"),
        QRegularExpression::CaseInsensitiveOption);

    UrlInfo info;
    // A carriage return left from a CRLF line end would otherwise become part of the name.
    const QString text = QString(line).remove(QLatin1Char('\r'));
    QRegularExpressionMatch match = unixLine.match(text);
    if (match.hasMatch()) {
        const QChar type = match.captured(1).at(0);
        QString name = match.captured(6);
        if (type == QLatin1Char('l')) {
            const int arrow = name.indexOf(QLatin1String(" -> "));
            // A link reads "name -> target"; only the name is kept. The entry is then neither a
            // folder nor a file.
            if (arrow > 0)
                name.truncate(arrow);
        }
        const int month = monthNumber(match.captured(3));
        const int day = match.captured(4).toInt();
        const QString yearOrTime = match.captured(5);
        QDate date;
        QTime time(0, 0);
        if (yearOrTime.contains(QLatin1Char(':'))) {
            // The pattern allows a one-digit hour but "hh:mm" needs two, so "9:41" is padded to
            // "09:41".
            time = QTime::fromString(yearOrTime.rightJustified(5, QLatin1Char('0')), QStringLiteral("hh:mm"));
            // Try the current year first: with now at 10 January 2026, "Dec 31" becomes 31
            // December 2026, lies ahead and moves back to 2025. One day of leeway keeps a server
            // whose clock runs ahead from losing a year.
            date = QDate(now.date().year(), month, day);
            // Without a year the date lies within the last twelve months.
            if (date.isValid() && date > now.date().addDays(1))
                date = date.addYears(-1);
        } else {
            date = QDate(yearOrTime.toInt(), month, day);
        }
        info.m_name = name;
        info.m_isDir = type == QLatin1Char('d');
        info.m_isFile = type == QLatin1Char('-');
        info.m_size = match.captured(2).toLongLong();
        info.m_modifiedDate = date;
        info.m_modifiedTime = time;
    } else if ((match = dosLine.match(text)).hasMatch()) {
        int year = match.captured(3).toInt();
        // Two-digit years split at 70: 69 becomes 2069 and 70 becomes 1970, while a four-digit
        // year stays as it is.
        if (year < 100)
            year += year < 70 ? 2000 : 1900;
        int hour = match.captured(4).toInt();
        const QString half = match.captured(6).toUpper();
        // 09 PM becomes 21, 12 PM stays 12 and 12 AM becomes 0. Without a half the hour is taken
        // as a 24-hour value.
        if (half == QLatin1String("PM") && hour < 12)
            hour += 12;
        else if (half == QLatin1String("AM") && hour == 12)
            hour = 0;
        const bool dir = match.captured(7).compare(QLatin1String("<DIR>"), Qt::CaseInsensitive) == 0;
        info.m_name = match.captured(8);
        info.m_isDir = dir;
        info.m_isFile = !dir;
        info.m_size = dir ? 0 : match.captured(7).toLongLong();
        info.m_modifiedDate = QDate(year, match.captured(1).toInt(), match.captured(2).toInt());
        info.m_modifiedTime = QTime(hour, match.captured(5).toInt());
    }
    // The folder itself and its parent are no entries of the listing; returning them as invalid
    // keeps a caller that descends into folders from going round in circles.
    if (info.m_name == QLatin1String(".") || info.m_name == QLatin1String(".."))
        return UrlInfo();
    return info;
}

} // namespace platform::ftp
