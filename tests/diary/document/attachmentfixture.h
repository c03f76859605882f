#pragma once

#include <QByteArray>
#include <QString>

// The files of an attachment folder as a test writes and reads them.
namespace attachmentfixture {

// The file's bytes, or "missing" when it cannot be read.
QByteArray readAll(const QString &path);
// Writes the file whole; a failure fails the test.
void writeFile(const QString &path, const QByteArray &bytes);
// The counter file's form: a data stream holding the number as a string.
QByteArray counterBytes(const QString &number);

} // namespace attachmentfixture
