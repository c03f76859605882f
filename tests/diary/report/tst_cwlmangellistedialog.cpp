/*
 * Runs the list dialog for its ten kinds of list, numbered 0 to 9, and checks its texts, its
 * stored choices and what happens on printing. A DialogRun queues a script that works on the shown
 * dialog; further answers for message boxes, save or print dialogs are queued in the order they
 * will be asked for, and exec() then starts the dialog. Afterwards the test compares the recorded
 * calls, the stored settings and sometimes the PDF. One project serves all tests, and init() puts
 * its reports, companies and settings back before each of them.
 */
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxdateedit.h"
#include "diary/report/cwlmangellistedialog.h"
#include "platform/ui/modaldialog.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/report/reportprobe.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// The value in the type column that makes a row of entry_progress a defect, and so part of the
// list of kind 0.
const int Defect = 4;

QString settingsFile()
{
    return tests::TestEnvironment::configHome() + QStringLiteral("/Ostrana - Software/Werklog.conf");
}

// Opens the settings by their path and puts the dialog's group in front, so "Firms" reads
// "MangelPrintDialog/Firms". A name that was never stored gives an invalid variant.
QVariant storedSetting(const QString &name)
{
    return QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("MangelPrintDialog/") + name);
}

// The default QSettings finds its file through the application's names, so this must run after
// setUpDiaryApplication(). The object writes its changes when it goes out of scope, so the file is
// up to date when the function returns.
void storeSettings(const QVariantMap &values)
{
    QSettings settings;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(QStringLiteral("MangelPrintDialog/") + it.key(), it.value());
}

// The text must match exactly, with its "&": "Nach &Datum" switches the date filter, while "Nach
// Datum" chooses the order. Null tells the caller that the dialog has no such button, which some
// checks expect.
QAbstractButton *buttonNamed(QWidget *dialog, const QString &text)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Null when no group has this title; the tests use that to prove that "Ausgabe" is absent for the
// kinds without an additional company list.
QGroupBox *groupNamed(QWidget *dialog, const QString &title)
{
    for (QGroupBox *group : dialog->findChildren<QGroupBox *>()) {
        if (group->title() == title)
            return group;
    }
    return nullptr;
}

QListWidget *companyList(QWidget *dialog)
{
    return dialog->findChild<QListWidget *>();
}

// Gives one string per row from the id kept in the item's user data, the shown text and the tick,
// such as "10 Meier Bau (Maler) [x]", so that one comparison covers content, order and choice.
QStringList listedCompanies(QWidget *dialog)
{
    QStringList items;
    QListWidget *list = companyList(dialog);
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        items << QStringLiteral("%1 %2%3")
                     .arg(item->data(Qt::UserRole).toInt())
                     .arg(item->text(), item->checkState() == Qt::Checked ? QStringLiteral(" [x]") : QString());
    }
    return items;
}

// The dates of the from and the to field.
QList<VLXDateEdit *> dateFields(QWidget *dialog)
{
    return dialog->findChildren<VLXDateEdit *>();
}

using DialogScript = std::function<void(QDialog *)>;

// One run of the dialog through the modal seam: shown (so that it fills itself), then the script. Answers the
// dialog asks for are queued after making the run.
class DialogRun
{
public:
    // The callback is queued on construction and holds this, so the run must outlive its exec()
    // call. With several runs in one test, each is constructed after the answers of the run before
    // it, which keeps the queue in order.
    DialogRun(tests::ScriptedDialogs &dialogs, const DialogScript &script)
    {
        dialogs.answerDialog([this, script](QDialog *dialog) {
            dialog->show();
            // A failed check inside the script returns from the script only. The lines below still
            // hide the dialog and hand back its result, and the test counts as failed.
            script(dialog);
            // Read before hide(), after which it would be false in every case.
            stayedOpen = dialog->isVisible();
            dialog->hide();
            return dialog->result();
        });
    }

    void exec(int kind, bool pdf, const QString &projectName = QString())
    {
        // The dialog lives only during this call. What a test wants to know about its fields
        // afterwards has to be copied out by the script.
        CWlMangelListeDialog dialog(nullptr, 1, kind, pdf);
        dialog.projectName = projectName;
        result = platform::ui::ModalDialog::exec(&dialog);
    }

    // Stays -1 until exec() has run, which differs from both Rejected (0) and Accepted (1).
    int result = -1;
    // Whether the dialog was still shown when the script ended.
    bool stayedOpen = false;
};

