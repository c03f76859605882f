#include "diary/app/searchpattern.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QVariant>

SearchPattern::SearchPattern(const QString &text, bool wholeWord, Qt::CaseSensitivity caseSensitivity)
    : m_text(text)
    , m_wholeWord(wholeWord)
    , m_caseSensitivity(caseSensitivity)
    , m_wordPattern(QStringLiteral("\\b") + text + QStringLiteral("\\b"), Qt::CaseSensitive)
    , m_dateFormat(m_locale.dateFormat(QLocale::ShortFormat))
    , m_timeFormat(m_locale.timeFormat(QLocale::ShortFormat))
{
}

bool SearchPattern::matches(const QVariant &value) const
{
    const QString text = searchText(value);
    if (m_wholeWord)
        return text.contains(m_wordPattern);
    return text.indexOf(m_text, 0, m_caseSensitivity) != -1;
}

QString SearchPattern::searchText(const QVariant &value) const
{
    switch (value.userType()) {
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? m_locale.toString(date, m_dateFormat) : QString();
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        return time.isValid() ? m_locale.toString(time, m_timeFormat) : QString();
    }
    case QMetaType::Double:
        return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}
