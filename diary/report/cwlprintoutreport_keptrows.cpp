// Section tables whose rows stay whole on one page: the four columns of the workforce with their sum rules, and
// the three columns of the equipment, where a column empty throughout takes no room.

#include "diary/report/cwlprintoutreport.h"

#include <QPainter>

#include <algorithm>

namespace {

// Lays out section tables row by row and moves a row that does not fit to the next page before any
// of it is printed. The two table methods work out column positions and widths from the section
// width and the widest cells, then pass them as KeptColumn values to printKeptRows. That method
// measures a row, breaks the page if needed, prints the cells side by side and moves m_y on. The
// staffing table first goes through lineUpStaffing, so that counts, types and hours share their
// lines, and also gets sum rules.
const int RightFlags = Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip;
const int LeftFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
const int WordWrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// The sum rules stop this far inside their columns.
const int SumRuleInset = 5;

// Line breaks that keep a count beside its wrapped person type are no text.
bool cellBlank(const CWlTextCell &cell)
{
    return CWlPrintoutReport::allTextsEmpty({cell});
}

} // namespace

// Widths are settled from right to left: each column takes its widest cell, but no more than an
// equal share of what is left, and the first gets the rest. With a width of 1000 and m_xyWidth 20
// the gaps take 50. If the widest cells of c4, c3 and c2 are 100, 500 and 40, w4 is 100, w3 is cut
// to 425, w2 is 40 and w1 is 385.
bool CWlPrintoutReport::printFourColumnSection(QPainter *painter, const CWlTextCell &title, const CWlTextColumn &c1,
                                               const CWlTextColumn &c2, const CWlTextColumn &c3,
                                               const CWlTextColumn &c4)
{
    // One full gap, a half gap between count and type, and another full one. The x positions below
    // must use up the same 2.5.
    const double gaps = 2.5 * m_xyWidth;
    const int width = sectionWidth();
    const int s4 = int((width - gaps) / 3);
    const int w4 = qMin(widestCell(painter, c4, s4), s4);
    const int s3 = int((width - w4 - gaps) / 2);
    const int w3 = qMin(widestCell(painter, c3, s3), s3);
    const int s2 = int((width - w4 - w3 - gaps) / 2);
    const int w2 = qMin(widestCell(painter, c2, s2), s2);
    const int w1 = int(width - w4 - w3 - w2 - gaps);
    const int x1 = sectionLeft();
    const int x2 = x1 + w1 + m_xyWidth;
    const int x3 = int(x2 + w2 + m_xyWidth / 2.0);
    const int x4 = x3 + w3 + m_xyWidth;
    // Copies, because lining up rewrites the texts. It has to follow the choice of w3, which
    // decides where the types wrap.
    CWlTextColumn counts = c2;
    CWlTextColumn types = c3;
    CWlTextColumn hours = c4;
    lineUpStaffing(painter, w3, counts, types, hours);
    return printKeptRows(painter, title,
                         {KeptColumn{x1, w1, WrapFlags, WrapFlags, c1},
                          KeptColumn{x2, w2, RightFlags, RightFlags, counts},
                          KeptColumn{x3, w3, LeftFlags, LeftFlags, types},
                          KeptColumn{x4, w4, RightFlags, RightFlags, hours}},
                         {x2, x4}, true);
}