void click(QDialog *dialog, const QString &text)
{
    QAbstractButton *button = buttonNamed(dialog, text);
    // When the button is missing, the check leaves this helper only; the script goes on with its
    // next step.
    QVERIFY2(button, qPrintable(text));
    button->click();
}

} // namespace

class TestCWlMangelListeDialog : public QObject
{
    Q_OBJECT

private:
    // Opened once in initTestCase() and shared by all tests, so a test that changes the tables
    // relies on init() to restore them for the next one.
    std::unique_ptr<PrintingProject> m_project;
    std::unique_ptr<QTemporaryDir> m_files;

    VLXDocument *document() const { return m_project->document(); }

    // Replaces all companies. A row gives id, category, type and company; nine empty strings fill
    // the other columns, since insertRows gets thirteen column names.
    void setCompanies(const QVector<QVariantList> &rows)
    {
        projectfixture::execute(document(), {"DELETE FROM company"});
        QVector<QVariantList> full;
        for (const QVariantList &row : rows)
            full << (row + QVariantList{"", "", "", "", "", "", "", "", ""});
        projectfixture::insertRows(document(), "company",
                                   {"id", "category", "type", "company", "firstname", "lastname", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   full);
    }

private slots:
    void initTestCase()
    {
        // The locale and the application's set-up come before the project is opened.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
    }

    void cleanupTestCase() { m_project.reset(); }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
        // Choices stored by an earlier test would change the dialog's start state, so both groups
        // are removed. The PDFExport group holds the folders the save dialog starts in.
        QSettings settings;
        settings.remove(QStringLiteral("MangelPrintDialog"));
        settings.remove(QStringLiteral("PDFExport"));
        projectfixture::setReports(document(), {{"001", false, QDate(2012, 3, 5)}, {"002", false, QDate(2012, 3, 9)}});
        // Rows that a test added to these tables would otherwise turn up in the lists of later
        // tests.
        projectfixture::execute(document(), {"DELETE FROM entry_progress", "DELETE FROM entry_workforce",
                                             "DELETE FROM entry_time_recording", "DELETE FROM entry_equipment"});
        // Company 10 has a double and a trailing space in its name and company 11 has no trade, so
        // even the standard data shows how the list cleans and joins the two: "10 Meier Bau
        // (Maler)" and "11 Dach AG".
        setCompanies({{10, 2, "Maler", "Meier  Bau "}, {11, 2, "", "Dach AG"}});
    }

    // The position in texts carries the meaning: window title, title of the selection group, then
    // the buttons for all reports, the current report, chosen companies only and entries without a
    // company. The test function reads them by index, so a new kind must keep this order.
    void textsAndFreshStateOfEveryKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("companyListText");

