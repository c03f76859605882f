#include "baukosten/app/cbaukostentabpage.h"

#include "baukosten/app/cbaukostenview.h"
#include "baukosten/app/helptopic.h"
#include "baukosten/app/resourcecursor.h"
#include "baukosten/resource.h"

CBaukostenTabPage::CBaukostenTabPage(CBaukostenView *view) : m_pView(view)
{
}

bool CBaukostenTabPage::OnInitDialog()
{
    m_pDoc = m_pView->GetDocument();
    return CMyTabPage::OnInitDialog();
}

void CBaukostenTabPage::FillTabInfo(MyTabCtrl::TabInfo *info)
{
    info->bBold = true;
    info->nFontHeight = -10;
    info->crText = RGB(153, 0, 0);
    info->strHelpTopic = IntroductionTopic();
    info->hCursor = ResourceCursor(IDC_CURSOR_TAB);
}
