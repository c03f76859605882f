#include "diary/editor/vlxentryselectorwidget.h"

VLXEntrySelectorWidget::VLXEntrySelectorWidget(QWidget *parent)
    : QDialog(parent)
{
}

void VLXEntrySelectorWidget::setSelection(int selection)
{
    m_selection = selection;
}

int VLXEntrySelectorWidget::selection() const
{
    return m_selection;
}

void VLXEntrySelectorWidget::setFromNumber(int number)
{
    m_fromNumber = number;
}

void VLXEntrySelectorWidget::setToNumber(int number)
{
    m_toNumber = number;
}

int VLXEntrySelectorWidget::fromNumber() const
{
    return m_fromNumber;
}

int VLXEntrySelectorWidget::toNumber() const
{
    return m_toNumber;
}
