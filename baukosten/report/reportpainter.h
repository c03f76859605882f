#pragma once

#include "baukosten/report/reportfonts.h"
#include "platform/gdi/cpen.h"
#include "platform/gdi/textrow.h"
#include "platform/mfc-core/crect.h"
#include "platform/mfc-core/cstring.h"

class CDC;
class CFont;

// Draws one report page in tenths of a millimetre, y growing upwards: texts on their baseline,
// left or right of a position, and the report's rules. Positions are offsets from the page's
// drawing rectangle (L, T, R, B), whose top moves down below a logo. Selects the pen and the
// fonts while it lives and puts the previous ones back when it goes. A measuring painter lays the
// page out with the same fonts without putting anything on it, to learn how low the page reaches.
class ReportPainter
{
public:
    enum class Mode { Draw, Measure };

    ReportPainter(CDC *dc, ReportFonts &fonts, const CRect &drawingRect, Mode mode = Mode::Draw);
    ~ReportPainter();
    ReportPainter(const ReportPainter &) = delete;
    ReportPainter &operator=(const ReportPainter &) = delete;

    CDC *DC() const { return m_dc; }
    bool Drawing() const { return m_mode == Mode::Draw; }
    // The lowest point a text (with its descent) or a line has reached so far; T while nothing was placed.
    int Lowest() const { return m_lowest; }
    int L() const { return m_rect.left; }
    int R() const { return m_rect.right; }
    int T() const { return m_rect.top; }
    int B() const { return m_rect.bottom; }
    void LowerTop(int units) { m_rect.top -= units; }

    void UseTitleFont() { Use(m_fonts.Title()); }
    void UseHeadingFont() { Use(m_fonts.Heading()); }
    void UseTextFont() { Use(m_fonts.Text()); }

    void Left(int x, int y, const CString &text);
    void Right(int x, int y, const CString &text);
    void Line(int fromX, int y, int toX);
    // A rule across the page, from L + 100 to R - 100.
    void Rule(int y);
    // Text wrapped between the words within `rect`, from its top down.
    void Paragraph(const CRect &rect, const CString &text);

    // A line of the page at the baseline y, from L + 100 to R - 100, whose texts never print over
    // one another: each goes out in the font selected when it is added, where it is placed, or
    // `step` lower when it would meet a text before it (see TextRow).
    class Row
    {
    public:
        Row(ReportPainter &painter, int y, int step);
        // A row that keeps its texts between `left` and `right`, a column of the page.
        Row(ReportPainter &painter, int y, int step, int left, int right);

        // `maxLines` 0 places the whole text (see TextRow).
        void Left(int x, const CString &text, int maxLines = 0);
        void Right(int x, const CString &text, int maxLines = 0);
        // How much lower than its one line the row ends.
        int Below() const;

    private:
        ReportPainter &m_painter;
        int m_y;
        int m_step;
        TextRow m_layout;
    };

private:
    void Use(CFont &font);
    void Text(UINT align, int x, int y, const CString &text);
    void Reach(int y);

    CDC *m_dc;
    Mode m_mode;
    ReportFonts &m_fonts;
    CRect m_rect;
    int m_lowest;
    CPen m_pen;
    CPen *m_previousPen = nullptr;
    CFont *m_previousFont = nullptr;
    bool m_fontSelected = false;
};
