#pragma once

#include "diary/printing/cwltableprintout.h"

// The defects of the reports as a table: text, company, recorded on, to be removed by.
class CWlMangelPrintout : public CWlTablePrintout
{
    Q_OBJECT

public:
    CWlMangelPrintout(QObject *parent, int entryId);

    // Selection bit 0: only the report entryId; bit 1: also the rows without company and the reports' free-text
    // defects; bit 2: only the companies of companyIds. False after an SQL error.
    bool read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                   const QList<int> &companyIds);
    QString recordedOnText(const QString &date) const;
    QString dueByText(const QString &date) const;
};
