/*
 * Runs the main window's report commands, from choosing a template to the preview, the PDF or the
 * report designer, with scripted dialogs and a recorder for the URLs it opens. Tests write small
 * XML templates into a folder of their own, trigger a command and compare the dialogs' texts and
 * folders, the settings stored, the words in the PDF and the windows left open. Others feed in
 * templates that fail, ask for too much or try to write, and check that one error box appears and
 * the project remains unchanged or usable. Settings a test needs are set before window() opens the
 * project on its first call.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/projectdata/vlxprojectdatawidget.h"
#include "platform/reportkit/ncrdmainwindow.h"
#include "platform/reportkit/ncreport.h"
#include "platform/reportkit/ncreportpreviewwindow.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/platform/files/unwritablefolder.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using appfixture::formAction;
using tests::RecordedDialog;

namespace {

// Title of the box for a template that was read but could not be run; a template that cannot be
// opened gets another title.
const QString TemplateError = QStringLiteral("Fehler bei Berichtsvorlage");
const QString PickTemplate = QStringLiteral("Berichtsvorlage auswählen");
const QString TemplateFilter = QStringLiteral("Berichtsvorlage Dateien (*.xml)");
// The smallest template that prints something: one line with the project's name, so a PDF made
// from it contains "Lager".
const QByteArray OwnTemplate = "<report><datasource id=\"p\">SELECT name FROM vlx</datasource>"
                               "<detail source=\"p\" height=\"10\"><field width=\"100\" height=\"8\" column=\"name\"/>"
                               "</detail></report>";
// Well-formed XML whose query names a table the project does not have, so the error comes from
// running the query and not from parsing the file.
const QByteArray BrokenTemplate = "<report><datasource id=\"p\">SELECT name FROM fehlt</datasource>"
                                  "<detail source=\"p\" height=\"10\"/></report>";

// The base of the default folders the commands propose: reports for templates, PDF for output.
QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// Creates the parent folders first, since QFile::open() does not. A short write also counts as
// failure, so a test does not go on with half a template.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A key that was not stored gives an invalid QVariant, which the tests use to tell "nothing
// remembered" from an empty value.
QVariant setting(const QString &key)
{
    return QSettings().value(key);
}

// The top-level widgets include hidden ones, so a closed preview is still counted until its
// deferred deletion has run.
QList<NCReportPreviewWindow *> previewWindows()
{
    QList<NCReportPreviewWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *preview = qobject_cast<NCReportPreviewWindow *>(widget))
            windows << preview;
    }
    return windows;
}

// Objects given to deleteLater() wait for the event loop, which a test function does not return to
// in the middle. This delivers their deletion at once, so that QPointers to closed windows become
// null.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every table of the project file with its rows, read through a connection of its own.
QStringList projectContents(const QString &path)
{
    QStringList contents;
    {
        // The inner block ends the database handle and the queries before removeDatabase(), which
        // otherwise warns that the connection is still in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("contents"));
        database.setDatabaseName(path);
        // Read-only, so that looking at the file cannot alter what is being compared.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // If the file cannot be opened the list stays empty; a caller comparing two results has to
        // rule that out first.
        if (database.open()) {
            // Sorted by name, so two readings of the same file list the tables in the same order.
            QSqlQuery tables(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                             database);
            while (tables.next()) {
                const QString table = tables.value(0).toString();
                QSqlQuery rows(QStringLiteral("SELECT * FROM \"%1\"").arg(table), database);
                while (rows.next()) {
                    // One string per row: the table's name, then the values joined by a bar, so
                    // equal rows of different tables still differ.
                    QStringList values{table};
                    for (int column = 0; column < rows.record().count(); ++column)
                        values << rows.value(column).toString();
                    contents << values.join(QLatin1Char('|'));
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("contents"));
    return contents;
}

} // namespace

class TestVLXMainWindowReports : public QObject
{
    Q_OBJECT

private:
    // Kept for the whole run, while m_dir is replaced before each test, so templates and PDFs of
    // one test are not met by the next.
    std::unique_ptr<QTemporaryDir> m_templateDir;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Null until window() is first called, which lets a test write settings and templates before
    // the project opens.
    std::unique_ptr<VLXMainWindow> m_window;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // The window with the project "Lager" open.
    VLXMainWindow &window()
    {
        if (!m_window) {
            const QString project = path(QStringLiteral("Lager.wl2"));
            // QVERIFY and QCOMPARE leave the enclosing function with a bare return, which does not
            // compile in one that returns a reference. The lambdas take that return; a failure is
            // recorded, but the function goes on.
            [&] { QVERIFY(appfixture::projectFile(project, QStringLiteral("Lager"))); }();
            m_window = std::make_unique<VLXMainWindow>();
            [&] { QCOMPARE(m_window->openDocument(project, true, true), 0); }();
        }
        return *m_window;
    }

private slots:
    void initTestCase()
    {
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
        // Fixes the format of numbers and dates made with the default locale, whatever the machine
        // is set to.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void init()
    {
        appfixture::clearSettings();
        // This flag outlives the window; templateCannotChangeTheProject() sets it by hand, and the
        // next test must not start with it.
        documentModified = false;
        m_dir = std::make_unique<QTemporaryDir>();
    }

    void cleanup()
    {
        // A test that ended before its first window() call leaves nothing to close.
        if (m_window)
            m_window->closeDocument(false);
        m_window.reset();
        // Runs after the window is gone, so that previews and designers waiting for deletion do
        // not show up in the next test's previewWindows().
        deleteClosedWindows();
    }

    void missingSheetIsPickedAndItsFolderRemembered()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow &main = window();
        const QString picked = path(QStringLiteral("v/Blatt2.xml"));
        QVERIFY(writeFile(picked, OwnTemplate));

        // Answers are queued in the order the dialogs come: first the warning, then the choice of
        // a file.
        dialogs.answer(QMessageBox::Ok).answerFile(picked);
        // Emits the project data widget's signal directly; the second half of the test takes the
        // menu action to the same command.
        emit main.findChild<VLXProjectDataWidget *>()->si_printProjectdata();
        QCOMPARE(dialogs.pendingAnswers(), 0);
        const RecordedDialog warning = dialogs.calls().at(0);
        QCOMPARE(warning.message.icon, QMessageBox::Warning);
        QCOMPARE(warning.message.parent, nullptr);
        QCOMPARE(warning.message.title, QStringLiteral("Fehler beim Öffnen der Berichtsvorlage"));
        QCOMPARE(warning.message.text,
                 QStringLiteral("Konnte die Berichtsvorlage %1/reports/ProjectDataReport.xml nicht öffnen, bitte "
                                "Berichtsdatei auswählen.")
                     .arg(programFolder()));
        const RecordedDialog open = dialogs.calls().at(1);
        QCOMPARE(open.file.kind, platform::ui::FileDialogKind::Open);
        QCOMPARE(open.file.parent, &main);
        QCOMPARE(open.file.caption, PickTemplate);
        QCOMPARE(open.file.directory, programFolder());
        QCOMPARE(open.file.filter, TemplateFilter);
        // Only the folder of the picked file is kept, not its name Blatt2.xml. The next run
        // therefore looks for v/ProjectDataReport.xml, with no "reports" in between.
        QCOMPARE(setting(QStringLiteral("Reports/stdReportDir")).toString(), path(QStringLiteral("v")));
        QVERIFY(!setting(QStringLiteral("Reports/stdProjectDataRep")).isValid());
        // The picked template ran.
        QCOMPARE(previewWindows().size(), 1);
        previewWindows().first()->close();

        // The sheet's name is looked for in the new folder; without a pick nothing runs.
        dialogs.clear();
        // An empty file name stands for a cancelled dialog.
        dialogs.answer(QMessageBox::Ok).answerFile(QString());
        formAction(&main, "actionProjektdatenblatt")->trigger();
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.calls().at(0).message.text,
                 QStringLiteral("Konnte die Berichtsvorlage %1/ProjectDataReport.xml nicht öffnen, bitte "
                                "Berichtsdatei auswählen.")
                     .arg(path(QStringLiteral("v"))));
        // Cancelling leaves the remembered folder as it was.
        QCOMPARE(setting(QStringLiteral("Reports/stdReportDir")).toString(), path(QStringLiteral("v")));
    }

    void sheetToPdf_data()
    {
        QTest::addColumn<QString>("answer");   // empty: cancelled
        QTest::addColumn<QString>("written");
        // The typed name has no suffix, so the command adds one: p/blatt becomes p/blatt.pdf.
        QTest::newRow("name without suffix") << QStringLiteral("p/blatt") << QStringLiteral("p/blatt.pdf");
        QTest::newRow("cancelled") << QString() << QString();
    }

    void sheetToPdf()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        // The sheet the build puts beside the program.
        QSettings().setValue(QStringLiteral("Reports/stdReportDir"),
                             qEnvironmentVariable("WL_BIN_DIR") + QStringLiteral("/reports"));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        VLXMainWindow &main = window();
        // The folder exists in both rows, so that an empty listing in the cancelled one means that
        // no file was written.
        QVERIFY(QDir().mkpath(path(QStringLiteral("p"))));

        // Switches on the two lines whose words are looked for in the PDF below: the project's
        // name and "Bauherr Lager".
        projectfixture::execute(appfixture::documentOf(&main),
                                {QStringLiteral("UPDATE vlx SET show_projectname = 1, show_headcenter = 1")});
        dialogs.answerFile(answer.isEmpty() ? QString() : path(answer));
        formAction(&main, "actionProjektdatenblatt2PDF")->trigger();
        // A single dialog: the sheet was found in the folder set above, so neither the warning nor
        // the template choice appears.
        QCOMPARE(dialogs.calls().size(), 1);
        const RecordedDialog save = dialogs.last();
        QCOMPARE(save.file.kind, platform::ui::FileDialogKind::Save);
        QCOMPARE(save.file.parent, nullptr);
        QCOMPARE(save.file.caption, QStringLiteral("Speichern als PDF-Dokument"));
        QCOMPARE(save.file.filter, QStringLiteral("Pdf files (*.pdf)"));
        // With no PDF folder remembered, the proposal is the PDF folder beside the program and a
        // name made from the project's. The two spaces after the dash belong to it.
        QCOMPARE(save.file.directory, programFolder() + QStringLiteral("/PDF/Lager -  Projektdatenblatt.pdf"));
        // The cancelled row: no file, nothing opened and no folder remembered.
        if (written.isEmpty()) {
            QCOMPARE(QDir(path(QStringLiteral("p"))).entryList(QDir::Files), QStringList());
            QVERIFY(shell.openedUrls.isEmpty());
            QVERIFY(!setting(QStringLiteral("PDFExport/stdProjectDataPDFDir")).isValid());
            return;
        }
        const QString pdf = path(written);
        const QString text = tests::PdfText::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("Projektdatenblatt")) && text.contains(QStringLiteral("Lager"))
                     && text.contains(QStringLiteral("Bauherr Lager")),
                 qPrintable(text));
        QCOMPARE(tests::PdfText::pageCount(pdf), 1);
        // Comparing the whole list also proves that the PDF was opened exactly once.
        QCOMPARE(shell.openedUrls, QList<QUrl>({QUrl::fromLocalFile(pdf)}));
        QCOMPARE(setting(QStringLiteral("PDFExport/stdProjectDataPDFDir")).toString(), path(QStringLiteral("p")));
    }

    // The sheet prints the items the project data dialog ticks, one line each in their order, and leaves out an
    // unticked or empty one with its line: the lines shown stand evenly apart.
    void sheetShowsTheTickedItems_data()
    {
        // The columns are the flags set to 0, further assignments for the vlx row, and the words
        // that must then be absent from the sheet.
        QTest::addColumn<QStringList>("unticked");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("all ticked") << QStringList() << QString() << QStringList();
        // The missing words stand in the order of the flags: show_projectname takes away
        // "Projekt", show_address2 "Betaplan".
        QTest::newRow("four unticked")
            << QStringList{"show_projectname", "show_headcenter", "show_footerright", "show_address2"} << QString()
            << QStringList{"Projekt", "Bauherr", "FussRechts", "Betaplan"};
        // The flags stay at 1 here. The empty number removes "P-4711", and address3 = 0 points at
        // none of the three companies inserted, which removes "Gammastatik".
        QTest::newRow("ticked but empty") << QStringList() << "projectnumber = '', address3 = 0"
                                          << QStringList{"P-4711", "Gammastatik"};
    }

    void sheetShowsTheTickedItems()
    {
        QFETCH(QStringList, unticked);
        QFETCH(QString, change);
        QFETCH(QStringList, missing);
        QSettings().setValue(QStringLiteral("Reports/stdReportDir"),
                             qEnvironmentVariable("WL_BIN_DIR") + QStringLiteral("/reports"));
        VLXMainWindow &main = window();
        VLXDocument *document = appfixture::documentOf(&main);
        // Frees the three ids, so that the insert below cannot collide with rows the project
        // already has.
        projectfixture::execute(document, {QStringLiteral("DELETE FROM company WHERE id BETWEEN 901 AND 903")});
        QVector<QVariantList> companies;
        for (const QVariantList &company : QVector<QVariantList>{
                 {901, "Rohbau", "Alphabau"}, {902, "Planung", "Betaplan"}, {903, "Statik", "Gammastatik"}})
            companies << QVariantList{company.at(0), 2, company.at(1), "", "", company.at(2), "", "", "", "", "", "", ""};
        projectfixture::insertRows(document, QStringLiteral("company"),
                                   {"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   companies);
        QStringList flags;
        // Each of the 13 flags is written out, 0 if unticked and 1 if not, so the result does not
        // hang on what the new project had set.
        for (const char *flag : {"show_projectname", "show_projectnumber", "show_headleft", "show_headcenter",
                                 "show_headright", "show_footerleft", "show_footercenter", "show_footerright",
                                 "show_projectaddress", "show_projectdescription", "show_address1",
                                 "show_address2", "show_address3"})
            flags << QStringLiteral("%1 = %2").arg(QLatin1String(flag)).arg(unticked.contains(flag) ? 0 : 1);
        QStringList statements{
            QStringLiteral("UPDATE vlx SET projectnumber = 'P-4711', headline_left = 'KopfLinks', "
                           "footer_left = 'FussLinks', footer_center = 'FussMitte', footer_right = 'FussRechts', "
                           "projectaddress = 'Hafenstraße', projectdescription = 'Lagerhalle', address1 = 901, "
                           "address2 = 902, address3 = 903, ")
            + flags.join(QStringLiteral(", "))};
        // A statement of its own after the first, so that it overrides values just set, such as
        // the project number.
        if (!change.isEmpty())
            statements << QStringLiteral("UPDATE vlx SET ") + change;
        projectfixture::execute(document, statements);

        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = path(QStringLiteral("blatt.pdf"));
        dialogs.answerFile(pdf);
        formAction(&main, "actionProjektdatenblatt2PDF")->trigger();
        // Heights can be compared only within one page, so a second page has to be ruled out
        // before the tops are used.
        QCOMPARE(tests::PdfText::pageCount(pdf), 1);

        // A word of each line, in the order of the lines.
        const QStringList lines{"Projekt",   "P-4711",     "KopfLinks",   "Bauherr",    "Bauleitung",
                                "FussLinks", "FussMitte",  "FussRechts",  "Hafenstraße", "Lagerhalle",
                                "Alphabau",  "Betaplan",   "Gammastatik"};
        QHash<QString, double> tops;
        for (const tests::PdfWord &word : tests::PdfText::words(pdf)) {
            // Keeps the first place where a word is found; a later repeat does not move its line.
            if (lines.contains(word.text) && !tops.contains(word.text))
                tops.insert(word.text, word.box.top());
        }
        QVector<double> shownTops;
        for (const QString &line : lines) {
            // Checks both directions: a word not listed as missing must be there, and a missing
            // one must not.
            QCOMPARE(tops.contains(line), !missing.contains(line));
            if (tops.contains(line))
                shownTops << tops.value(line);
        }
        // The first gap is the measure for the later ones, hence the start at 2. Tops of 100, 120
        // and 140 pass; 100, 120 and 160 fail, since the second gap is 40 and not 20, as it would
        // be if an omitted line left its space behind. The tolerance of 0.5 absorbs rounding.
        for (int i = 2; i < shownTops.size(); ++i) {
            QVERIFY2(qAbs((shownTops.at(i) - shownTops.at(i - 1)) - (shownTops.at(1) - shownTops.at(0))) < 0.5,
                     qPrintable(QStringLiteral("line %1 at %2, the one before at %3, the first two at %4 and %5")
                                    .arg(i)
                                    .arg(shownTops.at(i))
                                    .arg(shownTops.at(i - 1))
                                    .arg(shownTops.at(0))
                                    .arg(shownTops.at(1))));
        }
        const QString text = tests::PdfText::text(pdf);
        // The label has to go with its address: three labels with all ticked, two when "Betaplan"
        // or "Gammastatik" is missing.
        QCOMPARE(text.count(QStringLiteral("Adresse ")), 3 - int(missing.contains("Betaplan"))
                                                              - int(missing.contains("Gammastatik")));
    }

    void ownReportToPdf_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("proposal");   // in the template's folder
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("readOnlyFolder");   // the proposal then in the documents folder
        // The proposal drops the ending ".xml" from the template's name.
        QTest::newRow("xml") << QStringLiteral("Mengen.xml") << QStringLiteral("Lager - Mengen.pdf")
                             << QStringLiteral("p/m.pdf") << false;
        // Only the lower-case ending is dropped, so "Bau.XML" stays whole in the proposal. The
        // answer's upper-case ".PDF" tests the same question for the typed name.
        QTest::newRow("XML kept") << QStringLiteral("Bau.XML") << QStringLiteral("Lager - Bau.XML.pdf")
                                  << QStringLiteral("p/m.PDF") << false;
        QTest::newRow("template in a read-only folder") << QStringLiteral("Mengen.xml")
                                                        << QStringLiteral("Lager - Mengen.pdf")
                                                        << QStringLiteral("p/m.pdf") << true;
    }

    void ownReportToPdf()
    {
        QFETCH(QString, report);
        QFETCH(QString, proposal);
        QFETCH(QString, answer);
        QFETCH(bool, readOnlyFolder);
        const QString templateFile = path(QStringLiteral("v/") + report);
        QVERIFY(writeFile(templateFile, OwnTemplate));
        QVERIFY(QDir().mkpath(path(QStringLiteral("p"))));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        VLXMainWindow &main = window();
        // Filled only in the read-only row and only now, after the template has been written into
        // the folder. Being optional, it leaves the folder alone in the other rows.
        std::optional<tests::UnwritableFolder> installed;
        if (readOnlyFolder) {
            installed.emplace(path(QStringLiteral("v")), tests::UnwritableFolder::ReadOnly);
            // Where the process may write regardless of permissions the case cannot be set up, so
            // the row is skipped rather than failed.
            if (!installed->isEffective())
                QSKIP("Root's rights to write any folder cannot be given up here");
        }
        // The PDF is proposed beside the template, or in the user's documents folder when the
        // template's folder cannot be written.
        const QString proposedFolder = readOnlyFolder
                                           ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                           : path(QStringLiteral("v"));

        // The first answer picks the template, the second names the PDF.
        dialogs.answerFile(templateFile).answerFile(path(answer));
        formAction(&main, "actionReport2PDF")->trigger();
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.calls().at(0).file.caption, PickTemplate);
        // Nothing has been picked yet, so the choice starts in the program's reports folder.
        QCOMPARE(dialogs.calls().at(0).file.directory, programFolder() + QStringLiteral("/reports"));
        QCOMPARE(dialogs.calls().at(1).file.directory, proposedFolder + QLatin1Char('/') + proposal);
        QCOMPARE(setting(QStringLiteral("Reports/userReportDir")).toString(), path(QStringLiteral("v")));
        // A typed suffix of any case stays as it is.
        QVERIFY(tests::PdfText::text(path(answer)).contains(QStringLiteral("Lager")));
        // Exactly one file under the typed name: m.PDF must not turn into m.PDF.pdf.
        QCOMPARE(QDir(path(QStringLiteral("p"))).entryList(QDir::Files), QStringList({QFileInfo(answer).fileName()}));
        QCOMPARE(shell.openedUrls, QList<QUrl>({QUrl::fromLocalFile(path(answer))}));
        QCOMPARE(setting(QStringLiteral("PDFExport/stdReportPDFDir")).toString(), path(QStringLiteral("p")));

        // The next template starts where the last one was picked; its PDF where the last one went.
        dialogs.clear();
        // The second run picks the same template and cancels the saving, since only the proposed
        // folders matter here.
        dialogs.answerFile(templateFile).answerFile(QString());
        formAction(&main, "actionReport2PDF")->trigger();
        QCOMPARE(dialogs.calls().at(0).file.directory, path(QStringLiteral("v")));
        // The remembered PDF folder now comes before the template's own, in the read-only row as
        // well.
        QCOMPARE(dialogs.calls().at(1).file.directory, path(QStringLiteral("p/")) + proposal);
    }

    void templateErrorIsShownOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("printer") << QStringLiteral("actionEigene_Berichte");
        QTest::newRow("PDF") << QStringLiteral("actionReport2PDF");
        // An empty command means that the test calls previewReport() with the path itself, so no
        // file dialog comes first.
        QTest::newRow("preview") << QString();
    }

    void templateErrorIsShownOnce()
    {
        QFETCH(QString, command);
        const QString templateFile = path(QStringLiteral("v/Kaputt.xml"));
        QVERIFY(writeFile(templateFile, BrokenTemplate));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        VLXMainWindow &main = window();

        if (command.isEmpty()) {
            dialogs.answer(QMessageBox::Ok);
            main.previewReport(templateFile);
        } else {
            // The template is picked before it can fail, so the file answer is queued ahead of the
            // one for the error box.
            dialogs.answerFile(templateFile).answer(QMessageBox::Ok);
            formAction(&main, command.toLatin1().constData())->trigger();
        }
        QCOMPARE(dialogs.pendingAnswers(), 0);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(dialogs.last().message.parent, nullptr);
        QCOMPARE(dialogs.last().message.title, TemplateError);
        // Only the end is compared: SQLite's message naming the table, followed by the SQL
        // driver's own text.
        QVERIFY2(dialogs.last().message.text.endsWith(QStringLiteral("no such table: fehlt Unable to execute statement")),
                 qPrintable(dialogs.last().message.text));
        // The preview shows just the error box, the commands the file choice and the box. For the
        // PDF this also means that no file name is asked for once the template has failed.
        QCOMPARE(dialogs.calls().size(), command.isEmpty() ? 1 : 2);
        QVERIFY(previewWindows().isEmpty());
        QVERIFY(shell.openedUrls.isEmpty());
        QVERIFY(!setting(QStringLiteral("PDFExport/stdReportPDFDir")).isValid());
    }

    // Templates are files users pass around: a data source that would write leaves the project as it was.
    // A template that asks more than a report may bring is refused with one box naming its source, also in the
    // diary, whose SQLite keeps no memory statistics; the window's document stays open and usable.
    void boundPassedIsShownOnce_data()
    {
        // Each row passes a different bound: number of rows, amount of data, working memory.
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<QString>("bound");
        // The recursion has no end condition, so the query would go on producing rows; the reading
        // itself has to stop at the bound.
        QTest::newRow("endless rows") << QByteArray("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM c) "
                                                    "SELECT n AS name FROM c")
                                      << QStringLiteral("liefert mehr als 50000 Zeilen.");
        // One row of 900,000,000 bytes: far below the bound on rows, far above the 32 MB of data.
        QTest::newRow("huge blob") << QByteArray("SELECT zeroblob(900000000) AS name")
                                   << QStringLiteral("liefert mehr als 32 MB Daten.");
        // Each level joins the one before with itself, so the rows square: 2 in a0, then 4, 16,
        // 256. The text stays short, but a29 refers to a0 along 2^29 paths, and the query needs
        // too much memory before it yields data worth counting.
        QByteArray multiplying = "WITH a0(name) AS (VALUES(1),(2))";
        for (int level = 1; level < 30; ++level)
            multiplying += QStringLiteral(", a%1 AS (SELECT a.name FROM a%2 a, a%2 b)").arg(level).arg(level - 1).toLatin1();
        QTest::newRow("queries that multiply") << multiplying + " SELECT name FROM a29"
                                               << QStringLiteral("braucht mehr als 32 MB Arbeitsspeicher.");
    }

    void boundPassedIsShownOnce()
    {
        QFETCH(QByteArray, statement);
        QFETCH(QString, bound);
        const QString templateFile = path(QStringLiteral("v/Gross.xml"));
        // The statement goes into the XML unescaped, so a new data row must not contain "<" or
        // "&".
        QVERIFY(writeFile(templateFile, "<report><datasource id=\"liste\">" + statement + "</datasource>"
                                        "<detail source=\"liste\" height=\"10\"><field width=\"100\" height=\"8\" "
                                        "column=\"name\"/></detail></report>"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow &main = window();

        dialogs.answer(QMessageBox::Ok);
        main.previewReport(templateFile);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, TemplateError);
        // Both values go into one arg() call, which replaces them in a single pass; a path
        // containing something like %2 would confuse two chained calls.
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Die Datenquelle \"liste\" der Berichtsvorlage %1 %2 Der Bericht wird nicht erstellt.")
                     .arg(QDir::toNativeSeparators(templateFile), bound));
        QVERIFY(previewWindows().isEmpty());

        const QString own = path(QStringLiteral("v/Eigen.xml"));
        QVERIFY(writeFile(own, OwnTemplate));
        // The same window runs a good template straight after the refusal. The count of dialogs
        // still being 1 shows that no further box came up.
        main.previewReport(own);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(previewWindows().size(), 1);
        previewWindows().first()->close();
        deleteClosedWindows();
    }

    void templateCannotChangeTheProject_data()
    {
        QTest::addColumn<QByteArray>("statement");
        // The first four statements would change rows or the schema of the project; the last would
        // bring a second database file into the connection.
        QTest::newRow("insert") << QByteArray("INSERT INTO vlx (id, name) VALUES (77, 'fremd')");
        QTest::newRow("update") << QByteArray("UPDATE vlx SET name = 'fremd'");
        QTest::newRow("delete") << QByteArray("DELETE FROM vlx");
        QTest::newRow("drop table") << QByteArray("DROP TABLE vlx");
        QTest::newRow("attach") << QByteArray("ATTACH DATABASE 'fremd.db' AS fremd");
    }

    void templateCannotChangeTheProject()
    {
        QFETCH(QByteArray, statement);
        const QString templateFile = path(QStringLiteral("v/Fremd.xml"));
        // The first data source is harmless and the only one the detail prints. The error below
        // therefore shows that "schaden" is run even though nothing in the layout uses it.
        QVERIFY(writeFile(templateFile, "<report><datasource id=\"p\">SELECT name FROM vlx</datasource>"
                                        "<datasource id=\"schaden\">" + statement + "</datasource>"
                                        "<detail source=\"p\" height=\"10\"/></report>"));
        const QString project = path(QStringLiteral("Lager.wl2"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow &main = window();
        // Saved once before the first reading, so that both readings are of a file written by the
        // same save and differ only by what the template did.
        QCOMPARE(main.saveDocument(false, true), 0);
        const QStringList before = projectContents(project);
        // Two empty lists would compare equal and prove nothing.
        QVERIFY(!before.isEmpty());

        dialogs.answer(QMessageBox::Ok);
        main.previewReport(templateFile);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, TemplateError);
        // "not authorized" is SQLite's message for a statement its authorizer callback denies; it
        // is the same for the five statements.
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Die Datenquelle \"schaden\" der Berichtsvorlage %1 konnte nicht gelesen werden:\n"
                                "not authorized Unable to execute statement")
                     .arg(QDir::toNativeSeparators(templateFile)));
        QVERIFY(previewWindows().isEmpty());

        // Marks the document as changed before saving again, so that an alteration which had
        // reached only the open document would now get into the file and show in the comparison.
        documentModified = true;
        QCOMPARE(main.saveDocument(false, true), 0);
        QCOMPARE(projectContents(project), before);
        QCOMPARE(appfixture::storedProjectName(project), QStringLiteral("Lager"));
    }

    void previewAndDesignerWindows()
    {
        const QString templateFile = path(QStringLiteral("v/Mengen.xml"));
        QVERIFY(writeFile(templateFile, OwnTemplate));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        VLXMainWindow &main = window();

        main.previewReport(templateFile);
        QCOMPARE(previewWindows().size(), 1);
        // A QPointer turns null when its object is destroyed, which is how the deletion on closing
        // is observed here and for the designer.
        QPointer<NCReportPreviewWindow> preview = previewWindows().first();
        QCOMPARE(preview->windowTitle(), QStringLiteral("Bericht erstellen"));
        QCOMPARE(preview->windowModality(), Qt::ApplicationModal);
        QVERIFY(preview->isVisible());
        // The report is a child of the preview window and so has to disappear along with it.
        QPointer<NCReport> report = preview->findChild<NCReport *>();
        QVERIFY(report);
        preview->close();
        deleteClosedWindows();
        QVERIFY(!preview);
        QVERIFY(!report);

        formAction(&main, "actionBerichte_bearbeiten")->trigger();
        QPointer<NCRDMainWindow> designer;
        // The action hands back no window, so the designer is looked up among the top-level
        // widgets.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<NCRDMainWindow *>(widget))
                designer = found;
        }
        QVERIFY(designer);
        QCOMPARE(designer->windowTitle(), QStringLiteral("Werklog - Berichtseditor"));
        QCOMPARE(designer->windowModality(), Qt::NonModal);
        QVERIFY(designer->isVisible());
        // This report hangs on the main window, unlike the preview's, so closing the designer does
        // not delete it as a child.
        QCOMPARE(designer->report()->parent(), &main);
        dialogs.answerFile(templateFile);
        designer->findChild<QAction *>(QStringLiteral("actionOpenTemplate"))->trigger();
        // A template opened in the designer is passed on as a file URL, which the recorder
        // catches.
        QCOMPARE(shell.openedUrls, QList<QUrl>({QUrl::fromLocalFile(templateFile)}));
        designer->close();
        deleteClosedWindows();
        QVERIFY(!designer);
    }
};

// The class declares Q_OBJECT in a source file, so its moc output has to be included here, after
// the class.
WL_TEST_MAIN(TestVLXMainWindowReports)
#include "tst_vlxmainwindow_reports.moc"
