/*
 * Runs report templates against a small SQLite document and checks the pages that come out.
 * Templates are written to a temporary directory, their data sources are read through the
 * connection "WLGDOC", and the result is taken from the preview's output or from the text, word
 * positions and page sizes of the PDF. Other tests cover error messages, data sources that try to
 * write, and the printer dialog, preview window and designer, whose dialogs are answered by
 * script. The connection has to be open before a report runs, which init() sees to.
 */
#include "platform/reportkit/ncrdmainwindow.h"
#include "platform/reportkit/ncreport.h"
#include "platform/reportkit/ncreportpreviewwindow.h"
#include "tests/platform/files/killedwriter.h"
#include "tests/platform/reportkit/documentconnection.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {


// False also when fewer bytes were written than given. The file is closed on return, so a report
// can read it at once.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The marker text keeps a missing file apart from an empty one when contents are compared.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Rows of 32 mm on an A5 page with 10 mm margins and 20 mm header and footer: four to a page.
QByteArray listTemplate(const QByteArray &statement, const QByteArray &source = "material")
{
    // The body has 210 - 2 * 10 - 2 * 20 = 150 mm. Four rows take 128 mm, and the 22 mm left are
    // too few for a fifth.
    return "<report pageWidth=\"148\" pageHeight=\"210\" margin=\"10\">\n"
           "  <datasource id=\"material\">" + statement + "</datasource>\n"
           "  <datasource id=\"projekt\">SELECT name FROM vlx</datasource>\n"
           "  <pageheader height=\"20\">\n"
           "    <text x=\"0\" y=\"0\" width=\"60\" height=\"8\" size=\"14\" bold=\"true\" lang=\"de\">Mengenliste</text>\n"
           "    <text x=\"0\" y=\"0\" width=\"60\" height=\"8\" size=\"14\" lang=\"en\">Quantities</text>\n"
           "    <field x=\"70\" y=\"0\" width=\"58\" height=\"8\" source=\"projekt\" column=\"name\"/>\n"
           "  </pageheader>\n"
           "  <detail source=\"" + source + "\" height=\"32\">\n"
           "    <field x=\"0\" y=\"0\" width=\"80\" height=\"8\" column=\"material\"/>\n"
           "    <field x=\"90\" y=\"0\" width=\"38\" height=\"8\" align=\"right\" column=\"menge\"/>\n"
           "  </detail>\n"
           "  <pagefooter height=\"20\">\n"
           "    <text x=\"0\" y=\"10\" width=\"60\" height=\"6\" size=\"8\">Seitenende</text>\n"
           "  </pagefooter>\n"
           "</report>\n";
}

} // namespace

