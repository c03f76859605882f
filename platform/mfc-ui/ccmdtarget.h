#pragma once

#include "platform/mfc-core/cobject.h"
#include "platform/mfc-core/wintypes.h"

#include <QVector>

#include <functional>

class CCmdUI;

// Receives commands and control notifications by id. Classes map their handlers in their
// constructors; a later mapping of the same id and code wins, so a derived class overrides its
// base. Frames route what they do not handle themselves on to other targets (OnCmdMsg).
class CCmdTarget : public CObject
{
public:
    ~CCmdTarget() override;

    // nCode is CN_COMMAND, a control notification, or CN_UPDATE_COMMAND_UI with pCmdUI set.
    // With probe set, only tells whether a handler exists, without running it.
    virtual bool OnCmdMsg(UINT nID, int nCode, CCmdUI *pCmdUI = nullptr, bool probe = false);

protected:
    CCmdTarget() = default;

    void MapCommand(UINT id, std::function<void()> handler);
    // Command ranges; the handler gets the id. The Ex form tells whether it handled the command.
    void MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
    void MapCommandRangeEx(UINT first, UINT last, std::function<bool(UINT)> handler);
    void MapNotify(UINT id, int code, std::function<void()> handler);
    void MapUpdate(UINT id, std::function<void(CCmdUI *)> handler);
    void MapUpdateRange(UINT first, UINT last, std::function<void(CCmdUI *)> handler);

    template <class T>
    void MapCommand(UINT id, void (T::*handler)())
    {
        MapCommand(id, [this, handler] { (static_cast<T *>(this)->*handler)(); });
    }
    template <class T>
    void MapNotify(UINT id, int code, void (T::*handler)())
    {
        MapNotify(id, code, [this, handler] { (static_cast<T *>(this)->*handler)(); });
    }
    template <class T>
    void MapUpdate(UINT id, void (T::*handler)(CCmdUI *))
    {
        MapUpdate(id, [this, handler](CCmdUI *pCmdUI) { (static_cast<T *>(this)->*handler)(pCmdUI); });
    }

private:
    struct Entry {
        UINT first;
        UINT last;
        int code;
        std::function<bool(UINT)> command;       // commands and notifications
        std::function<void(CCmdUI *)> update;    // CN_UPDATE_COMMAND_UI
    };
    QVector<Entry> m_entries;
};
