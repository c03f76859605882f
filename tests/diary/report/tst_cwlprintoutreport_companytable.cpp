// The company pages of the time-recording and the equipment printout: long company names wrap in their column.

#include "diary/document/companyoutputformats.h"
#include "diary/document/vlxdocument.h"
#include "diary/report/cwlprintoutequipment.h"
#include "diary/report/cwlprintouttimerecording.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/report/reportprobe.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QLocale>
#include <QMultiHash>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Enough for the longest names to fill more than a page.
constexpr int Companies = 12;

// A company name of words, `length` characters long, whose words name the company: "Hochbau3 Tiefbau3 ...".
QString companyName(int company, int length)
{
    static const QStringList words = {"Hochbau", "Tiefbau", "Gesellschaft", "Bauunternehmung", "Ingenieure",
                                      "Zimmerei", "Dachdeckerei", "Sanierung", "Fassaden", "Gerüstbau"};
    QString name;
    for (int i = 0; name.size() < length; ++i)
        name += words.at(i % words.size()) + QString::number(company) + QLatin1Char(' ');
    name.truncate(length);
    // A name does not end in a blank, nor in a word cut to a single letter.
    while (name.endsWith(QLatin1Char(' ')) || name.section(QLatin1Char(' '), -1).size() < 2)
        name = name.left(name.size() - 1) + QLatin1Char('X');
    return name;
}

} // namespace

class TestCompanyTable : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrintingProject> m_project;
    std::unique_ptr<QTemporaryDir> m_files;

    VLXDocument *document() const { return m_project->document(); }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
        setCompanyOutputFormat1FieldIdx1(0);
        setCompanyOutputFormat1FieldIdx2(0);
        setCompanyOutputFormat1FieldIdx3(companyOutputFieldIndex("company"));
        setCompanyOutputFormat1Field2InBrackets(false);
        setCompanyOutputFormat1Field3InBrackets(false);
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
        projectfixture::setReports(document(), {{"001", false, QDate(2012, 3, 5)},
                                                {"002", false, QDate(2012, 3, 6)},
                                                {"003", false, QDate(2012, 3, 7)}});
    }

    void cleanupTestCase() { m_project.reset(); }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
        QSettings().remove(QStringLiteral("PDFExport"));
    }

    void namesWrapInTheirColumn_data()
    {
        QTest::addColumn<bool>("equipment");
        QTest::addColumn<int>("length");
        for (const int length : {30, 80, 200}) {
            QTest::newRow(qPrintable(QStringLiteral("Gesamtstunden, %1 characters").arg(length))) << false << length;
            QTest::newRow(qPrintable(QStringLiteral("Geräteeinsatz, %1 characters").arg(length))) << true << length;
        }
    }

    // Each company worked on two days; its row on the company page shows its whole name beside the period and the
    // hours, and no text prints over another.
    void namesWrapInTheirColumn()
    {
        QFETCH(bool, equipment);
        QFETCH(int, length);
        const QString pdf = printCompanies(equipment, Companies, length);
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));

        // The words of the company pages, which follow the page that holds the title.
        const int first = titlePage(pdf, equipment);
        QVERIFY2(first > 0, qPrintable(pdfPages(pdf).join(QLatin1Char('\f'))));
        QMultiHash<QString, int> shown;
        double right = 0;
        for (const tests::PdfWord &word : tests::PdfText::words(pdf)) {
            if (word.page > first) {
                shown.insert(word.text, word.page);
                right = qMax(right, word.box.right());
            }
        }
        // Every word of a name is printed, and a row stays on one page.
        for (int c = 1; c <= Companies; ++c) {
            QSet<int> pagesOfRow;
            for (const QString &word : companyName(c, length).split(QLatin1Char(' '))) {
                QVERIFY2(shown.contains(word), qPrintable(QStringLiteral("%1 of company %2").arg(word).arg(c)));
                if (word.endsWith(QString::number(c))) {
                    const QList<int> onPages = shown.values(word);
                    pagesOfRow.unite(QSet<int>(onPages.begin(), onPages.end()));
                }
            }
            QCOMPARE(pagesOfRow.size(), 1);
        }
        QCOMPARE(shown.count(QStringLiteral("vom")), Companies);
        QVERIFY2(right < tests::PdfText::pageSize(pdf).width(), qPrintable(QString::number(right)));
    }

    void nameTallerThanAPageGoesOnOverPages_data()
    {
        QTest::addColumn<bool>("equipment");
        QTest::newRow("Gesamtstunden") << false;
        QTest::newRow("Geräteeinsatz") << true;
    }

    // A name taller than a whole page begins below the title and goes on over the next pages, every word in the
    // page's body, none over another; the next company follows it.
    void nameTallerThanAPageGoesOnOverPages()
    {
        QFETCH(bool, equipment);
        const int length = 12000;
        const QString pdf = printCompanies(equipment, 2, length);
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
        const int first = titlePage(pdf, equipment);
        QVERIFY(first > 0);
        // The words of the first name, in their order: those that end in its number.
        const auto ofTheFirst = [](const QString &word) { return word.endsWith(QLatin1Char('1')); };
        QStringList printed;
        for (const tests::PdfWord &word : tests::PdfText::words(pdf)) {
            if (word.page > first && ofTheFirst(word.text))
                printed << word.text;
        }
        QStringList name = companyName(1, length).split(QLatin1Char(' '));
        name.erase(std::remove_if(name.begin(), name.end(), [&](const QString &word) { return !ofTheFirst(word); }),
                   name.end());
        QCOMPARE(printed, name);
        QVERIFY(tests::PdfText::pageCount(pdf) >= first + 3);
        QVERIFY(tests::PdfText::text(pdf).contains(companyName(2, length).left(20)));
    }

