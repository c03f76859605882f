/*
 * Runs print and import/export scripts through VLXScriptEnv on one shared project and checks the
 * pictures, PDF files, dialogs and script errors that result. The first argument of
 * runPrintScripts picks the output: 0 the print dialog, 1 a PDF at the given path, 2 a PDF whose
 * path a dialog asks for, 3 one picture file per page. The second picks the script: 0 and 1
 * reports, 2 the form, 3 the company list. Small scripts in a ScriptFolder cover paging and script
 * order, while the shipped ones are judged by text and colour. A test script reports back by
 * throwing a string, which ScriptErrors collects.
 */
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/scriptprint/vlxscriptenv.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/scriptprint/scriptfolder.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTime>
#include <QVariantMap>
#include <QVector>

namespace {

// A print script that makes one output page per entry of pages, each with a line at that height in mm.
QByteArray pagesScript(const QList<int> &heights)
{
    // {30, 250} gives two script lines, so two pages: one with a line from (20, 30) to (190, 30)
    // mm, one with it at 250 mm. The line is 1 mm thick and uses the colour 'black', which
    // print-common.js has to create first. An empty list gives an empty script and so no page.
    QByteArray script;
    for (int height : heights)
        script += "print.manager.createOutputPage('').createLine([print.flags.UNIT_MILLIMETRE, 20, " +
                  QByteArray::number(height) + ", 190, " + QByteArray::number(height) +
                  "], 'black', [print.flags.UNIT_MILLIMETRE, 1]);\n";
    return script;
}

// The picture drawn onto a white A4 image of width pixels.
QImage replayed(const QString &file, int width)
{
    // A file that does not load gives a null image, in which pixelsOf counts 0.
    QPicture picture;
    if (!picture.load(file))
        return QImage();
    // The height is cut to whole pixels: a width of 105 gives 148 rows, not 148.5. A test that
    // expects a pixel total has to use the same integer division.
    QImage image(width, width * 297 / 210, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A page in the picture is 21000 units wide, 100 per mm. Scaling by width / 21000 fits it to
    // the image, so 210 pixels give one pixel per mm and 2100 give ten. The scale has to be set
    // before the picture is played.
    painter.scale(width / 21000.0, width / 21000.0);
    picture.play(&painter);
    return image;
}

// Counts exact matches only, so a pixel blended with the background, as at the smoothed edge of a
// letter, is not counted. The top byte is masked out on both sides because it holds alpha, not
// colour. The cast to QRgb needs an image with 32 bits per pixel, as replayed makes it.
int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xffffff) == (colour & 0xffffff);
    }
    return count;
}

// A table of a report: how a row is appended and the model that holds it, the values of the row and what the
// printed report shows of them.
struct ReportTable {
    // Names the test row and is also stored as the type of the company the row refers to, so its
    // words have to show up in the printed report.
    const char *name;
    // Pointers to members, so that one test body can serve every table. Both are called with the
    // same report id, and the row number that append returns is used as an index into the model.
    int (VLXDocument::*append)(int entryId);
    VLXSqlTableModel *(VLXDocument::*model)(int entryId);
    // Column names and values to set. The test adds company_id itself, as that id is known only at
    // run time.
    QVariantMap values;
    // Each text has to stand in the PDF. The last one is also the search text of the preview, so
    // it should occur in no other table: rows of earlier tables stay in the report and could
    // otherwise supply the highlighted pixels.
    QStringList shown;
};

