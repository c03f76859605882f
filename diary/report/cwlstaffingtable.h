#pragma once

#include "diary/report/cwltextitem.h"

#include <QFont>
#include <QString>

class QSqlQuery;
class QSqlRecord;
class QVariant;

// The four column lists of a staffing table, filled from the result rows of workforce rows joined with their
// time-recording rows: a table row per run of result rows of one workforce row, in it a line per result row and,
// when the run counted persons or hours, a sum line below an empty one; the totals count every row.
class CWlStaffingTable
{
public:
    // The words after counts and hours, translated by the printout.
    struct Words {
        QString person;
        QString persons;
        QString manHours;
    };
    // A workforce row with one of its time-recording lines, or with none (the line's values invalid).
    struct Row {
        int id;
        QString comment;
        int persons;
        QString personType;
        double hours;
    };
    static Row row(const QVariant &id, const QVariant &comment, const QVariant &persons, const QVariant &personType,
                   const QVariant &hours);
    // Where a result row holds the workforce id, its comment, tr_person_count, person_type and hours.
    struct Columns {
        explicit Columns(const QSqlRecord &record);
        int id;
        int comment;
        int personCount;
        int personType;
        int hours;
    };

    CWlStaffingTable(CWlTextColumn &companies, CWlTextColumn &counts, CWlTextColumn &types, CWlTextColumn &hours,
                     const QFont &commentFont, const Words &words);

    // Files the query's current row under its workforce row, the company cell showing companyLine.
    void addRow(const QSqlQuery &query, const Columns &columns, const QString &companyLine);
    void addRow(const Row &row, const QString &companyLine);
    // Closes the last group and hands over the current line cells, also when no row came.
    void finish();

    int totalPersons() const { return m_totalPersons; }
    double totalHours() const { return m_totalHours; }

    // Hours in the default locale with two decimals and digit grouping: "1.234,50".
    static QString hoursText(double hours);

private:
    void appendSums(int persons, double hours);
    QString manHoursText(double hours) const;

    CWlTextColumn &m_companies;
    CWlTextColumn &m_counts;
    CWlTextColumn &m_types;
    CWlTextColumn &m_hours;
    QFont m_commentFont;
    Words m_words;

    CWlTextCell m_countCell;
    CWlTextCell m_typeCell;
    CWlTextCell m_hoursCell;
    int m_previousId = -1;
    int m_personSum = 0;
    double m_hourSum = 0;
    int m_closedPersonSum = 0;
    double m_closedHourSum = 0;
    int m_groupRows = 0;
    bool m_groupClosed = false;
    bool m_newGroup = false;
    int m_totalPersons = 0;
    double m_totalHours = 0;
};
