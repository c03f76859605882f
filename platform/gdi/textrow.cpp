#include "platform/gdi/textrow.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/textlayout.h"

#include <algorithm>

TextRow::TextRow(const CDC *dc, int left, int right, int gap) : m_dc(dc), m_left(left), m_right(right), m_gap(gap)
{
}

QVector<TextRow::Piece> TextRow::PlaceLeft(const CString &text, int x, int maxLines)
{
    return Place(text, x, false, maxLines);
}

QVector<TextRow::Piece> TextRow::PlaceRight(const CString &text, int x, int maxLines)
{
    return Place(text, x, true, maxLines);
}

QVector<TextRow::Piece> TextRow::Place(const CString &text, int x, bool right, int maxLines)
{
    const auto width = [this](const QString &line) { return double(m_dc->GetTextExtent(CString(line)).cx); };
    const int room = right ? x - m_left : m_right - x;
    const UINT format = room > 0 ? DT_WORDBREAK | DT_NOPREFIX : DT_NOPREFIX;
    bool cut = false;
    QVector<TextLine> lines = Lines(text.ToQString(), format, room, maxLines, width, &cut);
    if (maxLines > 0) {
        for (int i = 0; i < lines.size(); ++i) {
            if ((cut && i == lines.size() - 1) || width(lines.at(i).text) > room)
                lines[i].text = Shortened(lines.at(i).text, room, width);
        }
    }
    QVector<Piece> pieces;
    for (const TextLine &line : qAsConst(lines)) {
        const QString &shown = line.text;
        int first = 0;
        while (first < shown.size() && shown.at(first).isSpace())
            ++first;
        int end = shown.size();
        while (end > first && shown.at(end - 1).isSpace())
            --end;
        const int start = right ? x - int(width(shown)) : x;
        pieces.append({CString(shown), start, start + int(width(shown.left(first))), start + int(width(shown.left(end))),
                       0});
    }
    if (pieces.isEmpty())
        pieces.append({text, x, x, x, 0});
    // A text of blanks takes no room.
    const bool ink = !text.ToQString().trimmed().isEmpty();
    int line = m_line;
    while (ink && !Free(pieces, line))
        ++line;
    for (int i = 0; i < pieces.size(); ++i) {
        pieces[i].line = line + i;
        if (m_taken.size() <= line + i)
            m_taken.resize(line + i + 1);
        if (ink)
            m_taken[line + i].append({pieces.at(i).left, pieces.at(i).right});
    }
    m_line = line;
    m_lineCount = qMax(m_lineCount, line + int(pieces.size()));
    return pieces;
}

QVector<TextLine> TextRow::Lines(const QString &text, UINT format, int room, int maxLines,
                                 const std::function<double(const QString &)> &width, bool *cut)
{
    if (maxLines <= 0) {
        QVector<TextLine> lines;
        bool whole = true;
        for (const TextLine &line : TextLayout::lines(text, format, room, width))
            lines += Pieces(line.text, room, 0, width, &whole);
        return lines;
    }
    // Only as much of the text as fills the lines and shows that more follows: the lines before the last one laid
    // out do not depend on what follows, and a text may be a megabyte long.
    for (int length = 256;; length *= 4) {
        const bool whole = length >= text.size() || text.mid(length).trimmed().isEmpty();
        const QVector<TextLine> laid = TextLayout::lines(whole ? text : text.left(length), format, room, width);
        QVector<TextLine> lines;
        for (int i = 0; i < laid.size() && lines.size() <= maxLines; ++i) {
            bool allOfIt = true;
            QVector<TextLine> pieces = Pieces(laid.at(i).text, room, maxLines + 1 - int(lines.size()), width, &allOfIt);
            // The last line of a part of the text may end inside a word that goes on: of a word wider than the room,
            // the pieces before its end stand as they are.
            if (!whole && i == laid.size() - 1 && allOfIt)
                pieces.resize(pieces.size() - 1);
            lines += pieces;
        }
        // Of a part of the text, what was left out of the lines goes on past them.
        if (whole || lines.size() >= maxLines) {
            *cut = lines.size() > maxLines || !whole;
            lines.resize(std::min(int(lines.size()), maxLines));
            return lines;
        }
    }
}

QVector<TextLine> TextRow::Pieces(const QString &line, int room, int limit,
                                  const std::function<double(const QString &)> &width, bool *allOfIt)
{
    *allOfIt = true;
    if (room <= 0 || width(line) <= room)
        return {TextLine{line, {}}};
    // A word wider than the room breaks inside, each piece as long as fits; a piece is short, the line may be a
    // megabyte, so each piece's end is found by doubling, then halving.
    QVector<TextLine> pieces;
    int start = 0;
    while (start < line.size() && (limit <= 0 || pieces.size() < limit)) {
        const int left = line.size() - start;
        int fits = 0;
        int tooLong = 1;
        while (tooLong <= left && width(line.mid(start, tooLong)) <= room) {
            fits = tooLong;
            tooLong *= 2;
        }
        tooLong = std::min(tooLong, left + 1);
        while (tooLong - fits > 1) {
            const int middle = (fits + tooLong) / 2;
            if (width(line.mid(start, middle)) <= room)
                fits = middle;
            else
                tooLong = middle;
        }
        int length = std::max(fits, 1);
        // Never between the halves of a character or before its accent.
        const auto joined = [&line](int at) { return at < line.size() && (line.at(at).isLowSurrogate() || line.at(at).isMark()); };
        while (length > 1 && joined(start + length))
            --length;
        while (joined(start + length))
            ++length;
        // A separator that ends the word goes with the characters before it, never onto a line alone.
        const auto separatorsOnly = [&line](int from) {
            for (int at = from; at < line.size(); ++at) {
                if (line.at(at).isLetterOrNumber())
                    return false;
            }
            return from < line.size();
        };
        while (length > 1 && separatorsOnly(start + length) && !joined(start + length - 1))
            --length;
        pieces.append(TextLine{line.mid(start, length), {}});
        start += length;
    }
    *allOfIt = start >= line.size();
    return pieces;
}

QString TextRow::Shortened(const QString &line, int room, const std::function<double(const QString &)> &width)
{
    // The longest start of the line that fits the room with the mark, found by halving: a line may be a word of
    // a megabyte.
    const QString mark(QChar(0x2026));
    int fits = 0;
    int tooLong = line.size() + 1;
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        if (width(line.left(middle) + mark) <= room)
            fits = middle;
        else
            tooLong = middle;
    }
    return line.left(fits) + mark;
}

bool TextRow::Free(const QVector<Piece> &pieces, int line) const
{
    for (int i = 0; i < pieces.size() && line + i < m_taken.size(); ++i) {
        for (const Span &span : m_taken.at(line + i)) {
            if (pieces.at(i).left < span.right + m_gap && span.left < pieces.at(i).right + m_gap)
                return false;
        }
    }
    return true;
}
