// Blocks of text items in one column: measured whole or by paragraphs, and printed with page breaks.

#include "diary/report/cwlprintoutreport.h"

#include <QPainter>

const int CWlPrintoutReport::WrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextWordWrap;

namespace {

// An item with a font of its own is measured and drawn in it; the block font is current again afterwards.
class ItemFontScope
{
public:
    // An item without its own font leaves m_painter null, so constructor and destructor both leave
    // the painter alone and save() and restore() stay paired.
    ItemFontScope(QPainter *painter, const CWlTextItem &item)
        : m_painter(item.hasFont() ? painter : nullptr)
    {
        if (m_painter) {
            m_painter->save();
            m_painter->setFont(item.font());
        }
    }
    ~ItemFontScope()
    {
        if (m_painter)
            m_painter->restore();
    }
    // A copy would call restore() a second time for a single save().
    ItemFontScope(const ItemFontScope &) = delete;
    ItemFontScope &operator=(const ItemFontScope &) = delete;

private:
    QPainter *m_painter;
};

} // namespace

// Stacks the items from y 0 downwards and unites their rectangles. Each item is measured whole,
// without the split at page height that blockRectByLines gets from placedParagraphs.
QRect CWlPrintoutReport::blockRect(QPainter *painter, const QFont &font, int width, const CWlTextCell &block)
{
    painter->setFont(font);
    QRect result;
    int y = 0;
    for (const CWlTextItem &item : block) {
        QRect rect;
        {
            ItemFontScope scope(painter, item);
            rect = m_measures.rect(painter, width, item.text(), WrapFlags);
        }
        rect.moveTo(0, y);
        result = result.united(rect);
        y += rect.height();
    }
    return result;
}

// Splits the text just as printBlock does, so the result holds for printing with the same width
// and flags. Page breaks are not counted in.
QRect CWlPrintoutReport::blockRectByLines(QPainter *painter, const QFont &font, int width, const CWlTextCell &block,
                                          int flags)
{
    painter->setFont(font);
    QRect result;
    int y = 0;
    for (const CWlTextItem &item : block) {
        ItemFontScope scope(painter, item);
        const int lineHeight = m_measures.lineHeight(painter);
        for (const QString &paragraph : placedParagraphs(painter, item.text(), width, flags)) {
            QRect rect = paragraph.isEmpty() ? QRect(QPoint(0, 0), QPoint(0, lineHeight))
                                             : m_measures.rect(painter, width, paragraph, flags);
            rect.moveTo(0, y);
            result = result.united(rect);
            y += rect.height();
        }
    }
    return result;
}

// Returns the y below the last paragraph, on whichever page that is. The page also breaks after
// the paragraph that brings the line count to exactly breakLine: with paragraphs of 2, 1 and 2
// lines and breakLine 3, the third starts a new page. A negative breakLine never matches.
int CWlPrintoutReport::printBlock(QPainter *painter, const QFont &font, const QPoint &origin, int width,
                                  const CWlTextCell &block, int breakLine, int flags)
{
    int y = origin.y();
    int lines = 0;
    painter->setFont(font);
    for (const CWlTextItem &item : block) {
        ItemFontScope scope(painter, item);
        const int lineHeight = m_measures.lineHeight(painter);
        for (const QString &paragraph : placedParagraphs(painter, item.text(), width, flags)) {
            if (stoppedByUser())
                return y;
            if (paragraph.isEmpty()) {
                y += lineHeight;
                ++lines;
            } else {
                QRect rect = m_measures.rect(painter, width, paragraph, flags);
                // bodyBottom is the last usable row, hence the - 1: with bodyBottom 1000, a height
                // of 20 still fits at y 981 and breaks the page at 982.
                if (y + rect.height() - 1 > bodyBottom)
                    y = breakPageKeepingFont(painter);
                rect.moveTo(origin.x() + rect.x(), y);
                // y advances and pages break without drawing too, so both kinds of pass reach the
                // same positions.
                if (m_drawing)
                    drawClippedText(painter, rect, paragraph, flags);
                y += rect.height();
                lines += rect.height() / qMax(1, lineHeight);
            }
            if (lines == breakLine)
                y = breakPageKeepingFont(painter);
        }
    }
    return y;
}

