#pragma once

#include "baukosten/report/reportfonts.h"
#include "platform/mfc-core/crect.h"
#include "platform/mfc-core/wintypes.h"

#include <QString>
#include <QVector>

class CBaukostenDoc;
class CDC;
class CDib;
class ReportPainter;

// The printed report of the estimator: the quick report on one page, or the detail report on two
// (costs by construction elements, then the trade key). Every page carries the logo and the
// header; a detail page whose plausibility check fails shows the check's report instead of its
// table. Project texts too long to leave room for a page's body print on a page of their own, the
// body on the next. The fonts exist from BeginPrinting to EndPrinting.
class BaukostenReport
{
public:
    // The pages while the project texts leave room for the bodies: the fewest the report prints.
    static UINT PageCount(bool quickReport) { return quickReport ? 1 : 2; }
    // The pages as they print on `drawingRect` (see PrintPage).
    UINT PageCount(CDC *dc, const CRect &drawingRect, bool quickReport, CBaukostenDoc &doc,
                   const QString &installFolder);

    void BeginPrinting() { m_fonts.Create(); }
    void EndPrinting() { m_fonts.Delete(); }
    // One page in tenths of a millimetre on `drawingRect`, the page's printable area. The logo is
    // "Logo.bmp" in `installFolder`, read into `logo`.
    void PrintPage(CDC *dc, const CRect &drawingRect, UINT page, bool quickReport, CBaukostenDoc &doc, CDib &logo,
                   const QString &installFolder);

private:
    // One printed page: the report page it belongs to, the lines each project text may take there (0: none) and
    // whether the body prints on it.
    struct Page {
        bool tradeKey;
        int textLines;
        bool body;
    };

    QVector<Page> Pages(CDC *dc, const CRect &drawingRect, bool quickReport, CBaukostenDoc &doc,
                        const QString &installFolder);
    bool Fits(const Page &page, CDC *dc, const CRect &drawingRect, bool quickReport, CBaukostenDoc &doc,
              const QString &installFolder);
    static void Draw(ReportPainter &painter, const Page &page, bool quickReport, CBaukostenDoc &doc, CDib &logo,
                     const QString &installFolder);

    ReportFonts m_fonts;
};