        // Without a third argument the text of the additional company list is empty, and the test
        // takes that as the mark of a kind that has no such list. Only kinds 8 and 9 pass one.
        auto row = [](int kind, const QStringList &texts, const QString &companyListText = QString()) {
            QTest::addRow("%d", kind) << kind << texts << companyListText;
        };
        row(0, {"Mängelliste drucken", "Auswahl der Mängel", "&Mängel aller Bauberichte",
                "Mängel aus aktuellem &Baubericht", "Nur Mängel der &Firma", "Mängel &ohne Firmenzuordnung"});
        row(1, {"Liste der Behinderungen drucken", "Auswahl der Behinderungen", "&Behinderungen aller Bauberichte",
                "Behinderungen aus &aktuellem Baubericht", "Nur Behinderungen der &Firma",
                "Behinderungen &ohne Firmenzuordnung"});
        row(2, {"Liste der Verzüge drucken", "Auswahl der Verzüge", "&Verzüge aller Bauberichte",
                "Verzüge aus aktuellem &Baubericht", "Nur Verzüge der &Firma", "Verzüge &ohne Firmenzuordnung"});
        row(3, {"Liste der Weisungen drucken", "Auswahl der Weisungen", "&Weisungen aller Bauberichte",
                "Weisungen aus aktuellem &Baubericht", "Nur Weisungen der &Firma",
                "Weisungen &ohne Firmenzuordnung"});
        row(4, {"Liste der Zusatzleistungen drucken", "Auswahl der Zusatzleistungen",
                "&Zusatzleistungen aller Bauberichte", "Zusatzleistungen aus aktuellem &Baubericht",
                "Nur Zusatzleistungen der &Firma", "Zusatzleistungen &ohne Firmenzuordnung"});
        row(5, {"Liste der Baustoffe drucken", "Auswahl der Baustoffe", "&Baustoffe aller Bauberichte",
                "Baustoffe aus &aktuellem Baubericht", "Nur Baustoffe der &Firma",
                "Baustoffe &ohne Firmenzuordnung"});
        row(6, {"Liste der wichtigen Baumaßnahmen drucken", "Auswahl der Baumaßnahmen",
                "&Baumaßnahmen aller Bauberichte", "Baumaßnahmen aus &aktuellem Baubericht",
                "Nur Baumaßnahmen der &Firma", "Baumaßnahmen &ohne Firmenzuordnung"});
        row(7, {"Liste der Pläne und Dokumente drucken", "Auswahl der Pläne und Dokumente",
                "&Pläne und Dokumente aller Bauberichte", "Pläne und Dokumente aus aktuellem &Baubericht",
                "Nur Pläne und Dokumente der &Firma", "Pläne und Dokumente &ohne Firmenzuordnung"});
        row(8,
            {"Baubesetzung und Stundenlisten", "Auswahl der Baubesetzung", "&Baubesetzung aller Bauberichte",
             "Baubesetzung aus aktuellem &Baubericht", "Nur Baubesetzung der &Firma",
             "Auch Baubesetzung &ohne Firmenzuordnung"},
            "&Zusätzliche Firmenliste mit Gesamtstundenanzahl");
        row(9,
            {"Geräteeinsatz", "Auswahl der Geräte und Maschinen", "&Geräte und Maschinen aller Bauberichte",
             "Geräte und Maschinen aus aktuellem &Baubericht", "Nur Geräte und Maschinen der &Firma",
             "Auch Geräte und Maschinen &ohne Firmenzuordnung"},
            "&Zusätzliche Firmenliste mit Gesamtleistungszeiten");
    }

    void textsAndFreshStateOfEveryKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, texts);
        QFETCH(QString, companyListText);

        tests::ScriptedDialogs dialogs;
        DialogRun run(dialogs, [&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), texts.at(0));
            // The context help button must have been taken out of the title bar.
            QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
            QVERIFY(groupNamed(dialog, texts.at(1)));
            QVERIFY(groupNamed(dialog, "Sortierung"));
            QVERIFY(groupNamed(dialog, "Firmen"));
            for (const QString &text : texts.mid(2))
                QVERIFY2(buttonNamed(dialog, text), qPrintable(text));
            // On a fresh profile the dialog starts with the current report, all companies,
            // ascending order and no date filter.
            QVERIFY(!buttonNamed(dialog, texts.at(2))->isChecked());
            QVERIFY(buttonNamed(dialog, texts.at(3))->isChecked());
            QVERIFY(!buttonNamed(dialog, texts.at(4))->isChecked());
            QVERIFY(buttonNamed(dialog, "Aufsteigend")->isChecked());
            QVERIFY(!buttonNamed(dialog, "Nach &Datum")->isChecked());

            // The companies wait for the company-only box, the dates for the filter.
            QVERIFY(!companyList(dialog)->isEnabled());
            QVERIFY(!buttonNamed(dialog, "Alle wählen")->isEnabled());
            for (VLXDateEdit *field : dateFields(dialog)) {
                QVERIFY(!field->isEnabled());
                QCOMPARE(field->text(), QDate::currentDate().toString("dd.MM.yyyy"));
                // The field must be wide enough for a full date even at its smallest size; the
                // zeros stand in for any digits.
                QVERIFY(field->minimumSizeHint().width()
                        >= field->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")));
            }

            const bool reportList = !companyListText.isEmpty();
            // The pointers are turned into bool so that one line checks presence for one group of
            // kinds and absence for the other. Kinds 8 and 9 offer the additional company list
            // instead of the choice of order.
            QCOMPARE(bool(groupNamed(dialog, "Ausgabe")), reportList);
            QCOMPARE(bool(buttonNamed(dialog, "Nach Datum")), !reportList);
            QCOMPARE(bool(buttonNamed(dialog, "Nach Firmenname")), !reportList);
            if (reportList)
                QVERIFY(buttonNamed(dialog, companyListText)->isChecked());
            else
                QVERIFY(buttonNamed(dialog, "Nach Datum")->isChecked());
            click(dialog, "&Abbrechen");
        });
        run.exec(kind, false);
        QCOMPARE(run.result, int(QDialog::Rejected));
        // The single call is the dialog itself, so filling it and cancelling it brought up no
        // message box.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.calls().first().dialogClass, QStringLiteral("CWlMangelListeDialog"));
    }

    void listsTradesAndCompaniesOnly()
    {
        // Rows 10, 13 and 14 belong in the list: category 2 with a trade or a name. Row 11 has
        // neither, row 12 is of category 1 and row 15 of category -2. White space is trimmed and
        // runs of it become one space, so "Dach\t decker" shows as "Dach decker"; without a
        // company name the trade stands alone.
        setCompanies({{10, 2, " Maler ", "Meier  Bau "},
                      {11, 2, "", ""},
                      {12, 1, "Bauherr", "Huber"},
                      {13, 2, "Dach\t decker", ""},
                      {14, 2, "", "O'Brien Bau"},
                      {15, -2, "Maler", "Meier Bau"}});
        tests::ScriptedDialogs dialogs;
        DialogRun run(dialogs, [&](QDialog *dialog) {
            QCOMPARE(listedCompanies(dialog),
                     QStringList({"10 Meier Bau (Maler)", "13 Dach decker", "14 O'Brien Bau"}));
            click(dialog, "Nur Mängel der &Firma");
            QVERIFY(companyList(dialog)->isEnabled());
            click(dialog, "Alle wählen");
            QCOMPARE(listedCompanies(dialog), QStringList({"10 Meier Bau (Maler) [x]", "13 Dach decker [x]",
                                                           "14 O'Brien Bau [x]"}));
            // With all three ticked, taking the tick from 13 and inverting leaves only 13 ticked.
            // A mixed state is needed to tell inverting from clearing.
            companyList(dialog)->item(1)->setCheckState(Qt::Unchecked);
            click(dialog, "Auswahl umkehren");
            QCOMPARE(listedCompanies(dialog),
                     QStringList({"10 Meier Bau (Maler)", "13 Dach decker [x]", "14 O'Brien Bau"}));
            click(dialog, "Auswahl aufheben");
            QCOMPARE(listedCompanies(dialog),
                     QStringList({"10 Meier Bau (Maler)", "13 Dach decker", "14 O'Brien Bau"}));

            // Shown again, the dialog keeps its list and the user's choices.
            companyList(dialog)->item(2)->setCheckState(Qt::Checked);
            // Showing the dialog a second time could fill it again, which would double the rows or
            // lose the tick set just before.
            dialog->hide();
            dialog->show();
            QCOMPARE(listedCompanies(dialog),
                     QStringList({"10 Meier Bau (Maler)", "13 Dach decker", "14 O'Brien Bau [x]"}));
            QVERIFY(buttonNamed(dialog, "Nur Mängel der &Firma")->isChecked());
            click(dialog, "&Abbrechen");
        });
        run.exec(0, false);
    }

    void failedCompanyQueryIsShown()
    {
        // With its table renamed the company query fails, while the rest of the project stays
        // usable.
        projectfixture::execute(document(), {"ALTER TABLE company RENAME TO company_away"});
        tests::ScriptedDialogs dialogs;
        DialogRun run(dialogs, [&](QDialog *dialog) {
            // The dialog opens in spite of the failure, with an empty list, and can still be
            // cancelled.
            QCOMPARE(companyList(dialog)->count(), 0);
            click(dialog, "&Abbrechen");
        });
        dialogs.answer(QMessageBox::Ok);
        run.exec(1, false);
        // The table gets its name back before the first check, because a failing check leaves the
        // function and the following tests would then miss the table.
        projectfixture::execute(document(), {"ALTER TABLE company_away RENAME TO company"});
        QCOMPARE(dialogs.calls().size(), 2);
        const platform::ui::MessageRequest box = dialogs.calls().at(1).message;
        QCOMPARE(box.icon, QMessageBox::Critical);
        // The text is compared up to "Line: " only, so the number behind it may change with the
        // source.
        QVERIFY2(box.text.contains("Class name: CWlMangelListeDialog\nFunction name: read_data\nLine: "),
                 qPrintable(box.text));
    }

    void noCompanyChosen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("companyOnly");
        QTest::addColumn<QString>("title");

        QTest::newRow("defects") << 0 << "Nur Mängel der &Firma" << "Mängelliste drucken";
        // The box has a title of its own: the window of kind 8 is called "Baubesetzung und
        // Stundenlisten", the box "Baubesetzung drucken".
        QTest::newRow("staffing") << 8 << "Nur Baubesetzung der &Firma" << "Baubesetzung drucken";
        QTest::newRow("equipment") << 9 << "Nur Geräte und Maschinen der &Firma" << "Geräteeinsatz drucken";
    }

    void noCompanyChosen()
    {
        QFETCH(int, kind);
        QFETCH(QString, companyOnly);
        QFETCH(QString, title);

        // A company is stored here but not the company-only choice. The list is then expected to
        // start without ticks, so ticking company-only and printing finds no company chosen.
        storeSettings({{"Firms", QStringList{"11"}}});
        // The file is compared byte by byte afterwards: a refused print must not store any choice,
        // not even the company-only box that was just ticked.
        const QByteArray before = readFile(settingsFile());
        tests::ScriptedDialogs dialogs;
        DialogRun run(dialogs, [&](QDialog *dialog) {
            click(dialog, companyOnly);
            click(dialog, "&Drucken");
        });
        dialogs.answer(QMessageBox::Ok);
        run.exec(kind, true);
        // The user can mend the choice at once, since the dialog stays open behind the message.
        QVERIFY(run.stayedOpen);
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(describedBox(dialogs.calls().at(1)),
                 QStringLiteral("information, no parent | %1 | Sie haben keine Firma gewählt!").arg(title));
        QCOMPARE(readFile(settingsFile()), before);
    }

    // A from date that cannot be read prints nothing: the field says so, keeps the text and takes the focus.
    void unreadableDateIsMendedFirst()
    {
        tests::ScriptedDialogs dialogs;
        // Both variables outlive the dialog. focused is set on the script's last line and stays
        // false when a check inside the script ends it early.
        QString kept;
        bool focused = false;
        DialogRun run(dialogs, [&](QDialog *dialog) {
            // A widget only gets the keyboard focus in an active window, so the focus check
            // further down needs this wait.
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // The date filter has to be on, as the date fields are disabled without it.
            click(dialog, "Nach &Datum");
            dateFields(dialog).at(0)->setText("31.2.12");
            // The answer must be queued before the click, which can bring up the box at once.
            dialogs.answer(QMessageBox::Ok);
            click(dialog, "&Drucken");
            // Waits for the box, the second call after the dialog itself, in case it appears only
            // after click() has returned.
            QTRY_COMPARE(dialogs.calls().size(), 2);
            kept = dateFields(dialog).at(0)->text();
            QTRY_VERIFY(dateFields(dialog).at(0)->hasFocus());
            focused = true;
        });
        run.exec(0, true);
        QVERIFY(run.stayedOpen);
        QVERIFY(focused);
        QCOMPARE(kept, QStringLiteral("31.2.12"));
        // Comparing the whole list also proves that the message came once and that no second one
        // followed.
        QCOMPARE(dialogs.messageTexts(),
                 QStringList{"Format-Fehler:Das eingegebene Datum ist nicht korrekt. Bitte verwenden Sie das Format "
                             "TT.MM.JJJJ!"});
    }

    // A locked report names a frozen copy of its company; choosing the company also lists the copy's rows.
    void frozenCopiesOfAChosenCompany()
    {
        // The apostrophe in the name would break a query that puts the name between quotes without
        // escaping it.
        setCompanies({{10, 2, "", "O'Brien Bau"}, {11, 2, "", "Dach AG"}});
        projectfixture::insertRows(document(), "entry_progress",
                                   {"id", "entry_id", "type", "description", "company_id", "date"},
                                   {{1, 1, Defect, "Riss in der Wand", 10, QVariant(QVariant::String)},
                                    {2, 2, Defect, "Fuge offen", 11, QVariant(QVariant::String)}});
        // Locking report 1 moves its defect to a copy of company 10. The copy's id is not known
        // beforehand, so it is read from the defect's row.
        QVERIFY(document()->setEntryLocked(entryRow(document(), 1), true));
        const int copy = projectfixture::queryValue("SELECT company_id FROM entry_progress WHERE id = 1").toInt();
        // Joining category and name in the query checks both at once: the copy has category -2 and
        // keeps the company's name.
        QCOMPARE(projectfixture::queryValue(QStringLiteral("SELECT category || company FROM company WHERE id = %1")
                                                .arg(copy)),
                 QVariant("-2O'Brien Bau"));

        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = m_files->filePath("maengel.pdf");
        DialogRun run(dialogs, [&](QDialog *dialog) {
            click(dialog, "&Mängel aller Bauberichte");
            click(dialog, "Nur Mängel der &Firma");
            // The copy is not offered as a company of its own; the user sees and ticks only the
            // one with id 10.
            QCOMPARE(listedCompanies(dialog), QStringList({"10 O'Brien Bau", "11 Dach AG"}));
            companyList(dialog)->item(0)->setCheckState(Qt::Checked);
            click(dialog, "&Drucken");
        });
        dialogs.answerFile(pdf);
        run.exec(0, true, "Halle");
        QCOMPARE(run.result, int(QDialog::Accepted));
        QVERIFY(!run.stayedOpen);
        // One tick stores two ids, 10 and the copy. With 10 alone the defect of the locked report
        // would be missing from the PDF, as its row now names the copy.
        QCOMPARE(storedSetting("Firms").toStringList(), QStringList({"10", QString::number(copy)}));
        const QString text = pdfPages(pdf).join('\n');
        QVERIFY2(text.contains("Riss in der Wand"), qPrintable(text));
        // This defect belongs to company 11, which was not ticked, so the company choice did
        // narrow the list although all reports were chosen.
        QVERIFY(!text.contains("Fuge offen"));
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(pdf)});
    }

    // What one kind stores, another kind restores.
    void choicesCarryOverToAnotherKind()
    {
        // The list of directives has no box for the additional company list. The value stored here
        // must come through its run unchanged, which is checked below.
        storeSettings({{"companyOutput", true}});
        tests::ScriptedDialogs dialogs;
        DialogRun directives(dialogs, [&](QDialog *dialog) {
            click(dialog, "&Weisungen aller Bauberichte");
            click(dialog, "Nur Weisungen der &Firma");
            click(dialog, "Weisungen &ohne Firmenzuordnung");
            companyList(dialog)->item(1)->setCheckState(Qt::Checked);
            click(dialog, "Nach Firmenname");
            click(dialog, "Absteigend");
            // The from date lies after the to date. With the filter off the pair is neither
            // refused nor swapped, and both fields can be set although they are disabled for the
            // user.
            dateFields(dialog).at(0)->setDate(QDate(2012, 3, 9));
            dateFields(dialog).at(1)->setDate(QDate(2012, 3, 1));
            click(dialog, "&Drucken");
        });
        // An empty file name stands for a cancelled save dialog. The choices are stored all the
        // same.
        dialogs.answerFile(QString());
        directives.exec(3, true);

        // Stored with their types; the filter was off, the dates are kept all the same.
        QCOMPARE(storedSetting("Current Report"), QVariant(false));
        QCOMPARE(storedSetting("Selected Firma"), QVariant(true));
        // Only the ticked row is stored, as its id: row 1 of the list is company 11.
        QCOMPARE(storedSetting("Firms").toStringList(), QStringList{"11"});
        QCOMPARE(storedSetting("Anonymous"), QVariant(true));
        QCOMPARE(storedSetting("Sort By Date"), QVariant(false));
        QCOMPARE(storedSetting("Sort Ascending"), QVariant(false));
        QCOMPARE(storedSetting("dateFilter"), QVariant(false));
        QCOMPARE(storedSetting("fromDate"), QVariant(QDate(2012, 3, 9)));
        QCOMPARE(storedSetting("toDate"), QVariant(QDate(2012, 3, 1)));
        QCOMPARE(storedSetting("companyOutput"), QVariant(true));

        // Kind 5 has other button texts than kind 3, but its choices come from the same settings
        // group.
        DialogRun restored(dialogs, [&](QDialog *dialog) {
            QVERIFY(buttonNamed(dialog, "&Baustoffe aller Bauberichte")->isChecked());
            QVERIFY(buttonNamed(dialog, "Nur Baustoffe der &Firma")->isChecked());
            QVERIFY(buttonNamed(dialog, "Baustoffe &ohne Firmenzuordnung")->isChecked());
            QCOMPARE(listedCompanies(dialog), QStringList({"10 Meier Bau (Maler)", "11 Dach AG [x]"}));
            // The list is enabled from the start because company-only was restored as ticked.
            QVERIFY(companyList(dialog)->isEnabled());
            QVERIFY(buttonNamed(dialog, "Nach Firmenname")->isChecked());
            QVERIFY(buttonNamed(dialog, "Absteigend")->isChecked());
            QVERIFY(!dateFields(dialog).at(0)->isEnabled());
            QCOMPARE(dateFields(dialog).at(0)->text(), QStringLiteral("09.03.2012"));
            QCOMPARE(dateFields(dialog).at(1)->text(), QStringLiteral("01.03.2012"));

            // Without the company-only box the stored companies stay as they were.
            click(dialog, "Nur Baustoffe der &Firma");
            click(dialog, "Nach &Datum");
            QVERIFY(dateFields(dialog).at(0)->isEnabled());
            // Cancelling drops the two changes made just before, so the stored company-only choice
            // is still true afterwards.
            click(dialog, "&Abbrechen");
        });
        restored.exec(5, false);
        QCOMPARE(storedSetting("Selected Firma"), QVariant(true));

        // To the printer, whose dialog is cancelled: the list dialog closes all the same.
        DialogRun materials(dialogs, [&](QDialog *dialog) {
            // The box starts ticked from the settings, so this click takes the tick away.
            click(dialog, "Nur Baustoffe der &Firma");
            click(dialog, "&Drucken");
        });
        // This answer goes to the print dialog, which kind 5 brings up because the run was started
        // without PDF.
        dialogs.answerDialog(QDialog::Rejected);
        materials.exec(5, false);
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QPrintDialog"));
        QCOMPARE(materials.result, int(QDialog::Accepted));
        QCOMPARE(storedSetting("Selected Firma"), QVariant(false));
        // Company 11 stays stored although company-only is now false, so ticking the box in a
        // later run can bring the earlier choice back.
        QCOMPARE(storedSetting("Firms").toStringList(), QStringList{"11"});
    }

    void reportListsFixTheOrderByDate()
    {
        // Kind 8 offers no choice of order. Starting from false shows that printing it writes true
        // instead of leaving the stored value alone.
        storeSettings({{"Sort By Date", false}});
        tests::ScriptedDialogs dialogs;
        DialogRun staffing(dialogs, [&](QDialog *dialog) { click(dialog, "&Drucken"); });
        dialogs.answerFile(QString());
        staffing.exec(8, true);
        QVERIFY(staffing.stayedOpen);
        QCOMPARE(storedSetting("Sort By Date"), QVariant(true));
        QCOMPARE(storedSetting("companyOutput"), QVariant(true));

        // The order that the staffing list stored also holds for the next list of another kind:
        // defects now start sorted by date.
        DialogRun defects(dialogs, [&](QDialog *dialog) {
            QVERIFY(buttonNamed(dialog, "Nach Datum")->isChecked());
            click(dialog, "&Abbrechen");
        });
        defects.exec(0, false);
    }

    // bothAllowed tells whether company-only and without-company may be ticked together. They may
    // for defects, while for staffing and equipment company-only rules the other box out.
    void companyOnlyAndWithoutCompanyRestored_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("companyOnly");
        QTest::addColumn<QString>("withoutCompany");
        QTest::addColumn<bool>("bothAllowed");

        QTest::newRow("defects") << 0 << "Nur Mängel der &Firma" << "Mängel &ohne Firmenzuordnung" << true;
        QTest::newRow("staffing") << 8 << "Nur Baubesetzung der &Firma" << "Auch Baubesetzung &ohne Firmenzuordnung"
                                  << false;
        QTest::newRow("equipment") << 9 << "Nur Geräte und Maschinen der &Firma"
                                   << "Auch Geräte und Maschinen &ohne Firmenzuordnung" << false;
    }

    void companyOnlyAndWithoutCompanyRestored()
    {
        QFETCH(int, kind);
        QFETCH(QString, companyOnly);
        QFETCH(QString, withoutCompany);
        QFETCH(bool, bothAllowed);

        // Both boxes are stored as ticked, a state that kinds 8 and 9 do not allow. Another kind
        // can leave it behind, since all kinds share these settings.
        storeSettings({{"Selected Firma", true}, {"Anonymous", true}, {"companyOutput", false}});
        tests::ScriptedDialogs dialogs;
        DialogRun run(dialogs, [&](QDialog *dialog) {
            QVERIFY(buttonNamed(dialog, companyOnly)->isChecked());
            // Where the two exclude each other, company-only wins and the other box starts
            // unticked and disabled.
            QCOMPARE(buttonNamed(dialog, withoutCompany)->isChecked(), bothAllowed);
            QCOMPARE(buttonNamed(dialog, withoutCompany)->isEnabled(), bothAllowed);
            if (!bothAllowed) {
                // The additional company list has the only box looked up through its group; it
                // must follow the stored false instead of its ticked start state.
                QAbstractButton *companyListBox = groupNamed(dialog, "Ausgabe")->findChild<QCheckBox *>();
                QVERIFY(!companyListBox->isChecked());
                // Taking away company-only frees the other box but does not bring back its stored
                // tick.
                click(dialog, companyOnly);
                QVERIFY(buttonNamed(dialog, withoutCompany)->isEnabled());
                QVERIFY(!buttonNamed(dialog, withoutCompany)->isChecked());
            }
            click(dialog, "&Abbrechen");
        });
        run.exec(kind, false);
    }

    // closes tells whether the list dialog closes after the save dialog was cancelled, and
    // companyOutput which value is stored then. The two kinds of staffing and equipment differ
    // from the rest in both, and also take their folder from another key.
    void pdfNameAndCancelledSaveDialog_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("folderKey");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("companyOutput");

        // The two spaces behind the dash belong to the expected name: "Halle" is the project name
        // passed to exec(), the rest is set by the kind.
        QTest::newRow("defects") << 0 << "stdDeficiencyListPDFDir" << "Halle -  Mängelliste.pdf" << true << false;
        QTest::newRow("directives") << 3 << "stdDeficiencyListPDFDir" << "Halle -  Weisungen.pdf" << true << false;
        QTest::newRow("plans") << 7 << "stdDeficiencyListPDFDir" << "Halle -  Pläne_Dokumente.pdf" << true << false;
        QTest::newRow("staffing") << 8 << "stdEntryPDFDir" << "Halle -  Baubesetzung.pdf" << false << true;
        QTest::newRow("equipment") << 9 << "stdEntryPDFDir" << "Halle -  Geräteeinsatz.pdf" << false << true;
    }

    void pdfNameAndCancelledSaveDialog()
    {
        QFETCH(int, kind);
        QFETCH(QString, folderKey);
        QFETCH(QString, fileName);
        QFETCH(bool, closes);
        QFETCH(bool, companyOutput);

        // The staffing and equipment lists need something to print before they ask for the file.
        projectfixture::insertRows(document(), "entry_workforce",
                                   {"id", "entry_id", "pos", "company_id", "comment", "person_count", "person_type"},
                                   {{1, 1, 1, 10, "", 2, "Maler"}});
        projectfixture::insertRows(document(), "entry_equipment",
                                   {"id", "entry_id", "equipment", "operating_zone", "company_id", "downtime_reasons",
                                    "comment"},
                                   {{1, 1, "Bagger", "", 10, "", ""}});
        // The folder is stored before the run, so the suggested path shows that the kind reads the
        // right key. With the other key the directory would differ.
        QSettings().setValue("PDFExport/" + folderKey, m_files->path());
        tests::ScriptedDialogs dialogs;
        DialogRun run(dialogs, [&](QDialog *dialog) { click(dialog, "&Drucken"); });
        dialogs.answerFile(QString());
        run.exec(kind, true, "Halle");
        // The dialog and the save dialog are the only calls, so cancelling the latter brings up no
        // message.
        QCOMPARE(dialogs.calls().size(), 2);
        const platform::ui::FileRequest save = dialogs.calls().at(1).file;
        QCOMPARE(save.caption, QStringLiteral("Speichern als PDF-Dokument"));
        QCOMPARE(save.directory, QDir(m_files->path()).filePath(fileName));
        QCOMPARE(run.stayedOpen, !closes);
        // Where the dialog stays open nothing has closed it, so its result is still 0, the value
        // of Rejected.
        QCOMPARE(run.result, int(closes ? QDialog::Accepted : QDialog::Rejected));
        // Stored on a fresh profile: the lists without the additional company list write false.
        QCOMPARE(storedSetting("companyOutput"), QVariant(companyOutput));
    }
};

WL_TEST_MAIN(TestCWlMangelListeDialog)
#include "tst_cwlmangellistedialog.moc"
