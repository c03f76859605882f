/*
 * Asks a target to update an item, falling back on whether its command has a handler.
 */
#include "platform/mfc-ui/ccmdui.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/ccmdtarget.h"

CCmdUI::~CCmdUI() = default;

void CCmdUI::Enable(bool)
{
    // Overrides must set this too, or DoUpdate's fallback overrules the handler.
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int)
{
}

void CCmdUI::SetText(const CString &)
{
}

void CCmdUI::DoUpdate(CCmdTarget *target, bool disableIfNoHandler)
{
    m_bEnableChanged = false;
    target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    if (disableIfNoHandler && !m_bEnableChanged)
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, true));
}
