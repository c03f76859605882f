#pragma once

#include <QSpinBox>

// A spin box whose value 0 to 26 shows as no text or the letters a to z: the insertion letter of a report
// number. Stepping and validation stay the spin box's own.
class QSpinBoxLetter : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;
};
