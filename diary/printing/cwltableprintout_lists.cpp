// Reading the list printouts' rows: each list runs a statement for its rows with an existing company and, when
// asked for, statements for the rows without one.

#include "diary/printing/cwltableprintout.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
#include "diary/document/vlxdocument.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Looked up by bare name in the result, so the first statement of each list has to select these
// columns. Their order here does not matter.
const char *const ListCompanyColumns[] = {"type", "firstname", "lastname",  "company", "street", "plz",
                                          "city", "telephone", "telefax", "mobile",  "email"};

// A missing bit counts as not chosen: with an empty selection only the rows with company are read,
// without limiting them to a report or to companies.
bool isChosen(const QBitArray &selection, int bit)
{
    return bit < selection.size() && selection.testBit(bit);
}

} // namespace

// An unknown column has index -1, for which QSqlQuery returns an invalid QVariant; text() and
// dateText() start from an empty value then.
QVariant CWlTablePrintout::ListResult::value(const QString &column) const
{
    return query.value(record.indexOf(column));
}

QString CWlTablePrintout::ListResult::text(const QString &column) const
{
    return LongText::printed(value(column).toString()).trimmed();
}

QString CWlTablePrintout::ListResult::dateText(const QString &column) const
{
    // The class name is needed because this member hides the static function of the same name. A
    // NULL date becomes an invalid QDate and so an empty text.
    return CWlTablePrintout::dateText(value(column).toDate());
}

// Adding "A" and then "B" with ", " gives "A, B". An empty part still brings its separator once
// text has content.
void CWlTablePrintout::appendPart(QString &text, const QString &separator, const QString &part)
{
    if (!text.isEmpty())
        text += separator;
    text += part;
}

// Appends the optional clauses to its own copy of the statement, which therefore has to end inside
// a WHERE condition. Each placeholder is bound under the same condition that added its clause; the
// two sets of checks must stay in step.
bool CWlTablePrintout::execListStatement(QSqlQuery &query, QString statement, const QString &reportClause,
                                         const QString &companyClause, const ListChoice &choice,
                                         const QString &className)
{
    if (choice.useDateRange)
        statement += QStringLiteral(" AND entry.inspection_date BETWEEN :fromDate AND :toDate");
    if (isChosen(choice.selection, 0))
        statement += reportClause;
    if (isChosen(choice.selection, 2))
        statement += companyClause;
    query.prepare(statement);
    if (choice.useDateRange) {
        // BETWEEN matches nothing when its lower bound is the greater one, so a range given from
        // the 20th to the 5th is bound as 5th to 20th.
        const bool swapped = choice.toDate < choice.fromDate;
        query.bindValue(QStringLiteral(":fromDate"), swapped ? choice.toDate : choice.fromDate);
        query.bindValue(QStringLiteral(":toDate"), swapped ? choice.fromDate : choice.toDate);
    }
    if (isChosen(choice.selection, 0))
        query.bindValue(QStringLiteral(":id"), entryId);
    query.exec();
    showSqlError(query.lastError(), className, QStringLiteral("read_data"), __LINE__);
    return query.lastError().type() == QSqlError::NoError;
}

// The position in the list carries meaning: the first statement is the one with company and is
// always run, the others only with selection bit 1. Rows are appended to those already present,
// and those read before an error stay in the list.
bool CWlTablePrintout::readListRows(const QString &companyTable, const QVector<ListStatement> &statements,
                                    const ListChoice &choice, const QString &className, bool checkLastError)
{
    QSqlQuery query(VLXDocument::database());
    for (int i = 0; i < statements.size() && (i == 0 || isChosen(choice.selection, 1)); ++i) {
        const ListStatement &statement = statements.at(i);
        const bool withCompany = i == 0;
        // Only the first statement gets the company clause, since the others read rows that have
        // no company to compare.
        if (!execListStatement(query, statement.text, statement.reportClause,
                               withCompany ? companyFilter(companyTable, choice.companyIds) : QString(), choice,
                               className))
            return false;
        const QSqlRecord record = query.record();
        while (query.next()) {
            // Holds references to query and record, so a row function must copy what it needs and
            // not keep the result.
            ListResult result{query, record, {}};
            if (withCompany) {
                for (const char *column : ListCompanyColumns)
                    result.company.insert(QLatin1String(column), result.text(QLatin1String(column)));
            }
            rows << statement.row(result);
        }
    }
    // next() returns false at the end of the rows as well as on an error; the last error tells the
    // two apart for the statement run last.
    if (!checkLastError)
        return true;
    showSqlError(query.lastError(), className, QStringLiteral("read_data"), __LINE__);
    return query.lastError().type() == QSqlError::NoError;
}

