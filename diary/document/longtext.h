#pragma once

#include <QCoreApplication>
#include <QString>

// Texts of a project file longer than a field or a cell can lay out at once: the user may have pasted them, or
// someone else's program written them. A field shows such a text in part, followed by a note; the stored text
// stays whole until the user changes the part shown. A printout prints the same part, with a note of its own.
class LongText
{
    Q_DECLARE_TR_FUNCTIONS(LongText)

public:
    // Laid out in a fraction of a second, and far longer than any text written by hand.
    static constexpr int MaxShown = 100000;

    static bool isLong(const QString &text) { return text.size() > MaxShown; }
    // The text itself while it is not long; else its first MaxShown characters followed by the note.
    static QString shown(const QString &text);
    // As shown, with the note a printed page gives, at most MaxShown characters with it: a text printed once
    // stays as it is when printed again.
    static QString printed(const QString &text);
    // The first kept characters of text, the start of a text of length characters, followed by the note a
    // printed page gives.
    static QString printedStart(const QString &text, int kept, int length);

private:
    // The first kept characters of text followed by note, whose %1 takes length and %2 the characters kept.
    static QString cut(const QString &text, const QString &note, int kept, int length);
    static QString printedNote();
};
