// Rows of the section tables: whether a row can start on the page, where it breaks so that no single line stands
// alone at the top of a page, and its cells printed side by side.

#include "diary/report/cwlprintoutreport.h"

#include <QPainter>

#include <algorithm>

namespace {

// A paragraph this long is not moved to the next page to keep a lone line company.
const int LongParagraphLines = 12;

// The height helpers below get a painter but no font, so this has to run before a paragraph is
// measured or drawn. cellFont serves for items that carry no font of their own.
void setItemFont(QPainter *painter, const QFont &cellFont, const CWlTextItem &item)
{
    painter->setFont(item.hasFont() ? item.font() : cellFont);
}

// The floor of 1 is needed because callers divide paragraph heights by this value to count lines.
int rowLineHeight(CWlTextMeasures &measures, QPainter *painter)
{
    return qMax(1, measures.lineHeight(painter));
}

// Uses the same flags that layOutRow draws with, so that the height reserved is the height the
// text takes.
int rowParagraphHeight(CWlTextMeasures &measures, QPainter *painter, int width, const QString &paragraph)
{
    return measures.rect(painter, width, paragraph, CWlPrintoutReport::WrapFlags).height();
}

} // namespace

// What one column came to in a measuring run of layOutRow. With paragraphs of 3, 4 and 1 lines and
// a page turn before the last, total is 8, pageLines 1, lastPageStart 7, sinceBreak 1, and
// earlierParagraphs gives 3 and 4.
struct CWlPrintoutReport::ColumnRecord {
    int total = 0;         // lines of the row
    int pageLines = 0;     // lines on the last page
    int lastPageStart = 0; // the total at the last page break
    int sinceBreak = 0;    // paragraphs on the last page
    QVector<int> paragraphLines;

    // The line counts of the paragraphs before the last page.
    QVector<int> earlierParagraphs() const { return paragraphLines.mid(0, paragraphLines.size() - sinceBreak); }
};

int CWlPrintoutReport::firstBodyLine() const
{
    return bodyTop + m_headHeight + m_lineHeight;
}

// The last pixel row used is y + height - 1, so with bodyBottom at 100 a height of 20 fits at y 81
// and overflows at 82. On the first body line nothing overflows, because a paragraph taller than
// the page would otherwise be pushed from page to page without end.
bool CWlPrintoutReport::paragraphOverflows(int y, int height) const
{
    return y != firstBodyLine() && y + height - 1 > bodyBottom;
}

bool CWlPrintoutReport::firstLineOverflows2(QPainter *painter, const QFont &font, const RowCells &row)
{
    return firstLinesOverflow(painter, font, row);
}

bool CWlPrintoutReport::firstLineOverflows3(QPainter *painter, const QFont &font, const RowCells &row)
{
    return firstLinesOverflow(painter, font, row);
}

// Tests the first paragraph of each filled cell at m_y; one column that does not fit is enough for
// true. Empty cells have no say.
bool CWlPrintoutReport::firstLinesOverflow(QPainter *painter, const QFont &font, const RowCells &row)
{
    for (const RowCell &column : row) {
        if (column.cell.isEmpty())
            continue;
        const CWlTextItem &item = column.cell.first();
        setItemFont(painter, font, item);
        const QString paragraph = placedParagraphs(painter, item.text(), column.width, WrapFlags).first();
        if (paragraphOverflows(m_y, rowParagraphHeight(m_measures, painter, column.width, paragraph)))
            return true;
    }
    return false;
}

