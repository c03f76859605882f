#include "diary/printing/cwlprintoutdirectives.h"

#include "diary/printing/cwltexts.h"

CWlPrintoutDirectives::CWlPrintoutDirectives(QObject *parent, int entryId)
    : CWlTablePrintout(parent, entryId, CWlTexts::instance()->text(18))
{
    dateCell = 3;
    companyCell = 1;
    cellCount = 4;
}

bool CWlPrintoutDirectives::read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                       const QList<int> &companyIds)
{
    return readTaskRows(1, {selection, useDateRange, fromDate, toDate, companyIds},
                        QStringLiteral("CWlPrintoutDirectives"),
                        [this](const QString &date) { return recordedOnText(date); });
}

QString CWlPrintoutDirectives::recordedOnText(const QString &date) const
{
    return date.isEmpty() ? QString() : tr("Erfasst am: ") + date;
}
