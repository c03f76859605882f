/*
 * Drives the settings exchange dialog with scripted answers and checks what a load, a restore or a
 * save leaves behind. A typical test seeds QSettings, builds an exchange file from a list of lines
 * or with the real writer, queues answers in ScriptedDialogs, runs the dialog, and then compares
 * the recorded boxes and the stored values. Results are mostly read through SettingsFile, so
 * pending values have to be synced to disk before it is made. The settings and the backup folder
 * are shared by the whole process, which is why init() empties both before each test row. Some
 * tests reach the backups through VLXDocument, whose saveDocument() writes them.
 */
#include "diary/document/companyoutputformats.h"
#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/settingsexchangefile.h"
#include "diary/document/vlxdocument.h"
#include "diary/projectdata/companyoutputformatsettings.h"
#include "diary/projectdata/vlxexchangesettingsdialog.h"
#include "diary/projectdata/vlxprojectdatawidget.h"
#include "platform/system/systemerror.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/platform/files/processumask.h"
#include "tests/platform/files/unwritablefolder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>

using platform::system::SystemError;
using tests::RecordedDialog;
using tests::ScriptedDialogs;

namespace {

// Recorded boxes are compared as title, colon and text in one string; here the title is
// "Einstellungen laden". Every load that gets going starts with this question, so it is the first
// entry in the expected lists.
const QString Confirmation = QStringLiteral("Einstellungen laden:Vorhandene Einstellungen werden überschrieben und "
                                            "gehen verloren.\nMöchten Sie dennoch Einstellungen laden?");
// A list's group is built as completer_<language number>/<category>/<field>.
// readCompleterList("Baustoffe", "Einheit", 0) finds this one while the language is 42.
const QString List42 = QStringLiteral("completer_42/Baustoffe/Einheit");
// A list without a field has "simple" in the place of the field: readCompleterList("Witterung
// Bewölkung", QString(), 0) reads this group.
const QString Weather = QStringLiteral("completer_42/Witterung Bewölkung/simple");
// Begins with a line break because it is appended to the error text of a file or store that was
// refused. The message for a file that cannot be opened comes without it.
const QString NothingChanged = QStringLiteral("\nEs wurde keine Einstellung geändert.");

// The path depends on the organisation and application names in force, so it is asked for at each
// call instead of being fixed in a constant during static initialisation.
QString backupFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The folder must exist already; open() does not make it. A failed QVERIFY here marks the test as
// failed but returns from this helper only, so the calling test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Ends the last line with a line break too. A file cut short is therefore reported one line after
// the last one given: three lines lead to "Zeile 4".
QByteArray fileOf(const QStringList &lines)
{
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Writes the list in the array form of QSettings: entry i goes to group/values/(i+1)/centry, and
// endArray() adds values/size from the highest index used. Entries of a longer list stored before
// are not removed, so storing a shorter one over it leaves the surplus keys behind.
void storeList(const QString &group, const QStringList &entries)
{
    QSettings settings;
    settings.beginGroup(group);
    settings.beginWriteArray(QStringLiteral("values"));
    for (int i = 0; i < entries.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("centry"), entries.at(i));
    }
    settings.endArray();
    settings.endGroup();
}

// A suggestion block of one list under the group, as the writer puts it.
QStringList completerBlock(const QString &group, const QStringList &entries)
{
    // An entry takes four lines: key, type, text and end mark. The end mark is needed because a
    // text may run over several lines. Keys count from 1, as QSettings arrays do.
    QStringList lines = {"$VLX$CompleterTexts"};
    for (int i = 0; i < entries.size(); ++i)
        lines << QStringLiteral("%1/values/%2/centry").arg(group).arg(i + 1) << "QString" << entries.at(i)
              << "$VLX$StringEnd";
    // The size value is the last line but one of the block; listSizeCountsOnlyTheEntriesThere()
    // replaces it there by index. A block with one entry has nine lines, the size value at index
    // 7.
    lines << group + QStringLiteral("/values/size") << "int" << QString::number(entries.size())
          << "$VLX$CompleterTextsEnd";
    return lines;
}

// Counts from 1: numbered("neu", 3) gives neu1, neu2, neu3.
QStringList numbered(const QString &prefix, int count)
{
    QStringList entries;
    for (int i = 1; i <= count; ++i)
        entries << prefix + QString::number(i);
    return entries;
}

// The umlauts show whether UTF-8 survives the way through the file. The last entry also serves as
// the marker line at which loadIsWholeOrNothing_data() cuts or extends the export.
const QStringList ExportedWeather = {"heiter", "stark bewölkt", "Nebel über Gräben"};

// Another computer's settings, a value in every section: what its export carries.
void storeExportedSettings()
{
    QSettings settings;
    settings.setValue("exportoptions_companylist", "Firma;Name;Ort");
    settings.setValue("MangelPrintDialog/Current Report", true);
    settings.setValue("MangelPrintDialog/dateFilter", 2);
    settings.setValue("MangelPrintDialog/fromDate", QDate(2024, 3, 1));
    // An empty list, which the export has to carry as an empty line after its token;
    // exportImportExportGivesTheSameFile() checks for just that.
    settings.setValue("MangelPrintDialog/Firms", QStringList());
    settings.setValue("file/NumberOfBackups", 7);
    settings.setValue("foto/imagesize", 777);
    settings.setValue("tips/showTipsOnStart", true);
    settings.setValue("PhotoAlbumUploadDialog/Host", "bilder.example");
    settings.setValue("Printout/Normaltext", "Arial,11,-1,5,50,0,0,0,0,0");
    settings.setValue("printTexts_42/version", 3);
    settings.setValue("printTexts_42/values/1/centry", "Bautagesbericht");
    // The line break inside the value makes the writer and the reader handle a text of more than
    // one line.
    settings.setValue("printTexts_42/values/1/transEntry", "Tagesbericht\nder Baustelle");
    settings.setValue("printTexts_42/values/size", 1);
    settings.setValue("completer_42/init", 1);
    settings.setValue("completer_42/Witterung Bewölkung/tableID", 14);
    settings.setValue(Weather + "/regIdx", 0);
    settings.setValue(Weather + "/columnID", 1);
    settings.setValue(Weather + "/enabled", true);
    settings.setValue("CompanyOutputFormats/format2Field2", "firstname");
    settings.sync();
    storeList(Weather, ExportedWeather);
}

// This computer's settings before a load: shorter lists, other values.
void storeOwnSettings()
{
    {
        QSettings settings;
        settings.setValue("foto/imagesize", 600);
        settings.setValue("MangelPrintDialog/Firms", QStringList{"Nord"});
        settings.setValue("printTexts_42/version", 1);
        settings.setValue("printTexts_42/values/1/centry", "Bericht");
        settings.setValue("printTexts_42/values/size", 1);
        settings.setValue("CompanyOutputFormats/format2Field2", "lastname");
    }
    storeList(Weather, {"wolkig", "Regen"});
    storeList(List42, {"m²"});
    // Brings the formats in force into line with the "lastname" just stored, so that a refused
    // load can be checked against a known state.
    loadCompanyOutputFormats();
}

// The lines of the file the writer makes of storeExportedSettings(); the settings are cleared again.
QStringList exportedLines()
{
    // A _data() function runs before init() is called for its first row, so values left by the
    // test before could still be stored and would get into the export.
    QSettings().clear();
    storeExportedSettings();
    // Declared before the QFile below and so destroyed after it: the file is closed by the time
    // the folder is deleted.
    const QTemporaryDir dir;
    const QString file = dir.filePath("export.sxf");
    writeSettingsExchangeFile(file);
    QSettings().clear();
    QFile written(file);
    written.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'));
    // The file ends with a line break, so split() yields an empty string after it. Dropping that
    // one lets fileOf() rebuild the same bytes from the list.
    lines.removeLast();
    return lines;
}

// Keeps the order of the inserted lines: the first lands at index at, the second at at + 1, and
// what stood at at moves behind them. Line indexes taken before the call are out of date for
// anything from at on.
void insertLines(QStringList &lines, int at, const QStringList &inserted)
{
    for (int i = 0; i < inserted.size(); ++i)
        lines.insert(at + i, inserted.at(i));
}

// Every stored suggestion list of the language, "category/field: entries".
QStringList storedLists()
{
    QStringList lists;
    for (const CompleterList &list : readCompleterLists())
        lists << list.category + "/" + list.field + ": " + list.values.join("|");
    return lists;
}

} // namespace

