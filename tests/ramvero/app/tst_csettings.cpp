/*
 * Checks how CSettings reads sections, values and bar-separated lists from an ini file, and how
 * its presets move between that file and the Voreinstellungen groups in QSettings. The tests build
 * the file's bytes with RmvIniFixture, write them to a temporary folder and construct the store on
 * them. The constructor takes presets from QSettings where they are complete and falls back to
 * defaults otherwise; the destructor writes them back. Stored state must therefore be in place
 * before open() is called, and init() wipes it between tests. Reads by key depend on an earlier
 * FindSection(), which sets the section the getters look in.
 */
#include "platform/mfc-core/cfileexception.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/csettingsexception.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/app/rmvinifixture.h"
#include "tests/support/testmain.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace {

// Converts to Qt strings so that one QCOMPARE checks names, count and order against a plain
// QStringList.
QStringList texts(const CStringArray &array)
{
    QStringList list;
    for (const CString &text : array)
        list << text.ToQString();
    return list;
}

// Stores a preset group as the program would; no names for the value-only groups.
void storeGroup(const QString &group, const QStringList &names, const QStringList &values)
{
    // The object lives until the function returns, and its destructor writes out pending changes,
    // so the group is stored before a CSettings is opened.
    QSettings settings("Ostrana", "Ostrana");
    settings.beginGroup("Voreinstellungen/" + group);
    // The count decides how many entries are valid. Storing a shorter group over a longer one
    // leaves the old item keys behind, and an empty group just sets the count to 0.
    settings.setValue("itemcount", values.size());
    for (int i = 0; i < values.size(); ++i) {
        // A names list that is not empty must be at least as long as the values, because a name is
        // read for each value.
        if (!names.isEmpty())
            settings.setValue(QStringLiteral("item%1").arg(i), names.at(i));
        // Values are texts with six decimals such as "70.000000", the same form the destructor of
        // CSettings writes.
        settings.setValue(QStringLiteral("item%1data").arg(i), values.at(i));
    }
}

// Uses numbers that differ from the ini defaults, so a test can tell where a value came from: memi
// holds 11 and 12 here against 1 to 8 in the file. With these six groups present the constructor
// gets by without usable ini defaults. The percentages are not part of it.
void storeAllGroups()
{
    storeGroup("aussenfl", {"groß"}, {"70.000000"});
    storeGroup("kunstw", {"klein"}, {"3.000000"});
    storeGroup("abbruchkost", {"leicht"}, {"9.000000"});
    storeGroup("memi", {}, {"11.000000", "12.000000"});
    storeGroup("instandhaltung", {}, {"13.000000"});
    storeGroup("nutztyp", {"Villa", "Joker{}Carport"}, {"3000.000000", "400.000000"});
}

// Returns the raw text, since the tests check the exact digits: "2000.000000" and "2000" are the
// same number but not the same stored value.
QString stored(const QString &key)
{
    return QSettings("Ostrana", "Ostrana").value("Voreinstellungen/" + key).toString();
}

// The order must match the parameters of GetPercentages(): percentages() stores i + 1.25 under
// name i and expects to find it at index i.
const QStringList percentageNames = {"AnteilKg3", "AnteilKg4", "Baunebenkosten", "Unvorher",
                                     "MWSteuer",  "GrErwerbssteuer", "VW",     "MA"};

QVector<double> percentagesOf(const CSettings &settings)
{
    // The eight elements have to exist before the call, which fills them by reference.
    QVector<double> values(8);
    settings.GetPercentages(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]);
    return values;
}

// Same order as percentageNames, as fractions: 0.19 at index 4 belongs to MWSteuer.
const QVector<double> defaultPercentages = {0.805, 0.195, 0.15, 0.05, 0.19, 0.05, 0.04, 0.05};

// The five groups that are replaced by their defaults together. Three pair names with values by
// index; memi and instandhaltung have values only.
struct Sonstiges {
    CStringArray aussenflNamen, kunstwNamen, abbruchkostNamen;
    CArray<double> aussenfl, kunstw, abbruchkost, memi, instandhaltung;
};

// Starts from empty arrays, so whatever a test compares came out of the store.
Sonstiges sonstigesOf(const CSettings &settings)
{
    Sonstiges s;
    settings.GetSonstiges(s.aussenflNamen, s.aussenfl, s.kunstwNamen, s.kunstw, s.abbruchkostNamen, s.abbruchkost,
                          s.memi, s.instandhaltung);
    return s;
}

} // namespace

class TestCSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    QString folder() const { return m_folder->path(); }

    // An exception from the constructor passes through to the caller. The returned pointer owns
    // the store, and when it goes, the destructor saves the presets to QSettings, where a later
    // open() in the same test finds them.
    std::unique_ptr<CSettings> open(const QByteArray &bytes)
    {
        return std::make_unique<CSettings>(RmvIniFixture::writeBytes(folder(), bytes));
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so rows do not
    // see each other's presets.
    void init()
    {
        // Destroying a store leaves presets behind. Without this removal, the next test would load
        // those instead of the defaults it expects.
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
        // The assignment destroys the previous QTemporaryDir, which deletes its folder and the ini
        // file in it.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    // Bars work in pairs, one opening an item and the next closing it. In "|a||b||c|" the six bars
    // give three items, and the text between a closing and an opening bar is not read.
    void listValues_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("closed") << QByteArray("|a||b||c|") << true << QStringList{"a", "b", "c"};
        // An item still open at the end of the value counts as an item.
        QTest::newRow("last bar missing") << QByteArray("|a||b||c") << true << QStringList{"a", "b", "c"};
        // The first bar opens and the second closes, so b is the item while a and c lie outside.
        QTest::newRow("text outside bars") << QByteArray("a|b|c") << true << QStringList{"b"};
        // A value without bars is a success with no items, whereas a blank value is reported as a
        // failure.
        QTest::newRow("no bar") << QByteArray("abc") << true << QStringList{};
        QTest::newRow("empty") << QByteArray("") << false << QStringList{};
        QTest::newRow("blanks only") << QByteArray(" \t ") << false << QStringList{};
        QTest::newRow("whole value trimmed, items not") << QByteArray(" | a ||b c| ") << true
                                                        << QStringList{" a ", "b c"};
        // The first two bars enclose nothing and give an empty item; the third and fourth enclose
        // x.
        QTest::newRow("empty item") << QByteArray("|||x|") << true << QStringList{"", "x"};
        QTest::newRow("code page 1252") << QByteArray("|Büro||Gaststätte|") << true
                                        << QStringList{"Büro", "Gaststätte"};
    }

    void listValues()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, ok);
        QFETCH(QStringList, items);
        const auto settings = open(RmvIniFixture::complete().set("TEST", "liste", value).set("TEST", "x", "1").bytes());
        QVERIFY(settings->FindSection("TEST"));
        // The entry already in the list must survive in both outcomes: items are appended after
        // it, and a failed read adds nothing.
        CStringArray list{CString("kept")};
        QCOMPARE(settings->GetStringList("liste", list), ok);
        QCOMPARE(texts(list), QStringList{"kept"} + items);
    }

    // Items that do not parse are kept as 0 or false instead of being dropped, so positions stay
    // in step with the text.
    void typedLists()
    {
        const auto settings = open(RmvIniFixture::complete()
                                       .set("TEST", "zahlen", "|12,5||-3||abc||7.9|")
                                       .set("TEST", "flags", "|true||True||1||true |")
                                       .bytes());
        QVERIFY(settings->FindSection("TEST"));
        CArray<long> longs;
        QVERIFY(settings->GetLongList("zahlen", longs));
        // Reading stops at the first character that does not fit: "12,5" gives 12 and "7.9" gives
        // 7, cut and not rounded, while "abc" gives 0.
        QCOMPARE(longs, (CArray<long>{12, -3, 0, 7}));
        CArray<double> doubles{1.0};
        QVERIFY(settings->GetDoubleList("zahlen", doubles));
        // The decimal sign is the point, so "12,5" is 12.0 here too but 7.9 is read in full. The
        // 1.0 in front was there before the call.
        QCOMPARE(doubles, (CArray<double>{1.0, 12.0, -3.0, 0.0, 7.9}));
        CArray<bool> flags;
        QVERIFY(settings->GetFlagList("flags", flags));
        // Just the exact lower-case text counts as true; "True", "1" and "true " with its trailing
        // blank are false.
        QCOMPARE(flags, (CArray<bool>{true, false, false, false}));
        // A missing key returns false and leaves the five doubles from the previous read alone.
        QVERIFY(!settings->GetDoubleList("fehlt", doubles));
        QCOMPARE(doubles.size(), 5);
    }

    // Covers the key search within the current section, including keys that contain another key.
    void values()
    {
        const auto settings = open(RmvIniFixture::complete()
                                       .set("TEST", "xzs", "1")
                                       .set("TEST", "zs", "2")
                                       .set("TEST", "leer", "")
                                       .set("TEST", "a b", " mit Blanks ")
                                       .set("ANDERS", "nur", "da")
                                       .set("TEST", "last", "ende")
                                       .bytes());
        QVERIFY(settings->FindSection("TEST"));
        // The key is matched as text and not from the start of a line. "zs" is found inside the
        // earlier line "xzs=1", so the result is 1 although "zs=2" follows.
        QCOMPARE(settings->GetValue("zs"), CString("1"));
        QCOMPARE(settings->GetValue("xzs"), CString("1"));
        QCOMPARE(settings->GetValue("leer"), CString());
        QCOMPARE(settings->GetValue("a b"), CString(" mit Blanks "));
        // The key exists, but in ANDERS. The search ends with the current section, and a key that
        // is not found gives an empty string.
        QCOMPARE(settings->GetValue("nur"), CString());
        // Keys are case-sensitive.
        QCOMPARE(settings->GetValue("ZS"), CString());
        // The last line of a section reads without its CR, as every other line does.
        QCOMPARE(settings->GetValue("last"), CString("ende"));
        QVERIFY(settings->FindSection("ANDERS"));
        QCOMPARE(settings->GetValue("nur"), CString("da"));
    }

    // A section counts as found when both marker lines end in CR LF and at least one line stands
    // between them.
    void sectionMarkers_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<bool>("found");
        QTest::newRow("CR LF") << QByteArray("{START}[TEST]\r\nk=v\r\n{END}[TEST]\r\n") << true;
        QTest::newRow("LF only") << QByteArray("{START}[TEST]\nk=v\n{END}[TEST]\n") << false;
        QTest::newRow("start line LF only") << QByteArray("{START}[TEST]\nk=v\r\n{END}[TEST]\r\n") << false;
        QTest::newRow("end line LF only") << QByteArray("{START}[TEST]\r\nk=v\r\n{END}[TEST]\n") << false;
        QTest::newRow("no line end at the end") << QByteArray("{START}[TEST]\r\nk=v\r\n{END}[TEST]") << false;
        QTest::newRow("empty section") << QByteArray("{START}[TEST]\r\n{END}[TEST]\r\n") << false;
        QTest::newRow("other case") << QByteArray("{START}[test]\r\nk=v\r\n{END}[test]\r\n") << false;
        // The first end marker in the file lies before the start marker, so the search fails even
        // though a matching one follows the section.
        QTest::newRow("end marker searched from the file start")
            << QByteArray("{END}[TEST]\r\n{START}[TEST]\r\nk=v\r\n{END}[TEST]\r\n") << false;
        QTest::newRow("text after a zero byte is ignored")
            << QByteArray("{START}[TEST]\r\nk=v\r\n\0{END}[TEST]\r\n", 33) << false;
    }

    void sectionMarkers()
    {
        QFETCH(QByteArray, section);
        QFETCH(bool, found);
        const auto settings = open(RmvIniFixture::complete().bytes() + section);
        // Makes a known section current first; its KEY of 10 then shows whether the failed search
        // has moved away from it.
        QVERIFY(settings->FindSection("BAUKOSTEN"));
        QCOMPARE(settings->FindSection("TEST"), found);
        // A failed search leaves the current section.
        QCOMPARE(settings->GetValue(found ? "k" : "KEY"), CString(found ? "v" : "10"));
    }

    // Marker lines need CR LF, but a value also ends at a lone line feed: "lf" reads as eins and
    // does not run on into the next line.
    void valuesEndBeforeTheirLineEnd()
    {
        const auto settings = open(RmvIniFixture::complete().bytes()
                                   + "{START}[TEST]\r\nlf=eins\nzwei=2\r\nlast=ende\r\n{END}[TEST]\r\n");
        QVERIFY(settings->FindSection("TEST"));
        QCOMPARE(settings->GetValue("lf"), CString("eins"));
        QCOMPARE(settings->GetValue("zwei"), CString("2"));
        QCOMPARE(settings->GetValue("last"), CString("ende"));
    }

    void fileWithLineFeedsOnlyHasNoSection()
    {
        QByteArray bytes = RmvIniFixture::complete().bytes();
        bytes.replace("\r\n", "\n");
        // Without CR LF no marker matches, so the ini defaults cannot be found, and QSettings is
        // still empty.
        QVERIFY_EXCEPTION_THROWN(open(bytes), CSettingsException);

        storeAllGroups();
        // The same bytes now open, because the six groups come from QSettings and the percentages
        // need no file.
        const auto settings = open(bytes);
        QVERIFY(!settings->FindSection("INFO"));
        QVERIFY(!settings->FindSection("BAUKOSTEN"));
        // With no section ever found, a lookup gives an empty string.
        QCOMPARE(settings->GetValue("Version"), CString());
    }

    // The defaults come through as plain numbers, without the offset that values read from
    // QSettings carry.
    void emptyRegistryLoadsTheDefaults()
    {
        const auto settings = open(RmvIniFixture::complete().bytes());
        CStringArray names;
        CArray<double> prices;
        settings->GetNutzTypen(names, prices);
        QCOMPARE(texts(names), (QStringList{"Einfamilienhaus", "Büroraum", "Joker{}Garage"}));
        QCOMPARE(prices, (CArray<double>{2000, 1500, 500}));
        // The joker name stays empty when the use types come from the defaults, although the list
        // holds "Joker{}Garage". After a load from QSettings it is set.
        QCOMPARE(settings->GetJokerName(), CString());

        const Sonstiges s = sonstigesOf(*settings);
        QCOMPARE(texts(s.aussenflNamen), (QStringList{"minimal", "- standard -"}));
        QCOMPARE(s.aussenfl, (CArray<double>{30, 50}));
        QCOMPARE(texts(s.kunstwNamen), (QStringList{"minimal", "exquisit"}));
        QCOMPARE(s.kunstw, (CArray<double>{10, 40}));
        QCOMPARE(texts(s.abbruchkostNamen), (QStringList{"normal", "diffizil"}));
        QCOMPARE(s.abbruchkost, (CArray<double>{25, 45}));
        QCOMPARE(s.memi, (CArray<double>{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(s.instandhaltung, (CArray<double>{12.5}));
        QCOMPARE(percentagesOf(*settings), defaultPercentages);

        // Copies are appended to what the caller has.
        settings->GetNutzTypen(names, prices);
        QCOMPARE(names.size(), 6);
    }

    // Each group value gains 0.0000005 on loading, half a unit of the sixth stored decimal:
    // 12.500000 becomes 12.5000005.
    void registryValuesLoadWithAnOffset()
    {
        storeAllGroups();
        // Three entries are stored but two come back; the middle one is dropped together with its
        // 99, so names and values still match by index.
        storeGroup("aussenfl", {"eins", "", "drei"}, {"12.500000", "99.000000", "3.000000"});
        const auto settings = open(RmvIniFixture::complete().bytes());
        const Sonstiges s = sonstigesOf(*settings);
        QCOMPARE(texts(s.aussenflNamen), (QStringList{"eins", "drei"}));
        QCOMPARE(s.aussenfl, (CArray<double>{12.5000005, 3.0000005}));
        QCOMPARE(texts(s.kunstwNamen), QStringList{"klein"});
        QCOMPARE(s.memi, (CArray<double>{11.0000005, 12.0000005}));
        QCOMPARE(s.instandhaltung, (CArray<double>{13.0000005}));
        CStringArray names;
        CArray<double> prices;
        settings->GetNutzTypen(names, prices);
        QCOMPARE(texts(names), (QStringList{"Villa", "Joker{}Carport"}));
        QCOMPARE(prices, (CArray<double>{3000.0000005, 400.0000005}));
        // The joker name is the part of the entry after "Joker{}".
        QCOMPARE(settings->GetJokerName(), CString("Carport"));
    }

    void oneEmptyGroupReplacesAllFive_data()
    {
        QTest::addColumn<QString>("empty");
        for (const char *group : {"aussenfl", "kunstw", "abbruchkost", "memi", "instandhaltung"})
            QTest::newRow(group) << QString::fromLatin1(group);
    }

    void oneEmptyGroupReplacesAllFive()
    {
        QFETCH(QString, empty);
        storeAllGroups();
        // Sets the count to 0 over the group just stored. Its old item keys remain, so the test
        // also shows that the count decides.
        storeGroup(empty, {}, {});
        const auto settings = open(RmvIniFixture::complete().bytes());
        // One unusable group is enough to drop the stored values of the other four, so the five
        // never mix stored and default numbers.
        const Sonstiges s = sonstigesOf(*settings);
        QCOMPARE(s.aussenfl, (CArray<double>{30, 50}));
        QCOMPARE(s.kunstw, (CArray<double>{10, 40}));
        QCOMPARE(s.abbruchkost, (CArray<double>{25, 45}));
        QCOMPARE(s.memi, (CArray<double>{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(s.instandhaltung, (CArray<double>{12.5}));
        // The use types are a group of their own.
        CStringArray names;
        CArray<double> prices;
        settings->GetNutzTypen(names, prices);
        QCOMPARE(texts(names), (QStringList{"Villa", "Joker{}Carport"}));
    }

    void percentages_data()
    {
        QTest::addColumn<int>("missing");
        // The index -1 matches no name, so nothing is left out.
        QTest::newRow("all stored") << -1;
        for (int i = 0; i < percentageNames.size(); ++i)
            QTest::newRow(qPrintable("without " + percentageNames.at(i))) << i;
    }

    void percentages()
    {
        QFETCH(int, missing);
        QSettings store("Ostrana", "Ostrana");
        for (int i = 0; i < percentageNames.size(); ++i) {
            if (i != missing)
                store.setValue("Voreinstellungen/prozent/" + percentageNames.at(i), QString::number(i + 1) + ".25");
        }
        store.sync();
        const auto settings = open(RmvIniFixture::complete().bytes());
        // A single missing percentage brings back all eight defaults. The stored ones load without
        // the offset, 1.25 as 1.25, and do not depend on the groups, which are absent here.
        if (missing >= 0)
            QCOMPARE(percentagesOf(*settings), defaultPercentages);
        else
            QCOMPARE(percentagesOf(*settings), (QVector<double>{1.25, 2.25, 3.25, 4.25, 5.25, 6.25, 7.25, 8.25}));
        double values[8];
        // Static, so the defaults can be had without a store or an ini file.
        QVERIFY(CSettings::DefaultPercentages(values[0], values[1], values[2], values[3], values[4], values[5],
                                              values[6], values[7]));
        QCOMPARE(QVector<double>(values, values + 8), defaultPercentages);
    }

    void destructorWritesFixedTexts()
    {
        // The store is opened on empty settings and destroyed at once, so what is found below are
        // the ini defaults as the destructor wrote them.
        open(RmvIniFixture::complete().bytes()).reset();
        QCOMPARE(stored("nutztyp/itemcount"), QStringLiteral("3"));
        QCOMPARE(stored("nutztyp/item0data"), QStringLiteral("2000.000000"));
        QCOMPARE(stored("nutztyp/item1"), QStringLiteral("Büroraum"));
        QCOMPARE(stored("nutztyp/item2"), QStringLiteral("Joker{}Garage"));
        QCOMPARE(stored("aussenfl/item1"), QStringLiteral("- standard -"));
        QCOMPARE(stored("aussenfl/item1data"), QStringLiteral("50.000000"));
        QCOMPARE(stored("abbruchkost/itemcount"), QStringLiteral("2"));
        QCOMPARE(stored("memi/itemcount"), QStringLiteral("8"));
        QCOMPARE(stored("memi/item7data"), QStringLiteral("8.000000"));
        // Groups without names must not get name keys.
        QVERIFY(!QSettings("Ostrana", "Ostrana").contains("Voreinstellungen/memi/item0"));
        QCOMPARE(stored("instandhaltung/item0data"), QStringLiteral("12.500000"));
        QCOMPARE(stored("prozent/AnteilKg3"), QStringLiteral("0.805000"));
        QCOMPARE(stored("prozent/MWSteuer"), QStringLiteral("0.190000"));

        // Read back, every group value carries the offset once.
        const auto settings = open(RmvIniFixture::complete().bytes());
        CStringArray names;
        CArray<double> prices;
        settings->GetNutzTypen(names, prices);
        QCOMPARE(prices, (CArray<double>{2000.0000005, 1500.0000005, 500.0000005}));
        QCOMPARE(settings->GetJokerName(), CString("Garage"));
        // The percentages come back exactly, without the offset the group values have.
        QCOMPARE(percentagesOf(*settings), defaultPercentages);
    }

    void unusableDefaultsThrow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const RmvIniFixture ini = RmvIniFixture::complete();
        // The changes are made on a copy, so each row differs from the complete file in one entry.
        QTest::newRow("KEY 0") << RmvIniFixture(ini).set("BAUKOSTEN", "KEY", "0").bytes();
        QTest::newRow("KEY missing") << RmvIniFixture(ini).remove("BAUKOSTEN", "KEY").bytes();
        QTest::newRow("KEY not a number") << RmvIniFixture(ini).set("BAUKOSTEN", "KEY", "zehn").bytes();
        QTest::newRow("nutztypdata missing") << RmvIniFixture(ini).remove("BAUKOSTEN", "nutztypdata").bytes();
        // Three use types against two prices: lists that belong together must not leave a name
        // without a value.
        QTest::newRow("fewer prices than use types")
            << RmvIniFixture(ini).set("BAUKOSTEN", "nutztypdata", "|1||2|").bytes();
        QTest::newRow("fewer grades than values")
            << RmvIniFixture(ini).set("BAUKOSTEN", "kunstw", "|minimal|").bytes();
        QTest::newRow("memidata missing") << RmvIniFixture(ini).remove("BAUKOSTEN", "memidata").bytes();
        QTest::newRow("instandhaltungdata empty")
            << RmvIniFixture(ini).set("VERMIETUNG", "instandhaltungdata", "").bytes();
    }

    void unusableDefaultsThrow()
    {
        QFETCH(QByteArray, bytes);
        try {
            // A constructor that throws leaves no object, so the destructor does not run and saves
            // nothing to QSettings.
            open(bytes);
            QFAIL("the settings store was made");
        } catch (const CException &e) {
            QCOMPARE(e.GetErrorMessage(), CString("Fehler beim lesen von rmv.ini!"));
        }
        // With every group in the registry, the defaults are not needed.
        storeAllGroups();
        QVERIFY(open(bytes));
    }

    // Resetting to unusable defaults must report false and leave the caller's arrays as they were,
    // with no partly filled result.
    void failedResetKeepsTheArrays()
    {
        storeAllGroups();
        // Opens despite the KEY of 0, since the stored groups suffice; the defaults are tried when
        // a reset asks for them.
        const auto settings = open(RmvIniFixture::complete().set("BAUKOSTEN", "KEY", "0").bytes());
        CStringArray names{CString("kept")};
        CArray<double> prices{1.0};
        QVERIFY(!settings->LoadNutzTypDefaults(names, prices));
        QCOMPARE(texts(names), QStringList{"kept"});
        QCOMPARE(prices, CArray<double>{1.0});
        Sonstiges s = sonstigesOf(*settings);
        QVERIFY(!settings->LoadSonstigesDefaults(s.aussenflNamen, s.aussenfl, s.kunstwNamen, s.kunstw,
                                                 s.abbruchkostNamen, s.abbruchkost, s.memi, s.instandhaltung));
        QCOMPARE(s.memi, (CArray<double>{11.0000005, 12.0000005}));
    }

    // Unlike GetNutzTypen(), which appends, a reset replaces: "alt" and its 1.0 are gone
    // afterwards.
    void resetLoadsTheDefaults()
    {
        storeAllGroups();
        const auto settings = open(RmvIniFixture::complete().bytes());
        CStringArray names{CString("alt")};
        CArray<double> prices{1.0};
        QVERIFY(settings->LoadNutzTypDefaults(names, prices));
        QCOMPARE(texts(names), (QStringList{"Einfamilienhaus", "Büroraum", "Joker{}Garage"}));
        QCOMPARE(prices, (CArray<double>{2000, 1500, 500}));
        Sonstiges s = sonstigesOf(*settings);
        QVERIFY(settings->LoadSonstigesDefaults(s.aussenflNamen, s.aussenfl, s.kunstwNamen, s.kunstw,
                                                s.abbruchkostNamen, s.abbruchkost, s.memi, s.instandhaltung));
        QCOMPARE(s.memi, (CArray<double>{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(s.abbruchkost, (CArray<double>{25, 45}));
    }

    void missingFileThrows()
    {
        // A file that cannot be opened is reported by a different exception type than a file with
        // unusable content.
        QVERIFY_EXCEPTION_THROWN(CSettings(folder() + "/fehlt.ini"), CFileException);
    }
};

// The class is declared in a source file, so its moc output has to be included here for the
// Q_OBJECT code to be built.
WL_TEST_MAIN(TestCSettings)
#include "tst_csettings.moc"
