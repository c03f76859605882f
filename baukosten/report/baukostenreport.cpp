#include "baukosten/report/baukostenreport.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/report/detailcostpage.h"
#include "baukosten/report/quickreport.h"
#include "baukosten/report/reportheader.h"
#include "baukosten/report/reportpainter.h"
#include "baukosten/report/tradekeypage.h"
#include "platform/gdi/cdc.h"

void BaukostenReport::PrintPage(CDC *dc, const CRect &drawingRect, UINT page, bool quickReport, CBaukostenDoc &doc,
                                CDib &logo, const QString &installFolder)
{
    ReportPainter painter(dc, m_fonts, drawingRect);
    const bool tradeKey = !quickReport && page == 2;
    ReportHeader::Draw(painter, doc, logo, installFolder,
                       tradeKey ? "Baukostenermittlung [Gewerkeschlüssel]: " : "Baukostenermittlung: ");
    if (quickReport) {
        QuickReport::Draw(painter, doc);
        return;
    }

    painter.UseHeadingFont();
    painter.Left(painter.L() + 100, painter.T() - 450, tradeKey ? TradeKeyPage::Heading() : DetailCostPage::Heading());
    painter.UseTextFont();
    doc.CheckPlausibility();
    if (!doc.m_bPlausibel) {
        const CRect hint(painter.L() + 100, painter.T() - 550, painter.R() - 100, painter.B());
        dc->DrawText(CString("Hinweis: ") + doc.m_strPruefung, hint, DT_WORDBREAK | DT_NOCLIP);
        return;
    }
    if (tradeKey)
        TradeKeyPage::DrawTable(painter, doc);
    else
        DetailCostPage::DrawTable(painter, doc);
}
