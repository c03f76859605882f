#include "diary/printing/cwlprintoutdelays.h"

#include "diary/printing/cwltexts.h"

CWlPrintoutDelays::CWlPrintoutDelays(QObject *parent, int entryId)
    : CWlTablePrintout(parent, entryId, CWlTexts::instance()->text(11))
{
    dateCell = 4;
    companyCell = 1;
    cellCount = 6;
}

bool CWlPrintoutDelays::read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                                  const QList<int> &companyIds)
{
    return readProgressRows(1, false, {selection, useDateRange, fromDate, toDate, companyIds},
                            QStringLiteral("CWlPrintoutDelays"),
                            [this](const QString &date) { return recordedOnText(date); },
                            [this](const QString &date) { return dueByText(date); });
}

QString CWlPrintoutDelays::recordedOnText(const QString &date) const
{
    return date.isEmpty() ? QString() : tr("Erfasst am: ") + date;
}

QString CWlPrintoutDelays::dueByText(const QString &date) const
{
    return date.isEmpty() ? QString() : tr("Aufarbeitung bis: ") + date;
}