// Built on the first call and kept until the program ends, so a test may hold a reference to an
// element. The shown texts give the printed form, not the stored one: the date 2026-11-26 becomes
// "Donnerstag, 26.11.26", the times 7:30 and 11:45 become "07:30 - 11:45", and quantity and unit
// join to "12.5 m³".
const QVector<ReportTable> &reportTables()
{
    static const QVector<ReportTable> tables = {
        {"attendees", &VLXDocument::appendEntryAttendee, &VLXDocument::modelEntryAttendee,
         {{"comment", "Bauleiter vor Ort"}}, {"Anwesende", "Bauleiter vor Ort"}},
        {"workforce", &VLXDocument::appendEntryWorkforce, &VLXDocument::modelEntryWorkforce,
         {{"comment", "Kolonne Süd"}, {"person_count", 4}, {"person_type", "Zimmerer"}, {"man_hours", 31.5}},
         {"Kolonne Süd", "Zimmerer", "31.5"}},
        {"acceptances", &VLXDocument::appendEntryAcceptance, &VLXDocument::modelEntryAcceptance,
         {{"description", "Abnahme Dachstuhl"}}, {"Abnahme Dachstuhl"}},
        {"defects", &VLXDocument::appendEntryDfcy, &VLXDocument::modelEntryDfcy,
         {{"description", "Riss in der Attika"}, {"date", QDate(2026, 11, 26)}},
         {"Riss in der Attika", "Donnerstag, 26.11.26"}},
        {"obstructions", &VLXDocument::appendEntryObstruction, &VLXDocument::modelEntryObstruction,
         {{"description", "Zufahrt gesperrt"}}, {"Zufahrt gesperrt"}},
        {"delays", &VLXDocument::appendEntryDelay, &VLXDocument::modelEntryDelay,
         {{"description", "Lieferung verspätet"}}, {"Lieferung verspätet"}},
        {"concerns", &VLXDocument::appendEntryConcern, &VLXDocument::modelEntryConcern,
         {{"description", "Abdichtung fraglich"}}, {"Abdichtung fraglich"}},
        {"directives", &VLXDocument::appendEntryDirective, &VLXDocument::modelEntryDirective,
         {{"description", "Gerüst sichern"}}, {"Gerüst sichern"}},
        {"additional services", &VLXDocument::appendEntryAuxiliaryservice, &VLXDocument::modelEntryAuxiliaryservice,
         {{"description", "Container gestellt"}}, {"Container gestellt"}},
        {"measures", &VLXDocument::appendEntryConstructionmeasure, &VLXDocument::modelEntryConstructionmeasure,
         {{"description", "Schalung Decke"}, {"timefrom", QTime(7, 30)}, {"timeto", QTime(11, 45)},
          {"location", "Achse C"}},
         {"Schalung Decke", "07:30 - 11:45", "Achse C"}},
        {"materials", &VLXDocument::appendEntryConstructionmaterial, &VLXDocument::modelEntryConstructionmaterial,
         {{"material", "Estrichmörtel"}, {"quantity", 12.5}, {"unit", "m³"}, {"conditions", "trocken"}},
         {"Estrichmörtel 12.5 m³", "trocken"}},
        {"plans and documents", &VLXDocument::appendEntryScheduleddelivery,
         &VLXDocument::modelEntryScheduleddelivery,
         {{"deliverynumber", "P-17"}, {"deliveryindex", "c"}, {"comment", "Werkplan Treppe"}},
         {"P-17 c", "Werkplan Treppe"}},
        {"equipment", &VLXDocument::appendEntryEquipment, &VLXDocument::modelEntryEquipment,
         {{"equipment", "Mobilkran"}, {"operating_zone", "Achse B"}, {"downtime", 45},
          {"downtime_reasons", "Sturmböen"}},
         {"Mobilkran, Achse B", "45 min, Sturmböen"}},
        {"telephone notes", &VLXDocument::appendEntryTelephoneNotice, &VLXDocument::modelEntryTelephoneNotice,
         {{"description", "Rückruf Statiker"}, {"time", QTime(9, 45)}}, {"09:45", "Rückruf Statiker"}},
    };
    return tables;
}

} // namespace

// The slots run in the order they are declared and share one project, so changes to the data carry
// over. The table test leaves its rows and companies in report 1, and the import at the end adds a
// report. A test that needs the initial data has to stand before those or restore what it changes.
class TestVLXScriptEnvPrint : public QObject
{
    Q_OBJECT

private:
    // Made in initTestCase once the application is set up, and released in cleanupTestCase after
    // the last test.
    std::unique_ptr<PrintingProject> m_project;

    VLXDocument *document() const { return m_project->document(); }

