#pragma once

#include "diary/printing/headlineitem.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QPaintDevice;
class QPainter;
class QPrinter;

namespace platform::ui {
class WaitSteps;
}

// Room between the columns of the table printouts and the company list, in device units.
inline constexpr int printoutColumnSpacing = 30;
// The light grey of the company list's shaded bars.
inline const QColor printoutShadeColor(235, 235, 235);

// The base of every printout: one job on the caller's stack that goes to a printer, a PDF file or preview
// pictures, each page framed by the project's headlines, logos, the title, its footers and the page line.
//
// A printout is constructed (the project row is read), begun (false: the user cancelled, draw nothing), painted
// on paintDevice() (prepareLayout once; per page printHeader, the body, printFooter, newPage between pages),
// and ended with finish after its painter has ended.
class CWlPrintout : public QObject
{
    Q_OBJECT

public:
    enum OutputMode { PrinterOutput = 0, PdfOutput = 1, PreviewOutput = 2 };

    CWlPrintout(QObject *parent, const QString &title);
    // Keeps the folder of the last PDF in the configuration and finishes a job still open.
    ~CWlPrintout() override;

    bool begin(int mode, const QString &fileName, bool askFileName);
    // begin with a PDF whose proposed folder is the one remembered for the kind (see setupPdfOutput).
    bool beginWithPdfKind(int mode, const QString &fileName, bool askFileName, int pdfKind);
    void setOutputMode(int mode) { outputMode = mode; }
    bool createPrinter();
    // Printer: the print dialog; PDF: the file, asked for or taken as given; preview: the page picture.
    bool setupOutput(const QString &fileName, bool askFileName);
    // A PDF whose proposed folder is remembered per kind: 1 company list, 2 table lists, 3 daily reports.
    bool setupPdfOutput(const QString &fileName, bool askFileName, int kind);
    void setPdfDirectory(const QString &folder) { pdfDirectory = folder; }
    void setOutputFileName(const QString &fileName) { outputFileName = fileName; }

    QSize pageSize() const;
    void newPage();
    bool savePreviewPage();
    // Ends a job whose output is not wanted, while its painter is still active: a printer job is aborted, and
    // finish leaves no PDF and opens nothing.
    void discardOutput();
    // Puts the PDF in place (a box names the file and the reason when it cannot be written) and opens it when its
    // name was asked for, or shows the preview; then idle. A job stopped in the wait box leaves no output.
    void finish();

    // Between two steps (pages, reports) of a job whose painter beginPainting opened: lets the window's events
    // through and, once the job has run a while, shows the wait box with "Abbrechen"; false once the user stopped
    // the job there, whose output then goes (discardOutput).
    bool nextStep();
    bool stoppedByUser() const { return m_stoppedByUser; }

    // Opens painter on the output with the hints and the pen (black, width 2) every printout starts with, lays
    // out the page frame and starts the job's steps (nextStep); false when the painter does not open.
    bool beginPainting(QPainter &painter);

    // The page frame.
    void read_page_info();
    void read_image(int id, QImage &image);
    void calcMargins();
    void prepareLayout(QPainter *painter);
    void calcPageLayout(QPainter *painter);
    int layoutHeadlines(QPainter *painter, const QFont &font, QVector<HeadlineItem> &items);
    void printHeader(QPainter *painter);
    void printHeadlines(QPainter *painter);
    void drawHeadlineBlocks(QPainter *painter, const QFont &font, const QVector<HeadlineItem> &items, int y);
    void printLogo(QPainter *painter, const QImage &image, int align);
    void printTitle(QPainter *painter);
    void printFooter(QPainter *painter);
    void printFooterTexts(QPainter *painter);
    void printPageLine(QPainter *painter);
    // text with "${page.cur}" and "${page.count}" replaced by the current page and the page count.
    QString withPageNumbers(QString text) const;

