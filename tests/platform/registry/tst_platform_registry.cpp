/*
 * Tests the Registry functions, which work on plain handles and return status codes, against the
 * settings files they share with QSettings. A typical test creates a key through OpenKey, writes
 * or reads values on its handle and compares status and result, partly with QSettings reading or
 * writing the same file. Buffer sizes, value types and the codes for bad handles, paths and
 * missing values are checked as well. The configuration directory is emptied before each test, so
 * the keys found are those the test made.
 */
#include "platform/registry/registry.h"
#include "tests/support/testmain.h"

#include <QSettings>

using namespace platform::registry;

namespace {

// Blanks and the hyphen in the organisation's name are kept in the directory name, as the check
// for "Ostrana - Software/Werklog.conf" shows.
const QString werklogKey = QStringLiteral("Software\\Ostrana - Software\\Werklog");

// Opens a key and closes it at scope end.
class OpenKey
{
public:
    // The member initialisers run before this body, so createKey gets the address of a handle that
    // is already null. If it fails and leaves the handle null, the destructor closes nothing.
    explicit OpenKey(const QString &path) { status = Registry::createKey(HKEY_CURRENT_USER, path, &key); }
    ~OpenKey() { if (key) Registry::closeKey(key); }
    HKEY key = nullptr;
    long status = -1;
};

} // namespace

class TestPlatformRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
    }

    void dwordIsSharedWithQSettings()
    {
        {
            // The inner block closes the key before QSettings reads the file.
            OpenKey werklog(werklogKey);
            QCOMPARE(werklog.status, long(ERROR_SUCCESS));
            QCOMPARE(Registry::setDword(werklog.key, "language", 111), long(ERROR_SUCCESS));
        }
        QCOMPARE(QSettings("Ostrana - Software", "Werklog").value("language").toInt(), 111);

        // The temporary QSettings writes its change out when it is destroyed at the end of this
        // statement, before the key is opened again.
        QSettings("Ostrana - Software", "Werklog").setValue("language", 31);
        OpenKey werklog(werklogKey);
        DWORD language = 0;
        QCOMPARE(Registry::queryDword(werklog.key, "language", &language), long(ERROR_SUCCESS));
        QCOMPARE(language, DWORD(31));
        QVERIFY(QFile::exists(tests::TestEnvironment::configHome() + "/Ostrana - Software/Werklog.conf"));
    }

    void missingValueLeavesTheKeyCreated()
    {
        const QString file = tests::TestEnvironment::configHome() + "/Ostrana/Baukosten.conf";
        QVERIFY(!QFile::exists(file));
        OpenKey baukosten("Software\\Ostrana\\Baukosten");
        DWORD value = 7;
        // The missing value is reported as such and does not undo the key: the file made by
        // createKey stays, even with no value in it.
        QCOMPARE(Registry::queryDword(baukosten.key, "Pfad", &value), long(ERROR_FILE_NOT_FOUND));
        QCOMPARE(value, DWORD(7));
        QVERIFY(QFile::exists(file));
        HKEY opened = nullptr;
        // openKey succeeds on the key without values, but creates nothing itself: the path "Fehlt"
        // below gives ERROR_FILE_NOT_FOUND.
        QCOMPARE(Registry::openKey(HKEY_CURRENT_USER, "Software\\Ostrana\\Baukosten", &opened), long(ERROR_SUCCESS));
        Registry::closeKey(opened);
        QCOMPARE(Registry::openKey(HKEY_CURRENT_USER, "Software\\Ostrana\\Fehlt", &opened), long(ERROR_FILE_NOT_FOUND));
    }

    void subKeysAreGroups()
    {
        {
            OpenKey openNow("Software\\Ostrana\\Ostrana\\OpenNow");
            QCOMPARE(Registry::setString(openNow.key, "0", "/home/u/Bau.rbk"), long(ERROR_SUCCESS));
        }
        QCOMPARE(QSettings("Ostrana", "Ostrana").value("OpenNow/0").toString(), QStringLiteral("/home/u/Bau.rbk"));

        OpenKey ostrana("Software\\Ostrana\\Ostrana");
        QString name;
        // Indexes count from 0. With one sub key, index 1 gives ERROR_NO_MORE_ITEMS, the code that
        // ends a loop over the names.
        QCOMPARE(Registry::enumSubKey(ostrana.key, 0, &name), long(ERROR_SUCCESS));
        QCOMPARE(name, QStringLiteral("OpenNow"));
        QCOMPARE(Registry::enumSubKey(ostrana.key, 1, &name), long(ERROR_NO_MORE_ITEMS));
        HKEY child = nullptr;
        // The path is relative to an open key here, not to HKEY_CURRENT_USER, and reaches the
        // group written above.
        QCOMPARE(Registry::createKey(ostrana.key, "OpenNow", &child), long(ERROR_SUCCESS));
        QCOMPARE(Registry::enumValueName(child, 0, &name), long(ERROR_SUCCESS));
        // The value's name comes back without its group, "0" and not "OpenNow/0".
        QCOMPARE(name, QStringLiteral("0"));
        Registry::closeKey(child);
    }

    void stringBufferSizes_data()
    {
        QTest::addColumn<int>("charset");
        QTest::addColumn<int>("buffer");
        QTest::addColumn<int>("length");
        QTest::addColumn<long>("status");
        // Buffer sizes are bytes and include the closing zero. Wide text takes two bytes a
        // character: (199 + 1) * 2 = 400 fits, (200 + 1) * 2 = 402 does not. Ansi takes one for
        // these letters: 199 + 1 = 200 fits, 201 does not.
        QTest::newRow("wide 199 fits 400") << int(Charset::Wide) << 400 << 199 << long(ERROR_SUCCESS);
        QTest::newRow("wide 200 exceeds 400") << int(Charset::Wide) << 400 << 200 << long(ERROR_MORE_DATA);
        QTest::newRow("ansi 199 fits 200") << int(Charset::Ansi) << 200 << 199 << long(ERROR_SUCCESS);
        QTest::newRow("ansi 200 exceeds 200") << int(Charset::Ansi) << 200 << 200 << long(ERROR_MORE_DATA);
        // A buffer of -1 stands for no limit.
        QTest::newRow("unbounded") << int(Charset::Ansi) << -1 << 5000 << long(ERROR_SUCCESS);
    }

    void stringBufferSizes()
    {
        QFETCH(int, charset);
        QFETCH(int, buffer);
        QFETCH(int, length);
        QFETCH(long, status);
        OpenKey key(werklogKey);
        const QString text(length, QLatin1Char('x'));
        // Storing has no such limit: the text is saved whole in each row, and the size matters
        // only when it is read.
        QCOMPARE(Registry::setString(key.key, "text", text), long(ERROR_SUCCESS));
        QString read = "unchanged";
        QCOMPARE(Registry::queryString(key.key, "text", Charset(charset), buffer, &read), status);
        QCOMPARE(read, status == ERROR_SUCCESS ? text : QStringLiteral("unchanged"));
    }

    void stringsReadAsBytesAreZeroTerminatedUtf16_data()
    {
        QTest::addColumn<QString>("text");
        // An empty text still takes the two bytes of its closing zero.
        QTest::newRow("empty") << QString();
        QTest::newRow("umlaut") << QStringLiteral("Bauüberwachung");
    }

    void stringsReadAsBytesAreZeroTerminatedUtf16()
    {
        QFETCH(QString, text);
        OpenKey werklog(werklogKey);
        QCOMPARE(Registry::setString(werklog.key, "text", text), long(ERROR_SUCCESS));
        char buffer[64] = {};
        // size goes in as the room in the buffer and comes back as the bytes used.
        // "Bauüberwachung" has 14 letters, so (14 + 1) * 2 = 30.
        DWORD size = sizeof buffer;
        QCOMPARE(Registry::queryBinary(werklog.key, "text", buffer, &size), long(ERROR_SUCCESS));
        QCOMPARE(size, DWORD((text.size() + 1) * 2));
        // fromUtf16 gets no length and reads up to the zero, so this also proves that the zero was
        // written.
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer)), text);

        // The buffer too small for the text and its zero: the size needed comes back.
        size = DWORD(text.size() * 2);
        // 28 bytes are offered for the umlaut row and 30 reported as needed; for the empty text it
        // is 0 and 2.
        QCOMPARE(Registry::queryBinary(werklog.key, "text", buffer, &size), long(ERROR_MORE_DATA));
        QCOMPARE(size, DWORD((text.size() + 1) * 2));
    }

    void handlesAndTypes()
    {
        DWORD value = 0;
        QCOMPARE(Registry::queryDword(nullptr, "language", &value), long(ERROR_INVALID_HANDLE));
        // The root holds no values of its own, so it is refused like a null handle.
        QCOMPARE(Registry::setDword(HKEY_CURRENT_USER, "language", 1), long(ERROR_INVALID_HANDLE));
        HKEY key = nullptr;
        // An organisation without an application names no settings file.
        QCOMPARE(Registry::createKey(HKEY_CURRENT_USER, "Software\\Ostrana", &key), long(ERROR_BAD_PATHNAME));

        OpenKey werklog(werklogKey);
        QCOMPARE(Registry::setBinary(werklog.key, "blob", QByteArray("\x01\x02\x03", 3)), long(ERROR_SUCCESS));
        char buffer[8] = {};
        DWORD size = sizeof buffer;
        QCOMPARE(Registry::queryBinary(werklog.key, "blob", buffer, &size), long(ERROR_SUCCESS));
        QCOMPARE(QByteArray(buffer, int(size)), QByteArray("\x01\x02\x03", 3));
        // Starting from REG_NONE, the type compared below has to come from the query.
        ValueType type = REG_NONE;
        QCOMPARE(Registry::queryType(werklog.key, "blob", &type), long(ERROR_SUCCESS));
        QCOMPARE(type, REG_BINARY);

        // A short non-numeric text read as a DWORD gives its bytes; a long one does not fit.
        Registry::setString(werklog.key, "ab", "ab");
        QCOMPARE(Registry::queryDword(werklog.key, "ab", &value), long(ERROR_SUCCESS));
        // The first letter is the lowest byte: 0x61 | 0x62 << 8 = 0x6261, or 25185. The six
        // letters of "abcdef" exceed the four bytes of a DWORD.
        QCOMPARE(value, DWORD('a' | ('b' << 8)));
        Registry::setString(werklog.key, "long", "abcdef");
        QCOMPARE(Registry::queryDword(werklog.key, "long", &value), long(ERROR_MORE_DATA));
        QCOMPARE(Registry::deleteValue(werklog.key, "long"), long(ERROR_SUCCESS));
        // Deleting a second time is reported as not found, which proves that the first call
        // removed the value.
        QCOMPARE(Registry::deleteValue(werklog.key, "long"), long(ERROR_FILE_NOT_FOUND));
    }
};

WL_TEST_MAIN(TestPlatformRegistry)
#include "tst_platform_registry.moc"
