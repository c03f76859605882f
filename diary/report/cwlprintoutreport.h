#pragma once

#include "diary/document/longtext.h"
#include "diary/printing/cwlprintout.h"
#include "diary/report/cwlphotoident.h"
#include "diary/report/cwltextitem.h"
#include "diary/report/cwltextmeasures.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class QPainter;
class QSqlError;
class QSqlRecord;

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

    // The column of the section headings: a fifth of the content, or the widest word of a heading where that is
    // wider, so that no heading runs into the section beside it, but at most half the content.
    int titleColumnWidth(QPainter *painter) const;
    // Blocks of items in one column, top left at 0, 0. blockRect is as wide as the widest word even where that is
    // wider than width; blockRectByLines and printBlock break such a word inside where the flags wrap words, so that
    // it stays in the column.
    QRect blockRect(QPainter *painter, const QFont &font, int width, const CWlTextCell &block);
    QRect blockRectByLines(QPainter *painter, const QFont &font, int width, const CWlTextCell &block, int flags);
    // Prints the block's paragraphs from origin down, breaking the page before a paragraph that does not fit and
    // after breakLine lines (-1: never); the y below the last paragraph.
    int printBlock(QPainter *painter, const QFont &font, const QPoint &origin, int width, const CWlTextCell &block,
                   int breakLine, int flags);
    // The y of the first body line of the current page, where every page break leaves m_y.
    int firstBodyLine() const;
    // A paragraph that starts on the first body line is placed even when it runs past the body.
    bool paragraphOverflows(int y, int height) const;

    // One cell of a table row: where it prints, how it wraps and what it holds.
    struct SideCell {
        int x;
        int width;
        int flags;
        CWlTextCell cell;
    };
    // Prints the cells of one row side by side from top down, as printBlock prints each: a row taller than the
    // room left goes on on the next page with every cell at once, line beside line, so that no cell runs on
    // pages ahead of the others. Each cell's end on the last page; a cell done on an earlier page ends at that
    // page's first body line.
    QVector<int> printCellsTogether(QPainter *painter, const QFont &font, const QVector<SideCell> &cells, int top);
    // The room a table row needs to start on a page, and so the room its heading needs for it: the row, or its
    // first line where the row is taller than a page's body and goes on over the next pages.
    int roomToStart(int rowHeight) const;

    // Section tables: the title in the title column, one to four content columns beside it.
    int printOneColumnSection(QPainter *painter, const CWlTextCell &title, const CWlTextColumn &column);
    // Width mode 1 fits the left column to its cells, 2 the right one, any other halves the width.
    int printTwoColumnSection(QPainter *painter, const CWlTextCell &title, const CWlTextColumn &left,
                              const CWlTextColumn &right, int mode);
    // Each column takes its ratio of the width whatever the others hold; a word wider than its column breaks
    // inside it. 0 printed, -1 nothing to print.
    int printThreeColumnSection(QPainter *painter, const CWlTextCell &title, const CWlTextColumn &c1,
                                const CWlTextColumn &c2, const CWlTextColumn &c3, double r1, double r2, double r3);
    // Tables whose rows stay whole on one page. In the four columns of a staffing table the person types wrap; the
    // counts and hours beside them keep to their lines.
    bool printFourColumnSection(QPainter *painter, const CWlTextCell &title, const CWlTextColumn &c1,
                                const CWlTextColumn &c2, const CWlTextColumn &c3, const CWlTextColumn &c4);
    // The person types of a staffing table in their lines at typeWidth, a paragraph a line, as the company list
    // breaks them; each count and hours item beside a type given as many lines.
    void lineUpStaffing(QPainter *painter, int typeWidth, CWlTextColumn &counts, CWlTextColumn &types,
                        CWlTextColumn &hours);
    bool printThreeColumnRows(QPainter *painter, const CWlTextCell &title, const CWlTextColumn &c1,
                              const CWlTextColumn &c2, const CWlTextColumn &c3);