    // A folder whose print scripts are the given entries script and markers elsewhere.
    static void writePrintScripts(const ScriptFolder &folder, const QByteArray &entries)
    {
        // common.js is left empty. print-common.js calls createFonts, which the environment has to
        // define before it, and creates the colour 'black' that pagesScript draws with.
        folder.write(QStringLiteral("common.js"), QByteArray());
        folder.write(QStringLiteral("print-common.js"), "createFonts();\nprint.manager.createColor('black', [0, 0, 0]);\n");
        folder.write(QStringLiteral("print-entries.js"), entries);
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        // A failure here stops the whole run: QtTest calls no test function once initTestCase has
        // failed.
        QVERIFY(m_project->isOpen());
        m_project->setProjectRow({{"name", "Neubau"}});
        // Gives the project reports 004 and 005, which the tests address by the ids 1 and 2. The
        // id 99 stands for a report that does not exist.
        projectfixture::setReports(document(), {{"004", true}, {"005", true}});
        // The progress text holds "Beton", the search word of the highlight test, and is compared
        // in full after the import. The date is a Wednesday, which the printed text has to name.
        projectfixture::execute(document(), {"UPDATE entry SET progress = 'Decke betoniert, Beton C25/30 geliefert', "
                                             "inspection_date = '2026-11-25' WHERE id = 1"});
    }

    void cleanupTestCase() { m_project.reset(); }

