// The staffing printout's pages: one set of column widths for all reports, each report's heading and staffing
// table, and the man-hours per company.

#include "diary/report/cwlprintouttimerecording.h"

#include "diary/printing/cwltexts.h"
#include "diary/report/cwlstaffingtable.h"

#include <QPainter>

#include <algorithm>

namespace {

// These flags are used both for measuring a row in staffingRowHeight and for drawing it in
// printStaffingTable; if the two differed, the page break would be decided on a wrong height. Only
// the company column wraps at words. The hours column shares the right-aligned count flags.
const int StaffingCompanyFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
const int StaffingCountFlags = Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip;
const int StaffingTypeFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

// Wraps the cell into a column of one, the form allTextsEmpty takes.
bool cellHasText(const CWlTextCell &cell)
{
    return !CWlPrintoutReport::allTextsEmpty({cell});
}

} // namespace

// Goes through all reports before anything is printed, so that every staffing table gets the same
// column positions. The loop ends early once nextStep returns false.
void CWlPrintoutTimeRecording::measureEntries(QPainter *painter, const QBitArray &options,
                                              const QList<int> &companyIds,
                                              const QList<CWlTimeRecordingEntry> &entries, StaffingWidths &widths)
{
    for (int i = 0; i < entries.size() && nextStep(); ++i)
        measureEntry(painter, options, companyIds, entries.at(i), widths);
}

void CWlPrintoutTimeRecording::measureEntry(QPainter *painter, const QBitArray &options,
                                            const QList<int> &companyIds, const CWlTimeRecordingEntry &entry,
                                            StaffingWidths &widths)
{
    CWlTextColumn companies, counts, types, hours;
    double totalHours = 0;
    // Only the texts matter here; the returned persons and the total hours are dropped, and
    // printEntryStaffing reads them again.
    getTimeRecordingData(entry.id, companies, counts, types, hours, options, companyIds, totalHours);
    measureStaffingColumns(painter, companies, counts, types, hours, widths);
}

void CWlPrintoutTimeRecording::measureStaffingColumns(QPainter *painter, const CWlTextColumn &companies,
                                                      const CWlTextColumn &counts, const CWlTextColumn &types,
                                                      const CWlTextColumn &hours, StaffingWidths &widths)
{
    // A report without any text leaves the widths as they are.
    if (allTextsEmpty(companies) && allTextsEmpty(counts) && allTextsEmpty(types) && allTextsEmpty(hours))
        return;
    const double free = contentWidth - m_xyWidth;
    const double gaps = 2.5 * m_xyWidth;
    // The order counts, since each limit is taken from what the columns before it left over. With
    // contentWidth 1000 and m_xyWidth 10, free is 990 and gaps is 25: hours is offered 321, then
    // with hours at 150 type is offered 407, and with type at 100 count is offered 357. The
    // company column takes the remainder in print().
    widths.hours = std::max(widths.hours, columnWidth(painter, hours, int((free - gaps) / 3)));
    widths.type = std::max(widths.type, columnWidth(painter, types, int((free - widths.hours - gaps) / 2)));
    widths.count =
        std::max(widths.count, columnWidth(painter, counts, int((free - widths.type - widths.hours - gaps) / 2)));
}

void CWlPrintoutTimeRecording::printEntries(QPainter *painter, const QBitArray &options,
                                            const QList<int> &companyIds,
                                            const QList<CWlTimeRecordingEntry> &entries, const StaffingWidths &widths)
{
    if (entries.isEmpty())
        return;
    // Opens the page once for all reports; each report then continues at the m_y where the one
    // before it ended.
    firstPage(painter);
    for (int i = 0; i < entries.size() && nextStep(); ++i)
        printEntryStaffing(painter, options, companyIds, entries.at(i), widths);
}