// True when the page ends before the cell has placed more than one line. A one-line paragraph that
// fits, followed by one that overflows, gives true; a first paragraph of two lines that fits gives
// false, whatever comes after it.
bool CWlPrintoutReport::rowStartOverflows(QPainter *painter, const QFont &font, const QPoint &origin, int width,
                                          const CWlTextCell &cell)
{
    int y = origin.y();
    int lines = 0;
    for (const CWlTextItem &item : cell) {
        setItemFont(painter, font, item);
        const int lineHeight = rowLineHeight(m_measures, painter);
        for (const QString &paragraph : placedParagraphs(painter, item.text(), width, WrapFlags)) {
            // A blank line takes up height and counts as a line, but is not tested for overflow,
            // so it cannot send the row to the next page by itself.
            if (paragraph.isEmpty()) {
                y += lineHeight;
                ++lines;
            } else {
                const int height = rowParagraphHeight(m_measures, painter, width, paragraph);
                if (paragraphOverflows(y, height))
                    return true;
                y += height;
                lines += height / lineHeight;
            }
            if (lines > 1)
                return false;
        }
    }
    painter->setFont(font);
    return false;
}

bool CWlPrintoutReport::rowStartOverflows2(QPainter *painter, const QFont &font, const RowCells &row)
{
    return rowStartOverflowsSideBySide(painter, font, row);
}

bool CWlPrintoutReport::rowStartOverflows3(QPainter *painter, const QFont &font, const RowCells &row)
{
    return rowStartOverflowsSideBySide(painter, font, row);
}

// Follows the item order of layOutRow: an item starts at the same y0 in the columns, below the
// tallest item before it, while counts adds up per column. The answer is true when something
// overflows and no column has got beyond one line.
bool CWlPrintoutReport::rowStartOverflowsSideBySide(QPainter *painter, const QFont &font, const RowCells &row)
{
    int y0 = m_y;
    QVector<int> counts(row.size(), 0);
    bool overflow = false;
    int items = 0;
    for (const RowCell &column : row)
        items = qMax(items, column.cell.size());
    for (int index = 0; index < items; ++index) {
        int end = y0;
        for (int c = 0; c < row.size(); ++c) {
            if (index >= row.at(c).cell.size())
                continue;
            const CWlTextItem &item = row.at(c).cell.at(index);
            setItemFont(painter, font, item);
            const int lineHeight = rowLineHeight(m_measures, painter);
            int y = y0;
            for (const QString &paragraph : placedParagraphs(painter, item.text(), row.at(c).width, WrapFlags)) {
                const int height = rowParagraphHeight(m_measures, painter, row.at(c).width, paragraph);
                if (paragraphOverflows(y, height)) {
                    // Ends this column alone. The others still have this item counted, since one
                    // that reaches two lines keeps the row on the page.
                    overflow = true;
                    break;
                }
                y += height;
                counts[c] += height / lineHeight;
            }
            end = qMax(end, y);
        }
        if (overflow || *std::max_element(counts.cbegin(), counts.cend()) > 1)
            break;
        y0 = end;
    }
    // For a row without columns overflow is still false, so the maximum of the empty list is not
    // read.
    return overflow && *std::max_element(counts.cbegin(), counts.cend()) <= 1;
}

// The values are given by position, so their order has to follow the members of PageState. A value
// that a row or a page turn changes belongs here and in setPageState, or a measuring run would
// shift the real layout.
CWlPrintoutReport::PageState CWlPrintoutReport::pageState() const
{
    return PageState{m_y,
                     currentPage,
                     m_pageBreakInSection,
                     m_drawing,
                     m_headHeight,
                     m_photoHeadHeight,
                     m_groupPrinted,
                     m_columnLineTop,
                     m_columnLineBottom};
}

void CWlPrintoutReport::setPageState(const PageState &state)
{
    m_y = state.y;
    currentPage = state.pageNumber;
    m_pageBreakInSection = state.pageBreakInSection;
    m_drawing = state.drawing;
    m_headHeight = state.headHeight;
    m_photoHeadHeight = state.photoHeadHeight;
    m_groupPrinted = state.groupPrinted;
    m_columnLineTop = state.columnLineTop;
    m_columnLineBottom = state.columnLineBottom;
}

