// Section tables of one to three columns beside the title column.

#include "diary/report/cwlprintoutreport.h"

#include <QPainter>

namespace {

// Columns of a section may differ in length; a shorter one gives empty cells for the rows it
// lacks.
CWlTextCell cellAt(const CWlTextColumn &column, int row)
{
    return row < column.size() ? column.at(row) : CWlTextCell();
}

} // namespace

// The body starts after the title column and one gap. With a content width of 700, a title column
// of 140 and a gap of 10, sectionWidth leaves 550 for the body.
int CWlPrintoutReport::sectionLeft() const
{
    return marginLeft + m_titleColumnWidth + m_xyWidth;
}

int CWlPrintoutReport::sectionWidth() const
{
    return contentWidth - m_titleColumnWidth - m_xyWidth;
}

// A column that has rows but no text in them counts as empty too, so its section can be left out
// or its width given to the others.
bool CWlPrintoutReport::columnEmpty(const CWlTextColumn &column)
{
    return column.isEmpty() || allTextsEmpty(column);
}

int CWlPrintoutReport::rowCount(const QVector<const CWlTextColumn *> &columns)
{
    int count = 0;
    for (const CWlTextColumn *column : columns)
        count = qMax(count, column->size());
    return count;
}

// Measures the cells as wrapped to the given width. The caller caps the result, as a block may
// come out wider than asked.
int CWlPrintoutReport::widestCell(QPainter *painter, const CWlTextColumn &column, int width)
{
    int widest = 0;
    for (const CWlTextCell &cell : column)
        widest = qMax(widest, blockRect(painter, normalFont, width, cell).width());
    return widest;
}

int CWlPrintoutReport::sectionTitleHeight(QPainter *painter, const CWlTextCell &title)
{
    // Measured with its words broken as printBlock draws them, a heading word wider than its column too.
    CWlTextCell wrapped;
    for (const CWlTextItem &item : title) {
        // wrappable takes the painter, so the item's font has to be set before its words are
        // broken.
        painter->setFont(item.hasFont() ? item.font() : m_boldFont);
        wrapped << item.withText(m_measures.wrappable(painter, m_titleColumnWidth, item.text()));
    }
    return blockRect(painter, m_boldFont, m_titleColumnWidth, wrapped).height();
}

// Returns the lowest m_y at which the section may end, so that short rows do not let the next
// section run into the title. With m_y 100, a title height of 30 and a line height of 12 that is
// 141.
int CWlPrintoutReport::printSectionTitle(QPainter *painter, const CWlTextCell &title, int titleHeight)
{
    printBlock(painter, m_boldFont, QPoint(marginLeft, m_y), m_titleColumnWidth, title, -1, WrapFlags);
    return m_y + titleHeight + m_lineHeight - 1;
}

// After a page break inside the section minimumEnd refers to the page already left, so it no
// longer applies.
void CWlPrintoutReport::applyMinimumEnd(int minimumEnd)
{
    if (!m_pageBreakInSection && m_y < minimumEnd)
        m_y = minimumEnd;
}

// Draws from m_columnLineTop to bottom in the middle of the gap left of each x. Nothing is drawn
// in a measuring run or when the stretch has no height.
void CWlPrintoutReport::drawSeparators(QPainter *painter, const QVector<int> &xs, int bottom)
{
    if (!m_drawing || xs.isEmpty() || m_columnLineTop >= bottom)
        return;
    clipToPage(painter);
    for (int x : xs)
        painter->drawLine(x - m_halfXyWidth, m_columnLineTop, x - m_halfXyWidth, bottom);
}

// Closes a row at rowEnd and moves m_y on by a full line, with the rule halfway. With rowEnd 200
// and a line height of 12 the rule is at 206 and the next row starts at 212. m_y advances even
// when no rule is drawn, so measuring and drawing stay in step.
void CWlPrintoutReport::endSectionRow(QPainter *painter, int rowEnd, bool lastRow)
{
    m_y = m_columnLineBottom = rowEnd;
    const int ruleY = m_y + m_halfLineHeight;
    if (!lastRow && m_drawing && ruleY < bodyBottom) {
        clipToPage(painter);
        painter->drawLine(sectionLeft(), ruleY, sectionLeft() + sectionWidth() - 1, ruleY);
    }
    m_y += m_lineHeight;
}

