/*
 * Pins the byte format that CArchive writes and reads, and the way CFile puts a written file in
 * place. stored() runs a writer and returns the bytes of the file, load() runs a reader over given
 * bytes, and readFailure() turns an archive exception into its message. Most expectations are
 * literal bytes, so a change that alters writing and reading alike is still noticed. The later
 * tests cover unfinished, aborted and killed writers and files that can't be opened.
 */
#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/carchiveexception.h"
#include "platform/mfc-core/cfile.h"
#include "platform/mfc-core/cfileexception.h"
#include "platform/mfc-core/cobject.h"
#include "tests/platform/files/killedwriter.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>


// Two small serialisable classes of this test only.
class TestPoint : public CObject
{
    DECLARE_SERIAL(TestPoint)

public:
    // The stream holds no field names, so both branches must handle the same fields in the same
    // order.
    void Serialize(CArchive &archive) override
    {
        if (archive.IsStoring())
            archive << x << name;
        else
            archive >> x >> name;
    }

    // A fixed width keeps the field at four bytes in the archive.
    qint32 x = 0;
    CString name;
};
// The schema number 3 is written with the class, as the bytes 03 00; a file with another number is
// refused.
IMPLEMENT_SERIAL(TestPoint, CObject, 3)

class TestLabel : public CObject
{
    // A class that can be found by name but isn't a TestPoint, needed for the row "another class".
    DECLARE_SERIAL(TestLabel)
};
IMPLEMENT_SERIAL(TestLabel, CObject, 1)

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class TestCArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString path(const char *name) const { return m_folder.filePath(QLatin1String(name)); }

    // Returns the bytes that write puts into a new archive. Close() is what puts the file in
    // place, so without it the read below would find no file or the bytes of an earlier call.
    QByteArray stored(const std::function<void(CArchive &)> &write)
    {
        CFile file(path("stored.bin"), CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        write(archive);
        file.Close();
        QFile written(path("stored.bin"));
        written.open(QIODevice::ReadOnly);
        return written.readAll();
    }

    // A QVERIFY or QCOMPARE that fails in this helper or in the callback records the failure but
    // leaves just that function; the calling test goes on.
    void load(const QByteArray &bytes, const std::function<void(CArchive &)> &read)
    {
        QFile input(path("load.bin"));
        QVERIFY(input.open(QIODevice::WriteOnly | QIODevice::Truncate));
        input.write(bytes);
        // Closing flushes the bytes before CFile opens the same path.
        input.close();
        CFile file(path("load.bin"), CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        read(archive);
    }

    // The message of the archive exception reading `bytes` throws, or "" when it reads.
    QString readFailure(const QByteArray &bytes, const std::function<void(CArchive &)> &read)
    {
        // Other exception types are not caught here, so they would fail the test instead of
        // passing for a format error.
        try {
            load(bytes, read);
        } catch (const CArchiveException &e) {
            return e.GetErrorMessage().ToQString();
        }
        return QString();
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void numbersAreLittleEndian()
    {
        const QByteArray bytes = stored([](CArchive &archive) {
            archive << qint32(-2) << quint32(0x01020304) << quint16(0xFFFE) << quint8(7) << 1.5;
        });
        // The lowest byte comes first: -2 is fe ff ff ff, and 1.5, as a double 0x3FF8000000000000,
        // ends in f8 3f. The values follow each other without padding, 4 + 4 + 2 + 1 + 8 = 19
        // bytes.
        QCOMPARE(bytes, hex("feffffff" "04030201" "feff" "07" "000000000000f83f"));
        load(bytes, [](CArchive &archive) {
            qint32 a;
            quint32 b;
            quint16 c;
            quint8 d;
            double e;
            archive >> a >> b >> c >> d >> e;
            QCOMPARE(a, -2);
            QCOMPARE(b, quint32(0x01020304));
            QCOMPARE(c, quint16(0xFFFE));
            QCOMPARE(d, quint8(7));
            QCOMPARE(e, 1.5);
        });
    }

    // Lengths up to 254 take one byte. From 255 on, ff is followed by two bytes, and from 65534
    // on, ff ff ff is followed by four.
    void stringPrefixes_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("empty") << 0 << hex("00");
        QTest::newRow("254") << 254 << hex("fe");
        QTest::newRow("255") << 255 << hex("ffff00");
        QTest::newRow("65533") << 65533 << hex("fffdff");
        // 65534 would fit into two bytes, but ff fe ff is the mark of a wide string, so the longer
        // form starts here.
        QTest::newRow("65534") << 65534 << hex("ffffffFEFF0000");
        // 70000 is 0x00011170, written as 70 11 01 00.
        QTest::newRow("70000") << 70000 << hex("ffffff70110100");
    }

    void stringPrefixes()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, prefix);
        // Each character is one byte in code page 1252, so the file size is the prefix plus the
        // length.
        const CString text = CString::FromCp1252(QByteArray(length, '\xE4'));
        const QByteArray bytes = stored([&](CArchive &archive) { archive << text; });
        QCOMPARE(bytes.left(prefix.size()), prefix);
        QCOMPARE(bytes.size(), prefix.size() + length);
        load(bytes, [&](CArchive &archive) {
            // Starts with text in it to show that reading replaces the old contents, also when the
            // stored string is empty.
            CString read("before");
            archive >> read;
            QCOMPARE(read, text);
        });
    }

    // A wide string begins with ff fe ff, then a length in 16-bit units, then the units with the
    // low byte first. The length has the same stepped form as for narrow strings.
    void wideStringsBecomeCodePage1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<CString>("text");
        QTest::newRow("Büro") << hex("fffeff04" "4200fc0072006f00") << CString("Büro");
        QTest::newRow("empty") << hex("fffeff00") << CString();
        // The character that code page 1252 lacks is still there after reading.
        QTest::newRow("outside 1252") << hex("fffeff02" "41014200") << CString(QStringLiteral("ŁB"));
        const QByteArray longText = QByteArray(300, 'x');
        QByteArray utf16;
        // Widens ASCII by adding a zero high byte to each character.
        for (char c : longText)
            utf16 += QByteArray(1, c) + '\0';
        // 300 units are 0x012c, too many for one byte, so ff and 2c 01 follow the mark.
        QTest::newRow("two-byte length") << hex("fffeffff2c01") + utf16 << CString::FromCp1252(longText);
    }

    void wideStringsBecomeCodePage1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(CString, text);
        // A second short string follows, which reads correctly only if the first read consumed
        // exactly its own bytes.
        load(bytes + hex("01") + 'z', [&](CArchive &archive) {
            QCOMPARE(archive.ReadString(), text);
            QCOMPARE(archive.ReadString(), CString("z"));
        });
    }

    // Text code page 1252 cannot hold goes in the wide form and reads back as it was.
    void textsOutside1252AreStoredWide_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Greek") << QStringLiteral("Ωμέγα") << hex("fffeff05" "a903bc03ad03b303b103");
        // A single character outside the code page turns the whole string wide; the umlauts then
        // take two bytes as well.
        QTest::newRow("Greek beside umlauts") << QStringLiteral("Größe Ω")
                                              << hex("fffeff07" "47007200f600df0065002000a903");
        // This character needs a surrogate pair, d83c dfe0, so the length is 2 although it is one
        // character.
        QTest::newRow("beyond 16 bits") << QStringLiteral("\U0001F3E0") << hex("fffeff02" "3cd8e0df");
        // The euro sign is byte 80 in code page 1252, so the text stays narrow with one byte for
        // each of its 7 characters.
        QTest::newRow("1252 holds it") << QStringLiteral("Größe €") << hex("07" "4772f6df652080");
    }

    void textsOutside1252AreStoredWide()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QByteArray written = stored([&](CArchive &archive) { archive << CString(text) << CString("z"); });
        QCOMPARE(written, bytes + hex("01") + 'z');
        load(written, [&](CArchive &archive) {
            QCOMPARE(archive.ReadString().ToQString(), text);
            QCOMPARE(archive.ReadString(), CString("z"));
        });
    }

    void objectsCarryTheirClass()
    {
        TestPoint point;
        point.x = 5;
        point.name = "Büro";
        const QByteArray bytes = stored([&](CArchive &archive) { archive.WriteObject(point); });
        // The tag ffff announces a class, followed by schema 3, the name length 9 and the name
        // without a terminator. The fields come next: x as four bytes, then the string with its
        // length 4.
        QCOMPARE(bytes, hex("ffff" "0300" "0900") + "TestPoint" + hex("05000000" "04") + "B\xFCro");
        load(bytes, [](CArchive &archive) {
            const std::unique_ptr<TestPoint> read = archive.ReadObject<TestPoint>();
            QVERIFY(read->IsKindOf(RUNTIME_CLASS(TestPoint)));
            QCOMPARE(read->x, 5);
            QCOMPARE(read->name, CString("Büro"));
        });
        load(bytes, [](CArchive &archive) {
            // The class in the stream decides which object is made; the requested class is a base
            // it must have, so asking for CObject still gives a TestPoint.
            QVERIFY(archive.ReadObject(RUNTIME_CLASS(CObject))->IsKindOf(RUNTIME_CLASS(TestPoint)));
        });
    }

    void readFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A valid beginning of an object, so that the rows built on it fail in the fields and not
        // in the class.
        const QByteArray header = hex("ffff" "0300" "0900") + "TestPoint";
        QTest::newRow("empty file") << QByteArray();
        // The tag is 0 where ffff is expected; the bytes after it would be valid fields.
        QTest::newRow("null object") << hex("0000" "05000000" "00");
        QTest::newRow("class reference") << hex("0180");
        QTest::newRow("unknown class") << hex("ffff" "0300" "0900") + "TestPoinx" + hex("0500000000");
        // TestLabel is known and its schema matches, but it can't serve as a TestPoint.
        QTest::newRow("another class") << hex("ffff" "0100" "0900") + "TestLabel";
        QTest::newRow("another schema") << hex("ffff" "0400" "0900") + "TestPoint" + hex("0500000000");
        // More bytes follow than the length 65535 asks for, so it is the length itself that is
        // refused and not the end of the file.
        QTest::newRow("class name too long") << hex("ffff" "0300" "ffff") + QByteArray(70000, 'T');
        QTest::newRow("name cut short") << hex("ffff" "0300" "0900") + "Test";
        QTest::newRow("number cut short") << header + hex("0500");
        QTest::newRow("string cut short") << header + hex("05000000" "04") + "B\xFC";
        // The prefix promises 0x03e8 = 1000 bytes, and 3 follow.
        QTest::newRow("string longer than the file") << header + hex("05000000" "ffe803") + "abc";
        // The length 0xfffffff0 is close to 4 GB and has to end in the archive exception, not in a
        // failed allocation.
        QTest::newRow("huge string length") << header + hex("05000000" "ffffff" "f0ffffff") + "abc";
        // 0x7fffffff units of two bytes each are more than a signed 32-bit number can hold, so the
        // size in bytes mustn't be calculated in one.
        QTest::newRow("huge wide length") << header + hex("05000000" "fffeffffffffffffff7f") + "abc";
        // All ones in the four-byte length lead on to a length of eight bytes. That form is
        // refused even though the length it gives is just 1.
        QTest::newRow("64-bit length") << header + hex("05000000" "ffffffffffffff" "0100000000000000");
    }

    void readFailures()
    {
        QFETCH(QByteArray, bytes);
        // Every kind of damage gives the same message, so users see one text whatever is wrong
        // with the file.
        QCOMPARE(readFailure(bytes, [](CArchive &archive) { archive.ReadObject<TestPoint>(); }),
                 QStringLiteral("Unerwartetes Dateiformat."));
    }

    void writerReplacesTheFileOnlyWhenClosed()
    {
        const QString target = path("document.bin");
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old");
        }
        // Opens the file afresh on each call, so it sees what is on disk at that moment.
        auto contents = [&] {
            QFile file(target);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        };
        {
            CFile file(target, CFile::modeCreate | CFile::modeWrite);
            // The file goes out of scope without Close(), which drops the new bytes and keeps the
            // old document.
            file.Write("new", 3);
        }
        QCOMPARE(contents(), QByteArray("old"));
        {
            CFile file(target, CFile::modeCreate | CFile::modeWrite);
            file.Write("new", 3);
            file.Abort();
        }
        QCOMPARE(contents(), QByteArray("old"));
        try {
            CFile file(target, CFile::modeCreate | CFile::modeWrite);
            CArchive archive(&file, CArchive::store);
            archive << CString("half");
            // Unwinding destroys the archive and then the file, again without Close(), so an error
            // halfway through saving leaves the old document whole.
            throw CArchiveException(CArchiveException::genericException);
        } catch (const CArchiveException &) {
        }
        QCOMPARE(contents(), QByteArray("old"));
        {
            CFile file(target, CFile::modeCreate | CFile::modeWrite);
            file.Write("new", 3);
            // The length counts what has been written so far, before the file is in place.
            QCOMPARE(file.GetLength(), qint64(3));
            file.Close();
            QVERIFY(!file.IsOpen());
        }
        QCOMPARE(contents(), QByteArray("new"));
        // Neither the dropped writes nor the finished one may leave a second file whose name
        // begins with "document".
        QCOMPARE(QDir(m_folder.path()).entryList(QStringList("document*")), QStringList("document.bin"));
    }

    // A program killed while it writes a document leaves that file, which the next write of the same document
    // removes.
    void killedWriterLeavesNothingAfterTheNext()
    {
        const QString target = path("killed.bin");
        // An empty string stands for success; otherwise the comparison shows the returned text.
        QCOMPARE(tests::KilledWriter::nextWriteClearsUp(m_folder.path(), [&] {
                     CFile file(target, CFile::modeCreate | CFile::modeWrite);
                     CArchive archive(&file, CArchive::store);
                     archive << CString("ganz");
                     // The callback has to finish its write, since only a complete one is expected
                     // to clear up after the killed one.
                     file.Close();
                     return true;
                 }),
                 QString());
        // Hidden files and names with something before "killed" are included, so a leftover under
        // such a name is found as well.
        QCOMPARE(QDir(m_folder.path()).entryList({QStringLiteral("*killed*")}, QDir::Files | QDir::Hidden),
                 QStringList("killed.bin"));
    }

    void openFailures()
    {
        try {
            CFile file(path("missing.bin"), CFile::modeRead);
            // Reached only if the constructor didn't throw.
            QFAIL("a missing file opened");
        } catch (const CFileException &e) {
            QCOMPARE(e.cause(), CFileException::fileNotFound);
            QCOMPARE(e.fileName(), path("missing.bin"));
            QVERIFY(e.GetErrorMessage().ToQString().contains(path("missing.bin")));
        }
        // Writing doesn't create missing folders, and the constructor already reports this rather
        // than Close().
        QVERIFY_EXCEPTION_THROWN(CFile(path("no/such/folder/x.bin"), CFile::modeCreate | CFile::modeWrite),
                                 CFileException);
        // An empty name ends in the same exception type as a missing file.
        QVERIFY_EXCEPTION_THROWN(CFile(QString(), CFile::modeRead), CFileException);
    }
};

WL_TEST_MAIN(TestCArchive)
#include "tst_carchive.moc"
