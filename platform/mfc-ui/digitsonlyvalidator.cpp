/*
 * Compares a field's new text with the non-digits that the last Accept() noted. validate() leaves
 * that note as it is, so Accept() has to be called again whenever the field's text changes.
 */
#include "platform/mfc-ui/digitsonlyvalidator.h"

namespace {

QString nonDigits(const QString &text)
{
    QString kept;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            kept += ch;
    }
    return kept;
}

} // namespace

DigitsOnlyValidator::DigitsOnlyValidator(QObject *parent, std::function<void()> refused)
    : QValidator(parent), m_refused(std::move(refused))
{
}

QValidator::State DigitsOnlyValidator::validate(QString &input, int &) const
{
    // Each character other than a digit has to be one the field held already.
    QString allowed = m_strAllowed;
    for (const QChar ch : nonDigits(input)) {
        const int found = allowed.indexOf(ch);
        if (found < 0) {
            if (m_refused)
                m_refused();
            return Invalid;
        }
        // Each match is used up, so repeats count: after Accept("1.234"), "12.34" passes, but the
        // second full stop of "1.2.34" finds nothing left and is refused.
        allowed.remove(found, 1);
    }
    return Acceptable;
}

void DigitsOnlyValidator::Accept(const QString &text)
{
    m_strAllowed = nonDigits(text);
}
