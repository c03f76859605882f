#include "diary/app/vlxtipswidget.h"

VLXTipsWidget::VLXTipsWidget(QWidget *parent)
    : QDialog(parent)
{
}
