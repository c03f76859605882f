#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Delimited text as spreadsheet programs write it: a field in double quotes may hold the separator, line breaks
// and doubled quotes, each pair standing for one; outside quotes a record ends at CR LF, LF or CR.
class DelimitedText
{
public:
    enum Result { Record, EmptyLine, End, Malformed };

    DelimitedText(const QString &text, QChar separator);

    // The next record's fields, never null; a separator right before the line end adds no empty field.
    // Malformed for a quote that is not closed or whose closing quote is followed by other text.
    Result next(QStringList *fields);
    // The characters the last record took, its line end not counted.
    int recordLength() const;

    // The value as one field: in quotes, its quotes doubled, when it holds the separator, a quote or a line break.
    static QString quoted(const QString &value, QChar separator);
    // The value as a spreadsheet takes it for text: one it would run as a formula (starting, after any
    // apostrophes, with "=", "+", "-", "@", a tab or a carriage return) gets an apostrophe in front.
    static QString asText(const QString &value);
    // The value that asText was given; any other field as it stands.
    static QString fromText(const QString &field);

private:
    bool atLineEnd(int position) const;
    int afterLineEnd(int position) const;
    QString plainField();
    bool quotedField(QString *field);

    const QString m_text;
    const QChar m_separator;
    int m_position = 0;
    int m_recordLength = 0;
};
