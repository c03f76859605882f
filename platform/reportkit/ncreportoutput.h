#pragma once

#include "platform/reportkit/reportrenderer.h"

#include <QImage>
#include <QSizeF>
#include <QVector>

class QPagedPaintDevice;

// The pages of a report run, laid out once, and their paper size in millimetres; painted on a printer or
// into a PDF file page by page, or as images for the preview, each at its own resolution.
class NCReportOutput
{
public:
    QVector<ReportRenderer::Page> pages;
    QSizeF pageSize;

    // Paper size from pageSize, no margins: the pages lie on the paper as laid out. False when the device
    // cannot be painted on.
    bool paint(QPagedPaintDevice *device) const;
    // A white image of page (from 0) at that many pixels per millimetre.
    QImage pageImage(int page, qreal pixelsPerMillimetre) const;
};