// Returns 1 when the section was printed and 0 when it was left out.
int CWlPrintoutReport::printOneColumnSection(QPainter *painter, const CWlTextCell &title, const CWlTextColumn &column)
{
    if (columnEmpty(column) && !displayEmptyCategories)
        return 0;
    const int x = sectionLeft();
    const int width = sectionWidth();
    const int titleHeight = sectionTitleHeight(painter, title);
    const bool rowOverflows
        = !column.isEmpty() && rowStartOverflows(painter, normalFont, QPoint(x, m_y), width, column.first());
    // Title and first row move together, so a heading is not left behind on the old page.
    if (rowOverflows || m_y + titleHeight - 1 > bodyBottom)
        nextPage(painter);
    const int minimumEnd = printSectionTitle(painter, title, titleHeight);
    // Cleared after the page turn above, so that a break before the title does not switch off the
    // minimum end.
    m_pageBreakInSection = false;
    for (const CWlTextCell &cell : column) {
        const int breakLine = rowBreakLine(painter, normalFont, QPoint(x, m_y), width, cell);
        m_y = printBlock(painter, normalFont, QPoint(x, m_y), width, cell, breakLine, WrapFlags);
        m_y += m_lineHeight;
    }
    applyMinimumEnd(minimumEnd);
    return 1;
}

// Returns 1 or 0 like printOneColumnSection, which takes over with the full width when one side is
// empty. If both are empty but empty categories are shown, the right column goes through it.
int CWlPrintoutReport::printTwoColumnSection(QPainter *painter, const CWlTextCell &title, const CWlTextColumn &left,
                                             const CWlTextColumn &right, int mode)
{
    m_columnLineTop = m_columnLineBottom = 0;
    const bool leftEmpty = columnEmpty(left);
    const bool rightEmpty = columnEmpty(right);
    if (leftEmpty && rightEmpty && !displayEmptyCategories)
        return 0;
    if (leftEmpty)
        return printOneColumnSection(painter, title, right);
    if (rightEmpty)
        return printOneColumnSection(painter, title, left);

    m_pageBreakInSection = false;
    const int width = sectionWidth();
    const int half = (width - m_xyWidth) / 2;
    int leftWidth = (width - 2 * m_xyWidth) / 2;
    int rightWidth = leftWidth;
    // Mode 1 fits the left column to its widest cell and mode 2 the right one, up to half; the
    // other side gets the rest. With width 550 and gap 10, a widest cell of 120 gives 120 and 420,
    // and one of 300 is cut to 270 and 270.
    if (mode == 1) {
        leftWidth = qMin(widestCell(painter, left, half), half);
        rightWidth = width - leftWidth - m_xyWidth;
    } else if (mode == 2) {
        rightWidth = qMin(widestCell(painter, right, half), half);
        leftWidth = width - rightWidth - m_xyWidth;
    }
    printSideBySideSection(painter, title, {&left, &right}, {leftWidth, rightWidth});
    return 1;
}

