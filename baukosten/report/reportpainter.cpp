/*
 * Puts texts, lines and wrapped paragraphs on a device context and records in m_lowest how far
 * down they reach. Each output first works out its reach and only then checks the mode, so a
 * measuring pass and a drawing pass arrive at the same Lowest(). Row leaves the placement to a
 * TextRow and sends the resulting pieces back through the painter's Left and Right. Descents,
 * heights and widths come from the font selected at that moment, so the font has to be chosen
 * before a text is added.
 */
#include "baukosten/report/reportpainter.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/textlayout.h"
#include "platform/mfc-ui/syscolor.h"

#include <algorithm>

namespace {

// In logical units, so 0.7 mm under the mapping mode the constructor sets.
constexpr int penWidth = 7;

} // namespace

ReportPainter::ReportPainter(CDC *dc, ReportFonts &fonts, const CRect &drawingRect, Mode mode)
    : m_dc(dc), m_mode(mode), m_fonts(fonts), m_rect(drawingRect), m_lowest(drawingRect.top),
      m_pen(PS_SOLID, penWidth, GetSysColor(COLOR_3DDKSHADOW))
{
    m_dc->SetMapMode(MM_LOMETRIC);
    m_previousPen = m_dc->SelectObject(&m_pen);
}

ReportPainter::~ReportPainter()
{
    if (m_fontSelected)
        m_dc->SelectObject(m_previousFont);
    // m_pen is destroyed after this body, so it has to leave the device context first.
    m_dc->SelectObject(m_previousPen);
}

void ReportPainter::Use(CFont &font)
{
    CFont *previous = m_dc->SelectObject(&font);
    // Only the first selection meets the font from before the report; later ones return a report
    // font, which must not replace it.
    if (!m_fontSelected) {
        m_previousFont = previous;
        m_fontSelected = true;
    }
}

void ReportPainter::Reach(int y)
{
    // Lower on the page is the smaller y: with m_lowest at -500, a text reaching -620 moves it and
    // one reaching -300 does not.
    m_lowest = std::min(m_lowest, y);
}

void ReportPainter::Text(UINT align, int x, int y, const CString &text)
{
    TEXTMETRIC metrics;
    m_dc->GetTextMetrics(&metrics);
    Reach(y - metrics.tmDescent);
    if (!Drawing())
        return;
    m_dc->SetTextAlign(align | TA_BASELINE);
    m_dc->TextOut(x, y, text);
}

void ReportPainter::Left(int x, int y, const CString &text)
{
    Text(TA_LEFT, x, y, text);
}

void ReportPainter::Right(int x, int y, const CString &text)
{
    Text(TA_RIGHT, x, y, text);
}

void ReportPainter::Line(int fromX, int y, int toX)
{
    Reach(y - penWidth);
    if (!Drawing())
        return;
    m_dc->MoveTo(fromX, y);
    m_dc->LineTo(toX, y);
}

void ReportPainter::Rule(int y)
{
    Line(L() + 100, y, R() - 100);
}

void ReportPainter::Paragraph(const CRect &rect, const CString &text)
{
    const UINT format = DT_WORDBREAK | DT_NOCLIP;
    TEXTMETRIC metrics;
    m_dc->GetTextMetrics(&metrics);
    const auto width = [this](const QString &line) { return double(m_dc->GetTextExtent(CString(line)).cx); };
    const int lines = TextLayout::lines(text.ToQString(), format, rect.right - rect.left, width).size();
    // Three lines of height 40 below a top of -200 reach -320.
    Reach(rect.top - lines * metrics.tmHeight);
    if (Drawing())
        m_dc->DrawText(text, rect, format);
}

namespace {

// The least room between two texts of a row, in tenths of a millimetre: about a point, so that texts placed
// apart stay where they are.
constexpr int gap = 4;

} // namespace

ReportPainter::Row::Row(ReportPainter &painter, int y, int step) : Row(painter, y, step, painter.L() + 100, painter.R() - 100)
{
}

ReportPainter::Row::Row(ReportPainter &painter, int y, int step, int left, int right)
    : m_painter(painter), m_y(y), m_step(step), m_layout(painter.DC(), left, right, gap)
{
}

void ReportPainter::Row::Left(int x, const CString &text, int maxLines)
{
    for (const TextRow::Piece &piece : m_layout.PlaceLeft(text, x, maxLines))
        m_painter.Left(x, m_y - piece.line * m_step, piece.text);
}

void ReportPainter::Row::Right(int x, const CString &text, int maxLines)
{
    for (const TextRow::Piece &piece : m_layout.PlaceRight(text, x, maxLines))
        m_painter.Right(x, m_y - piece.line * m_step, piece.text);
}

int ReportPainter::Row::Below() const
{
    return (m_layout.LineCount() - 1) * m_step;
}
