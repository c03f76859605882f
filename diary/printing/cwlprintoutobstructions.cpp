/*
 * Supplies the cell layout and the date wording for a table whose rows the inherited
 * readProgressRows reads, calling back into recordedOnText and dueByText.
 */
#include "diary/printing/cwlprintoutobstructions.h"

#include "diary/printing/cwltexts.h"

CWlPrintoutObstructions::CWlPrintoutObstructions(QObject *parent, int entryId)
    : CWlTablePrintout(parent, entryId, CWlTexts::instance()->text(12))
{
    dateCell = 4;
    companyCell = 1;
    cellCount = 6;
}

bool CWlPrintoutObstructions::read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                                        const QList<int> &companyIds)
{
    // The two lambdas capture this, so they may be called only while this object exists.
    return readProgressRows(2, false, {selection, useDateRange, fromDate, toDate, companyIds},
                            QStringLiteral("CWlPrintoutObstructions"),
                            [this](const QString &date) { return recordedOnText(date); },
                            [this](const QString &date) { return dueByText(date); });
}

QString CWlPrintoutObstructions::recordedOnText(const QString &date) const
{
    // An empty date gives an empty text, so the label never stands without a date.
    return date.isEmpty() ? QString() : tr("Erfasst am: ") + date;
}

QString CWlPrintoutObstructions::dueByText(const QString &date) const
{
    return date.isEmpty() ? QString() : tr("Beseitigung bis: ") + date;
}
