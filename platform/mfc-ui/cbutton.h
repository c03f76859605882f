#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"
#include "platform/mfc-ui/drawitemstruct.h"

#include <QPushButton>

// A button window of every kind its style names: push button, check box, radio button, group box
// or owner-drawn button. Clicks notify the parent (BN_CLICKED); an automatic radio button clears
// the other radio buttons of its group (the controls from one with WS_GROUP to the next).
class CButton : public QPushButton, public CWnd
{
    Q_OBJECT

public:
    explicit CButton(QWidget *parent = nullptr);

    bool Create(const CString &caption, quint32 style, const CRect &rect, CWnd *parent, UINT id);

    int GetCheck() const;
    void SetCheck(int check);
    UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
    void SetButtonStyle(UINT style);

protected:
    // Called once the window exists; -1 fails the creation.
    virtual int OnCreate() { return 0; }
    // Paints an owner-drawn button.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // After the default handling of a mouse move.
    virtual void OnMouseMove(UINT flags, CPoint point);

    void ApplyStyle() override;
    QString DoGetWindowText() const override { return text(); }
    void DoSetWindowText(const QString &text) override { setText(text); }

    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint &pos) const override;
    void checkStateSet() override;

private:
    bool IsOwnerDraw() const;
    bool IsCheckStyle() const;
    bool IsRadioStyle() const;
    void SetCheckState(int check);
    void PaintCheckOrRadio();
    void PaintGroupBox();
    void ClearGroupRadios();

    int m_nCheck = BST_UNCHECKED;
    bool m_bSettingCheck = false;
};
