#include "diary/document/longtext.h"

QString LongText::shown(const QString &text)
{
    if (!isLong(text))
        return text;
    return cut(text, tr(" … [Gekürzt angezeigt: Der Text hat %L1 Zeichen, hier stehen die ersten %L2. Gespeichert "
                        "bleibt er ganz, solange Sie ihn hier nicht ändern.]"),
               MaxShown);
}

QString LongText::printed(const QString &text)
{
    if (!isLong(text))
        return text;
    const QString note = tr(" … [Gekürzt gedruckt: Der Text hat %L1 Zeichen, hier stehen die ersten %L2.]");
    // The count kept has no more digits than MaxShown.
    return cut(text, note, MaxShown - note.arg(text.size()).arg(MaxShown).size());
}

QString LongText::cut(const QString &text, const QString &note, int kept)
{
    // A pair of surrogates is not cut in two.
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + note.arg(text.size()).arg(kept);
}