// Stands in for the main window, which the load tells to reload its suggestion lists.
class ListsWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Counts the calls, so a test can tell one reload for the whole load from one for each list.
    int reloads = 0;
public slots:
    // QMainWindow has no such method, so a caller that knows just the main window can reach it
    // only by name through the meta-object. The name, the signature and Q_OBJECT must stay.
    void updateCompleterLists() { ++reloads; }
};

// The temporary folder m_dir lives as long as the test object and is not emptied by init(). Rows
// reuse names such as in.sxf, which works because writeFile() truncates; a test that needs a file
// to be new must choose a name of its own.
class TestVLXExchangeSettingsDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Builds the path without touching the disk, so it also serves for files and folders that are
    // meant to be missing.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Loads the file through the dialog: confirmation, the file dialog, then as many boxes as said.
    bool load(const QString &file, bool restore, ScriptedDialogs &dialogs, int boxes = 0)
    {
        VLXExchangeSettingsDialog dialog;
        // The answers are queued before loadSettings() because that call runs the dialogs itself,
        // and they are used in the order in which the dialogs come up.
        dialogs.answer(QMessageBox::Ok).answerFile(file);
        for (int box = 0; box < boxes; ++box)
            dialogs.answer(QMessageBox::Ok);
        const bool loaded = dialog.loadSettings(restore);
        // Writes pending values to disk, since the callers look at the result through
        // SettingsFile.
        QSettings().sync();
        return loaded;
    }

