#include "tests/diary/report/reportprobe.h"

#include <QPrinter>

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
    if (!m_painter.begin(m_device.get()))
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