// Builds up to three statements and hands them to readListRows together with the functions that
// turn a result into cells. cellCount must be at least 6 here, as cells up to index 5 are written.
bool CWlTablePrintout::readProgressRows(int type, bool withFreeText, const ListChoice &choice,
                                        const QString &className, const Label &recordedOnText,
                                        const Label &dueByText)
{
    const QString progressReport = QStringLiteral(" AND entry_progress.entry_id=:id");
    const auto progressRow = [&](const ListResult &result) {
        const QString reportDate = result.dateText(QStringLiteral("inspection_date"));
        const QString ownDate = result.dateText(QStringLiteral("date"));
        TableRow row(cellCount);
        row[0] = result.text(QStringLiteral("description"));
        if (result.withCompany())
            row[1] = formatCompanyOutput1FromMap(result.company, true);
        // Cells 2 and 3 hold the dates as worded by the caller's label functions, cells 4 and 5
        // the bare date texts, which dateFromText can read back.
        row[2] = recordedOnText(reportDate);
        row[3] = dueByText(ownDate);
        row[4] = reportDate;
        row[5] = ownDate;
        return row;
    };
    // The report's own text has neither company nor due date, so cells 1, 3 and 5 stay empty. Cell
    // 4 is filled first because cell 2 is made from it.
    const auto freeTextRow = [&](const ListResult &result) {
        TableRow row(cellCount);
        row[0] = result.text(QStringLiteral("deficiencies"));
        row[4] = result.dateText(QStringLiteral("inspection_date"));
        row[2] = recordedOnText(row.at(4));
        return row;
    };

    // Joining company leaves out entries whose company is not set or no longer exists; the last
    // statement picks up exactly those, so none is lost or read twice. Descriptions that are NULL
    // or only blanks are skipped by the length test.
    QVector<ListStatement> statements{
        {QStringLiteral("SELECT entry_progress.description,entry.inspection_date,company.type,company.firstname,"
                        "company.lastname,company.company,company.street,company.plz,company.city,"
                        "company.telephone,company.telefax,company.mobile,company.email,entry_progress.date "
                        "FROM entry_progress,entry,company "
                        "ON entry.id=entry_progress.entry_id "
                        "AND company.id = entry_progress.company_id "
                        "WHERE entry_progress.type=%1 "
                        "AND LENGTH(TRIM(entry_progress.description))>0")
             .arg(type),
         progressReport, progressRow}};
    // This reads the reports themselves, so the report clause compares id directly. No type is
    // tested here, which is why the caller decides whether these texts belong to the list.
    if (withFreeText) {
        statements.append({QStringLiteral("SELECT inspection_date,deficiencies "
                                          "FROM entry "
                                          "WHERE LENGTH(TRIM(deficiencies))>0"),
                           QStringLiteral(" AND id=:id"), freeTextRow});
    }
    statements.append(
        {QStringLiteral("SELECT entry_progress.description,entry.inspection_date,entry_progress.date "
                        "FROM entry_progress,entry "
                        "ON entry.id=entry_progress.entry_id "
                        "WHERE entry_progress.type=%1 "
                        "AND (entry_progress.company_id IS NULL "
                        "OR NOT EXISTS (SELECT * FROM company where company.id=entry_progress.company_id)) "
                        "AND LENGTH(TRIM(entry_progress.description))>0")
             .arg(type),
         progressReport, progressRow});
    // The result depends only on whether the statements could be run, as the final error check is
    // switched off.
    return readListRows(QStringLiteral("entry_progress"), statements, choice, className, false);
}

// Works like readProgressRows but without free texts and due dates. cellCount must be at least 4.
bool CWlTablePrintout::readTaskRows(int type, const ListChoice &choice, const QString &className,
                                    const Label &recordedOnText)
{
    const QString taskReport = QStringLiteral(" AND entry_task.entry_id=:id");
    const auto taskRow = [&](const ListResult &result) {
        TableRow row(cellCount);
        // The bare report date goes in first, because the worded text in cell 2 is made from it.
        row[3] = result.dateText(QStringLiteral("inspection_date"));
        row[2] = recordedOnText(row.at(3));
        row[0] = result.text(QStringLiteral("description"));
        if (result.withCompany())
            row[1] = formatCompanyOutput2FromMap(result.company, false);
        return row;
    };
    // The two conditions complement each other: tasks with an existing company come first, those
    // with none or a deleted one only with selection bit 1.
    const QVector<ListStatement> statements{
        {QStringLiteral("SELECT entry_task.description,entry.inspection_date,company.type,company.firstname,"
                        "company.lastname,company.company,company.street,company.plz,company.city,"
                        "company.telephone,company.telefax,company.mobile,company.email "
                        "FROM entry_task,entry,company "
                        "ON entry.id=entry_task.entry_id "
                        "AND company.id = entry_task.company_id "
                        "WHERE entry_task.type=%1 "
                        "AND LENGTH(TRIM(entry_task.description))>0")
             .arg(type),
         taskReport, taskRow},
        {QStringLiteral("SELECT entry_task.description,entry.inspection_date "
                        "FROM entry_task,entry "
                        "ON entry.id=entry_task.entry_id "
                        "WHERE entry_task.type=%1 "
                        "AND (entry_task.company_id IS NULL "
                        "OR NOT EXISTS (SELECT * FROM company where company.id=entry_task.company_id)) "
                        "AND LENGTH(TRIM(entry_task.description))>0")
             .arg(type),
         taskReport, taskRow}};
    return readListRows(QStringLiteral("entry_task"), statements, choice, className, true);
}
