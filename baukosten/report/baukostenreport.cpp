/*
 * Splits the report into printed pages by measuring first, then prints one of them on demand.
 * Pages tries each sheet through Fits, which runs the same Draw as the real output on a measuring
 * painter, so layout and print follow the same rules. PrintPage works the page list out afresh on
 * each call instead of keeping it. Measuring and printing share the fonts, so BeginPrinting must
 * come before counting as well as printing.
 */
#include "baukosten/report/baukostenreport.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/report/cdib.h"
#include "baukosten/report/detailcostpage.h"
#include "baukosten/report/quickreport.h"
#include "baukosten/report/reportheader.h"
#include "baukosten/report/reportpainter.h"
#include "baukosten/report/tradekeypage.h"
#include "platform/gdi/cdc.h"

#include <algorithm>

namespace {

// Name, place, client and planner.
constexpr int projectTexts = 4;

} // namespace

UINT BaukostenReport::PageCount(CDC *dc, const CRect &drawingRect, bool quickReport, CBaukostenDoc &doc,
                                const QString &installFolder)
{
    return UINT(Pages(dc, drawingRect, quickReport, doc, installFolder).size());
}

void BaukostenReport::PrintPage(CDC *dc, const CRect &drawingRect, UINT page, bool quickReport, CBaukostenDoc &doc,
                                CDib &logo, const QString &installFolder)
{
    const QVector<Page> pages = Pages(dc, drawingRect, quickReport, doc, installFolder);
    // Pages count from 1; a number outside the list prints nothing.
    if (page < 1 || page > UINT(pages.size()))
        return;
    ReportPainter painter(dc, m_fonts, drawingRect);
    Draw(painter, pages.at(int(page) - 1), quickReport, doc, logo, installFolder);
}

QVector<BaukostenReport::Page> BaukostenReport::Pages(CDC *dc, const CRect &drawingRect, bool quickReport,
                                                      CBaukostenDoc &doc, const QString &installFolder)
{
    const int linesOnAPage = ReportHeader::LinesOnAPage(drawingRect);
    QVector<Page> pages;
    for (UINT sheet = 1; sheet <= PageCount(quickReport); ++sheet) {
        const bool tradeKey = sheet == 2;
        const Page whole{tradeKey, linesOnAPage, true};
        // A sheet yields one page or two: a detail report whose texts crowd out both bodies prints
        // four, in the order texts, costs, texts, trade key.
        if (Fits(whole, dc, drawingRect, quickReport, doc, installFolder)) {
            pages << whole;
            continue;
        }
        // Texts that cannot all print whole on a page share it.
        Page texts{tradeKey, linesOnAPage, false};
        // Texts too long even for a page of their own are limited to a quarter of its lines each,
        // 10 of 40; at least one, since 0 would leave them out.
        if (!Fits(texts, dc, drawingRect, quickReport, doc, installFolder))
            texts.textLines = std::max(1, linesOnAPage / projectTexts);
        pages << texts << Page{tradeKey, 0, true};
    }
    return pages;
}

bool BaukostenReport::Fits(const Page &page, CDC *dc, const CRect &drawingRect, bool quickReport,
                           CBaukostenDoc &doc, const QString &installFolder)
{
    ReportPainter probe(dc, m_fonts, drawingRect, ReportPainter::Mode::Measure);
    CDib unread;
    Draw(probe, page, quickReport, doc, unread, installFolder);
    // y grows upwards, so the lowest point measured must not lie under the bottom edge; touching
    // it still fits.
    return probe.Lowest() >= probe.B();
}

void BaukostenReport::Draw(ReportPainter &painter, const Page &page, bool quickReport, CBaukostenDoc &doc,
                           CDib &logo, const QString &installFolder)
{
    ReportHeader::Draw(painter, doc, logo, installFolder,
                       page.tradeKey ? "Baukostenermittlung [Gewerkeschlüssel]: " : "Baukostenermittlung: ",
                       page.textLines);
    if (!page.body)
        return;
    if (quickReport) {
        QuickReport::Draw(painter, doc);
        return;
    }

    painter.UseHeadingFont();
    painter.Left(painter.L() + 100, painter.T() - 450,
                 page.tradeKey ? TradeKeyPage::Heading() : DetailCostPage::Heading());
    painter.UseTextFont();
    // Runs in the measuring passes too, so one printed page checks the document several times.
    doc.CheckPlausibility();
    if (!doc.m_bPlausibel) {
        painter.Paragraph(CRect(painter.L() + 100, painter.T() - 550, painter.R() - 100, painter.B()),
                          CString("Hinweis: ") + doc.m_strPruefung);
        return;
    }
    if (page.tradeKey)
        TradeKeyPage::DrawTable(painter, doc);
    else
        DetailCostPage::DrawTable(painter, doc);
}
