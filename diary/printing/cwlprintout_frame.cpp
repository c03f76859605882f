// The page frame of the printout: project row, margins, layout, header, footer and the text helpers.

#include "diary/printing/cwlprintout.h"

#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
#include "diary/document/picturereader.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwlconfig.h"
#include "diary/printing/cwltexts.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextLayout>

#include <algorithm>

namespace {

const double InchesPerMillimetre = 0.03937007874015748;
// Upper limit for a logo's height; at 600 dpi calcMargins makes it 590 device units.
const int MaxLogoMillimetres = 25;
// Device units added to the header's and to the footer's parts.
const int FrameGap = 40;
// drawWrappedText swaps the horizontal part of these flags and keeps the rest.
const int SingleLineFlags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine;

int textWidth(QPainter *painter, const QString &text)
{
    return CWlPrintout::singleLineTextRect(painter, text).width();
}

// Leaves font set on the painter, so a caller that draws afterwards has to set its own.
int lineHeight(QPainter *painter, const QFont &font)
{
    painter->setFont(font);
    return CWlPrintout::singleLineTextRect(painter, QStringLiteral("Xy")).height();
}

// A margin in device units: the configured millimetres less the printer's own border, never below 0.
int deviceMargin(int millimetres, double offset, double unitsPerMillimetre)
{
    // With 20 mm, a border of 100 units and 23.62 units per millimetre, 15.77 mm remain, which
    // gives 372 units; 3 mm would lie inside the border and gives 0.
    const double net = millimetres - offset / unitsPerMillimetre;
    return net < 0 ? 0 : int(net * unitsPerMillimetre);
}

// The clip of the drawing helpers: the rectangle with half an "X" more room on the right.
void clipWidened(QPainter *painter, const QRect &rect)
{
    // Measured in the painter's current font, which therefore has to be set before the clip. The
    // old clip is replaced and not intersected, as otherwise the rectangle of the text drawn
    // before would hide this one.
    const int extra = textWidth(painter, QStringLiteral("X")) >> 1;
    painter->setClipRect(rect.adjusted(0, 0, extra, 0), Qt::ReplaceClip);
}

// The head or foot text of item as far as it fits into height at width, followed by the note of a cut where it
// does not fit whole: the frame leaves the body room on every page.
QString fittedText(QPainter *painter, const HeadlineItem &item, int width, int height)
{
    // Works in the painter's current font. The cut is found by trial: a binary search over the
    // number of characters kept, each candidate wrapped in full, because the height depends on
    // where the lines break.
    const QString &text = item.text();
    const QStringList lines = CWlPrintout::wrappedLines(painter, text, width);
    const int lineHeight = CWlPrintout::wrappedLineHeight(painter);
    if (lines.size() * lineHeight <= height)
        return text;
    // No more of the text fits than the lines that fill the height.
    int most = 0;
    // The index stays in range: this point is reached only when there are more lines than fit.
    // With a height of 100 and lines of 30, three lines are summed, and at least a fourth exists.
    // The 1 stands for the space or line break lost between two lines.
    for (int line = 0; line < qMax(1, height / lineHeight); ++line)
        most += lines.at(line).size() + 1;
    int kept = 0;
    // With ten characters of which six fit, the search tries 5 (fits), 8 (too high), 6 (fits) and
    // 7 (too high), and keeps 6. It relies on a longer start never taking less height than a
    // shorter one. If no candidate fits, kept stays 0.
    for (int low = 0, high = qMin(most, int(text.size())); low <= high;) {
        const int middle = (low + high) / 2;
        const QString start = LongText::printedStart(text, middle, item.length());
        if (CWlPrintout::wrappedTextHeight(painter, start, width) <= height) {
            kept = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return LongText::printedStart(text, kept, item.length());
}

} // namespace

void CWlPrintout::read_page_info()
{
    QSqlQuery query(VLXDocument::database());
    // Only the first row counts. Without one, the texts stay empty, the logos null and the
    // alignments 0, so the frame shows none of them.
    if (query.exec(QStringLiteral("SELECT * FROM vlx")) && query.next()) {
        const QSqlRecord record = query.record();
        // Columns are looked up by name, as SELECT * fixes no order. A column the table lacks
        // yields an invalid value, which converts to 0, false or an empty string.
        const auto value = [&](const char *column) { return query.value(record.indexOf(QLatin1String(column))); };
        const int logo1Id = value("logo_image_id").toInt();
        const int logo2Id = value("logo2_image_id").toInt();
        // printLogo takes 1 as left, 2 as centre and 3 as right; it draws nothing for other
        // values. When both logos share a place, the step below turns 1 into 2, 2 into 3 and 3
        // into 1.
        logo1Align = value("logo_align").toInt();
        logo2Align = value("logo2_align").toInt();
        headlines[0] = HeadlineItem(value("headline_left").toString());
        headlines[1] = HeadlineItem(value("headline_center").toString());
        headlines[2] = HeadlineItem(value("headline_right").toString());
        footers[0] = HeadlineItem(value("footer_left").toString());
        footers[1] = HeadlineItem(value("footer_center").toString());
        footers[2] = HeadlineItem(value("footer_right").toString());
        displayEmptyCategories = value("display_empty_categories").toBool();
        // An id of 0 stands for no logo and saves the query.
        if (logo1Id != 0)
            read_image(logo1Id, logo1);
        if (logo2Id != 0)
            read_image(logo2Id, logo2);
        // Two logos in one place: the second moves on, from right round to left.
        if (logo2Align != 0 && logo2Align == logo1Align)
            logo2Align = logo2Align % 3 + 1;
    }
    showSqlError(query.lastError(), QStringLiteral("CWlPrintout"), QStringLiteral("read_page_info"), __LINE__);
}

void CWlPrintout::read_image(int id, QImage &image)
{
    // Cleared first, so that a failed query or a missing row leaves a null image, which printLogo
    // skips.
    image = QImage();
    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral("SELECT image FROM image WHERE id=:id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (query.exec() && query.next()) {
        image = PictureReader(query.value(QStringLiteral("image")).toByteArray()).read();
    }
    showSqlError(query.lastError(), QStringLiteral("CWlPrintout"), QStringLiteral("read_image"), __LINE__);
}

// Needs the printer from createPrinter and must run before prepareLayout, which builds the content
// width and the body height on these margins.
void CWlPrintout::calcMargins()
{
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    // Qt's engines keep borders of their own around the page rectangle.
    const double offsetX = qMax(0.0, paper.width() - page.width()) / 2;
    // The border counts as equal on both sides: paper 200 units larger than the page gives 100 for
    // each. A page rectangle larger than the paper counts as no border.
    const double offsetY = qMax(0.0, paper.height() - page.height()) / 2;
    const double unitsX = printer->logicalDpiX() * InchesPerMillimetre;
    const double unitsY = printer->logicalDpiY() * InchesPerMillimetre;
    const CWlConfig *config = CWlConfig::instance();
    marginLeft = deviceMargin(config->leftMargin(), offsetX, unitsX);
    marginRight = deviceMargin(config->rightMargin(), offsetX, unitsX);
    marginTop = deviceMargin(config->topMargin(), offsetY, unitsY);
    marginBottom = deviceMargin(config->bottomMargin(), offsetY, unitsY);
    maxLogoHeight = int(unitsY * MaxLogoMillimetres);
}

void CWlPrintout::prepareLayout(QPainter *painter)
{
    setWaitCursor();
    calcPageLayout(painter);
}

// Stacks the parts of the frame and leaves the body what remains. contentWidth comes first because
// the text blocks and the logos are fitted into it. The measuring changes the painter's font, so
// whoever draws the body has to set one again.
void CWlPrintout::calcPageLayout(QPainter *painter)
{
    const QSize page = pageSize();
    contentWidth = page.width() - marginLeft - marginRight;
    headlineHeight = layoutHeadlines(painter, headerFont, headlines);
    for (QImage *logo : {&logo1, &logo2}) {
        // Logos are only ever made smaller, never larger. One of 1000 by 1200 pixels under a limit
        // of 590 becomes about 491 by 590. The scaled image replaces the one read, so each page
        // draws it without scaling again.
        if (logo->height() > maxLogoHeight || logo->width() > contentWidth)
            *logo = logo->scaled(contentWidth, maxLogoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    logoHeight = qMax(logo1.height(), logo2.height());
    // A title takes two line heights, one blank above it and its own; an empty title takes
    // neither.
    titleGap = titleHeight = title.isEmpty() ? 0 : lineHeight(painter, titleFont);
    footerLineHeight = lineHeight(painter, footerFont);
    footerTextHeight = qMax(footerLineHeight, layoutHeadlines(painter, footerFont, footers));
    smallFooterLineHeight = lineHeight(painter, smallFooterFont);
    const int headerHeight = headlineHeight + logoHeight + titleGap + titleHeight + FrameGap;
    const int footerHeight = footerTextHeight + smallFooterLineHeight + FrameGap;
    // On a page 6800 high with margins of 300, a header of 1030 and a footer of 220 leave a body
    // of 4950.
    bodyHeight = page.height() - headerHeight - footerHeight - marginTop - marginBottom;
    // Continuing those numbers, the body runs from 1329 to 6278. The footer texts start at 6320,
    // so the gap within footerHeight keeps the two apart.
    bodyTop = marginTop + headerHeight - 1;
    bodyBottom = bodyTop + bodyHeight - 1;
}

// Places the left, centre and right text beside one another and stores each one's cut text, size
// and x in its item; the return value is the tallest height. The centre is laid out first because
// its real width decides how much the sides get. It needs contentWidth and the margins.
int CWlPrintout::layoutHeadlines(QPainter *painter, const QFont &font, QVector<HeadlineItem> &items)
{
    painter->setFont(font);
    const int gap = textWidth(painter, QStringLiteral("Xy"));
    // The centre may take a third at first: a content width of 4000 with gaps of 100 gives 1266.
    int centreWidth = (contentWidth - 2 * gap) / 3;
    // Head lines and footers take a third of the page each at most.
    const int maxHeight = pageSize().height() / 3;
    HeadlineItem &centre = items[1];
    if (centre.text().isEmpty()) {
        centreWidth = 0;
    } else {
        centre.setLaidOutText(fittedText(painter, centre, centreWidth, maxHeight));
        centre.setHeight(wrappedTextHeight(painter, centre.laidOutText(), centreWidth));
        // Shrinks the block to its widest line, so that it is centred by what is visible and the
        // sides gain the unused room. The measured width can exceed the wrap width slightly, hence
        // the limit.
        centreWidth = qMin(wrappedTextWidth(painter, centre.laidOutText(), centreWidth), centreWidth);
        centre.setWidth(centreWidth);
        centre.setX(marginLeft + ((contentWidth - centreWidth) >> 1));
    }
    // With the centre shrunk to 600, each side gets 1600 of the 4000; with no centre text it gets
    // 1900.
    const int sideWidth = (contentWidth - gap - centreWidth - gap) / 2;
    for (int side : {0, 2}) {
        HeadlineItem &item = items[side];
        if (item.text().isEmpty())
            continue;
        item.setLaidOutText(fittedText(painter, item, sideWidth, maxHeight));
        const int width = qMin(wrappedTextWidth(painter, item.laidOutText(), sideWidth), sideWidth);
        item.setHeight(wrappedTextHeight(painter, item.laidOutText(), sideWidth));
        item.setWidth(width);
        // The right block is moved so that its widest line ends at the right margin; its lines are
        // still drawn left-aligned within it.
        item.setX(side == 0 ? marginLeft : marginLeft + contentWidth - width);
    }
    return qMax(items[0].height(), qMax(items[1].height(), items[2].height()));
}

// Relies on the heights and positions stored by prepareLayout, so it can be repeated for each page
// without a new layout.
void CWlPrintout::printHeader(QPainter *painter)
{
    printHeadlines(painter);
    printLogo(painter, logo1, logo1Align);
    printLogo(painter, logo2, logo2Align);
    printTitle(painter);
}

void CWlPrintout::printHeadlines(QPainter *painter)
{
    drawHeadlineBlocks(painter, headerFont, headlines, marginTop);
}

// font has to be the one layoutHeadlines measured with, because the stored text is wrapped again
// here, at the stored width. The blocks share the top edge y, so shorter ones leave their free
// room below.
void CWlPrintout::drawHeadlineBlocks(QPainter *painter, const QFont &font, const QVector<HeadlineItem> &items, int y)
{
    painter->setFont(font);
    for (const HeadlineItem &item : items) {
        if (!item.text().isEmpty())
            drawWrappedText(painter, item.x(), y, item.width(), item.laidOutText());
    }
}

void CWlPrintout::printLogo(QPainter *painter, const QImage &image, int align)
{
    if (image.isNull())
        return;
    int left = 0;
    switch (align) {
    case 1:
        left = marginLeft;
        break;
    case 2:
        left = marginLeft + ((contentWidth - image.width()) >> 1);
        break;
    case 3:
        left = marginLeft + contentWidth - image.width();
        break;
    default:
        return;
    }
    // Both logos hang from the same top edge, directly under the head lines; the shorter one
    // leaves room beneath it.
    const QRect rect(QPoint(left, marginTop + headlineHeight), image.size());
    // The head lines left their own clip on the painter, which would hide the logo if it were not
    // replaced.
    painter->setClipRect(rect, Qt::ReplaceClip);
    painter->drawImage(rect.topLeft(), image);
}

void CWlPrintout::printTitle(QPainter *painter)
{
    if (title.isEmpty())
        return;
    painter->setFont(titleFont);
    // The title stays on one line from the left margin and is not wrapped to the content width.
    // titleGap is the blank line between it and the logos.
    drawSingleLineText(painter,
                       QRect(marginLeft, marginTop + headlineHeight + logoHeight + titleGap,
                             textWidth(painter, title), titleHeight),
                       title);
}

void CWlPrintout::printFooter(QPainter *painter)
{
    printFooterTexts(painter);
    printPageLine(painter);
}

int CWlPrintout::centreX(int centreWidth) const
{
    return marginLeft + ((contentWidth - centreWidth) >> 1);
}

// The width a side text may take beside the centred one, with two letters' room between them. With
// a content width of 4000, a centre of 600 and 80 for the letters, it is 1700 - 80 = 1620. The
// current font counts, so it has to be set first.
int CWlPrintout::sideLimit(QPainter *painter, int centreWidth) const
{
    return ((contentWidth - centreWidth) >> 1) - textWidth(painter, QStringLiteral("XX"));
}

void CWlPrintout::printFooterTexts(QPainter *painter)
{
    // Counts up from the bottom margin: the page line lies lowest and the footer texts end where
    // it begins.
    drawHeadlineBlocks(painter, footerFont, footers,
                       pageSize().height() - (marginBottom + footerTextHeight + smallFooterLineHeight));
}

void CWlPrintout::printPageLine(QPainter *painter)
{
    painter->setFont(smallFooterFont);
    const CWlTexts *texts = CWlTexts::instance();
    const QString left = texts->text(38);
    const QString centre = withPageNumbers(texts->text(40));
    // Measured anew on each page, since the text changes width with the page number; the limit for
    // the sides follows it.
    const int centreWidth = textWidth(painter, centre);
    const int x = centreX(centreWidth);
    const int limit = sideLimit(painter, centreWidth);
    const int y = pageSize().height() - marginBottom - smallFooterLineHeight;
    // A text wider than the limit is cut instead of running into the page number.
    drawSingleLineText(painter, QRect(marginLeft, y, qMin(textWidth(painter, left), limit), smallFooterLineHeight),
                       left);
    drawSingleLineText(painter, QRect(x, y, centreWidth, smallFooterLineHeight), centre);
    if (showSignatureLine) {
        const QString right = texts->text(44);
        const int rightWidth = textWidth(painter, right);
        // With the centre at x 1900 and 600 wide, 80 for the letters and a limit of 1620, a text
        // 500 wide starts at 3700 and ends at 4200. One 2000 wide starts at 2580, is cut to 1620
        // and ends at 4200 too.
        const int width = qMin(rightWidth, limit);
        // Right-aligned at the content's right edge.
        const int rightX = x + centreWidth + textWidth(painter, QStringLiteral("XX"))
                           + (rightWidth < limit ? limit - rightWidth : 0);
        drawSingleLineText(painter, QRect(rightX, y, width, smallFooterLineHeight), right);
    }
}

QString CWlPrintout::withPageNumbers(QString text) const
{
    // text is a copy, so the caller's string keeps its placeholders for the next page. The page
    // count has to be known before the first page is printed, or the line shows the value
    // pageCount still holds.
    return text.replace(QLatin1String("${page.cur}"), QString::number(currentPage))
        .replace(QLatin1String("${page.count}"), QString::number(pageCount));
}

QRect CWlPrintout::singleLineTextRect(QPainter *painter, const QString &text)
{
    // The empty rectangle puts no limit on the text, so the result has its natural size. Only
    // width and height are of use; the position refers to that empty rectangle.
    return painter->boundingRect(QRect(), SingleLineFlags, text);
}

void CWlPrintout::drawSingleLineText(QPainter *painter, const QRect &rect, const QString &text)
{
    drawClippedText(painter, rect, text, SingleLineFlags);
}

QRect CWlPrintout::textRect(QPainter *painter, const QRect &rect, const QString &text, int flags)
{
    return painter->boundingRect(rect, flags, text);
}

void CWlPrintout::drawClippedText(QPainter *painter, const QRect &rect, const QString &text, int flags)
{
    clipWidened(painter, rect);
    painter->drawText(rect, flags, text);
}

// The basis for measuring and drawing alike: the height and width helpers and drawWrappedText all
// call it, so they agree on the line breaks as long as font and width are the same.
QStringList CWlPrintout::wrappedLines(QPainter *painter, const QString &text, int width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        // The painter's device is passed so that the text is measured at the output's resolution
        // and not the screen's.
        QTextLayout layout(paragraph, painter->font(), painter->device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const int before = lines.size();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line is read, as it decides how many characters the
            // line takes. Trimming drops the space at the break, which would shift right-aligned
            // text, but also any indentation of the paragraph.
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        // Keeps an entry for a paragraph that yields no line, so that a blank line between two
        // paragraphs keeps its height.
        if (lines.size() == before)
            lines << QString();
    }
    return lines;
}

QString CWlPrintout::wrappableText(QPainter *painter, const QString &text, int width)
{
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (QString &paragraph : paragraphs) {
        // At a width of 300, a paragraph of 900 made of words of 100 stays as it is, since word
        // wrap can handle it. One that contains a word of 400 gets fixed line breaks, which suit
        // only this width and font.
        if (singleLineTextRect(painter, paragraph).width() <= width)
            continue;
        const QStringList words = paragraph.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (std::any_of(words.cbegin(), words.cend(),
                        [&](const QString &word) { return singleLineTextRect(painter, word).width() > width; }))
            paragraph = wrappedLines(painter, paragraph, width).join(QLatin1Char('\n'));
    }
    return paragraphs.join(QLatin1Char('\n'));
}

// Goes through the widths in ascending order; each that is no wider than an equal share of the
// remaining room keeps its size and leaves its surplus to the wider ones. For 100, 500 and 700 in
// 900, the share is 300, so 100 stays; the next share is (900 - 100) / 2 = 400, which gives 100,
// 400 and 400.
QVector<int> CWlPrintout::fittedWidths(const QVector<int> &widths, int available)
{
    QVector<int> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    int below = 0;
    for (int i = 0; i < sorted.size(); ++i) {
        // The widths from i on all take the common width.
        const int common = (available - below) / int(sorted.size() - i);
        if (sorted.at(i) > common) {
            // Starts from the unsorted list, so the result keeps the callers' column order. No
            // column falls below 1, even if the sum then exceeds available.
            QVector<int> fitted = widths;
            for (int &width : fitted)
                width = qMin(width, qMax(1, common));
            return fitted;
        }
        below += sorted.at(i);
    }
    return widths;
}

// Often less than width, as lines break before a word that no longer fits; layoutHeadlines uses
// this to shrink its blocks.
int CWlPrintout::wrappedTextWidth(QPainter *painter, const QString &text, int width)
{
    int widest = 0;
    for (const QString &line : wrappedLines(painter, text, width))
        widest = qMax(widest, singleLineTextRect(painter, line).width());
    return widest;
}

int CWlPrintout::wrappedLineHeight(QPainter *painter)
{
    // One fixed sample gives every line the same height, whatever letters it holds, so the
    // measured height matches what drawWrappedText uses.
    return singleLineTextRect(painter, QStringLiteral("Xy")).height();
}

int CWlPrintout::wrappedTextHeight(QPainter *painter, const QString &text, int width)
{
    // An empty text still counts as one line, so callers that want no room for it have to test for
    // that themselves.
    return wrappedLines(painter, text, width).size() * wrappedLineHeight(painter);
}

int CWlPrintout::drawWrappedText(QPainter *painter, int x, int y, int width, const QString &text,
                                 Qt::Alignment align)
{
    const int lineHeight = wrappedLineHeight(painter);
    const QStringList lines = wrappedLines(painter, text, width);
    // Only the horizontal alignment is taken from align; bottom alignment and the single line
    // remain, because each line is drawn in a rectangle of its own.
    const int flags = (SingleLineFlags & ~Qt::AlignHorizontal_Mask) | (align & Qt::AlignHorizontal_Mask);
    for (int i = 0; i < lines.size(); ++i)
        drawClippedText(painter, QRect(x, y + i * lineHeight, width, lineHeight), lines.at(i), flags);
    // Equals wrappedTextHeight for the same text, width and font, so a caller can add it to y for
    // the next block.
    return lines.size() * lineHeight;
}

void CWlPrintout::clipToPage(QPainter *painter) const
{
    // Covers the whole page including the margins. Without it, shapes drawn after a text would
    // show only inside that text's rectangle.
    painter->setClipRect(QRect(QPoint(0, 0), pageSize()), Qt::ReplaceClip);
}
