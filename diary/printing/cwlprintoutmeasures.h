#pragma once

#include "diary/printing/cwltableprintout.h"

// The important construction measures of the reports as a table: description, company, date, working time.
class CWlPrintoutMeasures : public CWlTablePrintout
{
    Q_OBJECT

public:
    CWlPrintoutMeasures(QObject *parent, int entryId);

    // Selection bit 0: only the report entryId; bit 1: also the rows without company; bit 2: only the
    // companies of companyIds. False after an SQL error.
    bool read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                   const QList<int> &companyIds);

    // "hh:mm - hh:mm Uhr" of the stored start and end times that are set; empty when neither is.
    static QString timeText(const QString &timeFrom, const QString &timeTo);
    // The description, then location and kks text each on a line of its own when set.
    static QString descriptionText(const QString &description, const QString &location, const QString &kks);
};