private:
    friend class TestCWlPrintoutReportRows;

    // A cell of a row with its column's x and width.
    struct RowCell {
        int x;
        int width;
        CWlTextCell cell;
    };
    using RowCells = QVector<RowCell>;
    // A column of a table with whole rows: where it stands and how its cells are measured and drawn.
    struct KeptColumn {
        int x;
        int width;
        int measureFlags;
        int drawFlags;
        CWlTextColumn cells;
    };
    // What a measured row left per column.
    struct ColumnRecord;
    // The fields a page break touches, kept while a row is measured.
    struct PageState {
        int y;
        int pageNumber;
        bool pageBreakInSection;
        bool drawing;
        int headHeight;
        int photoHeadHeight;
        bool groupPrinted;
        int columnLineTop;
        int columnLineBottom;
    };

    bool firstLineOverflows2(QPainter *painter, const QFont &font, const RowCells &row);
    bool firstLineOverflows3(QPainter *painter, const QFont &font, const RowCells &row);
    bool rowStartOverflows(QPainter *painter, const QFont &font, const QPoint &origin, int width,
                           const CWlTextCell &cell);
    bool rowStartOverflows2(QPainter *painter, const QFont &font, const RowCells &row);
    bool rowStartOverflows3(QPainter *painter, const QFont &font, const RowCells &row);
    // Widow control: the line count after which the row breaks, -1 for none; 0 from the multi-column ones
    // means the row starts on a new page.
    int rowBreakLine(QPainter *painter, const QFont &font, const QPoint &origin, int width, const CWlTextCell &cell);
    int rowBreakLine2(QPainter *painter, const QFont &font, const RowCells &row);
    int rowBreakLine3(QPainter *painter, const QFont &font, const RowCells &row);
    // The cells side by side from m_y; the y below the row.
    int printRow2(QPainter *painter, const QFont &font, const RowCells &row, int breakLine);
    int printRow3(QPainter *painter, const QFont &font, const RowCells &row, int breakLine);

    bool firstLinesOverflow(QPainter *painter, const QFont &font, const RowCells &row);
    bool rowStartOverflowsSideBySide(QPainter *painter, const QFont &font, const RowCells &row);
    // An empty paragraph is a line of its own, or measured like any text (0 high).
    int layOutRow(QPainter *painter, const QFont &font, const RowCells &row, int breakLine, bool emptyParagraphIsLine,
                  QVector<ColumnRecord> *records);
    QVector<ColumnRecord> measureRow(QPainter *painter, const QFont &font, const RowCells &row,
                                     bool emptyParagraphIsLine);
    int sideBySideBreakLine(QPainter *painter, const QFont &font, const RowCells &row, bool emptyParagraphIsLine);
    PageState pageState() const;
    void setPageState(const PageState &state);

    int sectionLeft() const;
    int sectionWidth() const;
    static bool columnEmpty(const CWlTextColumn &column);
    static int rowCount(const QVector<const CWlTextColumn *> &columns);
    int widestCell(QPainter *painter, const CWlTextColumn &column, int width);
    int sectionTitleHeight(QPainter *painter, const CWlTextCell &title);
    // Prints the title beside m_y, which stays; the minimum end of the section.
    int printSectionTitle(QPainter *painter, const CWlTextCell &title, int titleHeight);
    void applyMinimumEnd(int minimumEnd);
    void printSideBySideSection(QPainter *painter, const CWlTextCell &title,
                                const QVector<const CWlTextColumn *> &columns, const QVector<int> &widths);
    bool printKeptRows(QPainter *painter, const CWlTextCell &title, const QVector<KeptColumn> &columns,
                       const QVector<int> &separatorXs, bool sumRules);
    void drawSumRules(QPainter *painter, const QVector<KeptColumn> &columns, const QVector<CWlTextCell> &cells,
                      const QVector<int> &ends, int rowTop, int lineHeight);
    // Separators at x - m_halfXyWidth from m_columnLineTop to bottom, in the drawing pass.
    void drawSeparators(QPainter *painter, const QVector<int> &xs, int bottom);
    // m_y and the separators' bottom at the row's end, the rule below it unless it is the last, the row gap.
    void endSectionRow(QPainter *painter, int rowEnd, bool lastRow);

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
    // Emptied when a job's layout is prepared.
    CWlTextMeasures m_measures;
    // A time-recording line of a workforce row, its values as stored.
    struct TimeLine {
        QVariant persons;
        QVariant personType;
        QVariant hours;
    };
    // The time-recording lines of every workforce row of the file by the row's id, in their id order: read once
    // per job, as the file has no index by workforce row and a join would read them all for each report.
    // Emptied with the measures.
    QHash<int, QVector<TimeLine>> m_timeLines;
    bool m_timeLinesRead = false;
    // The company-linked statements by their text, run for every report in both passes; emptied with the
    // measures.
    QHash<QString, QSqlQuery> m_preparedQueries;

