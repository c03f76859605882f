#pragma once

#include "diary/printing/cwlprintout.h"
#include "diary/printing/cwltableprintout.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The project's two address lists as one address block per entry: the persons involved first, then the trades
// and companies, each list in the order its table view was last sorted by. A block is a shaded heading with type,
// company and name, a rule under it and the address and contact lines below; every text wraps in its column, a
// page takes as many whole blocks as fit, and a block taller than a page goes on over pages.
class CWlPrintFirmList : public CWlPrintout
{
    Q_OBJECT

public:
    explicit CWlPrintFirmList(QObject *parent);
    ~CWlPrintFirmList() override;

    void print(bool pdf, const QString &fileName);
    // PDF goes through the folder remembered for the company list.
    bool begin(int mode, const QString &fileName, bool askFileName);
    // False after an SQL error, which a box has shown.
    bool read_data();

protected:
    // The cells of a row, as read from table company.
    enum Cell { Type, Firstname, Lastname, Company, Street, Plz, City, Telephone, Telefax, Mobile, Email, CellCount };

    // One block in the lines its texts wrap into: the heading's three columns, and the address and contact
    // columns under the rule.
    struct Block {
        QVector<QStringList> heading;
        QVector<QStringList> details;
        int headingLines() const;
        int detailLines() const;
    };

    Block measureBlock(QPainter *painter, const TableRow &row);
    // Lays the blocks out on pages, drawing them where draw is set; the page count. A block that fits on a page
    // stays whole on one; a taller one starts where its heading and first line fit and goes on, line by line, on
    // the next pages.
    int layOut(QPainter *painter, const QVector<Block> &blocks, bool draw);
    // "Telefon:", "Telefax:", "Handy:" and "E-mail:" with the row's values.
    static QStringList contactLines(const TableRow &row);
    bool readCategory(int category, const QString &field, int order);

    QFont boldFont;
    QFont plainFont;
    int firstColumnWidth = 0;
    int secondColumnWidth = 0;
    int thirdColumnWidth = 0;
    // Room between the heading and the lines under it, the rule lying in its middle; an empty line ends a block.
    int ruleGap = 0;
    int blankLine = 0;
    int headingLine = 0;
    QList<TableRow> rows;
};
