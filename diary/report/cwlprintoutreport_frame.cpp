// The page frame of a daily report: first page, page break, report head, rule line, and the text helpers.

#include "diary/report/cwlprintoutreport.h"

#include "diary/printing/cwltableprintout.h"
#include "diary/printing/cwltexts.h"

#include <QDate>
#include <QLocale>
#include <QPainter>

namespace {

// Starts the pages of the report and lays out the head on each of them, and holds the small text
// helpers that the sections share. firstPage and nextPage both go through startPage, which counts
// the page, prints header and footer when drawing, runs the head and sets m_y to the first body
// line. The same path serves a run that only measures: with m_drawing false the positions and
// heights are still worked out, but nothing is painted, so both runs must take the same steps.
const int CreatorPointSize = 14;
const int CreatorFlags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap;

// The label followed by the date in the short format; null for a text that is no ISO date.
QString labelledDate(const QString &label, const QString &isoDate)
{
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    if (!date.isValid())
        return QString();
    return label + QLocale().toString(date, QLocale::ShortFormat);
}

} // namespace

void CWlPrintoutReport::firstPage(QPainter *painter)
{
    startPage(painter, true, &CWlPrintoutReport::printPageHead);
}

// The flag tells the running section that it was broken. printKeptRows clears it after its title,
// so that a break made before the title does not count.
void CWlPrintoutReport::nextPage(QPainter *painter)
{
    m_pageBreakInSection = true;
    startPage(painter, false, &CWlPrintoutReport::printPageHead);
}

void CWlPrintoutReport::startPage(QPainter *painter, bool first, void (CWlPrintoutReport::*head)(QPainter *, int))
{
    // Between pages the window's events go through; a job stopped in the wait box ends at its next check.
    nextStep();
    if (first) {
        currentPage = 1;
        if (m_drawing)
            printHeader(painter);
    } else if (m_drawing) {
        // The order matters: the footer still belongs to the old page and its number, and the
        // count goes up before the new header is printed.
        printFooter(painter);
        newPage();
        ++currentPage;
        printHeader(painter);
    } else {
        ++currentPage;
    }
    (this->*head)(painter, bodyTop);
    m_y = firstBodyLine();
}

// Measures the three head texts and the creator line, places them, then paints them if drawing.
// The head height is stored in either case. Each text must be measured with the font it is later
// drawn in, hence the font changes in both halves.
void CWlPrintoutReport::printPageHead(QPainter *painter, int y)
{
    // While a report is printed, its head's texts were read with it.
    const bool read = m_content.entryId == m_currentEntryId;
    const QString number = read ? m_content.number : get_report_number();
    // Worked out anew for each page because it holds the current page number, unlike the two texts
    // that can come from m_content.
    const QString page = pageLine();
    const QString inspection = read ? m_content.inspection : get_inspection_datime();
    const QString creator = CWlTexts::instance()->text(71);
    QFont creatorFont = titleFont;
    creatorFont.setPointSize(CreatorPointSize);

    painter->setFont(titleFont);
    HeadText numberText = headText(painter, number);
    painter->setFont(m_boldFont);
    HeadText pageText = headText(painter, page);
    HeadText inspectionText = headText(painter, inspection);
    painter->setFont(creatorFont);
    QRect creatorRect = m_measures.rect(painter, contentWidth, creator, CreatorFlags);

    // The page and inspection lines stand beside a number of one line, on its bottom, where they fit; what does
    // not fit goes below, the inspection line flush right.
    const int gap = m_xyWidth;
    const int left = marginLeft;
    const int right = left + contentWidth;
    numberText.moveTo(left, y);
    const bool besideNumber = numberText.lines.size() == 1;
    const int numberBottom = numberText.bottom();
    // All three fit on one line, with the page line centred in the space between the others. With
    // a content width of 1000, a gap of 10 and widths of 300, 100 and 400, free is 280, so the
    // page line starts at 310 + 90 = 400 and the inspection line at 600.
    if (besideNumber && numberText.width + gap + pageText.width + gap + inspectionText.width <= contentWidth) {
        const int free = contentWidth - numberText.width - 2 * gap - inspectionText.width;
        pageText.moveTo(left + numberText.width + gap + ((free - pageText.width) >> 1),
                        numberBottom - pageText.height);
        inspectionText.moveTo(right - inspectionText.width, numberBottom - inspectionText.height);
    } else if (besideNumber && numberText.width + gap + pageText.width <= contentWidth) {
        // Number and page line fit, but not all three: the page line goes to the right edge and
        // the inspection line below the number. In the example above an inspection width of 600
        // leads here, as the sum is 1020.
        pageText.moveTo(right - pageText.width, numberBottom - pageText.height);
        inspectionText.moveTo(right - inspectionText.width, numberBottom);
    } else {
        // The number has several lines or leaves no room for the page line. The inspection line
        // shares the page line's row only if that is a single line and both fit.
        pageText.moveTo(left, numberBottom);
        if (pageText.lines.size() == 1 && pageText.width + gap + inspectionText.width <= contentWidth)
            inspectionText.moveTo(right - inspectionText.width,
                                  pageText.bottom() - inspectionText.height);
        else
            inspectionText.moveTo(right - inspectionText.width, pageText.bottom());
    }
    const int textsBottom = qMax(numberBottom, qMax(pageText.bottom(), inspectionText.bottom()));
    creatorRect.moveTo(left, textsBottom);

    if (m_drawing) {
        painter->setFont(titleFont);
        drawHeadText(painter, numberText, Qt::AlignLeft);
        painter->setFont(m_boldFont);
        drawHeadText(painter, pageText, Qt::AlignLeft);
        drawHeadText(painter, inspectionText, Qt::AlignRight);
        // Saved and restored so that the red pen and the creator font do not carry over to what is
        // painted next.
        painter->save();
        QPen pen = painter->pen();
        pen.setColor(Qt::red);
        painter->setPen(pen);
        painter->setFont(creatorFont);
        drawClippedText(painter, creatorRect, creator, CreatorFlags);
        painter->restore();
    }

    // QRect::bottom() is the last row inside the rectangle, so 1 is added to compare it with
    // textsBottom, the first row below the texts.
    m_headHeight = qMax(textsBottom, creatorRect.bottom() + 1) - y + m_halfLineHeight;
    m_photoHeadHeight = m_headHeight;
}