private:
    void printForViewer();
    // Opens the painter on the output; false, with the warning shown for a PDF, when it does not open.
    bool openPainter(QPainter &painter);
    void warnNotWritten(const QString &path);
    // A page break inside a block: the painter's font stays; the new page's first body line.
    int breakPageKeepingFont(QPainter *painter);
    // The paragraphs of a text as a column of width places them, in the painter's font: its lines, with word wrap
    // in flags each holding a word wider than width broken inside that word, as the company list breaks them, and
    // each taller than a page's body in its lines, so that it goes on on the next page.
    QStringList placedParagraphs(QPainter *painter, const QString &text, int width, int flags);
    void appendEntryText(const QString &sql, int entryId, const char *function, int line, CWlTextColumn &cells);
    // Reads m_timeLines on query unless it was read in this job; false with the query's error when it fails.
    bool readTimeLines(QSqlQuery &query);
    bool printFlag(const QString &sql, int entryId, const char *function, int line);

    // Company-linked sections and the workforce: rows naming an existing company and rows naming none stand
    // merged in ascending id; each getter appends one cell per row to every column list it is given.
public:
    void get_advantage(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions, CWlTextColumn &dates);
    void get_invalidities(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions, CWlTextColumn &dates);
    void get_defects(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions, CWlTextColumn &dates);
    void get_acceptance(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions);
    void get_concerns(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions);
    // Type 1 directives, 2 additional services.
    void get_tasks(int entryId, int type, CWlTextColumn &companies, CWlTextColumn &descriptions);
    void get_attendee(int entryId, CWlTextColumn &companies, CWlTextColumn &comments);
    void get_telephone_notice(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions,
                              CWlTextColumn &times);
    void get_measures(int entryId, CWlTextColumn &measures, CWlTextColumn &times);
    void get_materials(int entryId, CWlTextColumn &materials);
    // One cell, text 31 when specimens were made and empty otherwise; none for a report that does not exist.
    void get_sample(int entryId, CWlTextColumn &samples);
    void get_documents(int entryId, CWlTextColumn &plans, CWlTextColumn &dates, CWlTextColumn &handovers);
    // A table row per workforce row, a line per time-recording row and a sum line; the total persons, and the
    // total man-hours in totalHours.
    int get_workforce(int entryId, CWlTextColumn &companies, CWlTextColumn &counts, CWlTextColumn &types,
                      CWlTextColumn &hours, double &totalHours);

    // The eleven fields of a company row by name, trimmed; NULL reads as empty.
    using CompanyRecord = QMap<QString, QString>;
    // The statement for rows with an existing company, the one for the others, and the columns both select
    // besides id. The second names the report by unlinkedEntryParameter.
    struct CompanyLinkedSql {
        QString joined;
        QString unlinked;
        QString unlinkedEntryParameter;
        QStringList columns;
    };
    // One result row: the selected columns in their order, and its company unless it has none.
    struct LinkedRow {
        QVariantList values;
        const CompanyRecord *company = nullptr;
        QString text(int column) const { return LongText::printed(values.at(column).toString()).trimmed(); }
    };
    // The cells of a row, one per column list in their order.
    using LinkedCells = std::function<QList<CWlTextCell>(const LinkedRow &row)>;

protected:
    // Printout text id with value for %1.
    static QString printText(int id, const QString &value);

    // "company.type, ..., company.email" for a select list.
    static QString companySelectList();
    // The positions of the eleven fields in a result, looked up once per statement.
    static QVector<int> companyFieldPositions(const QSqlRecord &record);
    static CompanyRecord companyRecord(const QSqlQuery &query, const QVector<int> &positions);
    // Statements over table; condition, written with the table's name, restricts both.
    static CompanyLinkedSql companyLinkedSql(const QString &table, const QStringList &columns,
                                             const QString &condition = QString(),
                                             const QString &unlinkedEntryParameter = QStringLiteral(":entry_id"));
    // Runs both statements on one query with the report id and the other values bound, reports each one's
    // error, and appends the cells in ascending id.
    void readCompanyLinkedRows(const CompanyLinkedSql &sql, int entryId, const QVariantMap &otherValues,
                               const char *joinedFunction, const char *unlinkedFunction,
                               const LinkedCells &makeCells, const QList<CWlTextColumn *> &lists);