private:
    // The PDF of the time-recording or equipment printout with a company list of companies, each with a name of
    // length characters and two days of work.
    QString printCompanies(bool equipment, int count, int length)
    {
        QVector<QVariantList> companies, workforce, hours, machines;
        for (int c = 1; c <= count; ++c) {
            companies << QVariantList{c, 2, "", "", "", companyName(c, length), "", "", "", "", "", "", ""};
            for (int entry : {1, 3}) {
                const int row = 10 * c + entry;
                workforce << QVariantList{row, entry, 1, c, "", 0, ""};
                hours << QVariantList{row, entry, row, 2, "Maurer", 7.5};
                machines << QVariantList{row, entry, "Bagger", "Baugrube", c, 480, 30, "", ""};
            }
        }
        projectfixture::execute(document(), {"DELETE FROM company", "DELETE FROM entry_workforce",
                                             "DELETE FROM entry_time_recording", "DELETE FROM entry_equipment"});
        projectfixture::insertRows(document(), "company",
                                   {"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   companies);
        projectfixture::insertRows(document(), "entry_workforce",
                                   {"id", "entry_id", "pos", "company_id", "comment", "person_count", "person_type"},
                                   workforce);
        projectfixture::insertRows(document(), "entry_time_recording",
                                   {"id", "entry_id", "workforce_id", "person_count", "person_type", "hours"}, hours);
        projectfixture::insertRows(document(), "entry_equipment",
                                   {"id", "entry_id", "equipment", "operating_zone", "company_id", "operating_time",
                                    "downtime", "downtime_reasons", "comment"},
                                   machines);

        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = m_files->filePath(QStringLiteral("firmen.pdf"));
        dialogs.answerFile(pdf);
        ListRun run;
        const int printed = equipment ? run.print<CWlPrintoutEquipment>(true, QString())
                                      : run.print<CWlPrintoutTimeRecording>(true, QString());
        return printed == 1 ? pdf : QString();
    }

    // The index from 0 of the first page that holds the company pages' title: the words of the company pages are
    // those on the pages numbered above it from 1. 0 when none does, as the company pages never begin a printout.
    static int titlePage(const QString &pdf, bool equipment)
    {
        const QString title = equipment ? QStringLiteral("Geräteeinsatz nach Firmen")
                                        : QStringLiteral("Gesamtstunden nach Firmen");
        const QStringList pages = pdfPages(pdf);
        for (int page = 0; page < pages.size(); ++page) {
            if (pages.at(page).contains(title))
                return page;
        }
        return 0;
    }
};

WL_TEST_MAIN(TestCompanyTable)
#include "tst_cwlprintoutreport_companytable.moc"
