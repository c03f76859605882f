#pragma once

#include "diary/printing/cwlprintout.h"
#include "diary/report/cwltextitem.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class QPainter;
class QSqlQuery;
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
        QString text(int column) const { return values.at(column).toString().trimmed(); }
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
    void readProgressRows(const CompanyLinkedSql &sql, int entryId, QString (*dateLabel)(const QString &),
                          const char *joinedFunction, const char *unlinkedFunction,
                          const QList<CWlTextColumn *> &lists);

    // List printouts over many reports: one job measured once and laid out twice, with a titled page frame.
protected:
    // Begins the output (printer or PDF, asking), opens the painter with the report measures and no title column,
    // runs measure once and pass twice, counting the pages in between; 0 when the output did not begin.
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
    // A company table without lines: names, periods and times, right-aligned but the names.
    void printCompanyTable(QPainter *painter, const CWlTextColumn &companies, const CWlTextColumn &periods,
                           const CWlTextColumn &times);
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
    // Starts the first or the next page, its body below the head drawn by head.
    void startPage(QPainter *painter, bool first, void (CWlPrintoutReport::*head)(QPainter *, int));

    std::function<void(QPainter *)> m_pageBreak;
};
