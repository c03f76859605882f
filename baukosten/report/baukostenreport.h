#pragma once

#include "baukosten/report/reportfonts.h"
#include "platform/mfc-core/crect.h"
#include "platform/mfc-core/wintypes.h"

#include <QString>

class CBaukostenDoc;
class CDC;
class CDib;

// The printed report of the estimator: the quick report on one page, or the detail report on two
// (costs by construction elements, then the trade key). Every page carries the logo and the
// header; a detail page whose plausibility check fails shows the check's report instead of its
// table. The fonts exist from BeginPrinting to EndPrinting.
class BaukostenReport
{
public:
    static UINT PageCount(bool quickReport) { return quickReport ? 1 : 2; }

    void BeginPrinting() { m_fonts.Create(); }
    void EndPrinting() { m_fonts.Delete(); }
    // One page in tenths of a millimetre on `drawingRect`, the page's printable area. The logo is
    // "Logo.bmp" in `installFolder`, read into `logo`.
    void PrintPage(CDC *dc, const CRect &drawingRect, UINT page, bool quickReport, CBaukostenDoc &doc, CDib &logo,
                   const QString &installFolder);

private:
    ReportFonts m_fonts;
};
