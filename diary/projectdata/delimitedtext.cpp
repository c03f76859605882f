/*
 * Splits delimited text into records and fields, and turns single values into fields for writing.
 * next walks the text through m_position, which plainField and quotedField leave right behind the
 * field they read; next then decides there between separator and line end. The static functions
 * need no object and work in pairs: a writer applies asText and then quoted, while a reader lets
 * next undo the quotes and then calls fromText.
 */
#include "diary/projectdata/delimitedtext.h"

namespace {

const QChar Quote = QLatin1Char('"');
const QChar LineFeed = QLatin1Char('\n');
const QChar CarriageReturn = QLatin1Char('\r');
const QChar Apostrophe = QLatin1Char('\'');
const QString FormulaStarts = QStringLiteral("=+-@\t\r");

// Apostrophes in front are passed over: the one asText adds must not turn "'=" of a value into a formula either.
bool startsFormula(const QString &value)
{
    // "'=1" stops at index 1 and finds "=", so it counts as a formula; "'abc" does not, nor does a
    // value of apostrophes alone, where first reaches the end.
    int first = 0;
    while (first < value.size() && value.at(first) == Apostrophe)
        ++first;
    return first < value.size() && FormulaStarts.contains(value.at(first));
}

} // namespace

DelimitedText::DelimitedText(const QString &text, QChar separator)
    : m_text(text)
    , m_separator(separator)
{
}

DelimitedText::Result DelimitedText::next(QStringList *fields)
{
    // Cleared first, so End, EmptyLine and Malformed leave the length at 0.
    fields->clear();
    m_recordLength = 0;
    if (m_position >= m_text.size())
        return End;
    const int start = m_position;
    if (atLineEnd(m_position)) {
        m_position = afterLineEnd(m_position);
        return EmptyLine;
    }
    for (;;) {
        QString field;
        // The position is inside the text here: line ends, the text's end included, were ruled out
        // before each pass.
        if (m_text.at(m_position) == Quote) {
            if (!quotedField(&field)) {
                // Moved to the end, so a call after Malformed gives End instead of resuming inside
                // a broken record.
                m_position = m_text.size();
                return Malformed;
            }
        } else {
            field = plainField();
        }
        fields->append(field);
        if (atLineEnd(m_position))
            break;
        // With ";" as separator, "a;;b" gives three fields, the middle one empty, but "a;b;" gives
        // two.
        ++m_position; // the separator
        if (atLineEnd(m_position))
            break;
    }
    m_recordLength = m_position - start;
    m_position = afterLineEnd(m_position);
    return Record;
}

int DelimitedText::recordLength() const
{
    return m_recordLength;
}

QString DelimitedText::quoted(const QString &value, QChar separator)
{
    if (!value.contains(separator) && !value.contains(Quote) && !value.contains(LineFeed)
        && !value.contains(CarriageReturn))
        return value;
    QString doubled = value;
    doubled.replace(Quote, QStringLiteral("\"\""));
    return Quote + doubled + Quote;
}

QString DelimitedText::asText(const QString &value)
{
    return startsFormula(value) ? Apostrophe + value : value;
}

QString DelimitedText::fromText(const QString &field)
{
    // Takes off one apostrophe at most: "'=1" becomes "=1" and "''=1" becomes "'=1", while "'abc",
    // which asText leaves alone, stays whole.
    return field.startsWith(Apostrophe) && startsFormula(field) ? field.mid(1) : field;
}

bool DelimitedText::atLineEnd(int position) const
{
    return position >= m_text.size() || m_text.at(position) == LineFeed || m_text.at(position) == CarriageReturn;
}

int DelimitedText::afterLineEnd(int position) const
{
    // CR is tried before LF, so CR LF counts as one line end and gives no extra empty line.
    if (position < m_text.size() && m_text.at(position) == CarriageReturn)
        ++position;
    if (position < m_text.size() && m_text.at(position) == LineFeed)
        ++position;
    return position;
}

QString DelimitedText::plainField()
{
    const int start = m_position;
    while (!atLineEnd(m_position) && m_text.at(m_position) != m_separator)
        ++m_position;
    // Empty, the field is still not null: a null value would be stored as NULL.
    QString field(QLatin1String(""));
    field += m_text.midRef(start, m_position - start);
    return field;
}

bool DelimitedText::quotedField(QString *field)
{
    *field = QLatin1String("");
    int from = m_position + 1;
    for (;;) {
        const int close = m_text.indexOf(Quote, from);
        if (close < 0)
            return false;
        *field += m_text.midRef(from, close - from);
        // In "a""b" the quote at 2 is followed by another, so one quote is kept and the search
        // goes on at 4; the quote at 5 closes the field as a"b.
        if (close + 1 < m_text.size() && m_text.at(close + 1) == Quote) {
            *field += Quote;
            from = close + 2;
            continue;
        }
        m_position = close + 1;
        return atLineEnd(m_position) || m_text.at(m_position) == m_separator;
    }
}
