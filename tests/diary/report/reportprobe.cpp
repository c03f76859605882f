#include "tests/diary/report/reportprobe.h"

#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"

#include <QLocale>
#include <QPrinter>
#include <QRegularExpression>

ReportProbe::ReportProbe(const QList<int> &entryIds)
    : CWlPrintoutReport(nullptr, entryIds)
{
}

ReportProbe::~ReportProbe()
{
    endRecording();
}

bool ReportProbe::layOutOnRecorder(const QString &pdfPath)
{
    if (!begin(PdfOutput, pdfPath, false))
        return false;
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
    if (m_painter.isActive())
        m_painter.end();
    finish();
}

void ReportProbe::startFirstPage(bool drawing)
{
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
    m_probe.reset();
    m_project.reset();
}

ReportProbe *ReportLayoutFixture::startReport(bool drawing)
{
    m_probe = std::make_unique<ReportProbe>(QList<int>{1});
    if (!m_probe->layOutOnRecorder(filePath(QStringLiteral("layout.pdf"))))
        return nullptr;
    m_probe->m_currentEntryId = 1;
    m_probe->startFirstPage(drawing);
    return m_probe.get();
}
