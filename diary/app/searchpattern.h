#pragma once

#include <QLocale>
#include <QRegExp>
#include <QString>

class QVariant;

// What the full-text search looks for in a value: the text as typed, or with whole words the text as a
// regular expression between word boundaries, which is always case-sensitive.
class SearchPattern
{
public:
    SearchPattern(const QString &text, bool wholeWord, Qt::CaseSensitivity caseSensitivity);

    // The value's text holds the pattern.
    bool matches(const QVariant &value) const;
    // The text a value is searched in: dates and times in the locale's short form, decimals without trailing
    // zeros, an empty whole number as "0".
    QString searchText(const QVariant &value) const;

private:
    QString m_text;
    bool m_wholeWord;
    Qt::CaseSensitivity m_caseSensitivity;
    QRegExp m_wordPattern;
    // The locale's short forms, asked once: the system locale works each answer out anew.
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
};
