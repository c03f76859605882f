/*
 * Lays out and prints rows of cell texts as a table, going over the same rows twice. printColumns
 * first settles the font size and column widths, then runs printRows without drawing to count the
 * pages and again with drawing to fill them. Both passes hand a Cursor from page to page, which
 * records where a split row goes on. Rows, column widths and line spacing are members shared by
 * these steps, so the layout has to run before a row's height is measured. Sorting reorders the
 * same rows, and the static helpers turn values into cell texts and SQL clauses.
 */
#include "diary/printing/cwltableprintout.h"

#include "diary/printing/tablerowcomparators.h"
#include "platform/ui/messagebox.h"

#include <QLocale>
#include <QPainter>
#include <QTextLayout>
#include <QTime>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const int CellFlags = Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs;
const int SmallestPointSize = 6;

// Gives each column its share and raises those below their minimum, then divides the rest among
// the others by recursion. With 100 available, minimums 30, 10, 10 and shares 0.2, 0.5, 0.3, the
// first column gets 30 instead of 20; the other 70 are split 0.625 to 0.375, giving 43 and 26.
// Rounding down leaves one unit unused.
QVector<int> allocateColumns(int available, const QVector<int> &minimum, const QVector<double> &shares)
{
    const int n = minimum.size();
    int minimumSum = 0;
    for (int width : minimum)
        minimumSum += width;
    if (available < minimumSum)
        return {};

    QVector<int> widths(n);
    QVector<int> longColumns;
    int shortSum = 0;
    for (int i = 0; i < n; ++i) {
        widths[i] = int(available * shares.at(i));
        if (widths.at(i) < minimum.at(i)) {
            widths[i] = minimum.at(i);
            shortSum += minimum.at(i);
        } else {
            longColumns << i;
        }
    }
    // Either no column had to be raised, so the plain shares stand, or all were, and their
    // minimums are known to fit. Past this point fewer than n columns remain, which is what ends
    // the recursion.
    if (longColumns.size() == n || longColumns.isEmpty())
        return widths;
    if (longColumns.size() == 1) {
        const int last = longColumns.first();
        widths[last] = available - shortSum;
        return widths.at(last) < minimum.at(last) ? QVector<int>() : widths;
    }

    // The long columns share what the short ones leave, their shares scaled to add up to 1 again.
    double shareSum = 0;
    for (int i : longColumns)
        shareSum += shares.at(i);
    QVector<int> longMinimum;
    QVector<double> longShares;
    for (int i : longColumns) {
        longMinimum << minimum.at(i);
        longShares << shares.at(i) / shareSum;
    }
    // What is left covers the long columns' minimums, because the sum of all minimums was checked
    // against the available width above.
    const QVector<int> longWidths = allocateColumns(available - shortSum, longMinimum, longShares);
    if (longWidths.isEmpty())
        return {};
    for (int k = 0; k < longColumns.size(); ++k)
        widths[longColumns.at(k)] = longWidths.at(k);
    return widths;
}

// A bit past the end of the array counts as not set, so a short or empty array can be passed;
// testBit itself requires a valid index.
bool hasBit(const QBitArray &bits, int bit)
{
    return bit < bits.size() && bits.testBit(bit);
}

} // namespace

int CWlTablePrintout::dateCell = 0;
int CWlTablePrintout::companyCell = 0;

CWlTablePrintout::CWlTablePrintout(QObject *parent, int entryId, const QString &title)
    : CWlPrintout(parent, title)
    , entryId(entryId)
{
    // The indices are static, so constructing a table printout also resets them for those that
    // already exist. A list has to set its own cells after this constructor has run.
    dateCell = 0;
    companyCell = 0;
}

CWlTablePrintout::~CWlTablePrintout() = default;

bool CWlTablePrintout::begin(int mode, const QString &fileName, bool askFileName)
{
    return beginWithPdfKind(mode, fileName, askFileName, 2);
}

void CWlTablePrintout::printTable(bool pdf, const QString &fileName, double share1, double share2, double share3,
                                  double share4)
{
    printColumns(pdf, fileName, {share1, share2, share3, share4});
}

void CWlTablePrintout::printTable(bool pdf, const QString &fileName, double share1, double share2, double share3)
{
    printColumns(pdf, fileName, {share1, share2, share3});
}

