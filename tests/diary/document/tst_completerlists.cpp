/*
 * Checks how suggestion lists are stored in the settings, read back and reset to those a language
 * starts with. Each case begins with emptied settings and language 42, then writes lists through
 * the functions under test or as plain QSettings keys. SettingsFile shows what reached the disk,
 * while the readers show what the program makes of it. The lists lie in a group named "completer_"
 * plus the language number, so the language setting decides which lists a call touches.
 */
#include "diary/document/completerlists.h"
#include "diary/document/settingsarrays.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/support/testmain.h"

#include <QSettings>

namespace {

// One list as it should be stored: its path below the language group, its regIdx and its entries
// in order. A category without separate fields has "simple" as the second part of the path.
struct ExpectedList {
    QString group;
    int regIdx;
    QStringList values;
};

// The number has to agree with the language that startWithFreshGermanSettings() stores.
const QString German = QStringLiteral("completer_42");

// The lists a language starts with, under "completer_42".
const QVector<ExpectedList> FactoryLists = {
    {"Witterung Bewölkung/simple", 0, {"wolkenlos", "heiter", "wolkig", "stark bewölkt", "bedeckt"}},
    {"Witterung Niederschlag/simple", 0, {"trocken", "Niesel", "Regen", "Schauer", "Hagel", "Schnee", "Gewitter", "Nebel"}},
    {"Witterung Wind/simple", 0, {"windstill", "windig", "böig", "stürmisch"}},
    {"Baustoffe/Baustoff", 5,
     {"Beispiel \"Beton\":", "Zement, Zuschläge, Zusatzmittel, Zusatzstoffe",
      "Baustellenbeton..., mit Zuschlag..., Zusätze..., Zementgehalt...",
      "Transportbeton..., Betonsortenverzeichnis..., Fahrzeugvz...", "Betonfertigteile..., Bauteil..., Bauabschnitt...",
      "Betonstahl..., Sorte..."}},
    {"Baustoffe/Vorgang", 5, {"geliefert", "gelagert", "eingebaut"}},
    {"Baustoffe/Memo", 5, {"Lieferschein-Nr.:", "Chargen-Nr.:", "Lagerplatz:", "Einbauort:"}},
    {"Baustoffe/Einheit", 5, {"m", "m²", "m³", "kg", "t"}},
    {"Baumaßnahmen/Beschreibung", 4,
     {"Beispiel \"Beton\":", "Beton einbringen, Betontemp., LuftTemp., Witterung...", "Ausschal-Arbeiten...",
      "Nachbehandlung, Methode, Dauer...", "Betonprobekörper..., Bezeichnung..., Bauteil..., Prüfergebnis...",
      "Frischbetonuntersuchung..., ", "Tragwerk-Eingriffe"}},
    {"Zeiterfassung/Personen", 1, {"Personen", "Bauleiter", "Polier/e", "Vorarbeiter", "Facharbeiter", "Helfer"}},
};

// Changes one key and leaves the stored lists of every language alone; later calls then work on
// the group of the new number.
void useLanguage(int language)
{
    QSettings().setValue(QStringLiteral("language"), language);
}

} // namespace

class TestCompleterLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // Qt Test calls this before each test function and each data row, so no case sees the lists of
    // another.
    void init()
    {
        startWithFreshGermanSettings();
    }

    void factoryListsOfAFreshLanguage()
    {
        // With true the lists are written only if the language has no group yet; with false they
        // replace what is there. completerListsModified tells whether anything was written.
        initCompleterDefaults(true);
        QVERIFY(completerListsModified);

        const SettingsFile file;
        QCOMPARE(file.value(QStringLiteral("init")).toInt(), 1);
        // Nine lists make six categories, because "Baustoffe" holds four of them.
        QCOMPARE(file.childGroups(German),
                 QStringList({"Baumaßnahmen", "Baustoffe", "Witterung Bewölkung", "Witterung Niederschlag",
                              "Witterung Wind", "Zeiterfassung"}));
        QCOMPARE(file.childGroups(German + "/Baustoffe"), QStringList({"Baustoff", "Einheit", "Memo", "Vorgang"}));
        for (const ExpectedList &list : FactoryLists) {
            const QString group = German + QLatin1Char('/') + list.group;
            QCOMPARE(file.value(group + "/regIdx").toInt(), list.regIdx);
            QCOMPARE(file.values(group), list.values);
            // The lists start switched on, and each completer adds its identifiers when it first saves.
            QVERIFY(!file.contains(group + "/enabled"));
            QVERIFY(!file.contains(group + "/columnID"));
            // The table belongs to the whole category, so the path is cut to its first two parts:
            // "completer_42/Baustoffe/Memo" becomes "completer_42/Baustoffe".
            QVERIFY(!file.contains(group.section(QLatin1Char('/'), 0, 1) + "/tableID"));
        }
    }

    // Only a group with exactly the current name stops the fill, even if its lists are empty.
    // "completer_420" begins with the same characters but is another language. An empty text
    // stands for a plain value stored under the key "completer_42", which is no group.
    void existingLanguageGroupIsKept_data()
    {
        QTest::addColumn<QString>("present");
        QTest::addColumn<bool>("written");

        QTest::newRow("group of empty lists") << German << false;
        QTest::newRow("another language's group") << "completer_31" << true;
        QTest::newRow("a longer language number") << "completer_420" << true;
        QTest::newRow("a key of the group's name") << "" << true;
    }

    void existingLanguageGroupIsKept()
    {
        QFETCH(QString, present);
        QFETCH(bool, written);
        QSettings settings;
        if (present.isEmpty())
            settings.setValue(German, 1);
        else
            settings.setValue(present + "/Witterung Wind/simple/values/size", 0);
        // Brings the pending value to disk before the bytes are taken; otherwise the comparison
        // below could see this write as one of initCompleterDefaults().
        settings.sync();
        const QByteArray before = SettingsFile().contents();

        initCompleterDefaults(true);
        QCOMPARE(completerListsModified, written);
        const SettingsFile file;
        QCOMPARE(file.contents() == before, !written);
        // The group made above holds just an empty wind list, so the eight entries for
        // "Niederschlag" are there only after a fill.
        QCOMPARE(file.values(German + "/Witterung Niederschlag/simple").size(), written ? 8 : 0);
    }

    void resetReplacesOnlyTheCurrentLanguage()
    {
        useLanguage(31);
        writeCompleterList(2, QStringLiteral("Weather"), QString(), {"sunny"});
        useLanguage(42);
        // Language 42 now has an emptied list of its start set and a category that the start set
        // lacks. The reset has to refill the first and remove the second.
        writeCompleterList(0, QStringLiteral("Witterung Wind"), QString(), {});
        writeCompleterList(3, QStringLiteral("Eigene"), QStringLiteral("Feld"), {"Gerüst"});
        QSettings().setValue(German + "/Eigene/Feld/enabled", false);
        const QStringList english = SettingsFile().valuesBelow(QStringLiteral("completer_31"));

        initCompleterDefaults(false);
        const SettingsFile file;
        QCOMPARE(file.values(German + "/Witterung Wind/simple"), QStringList({"windstill", "windig", "böig", "stürmisch"}));
        QVERIFY(!file.childGroups(German).contains("Eigene"));
        // Six categories again: the missing ones are back and "Eigene" is gone.
        QCOMPARE(file.childGroups(German).size(), 6);
        QCOMPARE(file.valuesBelow(QStringLiteral("completer_31")), english);
        QCOMPARE(file.values(QStringLiteral("completer_31/Weather/simple")), QStringList({"sunny"}));
    }

    void groupFollowsTheLanguageAtEveryAccess()
    {
        initCompleterDefaults(true);
        useLanguage(111);
        // A language without a group reads as having no lists; those of language 42 do not step
        // in.
        QVERIFY(readCompleterLists().isEmpty());
        initCompleterDefaults(true);
        QCOMPARE(readCompleterLists().size(), 9);
        QCOMPARE(SettingsFile().values("completer_111/Baustoffe/Vorgang"), QStringList({"geliefert", "gelagert", "eingebaut"}));
    }

    void readersSkipBlankAndStaleEntries()
    {
        writeCompleterList(5, QStringLiteral("Baustoffe"), QStringLiteral("Memo"), {"Lieferschein-Nr.:", "Chargen-Nr.:", "Lagerplatz:"});
        // Two entries written over three leave "values/3/centry" in the file, as the check below
        // shows. The reader has to stop at the stored size of 2, or the old "Lagerplatz:" would
        // appear twice.
        writeCompleterList(5, QStringLiteral("Baustoffe"), QStringLiteral("Memo"), {"Einbauort:", "Lagerplatz:"});
        writeCompleterList(0, QStringLiteral("Witterung Wind"), QString(), {" \n\t ", "windig", "", "Böen\nbis 80 km/h "});
        QCOMPARE(SettingsFile().value(German + "/Baustoffe/Memo/values/3/centry").toString(), QStringLiteral("Lagerplatz:"));

        // The last argument is the regIdx for a list that has none stored. Here 5 is stored, so
        // the 7 is not used.
        const CompleterList memo = readCompleterList(QStringLiteral("Baustoffe"), QStringLiteral("Memo"), 7);
        QCOMPARE(memo.values, QStringList({"Einbauort:", "Lagerplatz:"}));
        QCOMPARE(memo.regIdx, 5);
        const CompleterList wind = readCompleterList(QStringLiteral("Witterung Wind"), QString(), 7);
        QCOMPARE(wind.field, QStringLiteral("simple"));
        // Entries of nothing but white space are left out. The others keep their line breaks and
        // the blank at the end, since they are not trimmed.
        QCOMPARE(wind.values, QStringList({"windig", "Böen\nbis 80 km/h "}));

        const QList<CompleterList> lists = readCompleterLists();
        QCOMPARE(lists.size(), 2);
        QCOMPARE(lists.at(0).category, QStringLiteral("Baustoffe"));
        QCOMPARE(lists.at(0).values, memo.values);
        QCOMPARE(lists.at(1).field, QStringLiteral("simple"));
        QCOMPARE(lists.at(1).values, wind.values);
    }

    // A size others wrote counts only as far as entries are there, and never beyond the maximum.
    void readersTakeOnlyTheEntriesThere()
    {
        QSettings settings;
        const QString wind = German + "/Witterung Wind/simple";
        settings.setValue(wind + "/values/1/centry", QStringLiteral("windig"));
        // The size claims the largest 32-bit number while one entry exists, so a reader that
        // trusted it would go through two thousand million positions.
        settings.setValue(wind + "/values/size", 2147483647);
        const QString memo = German + "/Baustoffe/Memo";
        for (int i = 1; i <= MaxSettingsArrayEntries + 5; ++i)
            settings.setValue(QStringLiteral("%1/values/%2/centry").arg(memo).arg(i), QStringLiteral("Eintrag %1").arg(i));
        settings.setValue(memo + "/values/size", MaxSettingsArrayEntries + 5);

        QCOMPARE(readCompleterList(QStringLiteral("Witterung Wind"), QString(), 0).values, QStringList{"windig"});
        const QStringList entries = readCompleterList(QStringLiteral("Baustoffe"), QStringLiteral("Memo"), 0).values;
        // Five entries more than allowed are stored. The reader keeps the first ones, so the last
        // text carries the number of the maximum.
        QCOMPARE(entries.size(), MaxSettingsArrayEntries);
        QCOMPARE(entries.last(), QStringLiteral("Eintrag %1").arg(MaxSettingsArrayEntries));
    }

    void readersTakeTheDefaultsOfMissingKeys()
    {
        QSettings settings;
        settings.setValue(German + "/Baustoffe/tableID", 11);
        settings.setValue(German + "/Baustoffe/Vorgang/enabled", false);
        settings.setValue(German + "/Baustoffe/Vorgang/columnID", 4);
        // The start-up fill of the workforce list stores the flag as a number.
        settings.setValue(German + "/Zeiterfassung/Personen/enabled", 0);
        settings.setValue(German + "/Zeiterfassung/Personen/regIdx", 1);
        // A size of 0 is enough for the list to exist, with all its other keys missing.
        settings.setValue(German + "/Witterung Wind/simple/values/size", 0);

        const CompleterList missing = readCompleterList(QStringLiteral("Witterung Wind"), QString(), 3);
        QCOMPARE(missing.tableId, -1);
        QCOMPARE(missing.columnId, -1);
        // The 3 comes from the call, while missing table and column ids read as -1 and a missing
        // flag as switched on.
        QCOMPARE(missing.regIdx, 3);
        QVERIFY(missing.enabled);
        const CompleterList stored = readCompleterList(QStringLiteral("Baustoffe"), QStringLiteral("Vorgang"), 3);
        QCOMPARE(stored.tableId, 11);
        QCOMPARE(stored.columnId, 4);
        QVERIFY(!stored.enabled);

        const QList<CompleterList> lists = readCompleterLists();
        // "Vorgang" has no stored entries at all, yet its flag and column id make it count as a
        // list.
        QCOMPARE(lists.size(), 3);
        QCOMPARE(lists.at(0).field, QStringLiteral("Vorgang"));
        // readCompleterLists() takes no fallback from its caller, so a missing regIdx reads as 0
        // here.
        QCOMPARE(lists.at(0).regIdx, 0);
        QVERIFY(!lists.at(0).enabled);
        QCOMPARE(lists.at(1).category, QStringLiteral("Witterung Wind"));
        QVERIFY(lists.at(1).enabled);
        QCOMPARE(lists.at(2).regIdx, 1);
        QVERIFY(!lists.at(2).enabled);
    }
};

WL_TEST_MAIN(TestCompleterLists)
#include "tst_completerlists.moc"
