/*
 * Turns a sequence of time lines into four parallel text columns with one cell per workforce row,
 * and sums persons and hours per row and overall. addRow starts a new group when the id changes:
 * the company cell is written at once, the other three are collected and written when the next
 * group starts. Lines of one id must therefore arrive one after another, and finish() has to be
 * called once after the last of them.
 */
#include "diary/report/cwlstaffingtable.h"

#include "diary/document/longtext.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

// Looks the positions up once per result instead of by name for every row; the names must match
// those selected by workforceSelect.
CWlStaffingTable::Columns::Columns(const QSqlRecord &record)
    : id(record.indexOf(QStringLiteral("id")))
    , comment(record.indexOf(QStringLiteral("comment")))
    , personCount(record.indexOf(QStringLiteral("tr_person_count")))
    , personType(record.indexOf(QStringLiteral("person_type")))
    , hours(record.indexOf(QStringLiteral("hours")))
{
}

CWlStaffingTable::CWlStaffingTable(CWlTextColumn &companies, CWlTextColumn &counts, CWlTextColumn &types,
                                   CWlTextColumn &hours, const QFont &commentFont, const Words &words)
    : m_companies(companies)
    , m_counts(counts)
    , m_types(types)
    , m_hours(hours)
    , m_commentFont(commentFont)
    , m_words(words)
{
}

// Null values become 0 or an empty text, which is how a workforce row without time lines comes
// through.
CWlStaffingTable::Row CWlStaffingTable::row(const QVariant &id, const QVariant &comment, const QVariant &persons,
                                             const QVariant &personType, const QVariant &hours)
{
    return {id.toInt(), LongText::printed(comment.toString()).trimmed(), persons.toInt(),
            LongText::printed(personType.toString()).trimmed(),
            hours.toDouble()};
}

void CWlStaffingTable::addRow(const QSqlQuery &query, const Columns &columns, const QString &companyLine)
{
    addRow(row(query.value(columns.id), query.value(columns.comment), query.value(columns.personCount),
               query.value(columns.personType), query.value(columns.hours)),
           companyLine);
}

void CWlStaffingTable::addRow(const Row &row, const QString &companyLine)
{
    const int id = row.id;
    const QString &comment = row.comment;
    const int persons = row.persons;
    const QString &personType = row.personType;
    const double hours = row.hours;
    m_totalPersons += persons;
    m_totalHours += hours;

    // An id of -1 stands for no row so far, so real ids must differ from it.
    const bool first = m_previousId == -1;
    const bool idChanged = !first && id != m_previousId;
    if (first || idChanged)
        m_newGroup = true;
    // The sums of the finished group are set aside before they restart, because they are appended
    // further down. For ids 5, 5, 6 with 2, 3 and 1 persons, the third row closes id 5 with a
    // count cell of 2, 3, an empty line and 5.
    if (idChanged) {
        m_closedPersonSum = m_personSum;
        m_closedHourSum = m_hourSum;
        m_personSum = 0;
        m_hourSum = 0;
        m_groupClosed = true;
    }
    if (!idChanged)
        ++m_groupRows;
    // The group just closed still owns the current line cells.
    if (m_groupClosed && m_groupRows > 0 && (m_closedPersonSum > 0 || m_closedHourSum > 0))
        appendSums(m_closedPersonSum, m_closedHourSum);
    m_groupClosed = false;
    if (idChanged)
        m_groupRows = 1;
    if (m_newGroup) {
        m_companies << CWlTextCell{CWlTextItem(companyLine), CWlTextItem(comment, m_commentFont)};
        // The first row has no earlier group to write out. Later ones store the collected cells,
        // sums included, and empty them for the new group.
        if (!first) {
            m_counts << m_countCell;
            m_types << m_typeCell;
            m_hours << m_hoursCell;
            m_countCell.clear();
            m_typeCell.clear();
            m_hoursCell.clear();
        }
    }
    // An item is added even when it is empty, so that the same position in the three cells belongs
    // to the same time line.
    m_countCell << CWlTextItem(persons > 0 ? QString::number(persons) : QString());
    m_typeCell << CWlTextItem(personType);
    m_hoursCell << CWlTextItem(manHoursText(hours));
    m_newGroup = false;
    m_personSum += persons;
    m_hourSum += hours;
    m_previousId = id;
}

// Does for the last group what a change of id does for the others: adds its sums, if there are
// any, and writes its cells.
void CWlStaffingTable::finish()
{
    if (m_groupRows > 0 && (m_personSum > 0 || m_hourSum > 0))
        appendSums(m_personSum, m_hourSum);
    m_counts << m_countCell;
    m_types << m_typeCell;
    m_hours << m_hoursCell;
}

QString CWlStaffingTable::hoursText(double hours)
{
    return QLocale().toString(hours, 'f', 2);
}

// Adds an empty line and the sum line to all three cells, so that they stay equally long even when
// only persons or only hours were recorded.
void CWlStaffingTable::appendSums(int persons, double hours)
{
    m_countCell << CWlTextItem() << CWlTextItem(persons > 0 ? QString::number(persons) : QString());
    const QString personWord = persons == 1 ? m_words.person : persons > 1 ? m_words.persons : QString();
    m_typeCell << CWlTextItem() << CWlTextItem(personWord);
    m_hoursCell << CWlTextItem() << CWlTextItem(manHoursText(hours));
}

QString CWlStaffingTable::manHoursText(double hours) const
{
    return hours > 0 ? hoursText(hours) + QLatin1Char(' ') + m_words.manHours : QString();
}