private:
    // The statement prepared at its first run in the job, or null with the error.
    QSqlQuery *preparedQuery(const QString &sql, QSqlError &error);
    void readProgressRows(const CompanyLinkedSql &sql, int entryId, QString (*dateLabel)(const QString &),
                          const char *joinedFunction, const char *unlinkedFunction,
                          const QList<CWlTextColumn *> &lists);

    // List printouts over many reports: one job measured once and laid out twice, with a titled page frame.
protected:
    // Begins the output (printer or PDF, asking), opens the painter with the report measures and no title column,
    // runs measure once and pass twice, counting the pages in between, and ends the last page with its footer; 0
    // when the output did not begin.
    int printListJob(bool pdf, const QString &fileName, const std::function<void(QPainter *)> &measure,
                     const std::function<void(QPainter *)> &pass);
    // The page frame whose body starts with the printout title.
    void titledFirstPage(QPainter *painter);
    void titledNextPage(QPainter *painter);
    void titledPageHead(QPainter *painter, int y);
    // How printBlock and the shared tables break a page; the daily report's nextPage while none is set.
    void setPageBreak(const std::function<void(QPainter *)> &pageBreak);
    void breakPage(QPainter *painter);
    // The widest block of the cells at cap, at most cap.
    int columnWidth(QPainter *painter, const CWlTextColumn &cells, int cap);
    // A company table without lines: names, periods and times, right-aligned but the names. Every text wraps in
    // its column as the company list's do, a row is as high as its longest cell and starts a page when it does not
    // fit on the one begun; a row taller than a page goes on over pages, line beside line.
    void printCompanyTable(QPainter *painter, const CWlTextColumn &companies, const CWlTextColumn &periods,
                           const CWlTextColumn &times);
    // The widest line of the cells wrapped at cap, at most cap; the height of a cell's lines at width, and the cell
    // with each item's text in those lines, a paragraph each.
    int wrappedColumnWidth(QPainter *painter, const CWlTextColumn &cells, int cap);
    int wrappedCellHeight(QPainter *painter, const CWlTextCell &cell, int width);
    CWlTextCell cellInWrappedLines(QPainter *painter, const CWlTextCell &cell, int width);
    // "am" one day, or "vom" first "bis" last day.
    static QString periodText(const QDate &first, const QDate &last);
    // prefix + "table.company_id IN (3,17)"; empty without ids.
    static QString companyFilter(const QString &prefix, const QString &table, const QList<int> &companyIds);
    // The reports a list covers: the current one by currentCondition, or a date range (exchanged when reversed),
    // or all (empty condition); the values to bind.
    struct ReportRange {
        QString condition;
        QVariantMap values;
    };
    static ReportRange reportRange(bool currentOnly, const QString &currentCondition, const QString &currentParameter,
                                   int entryId, bool dateRange, QDate from, QDate to);
    // Prepares sql on query, binds the values and runs it.
    static bool execBound(QSqlQuery &query, const QString &sql, const QVariantMap &values);
    // The workforce rows of a report with their time-recording lines and company, extra columns added.
    static QString workforceSelect(const QString &extraColumns);

private:
    // A text of the report head in its lines at the content width, each line's box below the one before, and the
    // place of its top left corner.
    struct HeadText {
        QStringList lines;
        QVector<QRect> lineRects;
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
        void moveTo(int left, int top)
        {
            x = left;
            y = top;
        }
        int bottom() const { return y + height; }
    };
    HeadText headText(QPainter *painter, const QString &text);
    // Each line of the text at its place, aligned left or right in the text's width.
    static void drawHeadText(QPainter *painter, const HeadText &head, Qt::Alignment align);
    // Starts the first or the next page, its body below the head drawn by head.
    void startPage(QPainter *painter, bool first, void (CWlPrintoutReport::*head)(QPainter *, int));

    std::function<void(QPainter *)> m_pageBreak;
    // The equipment section and the photo pages of a report.
