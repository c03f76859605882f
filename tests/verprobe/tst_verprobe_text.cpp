/*
 * Checks the parts of the checker that need no network: cutting text into lines, comparing
 * name:version entries, reading files, choosing the language and recognising start-up mode. Most
 * tests are tables of literal input and expected result. ReadWholeFile() and SplitLines() both
 * stop at the first NUL byte, which has its own case for each. The language tests share one stored
 * settings file, so each brings it into a known state before it calls GetLanguage().
 */
#include "tests/support/testmain.h"
#include "tests/verprobe/workfolder.h"
#include "verprobe/core/language.h"
#include "verprobe/core/textlines.h"
#include "verprobe/core/updatecheck.h"

#include <QSettings>

using namespace verprobe;

using Lines = QList<QByteArray>;

// The line rules, the language choice and the mode switch.
class TestVerprobeText : public QObject
{
    Q_OBJECT

private slots:
    // A line feed ends a line, and what follows the last one is a line too, even when empty. Text
    // without NUL and with n line feeds therefore gives n + 1 lines, unless the maximum is reached
    // first.
    void splitLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<Lines>("lines");
        QTest::newRow("empty text is one empty line") << QByteArray() << 3 << Lines{""};
        QTest::newRow("no line feed") << QByteArray("host/list.txt") << 3 << Lines{"host/list.txt"};
        QTest::newRow("final line feed adds an empty line") << QByteArray("a\n") << 3 << Lines{"a", ""};
        QTest::newRow("two line feeds make three lines") << QByteArray("a\n\n") << 3 << Lines{"a", "", ""};
        QTest::newRow("CR before LF dropped") << QByteArray("a\r\nb\r\n") << 5 << Lines{"a", "b", ""};
        QTest::newRow("CR elsewhere kept") << QByteArray("a\rb\r") << 5 << Lines{"a\rb\r"};
        QTest::newRow("CR CR LF keeps one CR") << QByteArray("a\r\r\nb") << 5 << Lines{"a\r", "b"};
        QTest::newRow("lone LF line") << QByteArray("\n") << 5 << Lines{"", ""};
        QTest::newRow("rest after the maximum ignored") << QByteArray("a\r\nb\nc\nd\n") << 2 << Lines{"a", "b"};
        // Reaching the maximum does not make the last line swallow the rest: with 2 allowed, it is
        // "b" and not "b\r\nc".
        QTest::newRow("last line ends at its own line feed") << QByteArray("a\nb\r\nc") << 2 << Lines{"a", "b"};
        QTest::newRow("maximum one") << QByteArray("a\nb") << 1 << Lines{"a"};
        // The explicit length of 7 is needed: without it QByteArray would itself stop at the NUL,
        // and the row would not test SplitLines().
        QTest::newRow("text ends at NUL") << QByteArray("a\nb\0c\nd", 7) << 5 << Lines{"a", "b"};
    }

    void splitLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, maximum);
        QFETCH(Lines, lines);
        QCOMPARE(SplitLines(text, '\n', maximum), lines);
    }

    // The key is everything before the colon, or the whole text if there is none. Blanks and case
    // count in it, whereas the version matters only to StringsEqual().
    void keysAndVersionsAreComparedByteForByte_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("keysEqual");
        QTest::addColumn<bool>("stringsEqual");
        QTest::newRow("same name, other version") << QByteArray("ramvero:1") << QByteArray("ramvero:2") << true << false;
        QTest::newRow("name without colon") << QByteArray("ramvero") << QByteArray("ramvero:2") << true << false;
        QTest::newRow("case differs") << QByteArray("Ramvero:1") << QByteArray("ramvero:1") << false << false;
        QTest::newRow("prefix only") << QByteArray("ram:1") << QByteArray("ramvero:1") << false << false;
        QTest::newRow("trailing blank in version") << QByteArray("a:1 ") << QByteArray("a:1") << true << false;
        QTest::newRow("trailing blank in name") << QByteArray("a :1") << QByteArray("a:1") << false << false;
        QTest::newRow("identical") << QByteArray("a:1") << QByteArray("a:1") << true << true;
        // One side is a null QByteArray and the other an empty one; they have to count as equal.
        QTest::newRow("both empty") << QByteArray() << QByteArray("") << true << true;
    }

    void keysAndVersionsAreComparedByteForByte()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, keysEqual);
        QFETCH(bool, stringsEqual);
        QCOMPARE(KeysEqual(a, b, ':'), keysEqual);
        // Compared in both orders, because a test that used the length of one side only would take
        // "ram" for "ramvero" in one direction.
        QCOMPARE(KeysEqual(b, a, ':'), keysEqual);
        QCOMPARE(StringsEqual(a, b), stringsEqual);
    }

    void findLineByKeyTakesTheFirstMatch()
    {
        // Two entries have the key ramvero, at 1 and 2. The search for ramvero:9 returns 1, since
        // the version plays no part and the first match wins.
        const Lines lines{"baukosten:1", "ramvero", "ramvero:2", "vlxdiary:3"};
        QCOMPARE(FindLineByKey(lines, "ramvero:9"), 1);
        QCOMPARE(FindLineByKey(lines, "vlxdiary"), 3);
        // -1 means not found, here because of the capital letter and below because the list is
        // empty.
        QCOMPARE(FindLineByKey(lines, "Vlxdiary:3"), -1);
        QCOMPARE(FindLineByKey(Lines(), "ramvero:1"), -1);
    }

    void readWholeFileIsBinaryUpToTheFirstNul()
    {
        WorkFolder folder;
        // The length of 11 takes in the NUL, which is the ninth byte, and two bytes after it. The
        // first eight are expected back, with CR LF and the byte 0xfc unchanged.
        folder.write("versions.txt", QByteArray("a:1\r\nb:\xfc\0rest", 11));
        folder.write("empty.txt", QByteArray());
        QCOMPARE(ReadWholeFile("versions.txt").value_or("missing"), QByteArray("a:1\r\nb:\xfc"));
        // An empty file is a successful read of nothing; the fallback text would show if it were
        // reported as a failure.
        QCOMPARE(ReadWholeFile("empty.txt").value_or("missing"), QByteArray());
        // A file that does not exist and, below, a folder in place of a file both give no value.
        QVERIFY(!ReadWholeFile("config.txt"));
        QVERIFY(!ReadWholeFile(folder.path()));
    }

    void languageFollowsTheDiarySetting_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("language");
        // An invalid QVariant stands for a key that is not written at all, unlike the empty string
        // further down.
        QTest::newRow("missing") << QVariant() << int(German);
        QTest::newRow("42 German") << QVariant(42) << int(German);
        QTest::newRow("31 English") << QVariant(31) << int(English);
        QTest::newRow("51 US English") << QVariant(51) << int(English);
        QTest::newRow("55") << QVariant(55) << int(English);
        QTest::newRow("54 Spanish") << QVariant(54) << int(Spanish);
        QTest::newRow("111 Spanish") << QVariant(111) << int(Spanish);
        // Zero, an empty value and text that is no number all end in German, as a missing key
        // does.
        QTest::newRow("0") << QVariant(0) << int(German);
        QTest::newRow("empty") << QVariant(QString()) << int(German);
        QTest::newRow("text") << QVariant(QStringLiteral("englisch")) << int(German);
    }

    void languageFollowsTheDiarySetting()
    {
        QFETCH(QVariant, value);
        QFETCH(int, language);
        QSettings diary(QStringLiteral("Ostrana - Software"), QStringLiteral("Werklog"));
        // Rows share the stored settings, so the language left by the row before has to go first.
        diary.clear();
        // Keeps an entry in the settings when no language is written, so that the row "missing"
        // tests a missing key and not a missing file.
        diary.setValue(QStringLiteral("otherSetting"), 1);
        if (value.isValid())
            diary.setValue(QStringLiteral("language"), value);
        // Writes the pending changes to the file before GetLanguage() looks for them.
        diary.sync();
        QCOMPARE(int(GetLanguage()), language);
    }

    void languageWithoutSettingsFileIsGerman()
    {
        // The place where QSettings keeps these settings on Unix. The result of the removal is not
        // checked, so the test also works when no file was written before it.
        QFile::remove(tests::TestEnvironment::configHome() + "/Ostrana - Software/Werklog.conf");
        QCOMPARE(GetLanguage(), German);
    }

    void modeComesFromTheFirstArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("startupMode");
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("-s") << QStringList{"-s"} << true;
        QTest::newRow("-sx") << QStringList{"-sx"} << true;
        QTest::newRow("-f") << QStringList{"-f"} << false;
        QTest::newRow("-S") << QStringList{"-S"} << false;
        QTest::newRow("s") << QStringList{"s"} << false;
        // Only the argument right after the program name counts; a later -s has no effect.
        QTest::newRow("second argument") << QStringList{"-f", "-s"} << false;
        QTest::newRow("empty") << QStringList{""} << false;
    }

    void modeComesFromTheFirstArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, startupMode);
        // Owns the characters that argv points to, so it has to live until the call is over.
        QList<QByteArray> bytes{"verprobe"};
        for (const QString &argument : arguments)
            bytes.append(argument.toLatin1());
        QVector<const char *> argv;
        for (const QByteArray &argument : bytes)
            argv.append(argument.constData());
        // Ends the array with a null pointer, as main() gets it. The count passed on leaves it
        // out: "-f" and "-s" give a count of 3, with the null at index 3.
        argv.append(nullptr);
        QCOMPARE(IsStartupMode(bytes.size(), argv.constData()), startupMode);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file, so its
// generated code has to be compiled in here.
WL_TEST_MAIN(TestVerprobeText)
#include "tst_verprobe_text.moc"
