// What the list printouts over many reports share: the job, the titled page frame, the report range, the
// company filter and the company table.

#include "diary/report/cwlprintoutreport.h"

#include "diary/printing/cwltexts.h"

#include <QLocale>
#include <QPainter>
#include <QSqlQuery>

#include <algorithm>

// Runs a list printout as one job in two passes over the same page code. The caller's measure sets
// the column widths, then pass runs once with m_drawing false to count the pages and once with it
// true to print them. Inside pass the titled page functions put the title on each page, and
// printCompanyTable places rows at m_y and breaks pages. The column helpers wrap in the same way
// for widths and heights, so both passes break at the same places. The remaining functions build
// the conditions and bound values for the list queries.
int CWlPrintoutReport::printListJob(bool pdf, const QString &fileName,
                                    const std::function<void(QPainter *)> &measure,
                                    const std::function<void(QPainter *)> &pass)
{
    if (!begin(pdf ? PdfOutput : PrinterOutput, fileName, true))
        return 0;
    QPainter painter;
    if (!openPainter(painter)) {
        finish();
        return 0;
    }
    // Comes before measure, because the column widths depend on the fonts and content width of
    // this painter.
    prepareReportLayout(&painter);
    m_titleColumnWidth = 0;
    measure(&painter);
    // The counting pass has to take the same page breaks as the drawing pass. pageCount is set
    // from it before the first page is drawn.
    m_drawing = false;
    pass(&painter);
    // A list without entries is a page with the project's head and the list's title, as any other.
    pageCount = qMax(currentPage, 1);
    currentPage = 0;
    m_drawing = true;
    pass(&painter);
    // Reached when pass started no page, so an empty list still gives the one page that pageCount
    // was raised to. A job stopped by the user gets no such page.
    if (currentPage == 0 && !stoppedByUser())
        titledFirstPage(&painter);
    // The last page's footer: each page before it gets its own at the break that ends it.
    if (currentPage > 0)
        printFooter(&painter);
    painter.end();
    finish();
    // A job the user stopped also returns 1; 0 means that the output or the painter could not be
    // opened.
    return 1;
}

void CWlPrintoutReport::titledFirstPage(QPainter *painter)
{
    startPage(painter, true, &CWlPrintoutReport::titledPageHead);
}

void CWlPrintoutReport::titledNextPage(QPainter *painter)
{
    startPage(painter, false, &CWlPrintoutReport::titledPageHead);
}

void CWlPrintoutReport::titledPageHead(QPainter *painter, int y)
{
    painter->setFont(titleFont);
    QRect rect = singleLineTextRect(painter, title);
    rect.moveTo(marginLeft, y);
    // The title is measured in both passes and drawn in the second, so m_headHeight and the page
    // breaks that depend on it agree.
    if (m_drawing)
        drawSingleLineText(painter, rect, title);
    m_headHeight = rect.height() + m_halfLineHeight;
}

int CWlPrintoutReport::columnWidth(QPainter *painter, const CWlTextColumn &cells, int cap)
{
    int widest = 0;
    for (const CWlTextCell &cell : cells)
        widest = std::max(widest, blockRect(painter, normalFont, cap, cell).width());
    // A block may come back wider than the cap it was measured with, so the result is limited once
    // more.
    return std::min(widest, cap);
}

namespace {

// The cell's items in their lines at width, in the item's font or else in font; what fn is given: the line and
// its height.
template <typename Line>
void forEachWrappedLine(QPainter *painter, const QFont &font, const CWlTextCell &cell, int width, Line fn)
{
    for (const CWlTextItem &item : cell) {
        // The font is set before anything is measured and stays set while fn runs.
        // wrappedColumnWidth relies on this when it measures a line inside fn.
        painter->setFont(item.hasFont() ? item.font() : font);
        const int height = CWlPrintout::wrappedLineHeight(painter);
        for (const QString &line : CWlPrintout::wrappedLines(painter, item.text(), width))
            fn(line, height);
    }
}

} // namespace

int CWlPrintoutReport::wrappedColumnWidth(QPainter *painter, const CWlTextColumn &cells, int cap)
{
    int widest = 0;
    for (const CWlTextCell &cell : cells) {
        forEachWrappedLine(painter, normalFont, cell, cap, [&](const QString &line, int) {
            widest = std::max(widest, singleLineTextRect(painter, line).width());
        });
    }
    return std::min(widest, cap);
}

// Adds up the line heights item by item, so items in different fonts count with their own height.
// A cell without items has height 0.
int CWlPrintoutReport::wrappedCellHeight(QPainter *painter, const CWlTextCell &cell, int width)
{
    int height = 0;
    forEachWrappedLine(painter, normalFont, cell, width, [&height](const QString &, int lineHeight) {
        height += lineHeight;
    });
    return height;
}

// Writes the line breaks for this width into the text itself. The width must be the one the cell
// is later measured and printed with, or the lines would break a second time.
CWlTextCell CWlPrintoutReport::cellInWrappedLines(QPainter *painter, const CWlTextCell &cell, int width)
{
    CWlTextCell lines;
    for (const CWlTextItem &item : cell) {
        painter->setFont(item.hasFont() ? item.font() : normalFont);
        lines << item.withText(wrappedLines(painter, item.text(), width).join(QLatin1Char('\n')));
    }
    return lines;
}

