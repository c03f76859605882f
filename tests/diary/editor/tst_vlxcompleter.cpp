/*
 * Tests the completer that offers earlier texts for a table column and keeps them as a list in the
 * settings. A test usually writes a list, constructs a completer, which reads it, and then
 * appends, deletes, reloads or saves. What the completer shows is compared with what the settings
 * file holds afterwards. Entries are stored in full but shown as shortened single lines, so many
 * tests check the way from one form to the other. The global completerListsModified tells whether
 * the completer has written, and is therefore reset after the preparations.
 */
#include "diary/document/completerlists.h"
#include "diary/document/settingsarrays.h"
#include "diary/document/sharedsettings.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/widgets/wholetextlineedits.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/support/testmain.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSettings>
#include <QStringListModel>
#include <QTemporaryDir>

#include <memory>

namespace {

// Settings group of the lists for language 42. Below it come the table, then the column, as in
// "completer_42/Mauern/Beschreibung".
const QString German = QStringLiteral("completer_42");

QStringList shownSuggestions(const QCompleter &completer)
{
    // The cast relies on the completer having a QStringListModel. This is the whole list, whatever
    // prefix is set.
    return static_cast<QStringListModel *>(completer.model())->stringList();
}

// Reads the popup's own model, which holds only the rows matching the completion prefix. It works
// on a hidden popup too.
QStringList popupRows(QCompleter &completer)
{
    QStringList rows;
    const QAbstractItemModel *model = completer.popup()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

} // namespace

class TestVLXCompleter : public QObject
{
    Q_OBJECT

private:
    // A completer of the list "Mauern"/"Beschreibung" holding entries (newest first).
    std::unique_ptr<VLXCompleter> completerOf(const QStringList &entries, QWidget *edit = nullptr)
    {
        // The list has to be stored first, because the completer reads it in its constructor. This
        // leaves tableID unwritten, so a tableID found later comes from the completer.
        writeCompleterList(2, QStringLiteral("Mauern"), QStringLiteral("Beschreibung"), entries);
        // Writing the list above must not count as a write by the completer.
        completerListsModified = false;
        return std::make_unique<VLXCompleter>(2, QStringLiteral("Mauern"), 12, QStringLiteral("Beschreibung"), 3, edit);
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        // Gives each test its own starting state, so lists stored by one test do not reach the
        // next.
        startWithFreshGermanSettings();
    }

    // Completers made while shared settings live read their lists through them, the innermost first; before and
    // after, each through the program's settings.
    void sharedSettingsServeTheCompletersMadeMeanwhile()
    {
        writeCompleterList(2, QStringLiteral("Mauern"), QStringLiteral("Beschreibung"), {QStringLiteral("eigen")});
        // Declared before the settings objects, so it is destroyed after them and its folder still
        // exists when they write their files.
        QTemporaryDir folder;
        // Builds a settings file with the same language and group path as the program's settings,
        // so a completer looks for its list in the same place in either.
        const auto listIn = [&folder](const QString &name, const QString &entry) {
            auto settings = std::make_unique<QSettings>(folder.filePath(name), QSettings::IniFormat);
            settings->setValue(QStringLiteral("language"), 42);
            settings->beginGroup(German + QStringLiteral("/Mauern/Beschreibung"));
            writeCompleterValues(*settings, {entry});
            settings->endGroup();
            return settings;
        };
        // Makes a new completer on every call, since the question is which settings serve a
        // completer at the moment it is made.
        const auto made = [] {
            return shownSuggestions(
                VLXCompleter(2, QStringLiteral("Mauern"), 12, QStringLiteral("Beschreibung"), 3));
        };
        const auto outer = listIn(QStringLiteral("outer.conf"), QStringLiteral("außen"));
        const auto inner = listIn(QStringLiteral("inner.conf"), QStringLiteral("innen"));
        {
            const SharedSettings outerScope(*outer);
            QCOMPARE(made(), QStringList{"außen"});
            {
                const SharedSettings innerScope(*inner);
                QCOMPARE(made(), QStringList{"innen"});
            }
            // The end of the inner scope must bring back the outer settings, not the program's.
            QCOMPARE(made(), QStringList{"außen"});
        }
        QCOMPARE(made(), QStringList{"eigen"});
    }

