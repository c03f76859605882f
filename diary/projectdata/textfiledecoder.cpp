#include "diary/projectdata/textfiledecoder.h"

#include <QTextCodec>

namespace {

// Characters no text of a person or firm holds: they mark bytes read in the wrong encoding.
bool isWholeText(const QString &text)
{
    for (int index = 0; index < text.size(); ++index) {
        const QChar c = text.at(index);
        if (c.isNull() || c == QChar::ReplacementCharacter || (c.unicode() >= 0x80 && c.unicode() <= 0x9f))
            return false;
        if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
            ++index;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

// The bytes in that encoding; false when they are not all whole characters of it.
bool convert(const char *encoding, const QByteArray &bytes, QString *text)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    *text = QTextCodec::codecForName(encoding)->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

bool TextFileDecoder::decode(const QByteArray &bytes, QString *text)
{
    bool converted;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        converted = convert("UTF-8", bytes.mid(3), text);
    else if (bytes.startsWith("\xFF\xFE"))
        converted = convert("UTF-16LE", bytes.mid(2), text);
    else if (bytes.startsWith("\xFE\xFF"))
        converted = convert("UTF-16BE", bytes.mid(2), text);
    else
        converted = convert("UTF-8", bytes, text) || convert("windows-1252", bytes, text);
    return converted && isWholeText(*text);
}
