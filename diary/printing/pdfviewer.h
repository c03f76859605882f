#pragma once

#include <QCoreApplication>
#include <QString>

// Shows a written PDF in the desktop's viewer; where no program for PDFs is installed, a box says so and names
// the file, which stays where it was written.
class PdfViewer
{
    Q_DECLARE_TR_FUNCTIONS(PdfViewer)

public:
    static void open(const QString &path);
};
