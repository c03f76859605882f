/*
 * Prints the blank form and reads the result back to check headings, page numbers, column
 * positions and page breaks. Each test builds an OpenedForm, queues the answer for the one dialog
 * that print() shows, and compares the written PDF with the form's own page count. Texts, fonts
 * and margins come from shared instances and have to be changed before the form prints; cleanup()
 * puts them back after each data row so that the next one starts from the defaults.
 */
#include "diary/printing/cwlconfig.h"
#include "diary/printing/cwlprintoutformblatt.h"
#include "diary/printing/cwltexts.h"
#include "diary/printing/vlxprinttextmodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>

namespace {

// Gives the tests access to the layout values and the page count of the form. The using
// declarations only widen access, so the behaviour under test stays that of the base class.
class OpenedForm : public CWlPrintoutFormblatt
{
public:
    OpenedForm()
        : CWlPrintoutFormblatt(nullptr)
    {
    }

    // Whether not even one section fits below the head line, as the last print laid the page out.
    bool bodyLowerThanOneSection() const { return headHeight + sectionHeight > bodyHeight; }

    using CWlPrintoutFormblatt::countPages;
    using CWlPrintoutFormblatt::headings;
    using CWlPrintoutFormblatt::pageCount;
};

// The 21 default headings in the order the form prints them, which the tests rely on as much as on
// the words. The colons matter: the tests count plain substrings, and a bare word could also turn
// up inside other text.
const QStringList Headings{"Wetter:",
                           "Anwesende:",
                           "Bau-Besetzung:",
                           "Leistungsstand:",
                           "Abnahmen:",
                           "Besondere Vorkommnisse:",
                           "Wichtige Baumaßnahmen:",
                           "Weisungen:",
                           "Eingriffe in Tragwerke:",
                           "Mängel:",
                           "Verzüge:",
                           "Behinderungen:",
                           "Bedenkenanmeldungen:",
                           "Zusatzleistungen:",
                           "Prüfungen / Messungen:",
                           "Telefonnotizen:",
                           "Sonstige Notizen:",
                           "Baustoffe:",
                           "Probekörper:",
                           "Pläne und Dokumente:",
                           "Geräte und Maschinen:"};

} // namespace

