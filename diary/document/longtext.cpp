#include "diary/document/longtext.h"

QString LongText::shown(const QString &text)
{
    if (!isLong(text))
        return text;
    // A pair of surrogates is not cut in two.
    const int cut = text.at(MaxShown - 1).isHighSurrogate() ? MaxShown - 1 : MaxShown;
    return text.left(cut)
           + tr(" … [Gekürzt angezeigt: Der Text hat %L1 Zeichen, hier stehen die ersten %L2. Gespeichert bleibt er "
                "ganz, solange Sie ihn hier nicht ändern.]")
                 .arg(text.size())
                 .arg(cut);
}
