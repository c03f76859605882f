/*
 * Collects the data for a printout of staffing and man-hours over many reports and steers the
 * print job. print() first selects the reports, then hands printListJob one callback that measures
 * and one that prints; both go through the same reports and read each staffing table anew with
 * getTimeRecordingData. The column widths found while measuring are shared with the printing
 * callback, so measuring has to come first. Where the company list is wanted,
 * getTimeRecordingCompanyData sums the hours per company name in a separate query with the same
 * option bits.
 */
#include "diary/report/cwlprintouttimerecording.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwltexts.h"
#include "diary/report/cwlstaffingtable.h"
#include "platform/ui/messagebox.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString TimeRecordingClassName = QStringLiteral("CWlPrintoutTimeRecording");

} // namespace

CWlPrintoutTimeRecording::CWlPrintoutTimeRecording(QObject *parent, int entryId, const QList<int> &entryIds)
    : CWlPrintoutReport(parent, entryIds)
    , m_entryId(entryId)
{
    // Gives the base class this class's nextPage, so that a page break started there also goes
    // through the titled page frame.
    setPageBreak([this](QPainter *painter) { nextPage(painter); });
}

int CWlPrintoutTimeRecording::print(bool pdf, QBitArray &options, QBitArray &order, bool dateRange, QDate from,
                                    QDate to, QList<int> &companyIds, int &companyListOutput, const QString &fileName)
{
    QList<CWlTimeRecordingEntry> entries;
    getEntries2Print(options, order, dateRange, from, to, entries);
    // Leaves before any print job is started, so an empty selection shows the message and produces
    // no output.
    if (entries.isEmpty()) {
        platform::ui::MessageBox::information(nullptr, tr("Baubesetzung drucken"),
                                              tr("Der ausgewählte Datumsbereich enthält keine Berichte!"),
                                              QMessageBox::Ok);
        return 0;
    }

    // Starts with the minimum widths of the struct; measuring can only widen count, type and
    // hours. It lives outside the callbacks because the second one reads what the first one wrote.
    StaffingWidths widths;
    const bool companyList = companyListOutput != 0;
    return printListJob(
        pdf, fileName,
        [&](QPainter *painter) {
            measureEntries(painter, options, companyIds, entries, widths);
            // The company column gets what the others leave, and the 2.5 gaps are those
            // printStaffingTable puts between the columns. With contentWidth 1000, m_xyWidth 10
            // and the minimum widths 30, 100 and 150 it is 1000 - 10 - 280 - 25 = 685.
            widths.company = int(contentWidth - m_xyWidth - widths.count - widths.type - widths.hours
                                 - 2.5 * m_xyWidth);
        },
        [&](QPainter *painter) {
            // Has to be set before printEntries opens the first page; printCompanyList later
            // replaces it for its own pages.
            title = CWlTexts::instance()->text(50);
            printEntries(painter, options, companyIds, entries, widths);
            if (companyList)
                printCompanyList(painter, options, dateRange, from, to, companyIds);
        });
}

