/*
 * Breaks a text into lines in three stages: split at line breaks, strip the prefix marks, then
 * wrap by words. Prefixes go before wrapping so that the marks are not measured, which is why
 * underline positions must be carried through slice(). Widths come from the caller's measure
 * function and share its unit.
 */
#include "platform/gdi/textlayout.h"

#include <QRegularExpression>

QVector<TextLine> TextLayout::lines(const QString &text, UINT format, double width, const Measure &measure)
{
    const QStringList parts = (format & DT_SINGLELINE) ? QStringList{text} : paragraphs(text);
    QVector<TextLine> result;
    for (const QString &part : parts) {
        const TextLine line = (format & DT_NOPREFIX) ? TextLine{part, {}} : stripPrefixes(part);
        if (format & DT_WORDBREAK)
            result += wrap(line, width, measure);
        else
            result.append(line);
    }
    return result;
}

// "&File && x" becomes "File & x" with position 0 underlined. Positions index the stripped text,
// and a lone '&' at the very end is dropped.
TextLine TextLayout::stripPrefixes(const QString &text)
{
    TextLine line;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            line.text += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        ++i;
        if (text[i] != QLatin1Char('&'))
            line.underlined.append(line.text.size());
        line.text += text[i];
    }
    return line;
}

QStringList TextLayout::paragraphs(const QString &text)
{
    // The pair comes first in the pattern; otherwise "\r\n" would count as two breaks and add an
    // empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

QVector<TextLine> TextLayout::wrap(const TextLine &paragraph, double width, const Measure &measure)
{
    const QString &text = paragraph.text;
    const int length = text.size();
    const auto isSpace = [&text](int i) { return text[i] == QLatin1Char(' '); };
    // An empty paragraph still yields one line, so blank lines keep their height.
    if (length == 0)
        return {paragraph};

    QVector<TextLine> result;
    int start = 0;
    while (start < length) {
        // -1 means that no word has been taken for this line yet. At one unit per character and a
        // width of 7, "one two three" takes "one two" (7), rejects 13, and puts "three" on the
        // next line.
        int end = -1;
        int position = start;
        while (position < length) {
            int next = position;
            while (next < length && isSpace(next))
                ++next;
            while (next < length && !isSpace(next))
                ++next;
            const bool fits = measure(text.mid(start, next - start)) <= width;
            // Breaks only if an earlier word is already on the line. A first word that is too wide
            // is accepted, so each line advances and the loop ends.
            if (!fits && end >= 0)
                break;
            end = next;
            position = next;
            if (!fits)
                break;
        }
        result.append(slice(paragraph, start, end - start));
        start = end;
        // Spaces at a wrap point belong to neither line; those that open the paragraph stay.
        while (start < length && isSpace(start))
            ++start;
    }
    return result;
}

TextLine TextLayout::slice(const TextLine &line, int start, int length)
{
    TextLine part{line.text.mid(start, length), {}};
    for (int index : line.underlined) {
        // Positions are rebased to the slice: 5 in a slice starting at 4 becomes 1.
        if (index >= start && index < start + length)
            part.underlined.append(index - start);
    }
    return part;
}