class TestNCReport : public QObject
{
    Q_OBJECT

private:
    // init() replaces it for each test, which deletes the previous directory with its files. By
    // then cleanup() has closed the database that lay in it.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Returns the full path for setReportFile(), or an empty string if the template could not be
    // written.
    QString writeTemplate(const QString &name, const QByteArray &content)
    {
        const QString file = path(name);
        return writeFile(file, content) ? file : QString();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // This handle is local so that it is gone before cleanup() removes the connection; Qt
        // warns when a connection is removed while handles to it are in use.
        const QSqlDatabase database = documentconnection::open(path(QStringLiteral("projekt.wl2")));
        QVERIFY(database.isOpen());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE vlx (id INTEGER PRIMARY KEY, name TEXT)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO vlx VALUES (1, 'Lager Nord')")));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE material (pos INTEGER, material TEXT, menge TEXT)")));
        // arg() fills each %1 with the same number, so row 3 becomes (3, 'Material3', '3t'). Six
        // rows at four to a page give the two pages that several tests expect.
        for (int row = 1; row <= 6; ++row)
            QVERIFY(query.exec(QStringLiteral("INSERT INTO material VALUES (%1, 'Material%1', '%1t')").arg(row)));
    }

    void cleanup()
    {
        // Has to cope with a connection that is already gone: errorsNameTheTemplate() calls it
        // itself for the row without a document, and QtTest calls it again afterwards.
        documentconnection::close();
    }

    void rowsFillPagesThroughTheDocumentConnection()
    {
        const QString file = writeTemplate(QStringLiteral("Mengen.xml"),
                                           listTemplate("SELECT material, menge FROM material ORDER BY pos"));
        const QString pdf = path(QStringLiteral("Mengen.pdf"));
        NCReport report;
        report.setReportFile(file);
        report.setCurrentLanguage(QStringLiteral("de"));
        QVERIFY(report.runReportToPreview());
        // The preview run keeps its pages in memory, so the layout can be counted without a file.
        QCOMPARE(report.output()->pages.size(), 2);
        QCOMPARE(report.output()->pageSize, QSizeF(148, 210));

        QVERIFY(report.runReportToPDF(pdf));
        QVERIFY(!report.hasError());
        QCOMPARE(tests::PdfText::pageCount(pdf), 2);
        const QSizeF page = tests::PdfText::pageSize(pdf);
        // PDF sizes are in points, 72 to the inch of 25.4 mm: 148 mm are about 419.5 and 210 mm
        // about 595.3. One point of tolerance allows for rounding.
        QVERIFY2(qAbs(page.width() - 148 / 25.4 * 72) < 1 && qAbs(page.height() - 210 / 25.4 * 72) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
        // A form feed separates the pages in the extracted text; the list counts from 0.
        const QStringList pages = tests::PdfText::text(pdf).split(QLatin1Char('\f'));
        // Four rows on the first page, the rest on the second; header and footer on both.
        for (int row = 1; row <= 6; ++row)
            QVERIFY2(pages.at(row <= 4 ? 0 : 1).contains(QStringLiteral("Material%1").arg(row)),
                     qPrintable(pages.join(QLatin1Char('|'))));
        QVERIFY(pages.at(0).contains(QStringLiteral("4t")));
        for (int number = 0; number < 2; ++number) {
            QVERIFY(pages.at(number).contains(QStringLiteral("Mengenliste")));
            // The name comes from the second data source, "projekt", while the detail band runs
            // through "material".
            QVERIFY(pages.at(number).contains(QStringLiteral("Lager Nord")));
            QVERIFY(pages.at(number).contains(QStringLiteral("Seitenende")));
            QVERIFY(!pages.at(number).contains(QStringLiteral("Quantities")));
        }
        // A row moved to the next page must not be printed on both.
        QVERIFY(!pages.at(1).contains(QStringLiteral("Material4")));

        // The other language's texts only.
        report.setCurrentLanguage(QStringLiteral("en"));
        // The same report object runs a third time and writes over its own earlier PDF, so neither
        // the old language nor the old pages may remain.
        QVERIFY(report.runReportToPDF(pdf));
        const QString english = tests::PdfText::text(pdf);
        QVERIFY(english.contains(QStringLiteral("Quantities")));
        QVERIFY(!english.contains(QStringLiteral("Mengenliste")));
    }

    // A text taller than its box grows downwards, whole in the template's font, and the rows after it move down
    // and on to the next page; a row taller than the room left goes on over the next pages between the header and
    // the footer, its text cut between lines, and the rows after it follow its end.
    void textsGrowDownwards_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<QVector<int>>("rowPages"); // the page of each row's quantity; 0: after the text's last
        // Row 1 prints its quantity at its top, on page 1. Its long text pushes row 2 to page 2,
        // four rows fill that page and row 6 goes to page 3.
        QTest::newRow("six times its box") << 150 << QVector<int>{1, 2, 2, 2, 2, 3};
        // Where a text of this length ends depends on its line breaks, so for the later rows only
        // the order is checked.
        QTest::newRow("more than a page") << 3000 << QVector<int>{1, 0, 0, 0, 0, 0};
    }

    void textsGrowDownwards()
    {
        QFETCH(int, words);
        QFETCH(QVector<int>, rowPages);
        // The words are numbered, so one that is lost, doubled or out of place shows in the
        // comparison below.
        QStringList text;
        for (int word = 1; word <= words; ++word)
            text << QStringLiteral("Wort%1").arg(word);
        QSqlQuery query(documentconnection::current());
        // Only the first row gets the long text; the other five keep their height of 32 mm and
        // show where the text has pushed them.
        QVERIFY(query.exec(QStringLiteral("UPDATE material SET material = '%1' WHERE pos = 1").arg(text.join(' '))));
        NCReport report;
        report.setReportFile(writeTemplate(QStringLiteral("Mengen.xml"),
                                           listTemplate("SELECT material, menge FROM material ORDER BY pos")));
        const QString pdf = path(QStringLiteral("Mengen.pdf"));
        QVERIFY(report.runReportToPDF(pdf));

        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
        QStringList printed;
        QVector<int> pages;
        int lastTextPage = 0;
        const qreal pointsPerMillimetre = 72 / 25.4;
        for (const tests::PdfWord &word : tests::PdfText::words(pdf)) {
            if (word.text.startsWith(QStringLiteral("Wort"))) {
                printed << word.text;
                // The last assignment gives the page on which the text ends, since the words come
                // in reading order, which the comparison of printed with text confirms.
                lastTextPage = word.page;
                // In the template's font of 10 points, between the header and the footer.
                QVERIFY2(word.box.height() > 9, qPrintable(QString::number(word.box.height())));
                // 10 mm margin and 20 mm header make 30 mm. The footer band begins at 180 mm and
                // its text 10 mm lower, so the words have to end above 190 mm.
                QVERIFY2(word.box.top() >= 30 * pointsPerMillimetre && word.box.bottom() <= 190 * pointsPerMillimetre,
                         qPrintable(QStringLiteral("%1 on page %2 at %3").arg(word.text).arg(word.page).arg(word.box.top())));
            }
            for (int row = 1; row <= 6; ++row) {
                // Compares the whole word, so that "1t" is found as a quantity and not as part of
                // another word.
                if (word.text == QStringLiteral("%1t").arg(row))
                    pages << word.page;
            }
        }
        // Holds across page breaks too: a line repeated or dropped where the text is cut would
        // change the list.
        QCOMPARE(printed, text);
        // Has to come before the loop, which uses the same index for both lists.
        QCOMPARE(pages.size(), rowPages.size());
        for (int row = 0; row < rowPages.size(); ++row) {
            // The branch for 0 looks at the row before, so the first entry of rowPages must not be
            // 0; both data rows begin with 1.
            if (rowPages.at(row) > 0)
                QCOMPARE(pages.at(row), rowPages.at(row));
            else
                QVERIFY2(pages.at(row) >= lastTextPage && pages.at(row) >= pages.at(row - 1),
                         qPrintable(QStringLiteral("row %1 on page %2, the text ends on %3")
                                        .arg(row + 1).arg(pages.at(row)).arg(lastTextPage)));
        }
        // The long text has to cross several pages, so that pages holding nothing but its middle
        // part are covered as well.
        if (words > 150)
            QVERIFY2(lastTextPage > 3, qPrintable(QString::number(lastTextPage)));
        // Header and footer on every page.
        const QStringList pageTexts = tests::PdfText::text(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // Empty parts are skipped because a form feed may end the last page. The count is compared
        // so that a page without any text, which would be skipped too, does not go unnoticed.
        QCOMPARE(pageTexts.size(), tests::PdfText::pageCount(pdf));
        for (const QString &page : pageTexts) {
            QVERIFY2(page.contains(QStringLiteral("Lager Nord")), qPrintable(page.left(300)));
            QVERIFY(page.contains(QStringLiteral("Seitenende")));
        }
    }

    // A footer text longer than its box grows upwards into the body, whole, and the rows keep clear of it.
    void footerGrowsUpwards()
    {
        QStringList name;
        for (int word = 1; word <= 60; ++word)
            name << QStringLiteral("Name%1").arg(word);
        QSqlQuery query(documentconnection::current());
        // The header shows the same column, so these names stand at the top of the page as well,
        // and the loop below has to tell the two places apart.
        QVERIFY(query.exec(QStringLiteral("UPDATE vlx SET name = '%1'").arg(name.join(' '))));
        QByteArray content = listTemplate("SELECT material, menge FROM material ORDER BY pos");
        // Replaces the footer line of listTemplate() and has to match it letter for letter. If
        // that line changes, nothing is replaced and no names are found in the footer.
        content.replace("<text x=\"0\" y=\"10\" width=\"60\" height=\"6\" size=\"8\">Seitenende</text>",
                        "<field x=\"0\" y=\"10\" width=\"60\" height=\"6\" size=\"8\" source=\"projekt\" "
                        "column=\"name\"/>");
        NCReport report;
        report.setReportFile(writeTemplate(QStringLiteral("Mengen.xml"), content));
        const QString pdf = path(QStringLiteral("Mengen.pdf"));
        QVERIFY(report.runReportToPDF(pdf));
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
        QStringList footer;
        // The header ends 30 mm down, at about 85 points, so a top beyond 100 points leaves its
        // names out. Pages count from 1 here.
        for (const tests::PdfWord &word : tests::PdfText::words(pdf)) {
            // In the footer's font of 8 points; the header's box, of a fixed height, sets the name smaller.
            if (word.page == 1 && word.text.startsWith(QStringLiteral("Name")) && word.box.top() > 100) {
                footer << word.text;
                QVERIFY2(word.box.height() > 6, qPrintable(QString::number(word.box.height())));
            }
        }
        // The sixty names must be there in order, none cut off at the box's height of 6 mm.
        QCOMPARE(footer, name);
    }

    // A run killed while its PDF is written leaves that file, which the next run into the same file removes.
    void killedRunLeavesNothingAfterTheNext()
    {
        NCReport report;
        report.setReportFile(writeTemplate(QStringLiteral("Mengen.xml"),
                                           listTemplate("SELECT material, menge FROM material ORDER BY pos")));
        const QString pdf = path(QStringLiteral("Mengen.pdf"));
        // The run is passed as a callback that refers to report and pdf, both of which outlive the
        // call. An empty string is the passing result; otherwise QCOMPARE prints the text
        // returned.
        QCOMPARE(tests::KilledWriter::nextWriteClearsUp(m_dir->path(), [&] { return report.runReportToPDF(pdf); }),
                 QString());
        // The run after the killed one has to leave a complete PDF, with its usual two pages.
        QCOMPARE(tests::PdfText::pageCount(pdf), 2);
    }

    // Words whose letters a font may join into one glyph ("fl", "ffi"); the PDF's text holds them as typed, in
    // the default face and in the bold one, in a field and in a fixed text.
    void pdfTextHoldsTheLettersAsTyped()
    {
        const QString words =
            QStringLiteral("Pfeiler, Auflager, fließen, Stoffiberg, Kaufleute, fix, Brandschutzfläche");
        QSqlQuery query(documentconnection::current());
        QVERIFY(query.exec(QStringLiteral("UPDATE material SET material = '%1' WHERE pos = 1").arg(words)));
        // The same words go in twice: bold as fixed text in the header, and in the default face as
        // a field read from the database.
        const QByteArray content = "<report pageWidth=\"210\" pageHeight=\"297\" margin=\"10\">\n"
                                   "  <datasource id=\"material\">SELECT material FROM material WHERE pos = 1"
                                   "</datasource>\n"
                                   "  <pageheader height=\"20\">\n"
                                   "    <text x=\"0\" y=\"0\" width=\"190\" height=\"8\" bold=\"true\">"
                                   + words.toUtf8() + "</text>\n"
                                   "  </pageheader>\n"
                                   "  <detail source=\"material\" height=\"20\">\n"
                                   "    <field x=\"0\" y=\"0\" width=\"190\" height=\"8\" column=\"material\"/>\n"
                                   "  </detail>\n"
                                   "</report>\n";
        NCReport report;
        report.setReportFile(writeTemplate(QStringLiteral("Worte.xml"), content));
        const QString pdf = path(QStringLiteral("Worte.pdf"));
        QVERIFY(report.runReportToPDF(pdf));
        const QString text = tests::PdfText::text(pdf);
        // One hit is the header and one the field. A glyph that does not map back to its letters
        // lowers the count. None of these words may be part of another, or the count would exceed
        // two.
        for (const QString &word : words.split(QStringLiteral(", ")))
            QVERIFY2(text.count(word) == 2, qPrintable(word + QStringLiteral(" in: ") + text));
    }

    void emptySourceGivesOnePage()
    {
        NCReport report;
        report.setReportFile(writeTemplate(QStringLiteral("Leer.xml"),
                                           listTemplate("SELECT material, menge FROM material WHERE pos > 99")));
        // The statement is valid but finds no row, since pos ends at 6. That is no error, and the
        // page is still made.
        QVERIFY(report.runReportToPreview());
        QCOMPARE(report.output()->pages.size(), 1);
    }

    void errorsNameTheTemplate_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: no file
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("message");      // %1 the template
        // Without content no file is written, so the path given to the report does not exist.
        QTest::newRow("no file") << QByteArray() << true
                                 << QStringLiteral("Die Berichtsvorlage %1 konnte nicht gelesen werden:\n"
                                                   "Die Datei oder der Ordner ist nicht vorhanden");
        // The expected text stops at the colon because the XML parser's own words follow; this is
        // why the test compares with startsWith().
        QTest::newRow("broken XML") << QByteArray("<report><detail source=\"x\">") << true
                                    << QStringLiteral("Die Berichtsvorlage %1 ist fehlerhaft (Zeile 1):");
        // Well-formed XML whose root element is not a report, to be told apart from XML that
        // cannot be parsed.
        QTest::newRow("no report") << QByteArray("<html/>") << true
                                   << QStringLiteral("Die Datei %1 ist keine Berichtsvorlage.");
        // The second line is SQLite's own message, which the report has to pass on.
        QTest::newRow("missing table") << listTemplate("SELECT material FROM fehlt") << true
                                       << QStringLiteral("Die Datenquelle \"material\" der Berichtsvorlage %1 konnte "
                                                         "nicht gelesen werden:\nno such table: fehlt");
        // The data source itself can be read here; what fails is the detail band, which names one
        // that the template does not contain.
        QTest::newRow("unknown main source") << listTemplate("SELECT material, menge FROM material", "mengen") << true
                                             << QStringLiteral("Die Berichtsvorlage %1 nennt eine Datenquelle "
                                                               "\"mengen\", die sie nicht enthält.");
        // The template is sound and runs in other tests, so the message can only come from the
        // closed connection.
        QTest::newRow("no document") << listTemplate("SELECT material, menge FROM material") << false
                                     << QStringLiteral("Die Berichtsvorlage %1 kann nicht ausgeführt werden: es ist "
                                                       "kein Dokument geöffnet (Verbindung \"WLGDOC\").");
    }

    void errorsNameTheTemplate()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, connected);
        QFETCH(QString, message);
        const QString file = path(QStringLiteral("Fehler.xml"));
        if (!content.isEmpty())
            QVERIFY(writeFile(file, content));
        // Removes the connection before the report runs, so the report has to notice that there is
        // no document.
        if (!connected)
            cleanup();
        const QString pdf = path(QStringLiteral("alt.pdf"));
        // A file from an earlier run, with contents that no PDF could have, to show whether the
        // failing run touches it.
        QVERIFY(writeFile(pdf, "alt"));

        NCReport report;
        report.setReportFile(file);
        QVERIFY(!report.runReportToPreview());
        QVERIFY(report.hasError());
        // The message shows the path with the platform's own separators, so the expected text
        // needs the same conversion.
        const QString expected = message.arg(QDir::toNativeSeparators(file));
        QVERIFY2(report.lastErrorMsg().startsWith(expected), qPrintable(report.lastErrorMsg()));
        // A failed run writes nothing over an existing file.
        QVERIFY(!report.runReportToPDF(pdf));
        QCOMPARE(readFile(pdf), QByteArray("alt"));
    }

    void dataSourcesCannotChangeTheDocument_data()
    {
        QTest::addColumn<QByteArray>("statement");
        QTest::newRow("insert") << QByteArray("INSERT INTO material VALUES (7, 'Neu', '1t')");
        QTest::newRow("update") << QByteArray("UPDATE material SET menge = '0t'");
        QTest::newRow("delete") << QByteArray("DELETE FROM material");
        QTest::newRow("drop table") << QByteArray("DROP TABLE material");
        // The file name is relative, so a database created by this statement would lie in the
        // current directory, where the test looks for it afterwards.
        QTest::newRow("attach") << QByteArray("ATTACH DATABASE 'fremd.db' AS fremd");
        QTest::newRow("pragma") << QByteArray("PRAGMA journal_mode = OFF");
        // Changes no row, but would leave a transaction open on the document's connection.
        QTest::newRow("transaction") << QByteArray("BEGIN IMMEDIATE");
    }

    void dataSourcesCannotChangeTheDocument()
    {
        QFETCH(QByteArray, statement);
        const QString projectFile = path(QStringLiteral("projekt.wl2"));
        // The whole file is compared byte for byte, which also catches changes that no query on
        // the table would show.
        const QByteArray before = readFile(projectFile);
        // The writing source comes after a reading one, which the run takes as given.
        const QString file = writeTemplate(
            QStringLiteral("Fremd.xml"),
            "<report><datasource id=\"liste\">SELECT material FROM material</datasource>"
            "<datasource id=\"aendern\">" + statement + "</datasource>"
            "<detail source=\"liste\" height=\"10\"><field width=\"80\" height=\"8\" column=\"material\"/></detail>"
            "</report>");
        NCReport report;
        report.setReportFile(file);
        QVERIFY(!report.runReportToPreview());
        // "not authorized" is the text SQLite gives when an authorizer denies a statement, which
        // happens while the statement is prepared and so before it can change anything.
        const QString expected = QStringLiteral("Die Datenquelle \"aendern\" der Berichtsvorlage %1 konnte nicht gelesen "
                                                "werden:\nnot authorized")
                                     .arg(QDir::toNativeSeparators(file));
        QVERIFY2(report.lastErrorMsg().startsWith(expected), qPrintable(report.lastErrorMsg()));

        QCOMPARE(readFile(projectFile), before);
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("fremd.db"))));
        QSqlDatabase database = documentconnection::current();
        QSqlQuery query(database);
        // An insert would make the count 7, a delete 0, an update the smallest quantity "0t", and
        // a dropped table would make this query fail.
        QVERIFY(query.exec(QStringLiteral("SELECT count(*), min(menge) FROM material")) && query.next());
        QCOMPARE(query.value(0).toInt(), 6);
        QCOMPARE(query.value(1).toString(), QStringLiteral("1t"));

        // After the run the document's own statements write again, and a reading template still runs.
        QVERIFY(query.exec(QStringLiteral("DELETE FROM material WHERE pos = 6")));
        report.setReportFile(writeTemplate(QStringLiteral("Mengen.xml"), listTemplate("SELECT material FROM material")));
        QVERIFY(report.runReportToPreview());
        // Five rows are left after the delete, four on the first page and one on the second.
        QCOMPARE(report.output()->pages.size(), 2);
    }

    void cancelledPrinterDialogPrintsNothing()
    {
        NCReport report;
        report.setReportFile(writeTemplate(QStringLiteral("Mengen.xml"), listTemplate("SELECT material FROM material")));
        tests::ScriptedDialogs dialogs;
        // The answer has to be set before the run, which does not return until its dialog is
        // closed.
        dialogs.answerDialog(QDialog::Rejected);
        // Cancelling counts as a successful run without an error, so a caller need not show a
        // message.
        QVERIFY(report.runReportToPrinter(1, true, nullptr));
        QVERIFY(!report.hasError());
        // Exactly one dialog: no message box follows the cancelled one.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QPrintDialog"));
    }

    void previewTurnsThePages()
    {
        // Created with new because setReport() makes the window its parent, and the window deletes
        // its children. A report on the stack would be destroyed twice.
        auto *report = new NCReport;
        report->setReportFile(writeTemplate(QStringLiteral("Mengen.xml"), listTemplate("SELECT material FROM material")));
        // The pages have to exist before the window can take them through output().
        QVERIFY(report->runReportToPreview());
        NCReportPreviewWindow preview;
        preview.setOutput(report->output());
        preview.setReport(report);
        QCOMPARE(report->parent(), &preview);
        auto *back = preview.findChild<QToolButton *>(QStringLiteral("previousPage"));
        auto *forward = preview.findChild<QToolButton *>(QStringLiteral("nextPage"));
        QCOMPARE(preview.currentPage(), 0);
        // Six rows give two pages, so each button is disabled at its own end: back on page 0,
        // forward on page 1. Pages count from 0 here.
        QVERIFY(!back->isEnabled());
        forward->click();
        QCOMPARE(preview.currentPage(), 1);
        QVERIFY(!forward->isEnabled());
        back->click();
        QCOMPARE(preview.currentPage(), 0);
    }

    void designerOpensThePickedTemplate()
    {
        const QString file = writeTemplate(QStringLiteral("Mengen.xml"), listTemplate("SELECT material FROM material"));
        NCReport report;
        NCRDMainWindow designer;
        designer.setReport(&report);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        auto *open = designer.findChild<QAction *>(QStringLiteral("actionOpenTemplate"));

        // An empty file name is what a cancelled file dialog returns; nothing may be opened then.
        dialogs.answerFile(QString());
        open->trigger();
        QVERIFY(shell.openedUrls.isEmpty());

        dialogs.answerFile(file);
        open->trigger();
        QCOMPARE(dialogs.last().file.caption, QStringLiteral("Berichtsvorlage auswählen"));
        QCOMPARE(dialogs.last().file.filter, QStringLiteral("Berichtsvorlage Dateien (*.xml)"));
        // The template goes to the shell as a file URL, once, although the action was triggered
        // twice.
        QCOMPARE(shell.openedUrls, QList<QUrl>({QUrl::fromLocalFile(file)}));
        // This test never calls setReportFile(), so the run can succeed only if the designer has
        // handed the picked template to the report.
        QVERIFY(report.runReportToPreview());
    }

    void designerClosesFromItsFileMenu()
    {
        NCRDMainWindow designer;
        designer.show();
        // The window has to be on screen first, otherwise the last check for a hidden window would
        // pass without the action doing anything.
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        auto *close = designer.findChild<QAction *>(QStringLiteral("actionClose"));
        QVERIFY(close);
        // Finding the action by name is not enough: it must also sit in the first menu of the menu
        // bar, where users reach it.
        QVERIFY(designer.menuBar()->actions().first()->menu()->actions().contains(close));
        // The standard key differs between platforms, so the test compares with Qt's own value and
        // not with a fixed key.
        QCOMPARE(close->shortcut(), QKeySequence(QKeySequence::Close));
        close->trigger();
        QVERIFY(!designer.isVisible());
    }
};

WL_TEST_MAIN(TestNCReport)
#include "tst_ncreport.moc"