public:
    void get_equipment(int entryId, CWlTextColumn &column1, CWlTextColumn &column2, CWlTextColumn &column3,
                       int &operatingSum, int &downtimeSum);
    // "h:mm Stunden" of a number of minutes, "-h:mm Stunden" when negative.
    static QString durationText(int minutes);

    // Photo type (1 progress, 2 defects, 3 obstructions) to its photos in pos order; types without photos absent.
    using PhotoMap = QMap<int, QList<CWlPhotoIdent>>;
    // One photo page: its arrangement code and its photos in page order.
    struct PhotoPage {
        int code = 0;
        QList<CWlPhotoIdent> photos;
    };
    void get_photo_idents(int entryId, PhotoMap &photos);
    // At most four photos a page, packed by their shapes in the order given.
    static QList<PhotoPage> packPhotoPages(const QList<CWlPhotoIdent> &photos);
    // Codes below 10.
    void drawLandscapeFirstPhotoPage(QPainter *painter, int code, const QList<CWlPhotoIdent> &page);
    // Codes from 10 on.
    void drawPortraitFirstPhotoPage(QPainter *painter, int code, const QList<CWlPhotoIdent> &page);
    // Decodes the picture into image for printing it at the size that fits it into w x h with its proportions
    // kept, which printedSize receives: a larger picture straight to that size, a smaller one at its own. The
    // memory of image is used again when it has that size. False, with a null image and a printed size of
    // 0 x 0, when the picture does not decode.
    static bool decodePhoto(const QByteArray &picture, int w, int h, QImage &image, QSize &printedSize);
    // The photo's picture decoded and the items of its caption; false, and both left as they are, when the
    // photo cannot be read or its picture does not decode.
    bool get_photo(int photoId, QImage &image, CWlTextCell &items);
    // The photo's picture as stored and the items of its caption; false when the photo cannot be read.
    bool readPhoto(int photoId, QByteArray &picture, CWlTextCell &items);
    static QString joinCaptionItems(const CWlTextCell &items);
    void drawPhotoCaption(QPainter *painter, const QRect &box, const QString &text);
    QStringList wrapCaptionParagraph(QPainter *painter, int width, const QString &paragraph);
    // The lines a caption is drawn in at width, paragraph by paragraph.
    QStringList captionLines(QPainter *painter, int width, const QString &caption);
    // The room of a caption's line drawn at the top of box.
    static QRect captionLineRect(QPainter *painter, const QRect &box, const QString &line, int top);

private:
    // What the pages of a report show of the file: read by the measuring pass of printEntry and drawn by the
    // drawing pass of the same report, so that each report is read once per job.
    struct SectionContent {
        bool shown = false;
        QList<CWlTextColumn> columns;
        QStringList additions;
    };
    struct EntryContent {
        int entryId = -1;
        QString number;
        QString inspection;
        PhotoMap photos;
        QVector<SectionContent> sections;
    };
    void readEntryContent();
    // The sections in their groups with the rule lines between the groups.
    void printSections(QPainter *painter);
    void printPhotoPages(QPainter *painter, const PhotoMap &photos);
    // The report of m_content while a report is printed; entryId -1 otherwise.
    EntryContent m_content;
    // Reads one photo of a page and makes its caption text; the size of a photo that did not load is 0 x 0.
    struct LoadedPhoto;
    struct PhotoArea;
    // Sets the caption font.
    PhotoArea photoArea(QPainter *painter) const;
    QVector<LoadedPhoto> loadPhotos(const QList<CWlPhotoIdent> &page);
    // Keeps the pictures for the next photo page.
    void drawPhotos(QPainter *painter, QVector<LoadedPhoto> &photos);
    // The pictures of the last photo page, whose memory the next one decodes into.
    QVector<QImage> m_photoImages;
    // The caption's size drawn at width, its lines wrapped as drawPhotoCaption wraps them, cut to maxHeight.
    QSize captionSize(QPainter *painter, const QString &caption, int width, int maxHeight);
};
