/*
 * Runs the window's exchange and project data commands by triggering their QActions while scripted
 * answers stand in for the user. Tests build their own window, queue the answers in a
 * ScriptedDialogs object, trigger an action and then compare the recorded calls: how many there
 * were, of which kind, and with what text, class or parent. Answers have to be queued first, since
 * the command asks for them while the trigger is still running. Project files lie in a temporary
 * folder shared by the tests, and the settings are cleared before each test.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxentrywidget.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/diary/scriptprint/scriptfolder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

// The exchange commands and the project data commands of the main window.
class TestVLXMainWindowExchange : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase() and kept as long as the test object, because the folder is deleted
    // with this object and the template file lies in it.
    std::unique_ptr<QTemporaryDir> m_templateDir;
    QTemporaryDir m_dir;

    // Writes a project file named after the project and returns its path, or an empty string when
    // the fixture fails. Calls with the same name use the same path, as several tests do with
    // "Haus".
    QString project(const QString &name)
    {
        const QString file = m_dir.filePath(name + QStringLiteral(".wl2"));
        if (!appfixture::projectFile(file, name))
            return QString();
        return file;
    }

    // QAction::trigger() calls directly connected slots before it returns, so the tests can look
    // at the recorded dialogs on the next line.
    static void trigger(VLXMainWindow &window, const char *action)
    {
        appfixture::formAction(&window, action)->trigger();
    }

private slots:
    void initTestCase()
    {
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
    }

    // Qt Test calls this before each data row too, so no row sees settings left by the one before.
    void init() { appfixture::clearSettings(); }

    // Without a current report, the mail and the Pocket PC export only warn.
    void noCurrentReportWarns_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::newRow("mail") << QByteArray("actionEntrySendAsEmail");
        QTest::newRow("pocket pc") << QByteArray("actionEntryExportPocketPC");
    }

    void noCurrentReportWarns()
    {
        QFETCH(QByteArray, action);
        const QString file = project(QStringLiteral("Leer"));
        // The file is emptied of reports before the window opens it, so the editor has no row to
        // stand on; the check for -1 below confirms that precondition.
        ProjectFileWriter(file).execute({QStringLiteral("DELETE FROM entry")});
        VLXMainWindow window;
        QCOMPARE(window.openDocument(file, false, true), 0);
        QCOMPARE(window.findChild<VLXEntryWidget *>()->currentRow(), -1);

        // Made only after the document is open, so the recorded calls are those of the command
        // alone.
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        trigger(window, action.constData());
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().kind, tests::RecordedDialog::Message);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Hinweis"));
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Sie haben keinen Bautagesbericht ausgewählt!"));
    }

    void mailRunsTheMailDialog()
    {
        const QString file = project(QStringLiteral("Haus"));
        VLXMainWindow window;
        QCOMPARE(window.openDocument(file, false, true), 0);
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog(QDialog::Rejected);
        trigger(window, "actionEntrySendAsEmail");
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("VLXMailDialog"));
    }

    // The export script reports the report id it was given; the import runs without a report.
    void pocketPcScripts_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("script");
        // "asks" says that a question comes before the script, "runs" that the script is reached.
        // Together they give the number of dialogs: 1 for "export, no", 2 for "export, yes" and 1
        // for "import".
        QTest::addColumn<bool>("asks");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("runs");
        QTest::newRow("export, no") << QByteArray("actionEntryExportPocketPC")
                                    << QStringLiteral("export-pocketpc-entry.js") << true << int(QMessageBox::No) << false;
        QTest::newRow("export, yes") << QByteArray("actionEntryExportPocketPC")
                                     << QStringLiteral("export-pocketpc-entry.js") << true << int(QMessageBox::Yes) << true;
        QTest::newRow("import") << QByteArray("actionEntryImportPocketPC")
                                << QStringLiteral("import-pocketpc-entry.js") << false << int(QMessageBox::NoButton) << true;
    }

    void pocketPcScripts()
    {
        QFETCH(QByteArray, action);
        QFETCH(QString, script);
        QFETCH(bool, asks);
        QFETCH(int, answer);
        QFETCH(bool, runs);
        ScriptFolder scripts;
        // The shared scripts are written empty, which leaves the throw below as the only statement
        // in these files.
        scripts.write(QStringLiteral("common.js"), QByteArray());
        scripts.write(QStringLiteral("importexport-common.js"), QByteArray());
        // Throwing is how the id gets out of the script: the exception text ends up in the error
        // box, where it can be read. For a report with id 7 it contains "entry 7".
        scripts.write(script, "throw 'entry ' + task.entry_id;\n");

        VLXMainWindow window;
        QCOMPARE(window.openDocument(project(QStringLiteral("Haus")), false, true), 0);
        auto *entries = appfixture::documentOf(&window)->modelEntryAll();
        const int row = window.findChild<VLXEntryWidget *>()->currentRow();
        QVERIFY(row >= 0);
        const int entryId = entries->value(row, QStringLiteral("id")).toInt();

        tests::ScriptedDialogs dialogs;
        // The queue is used up in order, so the answer to the question has to come before the one
        // for the error box.
        if (asks)
            dialogs.answer(QMessageBox::StandardButton(answer));
        if (runs)
            dialogs.answer(QMessageBox::Ok);
        trigger(window, action.constData());

        QCOMPARE(dialogs.calls().size(), int(asks) + int(runs));
        if (asks) {
            const auto question = dialogs.calls().first().message;
            QCOMPARE(question.title, QStringLiteral("Export"));
            QCOMPARE(question.text, QStringLiteral("Bitte speichern Sie die Datei in dem von ActiveSync zur Verfügung "
                                                   "gestellten Pocket PC Ordner. Fortsetzen?"));
            QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(question.defaultButton, QMessageBox::NoButton);
        }
        if (runs) {
            const auto error = dialogs.last().message;
            QCOMPARE(error.icon, QMessageBox::Critical);
            QVERIFY2(error.text.contains(scripts.filePath(script)), qPrintable(error.text));
            // The import is given no report, which the script sees as id -1, even though the
            // editor has a current row here.
            const QString expected = QStringLiteral("entry %1").arg(asks ? entryId : -1);
            QVERIFY2(error.text.contains(expected), qPrintable(error.text));
        }
    }

    // The company-list Pocket PC export asks first; No asks for no file, Yes hands over to the export.
    void companyListExport()
    {
        VLXMainWindow window;
        QCOMPARE(window.openDocument(project(QStringLiteral("Haus")), false, true), 0);
        tests::ScriptedDialogs dialogs;
        // One queue serves both triggers: No ends the first, while Yes and the empty file name, a
        // cancelled file dialog, go to the second. The calls add up, so the count goes from 1 to
        // 3.
        dialogs.answer(QMessageBox::No).answer(QMessageBox::Yes).answerFile(QString());
        trigger(window, "actionEntryExportPocketPCCompany");
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Export"));
        trigger(window, "actionEntryExportPocketPCCompany");
        QCOMPARE(dialogs.calls().size(), 3);
        QCOMPARE(dialogs.last().kind, tests::RecordedDialog::File);
        QCOMPARE(dialogs.last().file.caption, QStringLiteral("Firmenliste nach Pocket PC exportieren"));
        QCOMPARE(dialogs.last().file.parent, static_cast<QWidget *>(&window));
    }

    // The guarded commands do nothing without an open document.
    void noDocumentNothingHappens()
    {
        VLXMainWindow window;
        window.closeDocument(false);
        // No answer is queued, since none of the commands below may get as far as a dialog.
        tests::ScriptedDialogs dialogs;
        for (const char *action : {"actionEntrySendAsEmail", "actionEntryExportTextCompany",
                                   "actionEntryImportTextCompany", "actionEntryExportPocketPC",
                                   "actionEntryExportPocketPCCompany", "actionEntryImportPocketPC",
                                   "actionViewPhotoAlbum", "actionUploadPhotoAlbum"})
            trigger(window, action);
        QCOMPARE(dialogs.calls().size(), 0);
    }

    // Each command runs its own dialog; the export options dialog has no parent.
    void dialogCommands_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<bool>("parented");
        QTest::newRow("export text") << QByteArray("actionEntryExportTextCompany")
                                     << QStringLiteral("VLXExportoptionsDialog") << false;
        QTest::newRow("import text") << QByteArray("actionEntryImportTextCompany")
                                     << QStringLiteral("VLXExportoptionsDialog") << false;
        QTest::newRow("logo") << QByteArray("actionSettingsProjectLogo") << QStringLiteral("CWlProjectLogoDialog")
                              << true;
        QTest::newRow("album") << QByteArray("actionViewPhotoAlbum") << QStringLiteral("VLXPhotoAlbumDialog")
                               << true;
        QTest::newRow("upload") << QByteArray("actionUploadPhotoAlbum")
                                << QStringLiteral("VLXPhotoAlbumUploadDialog") << true;
        QTest::newRow("photo size") << QByteArray("actionFotos_verkleinern") << QStringLiteral("VLXFotoConfigDialog")
                                    << true;
        QTest::newRow("settings exchange") << QByteArray("actionExportImportSettings")
                                           << QStringLiteral("VLXExchangeSettingsDialog") << true;
    }

    void dialogCommands()
    {
        QFETCH(QByteArray, action);
        QFETCH(QString, dialogClass);
        QFETCH(bool, parented);
        VLXMainWindow window;
        QCOMPARE(window.openDocument(project(QStringLiteral("Haus")), false, true), 0);
        tests::ScriptedDialogs dialogs;
        // Starts as the window and not as null, so that a row expecting no parent passes only if
        // the dialog was really shown and the lambda overwrote the value.
        QWidget *parent = &window;
        dialogs.answerDialog([&parent](QDialog *dialog) {
            // The parent is read while the dialog runs, as the dialog need not exist any more
            // after the trigger.
            parent = dialog->parentWidget();
            return int(QDialog::Rejected);
        });
        trigger(window, action.constData());
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().dialogClass, dialogClass);
        QCOMPARE(parent, parented ? static_cast<QWidget *>(&window) : nullptr);
    }

    // The three project data commands open the one dialog, each on its tab; the header shows what was edited.
    void projectDataTabs()
    {
        VLXMainWindow window;
        QCOMPARE(window.openDocument(project(QStringLiteral("Haus")), false, true), 0);
        tests::ScriptedDialogs dialogs;
        // The pointers are kept for comparing only: three equal addresses show that the commands
        // share one dialog object.
        QList<QDialog *> shown;
        QStringList tabs;
        const auto script = [&](QDialog *dialog) {
            shown << dialog;
            tabs << dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentWidget()->objectName();
            // The tab was appended just above, so tabs.size() is 1, 2 and 3 in turn and each
            // command stores a different name.
            dialog->findChild<QLineEdit *>(QStringLiteral("lineEditProjectname"))
                ->setText(QStringLiteral("Neubau %1").arg(tabs.size()));
            dialog->accept();
            return int(QDialog::Accepted);
        };
        dialogs.answerDialog(script).answerDialog(script).answerDialog(script);
        auto *header = window.findChild<QLabel *>(QStringLiteral("projectdataName"));
        const char *const actions[] = {"actionSettingsProjectData", "actionSettingsCompanyList",
                                       "actionFormatCompany"};
        // The header is compared after each trigger and not once at the end, so a command that
        // leaves the old name standing is found: after the second it must read "Neubau 2".
        for (int i = 0; i < 3; ++i) {
            trigger(window, actions[i]);
            QCOMPARE(header->text(), QStringLiteral("Neubau %1").arg(i + 1));
        }
        QCOMPARE(tabs, (QStringList{QStringLiteral("tab_projectdata"), QStringLiteral("tab_companylist"),
                                    QStringLiteral("tab_company_output_format")}));
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(1), shown.at(0));
        QCOMPARE(shown.at(2), shown.at(0));
    }
};

WL_TEST_MAIN(TestVLXMainWindowExchange)
#include "tst_vlxmainwindow_exchange.moc"
