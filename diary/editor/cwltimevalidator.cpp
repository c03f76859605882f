#include "diary/editor/cwltimevalidator.h"

namespace {

// The value of a text of decimal digits only; -1 for an empty text or any other character.
int digitsValue(const QString &text)
{
    if (text.isEmpty())
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // Leading zeros may be many; a value past the bounds stays past them.
        value = qMin(value * 10 + (c.unicode() - '0'), 1000);
    }
    return value;
}

} // namespace

CWlTimeValidator::CWlTimeValidator(QObject *parent)
    : QValidator(parent)
{
}

CWlTimeValidator::~CWlTimeValidator() = default;

QValidator::State CWlTimeValidator::validate(QString &input, int &) const
{
    int hour = 0;
    int minute = 0;
    return input.isEmpty() || parse(input, &hour, &minute, m_endOfDayAllowed) ? Acceptable : Invalid;
}

void CWlTimeValidator::setEndOfDayAllowed(bool allowed)
{
    m_endOfDayAllowed = allowed;
}

bool CWlTimeValidator::parse(const QString &text, int *hour, int *minute, bool endOfDay)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString hourPart = colon < 0 ? text : text.left(colon);
    const QString minutePart = colon < 0 ? QString() : text.mid(colon + 1);
    const int h = digitsValue(hourPart);
    const int m = minutePart.isEmpty() ? 0 : digitsValue(minutePart);
    if (h < 0 || m < 0 || m > 59)
        return false;
    if (h > 23 && !(endOfDay && h == 24 && m == 0))
        return false;
    *hour = h;
    *minute = m;
    return true;
}