// Returns 0 when printed and -1 when left out, unlike the one and two column methods. Empty
// columns are dropped and the rest passed on to those methods, which ignores the ratios.
int CWlPrintoutReport::printThreeColumnSection(QPainter *painter, const CWlTextCell &title, const CWlTextColumn &c1,
                                               const CWlTextColumn &c2, const CWlTextColumn &c3, double r1, double r2,
                                               double r3)
{
    m_columnLineTop = m_columnLineBottom = 0;
    const bool e1 = columnEmpty(c1);
    const bool e2 = columnEmpty(c2);
    const bool e3 = columnEmpty(c3);
    if (e1 && e2 && e3 && !displayEmptyCategories)
        return -1;
    int printed = -1;
    if (e1 && e2)
        printed = printOneColumnSection(painter, title, c3);
    else if (e1 && e3)
        printed = printOneColumnSection(painter, title, c2);
    else if (e2 && e3)
        printed = printOneColumnSection(painter, title, c1);
    else if (e1)
        printed = printTwoColumnSection(painter, title, c2, c3, 0);
    else if (e2)
        printed = printTwoColumnSection(painter, title, c1, c3, 0);
    else if (e3)
        printed = printTwoColumnSection(painter, title, c1, c2, 0);
    // printed is still -1 here when no column is empty, as the methods called above return 0 or 1.
    if (printed != -1)
        return printed == 1 ? 0 : -1;

    m_pageBreakInSection = false;
    const int inner = sectionWidth() - 2 * m_xyWidth;
    // The shares are cut to whole pixels: 533 at 0.2, 0.6 and 0.2 gives 106, 319 and 106, and the
    // 2 pixels over stay unused at the right.
    printSideBySideSection(painter, title, {&c1, &c2, &c3}, {int(inner * r1), int(inner * r2), int(inner * r3)});
    return 0;
}

// Prints the rows one by one, deciding before each whether it starts on a new page. Callers pass
// columns with text, so there is at least one row. The two and three column variants differ in how
// empty paragraphs are counted, so a break line and the print method using it must be of the same
// variant.
void CWlPrintoutReport::printSideBySideSection(QPainter *painter, const CWlTextCell &title,
                                               const QVector<const CWlTextColumn *> &columns,
                                               const QVector<int> &widths)
{
    const bool three = columns.size() == 3;
    RowCells row;
    QVector<int> separatorXs;
    int x = sectionLeft();
    for (int c = 0; c < columns.size(); ++c) {
        if (c > 0)
            separatorXs << x;
        row << RowCell{x, widths.at(c), CWlTextCell()};
        x += widths.at(c) + m_xyWidth;
    }
    const int titleHeight = sectionTitleHeight(painter, title);
    const int count = rowCount(columns);
    int minimumEnd = m_y;
    m_columnLineTop = m_columnLineBottom = m_y;

    for (int k = 0; k < count; ++k) {
        for (int c = 0; c < columns.size(); ++c)
            row[c].cell = cellAt(*columns.at(c), k);
        // The first condition that holds breaks the page, once; a break line of 0 stays 0 on the new page.
        int breakLine = -1;
        bool breakLineKnown = false;
        bool breakPage = false;
        if (k == 0 && m_y + titleHeight - 1 > bodyBottom) {
            breakPage = true;
        } else if (three ? firstLineOverflows3(painter, normalFont, row)
                         : firstLineOverflows2(painter, normalFont, row)) {
            breakPage = true;
        } else if (three ? rowStartOverflows3(painter, normalFont, row)
                         : rowStartOverflows2(painter, normalFont, row)) {
            breakPage = true;
        } else {
            breakLine = three ? rowBreakLine3(painter, normalFont, row) : rowBreakLine2(painter, normalFont, row);
            breakLineKnown = true;
            // Here the lone line can be avoided only by moving the whole row.
            breakPage = breakLine == 0;
        }
        if (breakPage) {
            // The rows already on this page get their separators down to the end of the last one;
            // before the first row there are none to draw.
            if (k > 0)
                drawSeparators(painter, separatorXs, m_columnLineBottom);
            nextPage(painter);
            m_columnLineTop = m_columnLineBottom = m_y;
        }
        // Printed after the page decision, so that the title stands beside the first row.
        if (k == 0)
            minimumEnd = printSectionTitle(painter, title, titleHeight);
        // The break line depends on m_y, so after a page turn it is worked out for the new
        // position.
        if (!breakLineKnown)
            breakLine = three ? rowBreakLine3(painter, normalFont, row) : rowBreakLine2(painter, normalFont, row);

        // The row is printed before endSectionRow runs, and may turn pages itself; layOutRow then
        // restarts the separator top on the new page.
        endSectionRow(painter,
                      three ? printRow3(painter, normalFont, row, breakLine)
                            : printRow2(painter, normalFont, row, breakLine),
                      k == count - 1);
    }
    drawSeparators(painter, separatorXs, m_columnLineBottom);
    applyMinimumEnd(minimumEnd);
}
