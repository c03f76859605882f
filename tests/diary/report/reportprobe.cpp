#include "tests/diary/report/reportprobe.h"

#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"

#include <QPrinter>

int entryRow(VLXDocument *document, int entryId)
{
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    for (int row = 0; row < entries->rowCount(); ++row) {
        if (entries->value(row, QStringLiteral("id")).toInt() == entryId)
            return row;
    }
    return -1;
}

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
