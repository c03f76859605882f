// Output side of the printout: printer, PDF file and preview pictures, and the end of a job.

#include "diary/printing/cwlprintout.h"

#include "diary/document/helpers.h"
#include "diary/document/savefailurebox.h"
#include "diary/printing/cwlprintpreview.h"
#include "diary/printing/pdfviewer.h"
#include "platform/files/filecopy.h"
#include "platform/files/pendingfile.h"
#include "platform/files/programsidefolder.h"
#include "platform/files/unfinishedfiles.h"
#include "platform/system/privatetempfolder.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/modaldialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryFile>

namespace {

const int PrinterResolution = 300;
const int PdfResolution = 150;
// Qt's own preview would paint at 1200 dpi, a page image of about 560 MB.
const int PreviewResolution = 300;
const int PreviewWidth = 1024;
const int PrintJobWaitMs = 30000;
const double DotsPerMetrePerDpi = 39.37007874015748;

QString folderOf(const QString &fileName)
{
    return fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
}

// The PDFExport key of the folder proposed to a kind of printout; empty for kinds without one.
QString pdfFolderKey(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("stdCompanyListPDFDir");
    case 2:
        return QStringLiteral("stdDeficiencyListPDFDir");
    case 3:
        return QStringLiteral("stdEntryPDFDir");
    default:
        return QString();
    }
}

// A new file that only this job writes, in the process's private folder, which the next start removes after a
// crash. Without that folder, a name beside target marked as this process's.
QString paintFileFor(const QString &target)
{
    const QString folder = platform::system::PrivateTempFolder::sessionPath();
    if (!folder.isEmpty()) {
        QTemporaryFile file(folder + QStringLiteral("/pdf-XXXXXX"));
        file.setAutoRemove(false);
        if (file.open())
            return file.fileName();
    }
    return platform::files::UnfinishedFiles::newName(target);
}

} // namespace

bool CWlPrintout::setupOutput(const QString &fileName, bool askFileName)
{
    switch (outputMode) {
    case PrinterOutput: {
        printer->setResolution(PrinterResolution);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setOutputFormat(QPrinter::NativeFormat);
        QPrintDialog dialog(printer);
        if (platform::ui::ModalDialog::exec(&dialog) != QDialog::Accepted)
            return false;
        calcMargins();
        return true;
    }
    case PdfOutput: {
        const QString folder = folderOf(fileName);
        return setupPdfPrinter(pdfName(folder.isEmpty() ? pdfDirectory : folder, fileName, askFileName));
    }
    case PreviewOutput:
        return setupPreview();
    default:
        return false;
    }
}

bool CWlPrintout::setupPdfOutput(const QString &fileName, bool askFileName, int kind)
{
    const QString key = pdfFolderKey(kind);
    QSettings settings;
    settings.beginGroup(QStringLiteral("PDFExport"));
    QString folder = folderOf(fileName);
    if (askFileName && !key.isEmpty()) {
        const QString stored = settings.contains(key)
                                   ? settings.value(key).toString()
                                   : platform::files::ProgramSideFolder::writable(
                                         QCoreApplication::applicationDirPath() + QStringLiteral("/reports"),
                                         QStandardPaths::DocumentsLocation);
        if (!stored.isEmpty())
            folder = stored;
    }
    const QString name = pdfName(folder, fileName, askFileName);
    if (askFileName && !name.isEmpty() && !key.isEmpty())
        settings.setValue(key, QFileInfo(name).absolutePath());
    settings.endGroup();
    return setupPdfPrinter(name);
}

QString CWlPrintout::pdfName(const QString &folder, const QString &fileName, bool askFileName)
{
    fileNameAsked = askFileName;
    if (!askFileName)
        return fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();

    QString proposal = folder;
    const QString base = fileName.isEmpty() ? QString() : QFileInfo(fileName).fileName();
    if (!base.isEmpty()) {
        if (!proposal.endsWith(QLatin1Char('/')) && !proposal.endsWith(QDir::separator()))
            proposal += QDir::separator();
        proposal += base;
    }
    return platform::ui::FileDialog::getSaveFileName(nullptr, tr("Speichern als PDF-Dokument"),
                                                     QDir::toNativeSeparators(proposal), tr("Pdf files (*.pdf)"));
}

