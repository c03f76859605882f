#pragma once

#include "platform/mfc-core/wintypes.h"

class CWnd;

// One data exchange between a window's controls and its members (UpdateData): the direction,
// the window, and the control last prepared, which gets the focus when the exchange fails.
class CDataExchange
{
public:
    CDataExchange(CWnd *window, bool saveAndValidate);

    // The control with that id; the exchange fails when there is none.
    CWnd *PrepareCtrl(UINT id);
    CWnd *PrepareEditCtrl(UINT id);
    // Gives the last prepared control the focus (selecting an edit's text) and throws
    // CUserException, which ends the exchange.
    [[noreturn]] void Fail();

    bool m_bSaveAndValidate;
    CWnd *m_pDlgWnd;

private:
    UINT m_idLastControl = 0;
    bool m_bEditLastControl = false;
};
