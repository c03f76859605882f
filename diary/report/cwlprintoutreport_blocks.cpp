// Blocks of text items in one column: measured whole or by paragraphs, and printed with page breaks.

#include "diary/report/cwlprintoutreport.h"

#include <QPainter>

const int CWlPrintoutReport::WrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextWordWrap;

namespace {

// An item with a font of its own is measured and drawn in it; the block font is current again afterwards.
class ItemFontScope
{
public:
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
    ItemFontScope(const ItemFontScope &) = delete;
    ItemFontScope &operator=(const ItemFontScope &) = delete;

private:
    QPainter *m_painter;
};

} // namespace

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
                if (y + rect.height() - 1 > bodyBottom)
                    y = breakPageKeepingFont(painter);
                rect.moveTo(origin.x() + rect.x(), y);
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
        if (m_measures.rect(painter, width, wrappable, flags).height() > pageBody)
            placed << m_measures.lines(painter, width, paragraph);
        else
            placed << wrappable;
    }
    return placed;
}

int CWlPrintoutReport::breakPageKeepingFont(QPainter *painter)
{
    const QFont kept = painter->font();
    breakPage(painter);
    painter->setFont(kept);
    return m_y;
}

void CWlPrintoutReport::setPageBreak(const std::function<void(QPainter *)> &pageBreak)
{
    m_pageBreak = pageBreak;
}

void CWlPrintoutReport::breakPage(QPainter *painter)
{
    if (m_pageBreak)
        m_pageBreak(painter);
    else
        nextPage(painter);
}
