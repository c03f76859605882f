/*
 * Reads byte texts and cuts them into lines, and compares lines by the name before a delimiter.
 * Text ends at its first NUL, both when a file is read and when text is split.
 */
#include "verprobe/core/textlines.h"

#include <QFile>

namespace verprobe {

namespace {

QByteArray keyOf(const QByteArray &line, char delimiter)
{
    // A line without the delimiter is its own key, so "abc" and "abc:1.0" have equal keys.
    const int end = line.indexOf(delimiter);
    return end < 0 ? line : line.left(end);
}

} // namespace

QByteArray TextUpToNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

std::optional<QByteArray> ReadWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return TextUpToNul(file.readAll());
}

QList<QByteArray> SplitLines(const QByteArray &text, char separator, int maximum)
{
    const QByteArray whole = TextUpToNul(text);
    QList<QByteArray> lines;
    int start = 0;
    for (;;) {
        const int end = whole.indexOf(separator, start);
        if (end < 0) {
            lines.append(whole.mid(start));
            return lines;
        }
        // The test end > start keeps an empty line from looking at the byte before its own start.
        // "a\r\nb\n" becomes "a", "b" and "". Text after the last separator is taken as it stands,
        // even with a carriage return at its end.
        const int cut = end > start && whole.at(end - 1) == '\r' ? end - 1 : end;
        lines.append(whole.mid(start, cut - start));
        start = end + 1;
        // Checked after a line is added, so even a maximum of 0 yields one line.
        if (lines.size() >= maximum)
            return lines;
    }
}

bool KeysEqual(const QByteArray &a, const QByteArray &b, char delimiter)
{
    return keyOf(a, delimiter) == keyOf(b, delimiter);
}

int FindLineByKey(const QList<QByteArray> &lines, const QByteArray &keyLine)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (KeysEqual(lines.at(i), keyLine, ':'))
            return i;
    }
    return -1;
}

bool StringsEqual(const QByteArray &a, const QByteArray &b)
{
    return a == b;
}

} // namespace verprobe
