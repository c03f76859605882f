#include "diary/printing/cwlprintoutdeliveries.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/helpers.h"
#include "diary/printing/cwltexts.h"

CWlPrintoutDeliveries::CWlPrintoutDeliveries(QObject *parent, int entryId)
    : CWlTablePrintout(parent, entryId, CWlTexts::instance()->text(32))
{
    dateCell = 4;
    companyCell = 2;
    cellCount = 6;
}

bool CWlPrintoutDeliveries::read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                                      const QList<int> &companyIds)
{
    const auto deliveryRow = [this](const ListResult &result) {
        TableRow row(cellCount);
        row[4] = result.dateText(QStringLiteral("inspection_date"));
        row[3] = handedOverOnText(row.at(4));
        row[0] = deliveryText(result.text(QStringLiteral("deliverynumber")),
                              result.text(QStringLiteral("deliveryindex")), result.text(QStringLiteral("document")));
        row[5] = result.dateText(QStringLiteral("deliverydate"));
        row[1] = plannedDateText(row.at(5));
        const QString company = result.withCompany() ? formatCompanyOutput2FromMap(result.company, false) : QString();
        row[2] = handOverText(result.withCompany(), company, result.text(QStringLiteral("comment")));
        return row;
    };
    const QString deliveryReport = QStringLiteral(" AND entry_scheduleddelivery.entry_id=:id");
    const QVector<ListStatement> statements{
        {QStringLiteral("SELECT entry_scheduleddelivery.deliverynumber,entry_scheduleddelivery.deliveryindex,"
                        "entry_scheduleddelivery.deliverydate,entry_scheduleddelivery.comment,"
                        "entry_scheduleddelivery.document,entry.inspection_date,company.type,company.firstname,"
                        "company.lastname,company.company,company.street,company.plz,company.city,"
                        "company.telephone,company.telefax,company.mobile,company.email "
                        "FROM entry_scheduleddelivery,entry,company "
                        "ON entry.id=entry_scheduleddelivery.entry_id "
                        "WHERE company.id = entry_scheduleddelivery.company_id"),
         deliveryReport, deliveryRow},
        {QStringLiteral("SELECT entry_scheduleddelivery.deliverynumber,entry_scheduleddelivery.deliveryindex,"
                        "entry_scheduleddelivery.deliverydate,entry_scheduleddelivery.comment,"
                        "entry_scheduleddelivery.document,entry.inspection_date "
                        "FROM entry_scheduleddelivery,entry "
                        "ON entry.id=entry_scheduleddelivery.entry_id "
                        "WHERE (entry_scheduleddelivery.company_id IS NULL "
                        "OR NOT EXISTS (SELECT * FROM company where company.id=entry_scheduleddelivery.company_id))"),
         deliveryReport, deliveryRow}};
    return readListRows(QStringLiteral("entry_scheduleddelivery"), statements,
                        {selection, useDateRange, fromDate, toDate, companyIds}, QStringLiteral("CWlPrintoutDeliveries"),
                        true);
}

QString CWlPrintoutDeliveries::handedOverOnText(const QString &date) const
{
    return date.isEmpty() ? QString() : tr("Übergeben am: ") + date;
}

QString CWlPrintoutDeliveries::plannedDateText(const QString &date) const
{
    return date.isEmpty() ? QString() : tr("Plandatum: ") + date;
}

QString CWlPrintoutDeliveries::deliveryText(const QString &number, const QString &index, const QString &document)
{
    QString text = number;
    if (!index.isEmpty())
        appendPart(text, QStringLiteral(" "), index);
    if (!document.isEmpty())
        appendPart(text, QStringLiteral("\n"), CWlTexts::instance()->text(45).arg(attachmentDisplayName(document)));
    return text;
}

QString CWlPrintoutDeliveries::handOverText(bool withCompany, const QString &companyText, const QString &comment)
{
    if (!withCompany)
        return comment;
    QString text = CWlTexts::instance()->text(33).arg(companyText);
    if (!comment.isEmpty())
        appendPart(text, QStringLiteral("\n"), comment);
    return text;
}