void CWlTablePrintout::printColumns(bool pdf, const QString &fileName, const QVector<double> &shares)
{
    if (!begin(pdf ? PdfOutput : PrinterOutput, fileName, true))
        return;
    QPainter painter;
    if (!beginPainting(painter))
        return;
    // The layout may shrink normalFont; the size is kept here and put back at the end, so that
    // another print starts from the original one.
    const int pointSize = normalFont.pointSize();

    layOutColumns(&painter, shares);
    const int n = shares.size();
    // Measured after the layout, which leaves the painter with the font size finally chosen. The
    // height of one line is the gap between rows.
    lineSpacing = singleLineTextRect(&painter, QStringLiteral("Xy")).height();
    pageCount = 0;
    currentPage = 0;
    Cursor cursor;
    // The counting pass: each call fills one imaginary page and moves the cursor, so pageCount is
    // settled before the first page is drawn.
    while (cursor.row < rows.size() && nextStep()) {
        ++pageCount;
        printRows(&painter, n, cursor, false);
    }
    // A list without entries is a page with the project's head and the list's title, as any other.
    pageCount = qMax(pageCount, 1);
    cursor = Cursor();
    while (currentPage < pageCount && nextStep()) {
        ++currentPage;
        printHeader(&painter);
        const bool more = printRows(&painter, n, cursor, true);
        printFooter(&painter);
        // A new page is started only while rows remain, so no blank page follows the last one.
        if (more)
            newPage();
    }
    normalFont.setPointSize(pointSize);
    painter.end();
    finish();
}

void CWlTablePrintout::layOutColumns(QPainter *painter, const QVector<double> &shares)
{
    const int n = shares.size();
    const int startSize = normalFont.pointSize();
    // Only the gaps between columns are taken off: three columns have two.
    const int available = contentWidth - (n - 1) * printoutColumnSpacing;
    const auto widestWords = [&] {
        painter->setFont(normalFont);
        QVector<int> minimum(n);
        for (int column = 0; column < n; ++column)
            minimum[column] = minColumnWidth(painter, column);
        return minimum;
    };

    // A smaller font where that keeps every word whole; where not even the smallest does, the table keeps its
    // size and the words wider than their columns break inside them.
    QVector<int> minimum = widestWords();
    bool breakWords = false;
    // Goes down one point at a time until the widest words fit side by side. Starting at 8, it
    // tries 8, 7 and 6; if 6 is still too wide, it returns to 8, measures again at that size and
    // marks the words for breaking.
    while (std::accumulate(minimum.cbegin(), minimum.cend(), 0) > available) {
        if (normalFont.pointSize() - 1 < SmallestPointSize) {
            normalFont.setPointSize(startSize);
            minimum = fittedWidths(widestWords(), available);
            breakWords = true;
            break;
        }
        normalFont.setPointSize(normalFont.pointSize() - 1);
        minimum = widestWords();
    }
    // Not reached with a smaller size when words are to be broken, since the start size is back by
    // then; the message appears only for a font that stayed reduced.
    if (normalFont.pointSize() < startSize) {
        platform::ui::MessageBox::warning(
            nullptr, tr("Warnung"),
            tr("Die Tabelle konnte nicht formatiert werden.\n Die Schriftgröße wurde herabgesetzt."));
    }

    const QVector<int> widths = n == 2   ? allocateColumns2(available, minimum, shares)
                                : n == 3 ? allocateColumns3(available, minimum, shares)
                                         : allocateColumns4(available, minimum, shares);
    // Columns beyond n must be 0 because rowHeight takes the first zero width as the end of the
    // table. This also clears the widths of an earlier print with more columns.
    columnWidth.fill(0);
    std::copy(widths.cbegin(), widths.cend(), columnWidth.begin());
    if (breakWords) {
        // Rewrites the printed cells in rows itself, so counting and drawing both see the same
        // broken text. Cells from index n on are left as they are.
        for (int i = 0; i < rows.size() && nextStep(); ++i) {
            TableRow &row = rows[i];
            for (int column = 0; column < n && column < row.size(); ++column)
                row[column] = wrappableText(painter, row.at(column), columnWidth.at(column));
        }
    }
}

QVector<int> CWlTablePrintout::allocateColumns2(int available, const QVector<int> &minimum,
                                                const QVector<double> &shares)
{
    Q_ASSERT(minimum.size() == 2 && shares.size() == 2);
    return allocateColumns(available, minimum, shares);
}

