#include "baukosten/report/tradekeypage.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/report/reportpainter.h"
#include "baukosten/report/tradekey.h"

namespace {

constexpr int rowHeight = 50;

// Name, share "von" the building costs "=" the share of them.
void drawShare(ReportPainter &painter, const CBaukostenDoc &doc, int y, const char *name, const char *shareText,
               double share)
{
    const int left = painter.L();
    painter.Left(left + 100, y, name);
    painter.Right(left + 800, y, shareText);
    painter.Right(left + 950, y, "von");
    painter.Right(left + 1400, y, doc.m_strDetailBaukosten);
    painter.Right(left + 1520, y, "=");
    painter.Right(painter.R() - 100, y, doc.FormatMoney(doc.ScaleDetailTotal(share)));
}

} // namespace

void TradeKeyPage::DrawTable(ReportPainter &painter, const CBaukostenDoc &doc)
{
    int y = painter.T() - 550;
    int groupY = y;
    for (const TradeKey::Group &group : TradeKey::Groups()) {
        painter.UseTextFont();
        for (const TradeKey::Trade &trade : group.trades) {
            drawShare(painter, doc, y, trade.printedName, trade.shareText, trade.share);
            y -= rowHeight;
        }
        painter.Rule(y);
        groupY = y - rowHeight;
        painter.UseHeadingFont();
        drawShare(painter, doc, groupY, group.name, group.shareText, group.share);
        y = groupY - 3 * rowHeight;
    }
    painter.Rule(groupY - 100);
    painter.Rule(groupY - 95);
    painter.UseHeadingFont();
    painter.Left(painter.L() + 100, groupY - 150, "Baukosten");
    painter.Right(painter.R() - 100, groupY - 150, doc.m_strDetailBaukosten);
}