// A trial run of layOutRow from the current m_y, page turns included, without drawing or a forced
// break. State and font are put back so that the caller can print the row from the same place.
// emptyParagraphIsLine has to be the value used for printing, or the line numbers would not agree.
QVector<CWlPrintoutReport::ColumnRecord> CWlPrintoutReport::measureRow(QPainter *painter, const QFont &font,
                                                                       const RowCells &row, bool emptyParagraphIsLine)
{
    const PageState saved = pageState();
    const QFont painterFont = painter->font();
    m_drawing = false;
    QVector<ColumnRecord> records;
    layOutRow(painter, font, row, -1, emptyParagraphIsLine, &records);
    setPageState(saved);
    painter->setFont(painterFont);
    return records;
}

// Gives the number of lines after which the page should break, or -1 when the last page holds two
// lines or more. It moves whole paragraphs: with 3, 4 and 1 lines and the 1 alone on the last
// page, result starts at 7, the 4 goes across as well, and 3 is returned.
int CWlPrintoutReport::rowBreakLine(QPainter *painter, const QFont &font, const QPoint &origin, int width,
                                    const CWlTextCell &cell)
{
    const int y = m_y;
    // measureRow starts at m_y, so the origin is lent to it for the run and the old value is put
    // back afterwards.
    m_y = origin.y();
    const ColumnRecord record = measureRow(painter, font, {RowCell{origin.x(), width, cell}}, true).first();
    m_y = y;

    QVector<int> earlier = record.earlierParagraphs();
    int lastPage = record.pageLines;
    int result = -1;
    while (lastPage <= 1) {
        if (result == -1)
            result = record.total - lastPage;
        if (earlier.isEmpty())
            break;
        const int lines = earlier.takeLast();
        // Stopping here keeps the break found so far: paragraphs of 12 and 1 lines give 12.
        if (lines >= LongParagraphLines)
            break;
        lastPage += lines;
        result -= lines;
    }
    return result;
}

int CWlPrintoutReport::rowBreakLine2(QPainter *painter, const QFont &font, const RowCells &row)
{
    return sideBySideBreakLine(painter, font, row, true);
}

int CWlPrintoutReport::rowBreakLine3(QPainter *painter, const QFont &font, const RowCells &row)
{
    return sideBySideBreakLine(painter, font, row, false);
}

// Columns with exactly one line on the last page each propose a break before their preceding
// paragraph: 3, 4 and 1 lines give 7 - 4 = 3. The smallest proposal wins, because layOutRow
// applies one break line to the whole row. A result of 0 means that even the first paragraph
// should move, which printSideBySideSection answers with a new page.
int CWlPrintoutReport::sideBySideBreakLine(QPainter *painter, const QFont &font, const RowCells &row,
                                           bool emptyParagraphIsLine)
{
    int result = -1;
    for (const ColumnRecord &record : measureRow(painter, font, row, emptyParagraphIsLine)) {
        if (record.pageLines != 1)
            continue;
        QVector<int> earlier = record.earlierParagraphs();
        // Moving a paragraph of no lines would bring no company, so the search goes back to one
        // that has lines. lastPageStart needs no correction, as the dropped ones added 0 to it.
        while (!earlier.isEmpty() && earlier.last() == 0)
            earlier.removeLast();
        if (earlier.isEmpty() || earlier.last() >= LongParagraphLines)
            continue;
        const int candidate = record.lastPageStart - earlier.last();
        result = result == -1 ? candidate : qMin(result, candidate);
    }
    return result;
}

// Takes its break line from rowBreakLine2, which counts an empty paragraph as one line just as
// this does.
int CWlPrintoutReport::printRow2(QPainter *painter, const QFont &font, const RowCells &row, int breakLine)
{
    return layOutRow(painter, font, row, breakLine, true, nullptr);
}

// Pairs with rowBreakLine3: an empty paragraph has its measured height here and counts as that
// height divided by the line height.
int CWlPrintoutReport::printRow3(QPainter *painter, const QFont &font, const RowCells &row, int breakLine)
{
    return layOutRow(painter, font, row, breakLine, false, nullptr);
}

