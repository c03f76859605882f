// Every printout of the diary, made through the main window from a project holding a text of millions of
// characters in one of its fields: the printout comes out with the text's start, followed by the note that it is
// cut, which names the text's length.

#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/scriptprint/vlxscriptenv.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>

using appfixture::documentOf;
using appfixture::PrintAsks;

namespace {

// Far beyond what a printout prints of a text, and small enough for a test under the sanitizers.
const int HugeLength = 3'000'000;

// SQL making a text of HugeLength characters: the mark, then lines of words as a pasted text has them.
QString hugeTextSql(const QString &mark)
{
    // The line has 51 characters and no percent sign. A %1 or %4 in it would be taken for a place
    // marker by the arg() calls that follow its own.
    const QString line = QStringLiteral("Beton Schalung Bewehrung Abdichtung Fenster Estrich");
    // hex() turns each zero byte into '00' and replace() turns each '00' into one line, so
    // zeroblob's size is the number of lines. With its line break a line takes 52 characters:
    // 3,000,000 / 52 + 1 gives 57,693 lines or 3,000,036 characters, before the mark is added. The
    // + 1 makes up for the division rounding down, and substr() then cuts the whole to exactly
    // HugeLength, the number the printed note is compared with. The mark stands unescaped between
    // single quotes, so it must not contain one.
    return QStringLiteral("substr('%1 ' || replace(hex(zeroblob(%2)), '00', '%3' || char(10)), 1, %4)")
        .arg(mark)
        .arg(HugeLength / (line.size() + 1) + 1)
        .arg(line)
        .arg(HugeLength);
}

// One row of every kind for report 1, naming company 1.
const QStringList RowStatements = {
    "UPDATE entry SET print_notice = 1, print_telephone_notice = 1",
    "INSERT INTO entry_progress (id, entry_id, company_id, type, description, date) VALUES "
    "(11, 1, 1, 1, 'Mangel', '2024-05-20'), (12, 1, 1, 2, 'Behinderung', '2024-05-20'), "
    "(13, 1, 1, 3, 'Verzug', '2024-05-20'), (14, 1, 1, 4, 'Bedenken', '2024-05-20')",
    "INSERT INTO entry_task (id, entry_id, company_id, type, description) VALUES "
    "(21, 1, 1, 1, 'Anordnung'), (22, 1, 1, 2, 'Zusatzleistung')",
    "INSERT INTO entry_constructionmeasure (id, entry_id, company_id, description, timefrom, timeto) VALUES "
    "(31, 1, 1, 'Massnahme', '07:00:00', '09:00:00')",
    "INSERT INTO entry_constructionmaterial (id, entry_id, company_id, material, process, material_temperature, "
    "conditions, workflow, note) VALUES (41, 1, 1, 'Beton', 'Einbau', 12, '', '', '')",
    "INSERT INTO entry_scheduleddelivery (id, entry_id, company_id, deliverynumber, deliveryindex, deliverydate, "
    "comment) VALUES (51, 1, 1, 'P-1', 'a', '2024-05-06', 'Plan')",
    "INSERT INTO entry_equipment (id, entry_id, company_id, equipment, operating_zone, downtime_reasons, comment, "
    "operating_time, downtime, entry_time, exit_time) VALUES (61, 1, 1, 'Bagger', 'Nord', '', 'Geraet', 480, 30, "
    "'07:00:00', '15:00:00')",
    "INSERT INTO entry_workforce (id, entry_id, company_id, comment, person_count, person_type, pos, man_hours) "
    "VALUES (71, 1, 1, 'Kolonne', 4, 'Maurer', 1, 32)",
    "INSERT INTO entry_time_recording (id, entry_id, workforce_id, person_count, person_type, time_from, time_to, "
    "breaks, hours) VALUES (81, 1, 71, 4, 'Maurer', '07:00:00', '16:00:00', 60, 8)",
    "INSERT INTO entry_attendee (id, entry_id, company_id, comment) VALUES (91, 1, 1, 'Anwesend')",
    "INSERT INTO entry_concern (id, entry_id, company_id, description) VALUES (101, 1, 1, 'Bedenken')",
    "INSERT INTO entry_telephone_notice (id, entry_id, company_id, description, time) VALUES "
    "(111, 1, 1, 'Telefonat', '10:00:00')",
    "UPDATE company SET company = 'Baufirma', street = 'Hauptstr. 1', city = 'Ort' WHERE id = 1",
};

} // namespace

