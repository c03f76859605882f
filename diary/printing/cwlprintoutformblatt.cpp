#include "diary/printing/cwlprintoutformblatt.h"

#include "diary/printing/cwltexts.h"

#include <QPainter>

namespace {

const int FormColumnGap = 150;
// The printout texts of the report's sections, in the order the form prints them.
const int FormHeadingIds[] = {0, 6, 7, 9, 13, 24, 21, 18, 23, 15, 11, 12, 48, 20, 22, 47, 46, 25, 30, 32, 58};

} // namespace

CWlPrintoutFormblatt::CWlPrintoutFormblatt(QObject *parent)
    : CWlPrintout(parent, QString())
{
    const CWlTexts *texts = CWlTexts::instance();
    reportNumberLabel = texts->text(41);
    pageLabel = texts->text(40);
    inspectionLabel = texts->text(43);
    for (int id : FormHeadingIds)
        headings << texts->text(id);
}

CWlPrintoutFormblatt::~CWlPrintoutFormblatt() = default;

void CWlPrintoutFormblatt::print(bool pdf)
{
    if (!begin(pdf ? PdfOutput : PrinterOutput, QString(), true))
        return;
    QPainter painter;
    if (!beginPainting(painter))
        return;

    formColumnWidth = (contentWidth - FormColumnGap) / 2;
    leftColumnX = marginLeft;
    rightColumnX = marginLeft + formColumnWidth + FormColumnGap;
    measureHead(&painter);
    measureSection(&painter);

    pageCount = countPages();
    currentPage = 0;
    int next = 0;
    while (currentPage < pageCount && next < headings.size()) {
        ++currentPage;
        printHeader(&painter);
        const bool more = printPage(&painter, next);
        printFooter(&painter);
        if (more)
            newPage();
    }
    painter.end();
    finish();
}

void CWlPrintoutFormblatt::measureHead(QPainter *painter)
{
    painter->save();
    painter->setFont(titleFont);
    headHeight = 2 * singleLineTextRect(painter, QStringLiteral("Xy")).height();
    painter->restore();
}

void CWlPrintoutFormblatt::measureSection(QPainter *painter)
{
    painter->save();
    painter->setFont(normalFont);
    const int h = singleLineTextRect(painter, QStringLiteral("Xy")).height();
    sectionGap = h;
    sectionHeight = int(h + 4 * h * 1.5);
    painter->restore();
}

bool CWlPrintoutFormblatt::sectionFits(int used, bool firstOnPage) const
{
    return firstOnPage || used + sectionHeight <= bodyHeight;
}

int CWlPrintoutFormblatt::countPages() const
{
    int pages = 1;
    int used = headHeight;
    bool firstOnPage = true;
    for (int heading = 0; heading < headings.size(); ++heading) {
        if (!sectionFits(used, firstOnPage)) {
            ++pages;
            used = headHeight;
        }
        used += sectionHeight + sectionGap;
        firstOnPage = false;
    }
    return pages;
}

bool CWlPrintoutFormblatt::printPage(QPainter *painter, int &next)
{
    printHead(painter);
    int used = headHeight;
    int y = bodyTop + headHeight;
    bool firstOnPage = true;
    while (next < headings.size() && sectionFits(used, firstOnPage)) {
        printSection(painter, marginLeft, y, next);
        ++next;
        used += sectionHeight + sectionGap;
        y += sectionHeight + sectionGap;
        firstOnPage = false;
    }
    return next < headings.size();
}

void CWlPrintoutFormblatt::printHead(QPainter *painter)
{
    painter->save();
    const int y0 = bodyTop;

    painter->setFont(titleFont);
    QRect label = singleLineTextRect(painter, reportNumberLabel);
    label.moveTo(marginLeft, y0);
    drawSingleLineText(painter, label, reportNumberLabel);

    painter->setFont(normalFont);
    const QString pageText = withPageNumbers(pageLabel);
    QRect page = singleLineTextRect(painter, pageText);
    const int y1 = y0 + label.height() - page.height();
    page.moveTo(marginLeft + formColumnWidth - page.width(), y1);
    drawSingleLineText(painter, page, pageText);

    QRect inspection = singleLineTextRect(painter, inspectionLabel);
    inspection.moveTo(rightColumnX, y1);
    drawSingleLineText(painter, inspection, inspectionLabel);
    painter->restore();
}

void CWlPrintoutFormblatt::printSection(QPainter *painter, int x, int y, int heading)
{
    painter->save();
    painter->setFont(normalFont);
    QRect title = singleLineTextRect(painter, headings.at(heading));
    title.moveTo(x, y);
    drawSingleLineText(painter, title, headings.at(heading));
    clipToPage(painter);
    QPen pen = painter->pen();
    pen.setColor(QColor(100, 100, 100, 255));
    pen.setWidth(1);
    painter->setPen(pen);
    int b = y + title.height();
    for (int line = 0; line < 4; ++line) {
        b = int(b + 1.5 * title.height());
        painter->drawLine(leftColumnX, b, leftColumnX + formColumnWidth, b);
        painter->drawLine(rightColumnX, b, rightColumnX + formColumnWidth, b);
    }
    painter->restore();
}
