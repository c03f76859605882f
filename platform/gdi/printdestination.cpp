/*
 * Sends a print job to the chosen output, with one QPrinter, made on demand, supplying the page
 * layout for all of them. The setters only record the choice; run() acts on it and hands the job a
 * paged device to draw on. PDF output, whether chosen directly or through a printer that prints to
 * a file, goes through runPdf(), which replaces the target only after the job has succeeded.
 */
#include "platform/gdi/printdestination.h"

#include "platform/files/replacingfile.h"
#include "platform/ui/modaldialog.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

constexpr int PdfResolution = 1200;

} // namespace

PrintDestination::PrintDestination() = default;
PrintDestination::~PrintDestination() = default;
PrintDestination::PrintDestination(PrintDestination &&) noexcept = default;
PrintDestination &PrintDestination::operator=(PrintDestination &&) noexcept = default;

void PrintDestination::setPrinter()
{
    m_kind = Kind::Printer;
    m_pdfFile.clear();
}

void PrintDestination::setPdfFile(const QString &path)
{
    m_kind = Kind::PdfFile;
    m_pdfFile = path;
}

void PrintDestination::setPreview()
{
    m_kind = Kind::Preview;
    m_pdfFile.clear();
}

QPrinter *PrintDestination::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The margins are read in points because the new layout is declared in points; another
        // unit would rescale them.
        m_printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             m_printer->pageLayout().margins(QPageLayout::Point),
                                             QPageLayout::Point));
    }
    return m_printer.get();
}

bool PrintDestination::run(const Job &job, QWidget *previewParent)
{
    switch (m_kind) {
    case Kind::PdfFile:
        return runPdf(m_pdfFile, job);
    case Kind::Preview:
        return runPreview(job, previewParent);
    case Kind::Printer:
        break;
    }
    QPrinter *target = printer();
    // A file name set on the printer diverts the job here, so this output also gets the
    // replace-on-success handling.
    if (!target->outputFileName().isEmpty())
        return runPdf(target->outputFileName(), job);
    return job(target);
}

bool PrintDestination::runPdf(const QString &path, const Job &job)
{
    platform::files::ReplacingFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    bool drawn = false;
    {
        // The writer lives in an inner scope: its destructor must be done with the file before the
        // file is committed or cancelled.
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(printer()->pageLayout());
        drawn = job(&writer);
    }
    if (!drawn) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool PrintDestination::runPreview(const Job &job, QWidget *parent)
{
    QPrintPreviewDialog dialog(printer(), parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&job](QPrinter *pages) { job(pages); });
    platform::ui::ModalDialog::exec(&dialog);
    return true;
}
