#include "diary/printing/cwlprintfirmlist.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// first, a blank only when first is not empty, then second.
QString joinedWithBlank(const QString &first, const QString &second)
{
    return first.isEmpty() ? second : first + QLatin1Char(' ') + second;
}

} // namespace

CWlPrintFirmList::CWlPrintFirmList(QObject *parent)
    : CWlPrintout(parent, tr("Firmenliste"))
    , plainFont(normalFont)
{
    boldFont = plainFont;
    boldFont.setBold(true);
}

CWlPrintFirmList::~CWlPrintFirmList() = default;

bool CWlPrintFirmList::begin(int mode, const QString &fileName, bool askFileName)
{
    return beginWithPdfKind(mode, fileName, askFileName, 1);
}

void CWlPrintFirmList::print(bool pdf, const QString &fileName)
{
    if (!begin(pdf ? PdfOutput : PrinterOutput, fileName, true))
        return;
    if (!read_data())
        return;
    QPainter painter;
    if (!beginPainting(painter))
        return;

    const int width = contentWidth;
    firstColumnWidth = int(width * 0.2);
    secondColumnWidth = int(width * 0.4) - printoutColumnSpacing;
    thirdColumnWidth = width - firstColumnWidth - printoutColumnSpacing - secondColumnWidth - printoutColumnSpacing;
    ruleGap = QFontMetrics(boldFont, painter.device()).descent();
    painter.setFont(plainFont);
    blankLine = singleLineTextRect(&painter, QStringLiteral("Xy")).height();

    QVector<Block> blocks;
    for (int row = 0; row < rows.size() && nextStep(); ++row)
        blocks << measureBlock(&painter, rows.at(row));
    const QVector<int> starts = pageStarts(blocks);
    pageCount = starts.size();
    currentPage = 0;
    for (int page = 0; page < starts.size() && nextStep(); ++page) {
        ++currentPage;
        printHeader(&painter);
        const int end = page + 1 < starts.size() ? starts.at(page + 1) : rows.size();
        int y = bodyTop;
        for (int row = starts.at(page); row < end; ++row) {
            printBlock(&painter, rows.at(row), blocks.at(row), y);
            y += blocks.at(row).heading + ruleGap + blocks.at(row).details + blankLine;
        }
        printFooter(&painter);
        if (end < rows.size())
            newPage();
    }
    painter.end();
    finish();
}

bool CWlPrintFirmList::read_data()
{
    return readCategory(1, companySortField1, companySortOrder1)
           && readCategory(2, companySortField2, companySortOrder2);
}

bool CWlPrintFirmList::readCategory(int category, const QString &field, int order)
{
    static const char *const columns[CellCount] = {"type",   "firstname", "lastname", "company",
                                                   "street", "plz",       "city",     "telephone",
                                                   "telefax", "mobile",   "email"};
    const QString suffix = order == Qt::DescendingOrder ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral("SELECT * FROM company WHERE category==%1 ORDER BY ").arg(category) + field
                  + suffix);
    if (query.exec()) {
        const QSqlRecord record = query.record();
        int position[CellCount];
        for (int cell = 0; cell < CellCount; ++cell)
            position[cell] = record.indexOf(QLatin1String(columns[cell]));
        while (query.next()) {
            TableRow row(CellCount);
            for (int cell = 0; cell < CellCount; ++cell)
                row[cell] = query.value(position[cell]).toString().simplified();
            rows << row;
        }
    }
    showSqlError(query.lastError(), QStringLiteral("CWlPrintFirmList"), QStringLiteral("read_data"), __LINE__);
    return query.lastError().type() == QSqlError::NoError;
}

CWlPrintFirmList::Block CWlPrintFirmList::measureBlock(QPainter *painter, const TableRow &row)
{
    Block block;
    painter->setFont(boldFont);
    block.heading = std::max({wrappedTextHeight(painter, row.at(Type), firstColumnWidth),
                              wrappedTextHeight(painter, row.at(Company), secondColumnWidth),
                              wrappedTextHeight(painter, joinedWithBlank(row.at(Firstname), row.at(Lastname)),
                                                thirdColumnWidth)});
    painter->setFont(plainFont);
    const int address = wrappedTextHeight(painter, row.at(Street), secondColumnWidth)
                        + wrappedTextHeight(painter, joinedWithBlank(row.at(Plz), row.at(City)), secondColumnWidth);
    int contact = 0;
    for (const QString &line : contactLines(row))
        contact += wrappedTextHeight(painter, line, thirdColumnWidth);
    block.details = qMax(address, contact);
    return block;
}

QVector<int> CWlPrintFirmList::pageStarts(const QVector<Block> &blocks) const
{
    QVector<int> starts;
    int used = 0;
    for (int row = 0; row < blocks.size(); ++row) {
        const int text = blocks.at(row).heading + ruleGap + blocks.at(row).details;
        // A page still empty takes a block taller than its body, so every page moves on.
        if (starts.isEmpty() || (used > 0 && used + text > bodyHeight)) {
            starts << row;
            used = 0;
        }
        used += text + blankLine;
    }
    return starts;
}

QStringList CWlPrintFirmList::contactLines(const TableRow &row)
{
    // The labels stand also before an empty value.
    return {tr("Telefon:") + QLatin1Char(' ') + row.at(Telephone), tr("Telefax:") + QLatin1Char(' ') + row.at(Telefax),
            tr("Handy:") + QLatin1Char(' ') + row.at(Mobile), tr("E-mail:") + QLatin1Char(' ') + row.at(Email)};
}

void CWlPrintFirmList::printBlock(QPainter *painter, const TableRow &row, const Block &block, int y)
{
    const int x1 = marginLeft;
    const int x2 = x1 + firstColumnWidth + printoutColumnSpacing;
    const int x3 = x2 + secondColumnWidth + printoutColumnSpacing;

    painter->setFont(boldFont);
    clipToPage(painter);
    painter->fillRect(QRect(x1, y, contentWidth, block.heading), printoutShadeColor);
    drawWrappedText(painter, x1, y, firstColumnWidth, row.at(Type));
    drawWrappedText(painter, x2, y, secondColumnWidth, row.at(Company));
    drawWrappedText(painter, x3, y, thirdColumnWidth, joinedWithBlank(row.at(Firstname), row.at(Lastname)));
    const int ruleY = y + block.heading + ruleGap / 2;
    clipToPage(painter);
    painter->drawLine(x1, ruleY, x1 + contentWidth, ruleY);

    painter->setFont(plainFont);
    const int top = y + block.heading + ruleGap;
    const int addressY = top + drawWrappedText(painter, x2, top, secondColumnWidth, row.at(Street));
    drawWrappedText(painter, x2, addressY, secondColumnWidth, joinedWithBlank(row.at(Plz), row.at(City)));
    int contactY = top;
    for (const QString &line : contactLines(row))
        contactY += drawWrappedText(painter, x3, contactY, thirdColumnWidth, line);
}
