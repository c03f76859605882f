#pragma once

#include "platform/gdi/wingdi.h"
#include "platform/mfc-ui/cstatic.h"

#include <QBrush>
#include <QCursor>
#include <QFont>

// A static text with its own colours, font and sunken edge, whose text colour can flash, with a
// cursor of its own. As a link it takes clicks and opens its help topic, else its text through the
// shell. The setters return the label, so that calls can be chained.
class CLabel : public CStatic
{
    Q_OBJECT

public:
    CLabel();

    CLabel &SetTextColor(COLORREF color);
    CLabel &SetBkColor(COLORREF color);
    CLabel &SetFontBold(bool bold);
    // The character height in logical units.
    CLabel &SetFontSize(int size);
    CLabel &SetSunken(bool sunken);
    CLabel &SetLink(bool link);
    CLabel &SetLinkCursor(const QCursor &cursor);
    CLabel &SetHelpTopic(const CString &topic);
    // Flashes the text colour between its own and `color`, changing every `tenths` tenths of a
    // second; off shows the own colour from the next paint on.
    CLabel &FlashText(bool on, COLORREF color, int tenths);
    void OpenLink();

    COLORREF GetTextColor() const { return m_crText; }
    const LOGFONT &GetLogFont() const { return m_lf; }
    bool IsFlashing() const { return m_bTimer; }

    HBRUSH CtlColor(CCtlColorDC *pDC, UINT nCtlColor) override;
    void OnTimer(UINT id) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    void MakeFont();
    void Redraw();

    COLORREF m_crText;
    COLORREF m_crFlash;
    QBrush m_hBackBrush;
    LOGFONT m_lf;
    QFont m_font;
    bool m_bFlashState = false;
    bool m_bTimer = false;
    int m_nFlashType = 0;  // 0 none, 1 the text colour flashes
    CString m_strHelpTopic;
};
