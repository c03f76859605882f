#include "tests/diary/report/reportprobe.h"

#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"

#include <QDir>
#include <QFile>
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
    const QString icon = call.message.icon == QMessageBox::Information ? QStringLiteral("information")
                         : call.message.icon == QMessageBox::Warning   ? QStringLiteral("warning")
                                                                        : QStringLiteral("other");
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

QStringList unwritablePdfRefused(const QString &folder)
{
    return {QStringLiteral("0"), QStringLiteral("save dialog"),
            QStringLiteral("warning, no parent | PDF-Export | Die Datei %1 konnte nicht geschrieben werden.")
                .arg(QDir(folder).filePath(QStringLiteral("plain.txt/list.pdf"))),
            QStringLiteral("plain.txt"), QStringLiteral("nothing opened")};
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
