#pragma once

#include "diary/report/cwlprintoutreport.h"
#include "tests/diary/report/recordingpaintdevice.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"

#include <QBitArray>
#include <QDate>
#include <QDir>
#include <QList>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

class PrintingProject;
class VLXDocument;

// The row of a report in the document's model of all reports; -1 when it is not there.
int entryRow(VLXDocument *document, int entryId);
// A bit array of size with the bits of set.
QBitArray bits(std::initializer_list<int> set, int size);
// A recorded message box as "icon, parent or not | title | text", to compare whole.
QString describedBox(const tests::RecordedDialog &call);
// Makes a regular file in folder; a PDF path below it, where no file can be made, not even by root.
QString pathBelowRegularFile(const QString &folder);

// The arguments of a list printout's print: all reports ascending, the company part on.
struct ListRun {
    QBitArray options = bits({}, 3);
    QBitArray order = bits({1}, 2);
    bool dateRange = false;
    QDate from;
    QDate to;
    QList<int> companies;
    int companyList = 1;
    int entryId = 1;

    template <class Printout>
    int print(bool pdf, const QString &fileName)
    {
        return Printout(nullptr, entryId, {})
            .print(pdf, options, order, dateRange, from, to, companies, companyList, fileName);
    }
};

// A list printout told in its save dialog to write below a regular file in folder: its result, each box or dialog
// it showed, what the folder then holds and whether anything was opened, a line each.
template <class Printout>
QStringList unwritablePdfRun(const QString &folder)
{
    tests::ScriptedDialogs dialogs;
    tests::ShellRecorder shell;
    dialogs.answerFile(pathBelowRegularFile(folder));
    dialogs.answer(QMessageBox::Ok);
    QStringList lines{QString::number(ListRun().print<Printout>(true, QStringLiteral("list.pdf")))};
    for (const tests::RecordedDialog &call : dialogs.calls())
        lines << (call.kind == tests::RecordedDialog::File ? QStringLiteral("save dialog") : describedBox(call));
    lines << QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(QLatin1Char(','));
    lines << (shell.openedUrls.isEmpty() ? QStringLiteral("nothing opened") : QStringLiteral("opened"));
    return lines;
}

// The footer texts and page lines a list printout of the printing project should have on each of its pages, and
// those its PDF has, each as "page: text" with " (bold)" behind a bold one.
QStringList plainFooterRuns(int pageCount);
QStringList footerRuns(const QString &pdfPath);

// What unwritablePdfRun gives when the printout names the file and the reason once, prints nothing and leaves
// nothing behind.
QStringList unwritablePdfRefused(const QString &folder);

// A daily report printout that opens its members to the tests and can lay out its pages on a recording device.
class ReportProbe : public CWlPrintoutReport
{
public:
    explicit ReportProbe(const QList<int> &entryIds = {});
    ~ReportProbe() override;

    // Begins a PDF job for pdfPath without asking, opens painter() on a recording device of the PDF page's size
    // and resolution and makes the report layout. The job's file stays empty, so finish() leaves none.
    bool layOutOnRecorder(const QString &pdfPath);
    // Begins a PDF job for pdfPath without asking, opens painter() on it and makes the report layout; the file is
    // written when endRecording() ends the job.
    bool layOutOnPdf(const QString &pdfPath);
    // Ends the painter and the job.
    void endRecording();
    // Sets the pass and opens the first page of m_currentEntryId; the recorder, if any, starts empty.
    void startFirstPage(bool drawing);
    QPainter *painter() { return &m_painter; }
    RecordingPaintDevice *recorder() const { return m_device.get(); }

    using CWlPrintout::bodyBottom;
    using CWlPrintout::bodyTop;
    using CWlPrintout::contentWidth;
    using CWlPrintout::currentPage;
    using CWlPrintout::displayEmptyCategories;
    using CWlPrintout::marginLeft;
    using CWlPrintout::normalFont;
    using CWlPrintout::outputFileName;
    using CWlPrintout::pageCount;
    using CWlPrintout::showSignatureLine;
    using CWlPrintout::textRect;
    using CWlPrintout::titleFont;
    using CWlPrintoutReport::m_boldFont;
    using CWlPrintoutReport::m_columnLineBottom;
    using CWlPrintoutReport::m_columnLineTop;
    using CWlPrintoutReport::m_currentEntryId;
    using CWlPrintoutReport::m_drawing;
    using CWlPrintoutReport::m_entryIds;
    using CWlPrintoutReport::m_groupPrinted;
    using CWlPrintoutReport::m_halfLineHeight;
    using CWlPrintoutReport::m_halfXyWidth;
    using CWlPrintoutReport::m_headHeight;
    using CWlPrintoutReport::m_lineHeight;
    using CWlPrintoutReport::m_pageBreakInSection;
    using CWlPrintoutReport::m_photoHeadHeight;
    using CWlPrintoutReport::m_smallFont;
    using CWlPrintoutReport::m_titleColumnWidth;
    using CWlPrintoutReport::m_xyWidth;
    using CWlPrintoutReport::m_y;

private:
    bool openOn(QPaintDevice *device);

    std::unique_ptr<RecordingPaintDevice> m_device;
    QPainter m_painter;
};

// A column of one cell per text, each cell one item.
CWlTextColumn textColumn(const QStringList &texts);
// The page on which the first text run holding `part` was recorded: 1 plus the page heads ("Seite n/") recorded
// before it; 0 when there is none.
int recordedPage(const RecordingPaintDevice &recorder, const QString &part);

// Layout tests on a saved new project holding report 1.
class ReportLayoutFixture
{
public:
    ReportLayoutFixture();
    ~ReportLayoutFixture();

    // German locale, the diary's application set-up and the project; false when the project did not open.
    bool setUp();
    void tearDown();
    // A new probe on a recording device, on the first page of report 1 in the given pass; null when it failed.
    ReportProbe *startReport(bool drawing);
    QString filePath(const QString &name) const { return m_files.filePath(name); }

private:
    QTemporaryDir m_files;
    std::unique_ptr<PrintingProject> m_project;
    std::unique_ptr<ReportProbe> m_probe;
};
