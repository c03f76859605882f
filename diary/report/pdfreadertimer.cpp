#include "diary/report/pdfreadertimer.h"

#include "platform/shell/shell.h"

PDFReaderTimer::PDFReaderTimer(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
}

void PDFReaderTimer::sl_openPDF()
{
    platform::shell::Shell::openFile(m_path);
    deleteLater();
}
