/*
 * Checks the company list of a diary project from the table rows to the finished pages. A test
 * writes rows into the project's company table, lets the list read or print them, and then
 * inspects what was read, which dialogs appeared, and the text, word positions or pixels of the
 * PDF. One project is shared by all tests, while the temporary folder, the sort settings and the
 * rows are set afresh before each test and each data row. Dialogs are answered from a script, so
 * the answers must be queued before the call that opens the dialogs.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwlconfig.h"
#include "diary/printing/cwlprintfirmlist.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/platform/files/unwritablefolder.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QSizeF>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// The using-declarations make pageCount and rows public, so a test can compare the list's own
// state with what the PDF shows.
class OpenedFirmList : public CWlPrintFirmList
{
public:
    OpenedFirmList()
        : CWlPrintFirmList(nullptr)
    {
    }

    using CWlPrintFirmList::pageCount;
    using CWlPrintFirmList::rows;
};

// Names the 13 values of a row by position. The rows in Companies and those of namedCompany() must
// keep this order and length, because setCompanies() passes the columns once for all of them.
const QStringList CompanyColumns{"id",     "category", "type", "firstname", "lastname", "company", "street",
                                 "plz",    "city",     "telephone", "telefax", "mobile", "email"};

// Three persons involved, two companies and a frozen copy, which no list prints.
const QVector<QVariantList> Companies{
    {1, 1, "Bauherr", "", "Zander", "", "Haupt-\nstraße 1", "", "Köln", "  0221   1 ", "", "", ""},
    {2, 1, "Architekt", "Anna", "Berg", "Berg Planung", "Ring 2", "50667", "Köln", "", "0221 2", "0170 3",
     "anna@example.org"},
    {3, 1, "Statiker", "Carl", "Mohr", "", "", "", "", "", "", "", ""},
    {4, 2, "Rohbau", "", "", "Zeta Bau", "Weg 4", "10115", "Berlin", "030 4", "", "", ""},
    {5, 2, "Dach", "", "", "Alpha Bau", "", "", "", "", "", "", ""},
    {6, -1, "Bauherr", "", "Eingefroren", "", "", "", "", "", "", "", ""},
};

// A person's last name, else the company: what tells the rows apart.
QStringList rowKeys(const QList<TableRow> &rows)
{
    QStringList keys;
    // A row read by the list has the cells of CompanyColumns without id and category, so index 2
    // is the last name and index 3 the company. Company 2 has both, "Berg" and "Berg Planung", and
    // gives "Berg"; company 4 has no last name and gives "Zeta Bau".
    for (const TableRow &row : rows)
        keys << (row.at(2).isEmpty() ? row.at(3) : row.at(2));
    return keys;
}

// Fills just the trade and the company, so rowKeys() would fall back to the name given here and
// the printed block has a heading but empty address and contact values.
QVariantList namedCompany(int id, int category, const QString &name)
{
    return {id, category, "Gewerk", "", "", name, "", "", "", "", "", "", ""};
}

} // namespace

class TestCWlPrintFirmList : public QObject
{
    Q_OBJECT

private:
    // Opened once for the whole run. Rows are replaced before each test, but a change to the table
    // itself stays, so a test that makes one has to take it back.
    std::unique_ptr<PrintingProject> m_project;
    // Replaced in init(); the QTemporaryDir given up there deletes its folder with the PDFs of the
    // previous test.
    std::unique_ptr<QTemporaryDir> m_files;

    QString path(const QString &name) const { return m_files->filePath(name); }

    // Replaces the whole content of the table. With no rows the insert is left out and the table
    // stays empty, which is how the list without companies is tested.
    void setCompanies(const QVector<QVariantList> &rows)
    {
        projectfixture::execute(m_project->document(), {QStringLiteral("DELETE FROM company")});
        if (!rows.isEmpty())
            projectfixture::insertRows(m_project->document(), QStringLiteral("company"), CompanyColumns, rows);
    }

    // Prints the list into a PDF chosen in the file dialog; the dialog's answer is scripted here.
    void printPdf(OpenedFirmList &list, const QString &target, tests::ScriptedDialogs &dialogs)
    {
        // The answer has to be queued first, because print() asks for the file before it returns.
        dialogs.answerFile(target);
        list.print(true, QStringLiteral("Projekt - Firmenliste.pdf"));
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        // When a check fails in initTestCase(), Qt Test skips the test functions, so none of them
        // runs without an open project.
        QVERIFY(m_project->isOpen());
    }

    // Closes the project at the end of the run instead of leaving it to the destruction of the
    // test object.
    void cleanupTestCase() { m_project.reset(); }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
        // The sort settings are globals that several tests change. Resetting them here keeps one
        // test's order from reaching the next, even when that test ended early at a failed check.
        companySortField1 = companySortField2 = QStringLiteral("category");
        companySortOrder1 = companySortOrder2 = Qt::AscendingOrder;
        setCompanies(Companies);
    }

    // Takes back the 120 point font of blocksTallerThanThePageBodyGoOnOverPages(). Qt Test calls
    // cleanup() after a failed test too, so the font can't leak into later page counts.
    void cleanup() { CWlConfig::instance()->setNormalFont(CWlConfig::instance()->defaultNormalFont()); }

    // Field and order 1 belong to the persons (category 1), field and order 2 to the companies
    // (category 2). The orders are Qt::SortOrder values, 0 ascending and 1 descending. The
    // expected keys list the persons before the companies whatever the two orders are.
    void readsBothListsInTheirSortOrder_data()
    {
        QTest::addColumn<QString>("field1");
        QTest::addColumn<int>("order1");
        QTest::addColumn<QString>("field2");
        QTest::addColumn<int>("order2");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("last name descending, company ascending")
            << "lastname" << 1 << "company" << 0 << QStringList{"Zander", "Mohr", "Berg", "Alpha Bau", "Zeta Bau"};
        QTest::newRow("last name ascending, company descending")
            << "lastname" << 0 << "company" << 1 << QStringList{"Berg", "Mohr", "Zander", "Zeta Bau", "Alpha Bau"};
        // The types descending are Statiker, Bauherr, Architekt, which gives Mohr, Zander, Berg.
        // The second list ascending has Dach before Rohbau, which gives Alpha Bau before Zeta Bau.
        QTest::newRow("type descending, type ascending")
            << "type" << 1 << "type" << 0 << QStringList{"Mohr", "Zander", "Berg", "Alpha Bau", "Zeta Bau"};
        // An empty street sorts before a filled one: Mohr has none and comes first when ascending,
        // Alpha Bau has none and comes last when descending.
        QTest::newRow("street ascending, street descending")
            << "street" << 0 << "street" << 1 << QStringList{"Mohr", "Zander", "Berg", "Zeta Bau", "Alpha Bau"};
    }

    void readsBothListsInTheirSortOrder()
    {
        QFETCH(QString, field1);
        QFETCH(int, order1);
        QFETCH(QString, field2);
        QFETCH(int, order2);
        QFETCH(QStringList, keys);
        companySortField1 = field1;
        companySortOrder1 = order1;
        companySortField2 = field2;
        companySortOrder2 = order2;
        // No answer is queued, since a successful read must not open a dialog; the last check of
        // this test counts the calls.
        tests::ScriptedDialogs dialogs;
        OpenedFirmList list;
        QVERIFY(list.read_data());
        QCOMPARE(rowKeys(list.rows), keys);
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void defaultOrderPutsThePersonsFirst()
    {
        OpenedFirmList list;
        QVERIFY(list.read_data());
        const QStringList keys = rowKeys(list.rows);
        QCOMPARE(keys.size(), 5);
        // Within one list the category is the same for all rows, so sorting by it settles no order
        // among them. The two groups are therefore compared as sets: three persons first, then two
        // companies. The sixth row, with category -1, is missing from both.
        QCOMPARE(QSet<QString>(keys.begin(), keys.begin() + 3), (QSet<QString>{"Zander", "Berg", "Mohr"}));
        QCOMPARE(QSet<QString>(keys.begin() + 3, keys.end()), (QSet<QString>{"Alpha Bau", "Zeta Bau"}));
    }

    void cellsAreSimplifiedTexts()
    {
        // Last names descending put Zander at index 0 and Berg at index 2, the two rows compared
        // below.
        companySortField1 = QStringLiteral("lastname");
        companySortOrder1 = Qt::DescendingOrder;
        OpenedFirmList list;
        QVERIFY(list.read_data());
        // Whitespace is trimmed at the ends and each run inside becomes one blank: the line break
        // in "Haupt-\nstraße 1" turns into a blank, and "  0221   1 " becomes "0221 1". Empty
        // columns stay as empty cells, so the positions hold.
        QCOMPARE(list.rows.first(), TableRow({"Bauherr", "", "Zander", "", "Haupt- straße 1", "", "Köln", "0221 1", "",
                                              "", ""}));
        QCOMPARE(list.rows.at(2), TableRow({"Architekt", "Anna", "Berg", "Berg Planung", "Ring 2", "50667", "Köln", "",
                                            "0221 2", "0170 3", "anna@example.org"}));
    }

    // The two lists are read one after the other. Without the table the first read fails and there
    // are no rows; with an unknown sort column for the second list the three persons are already
    // in and stay there.
    void sqlErrorStopsTheList_data()
    {
        QTest::addColumn<bool>("tableMissing");
        QTest::addColumn<int>("rowsRead");
        QTest::newRow("no company table") << true << 0;
        QTest::newRow("second list fails") << false << 3;
    }

    void sqlErrorStopsTheList()
    {
        QFETCH(bool, tableMissing);
        QFETCH(int, rowsRead);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        QSqlDatabase database = VLXDocument::database();
        // Renaming instead of dropping keeps the table's definition and rows, so it can be put
        // back for the following tests.
        if (tableMissing)
            QVERIFY(QSqlQuery(database).exec(QStringLiteral("ALTER TABLE company RENAME TO company_away")));
        else
            companySortField2 = QStringLiteral("no_such_column");

        // Answers the error box of the direct read_data() call below.
        dialogs.answer(QMessageBox::Ok);
        {
            OpenedFirmList list;
            QVERIFY(!list.read_data());
            QCOMPARE(list.rows.size(), rowsRead);
        }
        // Printing asks for the file first, then reads, shows the error and draws nothing.
        const QString target = path(QStringLiteral("Firmen.pdf"));
        {
            OpenedFirmList list;
            // The answers are queued in the order in which print() needs them: first the file
            // dialog, then the error box.
            dialogs.answerFile(target).answer(QMessageBox::Ok);
            list.print(true, QString());
        }
        // Put back before the checks that follow, because a failing QCOMPARE or QVERIFY leaves the
        // function at once and the later tests would find no table.
        if (tableMissing)
            QVERIFY(QSqlQuery(database).exec(QStringLiteral("ALTER TABLE company_away RENAME TO company")));

        // One box from read_data(), then the file dialog and one box from print(). A second box
        // for the same error would raise the count.
        QCOMPARE(dialogs.calls().size(), 3);
        const tests::RecordedDialog box = dialogs.calls().at(0);
        QCOMPARE(box.message.icon, QMessageBox::Critical);
        QVERIFY(box.message.text.contains(QStringLiteral("Class name: CWlPrintFirmList")));
        QVERIFY(box.message.text.contains(QStringLiteral("Function name: read_data")));
        QCOMPARE(dialogs.calls().at(1).kind, tests::RecordedDialog::File);
        QCOMPARE(dialogs.calls().at(2).kind, tests::RecordedDialog::Message);
        QVERIFY(!QFile::exists(target));
        // Looks at the folder as well as the target, so a half-finished file under another name
        // would be noticed too.
        QVERIFY(QDir(m_files->path()).entryList(QDir::Files).isEmpty());
        QVERIFY(shell.openedUrls.isEmpty());
    }

    void pdfShowsEveryBlock()
    {
        companySortField1 = QStringLiteral("lastname");
        companySortOrder1 = Qt::DescendingOrder;
        companySortField2 = QStringLiteral("company");
        companySortOrder2 = Qt::AscendingOrder;
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // A subfolder makes the remembered directory differ from the test's own folder, so the
        // setting checked below must come from the file chosen here.
        QVERIFY(QDir(m_files->path()).mkpath(QStringLiteral("listen")));
        const QString target = path(QStringLiteral("listen/Firmen.pdf"));
        {
            OpenedFirmList list;
            printPdf(list, target, dialogs);
            QCOMPARE(list.pageCount, 1);
        }
        QCOMPARE(dialogs.calls().size(), 1);
        // The name passed to print() is what the file dialog proposes, while the file is written
        // where the answer says.
        QVERIFY(dialogs.last().file.directory.endsWith(QStringLiteral("Projekt - Firmenliste.pdf")));
        QCOMPARE(QSettings().value(QStringLiteral("PDFExport/stdCompanyListPDFDir")).toString(),
                 path(QStringLiteral("listen")));
        // Comparing the whole list shows that the finished PDF is opened exactly once.
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(target)});
        QCOMPARE(tests::PdfText::pageCount(target), 1);

        const QString text = tests::PdfText::text(target);
        QVERIFY(text.contains(QStringLiteral("Firmenliste")));
        QVERIFY(!text.contains(QStringLiteral("Eingefroren")));
        QVERIFY(text.contains(QStringLiteral("Haupt- straße 1")));
        QVERIFY(text.contains(QStringLiteral("Telefon: 0221 1")));
        QVERIFY(text.contains(QStringLiteral("E-mail: anna@example.org")));
        // Persons first, each list in its order.
        int at = 0;
        // Each search starts where the previous name was found, so a name standing too early is
        // not found and the order is checked along with the presence.
        for (const char *name : {"Zander", "Mohr", "Anna Berg", "Alpha Bau", "Zeta Bau"}) {
            const int found = text.indexOf(QLatin1String(name), at);
            QVERIFY2(found >= 0, name);
            at = found;
        }
        // The labels stand in every block, also before an empty value.
        for (const char *label : {"Telefon:", "Telefax:", "Handy:", "E-mail:"})
            QCOMPARE(text.count(QLatin1String(label)), 5);

        // A missing first name or postcode leaves no blank in front of what follows.
        const QVector<tests::PdfWord> words = tests::PdfText::words(target);
        const tests::PdfWord *zander = findWord(words, QStringLiteral("Zander"));
        const tests::PdfWord *anna = findWord(words, QStringLiteral("Anna"));
        const tests::PdfWord *street = findWord(words, QStringLiteral("Haupt-"));
        const tests::PdfWord *city = findWord(words, QStringLiteral("Köln"));
        const tests::PdfWord *ring = findWord(words, QStringLiteral("Ring"));
        const tests::PdfWord *plz = findWord(words, QStringLiteral("50667"));
        // The pointers are tested together before the positions below dereference them.
        QVERIFY(zander && anna && street && city && ring && plz);
        // Positions grow downwards, so a larger top means further down the page.
        QVERIFY(city->box.top() > street->box.top());
        // Zander has no first name and must start at the same left edge as "Anna"; a leading blank
        // would shift it by more than the half point allowed. The city without a postcode is held
        // to the street above it in the same way.
        QVERIFY(qAbs(zander->box.left() - anna->box.left()) < 0.5);
        QVERIFY(qAbs(city->box.left() - street->box.left()) < 0.5);
        QVERIFY(qAbs(plz->box.left() - ring->box.left()) < 0.5);
    }

    // A list PDF that cannot be written, on a full disk once painted or in a read-only folder before, is named in
    // one box with the reason; the old file stays and nothing opens.
    void unwritablePdfIsReported_data()
    {
        tests::UnwritableFolder::addCauseRows();
    }

    void unwritablePdfIsReported()
    {
        QFETCH(int, cause);
        QVERIFY(QDir(m_files->path()).mkpath(QStringLiteral("listen")));
        const QString target = path(QStringLiteral("listen/Firmen.pdf"));
        QFile old(target);
        // The old text is 14 bytes long. It is compared again at the end to show that the failed
        // export left the file alone.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("die alte Liste") == 14);
        old.close();
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        QString reason;
        {
            OpenedFirmList list;
            // Created after the old file has been written and closed, and gone at the end of the
            // block, before that file is read again.
            const tests::UnwritableFolder unwritable(path(QStringLiteral("listen")),
                                                     tests::UnwritableFolder::Cause(cause));
            if (!unwritable.isEffective())
                QSKIP("running as root, and root's right to pass over file permissions cannot be given up here");
            // Copied into the outer string because the object giving the reason ends with this
            // block, while the expected message is built after it.
            reason = unwritable.reason();
            dialogs.answerFile(target).answer(QMessageBox::Ok);
            list.print(true, QStringLiteral("Projekt - Firmenliste.pdf"));
        }
        // Nothing left over means that the file dialog and the error box both appeared.
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // Comparing the complete list of messages also rules out a second box.
        QCOMPARE(dialogs.messageTexts(),
                 QStringList{QStringLiteral("Speicher-Fehler:Die Datei %1 konnte nicht gespeichert werden: %2")
                                 .arg(QDir::toNativeSeparators(target), reason)});
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QVERIFY(shell.openedUrls.isEmpty());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("die alte Liste"));
        // Hidden entries are listed too, so a temporary file left next to the old PDF would fail
        // the test.
        QCOMPARE(QDir(path(QStringLiteral("listen"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Firmen.pdf"});
    }

    // The extra blocks are counted on top of what one page holds: with 0 the page is exactly full
    // and no second one may follow, with 1 the list needs two pages.
    void pagesHoldWholeBlocks_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("pages");
        QTest::newRow("a page full") << 0 << 1;
        QTest::newRow("one more") << 1 << 2;
    }

    // How many blocks fit depends on fonts and page size, so the number is measured with a long
    // probe list first. The real list is then built from it to sit exactly at the page break.
    void pagesHoldWholeBlocks()
    {
        QFETCH(int, extra);
        QFETCH(int, pages);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const auto companies = [](int count) {
            QVector<QVariantList> rows;
            // The numbers are padded to three digits, "Firma001" to "Firma060", so no name is the
            // beginning of another and a text search for one can't hit a different block.
            for (int i = 1; i <= count; ++i)
                rows << namedCompany(i, 2, QStringLiteral("Firma%1").arg(i, 3, 10, QLatin1Char('0')));
            return rows;
        };
        // The blocks the first page of a long list takes.
        setCompanies(companies(60));
        {
            OpenedFirmList probe;
            printPdf(probe, path(QStringLiteral("probe.pdf")), dialogs);
        }
        // The telephone label stands once in every block, even without a number, so counting it
        // counts the blocks on the page.
        const int perPage = pdfPages(path(QStringLiteral("probe.pdf"))).first().count(QStringLiteral("Telefon:"));
        // With all 60 blocks on the first page the probe would not have reached a page break, and
        // the count would say nothing about what a page holds.
        QVERIFY(perPage > 1 && perPage < 60);
        setCompanies(companies(perPage + extra));

        const QString target = path(QStringLiteral("Firmen.pdf"));
        {
            OpenedFirmList list;
            printPdf(list, target, dialogs);
            QCOMPARE(list.pageCount, pages);
        }
        QCOMPARE(tests::PdfText::pageCount(target), pages);
        const QStringList text = pdfPages(target);
        QCOMPARE(text.size(), pages);
        QCOMPARE(text.first().count(QStringLiteral("Telefon:")), perPage);
        // The footer names the total as well: a list of two pages reads "Seite 1/2" and "Seite
        // 2/2".
        for (int page = 0; page < pages; ++page)
            QVERIFY(text.at(page).contains(QStringLiteral("Seite %1/%2").arg(page + 1).arg(pages)));
        // The extra block must have moved over as a whole. If a page holds 12 blocks, page two has
        // one label and the name "Firma013".
        if (pages == 2) {
            QCOMPARE(text.last().count(QStringLiteral("Telefon:")), 1);
            QVERIFY(text.last().contains(QStringLiteral("Firma%1").arg(perPage + 1, 3, 10, QLatin1Char('0'))));
        }
    }

    // In a font so large that each block is taller than a page, every block goes on over pages with all its lines.
    void blocksTallerThanThePageBodyGoOnOverPages()
    {
        // Works on a copy of the configured font, which takes effect with setNormalFont();
        // cleanup() restores the default.
        QFont huge = CWlConfig::instance()->normalFont();
        huge.setPointSize(120);
        CWlConfig::instance()->setNormalFont(huge);
        // One-letter names stay short even at 120 points and can be picked out as single tokens. A
        // is a person and is printed before the companies B and C.
        setCompanies({namedCompany(1, 1, "A"), namedCompany(2, 2, "B"), namedCompany(3, 2, "C")});
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Riesig.pdf"));
        int pages = 0;
        {
            OpenedFirmList list;
            printPdf(list, target, dialogs);
            pages = list.pageCount;
        }
        // Three blocks that are each taller than a page need more than three pages.
        QVERIFY(pages > 3);
        QCOMPARE(tests::PdfText::pageCount(target), pages);
        const QSizeF page = tests::PdfText::pageSize(target);
        // Every word has to lie inside the page, so a line running over the edge is caught
        // although its text is still in the PDF.
        for (const tests::PdfWord &word : tests::PdfText::words(target)) {
            QVERIFY2(word.box.top() >= 0 && word.box.bottom() <= page.height() && word.box.left() >= 0
                         && word.box.right() <= page.width(),
                     qPrintable(word.text));
        }
        // Whole tokens are compared because the letters also occur inside other words. The exact
        // list fails when a heading is lost, or printed again on a page where its block goes on.
        QStringList headings;
        for (const QString &token : tests::PdfText::drawnText(target).split(QRegularExpression(QStringLiteral("\\s+")))) {
            if (token == QLatin1String("A") || token == QLatin1String("B") || token == QLatin1String("C"))
                headings << token;
        }
        QCOMPARE(headings, (QStringList{"A", "B", "C"}));
    }

    // A block taller than a page goes on over the next pages line by line: every line once and in its order, none
    // in the footer, and the next block after it.
    void blockTallerThanAPageGoesOnOverPages()
    {
        QStringList street;
        QStringList lines;
        // The running number marks each piece of the street, so a lost, repeated or swapped line
        // shows up in the comparison with lines. The pieces are joined with blanks, as line breaks
        // would be simplified to blanks anyway.
        for (int i = 1; i <= 150; ++i) {
            street << QStringLiteral("Zeile%1 Grundstücksentwässerungsanlage").arg(i);
            lines << QStringLiteral("Zeile%1").arg(i);
        }
        setCompanies({{1, 2, "Rohbau", "", "Mohr", "Alpha Bau", street.join(QLatin1Char(' ')), "04109", "Leipzig",
                       "0341 1", "", "", ""},
                      namedCompany(2, 2, "Zeta Bau")});
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Hoch.pdf"));
        int pages = 0;
        {
            OpenedFirmList list;
            printPdf(list, target, dialogs);
            pages = list.pageCount;
        }
        QVERIFY(pages >= 2);
        QCOMPARE(tests::PdfText::pageCount(target), pages);
        const QVector<tests::PdfWord> words = tests::PdfText::words(target);
        // Maps each page to the top edge of its footer, found by the word "Seite". As many entries
        // as pages means that no page lacks a footer, so the lookups below don't fall back to the
        // default 0.
        QHash<int, double> footerTop;
        for (const tests::PdfWord &word : words) {
            if (word.text == QLatin1String("Seite"))
                footerTop.insert(word.page, word.box.top());
        }
        QCOMPARE(footerTop.size(), pages);
        QStringList printed;
        int lastPage = 0;
        for (const tests::PdfWord &word : words) {
            // Keeps the numbered street pieces and "Zeta", which marks the start of the following
            // block; the long words between them are not compared.
            if (!word.text.startsWith(QLatin1String("Zeile")) && word.text != QLatin1String("Zeta"))
                continue;
            printed << word.text;
            lastPage = word.page;
            QVERIFY2(word.box.bottom() <= footerTop.value(word.page),
                     qPrintable(QStringLiteral("%1 on page %2 reaches %3, the footer starts at %4")
                                    .arg(word.text)
                                    .arg(word.page)
                                    .arg(word.box.bottom())
                                    .arg(footerTop.value(word.page))));
        }
        // All 150 pieces once and in order, and the next company after them.
        QCOMPARE(printed, lines + QStringList{"Zeta"});
        // Pages count from 1, so the last marker standing on page number "pages" means that no
        // page without a block follows the list.
        QCOMPARE(lastPage, pages);
        // Catches lines printed on top of each other, which the order of the words alone would not
        // show.
        const QStringList overlaps = tests::PdfText::overlappingWords(target);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
    }

    // Names and addresses wrap in their columns; nothing is cut.
    void longTextsArePrintedWhole()
    {
        const QString name = QStringLiteral("Großmann Hoch- und Tiefbau GmbH & Co. KG, Niederlassung Bad Dürrenberg");
        QCOMPARE(name.size(), 70);
        const QString street = QStringLiteral("Gewerbepark an der Alten Ziegelei, Halle 7, Tor 3, Zufahrt Nordseite");
        setCompanies({{1, 2, "Rohbau, Erdarbeiten, Entwässerung und Außenanlagen", "Karl-Heinz", "Schmidt-Großmann",
                       name, street, "04103", "Leipzig", "0341 123-0", "", "", "k.schmidt-grossmann@example.org"}});
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Lang.pdf"));
        {
            OpenedFirmList list;
            printPdf(list, target, dialogs);
        }
        QStringList printed;
        for (const tests::PdfWord &word : tests::PdfText::words(target))
            printed << word.text;
        // Each text's words in their order; the other columns' words may stand between them.
        const QString trade = QStringLiteral("Rohbau, Erdarbeiten, Entwässerung und Außenanlagen");
        // The person's name and the e-mail are looked for as they are printed, with first and last
        // name joined and the label in front.
        for (const QString &whole : {name, street, trade, QStringLiteral("Karl-Heinz Schmidt-Großmann"),
                                     QStringLiteral("E-mail: k.schmidt-grossmann@example.org")}) {
            int at = 0;
            for (const QString &word : whole.split(QLatin1Char(' '))) {
                // Compares complete words, so a word that was cut or broken in two is not found.
                at = printed.indexOf(word, at);
                QVERIFY2(at >= 0, qPrintable(word + QStringLiteral(" of ") + whole + QStringLiteral(" in ")
                                             + printed.join(QLatin1Char(' '))));
                // Moves past the word just found, so the next one has to stand behind it and can't
                // match the same place again.
                ++at;
            }
        }
    }

    // Finds the line in the rendered page rather than in the text, as a drawn rule has no words to
    // search for.
    void ruleLiesBetweenHeadingAndAddress()
    {
        setCompanies({{1, 2, "Rohbau", "", "", "Zeta Bau", "Naschmarkt 1", "04109", "Leipzig", "0341 123-0", "", "",
                       ""}});
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Regel.pdf"));
        {
            OpenedFirmList list;
            printPdf(list, target, dialogs);
        }
        constexpr int dpi = 200;
        const QImage page = tests::PdfText::pageImage(target, 1, dpi);
        QVERIFY(!page.isNull());
        const QVector<tests::PdfWord> words = tests::PdfText::words(target);
        const tests::PdfWord *heading = findWord(words, QStringLiteral("Zeta"));
        const tests::PdfWord *street = findWord(words, QStringLiteral("Naschmarkt"));
        const tests::PdfWord *telephone = findWord(words, QStringLiteral("Telefon:"));
        QVERIFY(heading && street && telephone);
        // Word boxes are in points, 72 to the inch, and the image has 200 pixels to the inch: 36
        // points become 100 pixels.
        const auto pixels = [](double points) { return int(points * dpi / 72); };
        // The rule: the dark row running through the middle of the page, between the heading's and the street's
        // words; nothing of it may lie on them.
        int rule = -1;
        // The search starts at the top of the heading and ends at the bottom of the street, not
        // merely in the gap between them. A rule drawn through the words is thus found as well and
        // then refused by the checks below.
        for (int y = pixels(heading->box.top()); y < pixels(street->box.bottom()) && rule < 0; ++y) {
            int dark = 0;
            for (int x = page.width() / 4; x < page.width() * 3 / 4; ++x)
                dark += qGray(page.pixel(x, y)) < 128;
            // More than nine tenths of the middle half must be dark. In a page 1600 pixels wide, x
            // runs from 400 to 1199 and over 720 of these 800 pixels have to be dark, which a row
            // through text does not reach because of the gaps between letters.
            if (dark > page.width() / 2 * 9 / 10)
                rule = y;
        }
        QVERIFY2(rule >= 0, "no rule under the heading");
        QVERIFY2(rule > pixels(heading->box.bottom()), qPrintable(QStringLiteral("rule %1").arg(rule)));
        // The telephone stands beside the address, so the rule has to lie above both columns.
        QVERIFY2(rule < pixels(street->box.top()) && rule < pixels(telephone->box.top()),
                 qPrintable(QStringLiteral("rule %1, street from %2").arg(rule).arg(pixels(street->box.top()))));
    }

    // A list without companies is one page with the project's head and the list's title, as a list with some.
    void noCompaniesPrintTheHeadOnly()
    {
        setCompanies({});
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Leer.pdf"));
        {
            OpenedFirmList list;
            printPdf(list, target, dialogs);
            QCOMPARE(list.pageCount, 1);
            QVERIFY(list.rows.isEmpty());
        }
        // The file dialog is the one dialog; an empty list is printed without a message.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().kind, tests::RecordedDialog::File);
        QCOMPARE(tests::PdfText::pageCount(target), 1);
        const QString text = tests::PdfText::text(target);
        QVERIFY2(text.contains(QStringLiteral("Firmenliste")) && text.contains(QStringLiteral("Seite 1/1")),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Telefon:")));
    }

    // With false as first argument print() goes through the print dialog instead of the file
    // dialog. The scripted answer sends the output to a PDF, so the printed page can be read like
    // an exported one.
    void printerGetsTheListThroughThePrintDialog()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString virtualPrinter = path(QStringLiteral("drucker.pdf"));
        answerWithVirtualPrinter(dialogs, virtualPrinter);
        {
            OpenedFirmList list;
            list.print(false, QString());
        }
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QPrintDialog"));
        QCOMPARE(tests::PdfText::pageCount(virtualPrinter), 1);
        QVERIFY(tests::PdfText::text(virtualPrinter).contains(QStringLiteral("Zeta Bau")));
        // Unlike an exported PDF, printed output is not opened afterwards.
        QVERIFY(shell.openedUrls.isEmpty());
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file gets
// its meta-object code, including the list of test slots, from there.
WL_TEST_MAIN(TestCWlPrintFirmList)
#include "tst_cwlprintfirmlist.moc"