void CWlPrintoutReport::printCompanyTable(QPainter *painter, const CWlTextColumn &companies,
                                          const CWlTextColumn &periods, const CWlTextColumn &times)
{
    const int rows = std::max({companies.size(), periods.size(), times.size()});
    if (rows == 0 || (allTextsEmpty(companies) && allTextsEmpty(periods) && allTextsEmpty(times)))
        return;

    // Each cap depends on the widths already found, so the order matters. With a content width of
    // 1000 and a gap of 20, w1 is at most 480. If it takes all of that, w2 is at most 260 and w3
    // at most 1000 - 480 - 260 - 40 = 220, and the three columns with two gaps fill the 1000
    // exactly.
    const int w1 = wrappedColumnWidth(painter, companies, int((contentWidth - 2.0 * m_xyWidth) / 2));
    const int w2 = wrappedColumnWidth(painter, periods, (contentWidth - w1) / 2);
    const int w3 = wrappedColumnWidth(painter, times, contentWidth - w1 - w2 - 2 * m_xyWidth);
    const int x1 = marginLeft;
    const int x2 = x1 + w1 + m_xyWidth;
    const int x3 = x2 + w2 + m_xyWidth;
    const int left = Qt::AlignLeft | Qt::AlignTop;
    const int right = Qt::AlignRight | Qt::AlignTop;

    // The table starts on a page of its own. A row starts where it fits, or its first line where it is taller
    // than a page, and goes on over the next pages with its cells together.
    for (int i = 0; i < rows && !stoppedByUser(); ++i) {
        // The columns may differ in length; value(i) gives an empty cell past the end of the
        // shorter ones.
        const QVector<SideCell> row{{x1, w1, left, cellInWrappedLines(painter, companies.value(i), w1)},
                                    {x2, w2, right, cellInWrappedLines(painter, periods.value(i), w2)},
                                    {x3, w3, right, cellInWrappedLines(painter, times.value(i), w3)}};
        int height = 0;
        for (const SideCell &cell : row)
            height = std::max(height, wrappedCellHeight(painter, cell.cell, cell.width));
        if (paragraphOverflows(m_y, roomToStart(height)))
            breakPage(painter);
        const QVector<int> ends = printCellsTogether(painter, normalFont, row, m_y);
        // The next row starts one line below the lowest end of the three cells, so the tallest
        // cell decides.
        m_y = std::max(m_y, *std::max_element(ends.cbegin(), ends.cend())) + m_lineHeight;
    }
}

// A single day uses text 53 with one date, a real range text 54 with both. The dates are in the
// short format of the default locale.
QString CWlPrintoutReport::periodText(const QDate &first, const QDate &last)
{
    const QLocale locale;
    const QString firstText = locale.toString(first, QLocale::ShortFormat);
    if (first == last)
        return CWlTexts::instance()->text(53).replace(QLatin1String("%2"), firstText);
    return CWlTexts::instance()
        ->text(54)
        .replace(QLatin1String("%2"), firstText)
        .replace(QLatin1String("%3"), locale.toString(last, QLocale::ShortFormat));
}

QString CWlPrintoutReport::companyFilter(const QString &prefix, const QString &table, const QList<int> &companyIds)
{
    QStringList ids;
    for (int id : companyIds)
        ids << QString::number(id);
    // No ids means no filter: the prefix is left out too, so the result can be appended to a query
    // as it is. With prefix " AND ", table "entry" and ids 3 and 7 it is " AND entry.company_id IN
    // (3,7)".
    if (ids.isEmpty())
        return QString();
    return prefix + table + QStringLiteral(".company_id IN (%1)").arg(ids.join(QLatin1Char(',')));
}

// The current entry takes precedence over a date range. With neither, the condition and the values
// stay empty. currentParameter must be the placeholder that currentCondition uses.
CWlPrintoutReport::ReportRange CWlPrintoutReport::reportRange(bool currentOnly, const QString &currentCondition,
                                                              const QString &currentParameter, int entryId,
                                                              bool dateRange, QDate from, QDate to)
{
    ReportRange range;
    if (currentOnly) {
        range.condition = currentCondition;
        range.values.insert(currentParameter, entryId);
    } else if (dateRange) {
        // BETWEEN matches nothing when its lower bound is the later date, so dates given in
        // reverse are exchanged. Both end days belong to the range.
        if (to < from)
            std::swap(from, to);
        range.condition = QStringLiteral("entry.inspection_date BETWEEN :fromDate AND :toDate");
        // A QDate binds as its ISO text, as the column stores it.
        range.values.insert(QStringLiteral(":fromDate"), from);
        range.values.insert(QStringLiteral(":toDate"), to);
    }
    return range;
}

// The keys of values are the placeholder names with their colon. After false, the error can be
// read from the query, which the caller owns.
bool CWlPrintoutReport::execBound(QSqlQuery &query, const QString &sql, const QVariantMap &values)
{
    if (!query.prepare(sql))
        return false;
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        query.bindValue(value.key(), value.value());
    return query.exec();
}
