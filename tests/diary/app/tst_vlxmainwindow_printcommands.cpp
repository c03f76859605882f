/*
 * Checks the print, PDF and list commands of the main window: which dialogs they open, which file
 * name they propose and what the written PDF contains. For each test init() builds a window with
 * three known reports; the test queues dialog answers, triggers an action or calls a report list
 * slot, and describedCalls() turns the record into strings to compare. Written files are read back
 * with PdfText, and a ShellRecorder collects the opened URLs. The viewer file and the global
 * documentModified outlive a single test, so they are reset around each one.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxentryselectorwidget.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/report/cwlmangellistedialog.h"
#include "platform/system/privatetempfolder.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using appfixture::documentOf;
using appfixture::formAction;

namespace {

QString reportsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/reports");
}

QString viewerFile()
{
    return platform::system::PrivateTempFolder::path() + QStringLiteral("/Werklog.pdf");
}

// Four bytes are enough to know a PDF by its "%PDF" mark. A file that cannot be opened gives an
// empty array, so the caller's comparison fails and reports it.
QByteArray fileStart(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
}

// Puts one recorded call into a line, such as "save <folder>/Lager - Bericht 004 (Entwurf).pdf" or
// "dialog VLXEntrySelectorWidget", so that a whole sequence can be compared with a list of
// strings. Only message boxes carry a note about their parent.
QString describedCall(const tests::RecordedDialog &call)
{
    switch (call.kind) {
    case tests::RecordedDialog::Message:
        return QStringLiteral("box %1 | %2 | %3")
            .arg(call.message.parent ? QStringLiteral("parented") : QStringLiteral("no parent"), call.message.title,
                 call.message.text);
    case tests::RecordedDialog::File:
        return QStringLiteral("save %1").arg(call.file.directory);
    case tests::RecordedDialog::Dialog:
        return QStringLiteral("dialog %1").arg(call.dialogClass);
    case tests::RecordedDialog::Notice:
        break;
    }
    return QStringLiteral("notice");
}

QStringList describedCalls(const tests::ScriptedDialogs &dialogs)
{
    QStringList calls;
    for (const tests::RecordedDialog &call : dialogs.calls())
        calls << describedCall(call);
    return calls;
}

// Has the exact form describedCall() gives a message box, with parent, title and text parted by "
// | ", and must change with it.
const QString NoEntryChosen = QStringLiteral("box parented | Hinweis | Sie haben keinen Bautagesbericht ausgewählt!");

} // namespace

class TestVLXMainWindowPrintCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned here and rebuilt for each data row, so document(), editor() and trigger() may be used
    // only between init() and cleanup().
    std::unique_ptr<VLXMainWindow> m_window;

    VLXDocument *document() const { return documentOf(m_window.get()); }
    VLXEntryWidget *editor() const { return m_window->findChild<VLXEntryWidget *>(); }
    void trigger(const char *action) { formAction(m_window.get(), action)->trigger(); }

    // Looks the row up by the full number text, "(Entwurf)" included, so the tests need not rely
    // on a fixed position; an unknown number gives -1.
    int rowOf(const QString &number) const
    {
        VLXAllEntryTableModel *entries = document()->modelEntryAll();
        for (int row = 0; row < entries->rowCount(); ++row) {
            if (entries->value(row, QStringLiteral("number")).toString() == number)
                return row;
        }
        return -1;
    }

    int idOf(const QString &number) const
    {
        return document()->modelEntryAll()->value(rowOf(number), QStringLiteral("id")).toInt();
    }

    // The window with the project "Lager", two drafts and a finished report; the editor on "004 (Entwurf)".
    void openWindow()
    {
        // No file is opened: the document the window has after construction is renamed and filled.
        // The reports have to be there before rowOf() can find the one the editor goes to.
        m_window = std::make_unique<VLXMainWindow>();
        appfixture::renameProject(m_window.get(), QStringLiteral("Lager"));
        projectfixture::setReports(document(), {{QStringLiteral("002 (Entwurf)"), false, QDate(2024, 5, 2)},
                                                {QStringLiteral("003c"), true, QDate(2024, 5, 3)},
                                                {QStringLiteral("004 (Entwurf)"), false, QDate(2024, 5, 4)}});
        editor()->actionGoto(rowOf(QStringLiteral("004 (Entwurf)")));
        // Clears the mark that the preparations may have left, so the test starts with an
        // unchanged document.
        documentModified = false;
    }

    // The report numbers a written daily report PDF shows in its heads, once each.
    static QStringList printedNumbers(const QString &path)
    {
        // The pattern's \S+ stops at the first blank, so a head with "004 (Entwurf)" yields "004".
        // Repeated heads are dropped, and the order of first appearance is kept.
        QStringList numbers;
        QRegularExpressionMatchIterator heads =
            QRegularExpression(QStringLiteral("Baubericht-Nr\\.: (\\S+)")).globalMatch(tests::PdfText::text(path));
        while (heads.hasNext()) {
            const QString number = heads.next().captured(1);
            if (!numbers.contains(number))
                numbers << number;
        }
        return numbers;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
    }

    void init()
    {
        appfixture::clearSettings();
        // The viewer file has the same path for every test, so a leftover would defeat the checks
        // that nothing was printed.
        QFile::remove(viewerFile());
        openWindow();
    }

    void cleanup()
    {
        if (m_window)
            m_window->closeDocument(false);
        // The window goes first and the global flag is cleared last, so nothing done while closing
        // can leave it set for the next test.
        m_window.reset();
        documentModified = false;
    }

    void pdfNameProposals_data()
    {
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("calls");

        // A command is an action's object name or, if it does not begin with "action", stands for
        // the report list's PDF command on row 0.
        auto action = [](const char *name) { return QString::fromLatin1(name); };
        const QString folder = reportsFolder() + QLatin1Char('/');
        QTest::newRow("current report") << "Lager" << action("actionFilePDFCurEntry")
                                        << QStringList{"save " + folder + "Lager - Bericht 004 (Entwurf).pdf"};
        // An empty project name leaves the separator in place, so the proposal starts with a
        // blank.
        QTest::newRow("no name") << "" << action("actionFilePDFCurEntry")
                                 << QStringList{"save " + folder + " - Bericht 004 (Entwurf).pdf"};
        QTest::newRow("several reports")
            << "Lager" << action("actionFilePDFEntries")
            << QStringList{"dialog VLXEntrySelectorWidget", "save " + folder + "Lager -  Berichte.pdf"};
        // Row 0 holds report 002 while the editor stands on 004, so the proposal shows that the
        // list uses the row it is given.
        QTest::newRow("report list")
            << "Lager" << "report list row 0" << QStringList{"save " + folder + "Lager - Bericht 002 (Entwurf).pdf"};
        QTest::newRow("company list") << "Lager" << action("actionCompanyListPDF")
                                      << QStringList{"save " + folder + "Lager -  Firmenliste.pdf"};
        // What no file name can hold becomes "_": the name stays one name in the folder proposed.
        QTest::newRow("name with a slash")
            << "Hof/Nord" << action("actionFilePDFCurEntry")
            << QStringList{"save " + folder + "Hof_Nord - Bericht 004 (Entwurf).pdf"};
        // QChar() is the NUL character; arg() puts it into the middle of the name, where a plain C
        // string would end.
        QTest::newRow("name with a NUL")
            << QStringLiteral("Hof%1Nord").arg(QChar()) << action("actionFilePDFCurEntry")
            << QStringList{"save " + folder + "Hof_Nord - Bericht 004 (Entwurf).pdf"};
        QTest::newRow("several reports, name with a slash")
            << "Süd/Öst" << action("actionFilePDFEntries")
            << QStringList{"dialog VLXEntrySelectorWidget", "save " + folder + "Süd_Öst -  Berichte.pdf"};
        QTest::newRow("company list, name with a slash")
            << "Süd/Öst" << action("actionCompanyListPDF")
            << QStringList{"save " + folder + "Süd_Öst -  Firmenliste.pdf"};
        QTest::newRow("list printout, name with a slash")
            << "Süd/Öst" << action("actionMangelListePDF")
            << QStringList{"dialog CWlMangelListeDialog", "save " + folder + "Süd_Öst -  Mängelliste.pdf"};
        // The data sheet is the one row here that is proposed in "PDF" instead of "reports".
        QTest::newRow("project data sheet, name with a slash")
            << "Süd/Öst" << action("actionProjektdatenblatt2PDF")
            << QStringList{"save " + QCoreApplication::applicationDirPath()
                           + "/PDF/Süd_Öst -  Projektdatenblatt.pdf"};
    }

    // Each proposal, answered by cancelling: nothing is written and nothing more is shown.
    void pdfNameProposals()
    {
        QFETCH(QString, projectName);
        QFETCH(QString, command);
        QFETCH(QStringList, calls);

        appfixture::renameProject(m_window.get(), projectName);
        // The project data sheet the build puts beside the program.
        QSettings().setValue(QStringLiteral("Reports/stdReportDir"),
                             qEnvironmentVariable("WL_BIN_DIR") + QStringLiteral("/reports"));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // The expected first call decides which answer has to be queued ahead of the file
        // dialog's; rows beginning with "save" need none.
        if (calls.first() == QLatin1String("dialog VLXEntrySelectorWidget")) {
            dialogs.answerDialog(int(QDialog::Accepted));
        } else if (calls.first() == QLatin1String("dialog CWlMangelListeDialog")) {
            // The rows without company, as no company is chosen.
            dialogs.answerDialog([](QDialog *dialog) {
                dialog->show();
                for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                    if (button->text().contains(QStringLiteral("ohne Firmenzuordnung")))
                        button->setChecked(true);
                }
                // The option has to be checked before the print button is clicked, hence two
                // passes over the buttons: in a single one the order would depend on how
                // findChildren() lists them.
                for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                    if (button->text() == QStringLiteral("&Drucken"))
                        button->click();
                }
                // Passes on the result the click has left in the dialog and not a fixed code, so
                // the command sees what a user's click would give it.
                return dialog->result();
            });
        }
        dialogs.answerFile(QString());
        if (command.startsWith("action"))
            trigger(command.toLatin1().constData());
        else
            m_window->slot_dockWidgetEntryList_doEntryAllPdf(0);
        QCOMPARE(describedCalls(dialogs), calls);
        QCOMPARE(dialogs.last().file.caption, QStringLiteral("Speichern als PDF-Dokument"));
        QCOMPARE(dialogs.last().file.filter, QStringLiteral("Pdf files (*.pdf)"));
        QVERIFY(shell.openedUrls.isEmpty());
    }

    // A report number holding what no file name can hold is proposed in the folder proposed, as a project name is.
    void pdfNameOfANumberWithASlash_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("current report") << "actionFilePDFCurEntry";
        QTest::newRow("report list") << "report list row 0";
    }

    void pdfNameOfANumberWithASlash()
    {
        QFETCH(QString, command);
        // Puts "2024/17" on row 0, the row that both the editor and the list command use; its
        // slash has to come out as "_".
        projectfixture::setReports(document(), {{QStringLiteral("2024/17"), true, QDate(2024, 5, 2)}});
        editor()->actionGoto(0);
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(QString());
        if (command.startsWith("action"))
            trigger(command.toLatin1().constData());
        else
            m_window->slot_dockWidgetEntryList_doEntryAllPdf(0);
        QCOMPARE(describedCalls(dialogs), QStringList{"save " + reportsFolder() + "/Lager - Bericht 2024_17.pdf"});
    }

    void pdfWrittenWhereAnswered_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");

        QTest::newRow("suffix added") << "x" << "x.pdf";
        // The suffix is recognised without regard to case: "y.PDF" stays as it is, where a strict
        // check would make "y.PDF.pdf" of it.
        QTest::newRow("suffix kept as typed") << "y.PDF" << "y.PDF";
    }

    void pdfWrittenWhereAnswered()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);

        QTemporaryDir out;
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        dialogs.answerFile(out.filePath(answer));
        trigger("actionFilePDFCurEntry");
        const QString path = out.filePath(written);
        QCOMPARE(fileStart(path), QByteArray("%PDF"));
        QVERIFY(tests::PdfText::pageCount(path) >= 1);
        QCOMPARE(printedNumbers(path), QStringList{"004"});
        QCOMPARE(QSettings().value("PDFExport/stdEntryPDFDir").toString(), out.path());
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(dialogs.calls().size(), 1);
    }

    // Printing writes the private temporary file without asking and has the viewer open it afterwards.
    void printGoesToTheViewer()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        trigger("actionFilePrintCurEntry");
        QCOMPARE(dialogs.calls().size(), 0);
        QCOMPARE(fileStart(viewerFile()), QByteArray("%PDF"));
        QCOMPARE(printedNumbers(viewerFile()), QStringList{"004"});
        // Right after the trigger the file is written but not yet opened; the opening waits for
        // the event loop, which QTRY_COMPARE runs until the URL arrives or the time is up.
        QVERIFY(shell.openedUrls.isEmpty());
        QTRY_COMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(viewerFile())});
        // Rules out a file directly in the shared temp folder, whose path would begin with
        // <temp>/Werklog.
        QVERIFY(!viewerFile().startsWith(QDir::tempPath() + QStringLiteral("/Werklog")));

        // The report list's print command prints its row.
        QFile::remove(viewerFile());
        m_window->slot_dockWidgetEntryList_doEntryAllPrint(rowOf(QStringLiteral("003c")));
        QCOMPARE(printedNumbers(viewerFile()), QStringList{"003c"});
        // The recorder still holds the first URL, so the second print makes two.
        QTRY_COMPARE(shell.openedUrls.size(), 2);
    }

    void severalReportsHandOverTheChoice()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // Filled inside the lambda and checked after the trigger, as a failing QVERIFY returns
        // without a value, which does not fit a lambda that gives back an int.
        bool preset = false;
        dialogs.answerDialog([&](QDialog *dialog) {
            auto *selector = qobject_cast<VLXEntrySelectorWidget *>(dialog);
            // The range is preset from the first to the last report number, "002 (Entwurf)" as 2
            // and "004 (Entwurf)" as 4.
            preset = selector->selection() == VLXEntrySelectorWidget::CurrentEntry && selector->fromNumber() == 2
                     && selector->toNumber() == 4;
            selector->setSelection(VLXEntrySelectorWidget::NumberRange);
            // The range 2 to 3 takes in "003c", whose letter does not keep it out, and leaves out
            // 004.
            selector->setFromNumber(2);
            selector->setToNumber(3);
            return int(QDialog::Accepted);
        });
        trigger("actionFilePrintEntries");
        QVERIFY(preset);
        QCOMPARE(printedNumbers(viewerFile()), QStringList({"002", "003c"}));
        QTRY_COMPARE(shell.openedUrls.size(), 1);

        // Cancelled: the notice, and nothing printed.
        QFile::remove(viewerFile());
        dialogs.clear();
        dialogs.answerDialog(int(QDialog::Rejected));
        dialogs.answer(QMessageBox::Ok);
        trigger("actionFilePrintEntries");
        QCOMPARE(describedCalls(dialogs), QStringList({"dialog VLXEntrySelectorWidget", NoEntryChosen}));
        QCOMPARE(dialogs.last().message.parent, m_window.get());
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Warning);
        QVERIFY(!QFile::exists(viewerFile()));
    }

    void pendingEditsAreStoredFirst()
    {
        // An edit of the shown report that the editor has not submitted yet.
        VLXSqlTableModel *entry = document()->modelEntryAll();
        const int row = rowOf(QStringLiteral("004 (Entwurf)"));
        // The edit stays in the model: the query that follows reads the database directly and must
        // not find the text yet, otherwise the check after printing would prove nothing.
        QVERIFY(entry->setValue(row, QStringLiteral("notice"), QStringLiteral("Kran umgesetzt"), Qt::EditRole));
        const QString stored = QStringLiteral("SELECT notice FROM entry WHERE id = %1").arg(idOf("004 (Entwurf)"));
        QVERIFY(projectfixture::queryValue(stored) != QVariant("Kran umgesetzt"));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        trigger("actionFilePrintCurEntry");
        QCOMPARE(projectfixture::queryValue(stored), QVariant("Kran umgesetzt"));
    }

    void nothingWithoutAShownReport()
    {
        // Row -1 takes the editor off every report while the document stays open and still has its
        // reports.
        editor()->actionGoto(-1);
        QCOMPARE(editor()->currentRow(), -1);
        tests::ScriptedDialogs dialogs;
        // These commands end silently without a current row. The preview further down is the one
        // that warns, so it gets an answer queued and is triggered apart.
        for (const char *action : {"actionFilePrintCurEntry", "actionFilePDFCurEntry", "actionMangelListe",
                                   "actionEquipmentPDF"})
            trigger(action);
        QCOMPARE(dialogs.calls().size(), 0);
        QVERIFY(!QFile::exists(viewerFile()));

        dialogs.answer(QMessageBox::Ok);
        trigger("actionFilePreviewEntry");
        QCOMPARE(describedCalls(dialogs), QStringList{NoEntryChosen});
    }

    void nothingWithoutADocument()
    {
        QVERIFY(m_window->closeDocument(false));
        QVERIFY(!m_window->isDocumentOpen());
        tests::ScriptedDialogs dialogs;
        for (const char *action :
             {"actionFilePrintEntries", "actionFilePDFEntries", "actionFilePrintCurEntry", "actionFilePDFCurEntry",
              "actionFilePreviewEntry", "actionFilePrintCompanyList", "actionCompanyListPDF",
              "actionFilePrintEmptyEntry", "actionMangelListe", "actionMangelListePDF", "actionEquipment"})
            trigger(action);
        m_window->slot_dockWidgetEntryList_doEntryAllPrint(0);
        m_window->slot_dockWidgetEntryList_doEntryAllPdf(0);
        QCOMPARE(dialogs.calls().size(), 0);
        QVERIFY(!QFile::exists(viewerFile()));

        // The printout settings do not depend on a document, so their dialog opens all the same.
        dialogs.answerDialog(int(QDialog::Rejected));
        trigger("actionPrintoutSettings");
        QCOMPARE(describedCalls(dialogs), QStringList{"dialog CWlPrintoutSettings"});
    }

    void listCommandsOpenTheirDialog_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");

        const QStringList titles = {"Mängelliste drucken",
                                    "Liste der Behinderungen drucken",
                                    "Liste der Verzüge drucken",
                                    "Liste der Weisungen drucken",
                                    "Liste der Zusatzleistungen drucken",
                                    "Liste der Baustoffe drucken",
                                    "Liste der wichtigen Baumaßnahmen drucken",
                                    "Liste der Pläne und Dokumente drucken",
                                    "Baubesetzung und Stundenlisten",
                                    "Geräteeinsatz"};
        // Paired with titles by index, so both lists must keep the same order and length. Each
        // entry makes two rows, the plain action and the one with "PDF" appended: 10 entries give
        // 20 rows.
        const QStringList actions = {"actionMangelListe",          "actionObstructionList", "actionDelayList",
                                     "actionDirectiveList",        "actionAuxiliaryServiceList",
                                     "actionMaterialList",         "actionMeasureList",     "actionDeliveryList",
                                     "actionTimeRecording",        "actionEquipment"};
        for (int type = 0; type < actions.size(); ++type) {
            QTest::newRow(qPrintable(actions.at(type))) << actions.at(type) << titles.at(type);
            QTest::newRow(qPrintable(actions.at(type) + "PDF")) << actions.at(type) + "PDF" << titles.at(type);
        }
    }

    // The kind shows in the dialog's title; only the PDF commands name the project.
    void listCommandsOpenTheirDialog()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);

        tests::ScriptedDialogs dialogs;
        // A start value that differs from both expected names, "Lager" and the empty one, so a
        // lambda that never ran cannot pass for a dialog without a project name.
        QString projectName = QStringLiteral("<none>");
        QObject *parent = nullptr;
        dialogs.answerDialog([&](QDialog *dialog) {
            projectName = static_cast<CWlMangelListeDialog *>(dialog)->projectName;
            parent = dialog->parent();
            return int(QDialog::Rejected);
        });
        trigger(action.toLatin1().constData());
        QCOMPARE(describedCalls(dialogs), QStringList{"dialog CWlMangelListeDialog"});
        QCOMPARE(dialogs.last().dialogTitle, title);
        QCOMPARE(projectName, action.endsWith("PDF") ? QStringLiteral("Lager") : QString());
        QCOMPARE(parent, m_window.get());
    }

    // The dialog lists the equipment of the report the editor shows, into the PDF it proposes.
    void equipmentOfTheShownReport()
    {
        // Each machine belongs to a different report, so the PDF shows whether the list was
        // limited to the current one: "Bagger" must be in it and "Kran" must not.
        projectfixture::insertRows(document(), "entry_equipment",
                                   {"id", "entry_id", "equipment", "operating_zone", "downtime_reasons", "comment"},
                                   {{1, idOf("002 (Entwurf)"), "Bagger", "", "", ""},
                                    {2, idOf("003c"), "Kran", "", "", ""}});
        editor()->actionGoto(0);
        QCOMPARE(editor()->currentRow(), rowOf("002 (Entwurf)"));
        QTemporaryDir out;
        const QString pdf = out.filePath("geraete.pdf");
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        dialogs.answerDialog([&](QDialog *dialog) {
            dialog->show();
            // Queued from within the running dialog, since the file dialog opens during the click
            // on "&Drucken" and takes the next answer.
            dialogs.answerFile(pdf);
            // The equipment names no company.
            for (const QString &text : {"Auch Geräte und Maschinen &ohne Firmenzuordnung", "&Drucken"}) {
                for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                    if (button->text() == text)
                        button->click();
                }
            }
            return dialog->result();
        });
        trigger("actionEquipmentPDF");
        QCOMPARE(describedCalls(dialogs), QStringList({"dialog CWlMangelListeDialog",
                                                       "save " + reportsFolder() + "/Lager -  Geräteeinsatz.pdf"}));
        const QString text = tests::PdfText::text(pdf);
        QVERIFY2(text.contains("Bagger"), qPrintable(text));
        QVERIFY(!text.contains("Kran"));
    }
};

WL_TEST_MAIN(TestVLXMainWindowPrintCommands)
#include "tst_vlxmainwindow_printcommands.moc"
