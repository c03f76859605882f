/*
 * Checks CRegKey in two ways: through static one-shot calls that take a full key path, and through
 * an object that holds a key between Create and Close. What it writes is read back by CRegKey and
 * in part by a separate QSettings, which pins down the file and group names as well as the values.
 * Failures are expected as a status or a default value, with the caller's variable left as it was.
 * Each test starts from an empty configuration directory, so the file's existence can be tested
 * too.
 */
#include "platform/registry/cregkey.h"
#include "tests/support/testmain.h"

#include <QSettings>

using platform::registry::ERROR_SUCCESS;
using platform::registry::HKEY_CURRENT_USER;

namespace {

// The two names after "Software" pick organisation and application, here Ostrana/Ostrana.conf.
// Names after those become groups inside that file.
const QString ostrana = QStringLiteral("Software\\Ostrana\\Ostrana");
const QString openNow = QStringLiteral("Software\\Ostrana\\Ostrana\\OpenNow");

QString configFile()
{
    return tests::TestEnvironment::configHome() + QStringLiteral("/Ostrana/Ostrana.conf");
}

} // namespace

class TestCRegKey : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // QtTest runs init() before each data row as well, so no row sees values of the one
        // before.
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
    }

    void longTextsAreReadWhole_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("199") << 199;
        QTest::newRow("300") << 300;
        QTest::newRow("5000") << 5000;
    }

    void longTextsAreReadWhole()
    {
        QFETCH(int, length);
        // The prefix has 13 characters, so a length of 199 adds 186 times "x" and the whole text
        // has exactly the length asked for.
        const QString path = QStringLiteral("/home/nutzer/") + QString(length - 13, QLatin1Char('x'));
        QVERIFY(CRegKey::WriteKeyString(HKEY_CURRENT_USER, openNow, QStringLiteral("0"), path));
        QCOMPARE(CRegKey::ReadKeyString(HKEY_CURRENT_USER, openNow, QStringLiteral("0")), path);

        CRegKey key;
        // Create on a path that exists opens it and keeps the value written above.
        QCOMPARE(key.Create(HKEY_CURRENT_USER, openNow), long(ERROR_SUCCESS));
        QString text;
        QCOMPARE(key.ReadString(QStringLiteral("0"), text), long(ERROR_SUCCESS));
        QCOMPARE(text.size(), length);
    }

    void oneShotResults()
    {
        // Nothing is stored yet, and the result is 0 all the same. A caller cannot tell a missing
        // number from a stored 0, which the next read returns.
        QCOMPARE(CRegKey::ReadKeyDWORD(HKEY_CURRENT_USER, ostrana + "\\Settings", "ShowStartHinweis"),
                 CRegKey::DWORD(0));
        QVERIFY(CRegKey::WriteKeyDWORD(HKEY_CURRENT_USER, ostrana + "\\Settings", "ShowStartHinweis", 0));
        QCOMPARE(CRegKey::ReadKeyDWORD(HKEY_CURRENT_USER, ostrana + "\\Settings", "ShowStartHinweis"),
                 CRegKey::DWORD(0));
        QVERIFY(CRegKey::WriteKeyDWORD(HKEY_CURRENT_USER, ostrana + "\\Settings", "ShowStartHinweis", 1));
        QCOMPARE(CRegKey::ReadKeyDWORD(HKEY_CURRENT_USER, ostrana + "\\Settings", "ShowStartHinweis"),
                 CRegKey::DWORD(1));

        QCOMPARE(CRegKey::ReadKeyString(HKEY_CURRENT_USER, ostrana, "Pfad"), QString());
        QVERIFY(CRegKey::WriteKeyString(HKEY_CURRENT_USER, ostrana, "Pfad", "/opt/Kalkuvo Büro"));
        QCOMPARE(CRegKey::ReadKeyString(HKEY_CURRENT_USER, ostrana, "Pfad"), QStringLiteral("/opt/Kalkuvo Büro"));

        // Texts that the settings file would take for lists or numbers stay texts.
        for (const QString &text : {QStringLiteral("Franken, Schweiz"), QStringLiteral("12"), QStringLiteral("true"),
                                    QStringLiteral(" Blanks "), QStringLiteral("a=b;c\\d\"e\"")}) {
            // One value name is reused, so each pass also proves that a new text replaces the old
            // one.
            QVERIFY(CRegKey::WriteKeyString(HKEY_CURRENT_USER, ostrana + "\\Settings", "WA_0_Title", text));
            QCOMPARE(CRegKey::ReadKeyString(HKEY_CURRENT_USER, ostrana + "\\Settings", "WA_0_Title"), text);
        }

        // A reader independent of CRegKey: the sub key "Settings" has to appear as the group
        // "Settings/", holding the 1 written last.
        QSettings settings("Ostrana", "Ostrana");
        QCOMPARE(settings.fileName(), configFile());
        QCOMPARE(settings.value("Pfad").toString(), QStringLiteral("/opt/Kalkuvo Büro"));
        QCOMPARE(settings.value("Settings/ShowStartHinweis").toInt(), 1);

        // A key path outside Software\<Org>\<App> cannot be created: every one-shot step fails.
        QVERIFY(!CRegKey::WriteKeyString(HKEY_CURRENT_USER, "Software", "Pfad", "x"));
        QVERIFY(!CRegKey::WriteKeyDWORD(HKEY_CURRENT_USER, "Software", "n", 1));
        QCOMPARE(CRegKey::ReadKeyDWORD(HKEY_CURRENT_USER, "Software", "n"), CRegKey::DWORD(0));
        QCOMPARE(CRegKey::ReadKeyString(HKEY_CURRENT_USER, "Software", "Pfad"), QString());
    }

    void failedReadsLeaveTheOutValue()
    {
        CRegKey key;
        QVERIFY(!QFile::exists(configFile()));
        QCOMPARE(key.Create(HKEY_CURRENT_USER, ostrana + "\\Voreinstellungen\\memi"), long(ERROR_SUCCESS));
        QVERIFY(QFile::exists(configFile()));
        // 7 differs from 0, the default of the one-shot read, so a failing query that cleared the
        // variable would show.
        CRegKey::DWORD count = 7;
        QVERIFY(key.QueryDWORD("itemcount", count) != ERROR_SUCCESS);
        QCOMPARE(count, CRegKey::DWORD(7));
        QString text = "unchanged";
        QVERIFY(key.ReadString("item0data", text) != ERROR_SUCCESS);
        QCOMPARE(text, QStringLiteral("unchanged"));

        QCOMPARE(key.SetDWORD("itemcount", 3), long(ERROR_SUCCESS));
        QCOMPARE(key.SetString("item0data", "12.500000"), long(ERROR_SUCCESS));
        QCOMPARE(key.QueryDWORD("itemcount", count), long(ERROR_SUCCESS));
        QCOMPARE(count, CRegKey::DWORD(3));
        QCOMPARE(key.ReadString("item0data", text), long(ERROR_SUCCESS));
        QCOMPARE(text, QStringLiteral("12.500000"));

        key.Close();
        // A closed key refuses writing and reading, and count keeps the 3 of the last good read.
        QVERIFY(key.SetDWORD("itemcount", 4) != ERROR_SUCCESS);
        QVERIFY(key.QueryDWORD("itemcount", count) != ERROR_SUCCESS);
        QCOMPARE(count, CRegKey::DWORD(3));
    }

    void createAgainReplacesTheOpenKey()
    {
        CRegKey key;
        QCOMPARE(key.Create(HKEY_CURRENT_USER, ostrana + "\\Settings"), long(ERROR_SUCCESS));
        // There is no Close in between. If the first key stayed in use, the text would land in
        // Settings/0 and not in OpenNow/0.
        QCOMPARE(key.Create(HKEY_CURRENT_USER, openNow), long(ERROR_SUCCESS));
        QCOMPARE(key.SetString("0", "/tmp/a.rbk"), long(ERROR_SUCCESS));
        // The key is still open here, so a write has to be visible to other readers before Close.
        QCOMPARE(QSettings("Ostrana", "Ostrana").value("OpenNow/0").toString(), QStringLiteral("/tmp/a.rbk"));
        QVERIFY(!QSettings("Ostrana", "Ostrana").contains("Settings/0"));
    }
};

WL_TEST_MAIN(TestCRegKey)
#include "tst_cregkey.moc"
