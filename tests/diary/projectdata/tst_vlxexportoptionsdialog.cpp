/*
 * Drives the company list dialog in export and import mode, and the Pocket PC export, against a
 * real project file, and checks files, message boxes, stored settings and database rows. One
 * template project is built at the start, and each data row works on a fresh copy of it, opened as
 * a document. File choices and message boxes are answered from a script queued before the OK
 * click, so the queue has to follow the order in which the dialogs appear. Import results are read
 * back from the project file after a save, not from the models.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/projectdata/delimitedtext.h"
#include "diary/projectdata/exportcompanylistpocketpc.h"
#include "diary/projectdata/vlxexportoptionsdialog.h"
#include "platform/system/systemerror.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/platform/files/processumask.h"
#include "tests/platform/files/unwritablefolder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>

#include <cerrno>
#include <memory>

using platform::system::SystemError;

namespace {

// The setting holds "lists,separator,field,field...": a bit mask of the checked lists (1 for the
// first, 2 for the second, 3 for both), the character code of the separator and the field keys in
// column order. So "2,124,email" means list 2, a bar and one column. Export and import read the
// same setting.
const QString SettingKey = QStringLiteral("exportoptions_companylist");
const QString ExportDone = QStringLiteral("Export wurde erfolgreich abgeschlossen!");
const QString ImportDone = QStringLiteral("Import wurde erfolgreich abgeschlossen!");
const QString ImportFailed = QStringLiteral("Fehler bei import!\nDie Datei konnte nicht richtig verarbeitet werden");
const QString NoList = QStringLiteral("Bitte wählen Sie mindestens eine Liste für den Import aus.");
const QString ListNumberMissing = QStringLiteral(
    "Wenn sowohl die Liste der \"Am Bau beteiligten Personen\" als auch die der  \"Gewerke / Baufirmen\" "
    "importiert werden sollen, muss die erste Spalte der einzulesenden Datei vor jedem Datensatz eine Ziffer zur "
    "Zuordnung (eine 1 oder eine 2) enthalten. Alternativ können Sie zunächst die eine, danach die andere Liste "
    "importieren.");

// The persons and firms of the fixture as "type|company|lastname", in id order.
const QStringList List1 = {"Bauherr||Bauer", "Bauleitung||", "Architekt||"};
// The semicolon in "Müller; Söhne" is there on purpose: an export separated by semicolons has to
// quote the value, one separated by tabs must not.
const QStringList List2 = {"Rohbau|Müller; Söhne|Müller", "Elektro|Strom AG|Volt"};

QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Unlike undecodable(), the result already carries the box title before the colon, so it is
// compared with messageTexts() without prefixed(). Both values go into one arg() call, which keeps
// a percent sign in the path from being taken for a placeholder.
QString saveFailedBox(const QString &path, const QString &reason)
{
    return QStringLiteral("Speicher-Fehler:Die Datei %1 konnte nicht gespeichert werden: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The text names the line (%2) before the file (%1), while arg() fills the lowest number first;
// the path must therefore be passed before the line. Lines count from 1, and the title is added by
// prefixed().
QString undecodable(const QString &path, int line)
{
    return QStringLiteral("Fehler bei import!\nDie Zeichen in Zeile %2 der Datei %1 lassen sich weder als UTF-8 oder "
                          "UTF-16 noch als Windows-1252 lesen.\nEs wurde nichts importiert.")
        .arg(QDir::toNativeSeparators(path))
        .arg(line);
}

QByteArray windows1252(const QString &text)
{
    return QTextCodec::codecForName("windows-1252")->fromUnicode(text);
}

// The text as UTF-16 with its byte-order mark, high byte first when bigEndian.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    // The loop runs over UTF-16 code units, not characters, so a character beyond U+FFFF is
    // written as its two surrogates, four bytes in all, each unit in the chosen byte order.
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xff);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

// Gives texts the "title:text" form in which messageTexts() reports a box, one entry for each box
// expected.
QStringList prefixed(const QString &title, const QStringList &texts)
{
    QStringList result;
    for (const QString &text : texts)
        result << title + QLatin1Char(':') + text;
    return result;
}

} // namespace

// QtTest runs each private slot as a test, once for each row its "_data" partner adds, and calls
// init() and cleanup() around every row. Rows therefore share no document and no stored choice,
// but they do share m_dir, so a test that needs a file to be absent has to remove it first.
class TestVLXExportoptionsDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the project that initTestCase() builds once; the tests only ever open copies of it.
    QString m_template;
    QString m_file;
    // Numbers the project copies, "Haus1.wl2", "Haus2.wl2" and so on, since QFile::copy() does not
    // overwrite and would fail on a name already used.
    int m_runs = 0;
    std::unique_ptr<VLXDocument> m_document;

    // The rows of a category in the project file; the document holds its working copy locked.
    QStringList storedList(int category) const
    {
        ProjectFileReader reader(m_file);
        QStringList rows;
        for (const QVariant &row :
             reader.column(QStringLiteral("SELECT type || '|' || company || '|' || lastname FROM company "
                                          "WHERE category = %1 ORDER BY id")
                               .arg(category)))
            rows << row.toString();
        return rows;
    }

    // Returns a null string when the file can't be opened or is written short, so callers have to
    // check the path before using it. The name may contain a subfolder, which must already exist.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // The "<missing>" marker tells a file that isn't there from one that is empty; the Pocket PC
    // rows expect it where no file may be written.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Every field of the companies of both lists, in list and row order, as "list.row key=value".
    static QStringList companyFields(VLXDocument &document, const QStringList &keys)
    {
        QStringList fields;
        const QList<VLXSqlTableModel *> lists = {document.modelCompany1(), document.modelCompany2()};
        for (int list = 0; list < lists.size(); ++list) {
            // Rows are numbered by their place among the exported rows, not by their model row, so
            // two documents compare equal when the same companies come in the same order, wherever
            // the models keep them.
            const QList<int> rows = exportedCompanyRows(lists.at(list));
            for (int row = 0; row < rows.size(); ++row) {
                // The value is joined with + after the last arg(), so a percent sign in it is
                // never read as a placeholder.
                for (const QString &key : keys)
                    fields << QStringLiteral("%1.%2 %3=").arg(list + 1).arg(row).arg(key)
                                  + lists.at(list)->value(rows.at(row), key).toString();
            }
        }
        return fields;
    }

    // Takes the same bit mask as the first number of the setting: 1 checks list 1 only, 2 list 2
    // only, 3 both and 0 neither.
    static void setChecked(VLXExportoptionsDialog &dialog, int categories)
    {
        dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxCat1"))->setChecked(categories & 1);
        dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxCat2"))->setChecked(categories & 2);
    }

    static void clickOk(VLXExportoptionsDialog &dialog)
    {
        dialog.findChild<QPushButton *>(QStringLiteral("ok"))->click();
    }

private slots:
    // Builds the template: a new project starts with the three persons of List1, of which the
    // first gets a last name, and the firms are inserted as raw rows. Rows with category -1 and -2
    // are frozen copies of the two lists, which exports must leave out and imports must not touch.
    void initTestCase()
    {
        setUpDiaryApplication();
        m_template = m_dir.filePath(QStringLiteral("Vorlage.wl2"));
        VLXDocument maker;
        QVERIFY(maker.newDocument());
        QVERIFY(maker.modelCompany1()->setValue(0, QStringLiteral("lastname"), QStringLiteral("Bauer")));
        // The edit is written to the database before rows are inserted past the model, and all of
        // it has to be there before the save that makes the template.
        QVERIFY(maker.modelCompany1()->submitAllLogged());
        const QString empty = QStringLiteral("");
        projectfixture::insertRows(
            &maker, QStringLiteral("company"),
            {"id", "category", "type", "firstname", "lastname", "company", "street", "plz", "city", "telephone",
             "telefax", "mobile", "email"},
            {{4, -1, "Bauherr", empty, "Alt", "Alt GmbH", empty, empty, empty, empty, empty, empty, empty},
             {5, 2, "Rohbau", empty, "Müller", "Müller; Söhne", empty, empty, empty, empty, empty, empty, empty},
             {6, 2, "Elektro", empty, "Volt", "Strom AG", empty, empty, empty, empty, empty, empty, "v@strom.de"},
             {7, -2, "Dach", empty, "Alt", "Dach KG", empty, empty, empty, empty, empty, empty, empty}});
        QCOMPARE(maker.saveDocument(m_template), 0);
        QVERIFY(maker.closeDocument());
    }

    void init()
    {
        // A click on OK stores the dialog's choice, so without this the previous row's choice
        // would greet the next one, and the "fresh" row would not see the defaults.
        QSettings().remove(SettingKey);
        m_file = m_dir.filePath(QStringLiteral("Haus%1.wl2").arg(++m_runs));
        QVERIFY(QFile::copy(m_template, m_file));
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(m_file));
        // Checks the starting point of every row; an unexpected list here points to the fixture
        // and not to the dialog under test.
        QCOMPARE(storedList(1), List1);
        QCOMPARE(storedList(2), List2);
        // A global flag that outlives the document. The import test expects it to be set exactly
        // when an import succeeds, so it has to start out false.
        documentModified = false;
    }

    void cleanup()
    {
        // The document is closed before it is destroyed. The round trip test has already closed it
        // by then, so this call also has to cope with a closed document.
        m_document->closeDocument();
        m_document.reset();
    }

    void openingShowsTheStoredChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("list1");
        QTest::addColumn<bool>("list2");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("storedByOk");

        // A null string means that no setting is written at all, so this row shows the defaults:
        // both lists, a semicolon and four fields. The click on OK then stores them in full as
        // "3,59,type,company,lastname,telephone".
        QTest::newRow("fresh") << QString() << true << true << ";"
                               << QStringList{"Typ", "Firma", "Nachname", "Telefon"}
                               << QStringList{"Vorname", "Straße", "Postleitzahl", "Stadt", "Fax", "Handy", "Email"}
                               << "3,59,type,company,lastname,telephone";
        // Code 9 is shown as the word "tab" in the separator box, while the other separators
        // appear as themselves. Fields that are not selected stay in their fixed order on the
        // available side.
        QTest::newRow("list 1, tab") << "1,9,company,email" << true << false << "tab"
                                     << QStringList{"Firma", "Email"}
                                     << QStringList{"Typ", "Vorname", "Nachname", "Straße", "Postleitzahl", "Stadt",
                                                    "Telefon", "Fax", "Handy"}
                                     << "1,9,company,email";
        QTest::newRow("list 2, bar") << "2,124,email" << false << true << "|" << QStringList{"Email"}
                                     << QStringList{"Typ", "Vorname", "Nachname", "Firma", "Straße", "Postleitzahl",
                                                    "Stadt", "Telefon", "Fax", "Handy"}
                                     << "2,124,email";
        // The comma after 59 is part of the format even with no field selected, and it has to be
        // there again when the choice is stored.
        QTest::newRow("no field") << "2,59," << false << true << ";" << QStringList()
                                  << QStringList{"Typ", "Vorname", "Nachname", "Firma", "Straße", "Postleitzahl",
                                                 "Stadt", "Telefon", "Fax", "Handy", "Email"}
                                  << "2,59,";
    }

    void openingShowsTheStoredChoice()
    {
        QFETCH(QString, stored);
        QFETCH(bool, list1);
        QFETCH(bool, list2);
        QFETCH(QString, separator);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, available);
        QFETCH(QString, storedByOk);

        if (!stored.isNull())
            QSettings().setValue(SettingKey, stored);
        // The second argument picks the mode: 0 exports, 1 imports. Title and button text follow
        // from it.
        VLXExportoptionsDialog dialog(m_document.get(), 0, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Firmenliste export"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("ok"))->text(), QStringLiteral("Export"));
        QCOMPARE(dialog.size(), QSize(460, 420));
        QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxCat1"))->isChecked(), list1);
        QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxCat2"))->isChecked(), list2);
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("comboBoxSeperator"))->currentText(), separator);
        QCOMPARE(items(dialog.findChild<QListWidget *>(QStringLiteral("listWidgetSelected"))), selected);
        QCOMPARE(items(dialog.findChild<QListWidget *>(QStringLiteral("listWidgetAvail"))), available);

        // A cancelled file choice leaves the dialog open with the choice stored.
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(QString());
        clickOk(dialog);
        QCOMPARE(QSettings().value(SettingKey).toString(), storedByOk);
        // Rejected is also the result of a dialog that was never finished, so this shows that the
        // cancelled file choice did not accept the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialogs.messageTexts(), QStringList());
    }

    // Starts from the default choice, as init() has removed the setting. It follows one field
    // through add, up and down, and checks that moves past either end change nothing.
    void choosingFieldsMovesRows()
    {
        VLXExportoptionsDialog dialog(m_document.get(), 1, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Firmenliste Importieren"));
        auto *avail = dialog.findChild<QListWidget *>(QStringLiteral("listWidgetAvail"));
        auto *selected = dialog.findChild<QListWidget *>(QStringLiteral("listWidgetSelected"));
        auto click = [&](const char *name) { dialog.findChild<QPushButton *>(QLatin1String(name))->click(); };

        // Row 6 is Email because the defaults leave Vorname, Straße, Postleitzahl, Stadt, Fax,
        // Handy and Email available. An added field goes to the end of the selection and becomes
        // the current row, which is why the two clicks on "up" move it from row 4 to row 2.
        avail->setCurrentRow(6); // Email
        click("add");
        QCOMPARE(items(selected), (QStringList{"Typ", "Firma", "Nachname", "Telefon", "Email"}));
        QCOMPARE(selected->currentItem()->text(), QStringLiteral("Email"));
        click("up");
        click("up");
        QCOMPARE(items(selected), (QStringList{"Typ", "Firma", "Email", "Nachname", "Telefon"}));
        selected->setCurrentRow(0);
        click("up"); // the first row stays
        click("substract");
        QCOMPARE(items(selected), (QStringList{"Firma", "Email", "Nachname", "Telefon"}));
        // A field taken out is appended to the available list and does not return to its old
        // place.
        QCOMPARE(items(avail).last(), QStringLiteral("Typ"));
        selected->setCurrentRow(3);
        click("down"); // the last row stays
        QCOMPARE(items(selected).last(), QStringLiteral("Telefon"));
    }

    void exportWritesTheChosenColumns_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("categories");
        QTest::addColumn<QString>("expected");

        // With both lists, each line begins with the number of its list, 1 or 2, which is what an
        // import of both lists needs to sort the records. An export of one list has no such
        // column. Empty values still keep their separator, as in "1;Bauherr;".
        QTest::newRow("both lists") << "3,59,type,company" << 3
                                    << "1;Bauherr;\n1;Bauleitung;\n1;Architekt;\n"
                                       "2;Rohbau;\"Müller; Söhne\"\n2;Elektro;Strom AG\n";
        QTest::newRow("list 1, bar") << "1,124,lastname,type" << 1 << "Bauer|Bauherr\n|Bauleitung\n|Architekt\n";
        // With a tab as separator the semicolon needs no quotes, and the empty email of the first
        // firm leaves its line ending in a tab.
        QTest::newRow("list 2, tab") << "2,9,company,email" << 2 << "Müller; Söhne\t\nStrom AG\tv@strom.de\n";
        // With no list checked the export still succeeds and leaves an empty file.
        QTest::newRow("no list") << "3,59,type" << 0 << "";
    }

    void exportWritesTheChosenColumns()
    {
        QFETCH(QString, stored);
        QFETCH(int, categories);
        QFETCH(QString, expected);

        QSettings().setValue(SettingKey, stored);
        const QString path = m_dir.filePath(QStringLiteral("firmen.csv"));
        // An older file already lies at the path. The "no list" row expects no bytes at all, so it
        // fails if any of the old content survives the export.
        QVERIFY(writeFile(QStringLiteral("firmen.csv"), "old content that is longer\n") == path);
        VLXExportoptionsDialog dialog(m_document.get(), 0, nullptr);
        setChecked(dialog, categories);
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(path).answer(QMessageBox::Ok);
        clickOk(dialog);

        QCOMPARE(readFile(path), expected.toUtf8());
        // The first call is the file choice, and the message box comes after it.
        QCOMPARE(dialogs.calls().first().file.caption, QStringLiteral("Firmenliste exportieren"));
        QCOMPARE(dialogs.calls().first().file.filter, QStringLiteral("Export-Dateien (*.txt *.csv)"));
        QCOMPARE(dialogs.messageTexts(), prefixed("Export", {ExportDone}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

    }

    void importTakesTheWholeFileOrNothing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("categories");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("list1");
        QTest::addColumn<QStringList>("list2");

        const QStringList failed = prefixed("Import", {ImportFailed});
        // In list 1 a record replaces the row that has its type: "Bauleitung" fills the second
        // row, while "Statik" matches none and is appended. The empty line is skipped, and the
        // fourth value "x" is dropped because only three fields are chosen.
        QTest::newRow("update and append")
            << "1,59,type,company,lastname" << 1 << QByteArray("Bauleitung;Bau GmbH;Meier\n\nStatik;Ing AG;Kurz;x\n")
            << prefixed("Import", {ImportDone})
            << QStringList{"Bauherr||Bauer", "Bauleitung|Bau GmbH|Meier", "Architekt||", "Statik|Ing AG|Kurz"}
            << List2;
        // Without a type column there is nothing to match, so the record is appended. All 300
        // characters of the value have to arrive.
        QTest::newRow("long value whole") << "1,59,company" << 1 << QByteArray(300, 'x') + "\r\n"
                                          << prefixed("Import", {ImportDone})
                                          << List1 + QStringList{"|" + QString(300, 'x') + "|"} << List2;
        // The leading number sends each record to its list, in whatever order the lines come. The
        // Bauherr row keeps its last name "Bauer", because an update changes only the chosen
        // columns.
        QTest::newRow("both lists") << "3,59,type,company" << 3
                                    << QByteArray("2;Dach;Dach KG\n1;Bauherr;\"Stadt; Amt\"\n")
                                    << prefixed("Import", {ImportDone})
                                    << QStringList{"Bauherr|Stadt; Amt|Bauer", "Bauleitung||", "Architekt||"}
                                    << List2 + QStringList{"Dach|Dach KG|"};
        QTest::newRow("umlauts") << "2,124,company,type" << 2 << QString("Bäcker|Öfen\n").toUtf8()
                                 << prefixed("Import", {ImportDone}) << List1
                                 << List2 + QStringList{"Öfen|Bäcker|"};
        // The umlauts and the euro sign are single bytes here that don't form valid UTF-8, so the
        // reader has to fall back to Windows-1252. Doubled quotes inside a quoted value stand for
        // one quote.
        QTest::newRow("windows-1252, CR LF, empty lines")
            << "2,59,type,company,lastname" << 2
            << windows1252("Bäcker;Müller & Söhne;Öztürk\r\n\r\n\r\nStraßenbau;\"Wasser \"\"Blau\"\" KG\";Weiß €\r\n")
            << prefixed("Import", {ImportDone}) << List1
            << List2 + QStringList{"Bäcker|Müller & Söhne|Öztürk", "Straßenbau|Wasser \"Blau\" KG|Weiß €"};
        // The three mark bytes must not end up in the first value, which has to be "Bäcker"
        // without anything in front.
        QTest::newRow("utf-8 with its mark")
            << "2,124,company,type" << 2 << QByteArray("\xEF\xBB\xBF") + QString("Bäcker|Öfen\n").toUtf8()
            << prefixed("Import", {ImportDone}) << List1 << List2 + QStringList{"Öfen|Bäcker|"};
        // Windows-1252 has no Greek letters, and the last character needs a surrogate pair, so the
        // expected rows come out only if the text is really read as UTF-16, in either byte order.
        const QString greek = QStringLiteral("Ελληνικά;\"Σ; \"\"Δ\"\"\";Ωμέγα 🏗\r\n");
        const QStringList greekList = List2 + QStringList{"Ελληνικά|Σ; \"Δ\"|Ωμέγα 🏗"};
        QTest::newRow("utf-16, low byte first") << "2,59,type,company,lastname" << 2 << utf16(greek, false)
                                                << prefixed("Import", {ImportDone}) << List1 << greekList;
        QTest::newRow("utf-16, high byte first") << "2,59,type,company,lastname" << 2 << utf16(greek, true)
                                                 << prefixed("Import", {ImportDone}) << List1 << greekList;
        // A line break inside quotes belongs to the value and does not end the record. The
        // telephone number is imported too but not compared, since storedList() reads only type,
        // company and last name.
        QTest::newRow("quoted separator, quotes and line break")
            << "2,59,company,lastname,telephone" << 2
            << QByteArray("\"Dach; \"\"Ziegel\"\" & Co\";\"Kuehn\nsen.\";0711\n")
            << prefixed("Import", {ImportDone}) << List1
            << List2 + QStringList{"|Dach; \"Ziegel\" & Co|Kuehn\nsen."};
        // Two files joined: each line is read in the encoding it is whole in.
        QTest::newRow("utf-8 and windows-1252 lines")
            << "2,59,type,company" << 2
            << QString("Bäcker;Müller\r\n").toUtf8() + windows1252("Straßenbau;Weiß €\r\n")
                   + QString("Öfen;Öztürk\n").toUtf8()
            << prefixed("Import", {ImportDone}) << List1
            << List2 + QStringList{"Bäcker|Müller|", "Straßenbau|Weiß €|", "Öfen|Öztürk|"};
        // A file the import cannot read is refused whole, with one box naming the first line it cannot read.
        const auto refused = [this](int line) {
            return prefixed("Import", {undecodable(m_dir.filePath(QStringLiteral("firmen.txt")), line)});
        };
        QTest::newRow("utf-16 with half a character")
            << "2,59,type" << 2 << utf16("Dach\n", false) + QByteArray("\x00\xD8\n\x00", 4) << refused(2) << List1
            << List2;
        QTest::newRow("utf-16 with an odd byte") << "2,59,type" << 2 << utf16("Dach\nDach\n", true) + "D"
                                                 << refused(3) << List1 << List2;
        QTest::newRow("utf-16 without its mark") << "2,59,type" << 2 << utf16("Dach\n", false).mid(2)
                                                 << refused(1) << List1 << List2;
        QTest::newRow("byte windows-1252 has no character for")
            << "2,59,type" << 2 << windows1252("Bäcker\n") + "B\x81r\n" << refused(2) << List1 << List2;
        QTest::newRow("utf-8 line beside one neither reads")
            << "2,59,type" << 2 << QString("Bäcker\nÖfen\n").toUtf8() + "\x81\xC3\n" << refused(3) << List1
            << List2;
        // The first line has a valid number but "x" is none, so nothing is imported. Two boxes
        // follow each other: the explanation of the number column, then the general failure.
        QTest::newRow("no list number") << "3,59,type" << 3 << QByteArray("1;Statik\nx;Foo\n")
                                        << prefixed("Import", {ListNumberMissing, ImportFailed}) << List1 << List2;
        // The quote opened on the third line is never closed. By then one record would have been
        // appended and the Bauherr row changed, so the unchanged lists show that the import is not
        // applied line by line.
        QTest::newRow("bad quote after good lines")
            << "1,59,type,company" << 1 << QByteArray("Statik;Ing AG\nBauherr;Neu\n\"offen;x\n")
            << failed << List1 << List2;
        // This row and the next two begin with good lines and then go past a limit, so a partial
        // import would show up as extra firms in list 2.
        QTest::newRow("20 fields") << "2,59,type" << 2 << QByteArray("Dach\n") + QByteArray("a;").repeated(20)
                                   << failed << List1 << List2;
        QTest::newRow("long line") << "2,59,type" << 2 << QByteArray("Dach\n") + QByteArray(10001, 'y')
                                   << failed << List1 << List2;
        QByteArray lines1000 = QByteArray("T\n").repeated(1000);
        // The empty lines don't count. There are 1000 records before them and one after, and that
        // last one is too many, as importOfAThousandLinesSucceeds() shows that 1000 are accepted.
        QTest::newRow("1001 lines") << "2,59,type" << 2 << lines1000 + "\n\nT\n" << failed << List1 << List2;
        // The box comes before any file choice, which is why the test queues no file answer when
        // no list is checked.
        QTest::newRow("no list checked")
            << "1,59,type" << 0 << QByteArray("T\n") << prefixed("Import", {NoList}) << List1 << List2;
    }

    void importTakesTheWholeFileOrNothing()
    {
        QFETCH(QString, stored);
        QFETCH(int, categories);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, list1);
        QFETCH(QStringList, list2);

        QSettings().setValue(SettingKey, stored);
        const QString path = writeFile(QStringLiteral("firmen.txt"), content);
        QVERIFY(!path.isEmpty());
        // The last box decides: the dialog may be accepted and the document marked as modified
        // only if it reports success.
        const bool succeeds = messages.last().endsWith(ImportDone);
        VLXExportoptionsDialog dialog(m_document.get(), 1, nullptr);
        setChecked(dialog, categories);
        tests::ScriptedDialogs dialogs;
        if (categories != 0)
            dialogs.answerFile(path);
        // One Ok is queued for each expected box; the check for pending answers below then fails
        // if a box did not appear.
        for (int box = 0; box < messages.size(); ++box)
            dialogs.answer(QMessageBox::Ok);
        clickOk(dialog);

        QCOMPARE(dialogs.pendingAnswers(), 0);
        QCOMPARE(dialogs.messageTexts(), messages);
        if (categories != 0) {
            QCOMPARE(dialogs.calls().first().file.caption, QStringLiteral("Firmenliste Importieren"));
            QCOMPARE(dialogs.calls().first().file.filter, QStringLiteral("csv dateien (*.txt *.csv)"));
        }
        QCOMPARE(dialog.result(), int(succeeds ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(documentModified, succeeds);
        QVERIFY(!m_document->modelCompany1()->isDirty());
        QVERIFY(!m_document->modelCompany2()->isDirty());
        // Saving brings the document's state into the project file, which is where storedList()
        // looks. After a refused import it also shows that nothing was left behind in the working
        // copy, so the save is done in both cases.
        QCOMPARE(m_document->saveDocument(QString()), 0);
        QCOMPARE(storedList(1), list1);
        QCOMPARE(storedList(2), list2);
        // The frozen copies are left alone.
        QCOMPARE(storedList(-1), QStringList{"Bauherr|Alt GmbH|Alt"});
        QCOMPARE(storedList(-2), QStringList{"Dach|Dach KG|Alt"});
    }

    void importOfAThousandLinesSucceeds()
    {
        QSettings().setValue(SettingKey, QStringLiteral("2,59,type"));
        // Each record is followed by an empty line, 2000 lines in all, so the limit of 1000
        // applies to records and not to lines.
        const QString path = writeFile(QStringLiteral("firmen.txt"), QByteArray("T\n\n").repeated(1000));
        VLXExportoptionsDialog dialog(m_document.get(), 1, nullptr);
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(path).answer(QMessageBox::Ok);
        setChecked(dialog, 2);
        clickOk(dialog);
        QCOMPARE(dialogs.messageTexts(), prefixed("Import", {ImportDone}));
        QCOMPARE(m_document->saveDocument(QString()), 0);
        QCOMPARE(storedList(2).size(), List2.size() + 1000);
    }

    // Exported with every field and read into a new project, every company comes back as it was.
    void exportThenImportGivesEveryCompanyBack_data()
    {
        QTest::addColumn<int>("separator");
        QTest::newRow(";") << 59;
        QTest::newRow("tab") << 9;
        QTest::newRow("|") << 124;
    }

    void exportThenImportGivesEveryCompanyBack()
    {
        QFETCH(int, separator);
        const QStringList keys = {"type", "firstname", "lastname", "company", "street", "plz",
                                  "city", "telephone", "telefax", "mobile", "email"};
        // Values that tend to break a text format: all three separators, quotes, both kinds of
        // line break, outer spaces, an empty value, and beginnings a spreadsheet takes for a
        // formula. Those starting with an apostrophe have to come back unchanged as well, whatever
        // the export does to defuse the formulas.
        const QStringList names = {"Dach; \"Ziegel\" & Co", "Wasser \"Blau\" KG", "Glas|Bau", "Tab\tKante",
                                   "Zeile 1\nZeile 2", "Zeile 1\r\nZeile 2", "Müller & Söhne, Öfen, Übel",
                                   "Straße", "Ελληνικά Κατασκευές", QString("Ä;\"|\tß").repeated(50), "", "\"",
                                   "\"\"", ";", " Leerzeichen ", "Kran 🏗 € 5,–", "=HYPERLINK(\"http://x.example\")",
                                   "+49 30 1234567", "-5", "@SUMME(A1)", "\t=1", "\r=1", "'=1", "'", "'s Bau"};
        // Six characters repeated 50 times; any other size would mean that the compiler did not
        // read the umlauts in the literal as single characters.
        QCOMPARE(names.at(9).size(), 300);
        VLXSqlTableModel *list1 = m_document->modelCompany1();
        VLXSqlTableModel *list2 = m_document->modelCompany2();
        const QList<int> persons = exportedCompanyRows(list1);
        const QList<int> firms = exportedCompanyRows(list2);
        QCOMPARE(persons.size(), 3);
        QCOMPARE(firms.size(), 2);
        for (int company = 0; company < names.size(); ++company) {
            // The rows the fixture already has, three persons and two firms, are filled first, and
            // the remaining companies are appended.
            const int person = company < 3 ? persons.at(company) : m_document->appendCompany1(QString());
            const int firm = company < 2 ? firms.at(company) : m_document->appendCompany2();
            QVERIFY(person >= 0 && firm >= 0);
            for (int field = 0; field < keys.size(); ++field) {
                // Shifting the index by the field puts every value into every firm column over the
                // course of all the companies. Company 24 with field 2, for example, takes 26 % 25
                // = 1, the second name.
                const QString &name = names.at((company + field) % names.size());
                // The persons' types say which of the three first rows an imported record replaces.
                if (company >= 3 || field > 0)
                    QVERIFY(list1->setValue(person, keys.at(field), name));
                QVERIFY(list2->setValue(firm, keys.at(field), name));
            }
        }
        QVERIFY(list1->submitAllLogged());
        QVERIFY(list2->submitAllLogged());
        // The values are collected now because the document is closed before the import. The count
        // that follows, 2 lists of 25 companies with 11 fields each, or 550, proves that no
        // appended row is missing from the export.
        const QStringList exported = companyFields(*m_document, keys);
        QCOMPARE(exported.size(), 2 * names.size() * keys.size());

        const QString setting = QStringLiteral("3,%1,").arg(separator) + keys.join(QLatin1Char(','));
        const QString path = m_dir.filePath(QStringLiteral("alle.csv"));
        QSettings().setValue(SettingKey, setting);
        tests::ScriptedDialogs dialogs;
        // One script serves both dialogs, in this order: export file, export box, import file,
        // import box. The lists need no setChecked(), as the stored 3 checks both.
        dialogs.answerFile(path).answer(QMessageBox::Ok).answerFile(path).answer(QMessageBox::Ok);
        {
            VLXExportoptionsDialog dialog(m_document.get(), 0, nullptr);
            clickOk(dialog);
        }
        QVERIFY(m_document->closeDocument());
        // No cell of the file is one that a spreadsheet would run as a formula.
        DelimitedText cells(QString::fromUtf8(readFile(path)), QChar(separator));
        QStringList fields;
        while (cells.next(&fields) == DelimitedText::Record) {
            for (const QString &field : qAsConst(fields))
                QVERIFY2(!field.contains(QRegularExpression(QStringLiteral("^[=+\\-@\t\r]"))), qPrintable(field));
        }

        VLXDocument imported;
        QVERIFY(imported.newDocument());
        {
            VLXExportoptionsDialog dialog(&imported, 1, nullptr);
            clickOk(dialog);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(dialogs.messageTexts(), prefixed("Export", {ExportDone}) + prefixed("Import", {ImportDone}));
        // For this to hold, the first three persons must land in the three rows a new project
        // starts with, matched by their types, and all others must be appended in file order.
        QCOMPARE(companyFields(imported, keys), exported);
        QVERIFY(imported.closeDocument());
    }

    void pocketPcExportWritesFiveLinesPerCompany_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("expected");

        // Five lines per company, each ended by CR LF: type, company, last name, list number and
        // an empty line. Empty values keep their line, and both lists are written, persons first.
        QTest::newRow("written") << "firmen.wlm" << true
                                 << QString("Bauherr\r\n\r\nBauer\r\n1\r\n\r\n"
                                            "Bauleitung\r\n\r\n\r\n1\r\n\r\n"
                                            "Architekt\r\n\r\n\r\n1\r\n\r\n"
                                            "Rohbau\r\nMüller; Söhne\r\nMüller\r\n2\r\n\r\n"
                                            "Elektro\r\nStrom AG\r\nVolt\r\n2\r\n\r\n")
                                        .toUtf8();
        QTest::newRow("cancelled") << "" << false << QByteArray("<missing>");
        QTest::newRow("folder missing") << "fehlt/firmen.wlm" << false << QByteArray("<missing>");
    }

    void pocketPcExportWritesFiveLinesPerCompany()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        QFETCH(QByteArray, expected);

        const QString path = answer.isEmpty() ? QString() : m_dir.filePath(answer);
        // The rows share m_dir, so the file written by the first row would otherwise still be
        // there when the later rows expect it to be missing.
        QFile::remove(m_dir.filePath(QStringLiteral("firmen.wlm")));
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(path);
        // A cancelled choice ends the export without a box, while a chosen path leads to exactly
        // one, reporting either success or failure.
        if (!path.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        QCOMPARE(exportCompanyListPocketPC(nullptr, m_document.get()), written);
        QCOMPARE(dialogs.calls().first().file.caption, QStringLiteral("Firmenliste nach Pocket PC exportieren"));
        QCOMPARE(dialogs.calls().first().file.filter, QStringLiteral("Export-Dateien (*.wlm)"));
        const QStringList boxes = written        ? prefixed("Export", {ExportDone})
                                  : path.isEmpty() ? QStringList()
                                                   : QStringList{saveFailedBox(path, SystemError::text(ENOENT))};
        QCOMPARE(dialogs.messageTexts(), boxes);
        QCOMPARE(readFile(m_dir.filePath(QStringLiteral("firmen.wlm"))), expected);
    }

    // A file that cannot be written is named in one box with the reason, by the text export and by the Pocket PC
    // export; the old file stays, no success is claimed and the dialog stays open.
    void unwritableExportIsReported_data()
    {
        QTest::addColumn<bool>("pocketPc");
        QTest::addColumn<int>("cause");
        // The cause travels as an int and is cast back in the test, which spares the enumeration a
        // meta-type declaration.
        QTest::newRow("text, disk full") << false << int(tests::UnwritableFolder::DiskFull);
        QTest::newRow("text, read-only folder") << false << int(tests::UnwritableFolder::ReadOnly);
        QTest::newRow("pocket pc, disk full") << true << int(tests::UnwritableFolder::DiskFull);
        QTest::newRow("pocket pc, read-only folder") << true << int(tests::UnwritableFolder::ReadOnly);
    }

    void unwritableExportIsReported()
    {
        QFETCH(bool, pocketPc);
        QFETCH(int, cause);
        const QString name = pocketPc ? QStringLiteral("firmen.wlm") : QStringLiteral("firmen.csv");
        const QString folder = m_dir.filePath(name + QStringLiteral("-ziel"));
        QVERIFY(QDir().mkpath(folder));
        // The old list has to be written before the folder is made unwritable, so that the test
        // can see whether a failed export damages it.
        const QString path = writeFile(name + QStringLiteral("-ziel/") + name, "alte Liste\n");
        QVERIFY(!path.isEmpty());
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(path).answer(QMessageBox::Ok);
        QString reason;
        {
            const tests::UnwritableFolder unwritable(folder, tests::UnwritableFolder::Cause(cause));
            if (!unwritable.isEffective())
                QSKIP("running as root, and root's right to pass over file permissions cannot be given up here");
            // The reason is asked for while the folder is still unwritable. The block then ends
            // that state before the file and the folder are examined.
            reason = unwritable.reason();
            if (pocketPc) {
                QVERIFY(!exportCompanyListPocketPC(nullptr, m_document.get()));
            } else {
                VLXExportoptionsDialog dialog(m_document.get(), 0, nullptr);
                setChecked(dialog, 3);
                clickOk(dialog);
                QVERIFY(dialog.result() != QDialog::Accepted);
            }
        }
        QCOMPARE(dialogs.messageTexts(), QStringList{saveFailedBox(path, reason)});
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(readFile(path), QByteArray("alte Liste\n"));
        // The old file has to be the only entry, so a failed export may not leave a temporary file
        // behind. Hidden entries are listed as well, so that one can't go unnoticed.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{name});
    }

    // New export files get the mode open(..., 0666) gives under the umask, as other programs' files do.
    void exportsFollowTheUmask_data()
    {
        tests::ProcessUmask::addUmaskRows();
    }

    void exportsFollowTheUmask()
    {
        QFETCH(int, umask);
        const QString text = m_dir.filePath(QStringLiteral("neu.csv"));
        const QString pocketPc = m_dir.filePath(QStringLiteral("neu.wlm"));
        // Both files must be new, as a file left by an earlier row could keep the mode it got
        // under another umask.
        QFile::remove(text);
        QFile::remove(pocketPc);
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(text).answer(QMessageBox::Ok).answerFile(pocketPc).answer(QMessageBox::Ok);
        {
            // The umask holds for the whole process, so it is changed only for the block in which
            // the two exports run.
            const tests::ProcessUmask mask{mode_t(umask)};
            VLXExportoptionsDialog dialog(m_document.get(), 0, nullptr);
            setChecked(dialog, 3);
            clickOk(dialog);
            QVERIFY(exportCompanyListPocketPC(nullptr, m_document.get()));
        }
        QCOMPARE(dialogs.messageTexts(), prefixed("Export", {ExportDone, ExportDone}));
        // With a umask of 022, for example, 0666 & ~022 gives 0644.
        QCOMPARE(tests::ProcessUmask::permissionsOf(text), mode_t(0666 & ~umask));
        QCOMPARE(tests::ProcessUmask::permissionsOf(pocketPc), mode_t(0666 & ~umask));
    }
};

// The class is declared in a .cpp file, so its meta-object code comes in through the .moc include
// below, without which the test would not link.
WL_TEST_MAIN(TestVLXExportoptionsDialog)
#include "tst_vlxexportoptionsdialog.moc"