// Places the row item by item and returns the y below its tallest column on the page where it
// ends. Within an item the columns are filled in turn until they are done or stop; if one stopped,
// the page turns once for the whole row and the columns go on with their remaining paragraphs.
// With records given it also notes the line counts.
int CWlPrintoutReport::layOutRow(QPainter *painter, const QFont &font, const RowCells &row, int breakLine,
                                 bool emptyParagraphIsLine, QVector<ColumnRecord> *records)
{
    struct Column {
        QStringList paragraphs;
        int next = 0;
        int y = 0;
        // Runs on across items and pages, since breakLine counts from the start of the row.
        int lines = 0;
        bool forced = false;
    };
    QVector<Column> columns(row.size());
    if (records)
        *records = QVector<ColumnRecord>(row.size());
    QVector<int> separatorXs;
    for (int c = 1; c < row.size(); ++c)
        separatorXs << row.at(c).x;
    int items = 0;
    for (const RowCell &column : row)
        items = qMax(items, column.cell.size());

    int y0 = m_y;
    for (int index = 0; index < items; ++index) {
        for (int c = 0; c < row.size(); ++c) {
            Column &column = columns[c];
            column.paragraphs.clear();
            if (index < row.at(c).cell.size()) {
                const CWlTextItem &item = row.at(c).cell.at(index);
                setItemFont(painter, font, item);
                column.paragraphs = placedParagraphs(painter, item.text(), row.at(c).width, WrapFlags);
            }
            column.next = 0;
            column.y = y0;
        }
        for (;;) {
            bool stopped = false;
            for (int c = 0; c < row.size(); ++c) {
                Column &column = columns[c];
                if (column.next >= column.paragraphs.size())
                    continue;
                const RowCell &cell = row.at(c);
                setItemFont(painter, font, cell.cell.at(index));
                const int lineHeight = rowLineHeight(m_measures, painter);
                ColumnRecord *record = records ? &(*records)[c] : nullptr;
                for (; column.next < column.paragraphs.size(); ++column.next) {
                    const QString &paragraph = column.paragraphs.at(column.next);
                    int height = lineHeight;
                    if (!paragraph.isEmpty() || !emptyParagraphIsLine) {
                        height = rowParagraphHeight(m_measures, painter, cell.width, paragraph);
                        // Leaving the loop here does not advance next, so this paragraph is tried
                        // again after the page turn.
                        if (paragraphOverflows(column.y, height)) {
                            stopped = true;
                            break;
                        }
                        // After the turn lines is still at or above breakLine, so without forced
                        // the column would stop again on the new page. Values of 0 and -1 force
                        // nothing.
                        if (breakLine > 0 && column.lines >= breakLine && !column.forced) {
                            column.forced = true;
                            stopped = true;
                            break;
                        }
                        if (m_drawing)
                            drawClippedText(painter, QRect(cell.x, column.y, cell.width, height), paragraph, WrapFlags);
                    }
                    const int lines = paragraph.isEmpty() && emptyParagraphIsLine ? 1 : height / lineHeight;
                    column.y += height;
                    column.lines += lines;
                    if (record) {
                        record->total += lines;
                        record->pageLines += lines;
                        ++record->sinceBreak;
                        record->paragraphLines << lines;
                    }
                }
            }
            // A stop by the user also leaves here, before the page is turned, and drops what
            // remains of this item.
            if (!stopped || stoppedByUser())
                break;
            // The row goes on, so the separators of the page being left reach down to the foot of
            // the body.
            drawSeparators(painter, separatorXs, bodyBottom);
            nextPage(painter);
            y0 = m_columnLineTop = m_columnLineBottom = m_y;
            for (Column &column : columns)
                column.y = y0;
            if (records) {
                for (ColumnRecord &record : *records) {
                    // total is not reset, which makes lastPageStart the number of lines placed
                    // before the last page.
                    record.pageLines = 0;
                    record.sinceBreak = 0;
                    record.lastPageStart = record.total;
                }
            }
        }
        // Lines up the next item in the columns, below the tallest one.
        for (const Column &column : columns)
            y0 = qMax(y0, column.y);
    }
    painter->setFont(font);
    return y0;
}
