#include "baukosten/pages/cdetail.h"

#include "baukosten/app/helptopic.h"
#include "baukosten/resource.h"

CDetail::CDetail(CBaukostenView *view) : CBaukostenTabPage(view)
{
}

UINT CDetail::GetDialogId() const
{
    return IDD_DETAIL;
}

void CDetail::FillTabInfo(MyTabCtrl::TabInfo *info)
{
    CBaukostenTabPage::FillTabInfo(info);
    info->strHelpTopic = HelpTopic("0-Detailrechner");
}
