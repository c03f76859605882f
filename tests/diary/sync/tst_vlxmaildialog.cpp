/*
 * Tests the dialog that mails a daily site report to the recipients of an address list, from its
 * form and stored text templates to the arguments that reach the mail program. A test writes
 * lists, reports and the project name into a freshly saved document, opens the dialog on it and
 * then works its buttons and views as a user would. Message boxes are answered from a script set
 * up beforehand, and outgoing mail is seen twice: as the recorded xdg-email command line and as
 * the MAPI message kept in the process. Results are read from the widgets, from the models or
 * straight from the database, which shows whether an edit was stored or only displayed. Fixture
 * rows have to be written before the dialog is given the document.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxadresstableview.h"
#include "diary/sync/vlxmaildialog.h"
#include "platform/mapi/mapi.h"
#include "platform/system/privatetempfolder.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/platform/mapi/xdgemailrecorder.h"
#include "tests/support/formwalker.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <memory>

using projectfixture::queryValue;
namespace mapi = platform::mapi;

// An address list item as the fixture writes it.
struct AddressItem {
    bool active;
    bool bcc;
    QString email;
    // The defaults are empty but not null strings, a difference Qt keeps. An item that leaves out
    // its trailing texts thus carries the same value as one that writes "" for them.
    QString lastname = QStringLiteral("");
    QString company = QStringLiteral("");
    QString type = QStringLiteral("");
};
// QTest::addColumn needs a meta type for QVector<AddressItem>, which Qt derives once the element
// type is declared. The macro has to stand at global scope, which is why the struct is not in the
// unnamed namespace below.
Q_DECLARE_METATYPE(AddressItem)

namespace {

// Expected word for word, with the placeholders unfilled: the editor shows this and the database
// stores it. Values take the place of $Nummer and $Datum only in the mail that goes out.
const QString DefaultBody = QStringLiteral(
    "Sehr geehrte Damen und Herren,\n\nmit anliegender PDF-Datei erhalten Sie den Bautagesbericht $Nummer vom "
    "$Datum zur Kenntnisnahme und ggf. Erledigung der dort festgehaltenen Aufgaben.\n\nMit freundlichen Grüßen\n\n"
    "Die Bauleitung");
const QString DefaultSubject = QStringLiteral("$Projektname, Bautagesbericht $Nummer vom $Datum");
const QString NoListText = QStringLiteral("Bitte wählen Sie eine Adress-Liste aus, um die Empfänger festzulegen!");
const QString NoRecipientText = QStringLiteral("Sie haben keine Empfänger festgelegt!");
// Expected when usable addresses remain but each of them is a blind copy. With no usable address
// at all, NoRecipientText is expected instead.
const QString OnlyBccText = QStringLiteral(
    "Sie müssen mindestens einen Empfänger festlegen, der die E-Mail nicht als BCC empfängt!\nEs empfiehlt sich, "
    "sich persönlich als einzigen NICHT-BCC Empfänger einzutragen.");
// The same text is expected here when xdg-email cannot be found, although it names the Windows
// library.
const QString NoLibraryText = QStringLiteral(
    "Die DLL mapi32.dll konnte nicht gefunden werden. Bitte installieren Sie diese DLL, da ein E-Mail-Versand "
    "ansonsten nicht möglich ist!");
const QString FailedText = QStringLiteral(
    "Der Versand ist fehlgeschlagen! Bitte prüfen Sie, ob Sie ein Standard-E-Mail-Programm aktiviert und ob Sie "
    "ein E-Mail-Account eingerichtet haben!");

// Searches the whole widget tree below the dialog by object name and type. The result is null if
// the name is missing or belongs to a widget of another class, so a renamed form element shows up
// here first.
template <typename T>
T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// QPushButton::click() works on a hidden dialog too, which some tests use, but does nothing on a
// disabled button. A failed QVERIFY2 leaves only this helper; the calling test is marked as failed
// yet runs on.
void click(QWidget *dialog, const char *button)
{
    auto *pressed = child<QPushButton>(dialog, button);
    QVERIFY2(pressed, button);
    pressed->click();
}

// Every PDF in the private folders of the process.
QStringList pdfFiles()
{
    QStringList files;
    // The order in which the iterator finds files is not defined, so callers compare by membership
    // or by count, before and after sending.
    QDirIterator it(platform::system::PrivateTempFolder::path(), {QStringLiteral("*.pdf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The recorded argument after option, or empty.
QString argumentAfter(const QStringList &arguments, const QString &option)
{
    const int at = arguments.indexOf(option);
    return at >= 0 ? arguments.value(at + 1) : QString();
}

} // namespace

// Qt Test runs each private slot as a test, with init() and cleanup() around it and around each
// row of a table. A slot ending in _data fills the table for the slot of the same name, and QFETCH
// there must use the same column names and types.
class TestVLXMailDialog : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and holds the project files of all tests, hence the
    // distinct file names made in init().
    QTemporaryDir m_folder;
    QString m_file;
    std::unique_ptr<VLXDocument> m_document;
    // Declared after the document, so it is also destroyed before it: the dialog's views show
    // models that belong to the document.
    std::unique_ptr<VLXMailDialog> m_dialog;

    // Lists are written into the file before the dialog sees the document: the fixture makes the models again.
    void addList(int id, const QString &name, const QVector<AddressItem> &items)
    {
        // Counts on through the lists and through the tests of one run, so items of two lists in
        // one document never share an id. Item ids therefore do not start at 1 in each test, and
        // no test should expect a fixed one.
        static int itemId = 0;
        projectfixture::insertRows(m_document.get(), "addresslist", {"id", "name"}, {{id, name}});
        QVector<QVariantList> rows;
        for (const AddressItem &item : items)
            rows << QVariantList{++itemId, id, item.active ? 1 : 0, item.bcc ? 1 : 0, item.type, item.lastname,
                                 item.company, item.email};
        // A list without items is a case of its own: its row in addresslist exists, and only the
        // item insert is left out.
        if (!rows.isEmpty())
            projectfixture::insertRows(m_document.get(), "addresslist_item",
                                       {"id", "addresslist_id", "active", "bcc", "type", "lastname", "company",
                                        "email"},
                                       rows);
    }

    void setProjectName(const QString &name)
    {
        // Row 1 of vlx holds the values of the project itself, the mail subject and body among
        // them. Called after addSiteLists(), this replaces the name set there.
        projectfixture::execute(m_document.get(),
                                {QStringLiteral("UPDATE vlx SET name = '%1' WHERE id = 1").arg(name)});
    }

    // The dialog on the document, shown, for report 1.
    VLXMailDialog *openDialog()
    {
        // The member owns the dialog, and the returned pointer is good until the next openDialog()
        // or m_dialog.reset(). Widgets looked up in an earlier dialog have to be looked up again
        // after that.
        m_dialog = std::make_unique<VLXMailDialog>();
        m_dialog->slotDocumentOpened(m_document.get());
        m_dialog->setEntryId(1);
        m_dialog->show();
        return m_dialog.get();
    }

    // Clicks the middle of the name cell with the mouse, so the choice takes the same way as a
    // user's. It needs a dialog from openDialog() that is already shown, since the position comes
    // from the laid-out view, and the click goes to the viewport because item views take mouse
    // events there. The row counts from 0, unlike the list ids.
    void chooseList(int row)
    {
        auto *lists = child<VLXAdressTableView>(m_dialog.get(), "tableViewAddresslist");
        const QModelIndex index = lists->model()->index(row, lists->fieldIndex("name"));
        QTest::mouseClick(lists->viewport(), Qt::LeftButton, {}, lists->visualRect(index).center());
    }

    // Takes the list's id, not its row. Asking again for the same list gives the very model the
    // item view shows; newListAsksForCompanies() compares the two pointers.
    VLXSqlTableModel *items(int listId) { return m_document->modelAddressListItem(listId); }

    // Finished report 1 numbered 007 of 2023-11-09 in project "Südring", list 1 with four items, list 2 with one.
    void addSiteLists()
    {
        projectfixture::setReports(m_document.get(), {{QStringLiteral("007"), true, QDate(2023, 11, 9)}});
        setProjectName(QStringLiteral("Südring"));
        // One item for each case: a direct recipient, a blind copy known by company only, an
        // inactive entry and an active one without an address. Only the first two may get the
        // mail, so a correct message has exactly two recipients.
        addList(1, "Baustelle",
                {{true, false, "m@x.de", "Meier"},
                 {true, true, "b@x.de", "", "Bau AG"},
                 {false, true, "i@x.de", "Inaktiv"},
                 {true, false, "", "Ohne"}});
        addList(2, "Büro", {{true, false, "o@x.de", "Büro"}});
    }

private slots:
    void initTestCase()
    {
        // Set before the application and its widgets exist, because a QLocale object takes over
        // the default when it is made. The tests expect German dates such as 09.11.23.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
        // A failure here makes Qt Test skip the test functions, which could not save their files
        // anyway.
        QVERIFY(m_folder.isValid());
    }

    void init()
    {
        // The record of sent messages is shared by the whole process. Without clearing it, tests
        // that read the first message or expect none would see those of an earlier test.
        mapi::clearSentMessages();
        // Gives every test and table row a file of its own: form() uses form.wl2, and the row
        // "yes" of newListAsksForCompanies() uses newListAsksForCompaniesyes.wl2. Without a table
        // the data tag is null and adds nothing.
        const QString name = QString::fromLatin1(QTest::currentTestFunction()) + QTest::currentDataTag() + ".wl2";
        m_file = projectfixture::savedNewDocument(m_folder.filePath(name));
        QVERIFY(!m_file.isEmpty());
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(m_file));
    }

    void cleanup()
    {
        // The dialog goes first, while the models in its views still exist. The document is closed
        // only if it is still open, since sendsTheReportToTheMailProgram() closes it on its own.
        m_dialog.reset();
        if (m_document->state_valid())
            m_document->closeDocument();
        m_document.reset();
    }

    void form()
    {
        // Made on the stack and without a document, to see the state before anything is opened. It
        // is gone at the end of the function, before cleanup() closes the document.
        VLXMailDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("E-Mail senden"));
        QCOMPARE(dialog.size(), QSize(960, 479));
        // Compared as a whole, so an additional hint fails as well. The close button hint is not
        // among them; the dialog is left through its own buttons.
        QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
        QVERIFY(!dialog.isEnabled());
        // text() returns the text as set, where && stands for one visible ampersand.
        const QVector<QPair<const char *, QString>> buttons = {
            {"pushButtonRevertMailContent", "Standardtext wiederherstellen"},
            {"pushButtonImportCompanies", "Firmenliste in aktuelle Adressliste importieren"},
            {"pushButtonSend", "Speichern && Senden"},
            {"pushButtonClose", "Speichern && Schließen"},
            {"pushButtonCancel", "Abbrechen"}};
        for (const auto &button : buttons) {
            auto *found = child<QPushButton>(&dialog, button.first);
            QVERIFY2(found, button.first);
            QCOMPARE(found->text(), button.second);
        }
        // In a QDialog push buttons are auto-default unless told otherwise, and Enter could then
        // trigger Cancel and drop the edits.
        QVERIFY(!child<QPushButton>(&dialog, "pushButtonCancel")->autoDefault());
        QVERIFY(!child<QPushButton>(&dialog, "pushButtonCancel")->icon().isNull());
        QCOMPARE(child<QGroupBox>(&dialog, "groupBox")->title(), QStringLiteral("E-Mail"));
        QCOMPARE(child<QGroupBox>(&dialog, "groupBox_2")->title(), QStringLiteral("Empfänger"));
        auto *lists = child<VLXAdressTableView>(&dialog, "tableViewAddresslist");
        auto *entries = child<VLXAdressTableView>(&dialog, "tableViewAddresslistItem");
        QVERIFY(lists && entries);
        // Spare height is shared 1 to 3 between the lists and their items.
        QCOMPARE(lists->sizePolicy().verticalStretch(), 1);
        QCOMPARE(entries->sizePolicy().verticalStretch(), 3);
        QCOMPARE(lists->editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        const auto *grid = qobject_cast<QGridLayout *>(child<QGroupBox>(&dialog, "groupBox")->layout());
        QVERIFY(grid);
        QCOMPARE(grid->spacing(), 6);
        QCOMPARE(grid->contentsMargins(), QMargins(11, 11, 11, 11));
        QCOMPARE(dialog.layout()->contentsMargins(), QMargins(11, 11, 11, 11));

        // Opened and shown: the lists show with their name only; the items wait for a chosen list.
        addList(1, "Baustelle", {});
        // Being given a document is what enables the dialog; the constructor leaves it disabled.
        dialog.slotDocumentOpened(m_document.get());
        QVERIFY(dialog.isEnabled());
        dialog.show();
        QCOMPARE(lists->model(), m_document->modelAddressList());
        QVERIFY(lists->isColumnHidden(lists->fieldIndex("id")));
        QVERIFY(!lists->isColumnHidden(lists->fieldIndex("name")));
        QVERIFY(!entries->model());
        QVERIFY(!entries->isEnabled());
        QVERIFY(!child<QPushButton>(&dialog, "pushButtonImportCompanies")->isEnabled());

        // The dialog is still visible here. It must let go of the list model and empty both texts
        // at once, as the models go away with the document.
        dialog.slotDocumentClosed(m_document.get());
        QVERIFY(!dialog.isEnabled());
        QVERIFY(!lists->model());
        QVERIFY(child<QLineEdit>(&dialog, "lineEditMailSubject")->text().isEmpty());
        QVERIFY(child<QTextEdit>(&dialog, "textEditMailContent")->toPlainText().isEmpty());
    }

    void templatesAreStoredAndDefaultsComeBack()
    {
        tests::ScriptedDialogs dialogs;
        VLXMailDialog *dialog = openDialog();
        auto *subject = child<QLineEdit>(dialog, "lineEditMailSubject");
        auto *body = child<QTextEdit>(dialog, "textEditMailContent");
        // A new document has no texts of its own yet, so the defaults appear. Closing then stores
        // them although nothing was edited.
        QCOMPARE(subject->text(), DefaultSubject);
        QCOMPARE(body->toPlainText(), DefaultBody);

        click(dialog, "pushButtonClose");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(queryValue("SELECT email_subject FROM vlx WHERE id = 1").toString(), DefaultSubject);
        QCOMPARE(queryValue("SELECT email_body FROM vlx WHERE id = 1").toString(), DefaultBody);

        // Own texts survive the file; the body goes in as plain text.
        subject->setText(QStringLiteral("Bericht $Nummer"));
        // The markup is lost on storing: bold disappears and the line break becomes a newline,
        // giving "Hallo\nZeile" both in the database and in the reopened editor.
        body->setHtml(QStringLiteral("<b>Hallo</b><br>Zeile"));
        click(dialog, "pushButtonClose");
        // saveDocument() reports success as 0, whereas openDocument() and closeDocument() are
        // checked as true.
        QCOMPARE(m_document->saveDocument(m_file), 0);
        m_dialog.reset();
        QVERIFY(m_document->closeDocument());
        QVERIFY(m_document->openDocument(m_file));
        // A new dialog on the reopened file, so the texts can only come from what was saved. The
        // old widget pointers died with the first dialog and are fetched again.
        dialog = openDialog();
        subject = child<QLineEdit>(dialog, "lineEditMailSubject");
        body = child<QTextEdit>(dialog, "textEditMailContent");
        QCOMPARE(subject->text(), QStringLiteral("Bericht $Nummer"));
        QCOMPARE(queryValue("SELECT email_body FROM vlx WHERE id = 1").toString(), QStringLiteral("Hallo\nZeile"));
        QCOMPARE(body->toPlainText(), QStringLiteral("Hallo\nZeile"));

        // Cancel drops edits.
        subject->setText(QStringLiteral("verworfen"));
        click(dialog, "pushButtonCancel");
        QCOMPARE(subject->text(), QStringLiteral("Bericht $Nummer"));

        // Restoring the defaults asks; only Yes restores them.
        dialogs.answer(QMessageBox::No).answer(QMessageBox::Yes);
        click(dialog, "pushButtonRevertMailContent");
        QCOMPARE(subject->text(), QStringLiteral("Bericht $Nummer"));
        click(dialog, "pushButtonRevertMailContent");
        QCOMPARE(subject->text(), DefaultSubject);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("E-Mail zurücksetzen"));
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Möchten Sie den Inhalt und den Betreff der E-Mail wirklich zurücksetzen?"));
        // Reverting changes only what is shown. The stored subject stays until one of the storing
        // buttons is pressed.
        QCOMPARE(queryValue("SELECT email_subject FROM vlx WHERE id = 1").toString(), QStringLiteral("Bericht $Nummer"));

        // Both emptied and stored: the next revert shows the defaults.
        subject->clear();
        body->clear();
        click(dialog, "pushButtonClose");
        // QString treats null and empty as equal in a comparison, so both NULL and an empty text
        // in the column pass.
        QCOMPARE(queryValue("SELECT email_subject FROM vlx WHERE id = 1").toString(), QString());
        dialog->actionRevert();
        QCOMPARE(subject->text(), DefaultSubject);
        QCOMPARE(body->toPlainText(), DefaultBody);
    }

    // One dialog over the documents opened one after the other while it is hidden, as in the window.
    void eachDocumentShowsItsOwnListsAndTemplates()
    {
        // Not made through openDialog(), which would build a new dialog for the second document.
        // The point is that one and the same dialog changes over.
        auto *dialog = new VLXMailDialog;
        m_dialog.reset(dialog);
        // Looks at the view's current model at each call, because the model is exchanged with the
        // document. Without a model the result is an empty list.
        const auto shownLists = [dialog] {
            auto *lists = child<VLXAdressTableView>(dialog, "tableViewAddresslist");
            QStringList names;
            for (int row = 0; lists->model() && row < lists->model()->rowCount(); ++row)
                names << lists->model()->index(row, lists->fieldIndex("name")).data().toString();
            return names;
        };
        auto *subject = child<QLineEdit>(dialog, "lineEditMailSubject");

        addList(1, "Baustelle", {{true, false, "m@x.de", "Meier"}});
        projectfixture::execute(m_document.get(), {"UPDATE vlx SET email_subject = 'Erstes' WHERE id = 1"});
        dialog->slotDocumentOpened(m_document.get());
        dialog->show();
        QCOMPARE(shownLists(), QStringList({"Baustelle"}));
        QCOMPARE(subject->text(), QStringLiteral("Erstes"));
        click(dialog, "pushButtonCancel");

        // The order matters: the dialog drops the models first, then the document that owns them
        // is closed.
        dialog->slotDocumentClosed(m_document.get());
        QVERIFY(m_document->closeDocument());
        const QString second = projectfixture::savedNewDocument(m_folder.filePath("second.wl2"));
        QVERIFY(m_document->openDocument(second));
        // Id and name both differ from the first document's list, so anything left over from there
        // would be noticed.
        addList(7, "Büro", {});
        projectfixture::execute(m_document.get(), {"UPDATE vlx SET email_subject = 'Zweites' WHERE id = 1"});
        dialog->slotDocumentOpened(m_document.get());
        dialog->show();
        QCOMPARE(shownLists(), QStringList({"Büro"}));
        QCOMPARE(subject->text(), QStringLiteral("Zweites"));
        QCOMPARE(child<VLXAdressTableView>(dialog, "tableViewAddresslist")->model(), m_document->modelAddressList());

        // Shown again for the same document, what the user left there stays.
        subject->setText(QStringLiteral("Geändert"));
        // Hiding and showing alone does not load the stored texts again: "Geändert" was never
        // stored, yet it stays.
        dialog->hide();
        dialog->show();
        QCOMPARE(subject->text(), QStringLiteral("Geändert"));
    }

    void sendsTheReportToTheMailProgram()
    {
        tests::XdgEmailRecorder recorder;
        tests::ScriptedDialogs dialogs;
        addSiteLists();
        VLXMailDialog *dialog = openDialog();
        chooseList(0);
        QVERIFY(child<VLXAdressTableView>(dialog, "tableViewAddresslistItem")->isEnabled());
        // Taken before sending, so that the report's PDF can be recognised as newly written
        // further down.
        const QStringList pdfsBefore = pdfFiles();
        click(dialog, "pushButtonSend");

        QVERIFY(dialogs.calls().isEmpty());
        QVERIFY(!dialog->isVisible());
        // Sending stores the template with its placeholders; only the outgoing subject below is
        // filled in. Storing the filled text would fix the next report's mail to this number and
        // date.
        QCOMPARE(queryValue("SELECT email_subject FROM vlx WHERE id = 1").toString(), DefaultSubject);
        const QVector<tests::XdgEmailRecorder::Call> calls = recorder.calls();
        QCOMPARE(calls.size(), 1);
        const QStringList arguments = calls.first().arguments;
        QCOMPARE(argumentAfter(arguments, "--subject"), QStringLiteral("Südring, Bautagesbericht 007 vom 09.11.23"));
        QVERIFY(argumentAfter(arguments, "--body").contains(QStringLiteral("den Bautagesbericht 007 vom 09.11.23")));
        QCOMPARE(arguments.count(QStringLiteral("--bcc")), 1);
        QCOMPARE(argumentAfter(arguments, "--bcc"), QStringLiteral("b@x.de"));
        // Blind copies are passed with an option, while the direct recipient stands alone at the
        // end of the command line.
        QCOMPARE(arguments.last(), QStringLiteral("m@x.de"));
        // The first six arguments, the options for subject, body and attachment with their values,
        // are skipped, so only the recipient part is searched. The empty string stands for the
        // active item without an address, which must not leave an empty argument behind.
        for (const char *absent : {"i@x.de", "o@x.de", ""})
            QVERIFY2(!arguments.mid(6).contains(QLatin1String(absent)), absent);
        const QString attachment = argumentAfter(arguments, "--attach");
        QCOMPARE(QFileInfo(attachment).fileName(), QStringLiteral("Südring - 007.pdf"));
        QVERIFY(tests::PdfText::text(calls.first().folder + QStringLiteral("/Südring - 007.pdf"))
                    .contains(QStringLiteral("007")));

        const QVector<mapi::SentMessage> sent = mapi::sentMessages();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().flags, mapi::MAPI_DIALOG);
        QCOMPARE(sent.first().recipients.size(), 2);
        QCOMPARE(sent.first().recipients.at(0).name, QStringLiteral("Meier"));
        QCOMPARE(sent.first().recipients.at(0).recipClass, mapi::MAPI_TO);
        // The MAPI message carries the address with the prefix SMTP:, the command line carries it
        // bare.
        QCOMPARE(sent.first().recipients.at(0).address, QStringLiteral("SMTP:m@x.de"));
        QCOMPARE(sent.first().recipients.at(1).name, QStringLiteral("Bau AG"));
        QCOMPARE(sent.first().recipients.at(1).recipClass, mapi::MAPI_BCC);
        QCOMPARE(sent.first().recipients.at(1).address, QStringLiteral("SMTP:b@x.de"));
        QCOMPARE(sent.first().files.size(), 1);
        // The recipient sees the name made of project and report number, while pathName leads to
        // the temporary file behind it.
        QCOMPARE(sent.first().files.first().fileName, QStringLiteral("Südring - 007.pdf"));
        // The report PDF is one the document registered; it and the attachment outlive the document.
        const QString pdf = sent.first().files.first().pathName;
        QVERIFY(!pdfsBefore.contains(pdf));
        QVERIFY(QFileInfo(pdf).fileName().startsWith(QStringLiteral("wlg_temp.")));
        m_dialog.reset();
        QVERIFY(m_document->closeDocument());
        QVERIFY(QFile::exists(attachment));
    }

    void displayNamesFallBack()
    {
        tests::XdgEmailRecorder recorder;
        tests::ScriptedDialogs dialogs;
        // The first filled text counts, in the order last name, company, type, and "Unbekannt" if
        // all three are empty. Each item has one text less than the one before. The first is a
        // direct recipient because a list of blind copies alone is refused when sending.
        addList(1, "Namen",
                {{true, false, "a@x.de", "Meier", "Bau AG", "Maler"},
                 {true, true, "b@x.de", "", "Bau AG", "Maler"},
                 {true, true, "c@x.de", "", "", "Maler"},
                 {true, true, "d@x.de", "", "", ""}});
        VLXMailDialog *dialog = openDialog();
        // Called directly, without choosing a list in the view or pressing the button.
        QVERIFY(dialog->sendMail(1));
        QVERIFY(dialogs.calls().isEmpty());
        QStringList names;
        for (const mapi::SentRecipient &recipient : mapi::sentMessages().value(0).recipients)
            names << recipient.name;
        QCOMPARE(names, (QStringList{"Meier", "Bau AG", "Maler", "Unbekannt"}));
    }

    // The lists come with project files others made: what is no address is named and left out.
    void onlyAddressesReachTheMailProgram()
    {
        tests::XdgEmailRecorder recorder;
        tests::ScriptedDialogs dialogs;
        projectfixture::setReports(m_document.get(), {{QStringLiteral("007"), true, QDate(2023, 11, 9)}});
        const QString secret = m_folder.filePath(QStringLiteral("geheim.txt"));
        // Two entries begin with a dash and would be read as options by the mail program, one is a
        // file path and one contains a space. The inactive entry is just as unusable but must not
        // appear in the warning, since it is not used at all.
        addList(1, "Fremd",
                {{true, false, "--attach", "Angriff"},
                 {true, false, secret, "Datei"},
                 {true, true, "-x", "Option"},
                 {true, false, "a b@c", "Leer"},
                 {false, false, "-inaktiv", "Aus"},
                 {true, false, "m@x.de", "Meier"},
                 {true, true, "b@x.de", "Bau AG"}});
        VLXMailDialog *dialog = openDialog();
        chooseList(0);
        dialogs.answer(QMessageBox::Ok);
        click(dialog, "pushButtonSend");

        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Hinweis"));
        // The rejected entries stand in the order of the list, direct recipients and blind copies
        // mixed.
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Diese E-Mail-Adressen sind ungültig und werden nicht verwendet:\n--attach\n%1\n-x\n"
                                "a b@c")
                     .arg(secret));
        QCOMPARE(recorder.calls().size(), 1);
        const QStringList arguments = recorder.calls().first().arguments;
        // Everything behind the six fixed arguments is compared, so nothing of the rejected
        // entries can hide there. The single --attach counted next is the report's own.
        QCOMPARE(arguments.mid(6), (QStringList{"--bcc", "b@x.de", "m@x.de"}));
        QCOMPARE(arguments.count(QStringLiteral("--attach")), 1);
        QCOMPARE(mapi::sentMessages().value(0).recipients.size(), 2);
    }

    void sendingRefusesWithoutRecipients_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QVector<AddressItem>>("listItems");
        QTest::addColumn<QString>("warning");
        const AddressItem direct{true, false, "m@x.de", "Meier"};
        // The list holds a good recipient, so the missing choice is the only reason to refuse.
        QTest::newRow("no list chosen") << false << QVector<AddressItem>{direct} << NoListText;
        // The direct recipient in this list is inactive and does not count, which leaves one blind
        // copy.
        QTest::newRow("only bcc") << true << QVector<AddressItem>{{true, true, "b@x.de"}, {false, false, "i@x.de"}}
                                  << OnlyBccText;
        // Entries without an address are dropped before direct recipients are looked for.
        // Otherwise the blind copy here could bring up the other warning.
        QTest::newRow("no email") << true << QVector<AddressItem>{{true, false, ""}, {true, true, ""}} << NoRecipientText;
        QTest::newRow("only inactive") << true << QVector<AddressItem>{{false, false, "m@x.de"}} << NoRecipientText;
        QTest::newRow("empty list") << true << QVector<AddressItem>{} << NoRecipientText;
    }

    void sendingRefusesWithoutRecipients()
    {
        QFETCH(bool, choose);
        QFETCH(QVector<AddressItem>, listItems);
        QFETCH(QString, warning);
        tests::XdgEmailRecorder recorder;
        tests::ScriptedDialogs dialogs;
        addList(1, "Liste", listItems);
        VLXMailDialog *dialog = openDialog();
        if (choose)
            chooseList(0);
        dialogs.answer(QMessageBox::Ok);
        click(dialog, "pushButtonSend");

        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Hinweis"));
        QCOMPARE(dialogs.last().message.text, warning);
        // The box has to belong to the dialog, which stays open after a refusal so that the user
        // can correct the list. After a successful send it is hidden.
        QCOMPARE(dialogs.last().message.parent, dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(child<VLXAdressTableView>(dialog, "tableViewAddresslistItem")->isEnabled(), choose);
        QVERIFY(recorder.calls().isEmpty());
        QVERIFY(mapi::sentMessages().isEmpty());
    }

    void sendingFailuresShowOneBox_data()
    {
        QTest::addColumn<bool>("programThere");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("runs");
        // The last column is the number of runs expected: none if the program is not there, one if
        // it starts and ends with an error.
        QTest::newRow("no xdg-email") << false << NoLibraryText << 0;
        QTest::newRow("exit 4") << true << FailedText << 1;
    }

    void sendingFailuresShowOneBox()
    {
        QFETCH(bool, programThere);
        QFETCH(QString, text);
        QFETCH(int, runs);
        tests::XdgEmailRecorder recorder;
        // Set for both rows, but it has an effect only where the program can be started.
        recorder.setExitCode(4);
        if (!programThere)
            recorder.hideProgram();
        tests::ScriptedDialogs dialogs;
        addSiteLists();
        VLXMailDialog *dialog = openDialog();
        const QStringList pdfsBefore = pdfFiles();
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(!dialog->sendMail(1));

        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Fehler"));
        QCOMPARE(dialogs.last().message.text, text);
        QCOMPARE(recorder.calls().size(), runs);
        // Without the mail program no report is written.
        QCOMPARE(pdfFiles().size() > pdfsBefore.size(), programThere);
    }

    void placeholdersAreFilledWhereTheyStand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("filled");
        QTest::newRow("default subject") << DefaultSubject << "Neubau" << "001"
                                         << "Neubau, Bautagesbericht 001 vom 09.11.23";
        QTest::newRow("twice") << "$Nummer/$Nummer" << "N" << "001" << "001/001";
        QTest::newRow("other case stays") << "$nummer $DATUM" << "N" << "001" << "$nummer $DATUM";
        // Shows that inserted values are not searched again. Replacing one placeholder after the
        // other would first give "Bau $Datum $Nummer, $Nummer" and then put date and number into
        // the project name as well.
        QTest::newRow("project names a placeholder") << "$Projektname, $Nummer" << "Bau $Datum $Nummer" << "001"
                                                     << "Bau $Datum $Nummer, 001";
        // The same rule for a value that names a placeholder earlier in the table: a repeated pass
        // would turn the result into "N vom 09.11.23".
        QTest::newRow("number names a placeholder") << "$Nummer vom $Datum" << "N" << "$Projektname"
                                                    << "$Projektname vom 09.11.23";
        QTest::newRow("no placeholder") << "Hallo $ Welt" << "N" << "001" << "Hallo $ Welt";
        // Placeholders need no gap between them: 7 and 09.11.23 join to 709.11.23, and the single
        // $ at the end stays.
        QTest::newRow("adjacent") << "$Nummer$Datum$" << "N" << "7" << "709.11.23$";
    }

    void placeholdersAreFilledWhereTheyStand()
    {
        QFETCH(QString, text);
        QFETCH(QString, project);
        QFETCH(QString, number);
        QFETCH(QString, filled);
        const QVector<QPair<QString, QString>> values = {
            {"$Projektname", project}, {"$Nummer", number}, {"$Datum", "09.11.23"}};
        // A static function, so no dialog or document is involved, and the date is handed over
        // already formatted.
        QCOMPARE(VLXMailDialog::replacePlaceholders(text, values), filled);
    }

    void projectNameWithPlaceholderIsSentAsWritten()
    {
        tests::XdgEmailRecorder recorder;
        tests::ScriptedDialogs dialogs;
        addSiteLists();
        setProjectName(QStringLiteral("Bau $Datum"));
        VLXMailDialog *dialog = openDialog();
        QVERIFY(dialog->sendMail(1));
        QCOMPARE(recorder.calls().size(), 1);
        QCOMPARE(argumentAfter(recorder.calls().first().arguments, "--subject"),
                 QStringLiteral("Bau $Datum, Bautagesbericht 007 vom 09.11.23"));
        // The project name goes into the file name as written too, with $Datum left in place.
        QCOMPARE(QFileInfo(argumentAfter(recorder.calls().first().arguments, "--attach")).fileName(),
                 QStringLiteral("Bau $Datum - 007.pdf"));
    }

    void importingCompaniesAddsEachOnce()
    {
        tests::ScriptedDialogs dialogs;
        // An item equal to a company in all four texts, and one differing in letter case only.
        addList(1, "Liste", {{false, false, "k@x.de", "Klein", "Klein GmbH", "Bauherr"},
                             {false, false, "K@x.de", "Klein", "Klein GmbH", "Bauherr"}});
        VLXMailDialog *dialog = openDialog();
        const QVector<QStringList> companies = {{"Bauherr", "Klein", "Klein GmbH", "k@x.de"},
                                                {"Planer", "Lang", "Lang & Co", "l@x.de"},
                                                {"Planer", "Lang", "Lang & Co", "l@x.de"}};
        // Both company lists get the same three entries, one of them doubled, so duplicates occur
        // within a list and between the two.
        for (int list = 1; list <= 2; ++list) {
            VLXSqlTableModel *model = list == 1 ? m_document->modelCompany1() : m_document->modelCompany2();
            for (const QStringList &company : companies) {
                // Only the first list takes the type when a row is added. The loop below sets all
                // four fields for both, so the rows end up equal.
                const int row = list == 1 ? m_document->appendCompany1(company.at(0)) : m_document->appendCompany2();
                const char *fields[] = {"type", "lastname", "company", "email"};
                for (int i = 0; i < 4; ++i)
                    QVERIFY(model->setValue(row, QLatin1String(fields[i]), company.at(i)));
            }
            QVERIFY(model->submitAllLogged());
        }
        // Counted from the models instead of from the table above, because the new document may
        // have company rows of its own. The zero character between the fields keeps "ab", "c"
        // apart from "a", "bc".
        QSet<QString> distinct;
        for (VLXSqlTableModel *model : {m_document->modelCompany1(), m_document->modelCompany2()})
            for (int row = 0; row < rowCountFetched(model); ++row)
                distinct << QStringList{model->value(row, "type").toString(), model->value(row, "lastname").toString(),
                                        model->value(row, "company").toString(), model->value(row, "email").toString()}
                                .join(QChar(0));

        chooseList(0);
        click(dialog, "pushButtonImportCompanies");
        VLXSqlTableModel *list = items(1);
        // Klein is there already; every other distinct company came once.
        QCOMPARE(rowCountFetched(list), 2 + distinct.size() - 1);
        // Rows 0 and 1 are the fixture's own inactive items; the imported ones follow them and are
        // active blind copies.
        for (int row = 2; row < rowCountFetched(list); ++row) {
            QVERIFY(list->value(row, "active").toBool());
            QVERIFY(list->value(row, "bcc").toBool());
        }
        // A second import finds every company in the list and must leave the number unchanged.
        click(dialog, "pushButtonImportCompanies");
        QCOMPARE(rowCountFetched(list), 2 + distinct.size() - 1);
        QVERIFY(dialogs.calls().isEmpty());

        // A new item is inactive and a blind copy.
        child<VLXAdressTableView>(dialog, "tableViewAddresslistItem")->slotButtonAddClicked();
        const int added = rowCountFetched(list) - 1;
        QVERIFY(!list->value(added, "active").toBool());
        QVERIFY(list->value(added, "bcc").toBool());
        QVERIFY(list->value(added, "email").toString().isEmpty());
    }

    void newListAsksForCompanies_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("filled");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void newListAsksForCompanies()
    {
        QFETCH(int, answer);
        QFETCH(bool, filled);
        tests::ScriptedDialogs dialogs;
        VLXMailDialog *dialog = openDialog();
        // The answer has to be queued before the click, as the question comes up while the slot is
        // running.
        dialogs.answer(QMessageBox::StandardButton(answer));
        child<VLXAdressTableView>(dialog, "tableViewAddresslist")->slotButtonAddClicked();

        QCOMPARE(dialogs.last().message.title, QStringLiteral("Adressliste hinzugefügt"));
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Soll die neue Adressliste mit Firmeneinträgen vorausgefüllt werden?"));
        VLXSqlTableModel *lists = m_document->modelAddressList();
        QCOMPARE(rowCountFetched(lists), 1);
        QCOMPARE(lists->value(0, "name").toString(), QStringLiteral("Neue Adressliste"));
        auto *entries = child<VLXAdressTableView>(dialog, "tableViewAddresslistItem");
        // The new list is chosen at once: its items are shown without a click in the list view.
        QVERIFY(entries->isEnabled());
        QCOMPARE(entries->model(), items(lists->value(0, "id").toInt()));
        // This test adds no companies, so the "yes" row relies on a new document already having
        // some.
        QCOMPARE(rowCountFetched(entries->model()) > 0, filled);
    }

    void deletingAListDropsItsItems_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("listsLeft");
        QTest::addColumn<int>("itemsLeft");
        // The fixture has two lists with two items and one item, three in all. Cancel undoes a
        // confirmed deletion, Close makes it final and leaves one list with one item, and
        // answering No changes nothing whichever button follows.
        QTest::newRow("cancel brings back") << QByteArray("pushButtonCancel") << int(QMessageBox::Yes) << 2 << 3;
        QTest::newRow("close stores") << QByteArray("pushButtonClose") << int(QMessageBox::Yes) << 1 << 1;
        QTest::newRow("answered no") << QByteArray("pushButtonClose") << int(QMessageBox::No) << 2 << 3;
    }

    void deletingAListDropsItsItems()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, answer);
        QFETCH(int, listsLeft);
        QFETCH(int, itemsLeft);
        tests::ScriptedDialogs dialogs;
        addList(1, "Eins", {{true, false, "a@x.de"}, {true, false, "b@x.de"}});
        addList(2, "Zwei", {{true, false, "c@x.de"}});
        VLXMailDialog *dialog = openDialog();
        // Deleting works on the chosen list; without a choice nothing is even asked, as
        // deleteWithoutSelectionDoesNothing() shows.
        chooseList(0);
        dialogs.answer(QMessageBox::StandardButton(answer));
        child<VLXAdressTableView>(dialog, "tableViewAddresslist")->slotButtonDeleteClicked();
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Eintrag entfernen"));
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Soll der gewählte Eintrag tatsächlich entfernt werden?"));
        // Once the list is gone none is chosen and the item view is disabled. After No the choice
        // stays.
        QCOMPARE(child<VLXAdressTableView>(dialog, "tableViewAddresslistItem")->isEnabled(),
                 answer == QMessageBox::No);

        click(dialog, button.constData());
        QCOMPARE(queryValue("SELECT COUNT(*) FROM addresslist").toInt(), listsLeft);
        QCOMPARE(queryValue("SELECT COUNT(*) FROM addresslist_item").toInt(), itemsLeft);
        QCOMPARE(rowCountFetched(m_document->modelAddressList()), listsLeft);
        // List 2 keeps its one item in each row of the table, so the rest belongs to list 1: 3 - 1
        // = 2 or 1 - 1 = 0.
        QCOMPARE(rowCountFetched(items(1)), itemsLeft - 1);
    }

    // The chosen list's recipients in the font of a desktop without settings of its own: at the dialog's size
    // every column is in view and as wide as its title needs, the four texts sharing the width alike; at its
    // smallest nothing is cut either.
    void recipientColumnsShowAtTheDialogsSize()
    {
        const QFont font = QApplication::font();
        // Set before the dialog is built, so that its layout and column widths are worked out with
        // this font.
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
        addSiteLists();
        VLXMailDialog *dialog = openDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        chooseList(0);
        auto *entries = child<VLXAdressTableView>(dialog, "tableViewAddresslistItem");
        QTRY_VERIFY(entries->isEnabled());
        QHeaderView *header = entries->horizontalHeader();
        QStringList columns;
        // Each column's position is noted before it is checked, so a failure message shows the
        // failing column and those to its left.
        for (int column = 0; column < header->count(); ++column) {
            if (entries->isColumnHidden(column))
                continue;
            const int left = header->sectionViewportPosition(column);
            columns << QStringLiteral("%1 %2..%3 (title %4)")
                           .arg(header->model()->headerData(column, Qt::Horizontal).toString())
                           .arg(left)
                           .arg(left + header->sectionSize(column))
                           .arg(header->sectionSizeHint(column));
            // Three conditions: the left edge is not scrolled out, the right edge lies within the
            // viewport, and the width is at least what the header asks for its title.
            QVERIFY2(left >= 0 && left + header->sectionSize(column) <= entries->viewport()->width()
                         && header->sectionSize(column) >= header->sectionSizeHint(column),
                     qPrintable(columns.join(", ") + QStringLiteral(" in %1").arg(entries->viewport()->width())));
        }
        QCOMPARE(columns.size(), 6);
        const int typeWidth = entries->columnWidth(entries->fieldIndex("type"));
        QCOMPARE(entries->columnWidth(entries->fieldIndex("lastname")), typeWidth);
        QCOMPARE(entries->columnWidth(entries->fieldIndex("company")), typeWidth);
        // The last column takes what the rounding left.
        QVERIFY2(entries->columnWidth(entries->fieldIndex("email")) - typeWidth < 7, qPrintable(columns.join(", ")));

        // Measured while the test font is still set. The old font is put back before the check,
        // because a failing QVERIFY2 leaves the function at once and later tests would run with
        // the wrong font.
        const QStringList cuts = tests::FormWalker::cutTextsAtDefaultAndMinimumSize(dialog);
        QApplication::setFont(font);
        QVERIFY2(tests::FormWalker::reportCuts(cuts), "the recipients do not show whole");
    }

    void deleteWithoutSelectionDoesNothing()
    {
        tests::ScriptedDialogs dialogs;
        addList(1, "Eins", {});
        VLXMailDialog *dialog = openDialog();
        // No list was clicked, so the slot must return without asking; no answer is queued for a
        // question.
        child<VLXAdressTableView>(dialog, "tableViewAddresslist")->slotButtonDeleteClicked();
        QVERIFY(dialogs.calls().isEmpty());
        QCOMPARE(rowCountFetched(m_document->modelAddressList()), 1);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code moc generates for it is included below,
// where the class is complete.
WL_TEST_MAIN(TestVLXMailDialog)
#include "tst_vlxmaildialog.moc"
