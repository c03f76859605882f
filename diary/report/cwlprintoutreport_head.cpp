// The getters of the report's own row: the head lines, the weather, the single-text sections, the print flags.

#include "diary/report/cwlprintoutreport.h"

#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwltexts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Reads single fields of the report's own row in the entry table and turns them into printable
// lines, cells and flags. A getter builds its statement once with entrySql, and selectEntry binds
// the id, runs it and moves to the row. Values pass through LongText::printed and are trimmed
// before use. The two head getters take the report from m_currentEntryId, while the others get the
// id from their caller and append at most one cell or return a flag.
QString entrySql(const char *columns)
{
    return QStringLiteral("SELECT %1 FROM entry WHERE id = :id").arg(QLatin1String(columns));
}

// Runs the statement for one report; true with the row current when it exists.
bool selectEntry(QSqlQuery &query, const QString &sql, int entryId)
{
    query.prepare(sql);
    query.bindValue(QStringLiteral(":id"), entryId);
    return query.exec() && query.next();
}

void reportError(const QSqlQuery &query, const char *function, int line)
{
    showSqlError(query.lastError(), QStringLiteral("CWlPrintoutReport"), QLatin1String(function), line);
}

// Looks the column up by name, so the order in the statement does not matter here. A NULL gives an
// empty string.
QString trimmedValue(const QSqlQuery &query, const char *column)
{
    return LongText::printed(query.value(query.record().indexOf(QLatin1String(column))).toString()).trimmed();
}

// text, with ", " before part when text is not empty.
void appendListed(QString &text, const QString &part)
{
    if (part.isEmpty())
        return;
    if (!text.isEmpty())
        text += QStringLiteral(", ");
    text += part;
}

} // namespace

// Cuts the number at its first parenthesis, so 12 (3) is printed as 12. Without a row the label of
// text 39 is still returned, with nothing in place of the number.
QString CWlPrintoutReport::get_report_number()
{
    static const QString sql = entrySql("number");
    QSqlQuery query(VLXDocument::database());
    QString number;
    if (selectEntry(query, sql, m_currentEntryId)) {
        number = trimmedValue(query, "number");
        const int parenthesis = number.indexOf(QLatin1Char('('));
        if (parenthesis >= 0)
            number = number.left(parenthesis).trimmed();
    }
    // Reached after a successful read too, when the query's last error holds no error.
    reportError(query, "get_report_number", __LINE__);
    return printText(39, number);
}

// Joins the date with whichever times are given. From 8:00 to 16:30 adds 8:00-16:30 after a blank,
// while an end alone is set off by the blank instead of the hyphen. Text 4 follows only if there
// is a time.
QString CWlPrintoutReport::get_inspection_datime()
{
    static const QString sql = entrySql("inspection_date, inspection_time_from, inspection_time_to");
    QSqlQuery query(VLXDocument::database());
    QString line;
    if (selectEntry(query, sql, m_currentEntryId)) {
        line = dateWithWeekday(trimmedValue(query, "inspection_date"));
        const QString from = timeText(trimmedValue(query, "inspection_time_from"));
        const QString to = timeText(trimmedValue(query, "inspection_time_to"));
        if (!from.isEmpty())
            line += QLatin1Char(' ') + from;
        if (!to.isEmpty())
            line += (from.isEmpty() ? QLatin1Char(' ') : QLatin1Char('-')) + to;
        if (!from.isEmpty() || !to.isEmpty())
            line += QLatin1Char(' ') + CWlTexts::instance()->text(4);
    }
    reportError(query, "get_inspection_datime", __LINE__);
    return printText(42, line);
}

