#pragma once

#include "diary/printing/cwlprintout.h"

#include <QBitArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

class QSqlQuery;

// One row of a table printout: the first two to four cells are printed, further cells hold sort keys.
using TableRow = QVector<QString>;

// The base of the list printouts: prints rows of cell texts as a table of two to four columns, each page framed
// by the printout's header and footer. Column widths follow the widest word of each column and the caller's
// shares; the font shrinks when the words do not fit; rows split across pages between their lines.
class CWlTablePrintout : public CWlPrintout
{
    Q_OBJECT

public:
    CWlTablePrintout(QObject *parent, int entryId, const QString &title);
    ~CWlTablePrintout() override;

    // PDF goes through the folder remembered for the table lists.
    bool begin(int mode, const QString &fileName, bool askFileName);
    void printTable(bool pdf, const QString &fileName, double share1, double share2, double share3, double share4);
    void printTable(bool pdf, const QString &fileName, double share1, double share2, double share3);
    // Orders the rows: bit 0 set by date, else by company; bit 1 set ascending, else descending.
    void sortRows(const QBitArray &order);

    // " AND <table>.company_id IN (1,2)", empty for no ids.
    static QString companyFilter(const QString &table, const QList<int> &companyIds);
    // An ISO time as "hh:mm"; empty for 00:00 and for no time.
    static QString formatTime(const QString &text);
    // The date text of the cells and sort keys: the default locale's short form.
    static QString dateText(const QDate &date);
    static QDate dateFromText(const QString &text);

    // Widths for the columns from the available width, their minimum widths and shares; empty when the minimum
    // widths do not fit. The widths need not add up to the available width.
    static QVector<int> allocateColumns2(int available, const QVector<int> &minimum, const QVector<double> &shares);
    static QVector<int> allocateColumns3(int available, const QVector<int> &minimum, const QVector<double> &shares);
    static QVector<int> allocateColumns4(int available, const QVector<int> &minimum, const QVector<double> &shares);

    // The cells holding the sort keys, shared by all table printouts; set by the last constructed list.
    static int dateCell;
    static int companyCell;

protected:
    // Cursors of a print pass: the next row and, for a row split across pages, each cell's next line.
    struct Cursor {
        int row = 0;
        std::array<int, 4> line{};
    };

    int minColumnWidth(QPainter *painter, int column);
    int rowHeight(QPainter *painter, int row);
    // Fills one page from the cursor on, drawing only when draw is set; true while rows remain.
    bool printRows(QPainter *painter, int n, Cursor &cursor, bool draw);

    // Runs one statement of a list with its optional clauses in the order date range, report, companies; the
    // company clause only with selection bit 2. Shows an SQL error with className; false on error.
    bool execListStatement(QSqlQuery &query, QString statement, const QString &reportClause,
                           const QString &companyClause, const QBitArray &selection, bool useDateRange,
                           const QDate &fromDate, const QDate &toDate, const QString &className);

    using Label = std::function<QString(const QString &)>;
    // The rows of one type of entry_progress: those with a company, then, with selection bit 1, the report's
    // free-text defects when withFreeText is set and the rows without a company. Cells as the defect list's.
    bool readProgressRows(int type, bool withFreeText, const QBitArray &selection, bool useDateRange,
                          const QDate &fromDate, const QDate &toDate, const QList<int> &companyIds,
                          const QString &className, const Label &recordedOnText, const Label &dueByText);

    int entryId = 0;
    std::array<int, 4> columnWidth{};
    int lineSpacing = 0;
    int cellCount = 0;
    QList<TableRow> rows;

private:
    void printColumns(bool pdf, const QString &fileName, const QVector<double> &shares);
    // Shrinks the font until the widest words fit and allocates the columns; false after the error box.
    bool layOutColumns(QPainter *painter, const QVector<double> &shares);
    // A printed cell's lines for splitting: its "\n" lines, and a line taller than a page at its wrapped lines.
    QStringList cellLines(QPainter *painter, const QString &text, int width) const;
    int wrappedHeight(QPainter *painter, const QString &text, int width) const;
};
