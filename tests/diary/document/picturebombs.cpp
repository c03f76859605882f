/*
 * Builds picture files byte by byte whose headers declare far more pixels than the files have
 * bytes, and measures the memory that decoding them takes. png adds up the bytes of all rows, lets
 * zeroStream make a compressed stream of that many zeros and wraps it into chunks; jpeg patches
 * the size in a small real picture, and bmp writes headers only. For the measurement, resetPeak
 * has to run before the decoding and peakGrowthMb after it, as both share residentKb.
 */
#include "tests/diary/document/picturebombs.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <zlib.h>

namespace picturebombs {
namespace {

// The resident memory at the last resetPeak; as long as that has not run, peakGrowthMb gives the
// whole peak.
qint64 residentKb = 0;

// The zlib stream of count zero bytes (count at least one block): after a full flush zlib starts afresh, so the
// second block's output stands for every further one, and only the checksum is written for the whole.
QByteArray zeroStream(qint64 count)
{
    const int Block = 1 << 24;
    const QByteArray zeros(Block, '\0');
    z_stream stream{};
    deflateInit(&stream, 9);
    const auto compressed = [&](int size, int flush) {
        // Room enough for one deflate call to take the whole input and finish the flush, so no
        // loop is needed.
        QByteArray out(int(deflateBound(&stream, uLong(size))) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = uInt(size);
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        deflate(&stream, flush);
        out.resize(out.size() - int(stream.avail_out));
        return out;
    };
    // This output starts with the zlib header, which may occur only once in a stream; that is why
    // the second block is the one repeated.
    QByteArray result = compressed(Block, Z_FULL_FLUSH);
    const QByteArray repeated = compressed(Block, Z_FULL_FLUSH);
    // A plain PNG of 4096 by 4096 needs 4096 * 12289 = 50335744 bytes: three blocks, the first and
    // two copies of the second, and a tail of 4096 zeros.
    const qint64 blocks = count / Block;
    for (qint64 block = 2; block <= blocks; ++block)
        result += repeated;
    QByteArray tail = compressed(int(count % Block), Z_FINISH);
    deflateEnd(&stream);
    // Below two whole blocks, 33554432 bytes, the result is empty.
    if (blocks < 2)
        return QByteArray();
    // Adler-32 of zeros: its low half stays 1, its high half counts the bytes.
    qToBigEndian<quint32>(quint32((count % 65521) << 16 | 1), tail.data() + tail.size() - 4);
    return result + tail;
}

// The length counts the data alone, while the checksum covers type and data. An empty chunk such
// as IEND therefore has length 0 but still a checksum of its type.
QByteArray chunk(const char *type, const QByteArray &data)
{
    QByteArray typed = QByteArray(type) + data;
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))),
                          crc.data());
    return out + typed + crc;
}

} // namespace

QByteArray png(int width, int height, bool interlaced)
{
    // Each row of each pass is a filter byte and three bytes a pixel.
    struct Pass { int x, y, dx, dy; };
    const QVector<Pass> passes = interlaced ? QVector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                            : QVector<Pass>{{0, 0, 1, 1}};
    qint64 bytes = 0;
    for (const Pass &pass : passes) {
        // Rounds up to the pixels the pass reaches. In the second pass a width of 10 gives (10 - 4
        // + 7) / 8 = 1 column and a width of 4 gives none; a pass without columns has no filter
        // bytes either.
        const qint64 columns = (width - pass.x + pass.dx - 1) / pass.dx;
        const qint64 rows = (height - pass.y + pass.dy - 1) / pass.dy;
        if (columns > 0 && rows > 0)
            bytes += rows * (1 + 3 * columns);
    }
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    header[12] = interlaced ? 1 : 0;
    return QByteArray("\x89PNG\r\n\x1a\n") + chunk("IHDR", header) + chunk("IDAT", zeroStream(bytes))
           + chunk("IEND", QByteArray());
}

// Tables and scan stay those of the 16 by 16 picture, only the declared size changes. The fields
// have 16 bits, so neither side can exceed 65535. Empty when the picture cannot be written or has
// no frame header of the kind asked for.
QByteArray jpeg(int width, int height, bool progressive)
{
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(128);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(grey))
        return QByteArray();
    // The frame header: marker, length, precision, then height and width.
    const int frame = bytes.indexOf(progressive ? QByteArray("\xFF\xC2", 2) : QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        return QByteArray();
    // Marker (2), length (2) and precision (1) come before the height, hence 5; the width follows
    // two bytes on.
    qToBigEndian<quint16>(quint16(height), bytes.data() + frame + 5);
    qToBigEndian<quint16>(quint16(width), bytes.data() + frame + 7);
    return bytes;
}

QByteArray bmp(int width, int height)
{
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The pixels would start after the file header of 14 bytes and the info header of 40, which is
    // just where this file ends.
    qToLittleEndian<quint32>(54, bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(width, bytes.data() + 18);
    qToLittleEndian<qint32>(height, bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(24, bytes.data() + 28);
    return bytes;
}

namespace {

// From a line like "VmRSS:   1234 kB" it takes 1234. 0 when the line is missing or the file cannot
// be opened.
qint64 statusKb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

} // namespace

void resetPeak()
{
    // The kernel sets VmHWM back to the present resident size, so this comes before that size is
    // read.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    residentKb = statusKb("VmRSS:");
}

qint64 peakGrowthMb()
{
    // Whole megabytes, rounded towards zero: 2047 kB of growth give 1.
    return (statusKb("VmHWM:") - residentKb) / 1024;
}

} // namespace picturebombs
