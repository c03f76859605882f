#include "baukosten/report/reportheader.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/report/cdib.h"
#include "baukosten/report/reportpainter.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc-core/cexception.h"
#include "platform/mfc-core/cfile.h"

#include <QDir>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr int logoHeight = 350;
constexpr int firstTextLine = 266;
// Between the project texts on the left and the client's and planner's on the right: 5 mm.
constexpr int columnGap = 50;
// More characters than a row of the head holds in any font.
constexpr int measuredLength = 400;

} // namespace

void ReportHeader::Draw(ReportPainter &painter, const CBaukostenDoc &doc, CDib &logo, const QString &installFolder,
                        const CString &title, int textLines)
{
    DrawLogo(painter, logo, installFolder);
    const int left = painter.L() + 100;
    const int right = painter.R() - 100;
    painter.UseTitleFont();
    painter.Left(left, painter.T() - 152, title);
    painter.UseHeadingFont();
    // A line that needs more room moves what follows down, the page's body too.
    const std::pair<const CString &, CString> lines[] = {{doc.m_strProjektname, "Bauherr: " + doc.m_strBauherr},
                                                         {doc.m_strProjektort, "Planer: " + doc.m_strPlaner}};
    // Each text keeps a column of its own, so that a long one never runs beside or under the other: a text that
    // fits half the width takes what it needs, the other the rest.
    // A text may be a megabyte long: its start tells whether it is wider than the row.
    const auto width = [&painter](const CString &text) {
        return int(painter.DC()->GetTextExtent(text.Left(measuredLength)).cx);
    };
    const int half = (right - left - columnGap) / 2;
    for (size_t i = 0; textLines > 0 && i < std::size(lines); ++i) {
        const int leftWidth = width(lines[i].first);
        const int rightWidth = width(lines[i].second);
        int leftEnd = left + half;
        if (leftWidth + columnGap + rightWidth <= right - left || rightWidth <= half)
            leftEnd = right - rightWidth - columnGap;
        else if (leftWidth <= half)
            leftEnd = left + leftWidth;
        const int y = painter.T() - firstTextLine - int(i) * lineStep;
        ReportPainter::Row leftColumn(painter, y, lineStep, left, leftEnd);
        ReportPainter::Row rightColumn(painter, y, lineStep, leftEnd + columnGap, right);
        leftColumn.Left(left, lines[i].first, textLines);
        rightColumn.Right(right, lines[i].second, textLines);
        painter.LowerTop(std::max(leftColumn.Below(), rightColumn.Below()));
    }
    painter.Rule(painter.T() - 380);
}

int ReportHeader::LinesOnAPage(const CRect &drawingRect)
{
    // The deepest letters of the last line stay on the page.
    const int descent = lineStep / 4;
    return (drawingRect.top - logoHeight - firstTextLine - drawingRect.bottom - descent) / lineStep + 1;
}

void ReportHeader::DrawLogo(ReportPainter &painter, CDib &logo, const QString &installFolder)
{
    if (installFolder.isEmpty())
        return;
    CFile file;
    try {
        file.Open(installFolder + QDir::separator() + QStringLiteral("Logo.bmp"), CFile::modeRead);
    } catch (const CException &) {
        return;
    }
    if (painter.Drawing() && logo.Read(&file)) {
        logo.SetSystemPalette(painter.DC());
        // One pixel is a tenth of a millimetre; a logo wider than the page is scaled to its width.
        const CSize pixels = logo.GetDimensions();
        const int available = painter.R() - painter.L();
        CSize size = pixels;
        if (pixels.cx > available)
            size = CSize(available, int(double(available) / pixels.cx * pixels.cy));
        logo.Draw(painter.DC(), CPoint(painter.L(), painter.T()), CSize(size.cx, -size.cy));
    }
    painter.LowerTop(logoHeight);
}
