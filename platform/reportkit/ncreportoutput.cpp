#include "platform/reportkit/ncreportoutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

const qreal MillimetresPerInch = 25.4;

} // namespace

bool NCReportOutput::paint(QPagedPaintDevice *device) const
{
    device->setPageLayout(QPageLayout(QPageSize(pageSize, QPageSize::Millimeter), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (int page = 0; page < pages.size(); ++page) {
        if (page > 0 && !device->newPage())
            return false;
        ReportRenderer::paint(painter, pages.at(page), device->logicalDpiX() / MillimetresPerInch);
    }
    return painter.end();
}

QImage NCReportOutput::pageImage(int page, qreal pixelsPerMillimetre) const
{
    QImage image((pageSize * pixelsPerMillimetre).toSize(), QImage::Format_RGB32);
    // Points of the fonts then match the page's scale.
    image.setDotsPerMeterX(qRound(pixelsPerMillimetre * 1000));
    image.setDotsPerMeterY(qRound(pixelsPerMillimetre * 1000));
    image.fill(Qt::white);
    if (page < 0 || page >= pages.size())
        return image;
    QPainter painter(&image);
    ReportRenderer::paint(painter, pages.at(page), pixelsPerMillimetre);
    return image;
}