class TestCWlPrintoutFormblatt : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrintingProject> m_project;
    std::unique_ptr<QTemporaryDir> m_files;

    QString path(const QString &name) const { return m_files->filePath(name); }

    // Prints the form to the virtual printer or to a PDF chosen in the file dialog; the file written.
    QString printForm(OpenedForm &form, bool pdf, tests::ScriptedDialogs &dialogs)
    {
        const QString target = path(pdf ? QStringLiteral("Formblatt.pdf") : QStringLiteral("drucker.pdf"));
        // The answer has to be queued before print(), which asks while it runs. Both ways end in a
        // PDF, so the tests can read either with the same helpers.
        if (pdf)
            dialogs.answerFile(target);
        else
            answerWithVirtualPrinter(dialogs, target);
        form.print(pdf);
        return target;
    }

    static void setText(int id, const QString &text)
    {
        // The row of the model is the text's id and column 1 holds the text. The model belongs to
        // the shared texts, so a change outlasts the test until cleanup() resets it.
        VLXPrintTextModel *model = CWlTexts::instance()->model();
        QVERIFY(model->setData(model->index(id, 1), text));
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
    }

    void cleanupTestCase() { m_project.reset(); }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
    }

    // Qt Test calls this after each data row, also when the row has failed, so a changed text,
    // font or margin cannot reach the next one. The margins are set one by one because a test here
    // changes both.
    void cleanup()
    {
        CWlTexts::instance()->resetToDefaults();
        CWlConfig *config = CWlConfig::instance();
        config->setDefaults();
        config->setTopMargin(CWlConfig::defaultTopMargin());
        config->setBottomMargin(CWlConfig::defaultBottomMargin());
    }

    void formShowsEveryHeadingOnceWithTheHeadLineOnEveryPage_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("printer") << false;
        QTest::newRow("pdf") << true;
    }

    void formShowsEveryHeadingOnceWithTheHeadLineOnEveryPage()
    {
        QFETCH(bool, pdf);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        OpenedForm form;
        QCOMPARE(form.headings, Headings);
        const QString file = printForm(form, pdf, dialogs);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().kind, pdf ? tests::RecordedDialog::File : tests::RecordedDialog::Dialog);
        QCOMPARE(shell.openedUrls, pdf ? QList<QUrl>{QUrl::fromLocalFile(file)} : QList<QUrl>());

        const int pages = form.countPages();
        QVERIFY(pages > 1);
        // Three counts have to agree: the one worked out by countPages(), the one print() kept,
        // and the pages really in the file.
        QCOMPARE(form.pageCount, pages);
        QCOMPARE(tests::PdfText::pageCount(file), pages);
        const QStringList text = pdfPages(file);
        QCOMPARE(text.size(), pages);
        for (int page = 1; page <= pages; ++page) {
            const QString pageText = text.at(page - 1);
            QVERIFY(pageText.contains(QStringLiteral("Baubericht-Nr.:")));
            QVERIFY(pageText.contains(QStringLiteral("Baubegehung vom:")));
            // The page text stands twice on each page, so the count is 2 and not 1.
            QCOMPARE(pageText.count(QStringLiteral("Seite %1/%2").arg(page).arg(pages)), 2);
        }
        const QString all = text.join(QString());
        int at = 0;
        for (const QString &heading : Headings) {
            QCOMPARE(all.count(heading), 1);
            const int found = all.indexOf(heading);
            // The comparison is strict and starts from 0, so the first heading may not open the
            // text; the head line of page one comes before it. Each later heading must be found
            // behind the one before, across page ends too, since the pages are joined.
            QVERIFY2(found > at, qPrintable(heading));
            at = found;
        }

        // The page text ends where the left writing column ends, one column gap before the date label.
        const QVector<tests::PdfWord> words = tests::PdfText::words(file);
        // Words are split at spaces, so "Seite 1/4" is found by its second part, "1/4", whose
        // right edge is the end of the page text.
        const tests::PdfWord *pageNumber = findWord(words, QStringLiteral("1/%1").arg(pages), 1);
        const tests::PdfWord *inspection = findWord(words, QStringLiteral("Baubegehung"), 1);
        const tests::PdfWord *label = findWord(words, QStringLiteral("Baubericht-Nr.:"), 1);
        QVERIFY(pageNumber && inspection && label);
        // The column gap is 150 device units, whatever the resolution. In points that is 150 x 72
        // / 150 = 72 for the PDF and 150 x 72 / 300 = 36 for the printer.
        const double gapPoints = 150 * 72.0 / (pdf ? 150 : 300);
        QVERIFY2(qAbs(inspection->box.left() - pageNumber->box.right() - gapPoints) < 3,
                 qPrintable(QStringLiteral("%1 %2").arg(pageNumber->box.right()).arg(inspection->box.left())));
        QVERIFY(label->box.left() < pageNumber->box.left());
        QVERIFY(qAbs(inspection->box.bottom() - pageNumber->box.bottom()) < 1);
    }

    void replacedTextsChangeTheForm_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("timesOnPageOne");
        // The placeholder is filled in for each page, so page one shows "Blatt 1", and twice, as
        // this text is printed in two places. The other texts appear once.
        QTest::newRow("page text") << 40 << "Blatt ${page.cur}"
                                   << "Blatt 1" << 2;
        QTest::newRow("report number") << 41 << "Bericht Nummer:"
                                       << "Bericht Nummer:" << 1;
        QTest::newRow("inspection") << 43 << "Begehung am:"
                                    << "Begehung am:" << 1;
        QTest::newRow("heading") << 0 << "Wetterlage:"
                                 << "Wetterlage:" << 1;
    }

    void replacedTextsChangeTheForm()
    {
        QFETCH(int, id);
        QFETCH(QString, replacement);
        QFETCH(QString, shown);
        QFETCH(int, timesOnPageOne);
        // Comes before the form is built, because the form already holds its headings after
        // construction.
        setText(id, replacement);
        tests::ScriptedDialogs dialogs;
        OpenedForm form;
        const QStringList text = pdfPages(printForm(form, false, dialogs));
        QVERIFY(!text.isEmpty());
        QCOMPARE(text.first().count(shown), timesOnPageOne);
        QVERIFY(!text.join(QString()).contains(CWlTexts::defaultTexts.at(id)));
    }

    void bodyLowerThanOneSectionTakesOneSectionPerPage()
    {
        CWlConfig *config = CWlConfig::instance();
        QFont large = config->normalFont();
        // Large type makes a section higher while the wide margins make the body lower, until not
        // even one section fits below the head line.
        large.setPointSize(24);
        config->setNormalFont(large);
        config->setTopMargin(110);
        config->setBottomMargin(110);
        tests::ScriptedDialogs dialogs;
        OpenedForm form;
        const QString file = printForm(form, false, dialogs);
        // Confirms the premise first, after print(), because the heights are those of the last
        // layout. Without it the page counts below would prove nothing about this case.
        QVERIFY(form.bodyLowerThanOneSection());
        // The layout must still place one section on each page instead of none, which gives 21
        // pages for 21 headings.
        QCOMPARE(form.countPages(), Headings.size());
        QCOMPARE(form.pageCount, Headings.size());
        QCOMPARE(tests::PdfText::pageCount(file), Headings.size());
        const QStringList text = pdfPages(file);
        QCOMPARE(text.size(), Headings.size());
        for (int page = 0; page < Headings.size(); ++page) {
            // Page and heading share an index, so this also shows that no section is skipped or
            // moved to a neighbouring page.
            QVERIFY2(text.at(page).contains(Headings.at(page)), qPrintable(Headings.at(page)));
            QCOMPARE(text.join(QString()).count(Headings.at(page)), 1);
        }
    }

    void cancelledPrintDialogDrawsNothing()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        dialogs.answerDialog(int(QDialog::Rejected));
        {
            OpenedForm form;
            form.print(false);
            // The page count is still 0 because the rejected dialog ends print() before any page
            // is counted.
            QCOMPARE(form.pageCount, 0);
        }
        // One call means that no error message follows the cancelled dialog.
        QCOMPARE(dialogs.calls().size(), 1);
        QVERIFY(QDir(m_files->path()).entryList(QDir::Files).isEmpty());
        QVERIFY(shell.openedUrls.isEmpty());
    }
};

WL_TEST_MAIN(TestCWlPrintoutFormblatt)
#include "tst_cwlprintoutformblatt.moc"
