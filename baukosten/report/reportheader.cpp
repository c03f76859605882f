#include "baukosten/report/reportheader.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/report/cdib.h"
#include "baukosten/report/reportpainter.h"
#include "platform/mfc-core/cexception.h"
#include "platform/mfc-core/cfile.h"

#include <QDir>

#include <iterator>
#include <utility>

namespace {

constexpr int logoHeight = 350;
constexpr int firstTextLine = 266;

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
    for (size_t i = 0; textLines > 0 && i < std::size(lines); ++i) {
        ReportPainter::Row row(painter, painter.T() - firstTextLine - int(i) * lineStep, lineStep);
        row.Left(left, lines[i].first, textLines);
        row.Right(right, lines[i].second, textLines);
        painter.LowerTop(row.Below());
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
