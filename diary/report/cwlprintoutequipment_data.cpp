// The equipment rows of the chosen reports: the summary's column lists and the company records.

#include "diary/report/cwlprintoutequipment.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwltexts.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdlib>

namespace {

const QString EquipmentClassName = QStringLiteral("CWlPrintoutEquipment");

// Rows naming an existing company, and rows naming none or a deleted one; every appended " AND ..." restricts
// all rows of either.
QString equipmentStatement(const QString &columns, bool withCompany)
{
    // The inner join to entry gives each row its report, whose inspection_date the callers select
    // and sort by.
    QString sql =
        QStringLiteral("SELECT %1 FROM entry_equipment INNER JOIN entry ON entry.id = entry_equipment.entry_id")
            .arg(columns);
    // This join drops rows whose company no longer exists. The other statement picks those up, so
    // a row is found by exactly one of the two.
    if (withCompany)
        return sql + QStringLiteral(" INNER JOIN company ON company.id = entry_equipment.company_id"
                                    " WHERE entry_equipment.company_id IS NOT NULL");
    // The outer brackets hold the OR together. Without them an appended AND would bind to the NOT
    // EXISTS part alone, and rows with a NULL company_id would escape the restriction.
    return sql + QStringLiteral(" WHERE (entry_equipment.company_id IS NULL OR NOT EXISTS "
                                "(SELECT 1 FROM company WHERE company.id = entry_equipment.company_id))");
}

// The columns of one equipment row, looked up once per statement.
struct EquipmentColumns {
    // indexOf gives -1 for a column the statement does not select, such as company in the
    // statement for rows without one. The record has to come from a statement that has already
    // run.
    explicit EquipmentColumns(const QSqlRecord &record)
        : equipment(record.indexOf(QStringLiteral("equipment")))
        , zone(record.indexOf(QStringLiteral("operating_zone")))
        , companyId(record.indexOf(QStringLiteral("company_id")))
        , company(record.indexOf(QStringLiteral("company")))
        , operating(record.indexOf(QStringLiteral("operating_time")))
        , downtime(record.indexOf(QStringLiteral("downtime")))
        , reasons(record.indexOf(QStringLiteral("downtime_reasons")))
        , comment(record.indexOf(QStringLiteral("comment")))
        , date(record.indexOf(QStringLiteral("inspection_date")))
    {
    }
    int equipment;
    int zone;
    int companyId;
    int company;
    int operating;
    int downtime;
    int reasons;
    int comment;
    int date;
};

QString trimmedText(const QSqlQuery &query, int column)
{
    // A column that was not selected reads as an empty text, so callers can use the same reading
    // code for statements with different columns.
    return column < 0 ? QString() : LongText::printed(query.value(column).toString()).trimmed();
}

int minutesValue(const QSqlQuery &query, int column)
{
    // NULL and text that is not a number become 0, so such a row adds nothing to the sums.
    return query.value(column).toInt();
}

QDate dateValue(const QSqlQuery &query, int column)
{
    // An empty text or one that is not an ISO date gives an invalid date, which the summary prints
    // as an empty item.
    return QDate::fromString(trimmedText(query, column), Qt::ISODate);
}

// Groups the summary rows and appends each row's cells, and a sums block after a group of several rows with
// times.
class EquipmentSummaryWalk
{
public:
    using TimesText = std::function<QString(int)>;

    EquipmentSummaryWalk(QList<CWlTextColumn *> lists, TimesText operatingText, TimesText workingText)
        : m_lists(lists)
        , m_operatingText(operatingText)
        , m_workingText(workingText)
        , m_sumsLabel(CWlTexts::instance()->text(68))
    {
    }