QVector<int> CWlTablePrintout::allocateColumns3(int available, const QVector<int> &minimum,
                                                const QVector<double> &shares)
{
    Q_ASSERT(minimum.size() == 3 && shares.size() == 3);
    return allocateColumns(available, minimum, shares);
}

QVector<int> CWlTablePrintout::allocateColumns4(int available, const QVector<int> &minimum,
                                                const QVector<double> &shares)
{
    Q_ASSERT(minimum.size() == 4 && shares.size() == 4);
    return allocateColumns(available, minimum, shares);
}

// Measures each cell in a rectangle as wide as the widest word so far; wrapping keeps the result
// within it unless a single word is wider. Words of 30, 50 and 40 give 30, 50, 50. The result is
// at least 1, so a column without text is not mistaken for an unused one, and rows with too few
// cells count as empty there.
int CWlTablePrintout::minColumnWidth(QPainter *painter, int column)
{
    int width = 1;
    for (int i = 0; i < rows.size() && nextStep(); ++i) {
        const QRect r = textRect(painter, QRect(0, 0, width, 0), rows.at(i).value(column), CellFlags);
        if (r.width() > width)
            width = r.width();
    }
    return width;
}

// The tallest wrapped cell decides. An empty cell counts as one line, so a row of empty cells
// still has a height.
int CWlTablePrintout::rowHeight(QPainter *painter, int row)
{
    int height = 0;
    const TableRow &cells = rows.at(row);
    for (int column = 0; column < 4 && columnWidth.at(column) > 0; ++column)
        height = qMax(height, wrappedHeight(painter, cells.value(column), columnWidth.at(column)));
    return height;
}

int CWlTablePrintout::wrappedHeight(QPainter *painter, const QString &text, int width) const
{
    // An empty line still takes the room of one.
    return textRect(painter, QRect(0, 0, width, 0), text.isEmpty() ? QStringLiteral(" ") : text, CellFlags)
        .height();
}

// A paragraph that fits on a page stays one entry even if it wraps, so it moves to the next page
// as a whole. Only a taller one is cut at its wrapped lines. Empty text yields one empty line.
QStringList CWlTablePrintout::cellLines(QPainter *painter, const QString &text, int width) const
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (wrappedHeight(painter, paragraph, width) <= bodyHeight) {
            lines << paragraph;
            continue;
        }
        // Uses the painter's font and device so that the line breaks are worked out with the
        // metrics of the output.
        QTextLayout layout(paragraph, painter->font(), painter->device());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the line's start and length are read; it determines
            // how much text the line takes and where the next one begins.
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// Takes whole rows while they fit and otherwise splits a row between its cells' lines. With a body
// of 100, a gap of 10 and rows of 30, two rows use 80. A third made of three lines of 10 puts two
// on this page, leaves 2 in cursor.line and prints the last one on the next page. draw must
// influence nothing but the drawing, or the page count would no longer match.
bool CWlTablePrintout::printRows(QPainter *painter, int n, Cursor &cursor, bool draw)
{
    if (n < 2 || n > 4)
        return false;
    painter->setFont(normalFont);
    std::array<int, 4> x{};
    x[0] = marginLeft;
    for (int column = 1; column < n; ++column)
        x[column] = x[column - 1] + columnWidth.at(column - 1) + printoutColumnSpacing;
    int y = bodyTop;
    int used = 0;

    while (cursor.row < rows.size() && used < bodyHeight) {
        const TableRow &row = rows.at(cursor.row);
        const int height = rowHeight(painter, cursor.row);
        // A row with lines already printed must go on through the split path, even if its full
        // height would fit here.
        const bool fresh = std::all_of(cursor.line.cbegin(), cursor.line.cend(), [](int line) { return line == 0; });
        if (fresh && used + height <= bodyHeight) {
            if (draw) {
                for (int column = 0; column < n; ++column) {
                    const QString text = row.value(column);
                    const int width = columnWidth.at(column);
                    drawClippedText(painter, QRect(x.at(column), y, width, wrappedHeight(painter, text, width)), text,
                                    CellFlags);
                }
            }
            y += height + lineSpacing;
            // y and used advance together. The gap may push used past the body, which just ends
            // the page; it does not count when a row is tested for fitting.
            used += height + lineSpacing;
            ++cursor.row;
            continue;
        }

        QVector<QStringList> lines(n);
        for (int column = 0; column < n; ++column)
            lines[column] = cellLines(painter, row.value(column), columnWidth.at(column));
        // The row begins on the next page when a cell's next line does not fit; a page that is still empty takes
        // it anyway, so every page makes progress.
        if (used > 0) {
            for (int column = 0; column < n; ++column) {
                const int next = cursor.line.at(column);
                if (next < lines.at(column).size()
                    && used + wrappedHeight(painter, lines.at(column).at(next), columnWidth.at(column)) > bodyHeight)
                    return true;
            }
        }
        int rowY = y;
        int rowUsed = used;
        bool unfinished = false;
        for (int column = 0; column < n; ++column) {
            const int width = columnWidth.at(column);
            int cellY = y;
            int cellUsed = used;
            // A reference into the cursor, so the lines placed here are skipped when the row
            // continues on the next page.
            int &next = cursor.line[column];
            while (next < lines.at(column).size() && cellUsed < bodyHeight) {
                const QString &line = lines.at(column).at(next);
                const int lineHeight = wrappedHeight(painter, line, width);
                // On an empty page even a line taller than the body is taken; otherwise the cursor
                // would never move on.
                if (cellUsed + lineHeight > bodyHeight && cellUsed > 0)
                    break;
                if (draw)
                    drawClippedText(painter, QRect(x.at(column), cellY, width, lineHeight), line, CellFlags);
                cellY += lineHeight;
                cellUsed += lineHeight;
                ++next;
            }
            unfinished = unfinished || next < lines.at(column).size();
            // The next row starts below the longest cell, although each cell advanced on its own.
            rowY = qMax(rowY, cellY);
            rowUsed = qMax(rowUsed, cellUsed);
        }
        y = rowY;
        used = rowUsed;
        if (unfinished)
            return true;
        ++cursor.row;
        // The next row must start with all lines at 0 to be recognised as fresh.
        cursor.line.fill(0);
        y += lineSpacing;
        used += lineSpacing;
    }
    return cursor.row < rows.size();
}

