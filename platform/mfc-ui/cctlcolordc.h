#pragma once

#include "platform/mfc-core/wintypes.h"

#include <QBrush>
#include <QColor>
#include <QFont>

// The brush a control-colour handler returns; Qt::NoBrush stands for none (the default colours).
using HBRUSH = QBrush;

// What a control-colour handler sets for the painting of one control: text colour, background
// mode and colour, and font. Painting controls ask their parent before they paint.
class CCtlColorDC
{
public:
    CCtlColorDC(const QFont &font, const QColor &textColor, const QColor &backgroundColor);

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return FromQColor(m_textColor); }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    COLORREF SetBkColor(COLORREF color);
    void SelectFont(const QFont &font) { m_font = font; }

    QColor TextColor() const { return m_textColor; }
    QColor BkColor() const { return m_bkColor; }
    QFont Font() const { return m_font; }

private:
    QFont m_font;
    QColor m_textColor;
    QColor m_bkColor;
    int m_bkMode;
};
