#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Where a print job goes: a printer, a PDF file or an on-screen preview. It keeps the printer
// settings that a print dialog edits; the PDF file and the preview take their paper from them.
class PrintDestination
{
public:
    enum class Kind { Printer, PdfFile, Preview };
    // Draws all pages on the device (through CDC::CreatePrinterDC); false when it failed.
    using Job = std::function<bool(QPagedPaintDevice *device)>;

    PrintDestination();
    ~PrintDestination();
    PrintDestination(PrintDestination &&) noexcept;
    PrintDestination &operator=(PrintDestination &&) noexcept;

    Kind kind() const { return m_kind; }
    QString pdfFile() const { return m_pdfFile; }
    void setPrinter();
    void setPdfFile(const QString &path);
    void setPreview();

    // Made on first use (A4 portrait unless a dialog changes it).
    QPrinter *printer();

    // Runs the job. A printer set to print into a file counts as a PDF file. A PDF is written
    // beside the file and renamed over it, so a failed job leaves an existing file untouched. A
    // preview is a modal dialog (through the dialog seam) that runs the job again whenever it
    // repaints its pages.
    bool run(const Job &job, QWidget *previewParent = nullptr);

private:
    bool runPdf(const QString &path, const Job &job);
    bool runPreview(const Job &job, QWidget *parent);

    Kind m_kind = Kind::Printer;
    QString m_pdfFile;
    std::unique_ptr<QPrinter> m_printer;
};
