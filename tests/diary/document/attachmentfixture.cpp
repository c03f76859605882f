/*
 * Reads and writes whole files for the attachment tests and builds the counter file's bytes.
 */
#include "tests/diary/document/attachmentfixture.h"

#include <QDataStream>
#include <QFile>
#include <QTest>

namespace attachmentfixture {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray counterBytes(const QString &number)
{
    QByteArray bytes;
    // The stream writes a 32-bit byte count, then big-endian UTF-16: "7" gives 00 00 00 02 00 37.
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << number;
    return bytes;
}

} // namespace attachmentfixture
