#pragma once

#include "diary/printing/cwltableprintout.h"

// The additional services of the reports as a table: description, company, recorded on.
class CWlPrintoutAuxiliaryServices : public CWlTablePrintout
{
    Q_OBJECT

public:
    CWlPrintoutAuxiliaryServices(QObject *parent, int entryId);

    // Selection bit 0: only the report entryId; bit 1: also the rows without company; bit 2: only the
    // companies of companyIds. False after an SQL error.
    bool read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                   const QList<int> &companyIds);
    QString recordedOnText(const QString &date) const;
};