CWlPrintoutReport::HeadText CWlPrintoutReport::headText(QPainter *painter, const QString &text)
{
    HeadText head;
    head.lines = wrappedLines(painter, text, contentWidth);
    for (const QString &line : qAsConst(head.lines)) {
        const QRect rect = m_measures.singleLine(painter, line);
        head.lineRects << QRect(0, head.height, rect.width(), rect.height());
        head.width = qMax(head.width, rect.width());
        head.height += rect.height();
    }
    return head;
}

void CWlPrintoutReport::drawHeadText(QPainter *painter, const HeadText &head, Qt::Alignment align)
{
    for (int i = 0; i < head.lines.size(); ++i) {
        QRect rect = head.lineRects.at(i).translated(head.x, head.y);
        // The block's width is that of its widest line, so shorter lines are moved to end with it.
        // The 50 wide line of an 80 wide block starts at 30.
        if (align & Qt::AlignRight)
            rect.moveRight(head.x + head.width - 1);
        drawSingleLineText(painter, rect, head.lines.at(i));
    }
}

QString CWlPrintoutReport::pageLine() const
{
    return CWlTexts::instance()
        ->text(40)
        .replace(QLatin1String("${page.cur}"), QString::number(currentPage))
        .replace(QLatin1String("${page.count}"), QString::number(pageCount));
}

// Draws half a line above m_y and leaves m_y as it is. A position outside the body is skipped, so
// no rule runs into the head or foot.
void CWlPrintoutReport::printRuleLine(QPainter *painter)
{
    if (!m_drawing)
        return;
    const int y = m_y - m_halfLineHeight;
    if (y < bodyTop || y > bodyBottom)
        return;
    clipToPage(painter);
    painter->drawLine(marginLeft, y, marginLeft + contentWidth - 1, y);
}

// Blanks and line breaks count as empty, and so do a column without cells and a cell without
// items.
bool CWlPrintoutReport::allTextsEmpty(const CWlTextColumn &cells)
{
    for (const CWlTextCell &cell : cells) {
        for (const CWlTextItem &item : cell) {
            if (!item.text().trimmed().isEmpty())
                return false;
        }
    }
    return true;
}

// The weekday and the date follow the default locale. A text that is no ISO date gives a null
// string.
QString CWlPrintoutReport::dateWithWeekday(const QString &isoDate)
{
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    if (!date.isValid())
        return QString();
    const QLocale locale;
    return locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ")
           + locale.toString(date, QLocale::ShortFormat);
}

QString CWlPrintoutReport::removalDateLabel(const QString &isoDate)
{
    return labelledDate(tr("Beseitigung bis: "), isoDate);
}

QString CWlPrintoutReport::catchUpDateLabel(const QString &isoDate)
{
    return labelledDate(tr("Aufarbeitung bis: "), isoDate);
}

QString CWlPrintoutReport::timeText(const QString &isoTime)
{
    return CWlTablePrintout::formatTime(isoTime);
}

// Replaces the placeholder instead of using arg(), so a percent sign with a digit inside the value
// stays as it is. An empty value still leaves the label.
QString CWlPrintoutReport::printText(int id, const QString &value)
{
    return CWlTexts::instance()->text(id).replace(QLatin1String("%1"), value);
}
