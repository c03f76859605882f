#pragma once

#include <QByteArray>
#include <QString>

// Text files that come from other programs, such as spreadsheets: UTF-16 with its byte-order mark, else UTF-8
// with or without its mark and Windows-1252, line by line, since files joined from others may hold both.
class TextFileDecoder
{
public:
    // False when some bytes are none of these: then no character is guessed, text is not to be used, and
    // failedLine (counted from 1) names the first line holding such bytes.
    static bool decode(const QByteArray &bytes, QString *text, int *failedLine);
};
