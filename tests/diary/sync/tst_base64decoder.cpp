/*
 * Runs the Base64 decoder over a table of texts, each decoded into a buffer of a given size. The
 * rows cover padding, foreign characters, embedded zero bytes and a buffer that is too small.
 * Every result is read back as a zero-terminated string.
 */
#include "diary/sync/base64decoder.h"
#include "tests/support/testmain.h"

#include <cstring>

class TestBase64Decoder : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("bufferSize");
        QTest::addColumn<QByteArray>("decoded");
        QTest::newRow("padded, line end skipped") << QByteArray("RHJvcGJveA==\n") << 4096 << QByteArray("Dropbox");
        QTest::newRow("one padding character") << QByteArray("L2hvbWUvYQ=\n") << 4096 << QByteArray("/home/a");
        // Two whole groups give "Dropbo"; the rest "eA" has no padding and yields nothing.
        QTest::newRow("unpadded tail dropped") << QByteArray("RHJvcGJveA") << 4096 << QByteArray("Dropbo");
        QTest::newRow("group and padded tail") << QByteArray("L2Jhcg==") << 4096 << QByteArray("/bar");
        QTest::newRow("others skipped") << QByteArray("RHJ\r\nv cG*Jv") << 4096 << QByteArray("Dropbo");
        QTest::newRow("stops at first padding") << QByteArray("L2E=L2Jhcg==") << 4096 << QByteArray("/a");
        // The group stands for "A", a zero byte and "B"; the comparison ends at the zero byte.
        QTest::newRow("stops at a zero byte") << QByteArray("QQBC") << 4096 << QByteArray("A");
        QTest::newRow("UTF-8 bytes kept") << QByteArray("U8O8ZA==") << 4096 << QByteArray("S\xc3\xbc" "d");
        // Five bytes hold four characters of "Dropbox" and the terminator.
        QTest::newRow("buffer bounds the output") << QByteArray("RHJvcGJveA==") << 5 << QByteArray("Drop");
        QTest::newRow("empty") << QByteArray() << 4096 << QByteArray();
    }

    void decodes()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, bufferSize);
        QFETCH(QByteArray, decoded);
        // A guard byte after the buffer shows a write beyond it.
        QByteArray buffer(bufferSize + 1, '#');
        decodeBase64(text, buffer.data(), bufferSize);
        // The buffer was filled with '#', so a missing terminator shows up as extra characters
        // here.
        QCOMPARE(QByteArray(buffer.constData()), decoded);
        QCOMPARE(buffer.at(bufferSize), '#');
    }
};

WL_TEST_MAIN(TestBase64Decoder)
#include "tst_base64decoder.moc"
