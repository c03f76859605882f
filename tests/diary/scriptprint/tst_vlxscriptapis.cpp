/*
 * Runs short scripts through VLXScriptEnv::runScript and checks the io and gui objects they see:
 * file streams, message boxes, file dialogs and shellExec. A script hands its result back by
 * throwing it; run collects the reported errors as texts, and a script that throws nothing gives
 * an empty list. Dialogs and opened addresses are caught by ScriptedDialogs and ShellRecorder
 * objects, which are created before the script runs. One project, opened in initTestCase, is
 * shared by the tests.
 */
#include "diary/scriptprint/vlxscriptenv.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/scriptprint/scriptfolder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QFile>

Q_DECLARE_METATYPE(platform::ui::FileDialogKind)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestVLXScriptApis : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrintingProject> m_project;

    // Runs the script as the named script of a run; the errors it reported.
    QStringList run(const ScriptFolder &folder, const QString &script)
    {
        // runScript also wants a common.js; an empty one satisfies it without adding an error.
        folder.write(QStringLiteral("common.js"), QByteArray());
        folder.write(QStringLiteral("test.js"), script.toLatin1());
        VLXScriptEnv env;
        ScriptErrors errors(env);
        // QVERIFY contains a return without a value, which does not compile in a method that
        // returns a list, so it sits in a lambda. A null result means that both files were found.
        [&] { QVERIFY(env.runScript(m_project->document(), QStringLiteral("test.js"), QString()).isNull()); }();
        return errors.evaluated();
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
    }

    void cleanupTestCase() { m_project.reset(); }

    void flags()
    {
        ScriptFolder folder;
        // The numbers are Qt's own enum values, for example 0x400 = 1024 for Ok, so a script can
        // combine them with |.
        QCOMPARE(run(folder, QStringLiteral("throw [gui.flags.Ok, gui.flags.Cancel, gui.flags.Yes, gui.flags.No, "
                                            "io.flags.ReadOnly, io.flags.WriteOnly, io.flags.ReadWrite, "
                                            "io.flags.Append, io.flags.Truncate, io.flags.Text].join(' ');")),
                 QStringList{"1024 4194304 16384 65536 1 2 3 4 8 16"});
    }

    // Text written without flush is in the file once the run is over; Truncate empties the old file first.
    void streamWritesAndTruncates()
    {
        ScriptFolder folder;
        const QString target = folder.filePath(QStringLiteral("out.txt"));
        folder.write(QStringLiteral("out.txt"), "old content that is longer");
        QCOMPARE(run(folder, QStringLiteral("var s = io.api.openFileStream('%1', io.flags.WriteOnly | io.flags.Truncate);"
                                            "s.write('neu\\nzwei');")
                                 .arg(target)),
                 QStringList());
        // The VLXScriptEnv of the run is already destroyed here. The new text is shorter than the
        // old one, so leftovers would show.
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("neu\nzwei"));
    }

    void streamReads()
    {
        ScriptFolder folder;
        folder.write(QStringLiteral("in.txt"), "eins\nzwei\n");
        // The first line with its line break ends at position 5, read(2) takes "zw" and readAll
        // the remaining "ei" with its line break. At the end readLine gives an empty text, made
        // visible by the brackets, and seek(1) lets reading start again at "ins".
        const QString script = QStringLiteral(
            "var s = io.api.openFileStream('%1', io.flags.ReadOnly | io.flags.Text);"
            "var parts = [s.readLine(), s.pos(), s.atEnd(), s.read(2), s.readAll()];"
            "parts.push(s.atEnd(), '[' + s.readLine() + ']', s.seek(1), s.readLine());"
            "throw parts.join('|');");
        QCOMPARE(run(folder, script.arg(folder.filePath(QStringLiteral("in.txt")))),
                 QStringList{"eins|5|false|zw|ei\n|true|[]|true|ins"});
    }

    void streamOpenFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode");
        // Opening for writing can create a missing file, but not a missing folder.
        QTest::newRow("missing folder") << "missing/x.txt" << "io.flags.WriteOnly";
        QTest::newRow("missing file read") << "gone.txt" << "io.flags.ReadOnly";
    }

    void streamOpenFailures()
    {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        ScriptFolder folder;
        // A failed open gives the script null rather than an exception, so scripts have to test
        // for it.
        QCOMPARE(run(folder, QStringLiteral("throw io.api.openFileStream('%1', %2) === null;")
                                 .arg(folder.filePath(path), mode)),
                 QStringList{"true"});
    }

    void messageBoxes_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        // The answers vary between Ok and Cancel, so that returning one fixed button would fail.
        QTest::newRow("warning") << "warning" << QMessageBox::Warning << QMessageBox::Cancel;
        QTest::newRow("critical") << "critical" << QMessageBox::Critical << QMessageBox::Ok;
        QTest::newRow("information") << "information" << QMessageBox::Information << QMessageBox::Cancel;
        QTest::newRow("question") << "question" << QMessageBox::Question << QMessageBox::Ok;
    }

    void messageBoxes()
    {
        QFETCH(QString, method);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QMessageBox::StandardButton, answer);
        ScriptFolder folder;
        tests::ScriptedDialogs dialogs;
        // The answer has to be queued before the run, which returns only after the script is
        // through with the dialog.
        dialogs.answer(answer);
        QCOMPARE(run(folder, QStringLiteral("throw gui.api.%1('Titel', 'Text', gui.flags.Ok | gui.flags.Cancel);")
                                 .arg(method)),
                 QStringList{QString::number(int(answer))});
        const platform::ui::MessageRequest request = dialogs.last().message;
        QCOMPARE(request.icon, icon);
        QCOMPARE(request.title, QStringLiteral("Titel"));
        QCOMPARE(request.text, QStringLiteral("Text"));
        QCOMPARE(request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok | QMessageBox::Cancel));
        // The script names neither a default button nor a parent window, and the request carries
        // none.
        QCOMPARE(request.defaultButton, QMessageBox::NoButton);
        QVERIFY(!request.parent);
    }

    void fileDialogs_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<platform::ui::FileDialogKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("start");
        // An empty start stands for a call without a path; the directory is then not compared.
        QTest::newRow("open") << "getOpenFileName('Text (*.txt)')" << platform::ui::FileDialogKind::Open
                              << "Datei öffnen" << "";
        QTest::newRow("open at") << "getOpenFileName2('Text (*.txt)', '/tmp/a.txt')"
                                 << platform::ui::FileDialogKind::Open << "Datei öffnen" << "/tmp/a.txt";
        QTest::newRow("save") << "getSaveFileName('Text (*.txt)')" << platform::ui::FileDialogKind::Save
                              << "Datei speichern" << "";
        QTest::newRow("save at") << "getSaveFileName2('Text (*.txt)', '/tmp/b.txt')"
                                 << platform::ui::FileDialogKind::Save << "Datei speichern" << "/tmp/b.txt";
    }

    void fileDialogs()
    {
        QFETCH(QString, call);
        QFETCH(platform::ui::FileDialogKind, kind);
        QFETCH(QString, caption);
        QFETCH(QString, start);
        ScriptFolder folder;
        tests::ScriptedDialogs dialogs;
        // One chosen file and one cancelled dialog, for the two calls in the script. Cancelling
        // gives an empty text, so nothing follows the bar.
        dialogs.answerFile(QStringLiteral("/tmp/chosen.txt")).answerFile(QString());
        QCOMPARE(run(folder, QStringLiteral("throw gui.api.%1 + '|' + gui.api.%1;").arg(call)),
                 QStringList{"/tmp/chosen.txt|"});
        // This is the second, cancelled request; both calls pass the same arguments.
        const platform::ui::FileRequest request = dialogs.last().file;
        QCOMPARE(request.kind, kind);
        QCOMPARE(request.caption, caption);
        QCOMPARE(request.filter, QStringLiteral("Text (*.txt)"));
        if (!start.isEmpty())
            QCOMPARE(request.directory, start);
    }

    void shellExecOpensFilesAndPages()
    {
        ScriptFolder folder;
        tests::ShellRecorder shell;
        QCOMPARE(run(folder, QStringLiteral("gui.api.shellExec('/tmp/album/index.html');"
                                            "gui.api.shellExec('https://example.org/a');")),
                 QStringList());
        // A plain path must arrive as a file URL, an address with a scheme as it is. Comparing
        // lists also fixes the order of the calls.
        QCOMPARE(shell.openedUrls,
                 QList<QUrl>({QUrl::fromLocalFile(QStringLiteral("/tmp/album/index.html")),
                              QUrl(QStringLiteral("https://example.org/a"))}));
    }
};

WL_TEST_MAIN(TestVLXScriptApis)
#include "tst_vlxscriptapis.moc"