    // Text helpers of every printout. The drawing ones leave their clip set; free drawing starts with clipToPage.
    static QRect singleLineTextRect(QPainter *painter, const QString &text);
    static void drawSingleLineText(QPainter *painter, const QRect &rect, const QString &text);
    static QRect textRect(QPainter *painter, const QRect &rect, const QString &text, int flags);
    static void drawClippedText(QPainter *painter, const QRect &rect, const QString &text, int flags);
    // A text in lines of width in the painter's font: each paragraph broken at word boundaries, inside a word only
    // where the word alone is wider. An empty paragraph is one empty line. The widest of the lines.
    static QStringList wrappedLines(QPainter *painter, const QString &text, int width);
    // The text with each paragraph that holds a word wider than width in those lines, so that word wrap keeps
    // it inside width; the other paragraphs as they are.
    static QString wrappableText(QPainter *painter, const QString &text, int width);
    // Least widths of columns that need widths side by side, to be laid out in available: as they are when they
    // fit, else the widest ones lowered to one common width until they do; their words then break inside.
    static QVector<int> fittedWidths(const QVector<int> &widths, int available);
    static int wrappedTextWidth(QPainter *painter, const QString &text, int width);
    // The height of one of those lines, and of the text's lines.
    static int wrappedLineHeight(QPainter *painter);
    static int wrappedTextHeight(QPainter *painter, const QString &text, int width);
    // Draws the text's lines below one another from the top left corner, each aligned left or right (align) in
    // width; the height it took.
    static int drawWrappedText(QPainter *painter, int x, int y, int width, const QString &text,
                               Qt::Alignment align = Qt::AlignLeft);
    void clipToPage(QPainter *painter) const;

protected:
    // What the painter opens on: the page picture in preview mode, else the printer.
    QPaintDevice *paintDevice();
    // The steps of a job whose painter is open, until finish.
    void beginSteps();

    QPrinter *printer = nullptr;
    QString title;
    QImage logo1;
    QImage logo2;
    QVector<HeadlineItem> headlines;
    QVector<HeadlineItem> footers;
    QFont normalFont;
    QFont titleFont;
    QFont headerFont;
    QFont footerFont;
    QFont smallFooterFont;
    int pageCount = 0;
    int currentPage = 0;
    int logo1Align = 0;
    int logo2Align = 0;
    int contentWidth = 0;
    int bodyHeight = 0;
    int headlineHeight = 0;
    int logoHeight = 0;
    int maxLogoHeight = 0;
    int titleHeight = 0;
    int titleGap = 0;
    int footerLineHeight = 0;
    // The footer texts' lines, at least one line.
    int footerTextHeight = 0;
    int smallFooterLineHeight = 0;
    int bodyTop = 0;
    int bodyBottom = 0;
    int outputMode = PrinterOutput;
    bool displayEmptyCategories = false;
    bool showSignatureLine = false;
    QString pdfDirectory;
    QString outputFileName;
    QRect paperRect;
    QImage previewImage;
    QStringList previewPages;
    int marginLeft = 0;
    int marginRight = 0;
    int marginTop = 0;
    int marginBottom = 0;
    bool fileNameAsked = true;

private:
    // The PDF's name: asked for with a proposal from folder and the file-name part of fileName, or fileName made
    // absolute.
    QString pdfName(const QString &folder, const QString &fileName, bool askFileName);
    bool setupPdfPrinter(const QString &name);
    bool setupPreview();
    void finishPdf();
    void finishPreview();
    void showPreview();
    bool previewPageDrawnOn() const;
    int sideLimit(QPainter *painter, int centreWidth) const;
    int centreX(int centreWidth) const;

    // The PDF is painted into this file and put in place of outputFileName by finish.
    QString pdfPaintFile;
    bool outputDiscarded = false;
    // Numbers the preview pictures of one job, whatever the printout's page numbers do.
    int previewFileCount = 0;
    std::unique_ptr<platform::ui::WaitSteps> m_steps;
    bool m_stoppedByUser = false;
};
