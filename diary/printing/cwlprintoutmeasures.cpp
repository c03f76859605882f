/*
 * Turns the construction measures of the database into the rows of a printable table. read_data
 * gives the inherited readListRows two SQL statements that share one row-building lambda, and the
 * lambda fills the cells with the help of the static functions descriptionText and timeText. The
 * constructor fixes the cell layout beforehand, because the lambda sizes its rows by cellCount.
 */
#include "diary/printing/cwlprintoutmeasures.h"

#include "diary/document/companyoutputformats.h"
#include "diary/printing/cwltexts.h"

CWlPrintoutMeasures::CWlPrintoutMeasures(QObject *parent, int entryId)
    : CWlTablePrintout(parent, entryId, CWlTexts::instance()->text(21))
{
    // These indexes must agree with the cells that measureRow fills in read_data: 0 description, 1
    // company, 2 and 4 date, 3 time.
    dateCell = 4;
    companyCell = 1;
    cellCount = 5;
}

bool CWlPrintoutMeasures::read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                                    const QList<int> &companyIds)
{
    const auto measureRow = [this](const ListResult &result) {
        TableRow row(cellCount);
        row[4] = result.dateText(QStringLiteral("inspection_date"));
        // Cell 2 repeats the date, so cell 4 has to be filled first.
        row[2] = row.at(4);
        row[0] = descriptionText(result.text(QStringLiteral("description")), result.text(QStringLiteral("location")),
                                 result.text(QStringLiteral("kks")));
        // The second statement below selects no company columns, so the row asks withCompany()
        // before it formats them.
        row[1] = result.withCompany() ? formatCompanyOutput1FromMap(result.company, false) : QString();
        row[3] = timeText(result.text(QStringLiteral("timefrom")), result.text(QStringLiteral("timeto")));
        return row;
    };
    // Starts with AND because both statements end inside a WHERE clause that it can extend.
    const QString measureReport = QStringLiteral(" AND entry_constructionmeasure.entry_id=:id");
    // The two statements do not overlap. A measure whose company_id finds a company comes from the
    // first; one with a NULL id, or with an id such as 7 whose company row no longer exists, comes
    // from the second. Descriptions that are NULL or only spaces fail the length test in both.
    const QVector<ListStatement> statements{
        {QStringLiteral("SELECT entry_constructionmeasure.description,entry_constructionmeasure.timefrom,"
                        "entry_constructionmeasure.timeto,entry_constructionmeasure.location,"
                        "entry_constructionmeasure.kks,entry.inspection_date,company.type,company.firstname,"
                        "company.lastname,company.company,company.street,company.plz,company.city,"
                        "company.telephone,company.telefax,company.mobile,company.email "
                        "FROM entry_constructionmeasure,entry,company "
                        "ON entry.id=entry_constructionmeasure.entry_id "
                        "AND company.id = entry_constructionmeasure.company_id "
                        "WHERE LENGTH(TRIM(entry_constructionmeasure.description))>0"),
         measureReport, measureRow},
        {QStringLiteral("SELECT entry_constructionmeasure.description,entry_constructionmeasure.timefrom,"
                        "entry_constructionmeasure.timeto,entry_constructionmeasure.location,"
                        "entry_constructionmeasure.kks,entry.inspection_date "
                        "FROM entry_constructionmeasure,entry "
                        "ON entry.id=entry_constructionmeasure.entry_id "
                        "WHERE (entry_constructionmeasure.company_id IS NULL "
                        "OR NOT EXISTS (SELECT * FROM company where "
                        "company.id=entry_constructionmeasure.company_id)) "
                        "AND LENGTH(TRIM(entry_constructionmeasure.description))>0"),
         measureReport, measureRow}};
    return readListRows(QStringLiteral("entry_constructionmeasure"), statements,
                        {selection, useDateRange, fromDate, toDate, companyIds}, QStringLiteral("CWlPrintoutMeasures"),
                        false);
}

QString CWlPrintoutMeasures::timeText(const QString &timeFrom, const QString &timeTo)
{
    QString text = formatTime(timeFrom);
    const QString end = formatTime(timeTo);
    // Without an end time the separator is left out too, so a start alone does not trail a dash.
    if (!end.isEmpty())
        appendPart(text, QStringLiteral(" - "), end);
    // The word after the times is added once for the whole range, and a measure without times
    // keeps an empty cell.
    if (!text.isEmpty())
        text += QLatin1Char(' ') + CWlTexts::instance()->text(4);
    return text;
}

QString CWlPrintoutMeasures::descriptionText(const QString &description, const QString &location, const QString &kks)
{
    QString text = description;
    // Skipping empty parts avoids blank lines: with no location, the kks text follows directly on
    // the line below the description.
    for (const QString &line : {location, kks}) {
        if (!line.isEmpty())
            appendPart(text, QStringLiteral("\n"), line);
    }
    return text;
}
