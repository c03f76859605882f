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
    totalHours = 0;
    // Ordered by the workforce id after pos, so that rows sharing a pos never interleave their lines.
    static const QString sql = workforceSelect(QString())
                               + QStringLiteral(" ORDER BY entry_workforce.pos, entry_workforce.id, "
                                                "entry_time_recording.id ASC");
    QSqlQuery query(VLXDocument::database());
    bool executed = query.prepare(sql);
    if (executed) {
        query.bindValue(QStringLiteral(":entry_id"), entryId);
        executed = query.exec();
    }
    CWlStaffingTable table(companies, counts, types, hours, m_smallFont,
                           {tr("Person"), tr("Personen"), tr("Mannstunden")});
    if (executed) {
        const CWlStaffingTable::Columns columns(query.record());
        const QVector<int> companyPositions = companyFieldPositions(query.record());
        while (query.next())
            table.addRow(query, columns, formatCompanyOutput1FromMap(companyRecord(query, companyPositions), true));
        table.finish();
    }
    showSqlError(query.lastError(), QStringLiteral("CWlPrintoutReport"), QStringLiteral("get_workforce"), __LINE__);
    totalHours = table.totalHours();
    return table.totalPersons();
}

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
