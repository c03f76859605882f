#include "diary/printing/vlxprintpreviewwidget.h"

VLXPrintPreviewWidget::VLXPrintPreviewWidget(QWidget *parent)
    : QWidget(parent)
{
}
