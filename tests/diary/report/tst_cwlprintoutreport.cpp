/*
 * Runs whole print jobs through CWlPrintoutReport in its three output modes and checks the page
 * texts, the files left on disk, the dialogs asked and the URLs handed to the shell. The cases
 * share one open project with seven reports, so a case that changes it has to undo that, while the
 * output folder is new for each data row. A case first queues its dialog answers, then calls
 * print(), then compares what the recorders saw with the files in the output folder and the
 * private temp folder. Some output comes only from the event loop, so several cases wait before
 * they check.
 */
#include "diary/report/cwlprintoutreport.h"
#include "diary/printing/cwlprintpreview.h"
#include "platform/system/privatetempfolder.h"
#include "platform/system/systemerror.h"
#include "platform/ui/waitbox.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/report/reportprobe.h"
#include "tests/platform/files/processumask.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"
#include "tests/support/waitboxhand.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>

using platform::system::PrivateTempFolder;
using platform::system::SystemError;

namespace {

// Hidden entries and folders count as well, so a leftover partial file would show up here. Sorting
// by name lets callers compare with a fixed list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Jobs in PrinterOutput mode write this one path again and again, whatever file name they are
// given; init() therefore deletes it before each row.
QString viewerFile()
{
    return PrivateTempFolder::path() + QStringLiteral("/Werklog.pdf");
}

QByteArray fileHash(const QString &path)
{
    // A file that cannot be opened gives an empty array. Two such results would be equal and fail
    // the checks in previewShowsEveryReportInOrder that the pictures differ.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                          : QByteArray();
}

// The hashes of the preview pictures handed to the preview dialog, in file order.
QVector<QByteArray> previewPictures(const QList<int> &ids)
{
    QVector<QByteArray> pictures;
    tests::ScriptedDialogs dialogs;
    // The pictures have to be hashed while the dialog is up, because no picture_* file is left
    // once the job is over. The list is captured by reference and outlives the dialog object
    // declared after it.
    dialogs.answerDialog([&pictures](QDialog *dialog) {
        // Another kind of dialog is turned down and adds no hash, so the callers' size checks fail
        // instead of comparing wrong pictures.
        if (!qobject_cast<CWlPrintPreview *>(dialog))
            return int(QDialog::Rejected);
        const QString folder = PrivateTempFolder::path();
        for (const QString &file : QDir(folder).entryList({QStringLiteral("picture_*.jpeg")}, QDir::Files,
                                                          QDir::Name))
            pictures << fileHash(QDir(folder).filePath(file));
        return int(QDialog::Accepted);
    });
    CWlPrintoutReport(nullptr, ids).print(CWlPrintout::PreviewOutput, QString(), false);
    return pictures;
}

} // namespace

// Qt Test calls init() before each test function and again for each row of its _data function, so
// a row never sees the output of the one before. initTestCase() and cleanupTestCase() run once
// around them all.
class TestCWlPrintoutReport : public QObject
{
    Q_OBJECT

private:
    // Counts every recorded dialog, so it fits only jobs that ask nothing else; askedPdfIsOpened
    // also has a file dialog and counts for itself. A failing comparison returns from this helper
    // only: the calling test is marked as failed but runs on.
    void verifyNoViewerBox(const tests::ScriptedDialogs &dialogs, bool viewerInstalled, const QString &pdf)
    {
        // Comes first, since last() must not be called on an empty list.
        QCOMPARE(dialogs.calls().size(), viewerInstalled ? 0 : 1);
        if (viewerInstalled)
            return;
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("PDF anzeigen"));
        QCOMPARE(box.text, QStringLiteral("Es ist kein Programm zum Anzeigen von PDF-Dateien installiert.\n"
                                          "Die PDF-Datei wurde gespeichert unter:\n%1")
                               .arg(QDir::toNativeSeparators(pdf)));
    }

    // Opened once for all cases. Only textLongerThanAPagePrintsWhole changes its data, and takes
    // the change back.
    std::unique_ptr<PrintingProject> m_project;
    // Replaced in init(); destroying the old object deletes its folder with everything in it.
    std::unique_ptr<QTemporaryDir> m_files;

    QString path(const QString &name) const { return m_files->filePath(name); }

    // One warning that the file could not be written, and nothing else asked.
    void verifyNotWrittenWarning(const QVector<tests::RecordedDialog> &calls, const QString &file)
    {
        // A wrong count returns here, before first() could touch an empty list.
        QCOMPARE(calls.size(), 1);
        const tests::RecordedDialog call = calls.first();
        QCOMPARE(call.kind, tests::RecordedDialog::Message);
        QCOMPARE(call.message.icon, QMessageBox::Warning);
        // The jobs are created with a null parent, and the box has to come up without one too.
        QVERIFY(!call.message.parent);
        QCOMPARE(call.message.title, QStringLiteral("PDF-Export"));
        QCOMPARE(call.message.text, QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(file));
    }

