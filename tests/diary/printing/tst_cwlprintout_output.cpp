/*
 * Follows print jobs from begin() through paint() to finish() or the destructor and checks what
 * they leave behind: files, page texts, opened documents, dialogs and stored settings. Dialog
 * answers are queued in ScriptedDialogs before the call that asks for them, and ShellRecorder
 * collects the documents a job opens. Printouts mostly live in an inner block, so that their
 * destructor has run before the files and settings are examined. The project texts are written
 * once for the whole run, while init() gives each row a new folder and forgets the remembered PDF
 * folders.
 */
#include "diary/printing/cwlconfig.h"
#include "diary/printing/cwltexts.h"
#include "platform/system/systemerror.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/printing/sampleprintout.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>

using platform::system::SystemError;

namespace {

// Written into the project row once in initTestCase() and searched for in the printed pages. One
// test also looks for the head line's first word, so changing the text means changing that search.
const QString HeadlineLeft = QStringLiteral("Neubau Kita Sonnenhof");
const QString FooterCentre = QStringLiteral("Bauherr Stadt Musterhausen");
// PDF positions come in points, 72 to the inch, so a millimetre is about 2.83 points and 20 mm
// about 56.7.
const double PointsPerMillimetre = 72 / 25.4;

void writeFile(const QString &path, const QByteArray &bytes)
{
    // A failing QVERIFY leaves only this helper, not the test that called it. The bytes reach the
    // disk when the QFile is destroyed at the end of the function.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are listed too, so comparing with an exact list also shows up a leftover
    // temporary file whose name starts with a dot.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class TestCWlPrintoutOutput : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrintingProject> m_project;
    std::unique_ptr<QTemporaryDir> m_files;

    QString path(const QString &name) const { return m_files->filePath(name); }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
        m_project->setProjectRow({{"headline_left", HeadlineLeft}, {"footer_center", FooterCentre}});
    }