// Wraps the types itself and stores the breaks in their texts, then pads counts and hours with
// empty lines to match. If the first of two type paragraphs wraps to two lines and the second to
// one, counts of 3 and 4 become 3, an empty line and 4.
void CWlPrintoutReport::lineUpStaffing(QPainter *painter, int typeWidth, CWlTextColumn &counts, CWlTextColumn &types,
                                       CWlTextColumn &hours)
{
    // Each paragraph of a count or hours item stands beside the paragraph of the same item and place of the type,
    // and the item takes as many lines as the type, so that line k of the three cells is one line of the table.
    const auto widened = [](const CWlTextItem &item, const QVector<int> &lines) {
        const QStringList paragraphs = item.text().split(QLatin1Char('\n'));
        QStringList placed;
        // Runs to the longer of the two lists: missing paragraphs become empty lines, and surplus
        // ones are kept with one line each.
        for (int p = 0; p < qMax(int(paragraphs.size()), int(lines.size())); ++p) {
            placed << paragraphs.value(p);
            for (int extra = 1; extra < lines.value(p, 1); ++extra)
                placed << QString();
        }
        return item.withText(placed.join(QLatin1Char('\n')));
    };
    for (int row = 0; row < types.size(); ++row) {
        CWlTextCell &typeCell = types[row];
        for (int i = 0; i < typeCell.size(); ++i) {
            const CWlTextItem &type = typeCell.at(i);
            // The wrapping depends on the painter's font, so it must be the item's own before
            // wrappedLines is called.
            painter->setFont(type.hasFont() ? type.font() : normalFont);
            QStringList lines;
            QVector<int> lineCounts;
            for (const QString &paragraph : type.text().split(QLatin1Char('\n'))) {
                const QStringList wrapped = wrappedLines(painter, paragraph, typeWidth);
                lines << wrapped;
                lineCounts << wrapped.size();
            }
            typeCell[i] = type.withText(lines.join(QLatin1Char('\n')));
            // Rows or items that have no partner in counts or hours are skipped.
            for (CWlTextColumn *beside : {&counts, &hours}) {
                if (row < beside->size() && i < beside->at(row).size())
                    (*beside)[row][i] = widened(beside->at(row).at(i), lineCounts);
            }
        }
    }
}

// The middle column takes its widest cell and the outer two share the rest. With a width of 1000,
// a gap of 20 and a middle of 300 they get 330 each.
bool CWlPrintoutReport::printThreeColumnRows(QPainter *painter, const CWlTextCell &title, const CWlTextColumn &c1,
                                             const CWlTextColumn &c2, const CWlTextColumn &c3)
{
    const bool e1 = columnEmpty(c1);
    const bool e2 = columnEmpty(c2);
    const bool e3 = columnEmpty(c3);
    const int g = m_xyWidth;
    const int width = sectionWidth();
    const int m = qMin(widestCell(painter, c2, width - 2 * g), width - 2 * g);
    int w1 = (width - m - 2 * g) / 2;
    int w2 = m;
    int w3 = w1;
    // A single filled column takes the full width, unless empty categories are displayed. With all
    // three empty this branch is taken too, and printKeptRows then returns false.
    if (e1 && e2 && !displayEmptyCategories) {
        w1 = w2 = 0;
        w3 = width;
    } else if (e1 && e3 && !displayEmptyCategories) {
        w1 = w3 = 0;
        w2 = width;
    } else if (e2 && e3 && !displayEmptyCategories) {
        w2 = w3 = 0;
        w1 = width;
    } else if (e2) {
        // One empty column gives its room to the others. In the example an empty middle leaves 480
        // for each outer column, and an empty outer one leaves 660 for the other.
        w1 = w3 = (width - 2 * g) / 2;
        w2 = 0;
    } else if (e1) {
        w1 = 0;
        w3 = width - m - 2 * g;
    } else if (e3) {
        w1 = width - m - 2 * g;
        w3 = 0;
    }
    const int x1 = sectionLeft();
    // An empty column takes no gap either, so the next one starts at the same x.
    const int x2 = e1 ? x1 : x1 + w1 + g;
    const int x3 = e2 ? x2 : x2 + w2 + g;
    QVector<int> separatorXs;
    // A separator stands only between two filled columns. With an empty middle x2 equals x3, so
    // this one line parts the first column from the third.
    if (!e1 && (!e2 || !e3))
        separatorXs << x2;
    if (!e2 && !e3)
        separatorXs << x3;
    return printKeptRows(painter, title,
                         {KeptColumn{x1, w1, WordWrapFlags, WordWrapFlags, c1},
                          KeptColumn{x2, w2, LeftFlags, LeftFlags, c2},
                          KeptColumn{x3, w3, WordWrapFlags, WordWrapFlags, c3}},
                         separatorXs, false);
}

