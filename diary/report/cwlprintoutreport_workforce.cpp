// The workforce of a report: its companies with their time-recording lines, sums and totals.

#include "diary/report/cwlprintoutreport.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"
#include "diary/report/cwlstaffingtable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

int CWlPrintoutReport::get_workforce(int entryId, CWlTextColumn &companies, CWlTextColumn &counts,
                                     CWlTextColumn &types, CWlTextColumn &hours, double &totalHours)
{
    // Reset first, so a caller's old value cannot survive; the real sum is taken from the table at
    // the end, after a failed statement too.
    totalHours = 0;
    // Ordered by the id after pos, so that rows sharing a pos never interleave their lines; each row's lines
    // follow in their id order.
    static const QString sql = QStringLiteral("SELECT entry_workforce.id, entry_workforce.comment, %1 FROM entry_workforce "
                                              "LEFT JOIN company ON company.id = entry_workforce.company_id "
                                              "WHERE entry_workforce.entry_id = :entry_id "
                                              "ORDER BY entry_workforce.pos, entry_workforce.id")
                                   .arg(companySelectList());
    QSqlQuery query(VLXDocument::database());
    // One query object serves both statements, so readTimeLines has to hand it back finished
    // before the prepare below.
    bool executed = readTimeLines(query);
    if (executed) {
        executed = query.prepare(sql);
        if (executed) {
            query.bindValue(QStringLiteral(":entry_id"), entryId);
            executed = query.exec();
        }
    }
    CWlStaffingTable table(companies, counts, types, hours, m_smallFont,
                           {tr("Person"), tr("Personen"), tr("Mannstunden")});
    if (executed) {
        const QVector<int> companyPositions = companyFieldPositions(query.record());
        while (query.next()) {
            const QString companyLine = formatCompanyOutput1FromMap(companyRecord(query, companyPositions), true);
            const QVector<TimeLine> lines = m_timeLines.value(query.value(0).toInt());
            // A workforce row without time lines still gets a table row, so that its company and
            // comment are printed; the empty variants become 0 persons, no type and 0 hours.
            if (lines.isEmpty())
                table.addRow(CWlStaffingTable::row(query.value(0), query.value(1), {}, {}, {}), companyLine);
            for (const TimeLine &line : lines)
                table.addRow(CWlStaffingTable::row(query.value(0), query.value(1), line.persons, line.personType,
                                                   line.hours),
                             companyLine);
        }
        // Flushes the last group's cells, which addRow holds back until a row with another id
        // arrives.
        table.finish();
    }
    showSqlError(query.lastError(), QStringLiteral("CWlPrintoutReport"), QStringLiteral("get_workforce"), __LINE__);
    totalHours = table.totalHours();
    return table.totalPersons();
}

// Loads the time lines of all reports, keyed by workforce id, in one read. Later calls leave at
// once, while a failed read leaves the flag unset, so that the next call tries again.
bool CWlPrintoutReport::readTimeLines(QSqlQuery &query)
{
    if (m_timeLinesRead)
        return true;
    m_timeLines.clear();
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT workforce_id, person_count, person_type, hours FROM entry_time_recording "
                                   "ORDER BY id")))
        return false;
    while (query.next())
        m_timeLines[query.value(0).toInt()].append({query.value(1), query.value(2), query.value(3)});
    // Releases the result and takes back the forward-only mode, since the caller prepares its own
    // statement on the same query.
    query.finish();
    query.setForwardOnly(false);
    m_timeLinesRead = true;
    return true;
}

// Yields one record per time line, or a single one with null time fields for a workforce row that
// has none. extraColumns must bring its own leading comma. The text ends inside the WHERE clause,
// so callers add conditions with AND and then an ORDER BY that keeps equal ids together for
// CWlStaffingTable.
QString CWlPrintoutReport::workforceSelect(const QString &extraColumns)
{
    return QStringLiteral("SELECT entry_workforce.id, entry_workforce.comment, %1%2, "
                          "entry_time_recording.person_count AS tr_person_count, entry_time_recording.person_type, "
                          "entry_time_recording.hours FROM entry_workforce "
                          "LEFT JOIN entry_time_recording ON entry_time_recording.workforce_id = entry_workforce.id "
                          "LEFT JOIN company ON company.id = entry_workforce.company_id "
                          "WHERE entry_workforce.entry_id = :entry_id")
        .arg(companySelectList(), extraColumns);
}
