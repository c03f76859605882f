#pragma once

#include "diary/printing/cwlprintout.h"
#include "diary/report/cwltextitem.h"

#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>

class QPainter;

// The daily reports of the open project: to a temporary PDF that the viewer opens (mode 0), to a PDF file
// (mode 1) or to the preview (mode 2). Every report is laid out twice, measuring and then drawing, with its
// own page numbers and the report head at the top of every page.
class CWlPrintoutReport : public CWlPrintout
{
    Q_OBJECT

public:
    // Wrapped columns: left, top, tabs expanded, word wrap.
    static const int WrapFlags;

    CWlPrintoutReport(QObject *parent, const QList<int> &entryIds);

    void print(int mode, const QString &fileName, bool askFileName);
    // The output device of the mode; daily report PDFs propose their own remembered folder.
    bool begin(int mode, const QString &fileName, bool askFileName);
    // Painter set-up, page layout and the measures of the normal font, once per job.
    void prepareReportLayout(QPainter *painter);
    // One report in the current pass.
    bool printEntry(QPainter *painter);

    // The page frame.
    void firstPage(QPainter *painter);
    void nextPage(QPainter *painter);
    void printPageHead(QPainter *painter, int y);
    QString pageLine() const;
    void printRuleLine(QPainter *painter);

    // Text helpers.
    static bool allTextsEmpty(const CWlTextColumn &cells);
    static QString dateWithWeekday(const QString &isoDate);
    static QString removalDateLabel(const QString &isoDate);
    static QString catchUpDateLabel(const QString &isoDate);
    static QString timeText(const QString &isoTime);

    // The report row.
    QString get_report_number();
    QString get_inspection_datime();
    void get_weather(int entryId, CWlTextColumn &cells);
    void get_progress(int entryId, CWlTextColumn &cells);
    void get_anonymous_defects(int entryId, CWlTextColumn &cells);
    void get_tests(int entryId, CWlTextColumn &cells);
    void get_interventions(int entryId, CWlTextColumn &cells);
    void get_incidents(int entryId, CWlTextColumn &cells);
    void get_notice(int entryId, CWlTextColumn &cells);
    bool get_printStatus4Notice(int entryId);
    bool get_printStatus4TelephoneNotice(int entryId);

    // Blocks of items in one column, top left at 0, 0.
    QRect blockRect(QPainter *painter, const QFont &font, int width, const CWlTextCell &block);
    QRect blockRectByLines(QPainter *painter, const QFont &font, int width, const CWlTextCell &block, int flags);
    // Prints the block's paragraphs from origin down, breaking the page before a paragraph that does not fit and
    // after breakLine lines (-1: never); the y below the last paragraph.
    int printBlock(QPainter *painter, const QFont &font, const QPoint &origin, int width, const CWlTextCell &block,
                   int breakLine, int flags);

protected:
    QList<int> m_entryIds;
    int m_currentEntryId = -1;
    int m_xyWidth = 0;
    int m_halfXyWidth = 0;
    int m_lineHeight = 0;
    int m_halfLineHeight = 0;
    int m_titleColumnWidth = 0;
    QFont m_boldFont;
    QFont m_smallFont;
    int m_headHeight = 0;
    int m_photoHeadHeight = 0;
    bool m_drawing = false;
    bool m_groupPrinted = false;
    int m_y = 0;
    int m_columnLineTop = 0;
    int m_columnLineBottom = 0;
    bool m_pageBreakInSection = false;
    QSet<int> m_progressPhotoIds;
    QSet<int> m_defectPhotoIds;
    QSet<int> m_obstructionPhotoIds;

private:
    void printForViewer();
    // Opens the painter on the output; false, with the warning shown, when the PDF cannot be written there.
    bool openPainter(QPainter &painter);
    void warnNotWritten(const QString &path);
    // A page break inside a block: the painter's font stays; the new page's first body line.
    int breakPageKeepingFont(QPainter *painter);
    void appendEntryText(const QString &sql, int entryId, const char *function, int line, CWlTextColumn &cells);
    bool printFlag(const QString &sql, int entryId, const char *function, int line);
};
