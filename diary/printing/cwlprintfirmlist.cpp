/*
 * Prints the companies of two categories as blocks, each with a shaded bold heading, a rule and
 * the address beside the contact details. print() reads the rows, wraps them into blocks with the
 * output painter, then runs layOut() twice: once to count the pages and once to draw them. Both
 * passes must take the same steps, or the page count would not match the pages drawn. The column
 * widths and line heights set in print() are shared by measuring and drawing, so they have to be
 * fixed before the first block is measured.
 */
#include "diary/printing/cwlprintfirmlist.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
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
    // Both fonts are copies made at construction; a later change to normalFont does not reach
    // them.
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

    // The third column takes what is left, including what rounding cut off. With a content width
    // of 1000 and a spacing of 10 the columns are 200, 390 and 390 wide, and with the two spacings
    // they fill the 1000 exactly.
    const int width = contentWidth;
    firstColumnWidth = int(width * 0.2);
    secondColumnWidth = int(width * 0.4) - printoutColumnSpacing;
    thirdColumnWidth = width - firstColumnWidth - printoutColumnSpacing - secondColumnWidth - printoutColumnSpacing;
    ruleGap = QFontMetrics(boldFont, painter.device()).descent();
    painter.setFont(plainFont);
    // This height of a plain line is both the step between detail lines and the gap after each
    // company.
    blankLine = singleLineTextRect(&painter, QStringLiteral("Xy")).height();

    // The height is taken from the painter, so the bold font has to be set on it first.
    painter.setFont(boldFont);
    headingLine = wrappedLineHeight(&painter);

    QVector<Block> blocks;
    for (int row = 0; row < rows.size() && nextStep(); ++row)
        blocks << measureBlock(&painter, rows.at(row));
    // The counting pass runs first so that pageCount is known before the first page is drawn.
    pageCount = layOut(&painter, blocks, false);
    layOut(&painter, blocks, true);
    painter.end();
    finish();
}

bool CWlPrintFirmList::read_data()
{
    // A failure in the first category skips the second, and print() then stops before painting.
    return readCategory(1, companySortField1, companySortOrder1)
           && readCategory(2, companySortField2, companySortOrder2);
}

bool CWlPrintFirmList::readCategory(int category, const QString &field, int order)
{
    // A column's place here becomes the index of its text in the row, which measureBlock() and
    // contactLines() read through constants such as Type and Company. The two orders must agree,
    // or texts land in the wrong column.
    static const char *const columns[CellCount] = {"type",   "firstname", "lastname", "company",
                                                   "street", "plz",       "city",     "telephone",
                                                   "telefax", "mobile",   "email"};
    const QString suffix = order == Qt::DescendingOrder ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral("SELECT * FROM company WHERE category==%1 ORDER BY ").arg(category) + field
                  + suffix);
    if (query.exec()) {
        const QSqlRecord record = query.record();
        // The positions are looked up once per query, so the rows are read by number rather than
        // by name.
        int position[CellCount];
        for (int cell = 0; cell < CellCount; ++cell)
            position[cell] = record.indexOf(QLatin1String(columns[cell]));
        while (query.next()) {
            TableRow row(CellCount);
            // simplified() turns line breaks and runs of blanks into single blanks, so that lines
            // break only where wrappedLines() breaks them.
            for (int cell = 0; cell < CellCount; ++cell)
                row[cell] = LongText::printed(query.value(position[cell]).toString()).simplified();
            rows << row;
        }
    }
    showSqlError(query.lastError(), QStringLiteral("CWlPrintFirmList"), QStringLiteral("read_data"), __LINE__);
    // Checked after the loop, so an error while stepping through the rows also gives false, not
    // just a failed exec().
    return query.lastError().type() == QSqlError::NoError;
}

// The tallest cell decides: a company name of three lines beside a type and a person of one line
// each makes three heading lines.
int CWlPrintFirmList::Block::headingLines() const
{
    return std::max({heading.at(0).size(), heading.at(1).size(), heading.at(2).size()});
}

int CWlPrintFirmList::Block::detailLines() const
{
    return std::max(details.at(0).size(), details.at(1).size());
}

