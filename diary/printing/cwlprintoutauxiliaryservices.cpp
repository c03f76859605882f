#include "diary/printing/cwlprintoutauxiliaryservices.h"

#include "diary/printing/cwltexts.h"

CWlPrintoutAuxiliaryServices::CWlPrintoutAuxiliaryServices(QObject *parent, int entryId)
    : CWlTablePrintout(parent, entryId, CWlTexts::instance()->text(19))
{
    dateCell = 3;
    companyCell = 1;
    cellCount = 4;
}

bool CWlPrintoutAuxiliaryServices::read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                       const QList<int> &companyIds)
{
    return readTaskRows(2, {selection, useDateRange, fromDate, toDate, companyIds},
                        QStringLiteral("CWlPrintoutAuxiliaryServices"),
                        [this](const QString &date) { return recordedOnText(date); });
}

QString CWlPrintoutAuxiliaryServices::recordedOnText(const QString &date) const
{
    return date.isEmpty() ? QString() : tr("Erfasst am: ") + date;
}
