// What the list printouts over many reports share: the job, the titled page frame, the report range, the
// company filter and the company table.

#include "diary/report/cwlprintoutreport.h"

#include "diary/printing/cwltexts.h"

#include <QLocale>
#include <QPainter>
#include <QSqlQuery>

#include <algorithm>

int CWlPrintoutReport::printListJob(bool pdf, const QString &fileName,
                                    const std::function<void(QPainter *)> &measure,
                                    const std::function<void(QPainter *)> &pass)
{
    if (!begin(pdf ? PdfOutput : PrinterOutput, fileName, true))
        return 0;
    QPainter painter;
    if (!openPainter(painter)) {
        finish();
        return 0;
    }
    prepareReportLayout(&painter);
    m_titleColumnWidth = 0;
    measure(&painter);
    m_drawing = false;
    pass(&painter);
    pageCount = currentPage;
    currentPage = 0;
    m_drawing = true;
    pass(&painter);
    // The last page's footer: each page before it gets its own at the break that ends it.
    if (currentPage > 0)
        printFooter(&painter);
    painter.end();
    finish();
    return 1;
}

void CWlPrintoutReport::titledFirstPage(QPainter *painter)
{
    startPage(painter, true, &CWlPrintoutReport::titledPageHead);
}

void CWlPrintoutReport::titledNextPage(QPainter *painter)
{
    startPage(painter, false, &CWlPrintoutReport::titledPageHead);
}

void CWlPrintoutReport::titledPageHead(QPainter *painter, int y)
{
    painter->setFont(titleFont);
    QRect rect = singleLineTextRect(painter, title);
    rect.moveTo(marginLeft, y);
    if (m_drawing)
        drawSingleLineText(painter, rect, title);
    m_headHeight = rect.height() + m_halfLineHeight;
}

int CWlPrintoutReport::columnWidth(QPainter *painter, const CWlTextColumn &cells, int cap)
{
    int widest = 0;
    for (const CWlTextCell &cell : cells)
        widest = std::max(widest, blockRect(painter, normalFont, cap, cell).width());
    return std::min(widest, cap);
}

void CWlPrintoutReport::printCompanyTable(QPainter *painter, const CWlTextColumn &companies,
                                          const CWlTextColumn &periods, const CWlTextColumn &times)
{
    const int nameFlags = Qt::AlignLeft | Qt::AlignTop;
    const int figureFlags = Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip;
    const int rows = std::max({companies.size(), periods.size(), times.size()});
    if (rows == 0 || (allTextsEmpty(companies) && allTextsEmpty(periods) && allTextsEmpty(times)))
        return;

    const int w1 = columnWidth(painter, companies, int((contentWidth - 2.0 * m_xyWidth) / 2));
    const int w2 = columnWidth(painter, periods, (contentWidth - w1) / 2);
    const int w3 = columnWidth(painter, times, contentWidth - w1 - w2);
    const int x1 = marginLeft;
    const int x2 = x1 + w1 + m_xyWidth;
    const int x3 = x2 + w2 + m_xyWidth;

    for (int i = 0; i < rows; ++i) {
        const CWlTextCell company = companies.value(i);
        const CWlTextCell period = periods.value(i);
        const CWlTextCell time = times.value(i);
        const int height = std::max({blockRectByLines(painter, normalFont, w1, company, nameFlags).height(),
                                     blockRectByLines(painter, normalFont, w2, period, figureFlags).height(),
                                     blockRectByLines(painter, normalFont, w3, time, figureFlags).height()});
        if (m_y + height - 1 > bodyBottom)
            breakPage(painter);
        const int top = m_y;
        const int bottom = std::max({printBlock(painter, normalFont, QPoint(x1, top), w1, company, -1, nameFlags),
                                     printBlock(painter, normalFont, QPoint(x2, top), w2, period, -1, figureFlags),
                                     printBlock(painter, normalFont, QPoint(x3, top), w3, time, -1, figureFlags)});
        m_y = bottom + m_lineHeight;
    }
}

QString CWlPrintoutReport::periodText(const QDate &first, const QDate &last)
{
    const QLocale locale;
    const QString firstText = locale.toString(first, QLocale::ShortFormat);
    if (first == last)
        return CWlTexts::instance()->text(53).replace(QLatin1String("%2"), firstText);
    return CWlTexts::instance()
        ->text(54)
        .replace(QLatin1String("%2"), firstText)
        .replace(QLatin1String("%3"), locale.toString(last, QLocale::ShortFormat));
}

QString CWlPrintoutReport::companyFilter(const QString &prefix, const QString &table, const QList<int> &companyIds)
{
    QStringList ids;
    for (int id : companyIds)
        ids << QString::number(id);
    if (ids.isEmpty())
        return QString();
    return prefix + table + QStringLiteral(".company_id IN (%1)").arg(ids.join(QLatin1Char(',')));
}

CWlPrintoutReport::ReportRange CWlPrintoutReport::reportRange(bool currentOnly, const QString &currentCondition,
                                                              const QString &currentParameter, int entryId,
                                                              bool dateRange, QDate from, QDate to)
{
    ReportRange range;
    if (currentOnly) {
        range.condition = currentCondition;
        range.values.insert(currentParameter, entryId);
    } else if (dateRange) {
        if (to < from)
            std::swap(from, to);
        range.condition = QStringLiteral("entry.inspection_date BETWEEN :fromDate AND :toDate");
        // A QDate binds as its ISO text, as the column stores it.
        range.values.insert(QStringLiteral(":fromDate"), from);
        range.values.insert(QStringLiteral(":toDate"), to);
    }
    return range;
}

bool CWlPrintoutReport::execBound(QSqlQuery &query, const QString &sql, const QVariantMap &values)
{
    if (!query.prepare(sql))
        return false;
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        query.bindValue(value.key(), value.value());
    return query.exec();
}