// Prints one report as heading and table. The height of the first table row is worked out
// beforehand, so that the heading can move to the next page together with it instead of standing
// alone at the bottom.
void CWlPrintoutTimeRecording::printEntryStaffing(QPainter *painter, const QBitArray &options,
                                                  const QList<int> &companyIds, const CWlTimeRecordingEntry &entry,
                                                  const StaffingWidths &widths)
{
    CWlTextColumn companies, counts, types, hours;
    double totalHours = 0;
    const int totalPersons =
        getTimeRecordingData(entry.id, companies, counts, types, hours, options, companyIds, totalHours);
    const bool empty =
        allTextsEmpty(companies) && allTextsEmpty(counts) && allTextsEmpty(types) && allTextsEmpty(hours);
    if (empty && !displayEmptyCategories)
        return;

    // Copies of the first row only, because lining up changes the cells and printStaffingTable
    // lines up the whole columns itself. value(0) gives an empty cell where a column has no rows.
    CWlTextColumn firstCounts{counts.value(0)};
    CWlTextColumn firstTypes{types.value(0)};
    CWlTextColumn firstHours{hours.value(0)};
    lineUpStaffing(painter, widths.type, firstCounts, firstTypes, firstHours);
    const int firstRowHeight =
        staffingRowHeight(painter, widths, companies.value(0), firstCounts.at(0), firstTypes.at(0), firstHours.at(0));

    // The heading borrows normalFont, made bold and one point larger. The first row had to be
    // measured before this, and the font must be set back before the table is printed, or its rows
    // would come out in the heading's style and each further report would grow by another point.
    normalFont.setBold(true);
    normalFont.setPointSize(normalFont.pointSize() + 1);
    // The two line breaks keep blank space above the heading and count towards its measured
    // height. Totals of 0 are left out.
    CWlTextCell heading{CWlTextItem(QStringLiteral("\n\n") + printText(51, entry.dateText))};
    if (totalPersons > 0)
        heading << CWlTextItem(printText(8, QString::number(totalPersons)), m_smallFont);
    if (totalHours > 0)
        heading << CWlTextItem(printText(49, CWlStaffingTable::hoursText(totalHours)), m_smallFont);
    printEntryHeading(painter, heading, firstRowHeight);
    normalFont.setBold(false);
    normalFont.setPointSize(normalFont.pointSize() - 1);

    printStaffingTable(painter, companies, counts, types, hours, widths);
}

void CWlPrintoutTimeRecording::printEntryHeading(QPainter *painter, const CWlTextCell &heading, int firstRowHeight)
{
    const int height = blockRect(painter, normalFont, contentWidth, heading).height();
    // Asks for the heading, the gap below it and the start of the first row together. The gap is
    // the same m_lineHeight - 1 by which m_y advances below: a heading 60 high with a line height
    // of 15 moves m_y by 74.
    if (paragraphOverflows(m_y, height + m_lineHeight - 1 + roomToStart(firstRowHeight)))
        nextPage(painter);
    printBlock(painter, normalFont, QPoint(marginLeft, m_y), contentWidth, heading, -1, WrapFlags);
    m_y = m_y + height + m_lineHeight - 1;
}

int CWlPrintoutTimeRecording::staffingRowHeight(QPainter *painter, const StaffingWidths &widths,
                                                const CWlTextCell &company, const CWlTextCell &count,
                                                const CWlTextCell &type, const CWlTextCell &hour)
{
    const auto measured = [&](int width, const CWlTextCell &cell, int flags) {
        return blockRectByLines(painter, normalFont, width, cell, flags).height();
    };
    // The tallest cell decides. The widths must be final, since a narrower company column wraps
    // into more lines.
    return std::max({measured(widths.company, company, StaffingCompanyFlags),
                     measured(widths.count, count, StaffingCountFlags), measured(widths.type, type, StaffingTypeFlags),
                     measured(widths.hours, hour, StaffingCountFlags)});
}

