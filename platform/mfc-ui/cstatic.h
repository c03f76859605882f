#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>

class QPainter;

// A static window: text aligned by its style (SS_LEFT wraps, SS_CENTER centres, SS_RIGHT; a text
// too wide for a static one line high ends in "…" on that line rather than wrapping out of view), an
// icon, a bitmap or a grey frame, with a sunken edge for WS_EX_STATICEDGE. It paints with the colours of its
// parent's control-colour handler. Only with SS_NOTIFY does it take mouse clicks, which notify
// the parent (STN_CLICKED); with WS_TABSTOP too it is reached by Tab, shows its focus, and Space
// and Return act as a click.
class CStatic : public QLabel, public CWnd
{
    Q_OBJECT

public:
    explicit CStatic(QWidget *parent = nullptr);

    bool Create(const CString &text, quint32 style, const CRect &rect, CWnd *parent, UINT id);

    // A left-aligned text wider than the static (fonts here are wider than those its template was drawn for, and a
    // text set later may be longer) takes the free room to its right, up to `width` from its left edge; with less
    // text it goes back to the width it was given.
    void AllowWidth(int width);

    void SetIcon(const QIcon &icon);
    QIcon GetIcon() const { return m_icon; }
    void SetBitmap(const QPixmap &bitmap);
    QPixmap GetBitmap() const { return m_bitmap; }

    bool PreTranslateMessage(MSG *pMsg) override;
    // A picture (icon or bitmap) that notifies its parent of a click.
    bool IsClickablePicture() const;

protected:
    // Mouse handlers; the base versions are the default handling.
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);

    void TakeContentOf(CWnd *replaced) override;
    void ApplyStyle() override;
    QString DoGetWindowText() const override { return text(); }
    void DoSetWindowText(const QString &text) override;

    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int TextFlags() const;
    void FitText();
    bool IsClickedByKeys() const;
    void PaintFocus(QPainter &painter);

    QIcon m_icon;
    QPixmap m_bitmap;
    int m_nGivenWidth = 0;
    int m_nAllowedWidth = 0;
};