// Returns false, with m_y unmoved, if all columns are empty and empty categories are not
// displayed. At least one column is required, since the tallest end is taken from the list of
// ends, and sumRules needs the four staffing columns.
bool CWlPrintoutReport::printKeptRows(QPainter *painter, const CWlTextCell &title, const QVector<KeptColumn> &columns,
                                      const QVector<int> &separatorXs, bool sumRules)
{
    m_columnLineTop = m_columnLineBottom = 0;
    QVector<const CWlTextColumn *> cellColumns;
    bool empty = true;
    for (const KeptColumn &column : columns) {
        cellColumns << &column.cells;
        empty = empty && columnEmpty(column.cells);
    }
    if (empty && !displayEmptyCategories)
        return false;

    // Columns may differ in length; a row beyond the end of one gets an empty cell there.
    const auto cellsOf = [&columns](int row) {
        QVector<CWlTextCell> cells;
        for (const KeptColumn &column : columns)
            cells << (row < column.cells.size() ? column.cells.at(row) : CWlTextCell());
        return cells;
    };
    const auto tallestOf = [&](const QVector<CWlTextCell> &cells) {
        int tallest = 0;
        for (int c = 0; c < columns.size(); ++c)
            tallest = qMax(tallest, blockRectByLines(painter, normalFont, columns.at(c).width, cells.at(c),
                                                     columns.at(c).measureFlags)
                                        .height());
        return tallest;
    };
    const int count = rowCount(cellColumns);
    painter->setFont(normalFont);
    const int lineHeight = m_measures.lineHeight(painter);
    // The title goes to the next page with the first row.
    const int titleHeight = sectionTitleHeight(painter, title);
    if (paragraphOverflows(m_y, qMax(titleHeight, roomToStart(count > 0 ? tallestOf(cellsOf(0)) : 0))))
        nextPage(painter);
    const int minimumEnd = printSectionTitle(painter, title, titleHeight);
    // Cleared after the title, so that from here on it reports only breaks between the rows.
    m_pageBreakInSection = false;
    painter->setFont(normalFont);
    m_columnLineTop = m_columnLineBottom = m_y;

    for (int k = 0; k < count; ++k) {
        const QVector<CWlTextCell> cells = cellsOf(k);
        // Checked before anything of the row is printed, which keeps it whole. After a break the
        // column lines start again at the top of the new body.
        if (paragraphOverflows(m_y, roomToStart(tallestOf(cells)))) {
            nextPage(painter);
            m_columnLineTop = m_columnLineBottom = m_y;
        }
        const int rowTop = m_y;
        QVector<SideCell> rowCells;
        for (int c = 0; c < columns.size(); ++c)
            rowCells.append({columns.at(c).x, columns.at(c).width, columns.at(c).drawFlags, cells.at(c)});
        const QVector<int> ends = printCellsTogether(painter, normalFont, rowCells, rowTop);
        // The row ends with its tallest cell, and never above the current position.
        const int end = qMax(m_y, *std::max_element(ends.cbegin(), ends.cend()));
        if (sumRules)
            drawSumRules(painter, columns, cells, ends, rowTop, lineHeight);
        endSectionRow(painter, end, k == count - 1);
        drawSeparators(painter, separatorXs, m_columnLineBottom);
    }
    // Applied after the last row, so that the section ends no higher than its title requires.
    applyMinimumEnd(minimumEnd);
    return true;
}

// Draws a rule one and a half lines above the end of a cell. With lines of 20 the threshold is 30:
// a cell from 100 to 160 gets its rule at 130, and a single line of 20 gets none.
void CWlPrintoutReport::drawSumRules(QPainter *painter, const QVector<KeptColumn> &columns,
                                     const QVector<CWlTextCell> &cells, const QVector<int> &ends, int rowTop,
                                     int lineHeight)
{
    if (!m_drawing)
        return;
    const double threshold = 1.5 * lineHeight;
    // Counts and types share one rule across both columns, placed by the end of the counts. It
    // needs a count that is not blank, but the height may come from either cell.
    const bool pair = (!cellBlank(cells.at(1)) && ends.at(1) - rowTop > threshold)
                      || (!cellBlank(cells.at(1)) && !cellBlank(cells.at(2)) && ends.at(2) - rowTop > threshold);
    const bool hours = !cellBlank(cells.at(3)) && ends.at(3) - rowTop > threshold;
    if (!pair && !hours)
        return;
    clipToPage(painter);
    if (pair) {
        const int y = int(ends.at(1) - threshold);
        painter->drawLine(columns.at(1).x + SumRuleInset, y, columns.at(2).x + columns.at(2).width - SumRuleInset, y);
    }
    if (hours) {
        const int y = int(ends.at(3) - threshold);
        painter->drawLine(columns.at(3).x + SumRuleInset, y, columns.at(3).x + columns.at(3).width - SumRuleInset, y);
    }
}
