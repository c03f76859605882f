#pragma once

#include "baukosten/controls/tabinfo.h"
#include "platform/mfc-ui/cdialog.h"

namespace MyTabCtrl {

class CMyTabCtrl;

// One page of a tab strip: a dialog made from its template as a child of the strip while the page
// is shown, and destroyed when another page is chosen; the object and its tab record stay.
class CMyTabPage : public CDialog
{
    Q_OBJECT

public:
    CMyTabPage();

    // Makes the page's window from its template inside the strip.
    virtual bool CreatePage(CMyTabCtrl *owner);
    virtual void FillTabInfo(TabInfo *info) = 0;
    virtual UINT GetDialogId() const = 0;

    TabInfo &GetTabInfo() { return m_tabInfo; }
    const TabInfo &GetTabInfo() const { return m_tabInfo; }
    // The client area as the template made it, when the window was last created.
    CRect GetPageRect() const { return m_rcPage; }
    // The strip showing the page, none while it has no window.
    CMyTabCtrl *GetOwner() const { return m_pOwner; }
    // A new caption colour; the owner's tab row shows it at once.
    void SetTabTextColor(COLORREF color);

protected:
    void OnDestroy() override;

private:
    TabInfo m_tabInfo;
    CRect m_rcPage;
    CMyTabCtrl *m_pOwner = nullptr;
};

} // namespace MyTabCtrl