// Lists the parts that are not empty with commas, so an empty second weather value leaves no
// double comma. A report that exists gets its one cell even if all parts are empty.
void CWlPrintoutReport::get_weather(int entryId, CWlTextColumn &cells)
{
    static const QString sql =
        entrySql("env_time, env_weather1, env_weather2, env_weather3, env_temperature, env_humidity");
    QSqlQuery query(VLXDocument::database());
    if (selectEntry(query, sql, entryId)) {
        QString text = trimmedValue(query, "env_weather1");
        appendListed(text, trimmedValue(query, "env_weather2"));
        appendListed(text, trimmedValue(query, "env_weather3"));
        const QString temperature = trimmedValue(query, "env_temperature");
        // Tested as text, so a stored 0 is a value and is printed.
        if (!temperature.isEmpty())
            appendListed(text, printText(1, temperature));
        const QString humidity = trimmedValue(query, "env_humidity");
        if (!humidity.isEmpty())
            appendListed(text, printText(2, humidity));
        // The time only qualifies the weather and is dropped when there is nothing else to print.
        const QString time = timeText(trimmedValue(query, "env_time"));
        // Text 3 starts with a blank of its own.
        if (!time.isEmpty() && !text.isEmpty())
            text += QLatin1Char(' ') + printText(3, time);
        cells << CWlTextCell{CWlTextItem(text)};
    }
    reportError(query, "get_weather", __LINE__);
}

// Shared by the single-text sections. The statement must select the wanted column first, as
// value(0) is read. An empty text still appends a cell, and a missing row appends none. Function
// and line come from the calling getter so that an error names that getter and not this helper.
void CWlPrintoutReport::appendEntryText(const QString &sql, int entryId, const char *function, int line,
                                        CWlTextColumn &cells)
{
    QSqlQuery query(VLXDocument::database());
    if (selectEntry(query, sql, entryId))
        cells << CWlTextCell{CWlTextItem(LongText::printed(query.value(0).toString()).trimmed())};
    reportError(query, function, line);
}

void CWlPrintoutReport::get_progress(int entryId, CWlTextColumn &cells)
{
    static const QString sql = entrySql("progress");
    appendEntryText(sql, entryId, "get_progress", __LINE__, cells);
}

// The texts come from the deficiencies column of the report's own row.
void CWlPrintoutReport::get_anonymous_defects(int entryId, CWlTextColumn &cells)
{
    static const QString sql = entrySql("deficiencies");
    appendEntryText(sql, entryId, "get_anonymous_defects", __LINE__, cells);
}

void CWlPrintoutReport::get_tests(int entryId, CWlTextColumn &cells)
{
    static const QString sql = entrySql("tests");
    appendEntryText(sql, entryId, "get_tests", __LINE__, cells);
}

void CWlPrintoutReport::get_interventions(int entryId, CWlTextColumn &cells)
{
    static const QString sql = entrySql("interventions");
    appendEntryText(sql, entryId, "get_interventions", __LINE__, cells);
}

void CWlPrintoutReport::get_incidents(int entryId, CWlTextColumn &cells)
{
    static const QString sql = entrySql("special_incidents");
    appendEntryText(sql, entryId, "get_incidents", __LINE__, cells);
}

void CWlPrintoutReport::get_notice(int entryId, CWlTextColumn &cells)
{
    static const QString sql = entrySql("notice");
    appendEntryText(sql, entryId, "get_notice", __LINE__, cells);
}

// A missing row, a failed statement and a NULL all give false, so the part is printed only when
// the flag is set. A row that was read returns before reportError.
bool CWlPrintoutReport::printFlag(const QString &sql, int entryId, const char *function, int line)
{
    QSqlQuery query(VLXDocument::database());
    if (selectEntry(query, sql, entryId))
        return query.value(0).toBool();
    reportError(query, function, line);
    return false;
}

bool CWlPrintoutReport::get_printStatus4Notice(int entryId)
{
    static const QString sql = entrySql("print_notice");
    return printFlag(sql, entryId, "get_printStatus4Notice", __LINE__);
}

// Read from its own column, independent of the flag for the notice.
bool CWlPrintoutReport::get_printStatus4TelephoneNotice(int entryId)
{
    static const QString sql = entrySql("print_telephone_notice");
    return printFlag(sql, entryId, "get_printStatus4TelephoneNotice", __LINE__);
}