    void previewPicturesPerPageInOrder()
    {
        ScriptFolder folder;
        writePrintScripts(folder, pagesScript({30, 250}));
        VLXScriptEnv env;
        ScriptErrors errors(env);
        // An entry that is already there shows that the run appends to the list and does not clear
        // it.
        QStringList pictures{"schon da"};
        QVERIFY(env.runPrintScripts(3, 0, document(), {1}, QString(), &pictures, QString(), false, false));
        QCOMPARE(errors.all().size(), 0);
        QCOMPARE(pictures.size(), 3);
        QCOMPARE(pictures.first(), QStringLiteral("schon da"));

        QList<int> lineTops;
        for (const QString &file : pictures.mid(1)) {
            QVERIFY(file.endsWith(QStringLiteral(".pic")));
            QPicture picture;
            QVERIFY(picture.load(file));
            // The drawing has to stay within the A4 page of 210 x 297 mm at 100 units per mm.
            QVERIFY(QRect(0, 0, 21000, 29700).contains(picture.boundingRect()));
            // At 210 pixels one row is one mm, so the row found below can be compared with the
            // script's heights directly.
            const QImage image = replayed(file, 210);
            int top = -1;
            for (int y = 0; y < image.height() && top < 0; ++y) {
                // Column 105 is the middle of the page and crosses the line, which runs from 20 to
                // 190 mm. The first row that is not white is its top edge; a page without a line
                // leaves -1 and fails the comparison.
                if (image.pixel(105, y) != qRgb(255, 255, 255))
                    top = y;
            }
            lineTops << top;
        }
        // The line is 1 mm thick, so its top edge may lie a row beside the given height. The order
        // of the two values also proves the order of the pages.
        QVERIFY2(qAbs(lineTops.at(0) - 30) <= 1 && qAbs(lineTops.at(1) - 250) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(lineTops.at(0)).arg(lineTops.at(1))));
    }

    void runWithoutPagesGivesOneEmptyPicture()
    {
        ScriptFolder folder;
        writePrintScripts(folder, QByteArray());
        VLXScriptEnv env;
        QStringList pictures;
        QVERIFY(env.runPrintScripts(3, 0, document(), {}, QString(), &pictures, QString(), false, false));
        QCOMPARE(pictures.size(), 1);
        // Every pixel has to be white. The brackets keep the integer division of replayed: 105 *
        // 148 = 15540.
        QCOMPARE(pixelsOf(replayed(pictures.first(), 105), qRgb(255, 255, 255)), 105 * (105 * 297 / 210));
    }

    void scriptsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("evaluated");
        // The generated font script defined createFonts before print-common.js ran.
        const QStringList common{"common.js", "function"};
        QTest::newRow("reports") << 0 << common + QStringList{"print-entries.js"};
        QTest::newRow("reports too") << 1 << common + QStringList{"print-entries.js"};
        QTest::newRow("form") << 2 << common + QStringList{"print-emptyform.js"};
        QTest::newRow("companies") << 3 << common + QStringList{"print-companylist.js"};
        // A type without a script of its own still runs the two common scripts, and the run
        // succeeds.
        QTest::newRow("other") << 4 << common;
    }

    void scriptsByType()
    {
        QFETCH(int, type);
        QFETCH(QStringList, evaluated);
        ScriptFolder folder;
        // Throws "function" if createFonts exists and "undefined" if not, so the list of thrown
        // texts shows both that the function was defined and when this script ran.
        folder.write(QStringLiteral("print-common.js"), "throw typeof createFonts;");
        for (const char *name : {"common.js", "print-entries.js", "print-emptyform.js",
                                 "print-companylist.js"})
            folder.writeMarker(QLatin1String(name));
        VLXScriptEnv env;
        ScriptErrors errors(env);
        QStringList pictures;
        // The run returns true although each script throws: an error ends neither the run nor the
        // scripts that follow.
        QVERIFY(env.runPrintScripts(3, type, document(), {1}, QString(), &pictures, QString(), false, false));
        QCOMPARE(errors.evaluated(), evaluated);
    }

    void taskOfThePrintRun()
    {
        ScriptFolder folder;
        // The thrown text carries the task's values out of the script. For the reports 2 and 1 it
        // is "-1|2,1": entry_id stays -1 in a print run, and entry_ids keeps the order given.
        writePrintScripts(folder, "throw task.entry_id + '|' + task.entry_ids.join(',');");
        VLXScriptEnv env;
        ScriptErrors errors(env);
        QStringList pictures;
        env.runPrintScripts(3, 0, document(), {2, 1}, QString(), &pictures, QString(), false, false);
        QCOMPARE(errors.evaluated(), QStringList{"-1|2,1"});
    }

    void pdfToAGivenFile()
    {
        ScriptFolder folder;
        // The throw comes after the pages are made, so they are still printed, and it leaves a
        // trace each time the script runs.
        writePrintScripts(folder, pagesScript({30, 100, 200}) + "throw 'print-entries.js';");
        VLXScriptEnv env;
        ScriptErrors errors(env);
        tests::ShellRecorder shell;
        // Without a path the run fails before any script is evaluated; otherwise the script's own
        // throw would be in the error list.
        QVERIFY(!env.runPrintScripts(1, 0, document(), {1}, QString(), nullptr, QString(), false, false));
        QVERIFY(errors.all().isEmpty());

        const QString pdf = folder.filePath(QStringLiteral("x.pdf"));
        QVERIFY(env.runPrintScripts(1, 0, document(), {1}, pdf, nullptr, QString(), false, false));
        QCOMPARE(tests::PdfText::pageCount(pdf), 3);
        // A4 in points: 210 / 25.4 * 72 = 595.3 and 297 / 25.4 * 72 = 841.9, rounded by toSize.
        QCOMPARE(tests::PdfText::pageSize(pdf).toSize(), QSize(595, 842));
        // A PDF written to a given path is not opened, unlike one whose path was chosen in the
        // dialog.
        QVERIFY(shell.openedUrls.isEmpty());
        // One entry after both calls: the script ran once for the whole document, not once per
        // page.
        QCOMPARE(errors.evaluated(), QStringList{"print-entries.js"});
    }

    void pdfSuggestedNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("number");
        QTest::newRow("report") << 0 << QList<int>{1} << "Neubau - Bericht 004.pdf" << "Neubau" << "004";
        // Id 99 is skipped and the first report that exists, id 2, gives the number 005. Without
        // any existing report the name is the project's alone.
        QTest::newRow("first existing report") << 1 << QList<int>{99, 2} << "Neubau - Bericht 005.pdf" << "Neubau"
                                               << "004";
        QTest::newRow("no report") << 1 << QList<int>{} << "Neubau.pdf" << "Neubau" << "004";
        QTest::newRow("unknown report") << 0 << QList<int>{99} << "Neubau.pdf" << "Neubau" << "004";
        QTest::newRow("form") << 2 << QList<int>{1} << "Neubau - Formular.pdf" << "Neubau" << "004";
        QTest::newRow("companies") << 3 << QList<int>{} << "Neubau - Firmenliste.pdf" << "Neubau" << "004";
        QTest::newRow("other") << 7 << QList<int>{1} << "Neubau.pdf" << "Neubau" << "004";
        // What no file name can hold becomes "_": the name stays one name in the folder proposed.
        QTest::newRow("report, slashes") << 0 << QList<int>{1} << "Hof_Nord - Bericht 2024_17.pdf" << "Hof/Nord"
                                         << "2024/17";
        QTest::newRow("form, slash") << 2 << QList<int>{1} << "Hof_Nord - Formular.pdf" << "Hof/Nord" << "004";
        QTest::newRow("companies, slash") << 3 << QList<int>{} << "Hof_Nord - Firmenliste.pdf" << "Hof/Nord"
                                          << "004";
        QTest::newRow("other, slash") << 7 << QList<int>{1} << "Hof_Nord.pdf" << "Hof/Nord" << "004";
    }

    void pdfSuggestedNames()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, ids);
        QFETCH(QString, suggestion);
        QFETCH(QString, project);
        QFETCH(QString, number);
        // Writes both names to the database. The number goes to report 1, so the row that expects
        // 005 is not affected by it.
        const auto name = [this](const QString &project, const QString &number) {
            QVERIFY(document()->modelVlx()->setValueById(1, QStringLiteral("name"), project));
            QVERIFY(document()->modelVlx()->submitAll());
            QVERIFY(document()->modelEntryAll()->setValueById(1, QStringLiteral("number"), number));
            QVERIFY(document()->modelEntryAll()->submitAll());
        };
        name(project, number);
        // Puts the original names back even when a check returns early, since later tests look for
        // 004 in the printed text. The guard holds a reference to name, so it has to be declared
        // after it.
        const auto named = qScopeGuard([&name] { name(QStringLiteral("Neubau"), QStringLiteral("004")); });
        ScriptFolder folder;
        writePrintScripts(folder, pagesScript({30}));
        VLXScriptEnv env;
        ScriptErrors errors(env);
        tests::ShellRecorder shell;
        tests::ScriptedDialogs dialogs;
        // An empty path stands for a cancelled dialog, which makes the run return false.
        dialogs.answerFile(QString());
        QVERIFY(!env.runPrintScripts(2, type, document(), ids, QString(), nullptr, QString(), false, false));
        QCOMPARE(dialogs.last().file.kind, platform::ui::FileDialogKind::Save);
        QCOMPARE(dialogs.last().file.caption, QStringLiteral("PDF erzeugen"));
        QCOMPARE(dialogs.last().file.filter, QStringLiteral("PDF (*.pdf)"));
        // Only the file name is compared, so the folder proposed does not matter here. A slash
        // left in a name would split it, and fileName would give just the part behind it.
        QCOMPARE(QFileInfo(dialogs.last().file.directory).fileName(), suggestion);
        QVERIFY(shell.openedUrls.isEmpty());
        QVERIFY(errors.all().isEmpty());
    }

    void chosenPdfIsOpened()
    {
        ScriptFolder folder;
        writePrintScripts(folder, pagesScript({30, 60}));
        VLXScriptEnv env;
        tests::ShellRecorder shell;
        tests::ScriptedDialogs dialogs;
        const QString pdf = folder.filePath(QStringLiteral("gewählt.pdf"));
        dialogs.answerFile(pdf);
        // The path passed in has no effect in this mode; the dialog's answer decides where the PDF
        // goes.
        QVERIFY(env.runPrintScripts(2, 0, document(), {1}, QStringLiteral("ignored.pdf"), nullptr, QString(), false,
                                    false));
        QCOMPARE(tests::PdfText::pageCount(pdf), 2);
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(pdf)});
    }

    void printDialog()
    {
        ScriptFolder folder;
        writePrintScripts(folder, pagesScript({30, 60}) + "throw 'print-entries.js';");
        VLXScriptEnv env;
        ScriptErrors errors(env);
        tests::ScriptedDialogs dialogs;
        // Answers are set before the run because the dialog opens and closes inside the call.
        dialogs.answerDialog(QDialog::Rejected);
        QVERIFY(!env.runPrintScripts(0, 0, document(), {1}, QString(), nullptr, QString(), false, false));
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QPrintDialog"));
        // A rejected dialog ends the run before the script is evaluated, so its throw is missing.
        // After the second run the list holds exactly one entry.
        QVERIFY(errors.all().isEmpty());

        const QString pdf = folder.filePath(QStringLiteral("drucker.pdf"));
        answerWithVirtualPrinter(dialogs, pdf);
        QVERIFY(env.runPrintScripts(0, 0, document(), {1}, QString(), nullptr, QString(), false, false));
        QCOMPARE(tests::PdfText::pageCount(pdf), 2);
        QCOMPARE(errors.evaluated(), QStringList{"print-entries.js"});
    }

    // Our own scripts: the report with its number, the search text in the highlight colour.
    void shippedReportScriptHighlights()
    {
        ScriptFolder folder;
        folder.copyShippedScripts();
        VLXScriptEnv env;
        ScriptErrors errors(env);
        QStringList pictures;
        QVERIFY(env.runPrintScripts(3, 0, document(), {1}, QString(), &pictures, QStringLiteral("Beton"), false,
                                    false));
        QCOMPARE(errors.all().size(), 0);
        QVERIFY(!pictures.isEmpty());
        // Ten pixels per mm make the strokes of the letters wide enough to hold pixels of the pure
        // colour, which pixelsOf needs.
        const QImage page = replayed(pictures.first(), 2100);
        QVERIFY(pixelsOf(page, qRgb(255, 96, 0)) > 0);
        QVERIFY(pixelsOf(page, qRgb(0, 0, 0)) > 0);

        // Without a search text nothing takes the highlight colour.
        pictures.clear();
        QVERIFY(env.runPrintScripts(3, 0, document(), {1}, QString(), &pictures, QString(), false, false));
        QCOMPARE(pixelsOf(replayed(pictures.first(), 2100), qRgb(255, 96, 0)), 0);

        const QString pdf = folder.filePath(QStringLiteral("bericht.pdf"));
        // Two reports go into one PDF, so both numbers have to be found in the same text.
        QVERIFY(env.runPrintScripts(1, 0, document(), {1, 2}, pdf, nullptr, QString(), false, false));
        const QString text = tests::PdfText::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("004")) && text.contains(QStringLiteral("005")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Beton C25/30")));
        // The date as the other printouts show it.
        QVERIFY2(text.contains(QStringLiteral("Mittwoch, 25.11.26")), qPrintable(text));
        QCOMPARE(errors.all().size(), 0);
    }

    // Our report script prints every table of a report with the companies its rows name, so that a search preview
    // shows a hit in any of them: each row's texts stand in the PDF, and its last text takes the highlight colour.
    void shippedReportScriptPrintsEveryTable_data()
    {
        // The column holds an index because a test column needs a type known to Qt's meta-type
        // system, and ReportTable is not registered there.
        QTest::addColumn<int>("index");
        for (int i = 0; i < reportTables().size(); ++i)
            QTest::newRow(reportTables().at(i).name) << i;
    }

    void shippedReportScriptPrintsEveryTable()
    {
        QFETCH(int, index);
        const ReportTable &table = reportTables().at(index);

        // A company the row names, shown with its type and name.
        VLXSqlTableModel *companies = document()->modelCompany2();
        const int companyRow = document()->appendCompany2();
        companies->setValue(companyRow, "company", "Holzbau Kern");
        companies->setValue(companyRow, "type", table.name);
        // Read before the submit, so the new row needs to have its id as soon as it is appended.
        const QVariant companyId = companies->value(companyRow, "id");
        // The company is saved before the report row that refers to it.
        QVERIFY(companies->submitAllLogged());

        VLXSqlTableModel *rows = (document()->*table.model)(1);
        const int row = (document()->*table.append)(1);
        QVERIFY(row >= 0);
        QVariantMap values = table.values;
        values.insert("company_id", companyId);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY2(rows->setValue(row, it.key(), it.value()), qPrintable(it.key()));
        QVERIFY(rows->submitAllLogged());

        ScriptFolder folder;
        folder.copyShippedScripts();
        VLXScriptEnv env;
        ScriptErrors errors(env);
        const QString pdf = folder.filePath(QStringLiteral("bericht.pdf"));
        QVERIFY(env.runPrintScripts(1, 0, document(), {1}, pdf, nullptr, QString(), false, false));
        // Turns line breaks and runs of spaces into single spaces, so a text that wraps in its
        // column is still found as a whole.
        const QString text = tests::PdfText::text(pdf).simplified();
        for (const QString &part : table.shown)
            QVERIFY2(text.contains(part), qPrintable(part + " in: " + text));
        // The company's type and name, word by word: a narrow column breaks them over lines.
        for (const QString &word : QStringLiteral("%1 Holzbau Kern").arg(table.name).split(QLatin1Char(' ')))
            QVERIFY2(text.contains(word), qPrintable(word + " in: " + text));

        QStringList pictures;
        QVERIFY(env.runPrintScripts(3, 0, document(), {1}, QString(), &pictures, table.shown.last(), true, false));
        // Summed over all pages, since the row may be printed on any of them.
        int highlighted = 0;
        for (const QString &page : qAsConst(pictures))
            highlighted += pixelsOf(replayed(page, 2100), qRgb(255, 96, 0));
        QVERIFY2(highlighted > 0, qPrintable(table.shown.last()));
        QCOMPARE(errors.all().size(), 0);
    }

    void shippedFormAndCompanyList_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("form") << 2 << "Leistungsstand";
        QTest::newRow("companies") << 3 << "Firmenliste";
    }

    void shippedFormAndCompanyList()
    {
        QFETCH(int, type);
        QFETCH(QString, expected);
        ScriptFolder folder;
        folder.copyShippedScripts();
        VLXScriptEnv env;
        ScriptErrors errors(env);
        const QString pdf = folder.filePath(QStringLiteral("liste.pdf"));
        // The list of reports is empty: neither the form nor the company list needs one.
        QVERIFY(env.runPrintScripts(1, type, document(), {}, pdf, nullptr, QString(), false, false));
        QCOMPARE(errors.all().size(), 0);
        QVERIFY(tests::PdfText::text(pdf).contains(expected));
    }

    // Export of a report to a file and its import as a new report.
    void shippedPocketPcRoundTrip()
    {
        ScriptFolder folder;
        folder.copyShippedScripts();
        VLXScriptEnv env;
        ScriptErrors errors(env);
        tests::ScriptedDialogs dialogs;
        const QString file = folder.filePath(QStringLiteral("bericht.wle"));
        // The answers are used in the order of the dialogs: first the file, then the message box.
        dialogs.answerFile(file).answer(QMessageBox::Ok);
        // With 2 as second argument report 1 is exported. The import below passes 0, and -1 in
        // place of a report id.
        QVERIFY(env.runImportExportScripts(1, 2, document(), 1));
        QVERIFY(QFile::exists(file));

        // Counted rather than assumed, because the number of reports depends on what ran before.
        const int before = projectfixture::queryValue(QStringLiteral("SELECT count(*) FROM entry")).toInt();
        dialogs.answerFile(file).answer(QMessageBox::Ok);
        QVERIFY(env.runImportExportScripts(1, 0, document(), -1));
        QCOMPARE(errors.all().size(), 0);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Information);
        QCOMPARE(projectfixture::queryValue(QStringLiteral("SELECT count(*) FROM entry")).toInt(), before + 1);
        // The highest id is the report just imported, and its progress text has to equal the one
        // set for report 1 in initTestCase.
        QCOMPARE(projectfixture::queryValue(QStringLiteral("SELECT progress FROM entry ORDER BY id DESC LIMIT 1")),
                 QVariant(QStringLiteral("Decke betoniert, Beton C25/30 geliefert")));
    }
};

// The class is declared in a source file and uses Q_OBJECT, so its generated moc code is included
// below, where the class is already complete.
WL_TEST_MAIN(TestVLXScriptEnvPrint)
#include "tst_vlxscriptenv_print.moc"