    // A row of the group key; heading is the cell of list 1 that opens a group.
    void addRow(const QStringList &key, const QString &zone, const CWlTextCell &heading, const CWlTextCell &times,
                const CWlTextCell &reasons, int operating, int downtime, const QFont &zoneFont)
    {
        // m_rows is 0 before the first row and after closeGroup, so the next row opens a group
        // whatever its key is. Only the previous key is compared, so rows of one group must arrive
        // next to each other.
        const bool first = m_rows == 0;
        const bool newGroup = first || key != m_lastKey;
        // The old group has to close before anything of the new row is added: its sums block
        // belongs above the new heading, and closeGroup resets the count and sums that the new row
        // starts from.
        if (newGroup && !first)
            closeGroup();
        if (newGroup) {
            m_rows = 1;
            m_lists[0]->append(heading);
        } else {
            ++m_rows;
            // Within a group the zone is shown only where it differs from the row before, so the
            // zones A, A, B, A print as A, nothing, B, A. The empty cell keeps the lists equally
            // long.
            m_lists[0]->append(zone != m_lastZone ? CWlTextCell{CWlTextItem(zone, zoneFont)} : CWlTextCell());
        }
        m_lists[1]->append(times);
        m_lists[2]->append(reasons);
        m_operating += operating;
        m_downtime += downtime;
        m_lastKey = key;
        m_lastZone = zone;
    }

    // Closes the last group and starts over.
    void closeGroup()
    {
        // A group of one row already shows its own times, so sums follow only from two rows on.
        // Rows of 120 minutes with 30 down and 60 with 0 down give 180 and 180 - 30 = 150, printed
        // as 3:00 and 2:30.
        if (m_rows > 1 && (m_operating > 0 || m_downtime > 0)) {
            // An empty table row sets the sums apart from the group. It and the sums row below
            // append to all three lists.
            for (CWlTextColumn *list : m_lists)
                list->append(CWlTextCell());
            m_lists[0]->append(CWlTextCell{CWlTextItem(m_sumsLabel)});
            m_lists[1]->append(CWlTextCell{CWlTextItem(m_operatingText(m_operating)),
                                           CWlTextItem(m_workingText(m_operating - m_downtime))});
            m_lists[2]->append(CWlTextCell());
        }
        // The reset also happens when no sums were printed; otherwise the minutes of a single-row
        // group would leak into the next group. It also makes a second call without new rows
        // append nothing.
        m_operating = 0;
        m_downtime = 0;
        m_rows = 0;
    }

    void restart()
    {
        closeGroup();
        m_lastKey.clear();
        m_lastZone.clear();
    }

private:
    // Equipment, times and reasons, in this order. Every step appends one cell to each list, so
    // cells of equal index form one table row. The lists belong to the caller and must outlive the
    // walk.
    QList<CWlTextColumn *> m_lists;
    TimesText m_operatingText;
    TimesText m_workingText;
    QString m_sumsLabel;
    QStringList m_lastKey;
    QString m_lastZone;
    // Minutes of the open group only. The working time is derived from both when the group closes.
    int m_operating = 0;
    int m_downtime = 0;
    int m_rows = 0;
};

} // namespace

QString CWlPrintoutEquipment::formatMinutes(int minutes)
{
    // Splitting the magnitude keeps the sign out of both parts: -75 gives 75 / 60 = 1 and 75 % 60
    // = 15, printed as "-1:15". The sign is taken from the original value, so -45 still prints as
    // "-0:45", and 5 is padded to "0:05".
    const int magnitude = std::abs(minutes);
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 60)
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

QString CWlPrintoutEquipment::operatingText(int minutes) const
{
    return CWlTexts::instance()->text(62) + formatMinutes(minutes) + QLatin1Char(' ') + tr("Stunden");
}

QString CWlPrintoutEquipment::workingText(int minutes) const
{
    return CWlTexts::instance()->text(66) + formatMinutes(minutes) + QLatin1Char(' ') + tr("Stunden");
}

