#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <limits>

// Windows BMP files made by the tests: a file header, a 40-byte info header, a colour table and
// rows padded to four bytes, every field open to being set wrong.
struct BmpFixture {
    qint32 width = 4;
    qint32 height = 2;
    quint16 bitCount = 24;
    quint16 planes = 1;
    quint32 compression = 0;
    quint32 infoSize = 40;
    quint32 colorsUsed = 0;
    int tableEntries = -1;        // colour-table entries written; -1: as the depth needs
    bool sizeImageZero = false;   // leave the image size of the header at 0
    qint64 sizeImage = -1;        // the image size of the header; -1: the rows' size
    qint64 offBits = -1;          // -1: right after the colour table; a larger one is padded to
    qint64 cutTo = -1;            // the file ends after this many bytes; -1: complete

    qint64 stride() const { return (qint64(width) * bitCount + 31) / 32 * 4; }
    // Saturates where a header describes more than any file holds.
    qint64 rowsSize() const
    {
        const qint64 rows = qAbs(qint64(height));
        return stride() > 0 && rows > std::numeric_limits<qint64>::max() / stride() ? std::numeric_limits<qint64>::max()
                                                                    : stride() * rows;
    }

    int entries() const
    {
        if (tableEntries >= 0)
            return tableEntries;
        if (colorsUsed)
            return int(colorsUsed);
        return bitCount <= 8 ? 1 << bitCount : 0;
    }

    QByteArray bytes() const
    {
        // A header that claims to be shorter than 40 bytes still carries all the fields.
        QByteArray info(int(qMax<quint32>(infoSize, 40)), '\0');
        auto put32 = [](QByteArray &to, int at, quint32 value) { qToLittleEndian(value, to.data() + at); };
        auto put16 = [](QByteArray &to, int at, quint16 value) { qToLittleEndian(value, to.data() + at); };
        put32(info, 0, infoSize);
        put32(info, 4, quint32(width));
        put32(info, 8, quint32(height));
        put16(info, 12, planes);
        put16(info, 14, bitCount);
        put32(info, 16, compression);
        put32(info, 20, sizeImageZero ? 0u : quint32(sizeImage >= 0 ? sizeImage : rowsSize()));
        put32(info, 32, colorsUsed);

        QByteArray table;
        for (int i = 0; i < entries(); ++i) {
            const char entry[4] = {char(i * 7), char(i * 3), char(255 - i), 0};
            table.append(entry, 4);
        }
        // Only what the file keeps of the rows is made.
        const qint64 kept = cutTo >= 0 ? qMin(rowsSize(), cutTo) : rowsSize();
        QByteArray pixels(int(kept), '\0');
        for (int i = 0; i < pixels.size(); ++i)
            pixels[i] = char(i * 13);

        const qint64 offset = offBits >= 0 ? offBits : 14 + info.size() + table.size();
        QByteArray head(14, '\0');
        head[0] = 'B';
        head[1] = 'M';
        put32(head, 2, quint32(offset + pixels.size()));
        put32(head, 10, quint32(offset));
        QByteArray file = head + info + table;
        const qint64 padTo = cutTo >= 0 ? qMin(offset, cutTo) : offset;
        if (padTo > file.size())
            file.append(QByteArray(int(padTo - file.size()), '\0'));
        file += pixels;
        return cutTo >= 0 ? file.left(int(cutTo)) : file;
    }

    bool write(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes()) >= 0;
    }
};
