#pragma once

#include <QImage>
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

// A run of text in one font as a PDF shows it, with the font's name and whether it is bold.
struct PdfTextRun {
    int page = 0; // from 1
    QString text;
    QString font;
    bool bold = false;
};

// Reads a PDF back with poppler's command-line tools.
class PdfText
{
public:
    // The text of all pages, laid out (pdftotext -layout); pages end in a form feed.
    static QString text(const QString &pdfPath);
    // The text of all pages in the order it was drawn (pdftotext -raw): the lines of a paragraph follow one
    // another even where a table sets them beside other columns.
    static QString drawnText(const QString &pdfPath);
    // The page count (pdfinfo), or -1 when the file is no readable PDF.
    static int pageCount(const QString &pdfPath);
    // The size of a page in points (pdfinfo); invalid when the file or the page cannot be read.
    static QSizeF pageSize(const QString &pdfPath, int page = 1);
    // Every word of every page in reading order (pdftotext -bbox); empty when the file cannot be read.
    static QVector<PdfWord> words(const QString &pdfPath);
    // One line per two words of a page whose boxes overlap, printed over each other: "page 2: "Honorarsatz:"
    // (x 315..375, y 140..152) overlaps "Dreiviertelsatz" (...)". Boxes touching at their edges, or the lines
    // of a paragraph set a little tighter than their glyphs' height, do not count. Empty when no texts overlap
    // or the file cannot be read.
    static QStringList overlappingWords(const QString &pdfPath);
    // For a failed check: how many overlaps on which pages, then the first few of them.
    static QString overlapSummary(const QStringList &overlaps);
    // Every run of text in one font, page by page (pdftohtml -xml); empty when the file cannot be read.
    static QVector<PdfTextRun> textRuns(const QString &pdfPath);
    // A page drawn in grey at the resolution without smoothing (pdftoppm), so a thin line stays dark; null when
    // the file or the page cannot be read.
    static QImage pageImage(const QString &pdfPath, int page, int dpi);
    // The number of images on each page, from page 1 on (pdfimages -list); empty when the file cannot be read.
    static QVector<int> imagesPerPage(const QString &pdfPath);
};

} // namespace tests
