#include "diary/projectdata/textfiledecoder.h"

#include <QTextCodec>

namespace {

// The first character no text of a person or firm holds, -1 when there is none: such characters mark bytes read
// in the wrong encoding.
int firstForeignCharacter(const QString &text)
{
    for (int index = 0; index < text.size(); ++index) {
        const QChar c = text.at(index);
        if (c.isNull() || c == QChar::ReplacementCharacter || (c.unicode() >= 0x80 && c.unicode() <= 0x9f))
            return index;
        if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
            ++index;
        else if (c.isSurrogate())
            return index;
    }
    return -1;
}

// The bytes in that encoding; -1 when they are all whole characters of it, else the place in text where the
// first one that is not stands (its end for bytes left over at the end).
int convert(const char *encoding, const QByteArray &bytes, QString *text)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    *text = QTextCodec::codecForName(encoding)->toUnicode(bytes.constData(), bytes.size(), &state);
    const int foreign = firstForeignCharacter(*text);
    return foreign < 0 && state.remainingChars != 0 ? text->size() : foreign;
}

bool isWhole(const char *encoding, const QByteArray &bytes, QString *text)
{
    return convert(encoding, bytes, text) < 0;
}

} // namespace

bool TextFileDecoder::decode(const QByteArray &bytes, QString *text, int *failedLine)
{
    const bool lowByteFirst = bytes.startsWith("\xFF\xFE");
    if (lowByteFirst || bytes.startsWith("\xFE\xFF")) {
        const int foreign = convert(lowByteFirst ? "UTF-16LE" : "UTF-16BE", bytes.mid(2), text);
        if (foreign < 0)
            return true;
        *failedLine = text->leftRef(foreign).count(QLatin1Char('\n')) + 1;
        return false;
    }
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    text->clear();
    QString line;
    int number = 0;
    for (const QByteArray &lineBytes : body.split('\n')) {
        ++number;
        if (!isWhole("UTF-8", lineBytes, &line) && !isWhole("windows-1252", lineBytes, &line)) {
            *failedLine = number;
            return false;
        }
        if (number > 1)
            text->append(QLatin1Char('\n'));
        text->append(line);
    }
    return true;
}