    // The factory lists of a language without lists come from the main window's start, in its one write of the
    // settings: a completer made before reads what is there and writes nothing.
    void completerOfALanguageWithoutListsWritesNothing()
    {
        VLXCompleter completer(0, QStringLiteral("Witterung Niederschlag"), 1, QString(), 0);
        // Opened after the completer was made, so anything its constructor had written would be
        // found here.
        const SettingsFile file;
        QVERIFY(!file.contains(QStringLiteral("init")));
        QVERIFY(file.childGroups(German).isEmpty());

        QVERIFY(shownSuggestions(completer).isEmpty());
        QCOMPARE(completer.caseSensitivity(), Qt::CaseInsensitive);
        QCOMPARE(completer.completionMode(), QCompleter::PopupCompletion);
        QVERIFY(completer.isEnabled());
        // The identifiers passed to the constructor do not count as stored; tableId() still
        // returns the 1 given above.
        QVERIFY(!completer.hasStoredTableId());
        QVERIFY(!completer.hasStoredColumnId());
        QCOMPARE(completer.tableId(), 1);

        // Reloaded once the lists are there, it shows them.
        initCompleterDefaults(true);
        completer.reload();
        QCOMPARE(shownSuggestions(completer).size(), 8);
        QCOMPARE(shownSuggestions(completer).first(), QStringLiteral("trocken"));
    }

    void appendingPutsNewTextsInFront()
    {
        const auto completer = completerOf({});
        const QString list = German + "/Mauern/Beschreibung";

        // White space at both ends is removed before storing, so "\tMauerwerk  " becomes
        // "Mauerwerk". The first append also writes the identifiers, the index and the enabled
        // state beside the list.
        completer->appendEntry(QStringLiteral("\tMauerwerk  "));
        QVERIFY(completerListsModified);
        SettingsFile file;
        QCOMPARE(file.values(list), QStringList({"Mauerwerk"}));
        QCOMPARE(file.value(German + "/Mauern/tableID").toInt(), 12);
        QCOMPARE(file.value(list + "/columnID").toInt(), 3);
        QCOMPARE(file.value(list + "/regIdx").toInt(), 2);
        QCOMPARE(file.value(list + "/enabled").toBool(), true);
        QCOMPARE(shownSuggestions(*completer), QStringList({"Mauerwerk"}));

        // The same text again changes nothing and writes nothing; blank text neither.
        completerListsModified = false;
        // Comparing the whole file also catches a rewrite of other keys, not just a changed list.
        const QByteArray before = SettingsFile().contents();
        completer->appendEntry(QStringLiteral("Mauerwerk"));
        // The comparison with existing entries comes after trimming, so this is a duplicate too.
        completer->appendEntry(QStringLiteral(" Mauerwerk\n"));
        completer->appendEntry(QStringLiteral(" \n "));
        QVERIFY(!completerListsModified);
        QCOMPARE(SettingsFile().contents(), before);

        // Duplicates are compared with regard to case, although completion ignores it: "mauerwerk"
        // is a new entry beside "Mauerwerk".
        completer->appendEntry(QStringLiteral("mauerwerk"));
        completer->appendEntry(QStringLiteral("Sturz über\nÖffnung 3"));
        // The line break survives in the settings and turns into " | " only in the suggestions.
        // The newest text comes first.
        QCOMPARE(SettingsFile().values(list), QStringList({"Sturz über\nÖffnung 3", "mauerwerk", "Mauerwerk"}));
        QCOMPARE(shownSuggestions(*completer), QStringList({"Sturz über | Öffnung 3", "mauerwerk", "Mauerwerk"}));
    }

