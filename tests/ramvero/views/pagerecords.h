#pragma once

#include "platform/gdi/cfont.h"
#include "platform/gdi/crecordingdc.h"
#include "tests/support/pdftext.h"

#include <QStringList>
#include <QVector>

#include <algorithm>
#include <functional>
#include <iterator>

// What the tests of the calculator's printed pages read from a recording or a PDF file.
namespace PageRecords {

// tmHeight + tmExternalLeading of an Arial font on the recording printer.
inline int lineHeight(int height, int weight)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFont font;
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS,
                    PROOF_QUALITY, FF_ROMAN, "Arial");
    dc.SelectObject(&font);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

inline int titleLineHeight()
{
    return lineHeight(-350, FW_BOLD);
}

inline int textLineHeight()
{
    return lineHeight(-200, FW_NORMAL);
}

inline int boldLineHeight()
{
    return lineHeight(-200, FW_BOLD);
}

// The text of each page of a PDF file.
inline QStringList pdfPages(const QString &path)
{
    QStringList pages = tests::PdfText::text(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

inline QVector<GdiRecord> onPage(const QVector<GdiRecord> &records, int page)
{
    QVector<GdiRecord> found;
    std::copy_if(records.begin(), records.end(), std::back_inserter(found),
                 [page](const GdiRecord &record) { return record.page == page; });
    return found;
}

// The first text drawn with exactly these characters, or none.
inline const GdiRecord *textOn(const QVector<GdiRecord> &records, const QString &text)
{
    for (const GdiRecord &record : records) {
        if (record.kind == GdiRecord::Text && record.text == text)
            return &record;
    }
    return nullptr;
}

// The tops of the rules: 17 lines each, one pixel apart, from x to x + 6580.
inline QVector<int> ruleTops(const QVector<GdiRecord> &records, int x)
{
    QVector<int> ys;
    for (const GdiRecord &record : records) {
        if (record.kind == GdiRecord::Line && record.point.x == x && record.end.x == x + 6580
            && record.point.y == record.end.y)
            ys << record.point.y;
    }
    std::sort(ys.begin(), ys.end(), std::greater<int>());
    QVector<int> tops;
    for (int i = 0; i < ys.size(); i += 17) {
        for (int line = 0; line < 17; ++line) {
            if (i + line >= ys.size() || ys.at(i + line) != ys.at(i) - line)
                return {};
        }
        tops << ys.at(i);
    }
    return tops;
}

} // namespace PageRecords
