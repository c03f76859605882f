/*
 * Hands a PDF file to the desktop and, only if that fails, shows a warning over the main window
 * with the file's path in the platform's own notation, so that the user can find it.
 */
#include "diary/printing/pdfviewer.h"

#include "diary/document/diaryglobals.h"
#include "platform/shell/shell.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QMainWindow>

void PdfViewer::open(const QString &path)
{
    if (platform::shell::Shell::openFile(path))
        return;
    platform::ui::MessageBox::warning(mainWindow, tr("PDF anzeigen"),
                                      tr("Es ist kein Programm zum Anzeigen von PDF-Dateien installiert.\n"
                                         "Die PDF-Datei wurde gespeichert unter:\n%1")
                                          .arg(QDir::toNativeSeparators(path)),
                                      QMessageBox::Ok);
}