    // A full list loses its oldest entry, so that every reader of the settings takes the whole list, a settings
    // file made of it included.
    void fullListDropsItsOldestEntry()
    {
        QStringList entries;
        // Counts down because the newest entry comes first: "Eintrag 1" ends up last and is the
        // oldest, so it is the one to be dropped and "Eintrag 2" becomes the last.
        for (int i = MaxSettingsArrayEntries; i > 0; --i)
            entries << QStringLiteral("Eintrag %1").arg(i);
        const auto completer = completerOf(entries);
        completer->appendEntry(QStringLiteral("neu"));
        const QStringList stored = SettingsFile().values(German + "/Mauern/Beschreibung");
        QCOMPARE(stored.size(), MaxSettingsArrayEntries);
        QCOMPARE(stored.first(), QStringLiteral("neu"));
        QCOMPARE(stored.last(), QStringLiteral("Eintrag 2"));
        QCOMPARE(shownSuggestions(*completer).size(), MaxSettingsArrayEntries);
    }

    void emptyFieldIsSimple()
    {
        QLineEdit edit;
        // An empty column name makes the list go under the name "simple" below its table. The line
        // edit passed last is where updateFromWidget() takes the text from.
        VLXCompleter completer(0, QStringLiteral("Wetter"), 4, QString(), 1, &edit);
        edit.setText(QStringLiteral("Nordwind"));
        completer.updateFromWidget();
        QCOMPARE(SettingsFile().values(German + "/Wetter/simple"), QStringList({"Nordwind"}));
    }

    void storedIdentifiers_data()
    {
        QTest::addColumn<QVariant>("tableId");
        QTest::addColumn<QVariant>("columnId");
        QTest::addColumn<bool>("tableIdStored");
        QTest::addColumn<bool>("columnIdStored");

        QTest::newRow("none") << QVariant() << QVariant() << false << false;
        // A stored -1 counts as no identifier, just like a missing key, whereas the 0 in the next
        // row is a real one.
        QTest::newRow("minus one") << QVariant(-1) << QVariant(-1) << false << false;
        QTest::newRow("both") << QVariant(0) << QVariant(7) << true << true;
        QTest::newRow("table only") << QVariant(5) << QVariant(-1) << true << false;
    }

    void storedIdentifiers()
    {
        QFETCH(QVariant, tableId);
        QFETCH(QVariant, columnId);
        // Other QSettings objects on the same file in this process see its changes at once,
        // without a sync.
        QSettings settings;
        writeCompleterList(2, QStringLiteral("Mauern"), QStringLiteral("Beschreibung"), {"Ziegel"});
        // An invalid QVariant means the key is not written at all, which differs from storing -1.
        if (tableId.isValid())
            settings.setValue(German + "/Mauern/tableID", tableId);
        if (columnId.isValid())
            settings.setValue(German + "/Mauern/Beschreibung/columnID", columnId);

        VLXCompleter completer(2, QStringLiteral("Mauern"), 12, QStringLiteral("Beschreibung"), 3);
        QTEST(completer.hasStoredTableId(), "tableIdStored");
        QTEST(completer.hasStoredColumnId(), "columnIdStored");
        // The identifiers given are kept whatever was stored.
        QCOMPARE(completer.tableId(), 12);
    }

    void loadKeepsTheShownListUntilReload()
    {
        QSettings settings;
        const auto completer = completerOf({"Ziegel"});
        // From here the settings are changed behind the completer's back; it learns of this only
        // through load() or reload().
        settings.setValue(German + "/Mauern/Beschreibung/enabled", false);
        settings.remove(German + "/Mauern/Beschreibung/regIdx");
        writeCompleterList(6, QStringLiteral("Mauern"), QStringLiteral("Beschreibung"), {"Kalksandstein", "Ziegel"});

        // load() takes over the stored state, here the disabled flag, but leaves the visible
        // suggestions alone. reload() below renews those as well.
        completer->load();
        QVERIFY(!completer->isEnabled());
        QCOMPARE(shownSuggestions(*completer), QStringList({"Ziegel"}));
        QCOMPARE(completer->entryForDisplayText(QStringLiteral("Kalksandstein")), QStringLiteral("Kalksandstein"));
        completer->reload();
        QCOMPARE(shownSuggestions(*completer), QStringList({"Kalksandstein", "Ziegel"}));

        // A list without regIdx keeps the completer's own index when it is saved.
        settings.remove(German + "/Mauern/Beschreibung/regIdx");
        completer->load();
        // The index written is 6, taken from the settings read earlier, and not the 2 the
        // completer was constructed with. Passing false writes the list although no entry was
        // changed.
        completer->save(false);
        QCOMPARE(SettingsFile().value(German + "/Mauern/Beschreibung/regIdx").toInt(), 6);
        QCOMPARE(SettingsFile().value(German + "/Mauern/Beschreibung/enabled").toBool(), false);
    }