bool CWlPrintout::setupPdfPrinter(const QString &name)
{
    if (name.isEmpty())
        return false;
    QString target = name;
    if (QFileInfo(target).suffix().toLower() != QLatin1String("pdf"))
        target += QStringLiteral(".pdf");
    pdfDirectory = QFileInfo(target).absolutePath();
    // A folder that cannot take the file is named before a page is painted.
    QString reason;
    if (!platform::files::PendingFile::canBeMade(target, &reason)) {
        SaveFailureBox::show(nullptr, target, reason);
        return false;
    }
    outputFileName = target;
    // An existing file of the name stays until the new one is complete.
    pdfPaintFile = paintFileFor(target);
    outputDiscarded = false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPaintFile);
    printer->setResolution(PdfResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    calcMargins();
    return true;
}

bool CWlPrintout::setupPreview()
{
    printer->setResolution(PreviewResolution);
    paperRect = printer->paperRect(QPrinter::DevicePixel).toRect();
    previewPages.clear();
    previewFileCount = 0;
    previewImage = QImage(printer->pageRect(QPrinter::DevicePixel).toRect().size(), QImage::Format_RGB32);
    previewImage.setDotsPerMeterX(int(printer->logicalDpiX() * DotsPerMetrePerDpi));
    previewImage.setDotsPerMeterY(int(printer->logicalDpiY() * DotsPerMetrePerDpi));
    previewImage.fill(qRgb(255, 255, 255));
    calcMargins();
    return true;
}

bool CWlPrintout::savePreviewPage()
{
    const QString folder = platform::system::PrivateTempFolder::path();
    if (folder.isEmpty() || previewImage.isNull())
        return false;
    ++previewFileCount;
    const QString path = QDir::toNativeSeparators(
        folder + QDir::separator() + QString::asprintf("picture_%04d.jpeg", previewFileCount));

    const QImage scaled = previewImage.scaledToWidth(PreviewWidth, Qt::SmoothTransformation);
    const double factor = double(scaled.width()) / previewImage.width();
    // The printable area sits centred on a sheet of the paper's proportions.
    const int borderX = previewImage.width() < paperRect.width()
                            ? int((paperRect.width() - previewImage.width()) * factor) : 0;
    const int borderY = previewImage.height() < paperRect.height()
                            ? int((paperRect.height() - previewImage.height()) * factor) : 0;
    QImage sheet(scaled.width() + borderX, scaled.height() + borderY, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(scaled.dotsPerMeterX());
    sheet.setDotsPerMeterY(scaled.dotsPerMeterY());
    sheet.fill(qRgb(255, 255, 255));
    {
        QPainter painter(&sheet);
        painter.drawImage(borderX >> 1, borderY >> 1, scaled);
    }

    QFile::remove(path);
    if (!sheet.save(path))
        return false;
    previewPages << path;
    return true;
}

bool CWlPrintout::previewPageDrawnOn() const
{
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < previewImage.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(previewImage.constScanLine(y));
        for (int x = 0; x < previewImage.width(); ++x) {
            if (line[x] != white)
                return true;
        }
    }
    return false;
}

void CWlPrintout::discardOutput()
{
    outputDiscarded = true;
    if (printer)
        printer->abort();
}

void CWlPrintout::finish()
{
    if (!printer)
        return;
    m_steps.reset();
    QElapsedTimer waited;
    waited.start();
    while (printer->printerState() == QPrinter::Active && waited.elapsed() < PrintJobWaitMs)
        processEvents();
    delete printer;
    printer = nullptr;
    restoreCursor();

    if (outputMode == PdfOutput)
        finishPdf();
    else if (outputMode == PreviewOutput)
        finishPreview();
}

void CWlPrintout::finishPdf()
{
    if (pdfPaintFile.isEmpty())
        return;
    // A job that drew nothing, or whose output is not wanted, leaves the old file as it was.
    const bool complete = !outputDiscarded && !outputFileName.isEmpty() && QFileInfo(pdfPaintFile).size() > 0;
    QString reason;
    const bool placed = complete && platform::files::FileCopy::replace(pdfPaintFile, outputFileName, &reason);
    QFile::remove(pdfPaintFile);
    pdfPaintFile.clear();
    if (complete && !placed)
        SaveFailureBox::show(nullptr, outputFileName, reason);
    if (placed && fileNameAsked)
        PdfViewer::open(outputFileName);
}

void CWlPrintout::finishPreview()
{
    // The pages of a job whose output is not wanted are not shown, and go.
    if (!outputDiscarded) {
        showPreview();
        return;
    }
    for (const QString &page : qAsConst(previewPages))
        QFile::remove(page);
    previewPages.clear();
}

void CWlPrintout::showPreview()
{
    if (previewPageDrawnOn())
        savePreviewPage();
    CWlPrintPreview preview(QApplication::activeWindow(), previewPages);
    platform::ui::ModalDialog::exec(&preview);
    previewPages.clear();
}
