/*
 * Draws a small document of one or more parts through CWlPrintout, so that tests can examine its
 * headers, footers, page breaks and output. An output has to be set up first, because paint and
 * layOut open their painter on the current paint device. Both call prepareLayout ahead of the
 * first header.
 */
#include "tests/diary/printing/sampleprintout.h"

#include <QPainter>

SamplePrintout::SamplePrintout(const QString &title)
    : CWlPrintout(nullptr, title)
{
}

bool SamplePrintout::beginPdf(const QString &fileName, bool askFileName, int kind)
{
    setOutputMode(PdfOutput);
    return createPrinter() && setupPdfOutput(fileName, askFileName, kind);
}

bool SamplePrintout::paint(const QVector<int> &parts, bool discard)
{
    QPainter painter;
    if (!painter.begin(paintDevice()))
        return false;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(QPen(Qt::black, 2));
    prepareLayout(&painter);
    bool first = true;
    for (int count : parts) {
        pageCount = count;
        currentPage = 0;
        for (int page = 0; page < count; ++page) {
            // The flag spans the parts, so a break also falls between two parts: {2, 1} gives
            // three pages and two newPage calls.
            if (!first)
                newPage();
            first = false;
            ++currentPage;
            printHeader(&painter);
            clipToPage(&painter);
            painter.setFont(normalFont);
            painter.drawText(QPoint(marginLeft, bodyTop + 100), QStringLiteral("Inhalt %1").arg(currentPage));
            printFooter(&painter);
        }
    }
    if (discard)
        discardOutput();
    return painter.end();
}

bool SamplePrintout::layOut()
{
    QPainter painter;
    if (!painter.begin(paintDevice()))
        return false;
    prepareLayout(&painter);
    printHeader(&painter);
    return painter.end();
}
