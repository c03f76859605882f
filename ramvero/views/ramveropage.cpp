/*
 * Wraps a device context for the drawing of one page: the constructor makes and measures the
 * fonts, sets colours and pen, and the destructor puts the former font and pen back. The page does
 * not own the context, which must outlive it. Texts that share a line go through Row, where
 * TextRow decides position and line and the page prints the pieces. Lower lines have smaller y
 * values.
 */
#include "ramvero/views/ramveropage.h"

#include "platform/gdi/cdc.h"
#include "ramvero/documents/sprojektangaben.h"
#include "ramvero/views/drawrule.h"

#include <algorithm>

namespace {

// The least room between two texts of a row, in twips: a point, so that texts placed apart stay where they are.
constexpr int gap = 20;

// The lines the project line and the date may take in the head of a page: whatever a user types prints whole,
// while a text of any length read from a file leaves the page's figures on it.
constexpr int headLines = 8;

// A negative height asks GDI for the character height without internal leading; in twips, -200 is
// 10 points.
void createFont(CFont &font, int height, int weight)
{
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS,
                    PROOF_QUALITY, FF_ROMAN | DEFAULT_PITCH, "Arial");
}

} // namespace

RamveroPage::RamveroPage(CDC *pDC, COLORREF background) : m_pDC(pDC), m_pen(PS_SOLID, 1, ink)
{
    createFont(m_titleFont, -350, FW_BOLD);
    createFont(m_textFont, -200, FW_NORMAL);
    createFont(m_boldFont, -200, FW_BOLD);
    // The caller's font is kept from this first selection, because LineHeight selects the page's
    // own fonts afterwards. The bold font, measured last, stays selected when the constructor
    // ends.
    m_pOldFont = pDC->SelectObject(&m_textFont);
    m_nTitleHeight = LineHeight(pDC, m_titleFont);
    m_nTextHeight = LineHeight(pDC, m_textFont);
    m_nBoldHeight = LineHeight(pDC, m_boldFont);
    pDC->SetTextColor(ink);
    pDC->SetBkColor(background);
    m_pOldPen = pDC->SelectObject(&m_pen);
}

RamveroPage::~RamveroPage()
{
    // This runs before the member fonts and pen are destroyed, so none of them is still selected
    // when it goes.
    m_pDC->SelectObject(m_pOldFont);
    m_pDC->SelectObject(m_pOldPen);
}

int RamveroPage::LineHeight(CDC *pDC, CFont &font)
{
    // GetTextMetrics describes the selected font, so the font has to be selected first; it stays
    // selected.
    pDC->SelectObject(&font);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

void RamveroPage::SelectFont(CFont &font)
{
    m_pDC->SelectObject(&font);
}

void RamveroPage::SelectTitleFont()
{
    SelectFont(m_titleFont);
}

void RamveroPage::SelectTextFont()
{
    SelectFont(m_textFont);
}

void RamveroPage::SelectBoldFont()
{
    SelectFont(m_boldFont);
}

void RamveroPage::Text(int x, int y, const CString &text)
{
    m_pDC->TextOut(x, y, text);
}

void RamveroPage::RightAligned(int left, int right, int y, int height, const CString &text)
{
    m_pDC->DrawText(text, CRect(left, y, right, y - height), DT_RIGHT);
}

int RamveroPage::DrawHead(int x, int titleY, int headY, const CString &title, const SProjektAngaben &projekt)
{
    SelectTitleFont();
    Text(x, titleY, title);
    SelectBoldFont();
    Row head(*this, x, headY);
    // The project line is placed before the date, so it is the date that moves down when the two
    // would meet. If the head takes three lines, the result is two text heights.
    head.Text(x, ProjectLine(projekt), headLines);
    head.RightAligned(x, x + width, projekt.m_strDatum, headLines);
    return head.Below();
}

// The body names the global function with "::" because this member hides it.
void RamveroPage::DrawRule(int x, int y)
{
    ::DrawRule(m_pDC, x, y, width);
}

RamveroPage::Row::Row(RamveroPage &page, int x, int y)
    : m_page(page), m_y(y), m_layout(page.dc(), x, x + width, gap)
{
}

void RamveroPage::Row::Text(int x, const CString &text, int maxLines)
{
    for (const TextRow::Piece &piece : m_layout.PlaceLeft(text, x, maxLines))
        m_page.Text(piece.x, m_y - piece.line * m_page.TextHeight(), piece.text);
}

void RamveroPage::Row::RightAligned(int left, int right, const CString &text, int maxLines)
{
    // The smaller left edge widens the rectangle for a piece that starts left of `left`, so its
    // beginning is not clipped.
    for (const TextRow::Piece &piece : m_layout.PlaceRight(text, right, maxLines))
        m_page.RightAligned(std::min(left, piece.x), right, m_y - piece.line * m_page.TextHeight(),
                            m_page.TextHeight(), piece.text);
}

int RamveroPage::Row::Below() const
{
    return (m_layout.LineCount() - 1) * m_page.TextHeight();
}

CString RamveroPage::ProjectLine(const SProjektAngaben &projekt)
{
    CString line("Projekt: ");
    if (projekt.m_strProjekt.IsEmpty())
        return line;
    line += projekt.m_strProjekt;
    if (!projekt.m_strStrasse.IsEmpty())
        line += ", " + projekt.m_strStrasse;
    if (!projekt.m_strOrt.IsEmpty())
        line += ", " + projekt.m_strOrt;
    return line;
}
