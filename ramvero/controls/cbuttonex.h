#pragma once

#include "platform/mfc-ui/cbutton.h"

// The program's flat push button: pale green face, dark blue caption, a thin raised frame, a
// double one while the mouse is over it in the active window, and a sunken one while pressed.
class CButtonEx : public CButton
{
    Q_OBJECT

public:
    CButtonEx();

    // Takes over the dialog's control and makes it owner-drawn.
    bool SubclassDlgItem(UINT id, CWnd *parent);

    bool IsHovering() const { return m_bHover; }

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnMouseMove(UINT flags, CPoint point) override;

private:
    bool m_bHover = false;
};
