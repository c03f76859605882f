#pragma once

#include "platform/reportkit/reportrenderer.h"

#include <QImage>
#include <QSizeF>
#include <QVector>

#include <atomic>
#include <functional>

class QPagedPaintDevice;

// The pages of a report run, laid out once, and their paper size in millimetres; painted on a printer or
// into a PDF file page by page, or as images for the preview, each at its own resolution. Painting may run in
// any thread and ends soon once stop is set.
class NCReportOutput
{
public:
    QVector<ReportRenderer::Page> pages;
    QSizeF pageSize;

    // Paper size from pageSize, no margins: the pages lie on the paper as laid out. False when the device
    // cannot be painted on, or when stop was set meanwhile; a printer's job is then aborted.
    bool paint(QPagedPaintDevice *device, const std::atomic<bool> &stop) const;
    // A white image of page (from 0) at that many pixels per millimetre; what was painted when stop was set.
    QImage pageImage(int page, qreal pixelsPerMillimetre, const std::atomic<bool> &stop) const;

    // Runs painting, which paints pages with one of the above, in a thread of its own under the wait box;
    // "Abbrechen" sets its stop. False when it was stopped.
    static bool paintUnderWaitBox(const std::function<void(const std::atomic<bool> &stop)> &painting);
};
