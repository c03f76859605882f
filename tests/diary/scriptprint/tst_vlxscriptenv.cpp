/*
 * Runs scripts from a ScriptFolder through VLXScriptEnv and checks which files run, in what order,
 * and what is reported when one fails. A ScriptErrors object attached before the run collects the
 * reports. Scripts give results by throwing them, and a marker file throws its own name, so the
 * list of errors doubles as a log of the files that ran. The font tests call createFontScript and
 * mostly compare the file it writes; one also evaluates it. One project, opened in initTestCase,
 * supplies the document.
 */
#include "diary/printing/cwltexts.h"
#include "diary/printing/vlxprinttextmodel.h"
#include "diary/scriptprint/vlxscriptenv.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/scriptprint/scriptfolder.h"
#include "tests/platform/files/unwritablefolder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

class TestVLXScriptEnv : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase, after setUpDiaryApplication, and released in cleanupTestCase;
    // document() may be called in between.
    std::unique_ptr<PrintingProject> m_project;

    VLXDocument *document() const { return m_project->document(); }

    // The message of the one error that running the script as "importexport-common.js" reports.
    QString runOne(const QByteArray &script)
    {
        ScriptFolder folder;
        // Without this empty file the run would also report a missing common.js, and there would
        // be two errors instead of one.
        folder.write(QStringLiteral("common.js"), QByteArray());
        folder.write(QStringLiteral("importexport-common.js"), script);
        VLXScriptEnv env;
        ScriptErrors errors(env);
        // Device 0 with type 0 adds no further script to the two above. The 7 is the entry id,
        // read back in taskOfTheExchangeRun.
        [&] { QVERIFY(env.runImportExportScripts(0, 0, document(), 7)); }();
        // No expected text equals this placeholder, so a script that reports nothing or several
        // errors fails the caller's comparison.
        return errors.all().size() == 1 ? errors.evaluated().first() : QStringLiteral("<no single error>");
    }

    static QString readText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
    }

    void cleanupTestCase() { m_project.reset(); }

    void missingFileIsReportedAndTheRunGoesOn()
    {
        ScriptFolder folder;
        folder.writeMarker(QStringLiteral("importexport-common.js"));
        VLXScriptEnv env;
        ScriptErrors errors(env);
        // The missing file does not make the run fail: it returns true, and importexport-common.js
        // is still evaluated. Device 1 with type 5 adds no third script, hence two errors.
        QVERIFY(env.runImportExportScripts(1, 5, document(), -1));

        const QString missing = QDir::cleanPath(folder.path() + QStringLiteral("/common.js"));
        QCOMPARE(errors.all().size(), 2);
        QCOMPARE(errors.all().at(0).file, missing);
        QCOMPARE(errors.all().at(0).line, 0);
        QCOMPARE(errors.all().at(0).message, QStringLiteral("Die Script-Datei %1 wurde nicht gefunden!").arg(missing));
        QCOMPARE(errors.evaluated().at(1), QStringLiteral("importexport-common.js"));
    }

    void exceptionReportsLineMessageAndBacktrace()
    {
        ScriptFolder folder;
        folder.write(QStringLiteral("common.js"), "var a = 1;\nvar b = 2;\nfunction fail() {\n  throw new Error('kaputt');\n}\n");
        folder.write(QStringLiteral("importexport-common.js"), "fail();\n");
        VLXScriptEnv env;
        ScriptErrors errors(env);
        env.runImportExportScripts(0, 0, document(), -1);

        QCOMPARE(errors.all().size(), 1);
        const ScriptError error = errors.all().first();
        QCOMPARE(error.file, folder.filePath(QStringLiteral("importexport-common.js")));
        QCOMPARE(error.line, 4);
        // A blank line separates the message from the backtrace; trChecksItsArguments cuts the
        // text there to compare the message alone.
        QVERIFY2(error.message.startsWith(QStringLiteral("Error: kaputt\n\n")), qPrintable(error.message));
        QVERIFY(error.message.section(QStringLiteral("\n\n"), 1).contains(QStringLiteral("fail")));
    }

    // Each file of a run sees what the files before it defined, also when one of them failed halfway.
    void definitionsSurviveAFailedFile()
    {
        ScriptFolder folder;
        // The throw ends this file before the second assignment, so the next file finds 'vorher'.
        folder.write(QStringLiteral("common.js"), "var kept = 'vorher';\nthrow 'halt';\nkept = 'nachher';\n");
        folder.write(QStringLiteral("importexport-common.js"), "throw kept;\n");
        VLXScriptEnv env;
        ScriptErrors errors(env);
        env.runImportExportScripts(0, 0, document(), -1);
        QCOMPARE(errors.evaluated(), QStringList({"halt", "vorher"}));
    }

    void scriptsAreReadAsLatin1UpToTheFirstZero()
    {
        // The bytes c3 a4 would be one character in UTF-8 but are two in Latin-1, so length gives
        // 2; the byte e4 alone is the umlaut.
        QCOMPARE(runOne("throw 'L' + '\xc3\xa4'.length + '\xe4';\0 throw 'after zero';"),
                 QStringLiteral("L2\u00e4"));
    }

    void trChecksItsArguments_data()
    {
        // Calls are bytes, since scripts are read as Latin-1 and the umlaut row needs the single
        // byte e4.
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<QString>("result");
        QTest::newRow("none") << QByteArray("tr()") << "Error: Ein oder zwei Parameter erwartet (0)";
        // The count is checked before the types: the first argument is a number here, yet the
        // message is about the count.
        QTest::newRow("four") << QByteArray("tr(1, 2, 3, 4)") << "Error: Ein oder zwei Parameter erwartet (4)";
        QTest::newRow("number") << QByteArray("tr(5)") << "Error: Der erste Parameter muss ein String sein";
        QTest::newRow("number comment") << QByteArray("tr('a', 5)")
                                        << "Error: Der zweite Parameter muss ein String sein";
        // A text without a replacement comes back as it was, with or without a comment argument.
        QTest::newRow("untranslated") << QByteArray("'=' + tr('Dauer')") << "=Dauer";
        QTest::newRow("with comment") << QByteArray("'=' + tr('Dauer', 'Spalte')") << "=Dauer";
        QTest::newRow("umlaut") << QByteArray("'=' + tr('M\xe4ngel')") << "=M\u00e4ngel";
    }

    void trChecksItsArguments()
    {
        QFETCH(QByteArray, call);
        QFETCH(QString, result);
        QCOMPARE(runOne("throw " + call + ";\n").section(QStringLiteral("\n\n"), 0, 0), result);
    }

    // The user's wording of a printout text replaces it; an empty wording leaves it.
    void trTakesTheUsersPrintoutText()
    {
        VLXPrintTextModel *model = CWlTexts::instance()->model();
        QVERIFY(model);
        // Row 4 serves as the example: defaultTexts gives its built-in wording, and column 1 of
        // the model holds the user's.
        const QString original = CWlTexts::defaultTexts.at(4);
        const QByteArray call = "throw '=' + tr('" + original.toLatin1() + "');\n";

        QVERIFY(model->setData(model->index(4, 1), QStringLiteral("Bauzeit")));
        QCOMPARE(runOne(call), QStringLiteral("=Bauzeit"));
        // Clearing the wording also puts the shared model back for the tests that follow.
        QVERIFY(model->setData(model->index(4, 1), QString()));
        QCOMPARE(runOne(call), QStringLiteral("=") + original);
    }

    void taskOfTheExchangeRun()
    {
        // The run was given one entry id and no list, but entry_ids must still be a real Array, so
        // that scripts can read its length.
        QCOMPARE(runOne("throw task.entry_id + '|' + task.entry_ids.length + '|' + (task.entry_ids instanceof Array);"),
                 QStringLiteral("7|0|true"));
    }

    void exchangeScriptsByDeviceAndType_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("last");
        // The last column names the final file expected; importexport-common.js there means that
        // no device script follows, as for device 0 or type 1.
        QTest::newRow("desktop") << 0 << 0 << "importexport-common.js";
        QTest::newRow("import") << 1 << 0 << "import-pocketpc-entry.js";
        QTest::newRow("type 1") << 1 << 1 << "importexport-common.js";
        QTest::newRow("export") << 1 << 2 << "export-pocketpc-entry.js";
        QTest::newRow("companies") << 1 << 3 << "export-pocketpc-companylist.js";
    }

    void exchangeScriptsByDeviceAndType()
    {
        QFETCH(int, device);
        QFETCH(int, type);
        QFETCH(QString, last);
        ScriptFolder folder;
        // The five files exist in each row, so a wrongly chosen script would show up in the log.
        for (const char *name : {"common.js", "importexport-common.js", "import-pocketpc-entry.js",
                                 "export-pocketpc-entry.js", "export-pocketpc-companylist.js"})
            folder.writeMarker(QLatin1String(name));
        VLXScriptEnv env;
        ScriptErrors errors(env);
        QVERIFY(env.runImportExportScripts(device, type, document(), -1));
        QStringList expected{"common.js", "importexport-common.js"};
        if (!expected.contains(last))
            expected << last;
        QCOMPARE(errors.evaluated(), expected);
    }

    void runScriptChecksBothFilesFirst()
    {
        ScriptFolder folder;
        // The named script is looked up in the folder given as third argument, while common.js
        // comes from the scripts folder.
        QTemporaryDir other;
        VLXScriptEnv env;
        ScriptErrors errors(env);

        // Without "common.js" nothing runs, even though the named script exists.
        QFile named(other.filePath(QStringLiteral("upload.js")));
        QVERIFY(named.open(QIODevice::WriteOnly));
        named.write("throw 'upload.js';");
        named.close();
        // The result is the path of the first missing file, or null when both exist.
        QCOMPARE(env.runScript(document(), QStringLiteral("upload.js"), other.path()),
                 folder.path() + QStringLiteral("/common.js"));

        folder.writeMarker(QStringLiteral("common.js"));
        QCOMPARE(env.runScript(document(), QStringLiteral("gone.js"), QString()),
                 folder.path() + QStringLiteral("/gone.js"));
        // Missing files are told through the return value here, not as script errors as in an
        // exchange run. The log is empty, so common.js did not run either, although it exists by
        // now.
        QVERIFY(errors.all().isEmpty());

        // A given folder is joined as it is.
        const QString raw = other.path() + QStringLiteral("/../") + QDir(other.path()).dirName();
        // raw reaches the same folder by way of "..", so a cleaned path would fail the comparison
        // of the file name below.
        QVERIFY(env.runScript(document(), QStringLiteral("upload.js"), raw).isNull());
        QCOMPARE(errors.evaluated(), QStringList({"common.js", "upload.js"}));
        QCOMPARE(errors.all().at(1).file, raw + QStringLiteral("/upload.js"));
    }

    void photoAlbumLayouts()
    {
        ScriptFolder folder;
        folder.writeMarker(QStringLiteral("common.js"));
        folder.writeMarker(QStringLiteral("photoalbum.js"));
        QTemporaryDir other;
        QFile chosen(other.filePath(QStringLiteral("eigenes.js")));
        QVERIFY(chosen.open(QIODevice::WriteOnly));
        chosen.write("throw 'eigenes.js';");
        chosen.close();

        VLXScriptEnv env;
        ScriptErrors errors(env);
        // Layout 1 stands for photoalbum.js; 4 and -1 are refused with false and evaluate nothing,
        // so the log holds a single run.
        QVERIFY(env.runPhotoAlbumScripts(document(), 1));
        QVERIFY(!env.runPhotoAlbumScripts(document(), 4));
        QVERIFY(!env.runPhotoAlbumScripts(document(), -1));
        QCOMPARE(errors.evaluated(), QStringList({"common.js", "photoalbum.js"}));

        tests::ScriptedDialogs dialogs;
        // Answers are used in order: the first dialog is cancelled, the second returns the chosen
        // file.
        dialogs.answerFile(QString()).answerFile(chosen.fileName());
        // Layout 3 asks for a file. Cancelling returns false before common.js runs, so the error
        // count stays at 2.
        QVERIFY(!env.runPhotoAlbumScripts(document(), 3));
        QCOMPARE(errors.all().size(), 2);
        QCOMPARE(dialogs.last().file.caption, QStringLiteral("Layout-Datei auswählen"));
        QCOMPARE(dialogs.last().file.filter, QStringLiteral("Fotoalbum Layout Dateien (*.js)"));
        QVERIFY(env.runPhotoAlbumScripts(document(), 3));
        QCOMPARE(errors.evaluated().mid(2), QStringList({"common.js", "eigenes.js"}));
        QCOMPARE(errors.all().last().file, chosen.fileName());
    }

    void fontScriptFromTheList_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("lines");
        // The fourth and fifth fields become the two booleans: 0 gives false, while 1, " 1" and an
        // empty field give true. Blanks after commas are kept, as in " Serif". g4 has just three
        // fields and is dropped, as are the empty line and ";x".
        QTest::newRow("fields") << QByteArray("g1,DejaVu Sans,50,0,1\ng2, Serif, 30, 1,0\ng3,Sans,40,1,\ng4,Sans,40\n\n;x\n")
                                << QStringList{
                                       " function createFonts() { ",
                                       "  print.manager.createFont(\"g1\", \"DejaVu Sans\", [print.flags.UNIT_LOMETRIC, 50], false, true);",
                                       "  print.manager.createFont(\"g2\", \" Serif\", [print.flags.UNIT_LOMETRIC,  30], true, false);",
                                       "  print.manager.createFont(\"g3\", \"Sans\", [print.flags.UNIT_LOMETRIC, 40], true, true);",
                                       "}"};
        QTest::newRow("sixth field ignored") << QByteArray("g5,Sans,40,0,0,extra,more\r\n")
                                             << QStringList{" function createFonts() { ",
                                                            "  print.manager.createFont(\"g5\", \"Sans\", [print.flags.UNIT_LOMETRIC, 40], false, false);",
                                                            "}"};
        // Backslashes and quotes each get a backslash in the script; otherwise a quote in a font
        // name would end the string literal early.
        QTest::newRow("quotes escaped") << QByteArray("g\\6,My \"F\",40,0,0\n")
                                        << QStringList{" function createFonts() { ",
                                                       "  print.manager.createFont(\"g\\\\6\", \"My \\\"F\\\"\", [print.flags.UNIT_LOMETRIC, 40], false, false);",
                                                       "}"};
        // The overlong line stops the reading, so the well-formed g8 after it is missing, while g7
        // before it is kept.
        QTest::newRow("long line ends the list")
            << QByteArray("g7,Sans,40,0,0\n" + QByteArray(1000, 'x') + "\ng8,Sans,40,0,0\n")
            << QStringList{" function createFonts() { ",
                           "  print.manager.createFont(\"g7\", \"Sans\", [print.flags.UNIT_LOMETRIC, 40], false, false);",
                           "}"};
    }

    void fontScriptFromTheList()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, lines);
        ScriptFolder folder;
        folder.write(QStringLiteral("fonts.txt"), list);
        folder.write(QStringLiteral("fontcreate.js"), "old");
        VLXScriptEnv().createFontScript();
        QCOMPARE(readText(folder.filePath(QStringLiteral("fontcreate.js"))), lines.join(QLatin1Char('\n')) + "\n");
    }

    // The escaped names still make a script that runs and registers the font under its own name.
    void escapedFontScriptEvaluates()
    {
        ScriptFolder folder;
        folder.write(QStringLiteral("fonts.txt"), "a\\\"b,My \"F\",40,0,0\n");
        VLXScriptEnv().createFontScript();
        // This print object records names instead of creating fonts. Evaluating the script undoes
        // the escaping, so the names must equal the fields in the list.
        QCOMPARE(runOneIn(folder, "var names = []; var print = {flags: {UNIT_LOMETRIC: 4}, manager: {createFont: "
                                  "function (n, f) { names.push(n + '/' + f); }}};\n"),
                 QStringLiteral("a\\\"b/My \"F\""));
    }

    // A scripts folder that cannot be written, as in an installation: the script goes to the user's data folder and
    // the folder stays as it was.
    void fontScriptOfAReadOnlyFolderGoesToTheDataFolder()
    {
        ScriptFolder folder;
        folder.write(QStringLiteral("fonts.txt"), "g5,Sans,40,0,0\n");
        const QString generated =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Scripts/fontcreate.js");
        {
            // The block limits the read-only state to the call; the checks and the removal below
            // come after it.
            tests::UnwritableFolder readOnly(folder.path(), tests::UnwritableFolder::ReadOnly);
            // Root may write despite the permission bits, so the fallback to the data folder would
            // not be exercised.
            if (!readOnly.isEffective())
                QSKIP("root's rights over file permissions could not be given up");
            VLXScriptEnv().createFontScript();
        }
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("fontcreate.js"))));
        QVERIFY2(readText(generated).contains(QStringLiteral("\"g5\", \"Sans\"")), qPrintable(readText(generated)));
        // The data folder is not part of the ScriptFolder, so the generated script is removed
        // here.
        QFile::remove(generated);
    }

    void builtInFontsWithoutAList()
    {
        ScriptFolder folder;
        VLXScriptEnv().createFontScript();
        const QString script = readText(folder.filePath(QStringLiteral("fontcreate.js")));
        QStringList fonts;
        for (const QString &line : script.split(QLatin1Char('\n'))) {
            // Splitting at quotes puts the font's name in part 1 and its family in part 3; after
            // "], " come the booleans with the end of the call, as in "f1 Arial true, false);".
            // The sizes drop out, so two of them are checked separately below.
            if (line.startsWith(QStringLiteral("  print.manager.createFont(")))
                fonts << line.section(QLatin1Char('"'), 1, 1) + QLatin1Char(' ') + line.section(QLatin1Char('"'), 3, 3) +
                             QLatin1Char(' ') + line.section(QStringLiteral("], "), 1);
        }
        QCOMPARE(fonts, QStringList({"f1 Arial true, false);", "f2 Arial false, false);", "f2b Arial true, false);",
                                     "f3 Arial true, false);", "f4 Arial false, false);", "f5 Arial false, false);"}));
        QVERIFY(script.contains(QStringLiteral("[print.flags.UNIT_LOMETRIC, 70]")));
        QVERIFY(script.contains(QStringLiteral("[print.flags.UNIT_LOMETRIC, 41]")));
        QVERIFY(script.startsWith(QStringLiteral(" function createFonts() { \n")));
    }

private:
    // Evaluates setup, the folder's "fontcreate.js" and a call of createFonts through a Pocket PC run; the names
    // the stand-in manager was given.
    QString runOneIn(ScriptFolder &folder, const QByteArray &setup)
    {
        QFile font(folder.filePath(QStringLiteral("fontcreate.js")));
        if (!font.open(QIODevice::ReadOnly))
            return QString();
        // The setup goes in front, and the generated function lands in common.js, so that the next
        // file can call createFonts.
        folder.write(QStringLiteral("common.js"), setup + font.readAll());
        folder.write(QStringLiteral("importexport-common.js"), "createFonts(); throw names.join(',');");
        VLXScriptEnv env;
        ScriptErrors errors(env);
        env.runImportExportScripts(0, 0, document(), -1);
        // An error in common.js would add a second text; joining them makes it visible in the
        // caller's comparison.
        return errors.evaluated().join(QLatin1Char(';'));
    }
};

WL_TEST_MAIN(TestVLXScriptEnv)
#include "tst_vlxscriptenv.moc"
