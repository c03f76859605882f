#pragma once

#include "diary/printing/cwlprintout.h"

#include <QBitArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>

class QSqlQuery;
class QSqlRecord;

// One row of a table printout: the first two to four cells are printed, further cells hold sort keys.
using TableRow = QVector<QString>;

// The base of the list printouts: prints rows of cell texts as a table of two to four columns, each page framed
// by the printout's header and footer. Column widths follow the widest word of each column and the caller's
// shares; the font shrinks when the words do not fit, and a word too wide for that breaks inside its column;
// rows split across pages between their lines.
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

    // What the user chose for a list: selection bit 0 only the report entryId, bit 1 also the rows without
    // company, bit 2 only the companies of companyIds; the date range applies to the report's date.
    struct ListChoice {
        QBitArray selection;
        bool useDateRange = false;
        QDate fromDate;
        QDate toDate;
        QList<int> companyIds;
    };

    // The current result of a list statement, read by column name; company holds the trimmed company columns
    // of the statement with company and is empty for the others.
    struct ListResult {
        const QSqlQuery &query;
        const QSqlRecord &record;
        QMap<QString, QString> company;

        QVariant value(const QString &column) const;
        QString text(const QString &column) const;
        QString dateText(const QString &column) const;
        bool withCompany() const { return !company.isEmpty(); }
    };

    // One statement of a list, the clause that limits it to the report entryId and the row it makes of a result.
    struct ListStatement {
        QString text;
        QString reportClause;
        std::function<TableRow(const ListResult &)> row;
    };

    // Appends the rows of the first statement, the rows with company (restricted to the chosen companies through
    // the company clause of companyTable), and with selection bit 1 those of the others. An SQL error is shown with
    // className and ends the reading: false. With checkLastError the query's last error decides the result once
    // more after the last statement.
    bool readListRows(const QString &companyTable, const QVector<ListStatement> &statements, const ListChoice &choice,
                      const QString &className, bool checkLastError);

    using Label = std::function<QString(const QString &)>;
    // The rows of one type of entry_progress: those with a company, then, with selection bit 1, the report's
    // free-text defects when withFreeText is set and the rows without a company. Cells as the defect list's.
    bool readProgressRows(int type, bool withFreeText, const ListChoice &choice, const QString &className,
                          const Label &recordedOnText, const Label &dueByText);
    // The tasks of one type of entry_task: description, company (format 2), recorded on, report date.
    bool readTaskRows(int type, const ListChoice &choice, const QString &className, const Label &recordedOnText);

    // Appends part to text, after separator unless text is still empty.
    static void appendPart(QString &text, const QString &separator, const QString &part);

    int entryId = 0;
    std::array<int, 4> columnWidth{};
    int lineSpacing = 0;
    int cellCount = 0;
    QList<TableRow> rows;

private:
    void printColumns(bool pdf, const QString &fileName, const QVector<double> &shares);
    // Shrinks the font while that keeps the widest words whole and allocates the columns; where not even the
    // smallest font does, the table keeps its font and its cells' words wider than their columns break inside.
    void layOutColumns(QPainter *painter, const QVector<double> &shares);
    // A printed cell's lines for splitting: its "\n" lines, and a line taller than a page at its wrapped lines.
    QStringList cellLines(QPainter *painter, const QString &text, int width) const;
    int wrappedHeight(QPainter *painter, const QString &text, int width) const;
    // Runs one statement with its optional clauses in the order date range, report, companies and shows an SQL
    // error with className; false on error.
    bool execListStatement(QSqlQuery &query, QString statement, const QString &reportClause,
                           const QString &companyClause, const ListChoice &choice, const QString &className);
};