// Fills the page with as much of each cell as fits below a shared top, then breaks once for all
// cells and goes on. The returned ends belong to the last page: a cell that was finished on an
// earlier page gets that last page's top.
QVector<int> CWlPrintoutReport::printCellsTogether(QPainter *painter, const QFont &font,
                                                     const QVector<SideCell> &cells, int top)
{
    // A paragraph of a cell as placedParagraphs places it, with the item whose font it is drawn in.
    struct Piece {
        const CWlTextItem *item;
        QString text;
    };
    QVector<QVector<Piece>> pieces(cells.size());
    painter->setFont(font);
    for (int c = 0; c < cells.size(); ++c) {
        for (const CWlTextItem &item : cells.at(c).cell) {
            ItemFontScope scope(painter, item);
            for (const QString &paragraph : placedParagraphs(painter, item.text(), cells.at(c).width, cells.at(c).flags))
                pieces[c].append({&item, paragraph});
        }
    }

    // The first paragraph of each cell not yet placed; it survives the page break, so the cell
    // resumes there.
    QVector<int> next(cells.size(), 0);
    QVector<int> ends(cells.size(), top);
    // Once this is true, top is where a new page starts, and a paragraph too tall for it would fit
    // on no later page either. Placing it there anyway moves every unfinished cell on by at least
    // one paragraph per page, so the loop ends.
    bool pageBroken = false;
    for (;;) {
        bool more = false;
        for (int c = 0; c < cells.size(); ++c) {
            const SideCell &cell = cells.at(c);
            int y = top;
            for (; next.at(c) < pieces.at(c).size(); ++next[c]) {
                if (stoppedByUser())
                    return ends;
                const Piece &piece = pieces.at(c).at(next.at(c));
                ItemFontScope scope(painter, *piece.item);
                QRect rect = piece.text.isEmpty()
                                 ? QRect(0, 0, 0, m_measures.lineHeight(painter))
                                 : m_measures.rect(painter, cell.width, piece.text, cell.flags);
                // A paragraph taller than a whole page is drawn from the page's top all the same.
                if (y + rect.height() - 1 > bodyBottom && !(pageBroken && y == top))
                    break;
                rect.moveTo(cell.x + rect.x(), y);
                if (m_drawing && !piece.text.isEmpty())
                    drawClippedText(painter, rect, piece.text, cell.flags);
                y += rect.height();
            }
            ends[c] = y;
            more = more || next.at(c) < pieces.at(c).size();
        }
        if (!more)
            return ends;
        top = breakPageKeepingFont(painter);
        pageBroken = true;
        painter->setFont(font);
    }
}

// A row higher than the whole body fits on no page, so one line of room is enough to start it.
// With a first line at 100 and bodyBottom 1000, a row of 901 asks for 901 and a row of 902 for
// m_lineHeight.
int CWlPrintoutReport::roomToStart(int rowHeight) const
{
    return rowHeight > bodyBottom - firstBodyLine() + 1 ? m_lineHeight : rowHeight;
}

// The painter must already have the item's font, since the heights depend on it. An empty text
// gives one empty paragraph, which printBlock turns into a blank line.
QStringList CWlPrintoutReport::placedParagraphs(QPainter *painter, const QString &text, int width, int flags)
{
    QStringList placed;
    const int pageBody = bodyBottom - firstBodyLine() + 1;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty() || !(flags & Qt::TextWordWrap)) {
            placed << paragraph;
            continue;
        }
        const QString wrappable = m_measures.wrappable(painter, width, paragraph);
        // The printing loops break pages only between paragraphs, so one that is higher than a
        // page body is handed over as single lines.
        if (m_measures.rect(painter, width, wrappable, flags).height() > pageBody)
            placed << m_measures.lines(painter, width, paragraph);
        else
            placed << wrappable;
    }
    return placed;
}

int CWlPrintoutReport::breakPageKeepingFont(QPainter *painter)
{
    // This has to be a copy: the page break may set other fonts, while the caller goes on
    // measuring in this one.
    const QFont kept = painter->font();
    breakPage(painter);
    painter->setFont(kept);
    return m_y;
}

void CWlPrintoutReport::setPageBreak(const std::function<void(QPainter *)> &pageBreak)
{
    m_pageBreak = pageBreak;
}

// A handler replaces nextPage entirely, so it must start the page itself and leave m_y at the new
// position, which breakPageKeepingFont returns. Setting an empty function brings nextPage back.
void CWlPrintoutReport::breakPage(QPainter *painter)
{
    if (m_pageBreak)
        m_pageBreak(painter);
    else
        nextPage(painter);
}
