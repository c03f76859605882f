#pragma once

#include <QLocale>
#include <QRegExp>
#include <QSet>
#include <QString>
#include <QStringView>

class QVariant;

// What the full-text search looks for in a value: the text as typed, or with whole words the text as a
// regular expression between word boundaries, which is always case-sensitive.
class SearchPattern
{
public:
    SearchPattern(const QString &text, bool wholeWord, Qt::CaseSensitivity caseSensitivity);

    // The value's text holds the pattern.
    bool matches(const QVariant &value) const;
    // The same for a value that is a text.
    bool matchesText(QStringView text) const;
    // The text a value is searched in: dates and times in the locale's short form, decimals without trailing
    // zeros, an empty whole number as "0".
    QString searchText(const QVariant &value) const;

private:
    // Whether the text can hold the pattern for all the characters of its texts: a pattern with a character
    // that no date shows, say, is never looked for in one.
    bool canHold(const QSet<QChar> &characters) const;
    QChar comparable(QChar character) const;

    QString m_text;
    bool m_wholeWord;
    Qt::CaseSensitivity m_caseSensitivity;
    QRegExp m_wordPattern;
    // The locale's short forms, asked once: the system locale works each answer out anew.
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
    // Whether the texts of dates, times and numbers can hold the pattern at all.
    bool m_datesCanMatch = true;
    bool m_timesCanMatch = true;
    bool m_numbersCanMatch = true;
};
