#pragma once

#include "diary/printing/cwltableprintout.h"

// The delays of the reports as a table: text, company, recorded on, to be made up by.
class CWlPrintoutDelays : public CWlTablePrintout
{
    Q_OBJECT

public:
    CWlPrintoutDelays(QObject *parent, int entryId);

    // Selection bit 0: only the report entryId; bit 1: also the rows without company; bit 2: only the
    // companies of companyIds. False after an SQL error.
    bool read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                   const QList<int> &companyIds);
    QString recordedOnText(const QString &date) const;
    QString dueByText(const QString &date) const;
};