// Sorts pairs of key and row index, then rebuilds the list from the indices, which stay valid
// because rows is replaced only at the end. std::sort does not promise to keep the order of rows
// that compare equal.
void CWlTablePrintout::sortRows(const QBitArray &order)
{
    const bool byDate = hasBit(order, 0);
    const bool ascending = hasBit(order, 1);
    // Each row's date is parsed once, not at every comparison.
    std::vector<std::pair<TableRowSortKey, int>> keyed;
    keyed.reserve(size_t(rows.size()));
    for (int i = 0; i < rows.size(); ++i)
        keyed.emplace_back(tableRowSortKey(rows.at(i)), i);
    std::sort(keyed.begin(), keyed.end(), [byDate, ascending](const auto &a, const auto &b) {
        return lessBySortKeys(a.first, b.first, byDate, ascending);
    });
    QList<TableRow> sorted;
    sorted.reserve(rows.size());
    for (const auto &entry : keyed)
        sorted.append(rows.at(entry.second));
    rows = sorted;
}

// The clause begins with AND, so it can only follow an existing WHERE condition. With no ids it is
// empty and therefore does not restrict the statement at all.
QString CWlTablePrintout::companyFilter(const QString &table, const QList<int> &companyIds)
{
    if (companyIds.isEmpty())
        return QString();
    QStringList ids;
    for (int id : companyIds)
        ids << QString::number(id);
    return QStringLiteral(" AND %1.company_id IN (%2)").arg(table, ids.join(QLatin1Char(',')));
}

// Seconds are dropped, not rounded: "08:05:59" becomes "08:05", and "00:00:30" counts as no time.
// Text that is not an ISO time gives an empty string.
QString CWlTablePrintout::formatTime(const QString &text)
{
    const QTime time = QTime::fromString(text, Qt::ISODate);
    if (!time.isValid() || (time.hour() == 0 && time.minute() == 0))
        return QString();
    return time.toString(QStringLiteral("hh:mm"));
}

QString CWlTablePrintout::dateText(const QDate &date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

// The inverse of dateText, so both must keep the same locale and format. Text that does not match,
// such as the empty text of a missing date, gives an invalid date.
QDate CWlTablePrintout::dateFromText(const QString &text)
{
    return QLocale().toDate(text, QLocale::ShortFormat);
}
