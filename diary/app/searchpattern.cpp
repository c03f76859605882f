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
{
}

bool SearchPattern::matches(const QVariant &value) const
{
    const QString text = searchText(value);
    if (m_wholeWord)
        return text.contains(m_wordPattern);
    return text.indexOf(m_text, 0, m_caseSensitivity) != -1;
}

QString SearchPattern::searchText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QDate:
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QTime:
        return QLocale().toString(value.toTime(), QLocale::ShortFormat);
    case QMetaType::Double:
        return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}
