#pragma once

#include "platform/gdi/cfont.h"
#include "platform/gdi/cpen.h"
#include "platform/gdi/textrow.h"
#include "platform/mfc-core/cstring.h"
#include "platform/mfc-core/wintypes.h"

class CDC;
class CPen;
struct SProjektAngaben;

// One drawing of a page of the calculator, in twips: the title, text and bold text fonts (Arial,
// -350 bold, -200 and -200 bold) with their line heights on the device, dark blue text on the
// given background and a dark blue pen. The font and pen selected before come back when the page
// is done.
class RamveroPage
{
public:
    static constexpr COLORREF ink = RGB(0, 0, 136);
    static constexpr COLORREF paper = RGB(255, 255, 255);
    static constexpr COLORREF screen = RGB(208, 235, 219);
    // The width of the head, the rules and the rows from their left edge.
    static constexpr int width = 6580;

    RamveroPage(CDC *pDC, COLORREF background);
    ~RamveroPage();
    RamveroPage(const RamveroPage &) = delete;
    RamveroPage &operator=(const RamveroPage &) = delete;

    CDC *dc() const { return m_pDC; }
    // tmHeight + tmExternalLeading of the title, text and bold text font.
    int TitleHeight() const { return m_nTitleHeight; }
    int TextHeight() const { return m_nTextHeight; }
    int BoldHeight() const { return m_nBoldHeight; }

    void SelectTitleFont();
    void SelectTextFont();
    void SelectBoldFont();

    void Text(int x, int y, const CString &text);
    // One line right-aligned in the rectangle from left to right, top down by `height`, clipped.
    void RightAligned(int left, int right, int y, int height, const CString &text);
    // The title at (x, titleY) in the title font; in the bold font the project line at (x, headY)
    // and the date right-aligned in the head's width, a line lower where they would meet, each in
    // at most eight lines (cut with "…" beyond). How much lower than one text line the head ends.
    int DrawHead(int x, int titleY, int headY, const CString &title, const SProjektAngaben &projekt);
    void DrawRule(int x, int y);

    // A line of the page, from x across the page's width, whose texts never print over one another:
    // each goes out in the font selected when it is added, where it is placed, or on a line of its
    // own below when it would meet a text before it (see TextRow).
    class Row
    {
    public:
        Row(RamveroPage &page, int x, int y);

        // `maxLines` 0 places the whole text (see TextRow).
        void Text(int x, const CString &text, int maxLines = 0);
        // Right-aligned at `right`; in the rectangle from `left` while it fits there.
        void RightAligned(int left, int right, const CString &text, int maxLines = 0);
        // How much lower than one text line the row ends.
        int Below() const;

    private:
        RamveroPage &m_page;
        int m_y;
        TextRow m_layout;
    };

    // "Projekt: " with the name and, when there is a name, the street and the place that are given.
    static CString ProjectLine(const SProjektAngaben &projekt);

private:
    void SelectFont(CFont &font);
    static int LineHeight(CDC *pDC, CFont &font);

    CDC *m_pDC;
    CFont m_titleFont;
    CFont m_textFont;
    CFont m_boldFont;
    CPen m_pen;
    CFont *m_pOldFont = nullptr;
    CPen *m_pOldPen = nullptr;
    int m_nTitleHeight = 0;
    int m_nTextHeight = 0;
    int m_nBoldHeight = 0;
};
