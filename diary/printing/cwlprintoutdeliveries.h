#pragma once

#include "diary/printing/cwltableprintout.h"

// The plans and documents handed over, as a table: number with index and document, planned date, handed over
// to, handed over on.
class CWlPrintoutDeliveries : public CWlTablePrintout
{
    Q_OBJECT

public:
    CWlPrintoutDeliveries(QObject *parent, int entryId);

    // Selection bit 0: only the report entryId; bit 1: also the rows without company; bit 2: only the
    // companies of companyIds. False after an SQL error.
    bool read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                   const QList<int> &companyIds);
    QString handedOverOnText(const QString &date) const;
    QString plannedDateText(const QString &date) const;

    // Number, blank and index, the document's line below them.
    static QString deliveryText(const QString &number, const QString &index, const QString &document);
    // Handed over to the company (also when its text is empty), the comment below; without company the comment.
    static QString handOverText(bool withCompany, const QString &companyText, const QString &comment);
};
