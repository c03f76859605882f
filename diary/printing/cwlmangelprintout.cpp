/*
 * Sets up the defects table for the inherited table printout and passes the row filter on to
 * readProgressRows, together with two callbacks that put a label before each of the two dates.
 */
#include "diary/printing/cwlmangelprintout.h"

#include "diary/printing/cwltexts.h"

CWlMangelPrintout::CWlMangelPrintout(QObject *parent, int entryId)
    : CWlTablePrintout(parent, entryId, CWlTexts::instance()->text(14))
{
    dateCell = 4;
    companyCell = 1;
    cellCount = 6;
}

bool CWlMangelPrintout::read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                                  const QList<int> &companyIds)
{
    return readProgressRows(4, true, {selection, useDateRange, fromDate, toDate, companyIds},
                            QStringLiteral("CWlMangelPrintout"),
                            [this](const QString &date) { return recordedOnText(date); },
                            [this](const QString &date) { return dueByText(date); });
}

// An empty date gives an empty text, so the label never stands alone; dueByText() does the same.
QString CWlMangelPrintout::recordedOnText(const QString &date) const
{
    return date.isEmpty() ? QString() : tr("Erfasst am: ") + date;
}

QString CWlMangelPrintout::dueByText(const QString &date) const
{
    return date.isEmpty() ? QString() : tr("Beseitigung bis: ") + date;
}
