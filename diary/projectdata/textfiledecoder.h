#pragma once

#include <QByteArray>
#include <QString>

// Text files that come from other programs, such as spreadsheets: UTF-8 with or without its byte-order mark,
// UTF-16 with its mark, and otherwise Windows-1252.
class TextFileDecoder
{
public:
    // False when the bytes are none of these: then no character is guessed, and text is not to be used.
    static bool decode(const QByteArray &bytes, QString *text);
};
