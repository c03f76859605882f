/*
 * Drives a report printout step by step and describes its results as strings that tests compare
 * whole. ReportProbe starts a PDF job, opens its painter either on a recording device or on the
 * PDF itself, makes the layout and then opens the first page. ReportLayoutFixture wraps this for
 * layout tests: setUp() opens the project, startReport() makes a fresh probe and tearDown() drops
 * both. The free functions build print arguments, expected texts and a path that cannot be
 * written.
 */
#include "tests/diary/report/reportprobe.h"

#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "platform/system/systemerror.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/support/pdftext.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QRegularExpression>

#include <cerrno>

using platform::system::SystemError;

int entryRow(VLXDocument *document, int entryId)
{
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    for (int row = 0; row < entries->rowCount(); ++row) {
        if (entries->value(row, QStringLiteral("id")).toInt() == entryId)
            return row;
    }
    return -1;
}

// Each index in set must lie below size; bits({1}, 2) gives off, on.
QBitArray bits(std::initializer_list<int> set, int size)
{
    QBitArray array(size);
    for (int bit : set)
        array.setBit(bit);
    return array;
}

QString describedBox(const tests::RecordedDialog &call)
{
    if (call.kind != tests::RecordedDialog::Message)
        return QStringLiteral("no message box");
    // A critical box falls under "other", which is what unwritablePdfRefused() expects.
    const QString icon = call.message.icon == QMessageBox::Information ? QStringLiteral("information")
                         : call.message.icon == QMessageBox::Warning   ? QStringLiteral("warning")
                                                                        : QStringLiteral("other");
    // Handing all four texts to one arg() call replaces the markers in a single pass, so a "%3"
    // inside a title stays as it is.
    return QStringLiteral("%1, %2 | %3 | %4")
        .arg(icon, call.message.parent ? QStringLiteral("parent") : QStringLiteral("no parent"), call.message.title,
             call.message.text);
}

QString pathBelowRegularFile(const QString &folder)
{
    QFile plain(QDir(folder).filePath(QStringLiteral("plain.txt")));
    plain.open(QIODevice::WriteOnly);
    plain.close();
    return plain.fileName() + QStringLiteral("/list.pdf");
}

QStringList plainFooterRuns(int pageCount)
{
    QStringList runs;
    // Both "%1" in the second text take the page number: page 2 of 3 gives "2: Seite 2/3".
    for (int page = 1; page <= pageCount; ++page)
        runs << QStringLiteral("%1: www.example.com").arg(page)
             << QStringLiteral("%1: Seite %1/%2").arg(page).arg(pageCount);
    return runs;
}

QStringList footerRuns(const QString &pdfPath)
{
    QStringList runs;
    for (const tests::PdfTextRun &run : tests::PdfText::textRuns(pdfPath)) {
        if (run.text.contains(QLatin1String("Seite ")) || run.text.contains(QLatin1String("www.example.com")))
            runs << QStringLiteral("%1: %2%3")
                        .arg(run.page)
                        .arg(run.text, run.bold ? QStringLiteral(" (bold)") : QString());
    }
    return runs;
}

QStringList unwritablePdfRefused(const QString &folder)
{
    // The entries must keep the order in which unwritablePdfRun collects them: result, dialogs,
    // folder content, opened or not.
    return {QStringLiteral("0"), QStringLiteral("save dialog"),
            QStringLiteral("other, no parent | Speicher-Fehler | Die Datei %1 konnte nicht gespeichert werden: %2")
                .arg(QDir(folder).filePath(QStringLiteral("plain.txt/list.pdf")), SystemError::text(ENOTDIR)),
            QStringLiteral("plain.txt"), QStringLiteral("nothing opened")};
}

ReportProbe::ReportProbe(const QList<int> &entryIds)
    : CWlPrintoutReport(nullptr, entryIds)
{
}

ReportProbe::~ReportProbe()
{
    // The painter has to be ended before the device it paints on is destroyed with the members.
    endRecording();
}

bool ReportProbe::layOutOnRecorder(const QString &pdfPath)
{
    if (!begin(PdfOutput, pdfPath, false))
        return false;
    // Page size and resolution are read only after begin() has set up the job they belong to.
    m_device = std::make_unique<RecordingPaintDevice>(pageSize(), printer->resolution());
    return openOn(m_device.get());
}

bool ReportProbe::layOutOnPdf(const QString &pdfPath)
{
    return begin(PdfOutput, pdfPath, false) && openOn(paintDevice());
}

bool ReportProbe::openOn(QPaintDevice *device)
{
    if (!m_painter.begin(device))
        return false;
    prepareReportLayout(&m_painter);
    return true;
}

void ReportProbe::endRecording()
{
    // finish() runs even when the painter never started, so a failed layout still ends its job.
    if (m_painter.isActive())
        m_painter.end();
    finish();
}

void ReportProbe::startFirstPage(bool drawing)
{
    // The pass is set before firstPage() runs. Clearing comes last, so what opening the page
    // painted is gone from the recorder; a probe laid out on a PDF has no recorder to clear.
    m_drawing = drawing;
    firstPage(&m_painter);
    if (m_device)
        m_device->clear();
}

CWlTextColumn textColumn(const QStringList &texts)
{
    CWlTextColumn column;
    for (const QString &text : texts)
        column << CWlTextCell{CWlTextItem(text)};
    return column;
}

int recordedPage(const RecordingPaintDevice &recorder, const QString &part)
{
    static const QRegularExpression head(QStringLiteral("^Seite (\\d+)/"));
    int page = 1;
    // A head sets the page number and is not compared with part itself. In "A", "Seite 2/3", "B"
    // the text "A" is found on page 1 and "B" on page 2.
    for (const QString &text : recorder.textStrings()) {
        const QRegularExpressionMatch match = head.match(text);
        if (match.hasMatch())
            page = match.captured(1).toInt();
        else if (text.contains(part))
            return page;
    }
    return 0;
}

ReportLayoutFixture::ReportLayoutFixture() = default;

ReportLayoutFixture::~ReportLayoutFixture()
{
    tearDown();
}

bool ReportLayoutFixture::setUp()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    setUpDiaryApplication();
    m_project = std::make_unique<PrintingProject>();
    if (!m_project->isOpen())
        return false;
    projectfixture::setReports(m_project->document(), {{QStringLiteral("001")}});
    return true;
}

void ReportLayoutFixture::tearDown()
{
    // The probe goes first, so its job ends while the project still exists.
    m_probe.reset();
    m_project.reset();
}

ReportProbe *ReportLayoutFixture::startReport(bool drawing)
{
    // The fixture owns the probe; the returned pointer is valid until the next startReport() or
    // tearDown().
    m_probe = std::make_unique<ReportProbe>(QList<int>{1});
    if (!m_probe->layOutOnRecorder(filePath(QStringLiteral("layout.pdf"))))
        return nullptr;
    // firstPage() works on the current entry, so the id must be set before it.
    m_probe->m_currentEntryId = 1;
    m_probe->startFirstPage(drawing);
    return m_probe.get();
}