    void savesOnlyWhatChanged()
    {
        auto completer = completerOf({"Ziegel"});
        completer->save(true);
        // The destructor saves as well, so the completer has to be gone before the check that an
        // unchanged list leaves the settings untouched.
        completer.reset();
        QVERIFY(!completerListsModified);
        QVERIFY(!SettingsFile().contains(German + "/Mauern/tableID"));

        // completerOf() writes the list anew and resets the flag, so the second half starts like
        // the first.
        completer = completerOf({"Ziegel"});
        completer->save(false);
        QVERIFY(completerListsModified);
        const SettingsFile file;
        QCOMPARE(file.value(German + "/Mauern/tableID").toInt(), 12);
        QCOMPARE(file.value(German + "/Mauern/Beschreibung/columnID").toInt(), 3);
        QCOMPARE(file.values(German + "/Mauern/Beschreibung"), QStringList({"Ziegel"}));
    }

    void displayForm_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");

        const QString sixty = QStringLiteral("Bewehrung Decke über EG, Achsen A bis F, Stäbe Ø 12 mm, Lage");
        // Guards the sample itself: the rows below depend on it being exactly as long as the limit
        // of 60 characters.
        QCOMPARE(sixty.size(), 60);
        QTest::newRow("two lines") << "Lager\nplatz 3" << "Lager | platz 3";
        // Each line break becomes a separator, then runs of white space shrink to one space and
        // the ends are trimmed. Two breaks in a row therefore leave "| |".
        QTest::newRow("white space") << "  Kran \t\n\n gestellt " << "Kran | | gestellt";
        QTest::newRow("61 characters") << sixty + "n" << sixty;
        QTest::newRow("59 characters") << sixty.left(59) << sixty.left(59);
        // Five spaces in place of one and a trailing space make 65 characters, which simplify to
        // 60 again. Nothing may be lost, so the cut has to come after the simplifying.
        QTest::newRow("long before simplifying") << QString(sixty).replace(9, 1, "     ") + " " << sixty;
    }

    void displayForm()
    {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        const auto completer = completerOf({entry, "Ziegel"});
        QCOMPARE(shownSuggestions(*completer), QStringList({shown, "Ziegel"}));
        // The way back from the shown form yields the full entry with its line breaks and spaces.
        // Text that belongs to no entry, such as "Beton" below, is returned unchanged.
        QCOMPARE(completer->entryForDisplayText(shown), entry);
        QCOMPARE(completer->entryForDisplayText(QStringLiteral("Ziegel")), QStringLiteral("Ziegel"));
        QCOMPARE(completer->entryForDisplayText(QStringLiteral("Beton")), QStringLiteral("Beton"));
    }

    void equalDisplayFormsGiveTheFirstEntry()
    {
        // Three different entries look the same when shown. None is dropped from the suggestions,
        // and the way back gives the first in list order.
        const auto completer = completerOf({"Achse\nB", "Achse | B", "Achse  |  B"});
        QCOMPARE(shownSuggestions(*completer), QStringList({"Achse | B", "Achse | B", "Achse | B"}));
        QCOMPARE(completer->entryForDisplayText(QStringLiteral("Achse | B")), QStringLiteral("Achse\nB"));
    }

    void deleteInThePopup_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        // The row counts within the filtered popup, not within the list. The column current is the
        // text highlighted after the deletion: the entry that moves up into the row, or the new
        // last one if the deleted row was the last.
        QTest::addColumn<QString>("current");

