#include "diary/printing/cwlprintfirmlist.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The height of one line of text as the company list measures it: 0 for no text.
int firmListLineHeight(QPainter *painter, const QString &text)
{
    return text.isEmpty() ? 0 : painter->boundingRect(QRect(), 0, text).height();
}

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
    calcBlockHeight(&painter);

    const int width = contentWidth;
    firstColumnWidth = int(width * 0.2);
    secondColumnWidth = int(width * 0.4) - printoutColumnSpacing;
    thirdColumnWidth = width - firstColumnWidth - printoutColumnSpacing - secondColumnWidth - printoutColumnSpacing;

    // A body lower than one block still takes one block per page, so every page moves on.
    const int perPage = qMax(1, bodyHeight / qMax(1, blockHeight));
    pageCount = (rows.size() + perPage - 1) / perPage;
    currentPage = 0;
    for (int first = 0; first < rows.size(); first += perPage) {
        ++currentPage;
        printHeader(&painter);
        printBlocks(&painter, rows.mid(first, perPage));
        printFooter(&painter);
        if (first + perPage < rows.size())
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

void CWlPrintFirmList::calcBlockHeight(QPainter *painter)
{
    painter->save();
    painter->setFont(boldFont);
    blockHeight = singleLineTextRect(painter, QStringLiteral("Xy")).height();
    painter->setFont(plainFont);
    blockHeight += 5 * singleLineTextRect(painter, QStringLiteral("Xy")).height();
    painter->restore();
}

void CWlPrintFirmList::measureRows(QPainter *painter, const QList<TableRow> &pageRows, int &boldHeight,
                                   int &plainHeight)
{
    boldHeight = 0;
    plainHeight = 0;
    painter->setFont(boldFont);
    for (const TableRow &row : pageRows)
        boldHeight = qMax(boldHeight, qMax(firmListLineHeight(painter, row.at(Type)),
                                           firmListLineHeight(painter, row.at(Company))));
    painter->setFont(plainFont);
    for (const TableRow &row : pageRows)
        plainHeight = qMax(plainHeight, qMax(firmListLineHeight(painter, row.at(Street)),
                                             firmListLineHeight(painter, row.at(Plz) + QLatin1Char(' ')
                                                                             + row.at(City))));
}

void CWlPrintFirmList::printBlocks(QPainter *painter, const QList<TableRow> &pageRows)
{
    int hB = 0;
    int hN = 0;
    measureRows(painter, pageRows, hB, hN);
    const int descent = QFontMetrics(boldFont, painter->device()).descent();
    const int x1 = marginLeft;
    const int x2 = x1 + firstColumnWidth + printoutColumnSpacing;
    const int x3 = x1 + firstColumnWidth + secondColumnWidth + 2 * printoutColumnSpacing;
    const int lineEnd = pageSize().width() - marginRight;
    const auto rightColumn = [&](int y, const QString &label, const QString &value) {
        drawSingleLineText(painter, QRect(x3, y, thirdColumnWidth, hB), label + QLatin1Char(' ') + value);
    };

    int y = bodyTop;
    for (const TableRow &row : pageRows) {
        painter->setFont(boldFont);
        clipToPage(painter);
        painter->fillRect(QRect(x1, y, contentWidth, hB), printoutShadeColor);
        drawSingleLineText(painter, QRect(x1, y, firstColumnWidth, hB), row.at(Type));
        drawSingleLineText(painter, QRect(x2, y, secondColumnWidth, hB), row.at(Company));
        drawSingleLineText(painter, QRect(x3, y, thirdColumnWidth, hB),
                           joinedWithBlank(row.at(Firstname), row.at(Lastname)));
        y += hB;
        clipToPage(painter);
        painter->drawLine(x1, y + descent, lineEnd, y + descent);

        painter->setFont(plainFont);
        drawSingleLineText(painter, QRect(x2, y, secondColumnWidth, hN), row.at(Street));
        rightColumn(y, tr("Telefon:"), row.at(Telephone));
        y += hN;
        drawSingleLineText(painter, QRect(x2, y, secondColumnWidth, hN), joinedWithBlank(row.at(Plz), row.at(City)));
        rightColumn(y, tr("Telefax:"), row.at(Telefax));
        y += hN;
        rightColumn(y, tr("Handy:"), row.at(Mobile));
        y += hN;
        rightColumn(y, tr("E-mail:"), row.at(Email));
        y += 2 * hN;
    }
}
