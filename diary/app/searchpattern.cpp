/*
 * Tests whether a value, written out in the locale's short formats, holds the search text. The
 * constructor works out beforehand which characters dates, times and numbers can show, so that
 * matches can turn down a value of these kinds without the cost of formatting it; the others go
 * through searchText and are then searched. Text already at hand takes the shorter way through
 * matchesText.
 */
#include "diary/app/searchpattern.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QVariant>

// Members are initialised in the order of their declaration, so m_locale has to be declared before
// the two formats read from it.
SearchPattern::SearchPattern(const QString &text, bool wholeWord, Qt::CaseSensitivity caseSensitivity)
    : m_text(text)
    , m_wholeWord(wholeWord)
    , m_caseSensitivity(caseSensitivity)
    , m_wordPattern(QStringLiteral("\\b") + text + QStringLiteral("\\b"), Qt::CaseSensitive)
    , m_dateFormat(m_locale.dateFormat(QLocale::ShortFormat))
    , m_timeFormat(m_locale.timeFormat(QLocale::ShortFormat))
{
    // A pattern is a regular expression only between word boundaries, where any text may hold it.
    if (m_wholeWord)
        return;
    // Every character the texts of a kind can show, from texts of every month, weekday, day and time of day.
    QSet<QChar> dates;
    QSet<QChar> times;
    QSet<QChar> numbers;
    const auto collect = [this](QSet<QChar> &characters, const QString &text) {
        for (QChar character : text)
            characters.insert(comparable(character));
    };
    for (const QDate first : {QDate(2019, 1, 1), QDate(2024, 1, 1), QDate(-1, 1, 1)}) {
        for (QDate date = first; date.year() == first.year(); date = date.addDays(1))
            collect(dates, m_locale.toString(date, m_dateFormat));
    }
    // Minute 754, for example, gives 12:34:34.754, so hours, minutes, seconds and both halves of
    // the day all occur.
    for (int minute = 0; minute < 24 * 60; ++minute)
        collect(times, m_locale.toString(QTime(minute / 60, minute % 60, minute % 60, minute % 1000), m_timeFormat));
    for (const QString &number : {QStringLiteral("0123456789-+.e"), QString::number(qInf(), 'g', 15),
                                  QString::number(-qInf(), 'g', 15), QString::number(qQNaN(), 'g', 15)})
        collect(numbers, number);
    m_datesCanMatch = canHold(dates);
    m_timesCanMatch = canHold(times);
    m_numbersCanMatch = canHold(numbers);
}

QChar SearchPattern::comparable(QChar character) const
{
    return m_caseSensitivity == Qt::CaseSensitive ? character : character.toCaseFolded();
}

// Necessary, not sufficient: order and repetition are ignored. "12x" rules out every number
// because of the x, while "1-2" passes and is left to the real search. An empty text passes.
bool SearchPattern::canHold(const QSet<QChar> &characters) const
{
    for (QChar character : m_text) {
        if (!characters.contains(comparable(character)))
            return false;
    }
    return true;
}

bool SearchPattern::matches(const QVariant &value) const
{
    switch (value.userType()) {
    case QMetaType::QDate:
        if (!m_datesCanMatch)
            return false;
        break;
    case QMetaType::QTime:
        if (!m_timesCanMatch)
            return false;
        break;
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (!m_numbersCanMatch)
            return false;
        break;
    default:
        break;
    }
    const QString text = searchText(value);
    if (m_wholeWord)
        return text.contains(m_wordPattern);
    return text.indexOf(m_text, 0, m_caseSensitivity) != -1;
}

bool SearchPattern::matchesText(QStringView text) const
{
    // Only the regular expression needs a QString; the plain search works on the view without
    // copying it.
    if (m_wholeWord)
        return text.toString().contains(m_wordPattern);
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
        // Fifteen digits hide binary rounding: 0.1 + 0.2 is searched as 0.3. A null gives an empty
        // text here, but "0" for the integers below.
        return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}