private slots:
    void initTestCase() { setUpDiaryApplication(); }

    // Runs before each row, not just before each test function, so a row cannot see what the row
    // before it stored.
    void init()
    {
        QSettings().clear();
        // Clearing alone may leave the old contents on disk until the next write; the sync makes
        // the file empty as well.
        QSettings().sync();
        // The whole folder goes, so backup numbers start afresh, and a test that puts a file there
        // by hand has to call mkpath() first.
        QDir(backupFolder()).removeRecursively();
    }

    // An invalid QVariant as the expected value means that the key must not be stored at all. The
    // boxes column holds the messages that follow the confirmation, and its size tells load() how
    // many of them to answer.
    void readsSections_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QStringList>("boxes");

        const QStringList none;
        QTest::newRow("end of file inside a section")
            << fileOf({"x", "y", "$VLX$NumberOfBackups"}) << false << "file/NumberOfBackups" << QVariant()
            << QStringList{"Fehler:unerwartetes Dateiende in Zeile 4!" + NothingChanged};
        // Blanks and tabs around both the token and the number are dropped: "  250 " is stored as
        // 250.
        QTest::newRow("token and value with blanks")
            << fileOf({"\t$VLX$FileSize4Warning  ", "  250 "}) << true << "file/FileSize" << QVariant(250) << none;
        // The later section wins, so 900 replaces 700, and the plain text between the two is
        // passed over.
        QTest::newRow("repeated section, text between")
            << fileOf({"$VLX$ImageSize", "700", "Text", "$VLX$ImageSize", "900"}) << true << "foto/imagesize"
            << QVariant(900) << none;
        // Written as raw bytes because fileOf() joins with a bare line feed.
        QTest::newRow("CR LF line ends")
            << QByteArray("$VLX$ImageSize\r\n800\r\n") << true << "foto/imagesize" << QVariant(800) << none;
        // A number that cannot be read counts as 0 and does not make the load fail. The language
        // behaves differently, see the rows further down.
        QTest::newRow("malformed number") << fileOf({"$VLX$ImageSize", "80x"}) << true << "foto/imagesize"
                                          << QVariant(0) << none;
        // The line after a token is its value even if it looks like a token itself, so the text
        // "$VLX$ImageSize" ends up under the tip setting.
        QTest::newRow("value never taken for a token")
            << fileOf({"$VLX$TipSetting", "$VLX$ImageSize", "5"}) << true << "tips/showTipsOnStart"
            << QVariant("$VLX$ImageSize") << none;
        // Every company is followed by a semicolon, the last one too.
        QTest::newRow("companies")
            << fileOf({"$VLX$TOK_SelectedCompanies", "Nord;Süd;"}) << true << "MangelPrintDialog/Firms"
            << QVariant(QStringList{"Nord", "Süd"}) << none;
        // Just the closing semicolon is taken off: "Nord;;" gives Nord and one empty company, not
        // two empty ones.
        QTest::newRow("an empty company between")
            << fileOf({"$VLX$TOK_SelectedCompanies", "Nord;;"}) << true << "MangelPrintDialog/Firms"
            << QVariant(QStringList{"Nord", ""}) << none;
        // The settings file keeps an empty list as no value.
        QTest::newRow("no company") << fileOf({"$VLX$TOK_SelectedCompanies", ""}) << true
                                    << "MangelPrintDialog/Firms" << QVariant() << none;
        // The date from which to print is the seventh value after the token, hence the filler
        // values 1 to 6. The eighth, "morgen", is not a date, and the load still succeeds.
        // 2024-02-29 is a real day because 2024 is a leap year.
        QTest::newRow("dates in ISO form")
            << fileOf({"$VLX$TOK_PrintoutTableSettings", "1", "2", "3", "4", "5", "6", "2024-02-29", "morgen"})
            << true << "MangelPrintDialog/fromDate" << QVariant(QDate(2024, 2, 29)) << none;
        // A file without any section is no error: the load reports success and stores no image
        // size.
        QTest::newRow("empty file") << QByteArray() << true << "foto/imagesize" << QVariant() << none;
        QTest::newRow("language") << fileOf({"$VLX$Language", " 95 "}) << true << "language" << QVariant(95) << none;
        // An empty or unreadable language leaves the key unset, where the image size above became
        // 0. A stored 0 would be taken for a language.
        QTest::newRow("empty language") << fileOf({"$VLX$Language", ""}) << true << "language" << QVariant() << none;
        QTest::newRow("language no number") << fileOf({"$VLX$Language", "de"}) << true << "language" << QVariant()
                                            << none;
        // The suggestion block reaches only the suggestion lists.
        const auto suggestionBlock = [](const QString &key) {
            // Offers two values, a text under the key and a bool under the key with "Flag" added,
            // so that rows can check either type. The load succeeds even where neither key may be
            // stored.
            return fileOf({"$VLX$CompleterTexts", key, "QString", "fremd", "$VLX$StringEnd", key + "Flag", "bool",
                           "true", "$VLX$CompleterTextsEnd"});
        };
        QTest::newRow("suggestion entry") << suggestionBlock(List42 + "/values/1/centry") << true
                                          << List42 + "/values/1/centry" << QVariant("fremd") << none;
        // The key lies outside the completer_ groups, so the load passes it over without a box and
        // stores nothing under it.
        QTest::newRow("key outside the suggestion lists")
            << suggestionBlock("syncFiles/1/path") << true << "syncFiles/1/path" << QVariant() << none;
        // The group begins like a suggestion list but has no language number after the underscore,
        // which is not enough for it to be accepted.
        QTest::newRow("key of no language") << suggestionBlock("completer_/x") << true << "completer_/x"
                                            << QVariant() << none;
        // Looks at the "Flag" key, so this row covers the bool value, while the two rows before it
        // cover the text.
        QTest::newRow("setting beside the lists")
            << suggestionBlock("file/NumberOfBackups") << true << "file/NumberOfBackupsFlag" << QVariant() << none;
        // A file that names the language already in effect stores no language, so a computer
        // without a choice of its own stays without one.
        QTest::newRow("language in effect")
            << fileOf({"$VLX$Language", QString::number(languageNumber())}) << true << "language" << QVariant() << none;
    }

    void readsSections()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, loaded);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        QFETCH(QStringList, boxes);

        writeFile(path("in.sxf"), contents);
        ScriptedDialogs dialogs;
        QCOMPARE(load(path("in.sxf"), false, dialogs, boxes.size()), loaded);
        QCOMPARE(dialogs.messageTexts(), QStringList{Confirmation} + boxes);
        // The settings file may give a number back as text, so the value is converted to the
        // expected type before the comparison. Without an expected value nothing is converted, and
        // only a key that is absent compares equal.
        QVariant stored = SettingsFile().value(key);
        if (expected.isValid())
            QVERIFY(stored.convert(expected.userType()));
        QCOMPARE(stored, expected);
    }

    // What the writer makes, the reader takes back: the language too, and multi-line printout texts.
    void writtenFileLoadsBack()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("language"), 95);
        settings.setValue(QStringLiteral("PhotoAlbumUploadDialog/Host"), QStringLiteral("bilder.example"));
        settings.setValue(QStringLiteral("Printout/Bottom Margin"), 12);
        settings.setValue(QStringLiteral("printTexts_42/version"), 3);
        settings.setValue(QStringLiteral("printTexts_42/values/1/centry"), QStringLiteral("Zeile1\nZeile2"));
        settings.setValue(QStringLiteral("printTexts_42/values/size"), 1);
        storeList(List42, {"m", "m²"});
        QVERIFY(writeSettingsExchangeFile(path("all.sxf")));

        // With the store emptied and another language set, the values found below can only have
        // come from the file. The language has to differ from 95, as a file naming the one in
        // effect would store none.
        settings.clear();
        settings.setValue(QStringLiteral("language"), 42);
        ScriptedDialogs dialogs;
        QVERIFY(load(path("all.sxf"), false, dialogs));
        QCOMPARE(dialogs.messageTexts(), QStringList{Confirmation});
        const SettingsFile stored;
        QCOMPARE(stored.value("language").toInt(), 95);
        QCOMPARE(stored.value("PhotoAlbumUploadDialog/Host").toString(), QStringLiteral("bilder.example"));
        QCOMPARE(stored.value("Printout/Bottom Margin").toInt(), 12);
        QCOMPARE(stored.value("printTexts_42/version").toInt(), 3);
        QCOMPARE(stored.value("printTexts_42/values/1/centry").toString(), QStringLiteral("Zeile1\nZeile2"));
        // No translation was stored before the export, so an empty text has to come back and not a
        // piece of the two-line entry before it.
        QCOMPARE(stored.value("printTexts_42/values/1/transEntry").toString(), QString());
        QCOMPARE(stored.values(List42), (QStringList{"m", "m²"}));
    }

    // The lines of a value of an unknown type are passed over up to the next key of a list.
    void unknownTypeIsPassedOver()
    {
        writeFile(path("type.sxf"),
                  fileOf({"$VLX$CompleterTexts", List42 + "/farbe", "QColor", "#ff0000", "rot", List42 + "/values/1/centry",
                          "QString", "m³", "$VLX$StringEnd", List42 + "/values/size", "int", "1",
                          "$VLX$CompleterTextsEnd"}));
        ScriptedDialogs dialogs;
        // Built here instead of through load(), because the question about unknown parts is
        // answered by the text of a button and the parent of the box is compared with this dialog.
        VLXExchangeSettingsDialog dialog;
        dialogs.answer(QMessageBox::Ok).answerFile(path("type.sxf")).answerCustom("Bekannte Einstellungen laden");
        QVERIFY(dialog.loadSettings(false));
        QCOMPARE(dialogs.messageTexts().size(), 2);
        QVERIFY2(dialogs.messageTexts().last().contains("Datentyp QColor im Abschnitt Completertexte in Zeile 3"),
                 qPrintable(dialogs.messageTexts().last()));
        QCOMPARE(dialogs.last().message.parent, &dialog);
        const SettingsFile stored;
        QCOMPARE(stored.values(List42), QStringList{"m³"});
        // The unknown value must not be stored in some other form, such as its text.
        QVERIFY(!stored.contains(List42 + "/farbe"));
    }

    // Sizes come from files others made: a list is stored no longer than the entries there are.
    void listSizeCountsOnlyTheEntriesThere_data()
    {
        // storedBefore is the list in the settings before the file is read; storedSizeHuge then
        // overwrites its size with a number far beyond its entries. The file brings a single
        // entry, "m", in all rows.
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QStringList>("storedBefore");
        QTest::addColumn<bool>("storedSizeHuge");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("load, no list") << false << QStringList() << false << QStringList{"m"};
        // A restore drops the stored list first, so b and c are gone and only the entry of the
        // file is left.
        QTest::newRow("restore") << true << QStringList{"a", "b", "c"} << false << QStringList{"m"};
        // A load replaces by position: entry 1 becomes m, while entries 2 and 3 stay as b and c.
        QTest::newRow("load into a longer list") << false << QStringList{"a", "b", "c"} << false
                                                 << QStringList{"m", "b", "c"};
        // The size already stored is not believed either: two entries are really there, so the
        // result is m and b with size 2.
        QTest::newRow("load over a huge stored size") << false << QStringList{"a", "b"} << true
                                                      << QStringList{"m", "b"};
    }

    void listSizeCountsOnlyTheEntriesThere()
    {
        QFETCH(bool, restore);
        QFETCH(QStringList, storedBefore);
        QFETCH(bool, storedSizeHuge);
        QFETCH(QStringList, expected);
        if (!storedBefore.isEmpty())
            storeList(List42, storedBefore);
        // Comes after storeList(), which would otherwise write the true size over it. 2147483647
        // is the largest 32-bit int, so one more would overflow.
        if (storedSizeHuge)
            QSettings().setValue(List42 + "/values/size", 2147483647);
        QStringList lines = completerBlock(List42, {"m"});
        // Replaces the "1" that completerBlock() put before the end token; the file now claims far
        // more entries than the one it has.
        lines[lines.size() - 2] = QStringLiteral("2147483647");
        // Both kinds of row read the same file from the backup folder, which init() has removed.
        QVERIFY(QDir().mkpath(backupFolder()));
        const QString file = QDir(backupFolder()).filePath("WLG-Settings.01.sxf");
        writeFile(file, fileOf(lines));

        ScriptedDialogs dialogs;
        QVERIFY(load(file, restore, dialogs));
        const SettingsFile stored;
        QCOMPARE(stored.value(List42 + "/values/size").toInt(), expected.size());
        QCOMPARE(stored.values(List42), expected);
        // Makes 42 the language in effect, so that readCompleterList() looks at the group just
        // loaded. It shows that the program's own reader gets the same list as the raw file.
        QSettings().setValue(QStringLiteral("language"), 42);
        QCOMPARE(readCompleterList(QStringLiteral("Baustoffe"), QStringLiteral("Einheit"), 0).values, expected);
    }

    // Each block of suggestion texts lands in the one settings object of the load.
    void manyBlocksAllArrive()
    {
        QStringList lines;
        // Each round adds a complete block with its own start and end token, not one more list
        // inside a single block. The last one is Liste449, whose entry is checked below.
        for (int block = 0; block < 450; ++block)
            lines << completerBlock(QStringLiteral("completer_42/Liste%1/simple").arg(block),
                                    {QStringLiteral("Eintrag %1").arg(block)});
        writeFile(path("blocks.sxf"), fileOf(lines));
        ScriptedDialogs dialogs;
        QVERIFY(load(path("blocks.sxf"), false, dialogs));
        const SettingsFile stored;
        QCOMPARE(stored.childGroups("completer_42").size(), 450);
        QCOMPARE(stored.values("completer_42/Liste449/simple"), QStringList{"Eintrag 449"});
    }

    // Without a stored language the file carries the one in effect, and loading it back stores none: an
    // empty line once came back as language 0, which has no dictionary.
    void backupWithoutLanguageLeavesItUnset()
    {
        // No answers are queued for the saving: a box coming up there would be one the test does
        // not expect. load() adds its own answers later.
        ScriptedDialogs dialogs;
        VLXDocument document;
        QVERIFY(document.newDocument());
        QCOMPARE(document.saveDocument(path("Haus.wl2")), 0);
        QVERIFY(document.closeDocument());
        const QString backup = QDir(backupFolder()).filePath("WLG-Settings.01.sxf");
        QFile file(backup);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // A value stands on the line after its token, so the language is at token + 1.
        const int token = lines.indexOf(QStringLiteral("$VLX$Language"));
        QVERIFY(token >= 0);
        QCOMPARE(lines.value(token + 1), QString::number(languageNumber()));

        QVERIFY(load(backup, true, dialogs));
        QVERIFY(!SettingsFile().contains("language"));
    }

    // A load merges into the stored lists; a restore replaces the lists of every language.
    void loadMergesRestoreReplaces_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QStringList>("expected42");
        QTest::addColumn<QStringList>("expected36");
        QTest::addColumn<QStringList>("expected31");

        // The file brings three entries for a list of eight, so a load gives neu1, neu2, neu3,
        // alt4 to alt8.
        QStringList merged = numbered("alt", 8);
        merged[0] = "neu1";
        merged[1] = "neu2";
        merged[2] = "neu3";
        // The Finnish list gets a new first entry and keeps vanha2. The list of language 31 is not
        // in the file and stays as it was.
        QTest::newRow("load") << false << merged << QStringList{"Finnisch neu", "vanha2"} << QStringList{"alt"};
        // Here vanha2 is gone, and so is the whole list of language 31, although the file does not
        // mention that language.
        QTest::newRow("restore") << true << numbered("neu", 3) << QStringList{"Finnisch neu"} << QStringList();
    }

    void loadMergesRestoreReplaces()
    {
        QFETCH(bool, restore);
        QFETCH(QStringList, expected42);
        QFETCH(QStringList, expected36);
        QFETCH(QStringList, expected31);

        storeList(List42, numbered("alt", 8));
        storeList("completer_36/Baustoffe/Einheit", {"vanha1", "vanha2"});
        storeList("completer_31/Baustoffe/Einheit", {"alt"});
        QStringList lines = completerBlock(List42, numbered("neu", 3));
        // Seven lines go in right behind the start token, so one block carries the lists of two
        // languages: the entry of language 36 in four lines, its size in three, then the lines of
        // language 42.
        lines.insert(1, "completer_36/Baustoffe/Einheit/values/1/centry");
        lines.insert(2, "QString");
        lines.insert(3, "Finnisch neu");
        lines.insert(4, "$VLX$StringEnd");
        lines.insert(5, "completer_36/Baustoffe/Einheit/values/size");
        lines.insert(6, "int");
        lines.insert(7, "1");
        QVERIFY(QDir().mkpath(backupFolder()));
        const QString file = QDir(backupFolder()).filePath("WLG-Settings.01.sxf");
        writeFile(file, fileOf(lines));

        ListsWindow window;
        // The global points at a local window for the time of the load only. It is reset before
        // the first check, because a failing QVERIFY returns at once and would leave it pointing
        // at a destroyed object.
        mainWindow = &window;
        ScriptedDialogs dialogs;
        const bool loaded = load(file, restore, dialogs);
        mainWindow = nullptr;
        QVERIFY(loaded);
        // One reload for the whole load, although the file changed lists of two languages.
        QCOMPARE(window.reloads, 1);
        // Call 0 is the confirmation and call 1 the file dialog. A restore starts in the backup
        // folder, a plain load in the program's own folder.
        QCOMPARE(dialogs.calls().at(1).file.directory, restore ? backupFolder() : QCoreApplication::applicationDirPath());
        QCOMPARE(dialogs.calls().at(1).file.filter, QStringLiteral("Settings Exchange Files (*.sxf)"));
        const SettingsFile stored;
        QCOMPARE(stored.values(List42), expected42);
        QCOMPARE(stored.values("completer_36/Baustoffe/Einheit"), expected36);
        QCOMPARE(stored.values("completer_31/Baustoffe/Einheit"), expected31);
    }

    // A restore replaces the lists, so it would lose them if it removed the old ones before
    // finding that the file ends too early. The test shows that the old entries are still there
    // after the refusal.
    void cutBackupLeavesTheListsAlone()
    {
        storeList(List42, {"alt1", "alt2"});
        QStringList lines = completerBlock(List42, {"neu1"});
        lines.removeLast();
        QVERIFY(QDir().mkpath(backupFolder()));
        const QString file = QDir(backupFolder()).filePath("WLG-Settings.01.sxf");
        writeFile(file, fileOf(lines));

        ScriptedDialogs dialogs;
        QVERIFY(!load(file, true, dialogs, 1));
        QCOMPARE(dialogs.messageTexts().last(),
                 QStringLiteral("Fehler:unerwartetes Dateiende in Zeile %1!").arg(lines.size() + 1) + NothingChanged);
        QCOMPARE(SettingsFile().values(List42), (QStringList{"alt1", "alt2"}));
    }

    // A file is read and checked whole before anything is stored: a refused one leaves the settings file, the
    // lists and the formats in force as they were; a loaded one gives its values.
    void loadIsWholeOrNothing_data()
    {
        // An empty weather list marks a file that must be refused; the image size then plays no
        // part. An empty box means that nothing follows the confirmation, and newerLayoutAnswer is
        // the text of the button to press, empty where the box has just an OK.
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("newerLayoutAnswer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("weather");
        QTest::addColumn<int>("imageSize");

        const QStringList exported = exportedLines();
        // Keeps the file up to and including the first line equal to the given one, plus as many
        // further lines as said.
        const auto cutAfter = [&](const QString &line, int further) {
            const int at = exported.indexOf(line);
            return fileOf(exported.mid(0, at + 1 + further));
        };
        const auto endOfFile = [&](const QString &line, int further) {
            return QStringLiteral("Fehler:unerwartetes Dateiende in Zeile %1!").arg(exported.indexOf(line) + further + 2)
                   + NothingChanged;
        };
        const QStringList refused;
        // The cuts fall inside different kinds of section: after two values of the printout table,
        // one line after a printout text, before the end mark of the last suggestion, and after
        // ten of the eleven values that loadedFormatsApplyAtOnce() gives the company formats. By
        // then earlier sections have been read in full, so storing while reading would show.
        for (const auto &cut : {qMakePair(QStringLiteral("$VLX$TOK_PrintoutTableSettings"), 2),
                                qMakePair(QStringLiteral("Bautagesbericht"), 1),
                                qMakePair(QStringLiteral("Nebel über Gräben"), 0),
                                qMakePair(QStringLiteral("$VLX$TOK_CompanyFormatSettings"), 10)})
            QTest::addRow("export cut after %s", qPrintable(cut.first)) << cutAfter(cut.first, cut.second) << QString()
                                                                       << endOfFile(cut.first, cut.second) << refused << 0;

        QTest::newRow("older layout ending early")
            << fileOf({"$VLX$TOK_ExportCompanylistSettings", "", "$VLX$NumberOfBackups", "3", "$VLX$FileSize4Warning",
                       "80", "$VLX$ImageSize", "777", "$VLX$TipSetting", "true"})
            << QString() << "Fehler:unerwartetes Dateiende in Zeile 11!" + NothingChanged << refused << 0;

        // The long line goes between the last weather entry and its end mark, so it is part of
        // that text. At 20 MB the file is over the limit of 16 MB, and the box speaks of the size
        // of the file, not of the length of the text.
        QStringList huge = exported;
        huge.insert(exported.indexOf("Nebel über Gräben") + 1, QString(20 * 1024 * 1024, QLatin1Char('x')));
        QTest::newRow("20 MB text") << fileOf(huge) << QString()
                                    << "Fehler:Die Datei ist größer als 16 MB; so große Einstellungen schreibt das "
                                       "Programm nicht."
                                           + NothingChanged
                                    << refused << 0;
        QStringList long1 = exported;
        const int textLine = exported.indexOf("Nebel über Gräben");
        // Two lines of 500,000 letters and the line break between them make 1,000,001 characters,
        // one over the bound. As each letter takes two bytes in UTF-8, the file has about 2 MB and
        // stays below the limit for the whole file.
        long1[textLine] = QString(500000, QChar(0x00e4));
        long1.insert(textLine + 1, QString(500000, QChar(0x00f6)));
        QTest::newRow("text beyond its bound")
            << fileOf(long1) << QString()
            << QStringLiteral("Fehler:Der Text ab Zeile %1 ist länger als %2 Zeichen.")
                       .arg(textLine + 1)
                       .arg(QLocale().toString(1000000))
                   + NothingChanged
            << refused << 0;
        // The list still has few entries; it is the number 10001 in the key that goes beyond
        // 10,000. The key takes the place of the end token, so the old index of that token plus 1
        // is the line the message names.
        QStringList longList = exported;
        insertLines(longList, exported.indexOf("$VLX$CompleterTextsEnd"),
                    {Weather + "/values/10001/centry", "QString", "zu viel", "$VLX$StringEnd"});
        QTest::newRow("list beyond its bound")
            << fileOf(longList) << QString()
            << QStringLiteral("Fehler:Die Liste %1/values in Zeile %2 hat mehr als %3 Einträge.")
                       .arg(Weather)
                       .arg(exported.indexOf("$VLX$CompleterTextsEnd") + 1)
                       .arg(QLocale().toString(10000))
                   + NothingChanged
            << refused << 0;

        // A newer program's file: a section and a type this one does not know, named in one box.
        QStringList newer = exported;
        insertLines(newer, exported.indexOf("$VLX$PrintSettings"), {"$VLX$TOK_CloudSettings", "https://wolke.example"});
        // Searched in the changed list, since the two lines inserted above may have moved the
        // block.
        const int block = newer.indexOf("$VLX$CompleterTexts");
        insertLines(newer, block + 1, {Weather + "/farbe", "QColor", "#ff0000"});
        // The unknown section stands where $VLX$PrintSettings stood, so its line is that index
        // plus 1. In the block the key is at block + 1 and the type at block + 2, which is line
        // block + 3 counted from 1.
        const QString newerBox =
            QStringLiteral("Einstellungen laden:Die Datei %1 stammt aus einer neueren Programmversion. Diese Teile "
                           "kennt das Programm nicht:\nAbschnitt $VLX$TOK_CloudSettings in Zeile %2\nDatentyp QColor "
                           "im Abschnitt Completertexte in Zeile %3\n\nSollen die bekannten Einstellungen geladen und "
                           "diese Teile übergangen werden?")
                .arg(QDir::toNativeSeparators(path("in.sxf")))
                .arg(exported.indexOf("$VLX$PrintSettings") + 1)
                .arg(block + 3);
        // This row and the next use the same file and the same box; just the button pressed
        // decides between nothing at all and the known parts.
        QTest::newRow("newer layout, cancelled") << fileOf(newer) << "Abbrechen" << newerBox << refused << 0;
        QTest::newRow("newer layout, known parts loaded")
            << fileOf(newer) << "Bekannte Einstellungen laden" << newerBox << ExportedWeather << 777;

        // Exactly 10,000 entries, the largest list the bound allows, so this row must load where
        // number 10001 was refused.
        QStringList many;
        for (int i = 1; i <= 10000; ++i)
            many << QStringLiteral("Größe %1: Überhöhung, Gefälle äöüß").arg(i);
        QStringList manyLines = completerBlock(Weather, many);
        // A section behind the long block shows that reading goes on correctly after it.
        manyLines << "$VLX$ImageSize" << "888";
        QTest::newRow("10,000 entries with umlauts") << fileOf(manyLines) << QString() << QString() << many << 888;
    }

    void loadIsWholeOrNothing()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, newerLayoutAnswer);
        QFETCH(QString, box);
        QFETCH(QStringList, weather);
        QFETCH(int, imageSize);

        storeOwnSettings();
        // Keeps the raw bytes, so that a refused load is caught even if it rewrote the file with
        // equal values in another order.
        const QByteArray settingsBefore = SettingsFile().contents();
        const QStringList listsBefore = storedLists();
        // The formats are also held in memory, where a comparison of the settings file would not
        // see a change.
        const int formatBefore = companyOutputFormat2FieldIdx2();
        writeFile(path("in.sxf"), contents);

        VLXExchangeSettingsDialog dialog;
        ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok).answerFile(path("in.sxf"));
        // Queues the one answer that fits the row: a button by its text for the newer layout, OK
        // for an error box, and none where the load passes without a further box.
        if (!newerLayoutAnswer.isEmpty())
            dialogs.answerCustom(newerLayoutAnswer);
        else if (!box.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        const bool loaded = dialog.loadSettings(false);
        // Without this, values the load had set but not yet written could escape the comparison of
        // the file contents.
        QSettings().sync();
        QCOMPARE(loaded, !weather.isEmpty());
        QCOMPARE(dialogs.messageTexts(), (box.isEmpty() ? QStringList{Confirmation} : QStringList{Confirmation, box}));

        if (!loaded) {
            QCOMPARE(SettingsFile().contents(), settingsBefore);
            QCOMPARE(storedLists(), listsBefore);
            QCOMPARE(companyOutputFormat2FieldIdx2(), formatBefore);
            return;
        }
        const SettingsFile stored;
        QCOMPARE(stored.values(Weather), weather);
        // Reads the list once more through the program's own reader, with the empty field name
        // that stands for "simple".
        QCOMPARE(readCompleterList("Witterung Bewölkung", QString(), 0).values, weather);
        QCOMPARE(stored.value("foto/imagesize").toInt(), imageSize);
        // What the file did not bring stays.
        QCOMPARE(stored.values(List42), QStringList{"m²"});
    }

    // Export, import on a second computer's settings, export again: the two files are the same.
    void exportImportExportGivesTheSameFile()
    {
        storeExportedSettings();
        QVERIFY(writeSettingsExchangeFile(path("erste.sxf")));

        // The settings file lies in a folder of the organisation below the base folder. Two steps
        // up from base/organisation/file give the base, which is what setPath() needs to switch
        // back.
        const QString firstStore = QFileInfo(QFileInfo(QSettings().fileName()).path()).path();
        QTemporaryDir secondStore;
        // setPath() applies to QSettings objects made after the call. From here on load() and the
        // second export work on an empty store, as on another computer.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, secondStore.path());
        QVERIFY(QSettings().fileName().startsWith(secondStore.path()));
        ScriptedDialogs dialogs;
        const bool loaded = load(path("erste.sxf"), false, dialogs);
        const bool written = writeSettingsExchangeFile(path("zweite.sxf"));
        // Switched back before the results are checked, since a failing QVERIFY returns at once
        // and later tests would then use a folder that is deleted with secondStore.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, firstStore);
        QVERIFY(loaded);
        QVERIFY(written);
        QCOMPARE(dialogs.messageTexts(), QStringList{Confirmation});

        QFile first(path("erste.sxf"));
        QFile second(path("zweite.sxf"));
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        const QByteArray exported = first.readAll();
        QCOMPARE(second.readAll(), exported);
        // The empty company list has to appear as a token followed by an empty line, not be left
        // out.
        QVERIFY(exported.contains("$VLX$TOK_SelectedCompanies\n\n"));
        QVERIFY(exported.contains("Nebel über Gräben"));
    }

    // Settings that cannot be written are named in a box; the program goes on with what it held.
    void unwritableSettingsStayAsTheyWere()
    {
        storeOwnSettings();
        QSettings().sync();
        const QByteArray settingsBefore = SettingsFile().contents();
        writeFile(path("in.sxf"), fileOf(QStringList{"$VLX$ImageSize", "900"} + completerBlock(Weather, {"Sturm"})));
        // The folder is made unwritable, not just the file, since replacing a settings file needs
        // the right to create files beside it.
        const QString folder = QFileInfo(QSettings().fileName()).path();
        ScriptedDialogs dialogs;
        bool loaded = true;
        {
            // Just the load runs inside this block. The checks follow after it, and loaded is
            // declared outside so that it outlives the block.
            const tests::UnwritableFolder unwritable(folder, tests::UnwritableFolder::ReadOnly);
            // For root, file permissions do not stop writing, so the load would succeed and the
            // test would prove nothing.
            if (!unwritable.isEffective())
                QSKIP("running as root, and root's right to pass over file permissions cannot be given up here");
            loaded = load(path("in.sxf"), false, dialogs, 1);
        }
        QVERIFY(!loaded);
        QCOMPARE(dialogs.messageTexts().last(),
                 QStringLiteral("Fehler:Die Einstellungen konnten nicht gespeichert werden (%1).")
                         .arg(QDir::toNativeSeparators(QSettings().fileName()))
                     + NothingChanged);
        // QSettings answers from memory before it looks at the file. A 900 still waiting there
        // would show here and could be written at a later sync.
        QCOMPARE(QSettings().value("foto/imagesize").toInt(), 600);
        QCOMPARE(readCompleterList("Witterung Bewölkung", QString(), 0).values, (QStringList{"wolkig", "Regen"}));
        QCOMPARE(SettingsFile().contents(), settingsBefore);
    }

    // An empty file name stands for a cancelled file dialog; where confirm is false the dialog is
    // not reached at all. Cancelling brings no box, while a missing file brings one.
    void refusedOrMissingFileChangesNothing_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("boxes");

        QTest::newRow("question cancelled") << false << QString() << QStringList{};
        QTest::newRow("file dialog cancelled") << true << QString() << QStringList{};
        QTest::newRow("file missing")
            << true << "missing.sxf"
            << QStringList{"Fehler:Die Datei " + QDir::toNativeSeparators(m_dir.filePath("missing.sxf"))
                           + " konnte nicht geöffnet werden."};
    }

    void refusedOrMissingFileChangesNothing()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, file);
        QFETCH(QStringList, boxes);

        QSettings().setValue("foto/imagesize", 640);
        VLXExchangeSettingsDialog dialog;
        ScriptedDialogs dialogs;
        dialogs.answer(confirm ? QMessageBox::Ok : QMessageBox::Cancel);
        // No answer is queued for the file dialog after a cancelled confirmation, as that dialog
        // must not come up then.
        if (confirm)
            dialogs.answerFile(file.isEmpty() ? QString() : path(file));
        for (int i = 0; i < boxes.size(); ++i)
            dialogs.answer(QMessageBox::Ok);
        QVERIFY(!dialog.loadSettings(false));
        QCOMPARE(dialogs.messageTexts(), QStringList{Confirmation} + boxes);
        QCOMPARE(QSettings().value("foto/imagesize").toInt(), 640);
        // Message boxes and file dialogs keep their parent in different members of the record, so
        // the kind decides which one to read. Each must belong to the dialog under test.
        for (const RecordedDialog &call : dialogs.calls())
            QCOMPARE(call.kind == RecordedDialog::Message ? call.message.parent : call.file.parent, &dialog);
    }

    void loadedFormatsApplyAtOnce()
    {
        // The values run through format 1 and then format 2, each ending with its bracket setting:
        // "TRUE" for the first, "False" for the second. The spellings differ on purpose from
        // "true" and "false", as reading must not depend on case.
        writeFile(path("formats.sxf"), fileOf({"$VLX$TOK_CompanyFormatSettings", "empty", "company", "type", "false",
                                               "TRUE", "empty", "firstname", "company", "type", "0", "False"}));
        // Sets the bracket setting to the opposite of what the file brings, so that the check
        // below cannot pass on a value that was there before.
        setCompanyOutputFormat1Field3InBrackets(false);
        setCompanyOutputFormat2FieldIdx2(3);
        ScriptedDialogs dialogs;
        QVERIFY(load(path("formats.sxf"), false, dialogs));
        QVERIFY(companyOutputFormat1Field3InBrackets());
        QVERIFY(!companyOutputFormat2Field3InBrackets());
        QCOMPARE(companyOutputFormat2FieldIdx2(), companyOutputFieldIndex(QStringLiteral("firstname")));
        // The comparison above has a look-up on both sides and would also hold if both gave 0.
        QVERIFY(companyOutputFormat2FieldIdx2() != 0);
        // The value is stored in the spelling of the file, not turned into "true".
        QCOMPARE(SettingsFile().value("CompanyOutputFormats/format1Field3InBrackets").toString(),
                 QStringLiteral("TRUE"));

        // Made after the load, so its boxes show whether a new widget starts with the loaded
        // formats.
        const VLXProjectDataWidget projectData;
        QCOMPARE(projectData.findChild<QComboBox *>("cbxFormat2Field2")->currentIndex(),
                 companyOutputFieldIndex(QStringLiteral("firstname")));
        QVERIFY(projectData.findChild<QCheckBox *>("chbxFormat1Field3InBrackets")->isChecked());
    }

    void dialogLayout()
    {
        VLXExchangeSettingsDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Einstellungen speichern/laden"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QStringList radios;
        // The star marks the checked button. One string list thus covers the texts, their order
        // and the fact that saving is the choice at the start.
        for (const QRadioButton *radio : dialog.findChildren<QRadioButton *>())
            radios << radio->text() + (radio->isChecked() ? "*" : "");
        QCOMPARE(radios, (QStringList{"Einstellungen speichern*", "Einstellungen laden",
                                      "automatische Sicherung der Einstellungen wiederherstellen"}));
        for (const QPushButton *button : dialog.findChildren<QPushButton *>())
            QVERIFY2(!button->icon().isNull(), qPrintable(button->text()));
    }

    // OK closes the dialog only when the chosen action succeeded.
    void okClosesOnlyOnSuccess()
    {
        VLXExchangeSettingsDialog dialog;
        QPushButton *ok = nullptr;
        // Finds the button by its text; the last one that matches wins, and ok stays null if there
        // is none, which the next check catches.
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            ok = button->text() == "OK" ? button : ok;
        QVERIFY(ok);
        ScriptedDialogs dialogs;
        // Answers for three clicks: the first cancels the file dialog, the second names a file in
        // a folder that does not exist and confirms the error box, the third saves.
        dialogs.answerFile(QString()).answerFile(path("missing/x.sxf")).answer(QMessageBox::Ok);
        dialogs.answerFile(path("saved.sxf"));
        // QDialog uses 0 for rejected and 1 for accepted. A result of -1 that is still there after
        // a click means that the dialog was closed in neither way.
        dialog.setResult(-1);
        ok->click();
        ok->click();
        QCOMPARE(dialog.result(), -1);
        // One message for two clicks: the cancelled file dialog stays silent, and the missing
        // folder is reported with the system's text for ENOENT.
        QCOMPARE(dialogs.messageTexts(),
                 QStringList{QStringLiteral("Speicher-Fehler:Die Datei %1 konnte nicht gespeichert werden: %2")
                                 .arg(QDir::toNativeSeparators(path("missing/x.sxf")), SystemError::text(ENOENT))});
        QCOMPARE(dialogs.calls().at(0).file.caption, QStringLiteral("Einstellungen speichern"));
        QCOMPARE(dialogs.calls().at(0).file.kind, platform::ui::FileDialogKind::Save);
        ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(path("saved.sxf")));
        QCOMPARE(dialogs.messageTexts().size(), 1);

        VLXExchangeSettingsDialog restoring;
        // The last radio button is the one for restoring the automatic backup, in the order
        // dialogLayout() checks.
        restoring.findChildren<QRadioButton *>().last()->setChecked(true);
        restoring.setResult(-1);
        dialogs.clear();
        // Two answers and no file: init() has removed the backup folder, so after the confirmation
        // comes the box saying that there is no backup, not a file dialog.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        for (QPushButton *button : restoring.findChildren<QPushButton *>()) {
            if (button->text() == "OK")
                button->click();
        }
        QCOMPARE(dialogs.messageTexts(),
                 (QStringList{Confirmation, "Fehler:Es existieren keine gespeicherten Einstellungen."}));
        QCOMPARE(restoring.result(), -1);
    }

    // A file that cannot be written is named in one box with the reason; the old file stays.
    void unwritableFileIsReported_data()
    {
        tests::UnwritableFolder::addCauseRows();
    }

    void unwritableFileIsReported()
    {
        QFETCH(int, cause);
        // All rows share this folder. mkpath() accepts one that exists, and writeFile() puts the
        // old contents back for each row.
        const QString folder = path(QStringLiteral("ziel"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/einstellungen.sxf");
        writeFile(file, "alte Einstellungen\n");
        VLXExchangeSettingsDialog dialog;
        ScriptedDialogs dialogs;
        dialogs.answerFile(file).answer(QMessageBox::Ok);
        QString reason;
        {
            const tests::UnwritableFolder unwritable(folder, tests::UnwritableFolder::Cause(cause));
            if (!unwritable.isEffective())
                QSKIP("running as root, and root's right to pass over file permissions cannot be given up here");
            // The reason depends on the cause of the row, so it is taken from the object that made
            // the folder unwritable while that object still exists.
            reason = unwritable.reason();
            QVERIFY(!dialog.saveSettings());
        }
        QCOMPARE(dialogs.messageTexts(),
                 QStringList{QStringLiteral("Speicher-Fehler:Die Datei %1 konnte nicht gespeichert werden: %2")
                                 .arg(QDir::toNativeSeparators(file), reason)});
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(dialogs.last().message.parent, &dialog);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("alte Einstellungen\n"));
        // Hidden files are listed too, so a temporary file left beside the target by the failed
        // save would be found.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"einstellungen.sxf"});
    }

    // A new file gets the mode open(..., 0666) gives under the umask, as other programs' files do.
    void savedFileFollowsTheUmask_data()
    {
        tests::ProcessUmask::addUmaskRows();
    }

    void savedFileFollowsTheUmask()
    {
        QFETCH(int, umask);
        // The mask goes into the name as three octal digits, 18 becoming neu-022.sxf. Each row
        // thus creates a new file; one that exists already could keep its old mode.
        const QString file = path(QStringLiteral("neu-%1.sxf").arg(umask, 3, 8, QLatin1Char('0')));
        VLXExchangeSettingsDialog dialog;
        ScriptedDialogs dialogs;
        dialogs.answerFile(file);
        {
            // The mask holds for the whole process, so it is kept to the block around the save.
            const tests::ProcessUmask mask{mode_t(umask)};
            QVERIFY(dialog.saveSettings());
        }
        // With a mask of 022 the file must get 0666 & ~022, which is 0644: writable for the owner
        // and readable for the others.
        QCOMPARE(tests::ProcessUmask::permissionsOf(file), mode_t(0666 & ~umask));
    }

    // Every save of a project shifts the backups; the newest holds the settings of the last save.
    void savesKeepTwelveBackups()
    {
        ScriptedDialogs dialogs;
        VLXDocument document;
        QVERIFY(document.newDocument());
        for (int save = 1; save <= 13; ++save) {
            // Save n stores 600 + n, so the value in a backup tells which save it came from: 601
            // to 613.
            QSettings().setValue("foto/imagesize", 600 + save);
            // The first save names the file; an empty path afterwards saves to the same one again.
            QCOMPARE(document.saveDocument(save == 1 ? path("Haus.wl2") : QString()), 0);
        }
        QVERIFY(document.closeDocument());
        QStringList expected;
        // The numbers have two digits, so the order by name in entryList() is also the order by
        // number.
        for (int generation = 1; generation <= 12; ++generation)
            expected << QStringLiteral("WLG-Settings.%1.sxf").arg(generation, 2, 10, QLatin1Char('0'));
        QCOMPARE(QDir(backupFolder()).entryList(QDir::Files, QDir::Name), expected);

        // Overwrites the 613 left by the loop, so that the value checked next has to come from the
        // backup.
        QSettings().setValue("foto/imagesize", 0);
        QVERIFY(load(QDir(backupFolder()).filePath(expected.first()), true, dialogs));
        QCOMPARE(SettingsFile().value("foto/imagesize").toInt(), 613);
        QVERIFY(load(QDir(backupFolder()).filePath(expected.last()), true, dialogs));
        // After 13 saves the twelfth backup is that of save 2, hence 602. The backup of save 1
        // with 601 has dropped out.
        QCOMPARE(SettingsFile().value("foto/imagesize").toInt(), 602);
    }

    // A backup folder that cannot be made is reported; the project is saved all the same.
    void saveWithoutBackupFolder()
    {
        // The parent of the backup folder is removed and a plain file of the same name put in its
        // place, so that no folder can be made below it.
        const QString organisation = QFileInfo(backupFolder()).path();
        QVERIFY(QDir(organisation).removeRecursively());
        writeFile(organisation, "kein Ordner");
        ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDocument document;
        QVERIFY(document.newDocument());
        const int saved = document.saveDocument(path("Ohne.wl2"));
        // Removed before the result is checked, because the file would otherwise stand in the way
        // of the backup folder in later tests if a check returned early.
        QVERIFY(QFile::remove(organisation));
        QCOMPARE(saved, 0);
        QVERIFY(document.closeDocument());
        QCOMPARE(dialogs.messageTexts(),
                 QStringList{"Fehler:Ordner " + backupFolder()
                             + " \nzum Speichern der Einstellungen konnte nicht angelegt werden!"});
        // The message comes from saving a document without any dialog or main window around it, so
        // it has no parent.
        QCOMPARE(dialogs.calls().first().message.parent, nullptr);
    }
};

// The classes with Q_OBJECT are defined in this source file and not in a header, so the moc output
// has to be included here, after their definitions; without it their meta-objects are missing at
// link time.
WL_TEST_MAIN(TestVLXExchangeSettingsDialog)
#include "tst_vlxexchangesettingsdialog.moc"
