/*
 * Cuts a text over the limit and appends a note with its full length and the count kept; both
 * kinds of note pass through cut, which does the shortening.
 */
#include "diary/document/longtext.h"

QString LongText::shown(const QString &text)
{
    if (!isLong(text))
        return text;
    return cut(text, tr(" … [Gekürzt angezeigt: Der Text hat %L1 Zeichen, hier stehen die ersten %L2. Gespeichert "
                        "bleibt er ganz, solange Sie ihn hier nicht ändern.]"),
               MaxShown, text.size());
}

// Room for the note comes off the limit first. With the German note and digit grouping, 250000
// characters give an 84-character note, so 99916 are kept and the result has at most 99999.
QString LongText::printed(const QString &text)
{
    if (!isLong(text))
        return text;
    // The count kept has no more digits than MaxShown.
    return printedStart(text, MaxShown - printedNote().arg(text.size()).arg(MaxShown).size(), text.size());
}

QString LongText::printedStart(const QString &text, int kept, int length)
{
    return cut(text, printedNote(), kept, length);
}

QString LongText::printedNote()
{
    return tr(" … [Gekürzt gedruckt: Der Text hat %L1 Zeichen, hier stehen die ersten %L2.]");
}

QString LongText::cut(const QString &text, const QString &note, int kept, int length)
{
    // A pair of surrogates is not cut in two.
    if (kept > 0 && kept < text.size() && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + note.arg(length).arg(kept);
}
