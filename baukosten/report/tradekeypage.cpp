/*
 * Prints the trade table from the top down, with y falling by the height each row really took. A
 * group's trades come first, then a rule and the group's own row in the heading font, and the
 * total closes the table.
 */
#include "baukosten/report/tradekeypage.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/report/reportpainter.h"
#include "baukosten/report/tradekey.h"

namespace {

constexpr int rowHeight = 50;

// Name, share "von" the building costs "=" the share of them; how much lower than its one line
// the row ends.
int drawShare(ReportPainter &painter, const CBaukostenDoc &doc, int y, const char *name, const char *shareText,
              double share)
{
    const int left = painter.L();
    // A text that would meet an earlier one moves down, so the order of these calls decides which
    // gives way.
    ReportPainter::Row row(painter, y, rowHeight);
    row.Left(left + 100, name);
    row.Right(left + 800, shareText);
    row.Right(left + 950, "von");
    row.Right(left + 1400, doc.m_strDetailBaukosten);
    row.Right(left + 1520, "=");
    row.Right(painter.R() - 100, doc.FormatMoney(doc.ScaleDetailTotal(share)));
    return row.Below();
}

} // namespace

void TradeKeyPage::DrawTable(ReportPainter &painter, const CBaukostenDoc &doc)
{
    int y = painter.T() - 550;
    int groupY = y;
    for (const TradeKey::Group &group : TradeKey::Groups()) {
        painter.UseTextFont();
        for (const TradeKey::Trade &trade : group.trades) {
            // A row that needed a second line returns 50, putting the next trade 100 lower instead
            // of 50.
            y -= drawShare(painter, doc, y, trade.printedName, trade.shareText, trade.share);
            y -= rowHeight;
        }
        painter.Rule(y);
        groupY = y - rowHeight;
        painter.UseHeadingFont();
        groupY -= drawShare(painter, doc, groupY, group.name, group.shareText, group.share);
        y = groupY - 3 * rowHeight;
    }
    // Five units apart and drawn with a pen 7 wide, the two rules merge into one thicker line.
    painter.Rule(groupY - 100);
    painter.Rule(groupY - 95);
    painter.UseHeadingFont();
    ReportPainter::Row total(painter, groupY - 150, rowHeight);
    total.Left(painter.L() + 100, "Baukosten");
    total.Right(painter.R() - 100, doc.m_strDetailBaukosten);
}
