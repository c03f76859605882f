/*
 * Converts between letters and numbers by an offset of 96: c has code 99 and is 3.
 */
#include "diary/editor/qspinboxletter.h"

int QSpinBoxLetter::valueFromText(const QString &text) const
{
    if (text.isEmpty() || text.at(0).isNull())
        return 0;
    return static_cast<signed char>(text.at(0).toLatin1()) - 96;
}

QString QSpinBoxLetter::textFromValue(int value) const
{
    return value == 0 ? QString() : QString(QChar(value + 96));
}
