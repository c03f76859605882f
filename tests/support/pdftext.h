#pragma once

#include <QString>

namespace tests {

// Reads a PDF back with poppler's command-line tools.
class PdfText
{
public:
    // The text of all pages, laid out (pdftotext -layout); pages end in a form feed.
    static QString text(const QString &pdfPath);
    // The page count (pdfinfo), or -1 when the file is no readable PDF.
    static int pageCount(const QString &pdfPath);
};

} // namespace tests