    void cleanupTestCase()
    {
        m_project.reset();
    }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
        // Removing the group drops the remembered folder of each kind of list, so a test that
        // expects the default proposal does not see a folder chosen in an earlier one.
        QSettings().remove(QStringLiteral("PDFExport"));
        CWlConfig::instance()->setLeftMargin(CWlConfig::defaultLeftMargin());
    }

    void pdfWithoutAskingIsWrittenAndNotOpened_data()
    {
        QTest::addColumn<bool>("signatureLine");
        QTest::newRow("page line") << false;
        QTest::newRow("with signature line") << true;
    }

    void pdfWithoutAskingIsWrittenAndNotOpened()
    {
        QFETCH(bool, signatureLine);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString target = path(QStringLiteral("Liste 1.pdf"));
        {
            // The block ends the printout's life before the file is read. Here finish() has
            // already released the printer, so the destructor must neither write again nor open
            // anything.
            SamplePrintout printout;
            printout.showSignatureLine = signatureLine;
            QVERIFY(printout.begin(CWlPrintout::PdfOutput, path(QStringLiteral("Liste 1")), false));
            QCOMPARE(printout.outputFileName, target);
            QVERIFY(printout.paint({3}));
            printout.finish();
            QVERIFY(!printout.printer);
        }
        QCOMPARE(filesIn(m_files->path()), QStringList{QStringLiteral("Liste 1.pdf")});
        QCOMPARE(tests::PdfText::pageCount(target), 3);
        const QSizeF page = tests::PdfText::pageSize(target, 3);
        // A4 in points: 210 mm x 72 / 25.4 is 595.28 and 297 mm gives 841.89.
        QVERIFY2(qAbs(page.width() - 595.28) < 0.5 && qAbs(page.height() - 841.89) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));

        const QStringList pages = pdfPages(target);
        QCOMPARE(pages.size(), 3);
        const QString third = pages.at(2);
        QVERIFY2(third.contains(HeadlineLeft), qPrintable(third));
        QVERIFY(third.contains(FooterCentre));
        QVERIFY(third.contains(QStringLiteral("Seite 3/3")));
        QVERIFY(third.contains(QStringLiteral("Inhalt 3")));
        QVERIFY(third.contains(CWlTexts::instance()->text(38)));
        // The signature text has to be absent when the flag is off, not just present when it is
        // on.
        QCOMPARE(third.contains(QStringLiteral("Unterschrift Bauleitung")), signatureLine);
        QVERIFY(pages.at(0).contains(QStringLiteral("Seite 1/3")));

        // The left margin of 20 mm is measured from the paper's edge.
        const QVector<tests::PdfWord> words = tests::PdfText::words(target);
        // Looks for the head line's first word on page 3, whose left edge is where the content
        // begins. It should lie within 3 points of 56.7.
        const auto first = std::find_if(words.cbegin(), words.cend(), [](const tests::PdfWord &word) {
            return word.page == 3 && word.text == QStringLiteral("Neubau");
        });
        QVERIFY(first != words.cend());
        QVERIFY2(qAbs(first->box.left() - 20 * PointsPerMillimetre) < 3,
                 qPrintable(QString::number(first->box.left())));
        QVERIFY(shell.openedUrls.isEmpty());
        QVERIFY(dialogs.calls().isEmpty());
    }

    void pdfNameTakesItsSuffix_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("written");
        // The suffix test ignores case and counts only .pdf: "bericht.PDF" is kept as given, while
        // "plan.v2" gets .pdf appended instead of losing its ".v2".
        QTest::newRow("no suffix") << "bericht" << "bericht.pdf";
        QTest::newRow("upper case") << "bericht.PDF" << "bericht.PDF";
        QTest::newRow("other suffix") << "plan.v2" << "plan.v2.pdf";
    }

    void pdfNameTakesItsSuffix()
    {
        QFETCH(QString, given);
        QFETCH(QString, written);
        // A relative name without asking lands in the current folder.
        const QString current = QDir::currentPath();
        QDir::setCurrent(m_files->path());
        {
            // There is no finish() here, so the destructor completes the job. The block therefore
            // closes while the temporary folder is still the current one.
            SamplePrintout printout;
            QVERIFY(printout.begin(CWlPrintout::PdfOutput, given, false));
            QVERIFY(printout.paint({1}));
        }
        QDir::setCurrent(current);
        QCOMPARE(filesIn(m_files->path()), QStringList{written});
        QCOMPARE(tests::PdfText::pageCount(path(written)), 1);
    }

    void askedPdfRemembersItsFolderAndOpens()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        QVERIFY(QDir(m_files->path()).mkpath(QStringLiteral("a")));
        const QString chosen = path(QStringLiteral("a/Plan.PDF"));
        dialogs.answerFile(chosen);
        {
            SamplePrintout printout;
            // The last argument picks the kind of list and with it the settings key of its folder;
            // 2 belongs to the deficiency lists. With no folder remembered, only the file name of
            // the given path goes into the proposal, below the reports folder.
            QVERIFY(printout.beginPdf(path(QStringLiteral("Mängel")), true, 2));
            QCOMPARE(dialogs.last().file.kind, platform::ui::FileDialogKind::Save);
            QCOMPARE(dialogs.last().file.caption, QStringLiteral("Speichern als PDF-Dokument"));
            QCOMPARE(dialogs.last().file.filter, QStringLiteral("Pdf files (*.pdf)"));
            QCOMPARE(dialogs.last().file.directory,
                     QCoreApplication::applicationDirPath() + QStringLiteral("/reports/Mängel"));
            // The chosen folder is stored as soon as the dialog returns, before anything is
            // painted.
            QCOMPARE(QSettings().value(QStringLiteral("PDFExport/stdDeficiencyListPDFDir")).toString(),
                     path(QStringLiteral("a")));
            QVERIFY(printout.paint({2}));
            printout.finish();
            QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(chosen)});
        }
        QCOMPARE(tests::PdfText::pageCount(chosen), 2);
        QCOMPARE(filesIn(path(QStringLiteral("a"))), QStringList{QStringLiteral("Plan.PDF")});
        QCOMPARE(QSettings().value(QStringLiteral("Printout/PDF directory")).toString(), path(QStringLiteral("a")));
        // Still one document: the destructor ran after finish() and did not open it again.
        QCOMPARE(shell.openedUrls.size(), 1);

        // The next list proposes the folder chosen last; other kinds keep theirs.
        dialogs.answerFile(QString());
        {
            SamplePrintout printout;
            QVERIFY(!printout.beginPdf(QStringLiteral("Verzüge"), true, 2));
        }
        QCOMPARE(dialogs.last().file.directory, path(QStringLiteral("a/Verzüge")));
        dialogs.answerFile(QString());
        {
            SamplePrintout printout;
            QVERIFY(!printout.beginPdf(QStringLiteral("Firmen"), true, 1));
        }
        QCOMPARE(dialogs.last().file.directory,
                 QCoreApplication::applicationDirPath() + QStringLiteral("/reports/Firmen"));
    }

    void cancelledSaveDialogWritesNothing()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        dialogs.answerFile(QString());
        {
            SamplePrintout printout;
            QVERIFY(!printout.begin(CWlPrintout::PdfOutput, path(QStringLiteral("Liste")), true));
            // Unlike beginPdf(), begin() proposes the given path as it stands, without the reports
            // folder.
            QCOMPARE(dialogs.last().file.directory, path(QStringLiteral("Liste")));
        }
        QVERIFY(filesIn(m_files->path()).isEmpty());
        QVERIFY(shell.openedUrls.isEmpty());
        QVERIFY(!QSettings().contains(QStringLiteral("PDFExport/stdDeficiencyListPDFDir")));
    }

    void withoutAskingNoFolderIsRemembered()
    {
        {
            SamplePrintout printout;
            // The folder is remembered only as the outcome of a dialog, so a path handed in by the
            // caller leaves the setting unset.
            QVERIFY(printout.beginPdf(path(QStringLiteral("Liste")), false, 2));
        }
        QVERIFY(!QSettings().contains(QStringLiteral("PDFExport/stdDeficiencyListPDFDir")));
    }

    // A job without output leaves an existing file of the name as it was and opens nothing.
    void endingsWithoutOutputKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("discarded") << "discard";
        QTest::newRow("name cleared") << "clear";
        QTest::newRow("nothing drawn") << "nothing";
    }

    void endingsWithoutOutputKeepTheOldFile()
    {
        QFETCH(QString, ending);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString existing = path(QStringLiteral("Plan.pdf"));
        writeFile(existing, "the old plan");
        dialogs.answerFile(existing);
        {
            SamplePrintout printout;
            QVERIFY(printout.begin(CWlPrintout::PdfOutput, existing, true));
            // Even after the user has chosen the existing file, begin() must not truncate it,
            // because the job may still end without output.
            QCOMPARE(readFile(existing), QByteArray("the old plan"));
            // The three endings part here: the flag given to paint() discards the job, clearing
            // the name after painting takes away its target, and for "nothing" neither branch
            // runs, so finish() meets a job without a page.
            if (ending == QLatin1String("discard"))
                QVERIFY(printout.paint({2}, true));
            if (ending == QLatin1String("clear")) {
                QVERIFY(printout.paint({2}));
                printout.setOutputFileName(QString());
            }
            printout.finish();
        }
        QCOMPARE(readFile(existing), QByteArray("the old plan"));
        QCOMPARE(filesIn(m_files->path()), QStringList{QStringLiteral("Plan.pdf")});
        QVERIFY(shell.openedUrls.isEmpty());
    }

    // A folder that cannot take the file is named with the reason before anything is painted; nothing is left or
    // opened.
    void unwritableFolderIsReportedAtTheStart()
    {
        // A plain file stands where the path needs a folder, so opening anything below it fails
        // with ENOTDIR, the reason the message must carry.
        writeFile(path(QStringLiteral("kein Ordner")), "a file");
        const QString target = path(QStringLiteral("kein Ordner/Liste.pdf"));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // Answers are used in the order they are queued: first the file dialog, then the error
        // message.
        dialogs.answerFile(target).answer(QMessageBox::Ok);
        {
            SamplePrintout printout;
            QVERIFY(!printout.begin(CWlPrintout::PdfOutput, target, true));
        }
        QCOMPARE(dialogs.messageTexts(),
                 QStringList{QStringLiteral("Speicher-Fehler:Die Datei %1 konnte nicht gespeichert werden: %2")
                                 .arg(QDir::toNativeSeparators(target), SystemError::text(ENOTDIR))});
        QCOMPARE(filesIn(m_files->path()), QStringList{QStringLiteral("kein Ordner")});
        QVERIFY(shell.openedUrls.isEmpty());
    }

    void printerChosenInThePrintDialog()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString virtualPrinter = path(QStringLiteral("drucker.pdf"));
        // The answer runs while the dialog is open and gives its printer a file name ending in
        // .pdf, which makes Qt write a PDF. The job needs no real printer and its pages can be
        // read back.
        dialogs.answerDialog([&virtualPrinter](QDialog *dialog) {
            qobject_cast<QPrintDialog *>(dialog)->printer()->setOutputFileName(virtualPrinter);
            return int(QDialog::Accepted);
        });
        {
            SamplePrintout printout;
            QVERIFY(printout.begin(CWlPrintout::PrinterOutput, QString(), false));
            QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QPrintDialog"));
            // Printer jobs run at 300 dots per inch, unlike the 150 of PDF jobs, so lengths in
            // device units differ between the two.
            QCOMPARE(printout.printer->resolution(), 300);
            QVERIFY(printout.paint({2}));
            printout.finish();
            QVERIFY(!printout.printer);
        }
        QCOMPARE(tests::PdfText::pageCount(virtualPrinter), 2);
        QVERIFY(pdfPages(virtualPrinter).at(1).contains(QStringLiteral("Seite 2/2")));
        // The result is a PDF only because of the file name set above. For the printout it is a
        // print job, and those are not opened.
        QVERIFY(shell.openedUrls.isEmpty());
    }

    void rejectedPrintDialogDrawsNothing()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        dialogs.answerDialog(int(QDialog::Rejected));
        SamplePrintout printout;
        QVERIFY(!printout.begin(CWlPrintout::PrinterOutput, QString(), false));
        // A rejected dialog makes begin() return false but keeps the printer, so releasing it is
        // left to finish().
        QVERIFY(printout.printer);
        // What the destructor does with the printer left open.
        printout.finish();
        QVERIFY(!printout.printer);
        // A second finish() finds no printer and must do nothing, since the destructor may follow
        // an explicit call.
        printout.finish();
        QVERIFY(shell.openedUrls.isEmpty());
        QVERIFY(filesIn(m_files->path()).isEmpty());
    }

    void destroyedPrintoutKeepsItsPdfFolder()
    {
        // The settings are emptied so that the count of 11 keys below covers only what is written
        // during this printout's life, not leftovers of other tests.
        QSettings().clear();
        {
            SamplePrintout printout;
            QVERIFY(printout.begin(CWlPrintout::PdfOutput, path(QStringLiteral("Liste")), false));
        }
        QCOMPARE(CWlConfig::instance()->pdfDirectory(), m_files->path());
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("Printout/PDF directory")).toString(), m_files->path());
        QCOMPARE(settings.allKeys().size(), 11);
        // Nothing was painted, so the folder is remembered but no file appears in it.
        QVERIFY(filesIn(m_files->path()).isEmpty());
    }
};

WL_TEST_MAIN(TestCWlPrintoutOutput)
#include "tst_cwlprintout_output.moc"
