#pragma once

#include "diary/printing/cwlprintout.h"

#include <QVector>

// A printout of numbered pages with one line of body text each, drawn in the order every printout follows.
// Opens the members the tests look at.
class SamplePrintout : public CWlPrintout
{
public:
    explicit SamplePrintout(const QString &title = QString());

    // The route of the table lists: PDF through the folder remembered for the kind.
    bool beginPdf(const QString &fileName, bool askFileName, int kind);
    // Draws parts of pages, each numbering its pages from 1 with its own page count, and ends the painter. With
    // discard the output is discarded before the painter ends. False when the painter does not open.
    bool paint(const QVector<int> &parts, bool discard = false);
    // Opens and ends a painter around prepareLayout and one header.
    bool layOut();

    using CWlPrintout::bodyHeight;
    using CWlPrintout::bodyTop;
    using CWlPrintout::contentWidth;
    using CWlPrintout::footers;
    using CWlPrintout::headlineHeight;
    using CWlPrintout::headlines;
    using CWlPrintout::logo1;
    using CWlPrintout::logo1Align;
    using CWlPrintout::logo2;
    using CWlPrintout::logo2Align;
    using CWlPrintout::logoHeight;
    using CWlPrintout::marginLeft;
    using CWlPrintout::marginTop;
    using CWlPrintout::maxLogoHeight;
    using CWlPrintout::outputFileName;
    using CWlPrintout::pageSize;
    using CWlPrintout::paperRect;
    using CWlPrintout::previewImage;
    using CWlPrintout::printer;
    using CWlPrintout::showSignatureLine;
    using CWlPrintout::titleFont;
};