// The data rows share one project, opened once in one window. Each row puts the huge text into a
// single field by SQL, prints, reads the PDF's text back and leaves a short text in the field, so
// the rows must not count on the values RowStatements wrote.
class TestHugeTextPrintouts : public QObject
{
    Q_OBJECT

private:
    // Declared before the window, so that on destruction the window goes first and the directory
    // holding its project file last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<VLXMainWindow> m_window;

    VLXDocument *document() const { return documentOf(m_window.get()); }
    QString path(const QString &name) const { return m_dir->filePath(name); }

private slots:
    void initTestCase()
    {
        // The expected note formats the text's length with the default locale. Under this one
        // 3000000 reads 3.000.000.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(path(QStringLiteral("template.wl2")));
        appfixture::clearSettings();
        const QString project = path(QStringLiteral("Riesig.wl2"));
        QVERIFY(appfixture::projectFile(project, QStringLiteral("Riesig")));
        // Written into the file before the window opens it, so the document starts out with a row
        // behind each id the data rows name.
        ProjectFileWriter(project).execute(RowStatements);
        m_window = std::make_unique<VLXMainWindow>();
        QCOMPARE(m_window->openDocument(project, true, true), 0);
        // The report at row 0 is made the current one for the commands run through the window. The
        // script rows take their report's id from row 0 of the model instead.
        m_window->findChild<VLXEntryWidget *>()->actionGoto(0);
        documentModified = false;
    }

    void cleanupTestCase()
    {
        m_window->closeDocument(false);
        // The window is destroyed while the test still runs, after its document is closed and
        // before m_dir removes the directory.
        m_window.reset();
        documentModified = false;
    }

    // Each row names a printout and the one field that gets the huge text. The id must exist in
    // RowStatements or in the new project, as an UPDATE that meets no row raises no error and the
    // case would fail only at the search for the mark.
    void hugeTextPrintsCut_data()
    {
        QTest::addColumn<QString>("command"); // empty for a print script
        QTest::addColumn<int>("asks"); // for a print script its kind
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("id");
        // Turns the literals into QString, since QTestData takes only values of exactly the
        // column's type.
        const auto row = [](const char *name, const char *command, int asks, const char *table, const char *column,
                            int id) {
            QTest::newRow(name) << QString::fromLatin1(command) << asks << QString::fromLatin1(table)
                                << QString::fromLatin1(column) << id;
        };
        // The column is an int because it also carries the script kinds; the test casts it back to
        // PrintAsks for the window's commands.
        const int file = int(PrintAsks::File);
        const int list = int(PrintAsks::ListDialog);
        row("report field", "actionFilePDFCurEntry", file, "entry", "progress", 1);
        row("report cell", "actionFilePDFCurEntry", file, "entry_task", "description", 21);
        row("report staffing", "actionFilePDFCurEntry", file, "entry_time_recording", "person_type", 81);
        row("report equipment", "actionFilePDFCurEntry", file, "entry_equipment", "equipment", 61);
        row("report company", "actionFilePDFCurEntry", file, "company", "company", 1);
        row("report head line", "actionFilePDFCurEntry", file, "vlx", "headline_left", 1);
        // Id 14 is the entry_progress row of type 4, so this case also needs the list to include
        // that type.
        row("defect list", "actionMangelListePDF", list, "entry_progress", "description", 14);
        row("directive list", "actionDirectiveListPDF", list, "entry_task", "description", 21);
        row("material list", "actionMaterialListPDF", list, "entry_constructionmaterial", "material", 41);
        row("measure list", "actionMeasureListPDF", list, "entry_constructionmeasure", "description", 31);
        row("delivery list", "actionDeliveryListPDF", list, "entry_scheduleddelivery", "comment", 51);
        // The text sits in the company's name here, which reaches the list through the company_id
        // of the entry_task rows.
        row("list company", "actionDirectiveListPDF", list, "company", "company", 1);
        row("equipment", "actionEquipmentPDF", list, "entry_equipment", "equipment", 61);
        row("staffing", "actionTimeRecordingPDF", list, "entry_time_recording", "person_type", 81);
        row("company list", "actionCompanyListPDF", file, "company", "street", 1);
        row("empty form head line", "actionFilePrintEmptyEntry", int(PrintAsks::Printer), "vlx", "headline_left", 1);
        row("script report field", "", 0, "entry", "progress", 1);
        row("script report cell", "", 0, "entry_task", "description", 21);
        row("script company list", "", 3, "company", "street", 1);
    }

