/*
 * Paints laid-out pages at the scale of their target, on a paged device or into an image. Both
 * ways turn millimetres into pixels and leave the drawing to ReportRenderer, which asks stop
 * before each text. paintUnderWaitBox() supplies that flag and runs the caller's painting in a
 * worker thread.
 */
#include "platform/reportkit/ncreportoutput.h"

#include "platform/ui/waitbox.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace {

const qreal MillimetresPerInch = 25.4;

} // namespace

bool NCReportOutput::paint(QPagedPaintDevice *device, const std::atomic<bool> &stop) const
{
    device->setPageLayout(QPageLayout(QPageSize(pageSize, QPageSize::Millimeter), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(device))
        return false;
    bool painted = true;
    for (int page = 0; painted && page < pages.size(); ++page) {
        // begin() already provides the first page, so newPage() is called only between pages:
        // twice for three. At 300 dpi the scale is 300 / 25.4, about 11.8 pixels per millimetre.
        painted = (page == 0 || device->newPage())
                  && ReportRenderer::paint(painter, pages.at(page), device->logicalDpiX() / MillimetresPerInch, stop);
    }
    // What went to a printer so far is not to be printed.
    if (auto *printer = dynamic_cast<QPrinter *>(device); stop && printer)
        printer->abort();
    // end() stands first so that it runs even after a failed page.
    return painter.end() && painted;
}

QImage NCReportOutput::pageImage(int page, qreal pixelsPerMillimetre, const std::atomic<bool> &stop) const
{
    // A paper of 210 x 297 millimetres at 3.78 gives 794 x 1123 pixels.
    QImage image((pageSize * pixelsPerMillimetre).toSize(), QImage::Format_RGB32);
    // Points of the fonts then match the page's scale.
    image.setDotsPerMeterX(qRound(pixelsPerMillimetre * 1000));
    image.setDotsPerMeterY(qRound(pixelsPerMillimetre * 1000));
    image.fill(Qt::white);
    if (page < 0 || page >= pages.size())
        return image;
    QPainter painter(&image);
    ReportRenderer::paint(painter, pages.at(page), pixelsPerMillimetre, stop);
    return image;
}

bool NCReportOutput::paintUnderWaitBox(const std::function<void(const std::atomic<bool> &stop)> &painting)
{
    // Atomic, as it is set while painting reads it in another thread; painting must not keep a
    // reference to it beyond this call.
    std::atomic<bool> stop{false};
    return platform::ui::WaitBox::runInThread(
        QCoreApplication::translate("NCReportOutput", "Bericht erstellen"),
        QCoreApplication::translate("NCReportOutput", "Die Seiten des Berichts werden erstellt …"),
        [&] { painting(stop); }, [&stop] { stop = true; });
}
