#pragma once

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/report/baukostenreport.h"
#include "baukosten/report/cdib.h"
#include "platform/gdi/crecordingdc.h"

#include <QStringList>
#include <QString>
#include <QVector>

#include <algorithm>
#include <iterator>

// One report page drawn on a recording device context of an A4 printer, and what was drawn.
struct PrintedPage {
    QVector<GdiRecord> records;
    CRect area;  // the drawing rectangle the page was given

    int L() const { return area.left; }
    int R() const { return area.right; }
    int T() const { return area.top; }

    QVector<GdiRecord> of(GdiRecord::Kind kind) const
    {
        QVector<GdiRecord> found;
        std::copy_if(records.begin(), records.end(), std::back_inserter(found),
                     [kind](const GdiRecord &record) { return record.kind == kind; });
        return found;
    }

    const GdiRecord *text(const QString &wanted) const
    {
        for (const GdiRecord &record : records) {
            if (record.kind == GdiRecord::Text && record.text == wanted)
                return &record;
        }
        return nullptr;
    }

    QStringList texts() const
    {
        QStringList found;
        for (const GdiRecord &record : records) {
            if (record.kind == GdiRecord::Text)
                found << record.text;
        }
        return found;
    }

    // The texts of one baseline, sorted, each as its place and text: 'L' or 'R' for left or right
    // of the reference x, the x as an offset from L, a blank, the text.
    QStringList row(int y) const
    {
        QStringList found;
        for (const GdiRecord &record : records) {
            if (record.kind == GdiRecord::Text && !record.fromDrawText && record.point.y == y) {
                const bool right = (record.align & TA_CENTER) == TA_RIGHT;
                found << QStringLiteral("%1%2 %3").arg(right ? 'R' : 'L').arg(record.point.x - area.left).arg(record.text);
            }
        }
        found.sort();
        return found;
    }

    // Horizontal lines as their y, top first.
    QVector<int> lines(int fromX, int toX) const
    {
        QVector<int> ys;
        for (const GdiRecord &record : records) {
            if (record.kind == GdiRecord::Line && record.point.x == fromX && record.end.x == toX
                && record.point.y == record.end.y)
                ys << record.point.y;
        }
        std::sort(ys.begin(), ys.end(), std::greater<int>());
        return ys;
    }
};

class ReportRun
{
public:
    // The printable area of the recording printer in tenths of a millimetre.
    static CRect PrinterArea()
    {
        CRecordingDC dc;
        dc.SetMapMode(MM_LOMETRIC);
        CRect area(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&area);
        return area;
    }

    static PrintedPage Print(CBaukostenDoc &doc, bool quick, UINT page, const QString &installFolder = QString(),
                             CRect area = PrinterArea())
    {
        CRecordingDC dc;
        CDib logo;
        BaukostenReport report;
        report.BeginPrinting();
        report.PrintPage(&dc, area, page, quick, doc, logo, installFolder);
        report.EndPrinting();
        return {dc.records(), area};
    }
};
