#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

namespace tests {

// One word of a PDF page with its box in points, measured from the page's top left corner.
struct PdfWord {
    int page = 0; // from 1
    QString text;
    QRectF box;
};

// Reads a PDF back with poppler's command-line tools.
class PdfText
{
public:
    // The text of all pages, laid out (pdftotext -layout); pages end in a form feed.
    static QString text(const QString &pdfPath);
    // The page count (pdfinfo), or -1 when the file is no readable PDF.
    static int pageCount(const QString &pdfPath);
    // The size of a page in points (pdfinfo); invalid when the file or the page cannot be read.
    static QSizeF pageSize(const QString &pdfPath, int page = 1);
    // Every word of every page in reading order (pdftotext -bbox); empty when the file cannot be read.
    static QVector<PdfWord> words(const QString &pdfPath);
    // The number of images on each page, from page 1 on (pdfimages -list); empty when the file cannot be read.
    static QVector<int> imagesPerPage(const QString &pdfPath);
};

} // namespace tests
