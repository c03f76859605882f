#pragma once

#include "diary/printing/cwlprintout.h"
#include "diary/printing/cwltableprintout.h"

#include <QFont>
#include <QList>
#include <QString>

// The project's two address lists as one address block per entry: the persons involved first, then the trades
// and companies, each list in the order its table view was last sorted by.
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

    // One bold line and five plain lines: the nominal block that decides how many blocks a page takes.
    void calcBlockHeight(QPainter *painter);
    // The bold and the plain line height of the blocks of one page.
    void measureRows(QPainter *painter, const QList<TableRow> &pageRows, int &boldHeight, int &plainHeight);
    void printBlocks(QPainter *painter, const QList<TableRow> &pageRows);
    bool readCategory(int category, const QString &field, int order);

    QFont boldFont;
    QFont plainFont;
    int firstColumnWidth = 0;
    int secondColumnWidth = 0;
    int thirdColumnWidth = 0;
    int blockHeight = 0;
    QList<TableRow> rows;
};