void CWlPrintoutTimeRecording::printStaffingTable(QPainter *painter, const CWlTextColumn &companies,
                                                  const CWlTextColumn &counts, const CWlTextColumn &types,
                                                  const CWlTextColumn &hours, const StaffingWidths &widths)
{
    if (allTextsEmpty(companies) && allTextsEmpty(counts) && allTextsEmpty(types) && allTextsEmpty(hours)
        && !displayEmptyCategories)
        return;
    // The columns can differ in length: without any record the table adds no company cell but one
    // empty cell to each of the others. value(i) fills the missing ones with empty cells.
    const int rows = std::max({companies.size(), counts.size(), types.size(), hours.size()});
    // Gaps of 1, 0.5 and 1 times m_xyWidth separate the columns, the 2.5 that print() took off the
    // company width. With widths 685, 30, 100 and 150 and m_xyWidth 10, x2 is x1 + 695, x3 is x1 +
    // 730 and x4 is x1 + 840, so the table ends at x1 + 990.
    const int x1 = marginLeft + m_titleColumnWidth + m_xyWidth;
    const int x2 = x1 + widths.company + m_xyWidth;
    const int x3 = int(x2 + widths.count + 0.5 * m_xyWidth);
    const int x4 = x3 + widths.type + m_xyWidth;
    m_columnLineTop = m_columnLineBottom = m_y;
    // The sum rules fall into the empty line above the sums, measured in the heading's font.
    const double rule = 1.5 * singleLineTextRect(painter, QStringLiteral("Xy")).height();

    CWlTextColumn linedCounts = counts;
    CWlTextColumn linedTypes = types;
    CWlTextColumn linedHours = hours;
    // Works on copies because the caller's columns are const, and on whole columns so that every
    // row below is measured and drawn from lined-up cells.
    lineUpStaffing(painter, widths.type, linedCounts, linedTypes, linedHours);
    for (int i = 0; i < rows; ++i) {
        const CWlTextCell company = companies.value(i);
        const CWlTextCell count = linedCounts.value(i);
        const CWlTextCell type = linedTypes.value(i);
        const CWlTextCell hour = linedHours.value(i);
        if (paragraphOverflows(m_y, roomToStart(staffingRowHeight(painter, widths, company, count, type, hour)))) {
            nextPage(painter);
            // The vertical lines start anew at the top of the new page; with the old top they
            // would be drawn from a position that belonged to the page before.
            m_columnLineTop = m_columnLineBottom = m_y;
        }

        const int top = m_y;
        const QVector<int> ends = printCellsTogether(painter, normalFont,
                                                     {{x1, widths.company, StaffingCompanyFlags, company},
                                                      {x2, widths.count, StaffingCountFlags, count},
                                                      {x3, widths.type, StaffingTypeFlags, type},
                                                      {x4, widths.hours, StaffingCountFlags, hour}},
                                                     top);
        const int companyBottom = ends.at(0);
        const int countBottom = ends.at(1);
        const int typeBottom = ends.at(2);
        const int hoursBottom = ends.at(3);

        if (m_drawing) {
            clipToPage(painter);
            const bool countText = cellHasText(count);
            if ((countText && countBottom - top > rule)
                || (countText && cellHasText(type) && typeBottom - top > rule)) {
                const int y = int(countBottom - rule);
                painter->drawLine(x2 + 5, y, x3 + widths.type - 5, y);
            }
            if (cellHasText(hour) && hoursBottom - top > rule) {
                const int y = int(hoursBottom - rule);
                painter->drawLine(x4 + 5, y, x4 + widths.hours - 5, y);
            }
        }

        // The row ends at its lowest cell, so that the next row cannot run into a longer
        // neighbouring column.
        m_y = std::max({companyBottom, countBottom, typeBottom, hoursBottom});
        m_columnLineBottom = m_y;
        if (m_drawing) {
            clipToPage(painter);
            // Lies half a line below the row, inside the full line by which m_y advances next, and
            // ends at the right edge of the hours column.
            painter->drawLine(x1, m_y + m_halfLineHeight, x1 + contentWidth - m_xyWidth - 1, m_y + m_halfLineHeight);
        }
        m_y += m_lineHeight;
        if (m_drawing) {
            clipToPage(painter);
            // Drawn again after each row, from the top of the table on this page down to the row's
            // closing rule, so the lines are complete wherever a page break follows. Count and
            // type get no line between them, as they read as one entry.
            for (int x : {x2 - m_halfXyWidth, x4 - m_halfXyWidth})
                painter->drawLine(x, m_columnLineTop, x, m_columnLineBottom + m_halfLineHeight);
        }
    }
}

void CWlPrintoutTimeRecording::printCompanyList(QPainter *painter, const QBitArray &options, bool dateRange,
                                                QDate from, QDate to, const QList<int> &companyIds)
{
    QList<CWlCompanyHours> records;
    getTimeRecordingCompanyData(options, dateRange, from, to, companyIds, records);
    // Set before nextPage, so that the new page already carries the title of the company list.
    title = CWlTexts::instance()->text(52);
    nextPage(painter);

    const CWlTexts *texts = CWlTexts::instance();
    CWlTextColumn companies, periods, hours;
    for (const CWlCompanyHours &record : qAsConst(records)) {
        // A null company id was read as 0, so rows without a company appear under text 56; hours
        // of 0 are replaced by text 57 instead of a number. Each record adds one cell to all three
        // columns, which keeps them parallel.
        companies << CWlTextCell{CWlTextItem(record.companyId != 0 ? record.company : texts->text(56))};
        periods << CWlTextCell{CWlTextItem(periodText(record.firstDate, record.lastDate))};
        hours << CWlTextCell{CWlTextItem(record.hours != 0.0 ? printText(55, CWlStaffingTable::hoursText(record.hours))
                                                             : texts->text(57))};
    }
    printCompanyTable(painter, companies, periods, hours);
}
