/*
 * Runs a daily report job from choosing the output to finishing it, and hands temporary PDFs to
 * the viewer. Viewer output goes back through print as a PDF job, and then the name and size of
 * the written file decide whether the viewer opens. The order is begin, open the painter, prepare
 * the layout, print the reports, end the painter, finish. An empty outputFileName is the sign of
 * failure shared between openPainter and the viewer path.
 */
#include "diary/report/cwlprintoutreport.h"

#include "diary/report/pdfreadertimer.h"
#include "platform/system/privatetempfolder.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

const int ViewerDelayMs = 100;
const int EntryPdfKind = 3;

} // namespace

CWlPrintoutReport::CWlPrintoutReport(QObject *parent, const QList<int> &entryIds)
    : CWlPrintout(parent, QString())
    , m_entryIds(entryIds)
    , m_boldFont(normalFont)
    , m_smallFont(normalFont)
{
    // Reports print in ascending id, whatever order they were chosen in.
    std::sort(m_entryIds.begin(), m_entryIds.end());
    m_boldFont.setBold(true);
    m_smallFont.setPointSize(normalFont.pointSize() - 2);
    showSignatureLine = true;
}

void CWlPrintoutReport::print(int mode, const QString &fileName, bool askFileName)
{
    if (m_entryIds.isEmpty())
        return;
    // printForViewer calls print again with PdfOutput, so this branch is not entered a second
    // time.
    if (mode == PrinterOutput) {
        printForViewer();
        return;
    }
    if (!begin(mode, fileName, askFileName))
        return;

    QPainter painter;
    if (openPainter(painter)) {
        prepareReportLayout(&painter);
        // The index is tested first, so nextStep is not called after the last report. When it
        // returns false the job ends between two reports.
        for (int i = 0; i < m_entryIds.size() && nextStep(); ++i) {
            m_currentEntryId = m_entryIds.at(i);
            m_drawing = false;
            printEntry(&painter);
            // The measuring pass leaves currentPage at the report's last page, which the drawing
            // pass needs as the total.
            pageCount = currentPage;
            m_drawing = true;
            printEntry(&painter);
            // Only between reports, so the output does not end with a blank page.
            if (i + 1 < m_entryIds.size())
                newPage();
        }
        painter.end();
    }
    // Reached even when the painter did not open, but not when begin failed.
    finish();
}

bool CWlPrintoutReport::begin(int mode, const QString &fileName, bool askFileName)
{
    setOutputMode(mode);
    if (!createPrinter())
        return false;
    return mode == PdfOutput ? setupPdfOutput(fileName, askFileName, EntryPdfKind)
                             : setupOutput(fileName, askFileName);
}

void CWlPrintoutReport::prepareReportLayout(QPainter *painter)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPen pen = painter->pen();
    pen.setColor(Qt::black);
    pen.setWidth(2);
    painter->setPen(pen);
    prepareLayout(painter);
    // Kept measures and prepared queries from an earlier job must not reach this one, whose output
    // device may measure text differently.
    m_measures.clear();
    m_preparedQueries.clear();
    m_timeLines.clear();
    m_timeLinesRead = false;

    // The normal font is set for measuring only; restore gives the painter its previous font back.
    painter->save();
    painter->setFont(normalFont);
    const QRect xy = singleLineTextRect(painter, QStringLiteral("Xy"));
    painter->restore();
    m_xyWidth = xy.width();
    m_halfXyWidth = m_xyWidth >> 1;
    m_lineHeight = xy.height();
    m_halfLineHeight = m_lineHeight >> 1;
    m_titleColumnWidth = titleColumnWidth(painter);
}

void CWlPrintoutReport::printForViewer()
{
    const QString name = tr("/Werklog.pdf");
    // Without a usable temporary folder the private one would be made below the root.
    const QString folder =
        QDir::tempPath().isEmpty() ? QString() : platform::system::PrivateTempFolder::path();
    if (folder.isEmpty()) {
        warnNotWritten(QFileInfo(name).fileName());
        return;
    }
    print(PdfOutput, folder + name, false);
    // Empty when the job failed; the viewer is only sent to a file this job wrote.
    const QFileInfo written(outputFileName);
    if (stoppedByUser() || outputFileName.isEmpty() || !written.isFile() || written.size() == 0)
        return;
    // Without a parent the reader is not destroyed along with this printout, which may be gone
    // before the delay ends.
    auto *reader = new PDFReaderTimer(outputFileName, nullptr);
    QTimer::singleShot(ViewerDelayMs, reader, &PDFReaderTimer::sl_openPDF);
}

bool CWlPrintoutReport::openPainter(QPainter &painter)
{
    if (painter.begin(paintDevice())) {
        beginSteps();
        return true;
    }
    if (outputMode == PdfOutput) {
        // The path is copied for the warning before the name is cleared, and the cleared name
        // keeps printForViewer from opening the viewer.
        const QString path = outputFileName;
        setOutputFileName(QString());
        warnNotWritten(path);
    }
    return false;
}

void CWlPrintoutReport::warnNotWritten(const QString &path)
{
    platform::ui::MessageBox::warning(nullptr, tr("PDF-Export"),
                                      tr("Die Datei %1 konnte nicht geschrieben werden.")
                                          .arg(QDir::toNativeSeparators(path)));
}