bool CWlPrintoutEquipment::runEquipmentStatement(QSqlQuery &query, QString sql, bool withCompany,
                                                 const QString &ordering, const QBitArray &options,
                                                 const QBitArray &order, bool dateRange, QDate from, QDate to,
                                                 const QList<int> &companyIds)
{
    // Rows without a company have nothing to match, so the company choice does not restrict them:
    // with bits 1 and 2 both set they are all listed beside the chosen companies. An empty
    // companyIds adds no condition.
    if (withCompany && options.testBit(2))
        sql += companyFilter(QStringLiteral(" AND "), QStringLiteral("entry_equipment"),
                                                   companyIds);
    const auto range = reportRange(
        options.testBit(0), QStringLiteral("entry_equipment.entry_id=:entry_id"), QStringLiteral(":entry_id"),
        m_entryId, dateRange, from, to);
    // The condition is empty when all reports are covered, and a bare AND would break the
    // statement.
    if (!range.condition.isEmpty())
        sql += QStringLiteral(" AND ") + range.condition;
    // The direction applies to the last sort column alone, so ordering must end with the date.
    // Names before it stay ascending, which keeps the groups together in either direction.
    sql += ordering + (order.testBit(1) ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    return execBound(query, sql, range.values);
}

bool CWlPrintoutEquipment::getEquipmentData(CWlTextColumn &equipment, CWlTextColumn &times, CWlTextColumn &reasons,
                                            const QBitArray &options, const QBitArray &order, bool dateRange,
                                            QDate from, QDate to, const QList<int> &companyIds)
{
    // The optional parts carry their own trailing comma, so the select list stays valid when both
    // are left empty for rows without a company.
    static const QString rowColumns =
        QStringLiteral("entry_equipment.id, entry_equipment.equipment, entry_equipment.operating_zone, %1"
                       "entry_equipment.operating_time, entry_equipment.downtime, entry_equipment.downtime_reasons, "
                       "entry_equipment.comment, %2entry.inspection_date");
    static const QString withCompany = equipmentStatement(
        rowColumns.arg(QStringLiteral("entry_equipment.company_id, "), companySelectList() + QStringLiteral(", ")),
        true);
    static const QString withoutCompany = equipmentStatement(rowColumns.arg(QString(), QString()), false);

    EquipmentSummaryWalk walk({&equipment, &times, &reasons}, [this](int m) { return operatingText(m); },
                              [this](int m) { return workingText(m); });
    const QString noteLabel = CWlTexts::instance()->text(67);
    const QLocale locale;
    QSqlQuery query(VLXDocument::database());
    // Rows with a company come first, then those without. Both runs append to the same columns,
    // and when the second one fails the cells of the first stay in them.
    for (bool linked : {true, false}) {
        if (!linked && !options.testBit(1))
            return true;
        walk.restart();
        // The sort columns before the date match the group key below. Sorting by date first would
        // scatter the rows of one group and give each piece its own heading.
        const QString ordering = linked ? QStringLiteral(" ORDER BY entry_equipment.equipment, company.company, "
                                                         "entry.inspection_date")
                                        : QStringLiteral(" ORDER BY entry_equipment.equipment, entry.inspection_date");
        if (runEquipmentStatement(query, linked ? withCompany : withoutCompany, linked, ordering, options, order,
                                  dateRange, from, to, companyIds)) {
            // Positions are looked up again for each run, as the two statements select different
            // columns.
            const EquipmentColumns columns(query.record());
            const QVector<int> companyPositions = linked ? companyFieldPositions(query.record()) : QVector<int>();
            while (query.next()) {
                const QString name = trimmedText(query, columns.equipment);
                const QString zone = trimmedText(query, columns.zone);
                const int operating = minutesValue(query, columns.operating);
                const int downtime = minutesValue(query, columns.downtime);
                CWlTextCell heading{CWlTextItem(name, m_boldFont)};
                if (linked)
                    heading << CWlTextItem(formatCompanyOutput1FromMap(companyRecord(query, companyPositions), true));
                heading << CWlTextItem(zone, m_smallFont);
                const QDate date = dateValue(query, columns.date);
                // One positive value is enough to print both times: 90 minutes with 30 down give
                // 1:30 and 1:00, while 0 with 30 down gives 0:00 and -0:30. Without either the
                // item stays empty.
                const QString timesText = operating > 0 || downtime > 0
                                              ? operatingText(operating) + QLatin1Char('\n')
                                                    + workingText(operating - downtime)
                                              : QString();
                const QString downtimeReasons = trimmedText(query, columns.reasons);
                const QString comment = trimmedText(query, columns.comment);
                // The company name keeps apart what two companies of one equipment did.
                const QStringList key = linked ? QStringList{name, trimmedText(query, columns.company)}
                                               : QStringList{name};
                // Empty texts are passed as items rather than left out, so the times and reasons
                // cells have two items in every row.
                walk.addRow(key, zone, heading,
                            {CWlTextItem(date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QString()),
                             CWlTextItem(timesText)},
                            {CWlTextItem(downtimeReasons.isEmpty() ? QString() : printText(63, downtimeReasons)),
                             CWlTextItem(comment.isEmpty() ? QString() : noteLabel + comment)},
                            operating, downtime, m_smallFont);
            }
        }
        // No further row follows to close the last group, so it is closed here. This comes before
        // the error check, so a failed run leaves the three columns equally long too.
        walk.closeGroup();
        showSqlError(query.lastError(), EquipmentClassName, QStringLiteral("getEquipmentData"), __LINE__);
        if (query.lastError().isValid())
            return false;
    }
    return true;
}

void CWlPrintoutEquipment::getEquipmentCompanyData(const QBitArray &options, const QBitArray &order,
                                                   bool dateRange, QDate from, QDate to,
                                                   const QList<int> &companyIds, QList<CWlEquipmentUse> &uses)
{
    // Zone, reasons and comment are not selected, so their positions are -1 here and must not be
    // read in this method.
    static const QString withCompany = equipmentStatement(
        QStringLiteral("entry_equipment.id, entry_equipment.equipment, entry_equipment.company_id, "
                       "entry_equipment.operating_time, entry_equipment.downtime, company.company, "
                       "entry.inspection_date"),
        true);
    static const QString withoutCompany =
        equipmentStatement(QStringLiteral("entry_equipment.id, entry_equipment.equipment, "
                                          "entry_equipment.operating_time, entry_equipment.downtime, "
                                          "entry.inspection_date"),
                           false);

    QSqlQuery query(VLXDocument::database());
    for (bool linked : {true, false}) {
        if (!linked && !options.testBit(1))
            return;
        // Company comes before equipment here, unlike in the summary, because rows are merged per
        // company and then per equipment, each compared only with the record added last.
        const QString ordering = linked ? QStringLiteral(" ORDER BY company.company, entry_equipment.equipment, "
                                                         "entry.inspection_date")
                                        : QStringLiteral(" ORDER BY entry_equipment.equipment, entry.inspection_date");
        if (runEquipmentStatement(query, linked ? withCompany : withoutCompany, linked, ordering, options, order,
                                  dateRange, from, to, companyIds)) {
            const EquipmentColumns columns(query.record());
            // Set anew for each statement, so its first row starts a record of its own. This keeps
            // uses.last() from being called on an empty list, and a row without company from
            // merging into a record of a company with an empty name.
            bool first = true;
            while (query.next()) {
                CWlEquipmentUse row;
                // Id 0 and an empty name mark a use without company.
                row.companyId = linked ? query.value(columns.companyId).toInt() : 0;
                row.company = linked ? trimmedText(query, columns.company) : QString();
                row.equipment = trimmedText(query, columns.equipment);
                row.operatingMinutes = minutesValue(query, columns.operating);
                row.workingMinutes = row.operatingMinutes - minutesValue(query, columns.downtime);
                row.firstDate = row.lastDate = dateValue(query, columns.date);
                if (first || uses.last().company != row.company || uses.last().equipment != row.equipment) {
                    uses << row;
                } else {
                    CWlEquipmentUse &use = uses.last();
                    // Both ends are compared because the rows may come in ascending or descending
                    // date order. 120 minutes with 30 down on 3 May and 60 with 0 down on 1 May
                    // become 1 to 3 May with 180 operating and 150 working minutes.
                    if (row.firstDate < use.firstDate)
                        use.firstDate = row.firstDate;
                    if (row.lastDate > use.lastDate)
                        use.lastDate = row.lastDate;
                    use.operatingMinutes += row.operatingMinutes;
                    use.workingMinutes += row.workingMinutes;
                }
                first = false;
            }
        }
        showSqlError(query.lastError(), EquipmentClassName, QStringLiteral("getEquipmentCompanyData"), __LINE__);
        // Records gathered before the failure stay in uses, and the caller gets no result that
        // tells of it.
        if (query.lastError().isValid())
            return;
    }
}
