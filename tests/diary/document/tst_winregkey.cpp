/*
 * Registry-style reads and writes made through WinRegKey are checked here against QSettings,
 * because both have to reach the same stored values. A test writes on one side and reads on the
 * other, with a sync between them so that the second QSettings object sees the current state. The
 * remaining tests pin down status codes, size limits and what happens to output arguments when a
 * call fails. All tests share the settings below the test configuration folder, so each one
 * depends on the cleanup that runs before it.
 */
#include "diary/document/winregkey.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QSettings>

using platform::registry::ERROR_FILE_NOT_FOUND;
using platform::registry::ERROR_INVALID_HANDLE;
using platform::registry::ERROR_MORE_DATA;
using platform::registry::ERROR_SUCCESS;
using platform::registry::HKEY_CURRENT_USER;
using DWORD = WinRegKey::DWORD;

namespace {

// This path has to lead to the same store as a default-constructed QSettings, which takes its
// organization and application names from the application set up in initTestCase. If the two
// differ, every comparison between WinRegKey and QSettings fails.
const QString WerklogKey = QStringLiteral("Software\\Ostrana - Software\\Werklog");

// Builds the path where QSettings keeps a user's native settings on Unix: "Ostrana" and "Verprobe"
// give Ostrana/Verprobe.conf below the configuration folder.
QString settingsFile(const QString &organization, const QString &application)
{
    return QDir(tests::TestEnvironment::configHome()).filePath(organization + QLatin1Char('/') + application
                                                               + QLatin1String(".conf"));
}

} // namespace

class TestWinRegKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        // Clearing comes first because QSettings keeps parsed settings in memory for the whole
        // process. Removing the files alone could leave values of the previous test readable.
        QSettings().clear();
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
    }

    void languageIsTheValueOfTheProgramSettings()
    {
        QSettings().setValue(QStringLiteral("language"), 31);
        QCOMPARE(WinRegKey::readDword(HKEY_CURRENT_USER, WerklogKey, QStringLiteral("language")), DWORD(31));

        // The other way round, as the update check reads what the language dialog wrote through QSettings.
        QVERIFY(WinRegKey::writeDword(HKEY_CURRENT_USER, WerklogKey, QStringLiteral("language"), 111));
        QSettings settings;
        // The sync takes in what was written to the store through the other interface, so the
        // comparison does not rest on values QSettings read earlier.
        settings.sync();
        QCOMPARE(settings.value(QStringLiteral("language")).toInt(), 111);

        WinRegKey key;
        QCOMPARE(key.create(HKEY_CURRENT_USER, WerklogKey), long(ERROR_SUCCESS));
        QCOMPARE(key.dwordValue(QStringLiteral("language")), DWORD(111));
        key.close();
        // The value is still stored at this point. With the key closed, dwordValue falls back to
        // 0, so a caller cannot tell this result from a stored zero.
        QCOMPARE(key.dwordValue(QStringLiteral("language")), DWORD(0));
    }

    void stringsUpTo199CharactersFitTheReadBuffer_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        // QString compares null and empty as equal, so in this row the readString check would also
        // pass after a failed read. The status of queryStringValue further down is what proves the
        // success.
        QTest::newRow("empty") << 0 << true;
        QTest::newRow("199") << 199 << true;
        QTest::newRow("200") << 200 << false;
    }

    void stringsUpTo199CharactersFitTheReadBuffer()
    {
        QFETCH(int, length);
        QFETCH(bool, fits);
        // The character takes one UTF-16 unit but two bytes in UTF-8, so a length counted in UTF-8
        // bytes would move the limit and be noticed here.
        const QString text = QString(length, QChar(0x00e4));
        QVERIFY(WinRegKey::writeString(HKEY_CURRENT_USER, WerklogKey, QStringLiteral("text"), text));
        QCOMPARE(WinRegKey::readString(HKEY_CURRENT_USER, WerklogKey, QStringLiteral("text")),
                 fits ? text : QString());

        WinRegKey key;
        key.create(HKEY_CURRENT_USER, WerklogKey);
        // The preset text shows whether a failed query touches its output: with 200 characters it
        // has to survive the call.
        QString read = QStringLiteral("unverändert");
        QCOMPARE(key.queryStringValue(QStringLiteral("text"), read), fits ? long(ERROR_SUCCESS) : long(ERROR_MORE_DATA));
        QCOMPARE(read, fits ? text : QStringLiteral("unverändert"));

        // Stored as UTF-16 with its terminating zero.
        char buffer[512] = {};
        // The size goes in as the capacity of the buffer and comes back as the number of bytes
        // stored. 512 bytes hold even the longest row, so the string that is too long for
        // queryStringValue can still be read here.
        DWORD size = sizeof buffer;
        QCOMPARE(key.queryBinaryValue(QStringLiteral("text"), buffer, size), long(ERROR_SUCCESS));
        // The terminating zero counts too: 0 characters give 2 bytes, 199 give 400 and 200 give
        // 402.
        QCOMPARE(size, DWORD((length + 1) * 2));
    }

    void valuesOfEachKind()
    {
        WinRegKey key;
        QCOMPARE(key.create(HKEY_CURRENT_USER, WerklogKey + QStringLiteral("\\Drucken\\Ränder")), long(ERROR_SUCCESS));
        // The number lies above 2147483647, the largest signed 32-bit value, so a detour through a
        // signed int would show up in the comparison.
        QCOMPARE(key.setDwordValue(QStringLiteral("links"), 4000000000u), long(ERROR_SUCCESS));
        // The zero byte comes first so that code treating the data as a C string would return
        // nothing of it. For the same reason the length is passed explicitly.
        const char bytes[] = {'\x00', '\x01', '\xfe'};
        QCOMPARE(key.setBinaryValue(QStringLiteral("blob"), bytes, 3), long(ERROR_SUCCESS));
        QCOMPARE(key.setStringValue(QStringLiteral("name"), QStringLiteral("O'Brien Bau")), long(ERROR_SUCCESS));

        DWORD number = 0;
        QCOMPARE(key.queryDwordValue(QStringLiteral("links"), number), long(ERROR_SUCCESS));
        QCOMPARE(number, DWORD(4000000000u));
        char buffer[8] = {};
        DWORD size = sizeof buffer;
        QCOMPARE(key.queryBinaryValue(QStringLiteral("blob"), buffer, size), long(ERROR_SUCCESS));
        QCOMPARE(QByteArray(buffer, int(size)), QByteArray(bytes, 3));
        QCOMPARE(key.stringValue(QStringLiteral("name")), QStringLiteral("O'Brien Bau"));

        // A DWORD read takes at most four bytes; the output stays as it was.
        number = 7;
        // The name has 11 characters, which makes (11 + 1) * 2 = 24 bytes, far more than the four
        // a DWORD can take.
        QCOMPARE(key.queryDwordValue(QStringLiteral("name"), number), long(ERROR_MORE_DATA));
        QCOMPARE(number, DWORD(7));
        QCOMPARE(key.queryDwordValue(QStringLiteral("fehlt"), number), long(ERROR_FILE_NOT_FOUND));
        QCOMPARE(number, DWORD(7));
        // The short getters turn the error into a default, 0 or an empty string. Code that must
        // tell a missing value from a stored default needs the query methods above.
        QCOMPARE(key.dwordValue(QStringLiteral("fehlt")), DWORD(0));
        QCOMPARE(key.stringValue(QStringLiteral("fehlt")), QStringLiteral(""));

        // Sub-keys are groups of the program's settings.
        QSettings settings;
        settings.sync();
        // Each backslash after the program's key becomes a slash in the QSettings name, and the
        // umlaut has to come through unchanged.
        QCOMPARE(settings.value(QStringLiteral("Drucken/Ränder/name")).toString(), QStringLiteral("O'Brien Bau"));
    }

    void keyObjectWithoutAnOpenKey()
    {
        // The key is never created or opened, so every query and set has to report the invalid
        // handle and leave the preset number and text alone. The close at the end covers closing
        // an object that holds no key.
        WinRegKey key;
        DWORD number = 3;
        QString text = QStringLiteral("x");
        char buffer[4];
        DWORD size = sizeof buffer;
        QCOMPARE(key.queryDwordValue(QStringLiteral("language"), number), long(ERROR_INVALID_HANDLE));
        QCOMPARE(key.queryStringValue(QStringLiteral("language"), text), long(ERROR_INVALID_HANDLE));
        QCOMPARE(key.queryBinaryValue(QStringLiteral("language"), buffer, size), long(ERROR_INVALID_HANDLE));
        QCOMPARE(key.setDwordValue(QStringLiteral("language"), 1), long(ERROR_INVALID_HANDLE));
        QCOMPARE(number, DWORD(3));
        QCOMPARE(text, QStringLiteral("x"));
        key.close();

        // A key that cannot be opened: the static reads and writes fail on the missing handle.
        QVERIFY(!WinRegKey::writeDword(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("a"), 1));
        QCOMPARE(WinRegKey::readString(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("a")), QString());
        QCOMPARE(WinRegKey::readDword(nullptr, WerklogKey, QStringLiteral("language")), DWORD(0));
    }

    void readingCreatesTheKey()
    {
        // This application name is used by no other test here, so the file can only come from the
        // read below. Even a read that finds no value and returns 0 leaves a settings file behind.
        const QString file = settingsFile(QStringLiteral("Ostrana"), QStringLiteral("Verprobe"));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(WinRegKey::readDword(HKEY_CURRENT_USER, QStringLiteral("Software\\Ostrana\\Verprobe"),
                                      QStringLiteral("language")),
                 DWORD(0));
        QVERIFY(QFile::exists(file));
    }

    void listingNames()
    {
        // The list starts with an entry to show that a successful listing replaces the content
        // instead of appending, also when there is nothing to list.
        QStringList names = {QStringLiteral("vorher")};
        QCOMPARE(WinRegKey::enumSubKeys(HKEY_CURRENT_USER, WerklogKey, names), long(ERROR_SUCCESS));
        QCOMPARE(names, QStringList());
        QCOMPARE(WinRegKey::enumValueNames(HKEY_CURRENT_USER, WerklogKey, names), long(ERROR_SUCCESS));
        QCOMPARE(names, QStringList());

        QSettings settings;
        settings.setValue(QStringLiteral("language"), 42);
        settings.setValue(QStringLiteral("file/FileSize"), 100);
        settings.setValue(QStringLiteral("fileDialogPaths/DBOpenPath"), QStringLiteral("/bau"));
        // With 259 characters this is the longest group name that is still listed; one more is too
        // long, as the last listing shows.
        settings.setValue(QString(259, QLatin1Char('k')) + QStringLiteral("/x"), 1);
        settings.sync();
        QCOMPARE(WinRegKey::enumSubKeys(HKEY_CURRENT_USER, WerklogKey, names), long(ERROR_SUCCESS));
        // The groups come in alphabetical order, and "language" is missing because it is a value
        // directly under the key, not a sub-key.
        QCOMPARE(names, QStringList({"file", "fileDialogPaths", QString(259, QLatin1Char('k'))}));
        QCOMPARE(WinRegKey::enumValueNames(HKEY_CURRENT_USER, WerklogKey + QStringLiteral("\\file"), names),
                 long(ERROR_SUCCESS));
        QCOMPARE(names, QStringList({"FileSize"}));

        // A name longer than the buffer ends the listing.
        settings.setValue(QString(260, QLatin1Char('a')) + QStringLiteral("/x"), 1);
        settings.sync();
        QCOMPARE(WinRegKey::enumSubKeys(HKEY_CURRENT_USER, WerklogKey, names), long(ERROR_SUCCESS));
        QCOMPARE(names, QStringList());

        // A key that cannot be opened leaves the list as it was.
        names = QStringList({QStringLiteral("vorher")});
        QVERIFY(WinRegKey::enumSubKeys(HKEY_CURRENT_USER, QStringLiteral("Software"), names) != ERROR_SUCCESS);
        QCOMPARE(names, QStringList({"vorher"}));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it, as the next line does.
WL_TEST_MAIN(TestWinRegKey)
#include "tst_winregkey.moc"