        const QStringList three = {"Zeile 1", "Zeile 2", "Zeile 3"};
        QTest::newRow("last row") << three << "" << 2 << QStringList({"Zeile 1", "Zeile 2"}) << "Zeile 2";
        QTest::newRow("first row") << three << "" << 0 << QStringList({"Zeile 2", "Zeile 3"}) << "Zeile 2";
        // The only matching row disappears, so nothing is highlighted, although "Zeile 1" is still
        // in the list.
        QTest::newRow("filtered") << QStringList({"Zeile 1", "Zeile 2"}) << "Zeile 2" << 0 << QStringList({"Zeile 1"})
                                  << "";
        // Row 1 under the prefix "Zeile" is "Zeile 2", the third entry of the list. Using the
        // popup row as a list index would delete "Zeile 1" instead.
        QTest::newRow("filtered, two shown") << QStringList({"Abnahme", "Zeile 1", "Zeile 2"}) << "Zeile" << 1
                                             << QStringList({"Abnahme", "Zeile 1"}) << "Zeile 1";
        QTest::newRow("only entry") << QStringList({"Zeile 1"}) << "" << 0 << QStringList() << "";
        // The popup shows "Zeile 2 | mit Zusatz", so the deletion has to find the stored entry
        // with the line break behind it.
        QTest::newRow("long entry") << QStringList({"Zeile 1", "Zeile 2\nmit Zusatz"}) << "" << 1
                                    << QStringList({"Zeile 1"}) << "Zeile 1";
    }

    void deleteInThePopup()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, prefix);
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QFETCH(QString, current);

        // Declared before the completer, so it outlives the completer that refers to it.
        QLineEdit edit;
        auto completer = completerOf(entries, &edit);
        // QCompleter needs a widget to place its popup at; without one complete() shows nothing.
        completer->setWidget(&edit);
        edit.show();
        completer->setCompletionPrefix(prefix);
        completer->complete();
        QAbstractItemView *popup = completer->popup();
        QVERIFY(popup->isVisible());
        popup->setCurrentIndex(popup->model()->index(row, 0));

        QTest::keyClick(popup, Qt::Key_Delete);
        QCOMPARE(shownSuggestions(*completer), left);
        QCOMPARE(popup->currentIndex().data().toString(), current);
        // Deleting changes only the list in memory for now; nothing is written while the popup is
        // in use.
        QVERIFY(!completerListsModified);

        // The lists reach the settings when the completer goes.
        completer.reset();
        QVERIFY(completerListsModified);
        const SettingsFile file;
        QCOMPARE(file.values(German + "/Mauern/Beschreibung"), left);
        // Looks at everything below the table's group, so a deleted entry may not survive under
        // another key there either.
        const QStringList stored = file.valuesBelow(German + "/Mauern");
        for (const QString &entry : entries)
            QCOMPARE(stored.contains(entry), left.contains(entry));
    }

    void otherKeysInThePopupAreTheCompleters()
    {
        QLineEdit edit;
        const auto completer = completerOf({"Zeile 1", "Zeile 2"}, &edit);
        completer->setWidget(&edit);
        edit.show();
        completer->complete();
        // Delete is the key the completer handles itself; Escape must still close the popup as in
        // any QCompleter and leave the entries alone.
        QTest::keyClick(completer->popup(), Qt::Key_Escape);
        QVERIFY(!completer->popup()->isVisible());
        QCOMPARE(popupRows(*completer), QStringList({"Zeile 1", "Zeile 2"}));
    }

    // A paste while the suggestions show reaches the field as a paste there: the field takes the text as it
    // shows it.
    void pasteInThePopupIsTheFields()
    {
        QLineEdit edit;
        // Prepares the field to keep line breaks, which a plain QLineEdit would not do with pasted
        // text.
        takeWholeTexts(&edit);
        const auto completer = completerOf({"Zeile 1", "Zeile 2"}, &edit);
        completer->setWidget(&edit);
        edit.show();
        completer->complete();
        QVERIFY(completer->popup()->isVisible());
        // The control character 0x07 has to vanish and "\r\n" has to become a single "\n", giving
        // "Wand\nDecke".
        QGuiApplication::clipboard()->setText(QStringLiteral("Wand") + QChar(0x07) + "\r\nDecke");
        // Sent to the popup and not to the field, because the popup receives the keys while the
        // suggestions show.
        QTest::keyClick(completer->popup(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QStringLiteral("Wand\nDecke"));
    }
};

WL_TEST_MAIN(TestVLXCompleter)
#include "tst_vlxcompleter.moc"
