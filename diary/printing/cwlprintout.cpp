/*
 * Carries one print job from construction to its page changes. The constructor loads fonts and the
 * PDF folder from the configuration and the frame texts from the database; begin then stores the
 * mode, makes a printer and sets up its output. beginPainting comes after that, because the mode
 * decides which device the painter opens on, and nextStep runs between pages until the user stops
 * the job.
 */
#include "diary/printing/cwlprintout.h"

#include "diary/printing/cwlconfig.h"
#include "platform/ui/waitsteps.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

// headlines and footers get their three entries here because read_page_info assigns them by index.
CWlPrintout::CWlPrintout(QObject *parent, const QString &title)
    : QObject(parent)
    , title(title)
    , headlines(3)
    , footers(3)
{
    CWlConfig *config = CWlConfig::instance();
    normalFont = config->normalFont();
    titleFont = config->titleFont();
    headerFont = config->headerFont();
    footerFont = config->footerFont();
    smallFooterFont = config->smallFooterFont();
    pdfDirectory = config->pdfDirectory();
    read_page_info();
}

CWlPrintout::~CWlPrintout()
{
    CWlConfig *config = CWlConfig::instance();
    config->setPdfDirectory(pdfDirectory);
    config->save();
    if (printer)
        finish();
}

bool CWlPrintout::begin(int mode, const QString &fileName, bool askFileName)
{
    setOutputMode(mode);
    return createPrinter() && setupOutput(fileName, askFileName);
}

bool CWlPrintout::beginWithPdfKind(int mode, const QString &fileName, bool askFileName, int pdfKind)
{
    setOutputMode(mode);
    if (!createPrinter())
        return false;
    return mode == PdfOutput ? setupPdfOutput(fileName, askFileName, pdfKind) : setupOutput(fileName, askFileName);
}

bool CWlPrintout::createPrinter()
{
    // A second begin replaces the printer, so no painter may still be active on the old one.
    delete printer;
    printer = new QPrinter(QPrinter::HighResolution);
    printer->setColorMode(QPrinter::Color);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return true;
}

bool CWlPrintout::beginPainting(QPainter &painter)
{
    if (!painter.begin(paintDevice()))
        return false;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPen pen = painter.pen();
    pen.setColor(Qt::black);
    pen.setWidth(2);
    painter.setPen(pen);
    prepareLayout(&painter);
    beginSteps();
    return true;
}

void CWlPrintout::beginSteps()
{
    m_stoppedByUser = false;
    m_steps = std::make_unique<platform::ui::WaitSteps>(tr("Drucken"), tr("Die Seiten werden erstellt …"));
}

bool CWlPrintout::nextStep()
{
    // The stop flag is tested before next(), so discardOutput runs once per job; without steps the
    // job simply goes on.
    if (m_steps && !m_stoppedByUser && !m_steps->next()) {
        m_stoppedByUser = true;
        discardOutput();
    }
    return !m_stoppedByUser;
}

QSize CWlPrintout::pageSize() const
{
    if (outputMode == PreviewOutput)
        return previewImage.size();
    return printer ? printer->pageRect(QPrinter::DevicePixel).toRect().size() : QSize();
}

QPaintDevice *CWlPrintout::paintDevice()
{
    if (outputMode == PreviewOutput)
        return &previewImage;
    return printer;
}

void CWlPrintout::newPage()
{
    if (outputMode == PreviewOutput) {
        // The finished picture has to be saved before the fill wipes it for the next page.
        savePreviewPage();
        previewImage.fill(qRgb(255, 255, 255));
    } else if (printer) {
        printer->newPage();
    }
}
