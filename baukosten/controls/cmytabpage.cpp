/*
 * Ties a page's window to the strip that shows it: the owner is set only once the window exists
 * and cleared with it, so a colour change repaints only while the page is shown.
 */
#include "baukosten/controls/cmytabpage.h"

#include "baukosten/controls/cmytabctrl.h"

namespace MyTabCtrl {

CMyTabPage::CMyTabPage() = default;

bool CMyTabPage::CreatePage(CMyTabCtrl *owner)
{
    if (!Create(GetDialogId(), owner, WS_CHILD))
        return false;
    m_rcPage = CRect(0, 0, width(), height());
    m_pOwner = owner;
    return true;
}

void CMyTabPage::SetTabTextColor(COLORREF color)
{
    m_tabInfo.crText = color;
    if (m_pOwner)
        m_pOwner->RedrawTabRow();
}

void CMyTabPage::OnDestroy()
{
    m_pOwner = nullptr;
    CDialog::OnDestroy();
}

} // namespace MyTabCtrl
