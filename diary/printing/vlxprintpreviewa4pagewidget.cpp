/*
 * Paints one recorded page on a white sheet. setPicture loads the recording and requests a
 * repaint; paintEvent maps the page's logical coordinates onto the widget's current size and plays
 * the recording there, so no scaling is needed elsewhere.
 */
#include "diary/printing/vlxprintpreviewa4pagewidget.h"

#include <QPainter>

namespace {

const QRect A4PageRect(0, 0, 21000, 29700);

} // namespace

VLXPrintPreviewA4PageWidget::VLXPrintPreviewA4PageWidget(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // 210 : 297, the proportion of A4.
    setMinimumSize(630, 891);
    // Takes its size from sizeHint, which returns the minimum size, so the minimum must be set
    // before this.
    adjustSize();
}

VLXPrintPreviewA4PageWidget::~VLXPrintPreviewA4PageWidget() = default;

QSize VLXPrintPreviewA4PageWidget::sizeHint() const
{
    return minimumSize();
}

void VLXPrintPreviewA4PageWidget::setPicture(const QString &fileName)
{
    // A failed load also replaces the picture, so the page shown before does not remain.
    if (fileName.isNull() || !picture.load(fileName))
        picture = QPicture();
    update();
}

void VLXPrintPreviewA4PageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // At the minimum size, 21000 units fall on 630 pixels, so 100 units, one millimetre, take 3
    // pixels.
    painter.setWindow(A4PageRect);
    painter.fillRect(A4PageRect, QBrush(Qt::white));
    if (!picture.isNull())
        picture.play(&painter);
}
