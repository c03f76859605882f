/*
 * Opens the stored path, then deletes itself through deleteLater, so it must be heap-allocated.
 */
#include "diary/report/pdfreadertimer.h"

#include "diary/printing/pdfviewer.h"

PDFReaderTimer::PDFReaderTimer(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
}

void PDFReaderTimer::sl_openPDF()
{
    PdfViewer::open(m_path);
    deleteLater();
}