CWlPrintFirmList::Block CWlPrintFirmList::measureBlock(QPainter *painter, const TableRow &row)
{
    Block block;
    // Each part is wrapped in the font layOut() draws it with; otherwise the line breaks would not
    // fit the column widths.
    painter->setFont(boldFont);
    block.heading = {wrappedLines(painter, row.at(Type), firstColumnWidth),
                     wrappedLines(painter, row.at(Company), secondColumnWidth),
                     wrappedLines(painter, joinedWithBlank(row.at(Firstname), row.at(Lastname)), thirdColumnWidth)};
    painter->setFont(plainFont);
    QStringList address = wrappedLines(painter, row.at(Street), secondColumnWidth);
    // Wrapped apart from the street, so the postcode and town begin on a line of their own.
    address << wrappedLines(painter, joinedWithBlank(row.at(Plz), row.at(City)), secondColumnWidth);
    QStringList contact;
    for (const QString &line : contactLines(row))
        contact << wrappedLines(painter, line, thirdColumnWidth);
    block.details = {address, contact};
    return block;
}

// Walks through the blocks and returns the number of pages. Without draw it only moves y and
// counts page breaks, so any new step that takes height must run in both passes.
int CWlPrintFirmList::layOut(QPainter *painter, const QVector<Block> &blocks, bool draw)
{
    const int x1 = marginLeft;
    const int x2 = x1 + firstColumnWidth + printoutColumnSpacing;
    const int x3 = x2 + secondColumnWidth + printoutColumnSpacing;
    const int detailLine = blankLine;
    int y = bodyTop;
    currentPage = 1;
    if (draw)
        printHeader(painter);
    // Breaks the page before a part of height unless the page is still empty; the painter's font stays.
    const auto roomFor = [&](int height) {
        // bodyBottom is itself usable, hence the -1: with bodyBottom 999 and y 980 a height of 20
        // still fits and 21 breaks. The test for bodyTop keeps a part that is too tall for any
        // page from leaving an empty page behind.
        if (y == bodyTop || y + height - 1 <= bodyBottom)
            return;
        const QFont font = painter->font();
        if (draw) {
            printFooter(painter);
            newPage();
        }
        ++currentPage;
        if (draw)
            printHeader(painter);
        painter->setFont(font);
        y = bodyTop;
    };
    // A cell with fewer lines than its neighbours simply stays empty on the remaining lines.
    const auto drawLine = [&](int x, int width, const QStringList &lines, int line) {
        if (draw && line < lines.size())
            drawWrappedText(painter, x, y, width, lines.at(line));
    };

    for (int b = 0; b < blocks.size() && (!draw || nextStep()); ++b) {
        const Block &block = blocks.at(b);
        // Two heading lines of 20, a gap of 4 and five detail lines of 15 make 119. A block that
        // fits into one page body is kept together; a taller one asks only for its first heading
        // line, the rule and one detail line, then breaks line by line below.
        const int whole = block.headingLines() * headingLine + ruleGap + block.detailLines() * detailLine;
        roomFor(whole <= bodyHeight ? whole : headingLine + ruleGap + detailLine);

        painter->setFont(boldFont);
        for (int line = 0; line < block.headingLines(); ++line) {
            roomFor(headingLine);
            if (draw) {
                clipToPage(painter);
                // The shade is filled before the texts, which it would otherwise cover.
                painter->fillRect(QRect(x1, y, contentWidth, headingLine), printoutShadeColor);
            }
            drawLine(x1, firstColumnWidth, block.heading.at(0), line);
            drawLine(x2, secondColumnWidth, block.heading.at(1), line);
            drawLine(x3, thirdColumnWidth, block.heading.at(2), line);
            y += headingLine;
        }
        // Asks for the rule and one detail line together, so the rule does not end a page without
        // any details under it.
        roomFor(ruleGap + detailLine);
        if (draw) {
            clipToPage(painter);
            painter->drawLine(x1, y + ruleGap / 2, x1 + contentWidth, y + ruleGap / 2);
        }
        y += ruleGap;

        painter->setFont(plainFont);
        for (int line = 0; line < block.detailLines(); ++line) {
            roomFor(detailLine);
            drawLine(x2, secondColumnWidth, block.details.at(0), line);
            drawLine(x3, thirdColumnWidth, block.details.at(1), line);
            y += detailLine;
        }
        // The gap is added without asking for room. It may carry y past the bottom, where the next
        // block breaks the page, and after the last company it cannot cause an empty page.
        y += blankLine;
    }
    // roomFor prints the footer only for pages it leaves, so the last page gets its footer here.
    if (draw)
        printFooter(painter);
    return currentPage;
}

// Each entry is wrapped separately by measureBlock(), so every number starts on its own line.
QStringList CWlPrintFirmList::contactLines(const TableRow &row)
{
    // The labels stand also before an empty value.
    return {tr("Telefon:") + QLatin1Char(' ') + row.at(Telephone), tr("Telefax:") + QLatin1Char(' ') + row.at(Telefax),
            tr("Handy:") + QLatin1Char(' ') + row.at(Mobile), tr("E-mail:") + QLatin1Char(' ') + row.at(Email)};
}
