// The equipment section: machines with their company, times on site and standstill, and the day's sums.

#include "diary/report/cwlprintoutreport.h"

#include "diary/document/companyoutputformats.h"
#include "diary/printing/cwltexts.h"

#include <cstdlib>

// Turns the equipment rows of a report into three parallel columns for machine, times and remarks,
// and adds their minutes to the caller's sums. readCompanyLinkedRows takes the statement and a
// lambda that returns one cell per column for a row, and durationText writes the minutes as hours.
// The minus sign is kept apart from the digits because -5 / 60 is 0 and would lose it: 95 gives
// 1:35 and -5 gives -0:05.
QString CWlPrintoutReport::durationText(int minutes)
{
    const int magnitude = std::abs(minutes);
    const QString pattern = minutes < 0 ? QStringLiteral("-%1:%2") : QStringLiteral("%1:%2");
    return pattern.arg(magnitude / 60).arg(magnitude % 60, 2, 10, QLatin1Char('0')) + QLatin1Char(' ')
           + tr("Stunden");
}

void CWlPrintoutReport::get_equipment(int entryId, CWlTextColumn &column1, CWlTextColumn &column2,
                                      CWlTextColumn &column3, int &operatingSum, int &downtimeSum)
{
    // These values index the row, so their order must stay that of the column list passed to
    // companyLinkedSql.
    enum { Equipment, Zone, EntryTime, ExitTime, Operating, Downtime, Reasons, Comment };
    static const CompanyLinkedSql sql = companyLinkedSql(
        QStringLiteral("entry_equipment"),
        {QStringLiteral("equipment"), QStringLiteral("operating_zone"), QStringLiteral("entry_time"),
         QStringLiteral("exit_time"), QStringLiteral("operating_time"), QStringLiteral("downtime"),
         QStringLiteral("downtime_reasons"), QStringLiteral("comment")});
    readCompanyLinkedRows(
        sql, entryId, {}, "get_equipment", "get_equipment",
        [this, &operatingSum, &downtimeSum](const LinkedRow &row) {
            const CWlTexts *texts = CWlTexts::instance();
            const int operating = row.values.at(Operating).toInt();
            const int downtime = row.values.at(Downtime).toInt();
            // The sums are added to and never reset here, so their starting value is the caller's.
            operatingSum += operating;
            downtimeSum += downtime;

            CWlTextCell machine{CWlTextItem(row.text(Equipment), m_boldFont)};
            if (row.company)
                machine << CWlTextItem(formatCompanyOutput1FromMap(*row.company, true));
            if (!row.text(Zone).isEmpty())
                machine << CWlTextItem(row.text(Zone), m_smallFont);

            CWlTextCell times;
            QString onSite;
            const QString arrival = timeText(row.text(EntryTime));
            if (!arrival.isEmpty())
                onSite = printText(59, arrival);
            // The blanks follow an arrival only, so a departure that stands alone starts without
            // them.
            if (!onSite.isEmpty())
                onSite += QStringLiteral("  ");
            const QString departure = timeText(row.text(ExitTime));
            if (!departure.isEmpty())
                onSite += printText(60, departure);
            if (!onSite.isEmpty())
                times << CWlTextItem(onSite);
            if (downtime != 0)
                times << CWlTextItem(texts->text(61) + durationText(downtime));
            if (operating != 0)
                times << CWlTextItem(texts->text(62) + durationText(operating));
            // The difference is left out without operating time or when it would be 0. With 480
            // minutes operating and 90 standing still, 390 remain, printed as 6:30.
            if (operating > 0 && operating != downtime)
                times << CWlTextItem(texts->text(66) + durationText(operating - downtime));

            CWlTextCell reasons;
            if (!row.text(Reasons).isEmpty())
                reasons << CWlTextItem(printText(63, row.text(Reasons)));
            if (!row.text(Comment).isEmpty())
                reasons << CWlTextItem(texts->text(67) + row.text(Comment));
            return QList<CWlTextCell>{machine, times, reasons};
        },
        {&column1, &column2, &column3});
}