void CWlPrintoutTimeRecording::getEntries2Print(const QBitArray &options, const QBitArray &order, bool dateRange,
                                                QDate from, QDate to, QList<CWlTimeRecordingEntry> &entries)
{
    // An empty condition means no restriction, so the WHERE keyword is added only when there is
    // one. The values belong to the placeholders in the condition and are bound with it.
    const ReportRange range = reportRange(options.testBit(0), QStringLiteral("id=:id"), QStringLiteral(":id"),
                                          m_entryId, dateRange, from, to);
    QString sql = QStringLiteral("SELECT id, inspection_date FROM entry");
    if (!range.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + range.condition;
    sql += order.testBit(1) ? QStringLiteral(" ORDER BY inspection_date ASC")
                            : QStringLiteral(" ORDER BY inspection_date DESC");
    QSqlQuery query(VLXDocument::database());
    if (execBound(query, sql, range.values)) {
        while (query.next())
            entries << CWlTimeRecordingEntry{query.value(0).toInt(),
                                             dateWithWeekday(query.value(1).toString().trimmed())};
    }
    showSqlError(query.lastError(), TimeRecordingClassName, QStringLiteral("getEntries2Print"), __LINE__);
}

// Reads one record per time line and lets CWlStaffingTable group them by workforce row. When the
// query fails, the columns stay as they were passed in.
int CWlPrintoutTimeRecording::getTimeRecordingData(int entryId, CWlTextColumn &companies, CWlTextColumn &counts,
                                                   CWlTextColumn &types, CWlTextColumn &hours,
                                                   const QBitArray &options, const QList<int> &companyIds,
                                                   double &totalHours)
{
    // Built once and kept for all calls, which works because the extra columns are constant; what
    // depends on the options is added to the copy below.
    static const QString select = workforceSelect(QStringLiteral(
        ", entry_workforce.company_id AS workforceCompanyID, company.id AS companyCompanyID"));
    QString sql = select;
    if (options.testBit(2))
        sql += companyFilter(QStringLiteral(" AND "), QStringLiteral("entry_workforce"), companyIds);
    // The workforce id must lead the order: the table closes a group as soon as the id changes, so
    // scattered lines of one row would give several groups with partial sums.
    sql += QStringLiteral(" ORDER BY entry_workforce.id, entry_time_recording.id ASC");

    QSqlQuery query(VLXDocument::database());
    const bool executed = execBound(query, sql, {{QStringLiteral(":entry_id"), entryId}});
    CWlStaffingTable table(companies, counts, types, hours, m_smallFont,
                           {tr("Person"), tr("Personen"), tr("Mannstunden")});
    if (executed) {
        const QSqlRecord record = query.record();
        const CWlStaffingTable::Columns columns(record);
        const QVector<int> companyPositions = companyFieldPositions(record);
        const int workforceCompany = record.indexOf(QStringLiteral("workforceCompanyID"));
        const int listCompany = record.indexOf(QStringLiteral("companyCompanyID"));
        const bool withoutCompany = options.testBit(1);
        const QString noCompany = CWlTexts::instance()->text(56);
        while (query.next()) {
            // A company that was deleted counts as none.
            if (!withoutCompany && (query.isNull(workforceCompany) || query.isNull(listCompany)))
                continue;
            const bool linked = query.value(workforceCompany).toInt() != 0 && query.value(listCompany).toInt() != 0;
            table.addRow(query, columns,
                         linked ? formatCompanyOutput1FromMap(companyRecord(query, companyPositions), true)
                                : noCompany);
        }
        table.finish();
    }
    showSqlError(query.lastError(), TimeRecordingClassName, QStringLiteral("getTimeRecordingData"), __LINE__);
    totalHours = table.totalHours();
    return table.totalPersons();
}

// Adds up the hours in one pass over rows sorted by name, comparing each row only with the last
// record. The LEFT JOIN keeps companies without time lines; their null hours count as 0.
void CWlPrintoutTimeRecording::getTimeRecordingCompanyData(const QBitArray &options, bool dateRange, QDate from,
                                                           QDate to, const QList<int> &companyIds,
                                                           QList<CWlCompanyHours> &companies)
{
    // The values are column positions and must follow the order of the SELECT list below.
    enum { EntryId, CompanyId, CompanyName, Hours };
    // The id is qualified here, unlike in getEntries2Print, because the joined tables have id
    // columns too.
    const ReportRange range = reportRange(options.testBit(0), QStringLiteral("entry.id=:id"), QStringLiteral(":id"),
                                          m_entryId, dateRange, from, to);
    QString sql = QStringLiteral(
        "SELECT entry_workforce.entry_id, company.id, company.company, entry_time_recording.hours FROM entry "
        "INNER JOIN entry_workforce ON entry.id = entry_workforce.entry_id "
        "LEFT JOIN entry_time_recording ON entry_time_recording.workforce_id = entry_workforce.id "
        "LEFT JOIN company ON company.id = entry_workforce.company_id");
    if (!range.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + range.condition;
    // The filter opens the WHERE clause itself when the range has not already done so.
    if (options.testBit(2))
        sql += companyFilter(range.condition.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "),
                             QStringLiteral("entry_workforce"), companyIds);
    sql += QStringLiteral(" ORDER BY company.company ASC");

    QSqlQuery query(VLXDocument::database());
    if (execBound(query, sql, range.values)) {
        const bool withoutCompany = options.testBit(1);
        bool started = false;
        while (query.next()) {
            if (!withoutCompany && query.isNull(CompanyId))
                continue;
            const QString name = LongText::printed(query.value(CompanyName).toString()).trimmed();
            const double hours = query.value(Hours).toDouble();
            const QDate date = getInspectionDate(query.value(EntryId).toInt());
            // Rows come by name: frozen copies and namesakes add up in one record.
            if (started && companies.last().company == name) {
                // Hours are summed and the period widened: 3.5 hours on the 4th and 4 hours on the
                // 2nd give one record with 7.5 hours from the 2nd to the 4th. The record keeps the
                // company id of its first row.
                CWlCompanyHours &record = companies.last();
                record.hours += hours;
                if (date < record.firstDate)
                    record.firstDate = date;
                if (date > record.lastDate)
                    record.lastDate = date;
            } else {
                companies << CWlCompanyHours{query.value(CompanyId).toInt(), name, hours, date, date};
                started = true;
            }
        }
    }
    showSqlError(query.lastError(), TimeRecordingClassName, QStringLiteral("getTimeRecordingCompanyData"), __LINE__);
}

// Runs one query per call, and getTimeRecordingCompanyData calls it for each row it keeps. The
// date is also null when the query fails or the stored text is no ISO date.
QDate CWlPrintoutTimeRecording::getInspectionDate(int entryId)
{
    static const QString sql = QStringLiteral("SELECT inspection_date FROM entry WHERE id = :id");
    QDate date;
    QSqlQuery query(VLXDocument::database());
    if (execBound(query, sql, {{QStringLiteral(":id"), entryId}}) && query.next())
        date = QDate::fromString(query.value(0).toString().trimmed(), Qt::ISODate);
    showSqlError(query.lastError(), TimeRecordingClassName, QStringLiteral("getInspectionDate"), __LINE__);
    return date;
}
