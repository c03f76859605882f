#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-core/wintypes.h"

class CCmdTarget;

// The state of one menu entry, toolbar button or control that shows a command: update handlers
// enable, check or rename it. Subclasses apply the state to their kind of item.
class CCmdUI
{
public:
    virtual ~CCmdUI();

    virtual void Enable(bool on = true);
    virtual void SetCheck(int check = 1);
    virtual void SetText(const CString &text);
    void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }

    // Lets the target's route update the item; with disableIfNoHandler, an item whose update
    // handler does not enable or disable it is enabled exactly when someone handles its command.
    void DoUpdate(CCmdTarget *target, bool disableIfNoHandler);

    UINT m_nID = 0;
    bool m_bEnableChanged = false;
};