    void hugeTextPrintsCut()
    {
        QFETCH(QString, command);
        QFETCH(int, asks);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, id);
        // The id makes the mark: 21 gives "Start21".
        const QString mark = QStringLiteral("Start%1").arg(id);
        // The first arg() fills three markers in one pass, the second the remaining %4. For id 21
        // this gives UPDATE entry_task SET description = substr('Start21 ' || ..., 1, 3000000)
        // WHERE id = 21.
        projectfixture::execute(document(), {QStringLiteral("UPDATE %1 SET %2 = %3 WHERE id = %4")
                                                 .arg(table, column, hugeTextSql(mark))
                                                 .arg(id)});
        // A failing QVERIFY returns from the function at once, so the field is shortened by a
        // guard. Otherwise the huge text would stay in the shared document and turn up in the
        // printouts of later rows.
        const auto shortAgain = qScopeGuard([&] {
            projectfixture::execute(document(), {QStringLiteral("UPDATE %1 SET %2 = 'kurz' WHERE id = %3")
                                                     .arg(table, column)
                                                     .arg(id)});
        });
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // The row's name becomes the file name, as in "report cell.pdf". Names must therefore be
        // unique and fit for a file name, or a row could read the PDF of an earlier one.
        const QString pdf = path(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        if (command.isEmpty()) {
            VLXScriptEnv env;
            const int entry = document()->modelEntryAll()->value(0, QStringLiteral("id")).toInt();
            QVERIFY(env.runPrintScripts(VLXScriptEnv::PrintToPdf, asks, document(), {entry}, pdf, nullptr, QString(),
                                        false, false));
        } else {
            // The temporary byte array behind constData() lives until the call returns, which is
            // long enough for the command's name.
            appfixture::printToPdf(m_window.get(), command.toLatin1().constData(), PrintAsks(asks), dialogs, pdf);
        }
        // Checked before the text, so that a printout without pages fails with its path and not as
        // a missing mark.
        QVERIFY2(tests::PdfText::pageCount(pdf) > 0, qPrintable(pdf));
        // simplified() turns line breaks and runs of spaces into single spaces, so the phrases
        // below are found even where the printout wraps them.
        const QString text = tests::PdfText::drawnText(pdf).simplified();
        // The space after the mark counts: "Start1 Beton" is not found in "Start14 Beton".
        QVERIFY2(text.contains(mark + QStringLiteral(" Beton Schalung")), qPrintable(text.left(2000)));
        QVERIFY2(text.contains(QStringLiteral("Gekürzt gedruckt: Der Text hat %1 Zeichen")
                                   .arg(QLocale().toString(HugeLength))),
                 qPrintable(text.right(2000)));
    }
};

WL_TEST_MAIN(TestHugeTextPrintouts)
#include "tst_hugetextprintouts.moc"
