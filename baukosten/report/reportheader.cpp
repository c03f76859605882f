#include "baukosten/report/reportheader.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/report/cdib.h"
#include "baukosten/report/reportpainter.h"
#include "platform/mfc-core/cexception.h"
#include "platform/mfc-core/cfile.h"

#include <QDir>

namespace {

constexpr int logoHeight = 350;

} // namespace

void ReportHeader::Draw(ReportPainter &painter, const CBaukostenDoc &doc, CDib &logo, const QString &installFolder,
                        const CString &title)
{
    DrawLogo(painter, logo, installFolder);
    const int left = painter.L() + 100;
    const int right = painter.R() - 100;
    const int top = painter.T();
    painter.UseTitleFont();
    painter.Left(left, top - 152, title);
    painter.UseHeadingFont();
    painter.Left(left, top - 266, doc.m_strProjektname);
    painter.Right(right, top - 266, CString("Bauherr: ") + doc.m_strBauherr);
    painter.Left(left, top - 342, doc.m_strProjektort);
    painter.Right(right, top - 342, CString("Planer: ") + doc.m_strPlaner);
    painter.Rule(top - 380);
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
    if (logo.Read(&file)) {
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
