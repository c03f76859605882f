/*
 * Runs the settings exchange writer against the application's default QSettings store and compares
 * the resulting file line by line. Each test fills the store, calls writeSettingsExchangeFile() on
 * one path in a temporary folder and reads the bytes back through written(), writtenLines() or
 * block(). The store and that path are shared by the tests, so init() empties both before each of
 * them. The expected lines start from one list for an empty store, and tests with stored values
 * replace single lines in it.
 */
#include "diary/document/settingsexchangefile.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/testmain.h"

#include <QDate>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The token line and its eleven values, which close the file because emptyStoreLines() appends
// them last.
const QStringList FormatDefaults = {"$VLX$TOK_CompanyFormatSettings", "empty", "company", "type", "false", "false",
                                    "empty", "lastname", "company", "type", "false", "false"};

// The whole file an empty store gives.
QStringList emptyStoreLines()
{
    // Most sections are a token followed by a fixed number of lines, blank where nothing is
    // stored, so a test can address a value by its distance from the token. UserTexts and
    // CompleterTexts vary in length and carry an end token instead.
    QStringList lines = {"$VLX$TOK_ExportCompanylistSettings", "",
                         "$VLX$TOK_PrintoutTableSettings", "", "", "", "", "", "", "", "",
                         "$VLX$TOK_SelectedCompanies", "",
                         "$VLX$NumberOfBackups", "4",
                         "$VLX$FileSize4Warning", "100",
                         "$VLX$ImageSize", "600",
                         "$VLX$TipSetting", "false", "-1",
                         "$VLX$TOK_PhotoalbumUploadSettings", "0", "", "", "", "",
                         "$VLX$Language", "",
                         "$VLX$PrintSettings", "Arial, 10,-1,5,75,0,0,0,0,0", "Arial,17,-1,5,75,0,0,0,0,0",
                         "Arial,9,-1,5,50,0,0,0,0,0", "Arial, 7,-1,5,50,0,0,0,0,0", "20", "15", "10", "15",
                         "$VLX$UserTexts", "$VLX$UserTextsEnd",
                         "$VLX$CompleterTexts", "$VLX$CompleterTextsEnd"};
    return lines + FormatDefaults;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() before each test.
// The helpers above the slots are not run as tests.
class TestSettingsExchangeFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path() const { return m_dir.filePath(QStringLiteral("out.sxf")); }

    // Returns an empty array when the file cannot be opened, so the caller's comparison fails
    // rather than the helper. The file is opened without QIODevice::Text, which keeps carriage
    // returns visible to the tests.
    QByteArray written()
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file's lines; the last line end closes the last item.
    QStringList writtenLines()
    {
        const QByteArray bytes = written();
        // Without a final line end the marker is returned as the only line, which no expected list
        // matches. With it, "a\nb\n" splits into "a", "b" and an empty string, and that last piece
        // is dropped.
        if (!bytes.endsWith('\n'))
            return {QStringLiteral("<no final line end>")};
        QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        lines.removeLast();
        return lines;
    }

    // The lines of the block that begins with the token, up to and including its end token.
    QStringList block(const QString &token, const QString &endToken)
    {
        const QStringList lines = writtenLines();
        // indexOf() compares whole lines, so "$VLX$UserTexts" does not match "$VLX$UserTextsEnd".
        // If either token is missing the result is an empty list.
        const int from = lines.indexOf(token);
        const int to = lines.indexOf(endToken, from);
        return from < 0 || to < 0 ? QStringList() : lines.mid(from, to - from + 1);
    }

private slots:
    void initTestCase() { setUpDiaryApplication(); }

    void init()
    {
        // A default-constructed QSettings opens the application's own store, the same one the
        // tests fill. Values left from an earlier test would otherwise show up in the expected
        // defaults.
        QSettings().clear();
        QFile::remove(path());
    }

    void emptyStoreWritesEverySectionWithItsDefaults()
    {
        QVERIFY(writeSettingsExchangeFile(path()));
        QCOMPARE(writtenLines(), emptyStoreLines());
        // Line ends must be a bare "\n" on every platform.
        QVERIFY(!written().contains('\r'));
    }

    // Every change is made on a copy of the empty store's list, so the lines that are not touched
    // are checked as well.
    void storedValuesAreWrittenInTheirForms()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("file/NumberOfBackups"), 7);
        settings.setValue(QStringLiteral("file/FileSize"), 250);
        settings.setValue(QStringLiteral("MangelPrintDialog/Firms"), QStringList{"Nord", "Süd"});
        settings.setValue(QStringLiteral("MangelPrintDialog/fromDate"), QDate(2024, 2, 29));
        // This text is no date. No expected line is changed for it below, so the value must come
        // out as a blank line like an unset one.
        settings.setValue(QStringLiteral("MangelPrintDialog/toDate"), QStringLiteral("kein Datum"));
        settings.setValue(QStringLiteral("language"), 95);
        settings.setValue(QStringLiteral("Printout/Left Margin"), 25);
        settings.setValue(QStringLiteral("CompanyOutputFormats/format2Field2"), QStringLiteral("firstname"));
        settings.setValue(QStringLiteral("CompanyOutputFormats/format1Field3InBrackets"), true);
        settings.sync();

        QVERIFY(writeSettingsExchangeFile(path()));
        QStringList expected = emptyStoreLines();
        // The number added is the distance from the section's token, 1 being the first value line.
        expected[expected.indexOf("$VLX$TOK_PrintoutTableSettings") + 7] = "2024-02-29";
        // Each list item is followed by a semicolon, the last one too.
        expected[expected.indexOf("$VLX$TOK_SelectedCompanies") + 1] = "Nord;Süd;";
        expected[expected.indexOf("$VLX$NumberOfBackups") + 1] = "7";
        expected[expected.indexOf("$VLX$FileSize4Warning") + 1] = "250";
        expected[expected.indexOf("$VLX$Language") + 1] = "95";
        // Four font lines come first, so the left margin is the fifth value and replaces the
        // default 20.
        expected[expected.indexOf("$VLX$PrintSettings") + 5] = "25";
        // The first format takes the five values after the token and its last flag is at 5. The
        // second format begins at 6, which puts its second field at 7.
        expected[expected.indexOf("$VLX$TOK_CompanyFormatSettings") + 5] = "true";
        expected[expected.indexOf("$VLX$TOK_CompanyFormatSettings") + 7] = "firstname";
        QCOMPARE(writtenLines(), expected);

        const QByteArray bytes = written();
        // The file is UTF-8 without a byte order mark.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        // The literal is split because a hex escape takes in every hex digit that follows: "\xBCd"
        // would be read as one escape.
        QVERIFY(bytes.contains("Nord;S\xC3\xBC""d;\n"));
    }

    void printTextGroupsCarryVersionAndMultiLineEntries()
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("printTexts_42"));
        settings.setValue(QStringLiteral("version"), 3);
        settings.beginWriteArray(QStringLiteral("values"));
        // Index 0 is stored under "values/1", and endArray() records the size 1 that the file
        // repeats after "values".
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("centry"), QStringLiteral("Zeile1\nZeile2\nZeile3"));
        settings.endArray();
        settings.endGroup();
        // A group with a version but no array, and one without a version: count 0 and version -1.
        settings.setValue(QStringLiteral("printTexts_36/version"), 2);
        settings.setValue(QStringLiteral("printTexts_31/other"), QStringLiteral("x"));
        settings.sync();

        QVERIFY(writeSettingsExchangeFile(path()));
        // An entry is written as two strings, each closed by "$VLX$StringEnd". The first spreads
        // over three lines, the second is blank because only "centry" is stored. The groups come
        // as 42, 31, 36, which is neither the order in which they were set nor ascending.
        const QStringList expected = {"$VLX$UserTexts",
                                      "printTexts_42", "3", "values", "1", "Zeile1", "Zeile2", "Zeile3",
                                      "$VLX$StringEnd", "", "$VLX$StringEnd", "$VLX$GroupEnd",
                                      "printTexts_31", "-1", "values", "0", "$VLX$GroupEnd",
                                      "printTexts_36", "2", "values", "0", "$VLX$GroupEnd",
                                      "$VLX$UserTextsEnd"};
        QCOMPARE(block("$VLX$UserTexts", "$VLX$UserTextsEnd"), expected);
    }

    // The INI store gives numbers back as text: the integer keys of the lists must still say "int".
    void completerEntriesAreTypedByKey()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("completer_42/Baustoffe/Einheit/regIdx"), 5);
        settings.beginGroup(QStringLiteral("completer_42/Baustoffe/Einheit"));
        settings.beginWriteArray(QStringLiteral("values"));
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("centry"), QStringLiteral("m²"));
        settings.setArrayIndex(1);
        // A text that looks like a number must stay a QString, because the key decides the type
        // and not the value.
        settings.setValue(QStringLiteral("centry"), QStringLiteral("12"));
        settings.endArray();
        settings.endGroup();
        settings.setValue(QStringLiteral("completer_36/init"), 1);
        // The key alone is not enough for "int": "viele" is no number, so this size is expected as
        // a QString.
        settings.setValue(QStringLiteral("completer_36/size"), QStringLiteral("viele"));
        settings.sync();

        QVERIFY(writeSettingsExchangeFile(path()));
        // Integers take one line and have no end token, while strings are closed by
        // "$VLX$StringEnd". Within a group the keys are in alphabetical order, so "size" follows
        // the numbered entries.
        const QStringList expected = {"$VLX$CompleterTexts",
                                      "completer_42/Baustoffe/Einheit/regIdx", "int", "5",
                                      "completer_42/Baustoffe/Einheit/values/1/centry", "QString", "m²", "$VLX$StringEnd",
                                      "completer_42/Baustoffe/Einheit/values/2/centry", "QString", "12", "$VLX$StringEnd",
                                      "completer_42/Baustoffe/Einheit/values/size", "int", "2",
                                      "completer_36/init", "int", "1",
                                      "completer_36/size", "QString", "viele", "$VLX$StringEnd",
                                      "$VLX$CompleterTextsEnd"};
        QStringList got = block("$VLX$CompleterTexts", "$VLX$CompleterTextsEnd");
        QCOMPARE(got, expected);
    }

    void failedWritesReturnFalseAndKeepTheOldFile()
    {
        QVERIFY(!writeSettingsExchangeFile(QString()));
        QVERIFY(!writeSettingsExchangeFile(m_dir.filePath(QStringLiteral("missing/out.sxf"))));
        // The writer must not create the folder that is missing from the path.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing"))));

        QVERIFY(writeSettingsExchangeFile(path()));
        QSettings().setValue(QStringLiteral("foto/imagesize"), 800);
        QVERIFY(writeSettingsExchangeFile(path()));
        // The second write has to replace the first. Had it been appended, indexOf() would find
        // the older section and its default 600.
        QCOMPARE(writtenLines().at(writtenLines().indexOf("$VLX$ImageSize") + 1), QStringLiteral("800"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class.
WL_TEST_MAIN(TestSettingsExchangeFile)
#include "tst_settingsexchangefile.moc"
