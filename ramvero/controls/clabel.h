#pragma once

#include "platform/mfc-ui/cstatic.h"

#include <QBrush>
#include <QCursor>
#include <QFont>

// A static text with its own text colour, background and font. With SS_NOTIFY (SetLink) a left
// click opens its text with the shell. The setters return the label for chaining.
class CLabel : public CStatic
{
    Q_OBJECT

public:
    CLabel();

    CLabel &SetTextColor(COLORREF color);
    CLabel &SetBkColor(COLORREF color);
    CLabel &SetFontBold(bool bold);
    CLabel &SetFontUnderline(bool underline);
    // The character height in pixels.
    CLabel &SetFontSize(int size);
    CLabel &SetFontName(const QString &faceName);
    CLabel &SetLink(bool link);
    CLabel &SetLinkCursor(const QCursor &cursor);

    COLORREF GetTextColor() const { return m_crText; }
    QBrush GetBkBrush() const { return m_hBrush; }
    QFont GetLabelFont() const { return m_font; }
    bool IsLink() const { return m_bLink; }
    bool GetBlinkPhase() const { return m_bBlinkPhase; }

    HBRUSH CtlColor(CCtlColorDC *pDC, UINT nCtlColor) override;
    void OnTimer(UINT id) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    void Redraw();

    COLORREF m_crText;
    QBrush m_hBrush;
    QBrush m_hwndBrush;  // the background between blinks
    QFont m_font;
    int m_nBlinkMode = 0;  // 0 none, 1 text, 2 background
    bool m_bBlinkPhase = false;
    QString m_strBlinkText;
    bool m_bLink = true;
};
