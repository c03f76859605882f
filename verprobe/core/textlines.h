#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The checker's files and the server's reply are byte texts in Windows-1252, handled line by line.
namespace verprobe {

// The bytes up to the first NUL: how the files and the reply are read as text.
QByteArray TextUpToNul(const QByteArray &bytes);

// The file read in binary, as text up to its first NUL; nothing when it cannot be opened.
std::optional<QByteArray> ReadWholeFile(const QString &fileName);

// Cuts `text` (up to its first NUL) at every `separator`, dropping a carriage return right before it. A
// final separator yields a further, empty line, so there is always at least one line. Once `maximum`
// lines are taken the rest of the text is ignored.
QList<QByteArray> SplitLines(const QByteArray &text, char separator, int maximum);

// True when both texts up to their first `delimiter` (or their end) are identical, byte for byte.
bool KeysEqual(const QByteArray &a, const QByteArray &b, char delimiter);

// Index of the first line whose name (the text before its first colon) equals that of `keyLine`, or -1.
int FindLineByKey(const QList<QByteArray> &lines, const QByteArray &keyLine);

// Byte equality: versions that differ in a trailing blank differ.
bool StringsEqual(const QByteArray &a, const QByteArray &b);

} // namespace verprobe
