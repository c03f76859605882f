/*
 * Keeps a list of id ranges with a code and a handler, and answers each command, notification or
 * update request by searching that list. The Map functions append to it and OnCmdMsg reads it from
 * the back, which is what lets later mappings win.
 */
#include "platform/mfc-ui/ccmdtarget.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/ccmdui.h"

CCmdTarget::~CCmdTarget() = default;

bool CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI *pCmdUI, bool probe)
{
    for (auto entry = m_entries.crbegin(); entry != m_entries.crend(); ++entry) {
        if (nID < entry->first || nID > entry->last || entry->code != nCode)
            continue;
        // A probe stops at the first match, even if that handler, once run, would decline the
        // command.
        if (probe)
            return true;
        if (nCode == CN_UPDATE_COMMAND_UI) {
            entry->update(pCmdUI);
            return true;
        }
        // A handler that answers false lets the search go on to earlier mappings.
        if (entry->command(nID))
            return true;
    }
    return false;
}

void CCmdTarget::MapCommand(UINT id, std::function<void()> handler)
{
    MapNotify(id, CN_COMMAND, std::move(handler));
}

void CCmdTarget::MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    // The wrapper answers true, so a handler without a result counts as having handled the
    // command.
    m_entries.append({first, last, CN_COMMAND, [handler = std::move(handler)](UINT id) {
                          handler(id);
                          return true;
                      },
                      {}});
}

void CCmdTarget::MapCommandRangeEx(UINT first, UINT last, std::function<bool(UINT)> handler)
{
    m_entries.append({first, last, CN_COMMAND, std::move(handler), {}});
}

void CCmdTarget::MapNotify(UINT id, int code, std::function<void()> handler)
{
    m_entries.append({id, id, code, [handler = std::move(handler)](UINT) {
                          handler();
                          return true;
                      },
                      {}});
}

void CCmdTarget::MapUpdate(UINT id, std::function<void(CCmdUI *)> handler)
{
    MapUpdateRange(id, id, std::move(handler));
}

void CCmdTarget::MapUpdateRange(UINT first, UINT last, std::function<void(CCmdUI *)> handler)
{
    // The command slot stays empty; OnCmdMsg picks the slot by the code.
    m_entries.append({first, last, CN_UPDATE_COMMAND_UI, {}, std::move(handler)});
}