private slots:
    void initTestCase()
    {
        // Set ahead of the application set-up, because a QLocale constructed by default takes the
        // default that holds at that moment.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
        QVector<projectfixture::Report> reports;
        // Gives the numbers "001 (Entwurf)" to "007 (Entwurf)". The list counts from 0, so index 4
        // is report 5 and index 2 is report 3; these two lose the suffix below, while report 7
        // keeps it and shows that it is not printed.
        for (int id = 1; id <= 7; ++id)
            reports.append({QStringLiteral("%1 (Entwurf)").arg(id, 3, 10, QLatin1Char('0'))});
        reports[4] = {QStringLiteral("005"), true};
        reports[2].number = QStringLiteral("003");
        projectfixture::setReports(m_project->document(), reports);
    }

    void cleanupTestCase()
    {
        // Closes the project while the test application is still running, not when the test object
        // is destroyed.
        m_project.reset();
    }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
        // askedPdfIsOpened leaves the chosen folder in this group, and a remembered folder must
        // not reach the next case.
        QSettings().remove(QStringLiteral("PDFExport"));
        // Removes a file only, not a folder; viewerFileThatCannotBeWritten puts a folder at this
        // path and has to clear it away itself.
        QFile::remove(viewerFile());
    }

    void idsAreSortedAndKeptTwice()
    {
        // The ids 7, 3, 5, 3 become 3, 3, 5, 7: sorted, with the double one kept. No report is
        // current before printing starts, which -1 stands for.
        ReportProbe probe({7, 3, 5, 3});
        QCOMPARE(probe.m_entryIds, (QList<int>{3, 3, 5, 7}));
        QCOMPARE(probe.m_currentEntryId, -1);
        QVERIFY(probe.showSignatureLine);
        QVERIFY(probe.m_boldFont.bold());
        QCOMPARE(probe.m_boldFont.pointSize(), probe.normalFont.pointSize());
        QCOMPARE(probe.m_smallFont.pointSize(), probe.normalFont.pointSize() - 2);
    }

    void pdfHoldsEachReportWithItsOwnPageNumbers()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // The name "r" has no ending, and the job adds ".pdf" to it. With false as the last
        // argument the file is written without a file dialog and not opened afterwards.
        CWlPrintoutReport(nullptr, {7, 3, 5}).print(CWlPrintout::PdfOutput, path(QStringLiteral("r")), false);

        QCOMPARE(filesIn(m_files->path()), QStringList{QStringLiteral("r.pdf")});
        const QString pdf = path(QStringLiteral("r.pdf"));
        QCOMPARE(tests::PdfText::pageCount(pdf), 3);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 3);
        // The ids were given as 7, 3, 5, so this order also proves the sorting.
        const QStringList numbers{"003", "005", "007"};
        for (int i = 0; i < 3; ++i) {
            const QString page = pages.at(i);
            QVERIFY2(page.contains(QStringLiteral("Baubericht-Nr.: ") + numbers.at(i)), qPrintable(page));
            // Report 7 is stored as "007 (Entwurf)", so its page would show the suffix if the
            // number were printed unchanged.
            QVERIFY(!page.contains(QStringLiteral("Entwurf")));
            // The page count starts again with each report and stands twice on the page. Counted
            // over the whole job, the second page would read 2/3.
            QCOMPARE(page.count(QStringLiteral("Seite 1/1")), 2);
            QVERIFY(page.contains(QStringLiteral("Erstellt mit dem kostenlosen Ostrana Werklog")));
            QVERIFY(page.contains(QStringLiteral("Unterschrift Bauleitung")));
        }
        QVERIFY(shell.openedUrls.isEmpty());
        QVERIFY(dialogs.calls().isEmpty());
    }

    void duplicateIdPrintsTwice()
    {
        tests::ScriptedDialogs dialogs;
        // The ids 5, 3, 5 are sorted to 3, 5, 5, so both copies of report 5 follow each other. A
        // name that already ends in ".pdf" is kept as it is.
        CWlPrintoutReport(nullptr, {5, 3, 5}).print(CWlPrintout::PdfOutput, path(QStringLiteral("d.pdf")), false);
        const QStringList pages = pdfPages(path(QStringLiteral("d.pdf")));
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages.at(0).contains(QStringLiteral("Baubericht-Nr.: 003")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Baubericht-Nr.: 005")));
        QVERIFY(pages.at(2).contains(QStringLiteral("Baubericht-Nr.: 005")));
    }

    // Where no program shows PDFs, one box says so and names the file, which stays.
    void viewerOpensTheTemporaryPdfLater_data()
    {
        QTest::addColumn<bool>("viewerInstalled");
        QTest::newRow("viewer installed") << true;
        QTest::newRow("no viewer") << false;
    }

    void viewerOpensTheTemporaryPdfLater()
    {
        QFETCH(bool, viewerInstalled);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // The recorder returns this value as the result of opening a URL; false plays a system on
        // which no program takes the PDF.
        shell.result = viewerInstalled;
        // Queued only where a box is expected; with a viewer installed the job must ask nothing,
        // although the last argument of print() is true.
        if (!viewerInstalled)
            dialogs.answer(QMessageBox::Ok);
        CWlPrintoutReport(nullptr, {3}).print(CWlPrintout::PrinterOutput, QStringLiteral("x"), true);

        QVERIFY(QFileInfo(viewerFile()).size() > 0);
        QCOMPARE(tests::PdfText::pageCount(viewerFile()), 1);
        // Must stand before the next line: nothing is opened while print() runs, and QTRY_COMPARE
        // then turns the event loop until the URL arrives.
        QVERIFY(shell.openedUrls.isEmpty());
        QTRY_COMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(viewerFile())});
        verifyNoViewerBox(dialogs, viewerInstalled, viewerFile());
        // Counted a second time, as the file has to stay readable after it was handed over, with
        // or without a viewer.
        QCOMPARE(tests::PdfText::pageCount(viewerFile()), 1);
        // In this mode the name "x" given to print() is ignored, so no such file appears in the
        // working folder.
        QVERIFY(!QFile::exists(QDir::currentPath() + QStringLiteral("/x.pdf")));
    }

    void emptyJobDoesNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("viewer") << 0;
        QTest::newRow("pdf") << 1;
        QTest::newRow("preview") << 2;
    }

    void emptyJobDoesNothing()
    {
        QFETCH(int, mode);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // The private temp folder is shared by the cases and need not be empty, so its content is
        // compared before and after the job.
        const QStringList tempBefore = filesIn(PrivateTempFolder::path());
        CWlPrintoutReport(nullptr, {}).print(mode, path(QStringLiteral("leer.pdf")), true);
        // The viewer is opened from the event loop, so a URL opened by mistake would appear only
        // after some waiting.
        QTest::qWait(300);
        QVERIFY(filesIn(m_files->path()).isEmpty());
        QCOMPARE(filesIn(PrivateTempFolder::path()), tempBefore);
        QVERIFY(shell.openedUrls.isEmpty());
        QVERIFY(dialogs.calls().isEmpty());
    }

    void cancelledFileDialogWritesNothing()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // An empty name is what a cancelled file dialog returns. The path given to print() must
        // not be used in its place.
        dialogs.answerFile(QString());
        CWlPrintoutReport(nullptr, {3}).print(CWlPrintout::PdfOutput, path(QStringLiteral("r.pdf")), true);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.calls().first().kind, tests::RecordedDialog::File);
        QVERIFY(filesIn(m_files->path()).isEmpty());
        QVERIFY(shell.openedUrls.isEmpty());
    }

    void askedPdfIsOpened_data()
    {
        // Uses the same two rows, with and without a viewer.
        viewerOpensTheTemporaryPdfLater_data();
    }

    void askedPdfIsOpened()
    {
        QFETCH(bool, viewerInstalled);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        shell.result = viewerInstalled;
        // The umlaut makes the name pass through file name encoding and URL conversion as well.
        const QString target = path(QStringLiteral("gewählt.pdf"));
        dialogs.answerFile(target);
        if (!viewerInstalled)
            dialogs.answer(QMessageBox::Ok);
        // "r.pdf" is only the name the job starts from; the file goes to the path chosen in the
        // dialog.
        CWlPrintoutReport(nullptr, {3}).print(CWlPrintout::PdfOutput, QStringLiteral("r.pdf"), true);
        QCOMPARE(tests::PdfText::pageCount(target), 1);
        // Compared at once, without waiting: unlike the viewer's temporary file, an asked PDF is
        // opened before print() returns.
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(target)});
        // One file dialog with a viewer; without one, the box naming the missing program comes on
        // top, which makes two.
        QCOMPARE(dialogs.calls().size(), viewerInstalled ? 1 : 2);
        if (!viewerInstalled)
            QCOMPARE(dialogs.last().message.title, QStringLiteral("PDF anzeigen"));
        // The folder of the chosen file is remembered, not the full path.
        QCOMPARE(QSettings().value(QStringLiteral("PDFExport/stdEntryPDFDir")).toString(), m_files->path());
    }

    void unwritablePdfIsReported_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::newRow("given") << false;
        QTest::newRow("asked") << true;
    }

    void unwritablePdfIsReported()
    {
        QFETCH(bool, ask);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        QFile plain(path(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // No file can be made below a regular file, not even by root.
        const QString target = path(QStringLiteral("plain.txt/r.pdf"));
        // The file dialog comes before the error box, so its answer is queued first. In the
        // "given" row the same path goes straight to print().
        if (ask)
            dialogs.answerFile(target);
        dialogs.answer(QMessageBox::Ok);
        CWlPrintoutReport(nullptr, {3, 5}).print(CWlPrintout::PdfOutput, ask ? QStringLiteral("r.pdf") : target, ask);

        if (ask) {
            QCOMPARE(dialogs.calls().first().kind, tests::RecordedDialog::File);
        }
        // One message for the whole job, although it holds two reports. ENOTDIR is the system's
        // error for a path that leads through a regular file.
        QCOMPARE(dialogs.messageTexts(),
                 QStringList{QStringLiteral("Speicher-Fehler:Die Datei %1 konnte nicht gespeichert werden: %2")
                                 .arg(target, SystemError::text(ENOTDIR))});
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QVERIFY(shell.openedUrls.isEmpty());
        // No partial PDF is left beside the regular file, and that file itself is still empty.
        QCOMPARE(filesIn(m_files->path()), QStringList{QStringLiteral("plain.txt")});
        QCOMPARE(QFileInfo(path(QStringLiteral("plain.txt"))).size(), 0);
    }

    // A new report PDF gets the mode open(..., 0666) gives under the umask, so that colleagues may read it in a
    // shared folder.
    void pdfFollowsTheUmask_data()
    {
        // The rows come from the helper that also sets the mask; each holds the umask as an int.
        tests::ProcessUmask::addUmaskRows();
    }

    void pdfFollowsTheUmask()
    {
        QFETCH(int, umask);
        tests::ScriptedDialogs dialogs;
        {
            // The mask object lives for the print job only, so the checks below run outside its
            // block.
            const tests::ProcessUmask mask{mode_t(umask)};
            CWlPrintoutReport(nullptr, {3}).print(CWlPrintout::PdfOutput, path(QStringLiteral("r.pdf")), false);
        }
        QCOMPARE(tests::PdfText::pageCount(path(QStringLiteral("r.pdf"))), 1);
        // With a umask of 0022, for example, 0666 & ~0022 gives 0644: the group and others may
        // read the file but not write it.
        QCOMPARE(tests::ProcessUmask::permissionsOf(path(QStringLiteral("r.pdf"))), mode_t(0666 & ~umask));
    }

    void viewerFileThatCannotBeWritten()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // A folder at the viewer's path makes writing fail with EISDIR, whatever rights the user
        // has.
        QVERIFY(QDir().mkpath(viewerFile()));
        dialogs.answer(QMessageBox::Ok);
        CWlPrintoutReport(nullptr, {3}).print(CWlPrintout::PrinterOutput, QString(), false);
        QTest::qWait(300);
        QCOMPARE(dialogs.messageTexts(),
                 QStringList{QStringLiteral("Speicher-Fehler:Die Datei %1 konnte nicht gespeichert werden: %2")
                                 .arg(viewerFile(), SystemError::text(EISDIR))});
        QVERIFY(shell.openedUrls.isEmpty());
        QVERIFY(QFileInfo(viewerFile()).isDir());
        QVERIFY(QDir(viewerFile()).isEmpty());
        // Lists every entry with that name part, so a temporary file left beside the target would
        // be noticed.
        QCOMPARE(filesIn(PrivateTempFolder::path()).filter(QStringLiteral("Werklog")),
                 QStringList{QStringLiteral("Werklog.pdf")});
        // init() cannot delete a folder, so without this line the later viewer jobs would fail
        // too.
        QVERIFY(QDir(viewerFile()).removeRecursively());
    }

    void viewerWithoutPrivateTempFolder()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        QFile plain(path(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QByteArray tmpdir = qgetenv("TMPDIR");
        const QString noFolder = path(QStringLiteral("plain.txt/tmp"));
        // The temp folder would have to lie below a regular file, so it can be neither found nor
        // created.
        qputenv("TMPDIR", QFile::encodeName(noFolder));
        // Makes sure the case is set up: Qt returns an empty path when the folder in TMPDIR does
        // not exist.
        QVERIFY(QDir::tempPath().isEmpty());
        dialogs.answer(QMessageBox::Ok);
        CWlPrintoutReport(nullptr, {3}).print(CWlPrintout::PrinterOutput, QString(), false);
        QTest::qWait(300);
        // Put back before the checks on the result, since a failing check returns at once and
        // later cases need the real temp folder.
        qputenv("TMPDIR", tmpdir);

        verifyNotWrittenWarning(dialogs.calls(), QStringLiteral("Werklog.pdf"));
        QVERIFY(shell.openedUrls.isEmpty());
        // With an empty folder path, viewerFile() would build exactly this name in the root
        // folder. Neither the PDF nor a private folder may end up there.
        QVERIFY(!QFile::exists(QStringLiteral("/Werklog.pdf")));
        QVERIFY(QDir::root().entryList({QStringLiteral("werklog-*")}).isEmpty());
        QCOMPARE(filesIn(m_files->path()), QStringList{QStringLiteral("plain.txt")});
    }

    // A text far longer than a page prints whole, wrapped and continued page after page inside the body, never
    // over the footer: in the one column of the weather and beside the company of a defect.
    void textLongerThanAPagePrintsWhole_data()
    {
        QTest::addColumn<QStringList>("statements"); // %1 the text
        QTest::addColumn<QStringList>("undo");
        // Both rows use report 6, which no other case here prints. The undo statements restore the
        // shared project.
        QTest::newRow("weather of 9.900 words")
            << QStringList{"UPDATE entry SET env_weather1 = '%1' WHERE id = 6"}
            << QStringList{"UPDATE entry SET env_weather1 = '' WHERE id = 6"};
        QTest::newRow("defect of 9.900 words beside its company")
            << QStringList{"INSERT INTO company VALUES "
                           "(900, 2, 'Rohbau', '', '', 'Bau GmbH', '', '', '', '', '', '', '')",
                           "INSERT INTO entry_progress (id, entry_id, type, description, company_id) "
                           "VALUES (900, 6, 4, '%1', 900)"}
            << QStringList{"DELETE FROM entry_progress WHERE id = 900", "DELETE FROM company WHERE id = 900"};
    }

    void textLongerThanAPagePrintsWhole()
    {
        QFETCH(QStringList, statements);
        QFETCH(QStringList, undo);
        QStringList words;
        // As long as a printout prints a text whole.
        for (int i = 1; i <= 9900; ++i)
            words << QStringLiteral("Wort%1").arg(i, 5, 10, QLatin1Char('0'));
        // Statements without %1, such as the one for the company, pass through unchanged.
        for (QString &statement : statements)
            statement.replace(QLatin1String("%1"), words.join(QLatin1Char(' ')));
        projectfixture::execute(m_project->document(), statements);
        tests::ScriptedDialogs dialogs;
        const QString pdf = path(QStringLiteral("lang.pdf"));
        CWlPrintoutReport(nullptr, {6}).print(CWlPrintout::PdfOutput, pdf, false);
        // Undone before the first check, because a failing check would leave the long text in the
        // project for the cases that follow.
        projectfixture::execute(m_project->document(), undo);

        QVERIFY(tests::PdfText::pageCount(pdf) > 20);
        // Counts how often each word stands in the PDF. A word lost at a page break has 0, one
        // repeated on the next page has 2, and both are reported.
        QHash<QString, int> printed;
        for (const tests::PdfWord &word : tests::PdfText::words(pdf))
            ++printed[word.text];
        QStringList missing;
        for (const QString &word : qAsConst(words)) {
            if (printed.value(word) != 1)
                missing << QStringLiteral("%1 %2 times").arg(word).arg(printed.value(word));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 words not printed once, the first: %2")
                                                   .arg(missing.size())
                                                   .arg(missing.mid(0, 5).join(QStringLiteral(", ")))));
        // Counting words does not show where they stand; text running into the footer is found
        // only by comparing word positions.
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
    }

    // A long job shows the wait box between its pages and reports, while the window's events go on;
    // "Abbrechen" ends it soon and leaves no output: no PDF, no viewer opened, no preview shown nor kept.
    void stoppedJobLeavesNoOutput_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("viewer") << int(CWlPrintout::PrinterOutput);
        QTest::newRow("asked PDF") << int(CWlPrintout::PdfOutput);
        QTest::newRow("preview") << int(CWlPrintout::PreviewOutput);
    }

    void stoppedJobLeavesNoOutput()
    {
        QFETCH(int, mode);
        const QString pdf = path(QStringLiteral("viele.pdf"));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        if (mode == CWlPrintout::PdfOutput)
            dialogs.answerFile(pdf);
        // Has to exist before print() is called, since print() returns only when the job has ended
        // or was stopped.
        tests::WaitBoxHand hand(200);
        // The same report 20.000 times, which would take long.
        CWlPrintoutReport(nullptr, QVector<int>(20000, 5).toList()).print(mode, QString(), true);
        // Read as soon as print() returns, ahead of the checks.
        const qint64 workAfterClick = hand.workSinceClickMs();

        // The box was clicked while the job ran, so the events went on.
        QVERIFY2(hand.clickedAfterMs >= platform::ui::WaitBox::ShowDelayMs,
                 qPrintable(QString::number(hand.clickedAfterMs)));
        QVERIFY2(workAfterClick >= 0 && workAfterClick < 3000,
                 qPrintable(QStringLiteral("%1 ms of work after Abbrechen").arg(workAfterClick)));
        QCOMPARE(hand.title, QStringLiteral("Drucken"));
        QCOMPARE(filesIn(m_files->path()), QStringList());
        QVERIFY(!QFileInfo::exists(viewerFile()));
        QVERIFY(QDir(PrivateTempFolder::path()).entryList({QStringLiteral("picture_*")}).isEmpty());
        QVERIFY(shell.openedUrls.isEmpty());
        // The file dialog is asked before the work starts. Stopping the job brings up neither an
        // error box nor, in preview mode, the preview.
        QCOMPARE(dialogs.calls().size(), mode == CWlPrintout::PdfOutput ? 1 : 0);
        // Leaves time for a viewer that was still due to be opened from the event loop.
        QTest::qWait(200);
        QVERIFY(shell.openedUrls.isEmpty());
    }

    void previewShowsEveryReportInOrder()
    {
        // Each report printed alone gives the picture to expect, so the same report has to be
        // drawn identically, byte for byte, in a longer job.
        const QVector<QByteArray> report3 = previewPictures({3});
        const QVector<QByteArray> report5 = previewPictures({5});
        const QVector<QByteArray> report7 = previewPictures({7});
        QCOMPARE(report3.size(), 1);
        QCOMPARE(report5.size(), 1);
        QCOMPARE(report7.size(), 1);

        const QVector<QByteArray> job = previewPictures({7, 3, 5});
        QCOMPARE(job, (QVector<QByteArray>{report3.first(), report5.first(), report7.first()}));
        // If two reports looked alike, the comparison above could not tell a wrong order from the
        // right one.
        QVERIFY(job.at(0) != job.at(1) && job.at(1) != job.at(2) && job.at(0) != job.at(2));
        QVERIFY(QDir(PrivateTempFolder::path()).entryList({QStringLiteral("picture_*")}).isEmpty());
    }
};

// The class with Q_OBJECT is declared in a source file, so the generated moc code has to be
// included after it.
WL_TEST_MAIN(TestCWlPrintoutReport)
#include "tst_cwlprintoutreport.moc"
