#pragma once

#include "platform/gdi/textlayout.h"
#include "platform/mfc-core/cstring.h"

#include <QVector>

#include <functional>

class CDC;

// One printed line of texts laid out so that no two overlap, measured in the logical units of a device context
// with the font it has selected when a text is placed. Each text stands where it is placed, starting at its x or
// ending at it, on the line of the text placed before it; where it would come nearer than the gap to a text
// already on that line, it moves down a line, and further, until it has room. A text wider than the row from its
// x breaks between its words into lines below one another, a word wider than the room inside the word, where the
// separators that end the word stay with the characters before them; given a limit, it takes at most that many
// lines, and what does not fit is cut, the cut marked with "…". The caller draws each piece on its line.
class TextRow
{
public:
    // A line of a placed text: its characters, where it starts as drawn, the room its characters take (blanks at
    // either end left out) and its line from 0 (the row's own).
    struct Piece {
        CString text;
        int x = 0;
        int left = 0;
        int right = 0;
        int line = 0;
    };

    TextRow(const CDC *dc, int left, int right, int gap);

    // `maxLines` 0 places the whole text.
    QVector<Piece> PlaceLeft(const CString &text, int x, int maxLines = 0);
    QVector<Piece> PlaceRight(const CString &text, int x, int maxLines = 0);
    // The lines the row takes, at least 1.
    int LineCount() const { return m_lineCount; }

private:
    struct Span {
        int left;
        int right;
    };

    QVector<Piece> Place(const CString &text, int x, bool right, int maxLines);
    bool Free(const QVector<Piece> &pieces, int line) const;
    // The lines of the text in the room, at most `maxLines` of them unless that is 0; `cut` tells whether text was
    // left out.
    static QVector<TextLine> Lines(const QString &text, UINT format, int room, int maxLines,
                                   const std::function<double(const QString &)> &width, bool *cut);
    // The line in pieces that fit the room: a word wider than the room breaks inside; at most `limit` pieces unless
    // that is 0, `allOfIt` telling whether they hold the whole line.
    static QVector<TextLine> Pieces(const QString &line, int room, int limit,
                                    const std::function<double(const QString &)> &width, bool *allOfIt);
    // The line's start that fits the room, ended with "…".
    static QString Shortened(const QString &line, int room, const std::function<double(const QString &)> &width);

    const CDC *m_dc;
    int m_left;
    int m_right;
    int m_gap;
    int m_line = 0;
    int m_lineCount = 1;
    // What each line holds so far.
    QVector<QVector<Span>> m_taken;
};
