#include "diary/app/vlxlanguagewidget.h"

VLXLanguageWidget::VLXLanguageWidget(QWidget *parent)
    : QDialog(parent)
{
}
