/*
 * Softens the base class's Invalid verdict to Intermediate, which lets the keystroke in yet still
 * counts as unacceptable input.
 */
#include "diary/editor/vlxminutespinbox.h"

VLXMinuteSpinBox::VLXMinuteSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}

QValidator::State VLXMinuteSpinBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}
