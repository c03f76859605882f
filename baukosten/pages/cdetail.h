#pragma once

#include "baukosten/app/cbaukostentabpage.h"
#include "baukosten/controls/clabel.h"
#include "baukosten/controls/cmytabctrl.h"
#include "baukosten/pages/cdetailaw.h"
#include "baukosten/pages/cdetailbg.h"
#include "baukosten/pages/cdetailda.h"
#include "baukosten/pages/cdetailde.h"
#include "baukosten/pages/cdetailgr.h"
#include "baukosten/pages/cdetailiw.h"
#include "baukosten/pages/cdetailnon.h"
#include "baukosten/pages/cdetailte.h"

#include <array>

// The detail calculator's tab of the main view (template 131): the detail total above its own
// strip of eight cost-group pages, the quantity check and the tip line below it, and the icons of
// the detail result, the trade key and the plausibility report. Its data exchange includes the
// cost-group page shown; loading colours the tab of the construction element the tip asks about.
class CDetail : public CBaukostenTabPage
{
    Q_OBJECT

public:
    explicit CDetail(CBaukostenView *view);

    UINT GetDialogId() const override;
    void FillTabInfo(MyTabCtrl::TabInfo *info) override;
    bool OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The strip showed another page: it goes to the middle of this page at its new size.
    void OnPageChanged();
    // The quantity check was switched: the check runs again on the page's values.
    void OnMengenpruefung();
    void OnResult();
    void OnTradeKey();
    void OnPlausibility();

    MyTabCtrl::CMyTabCtrl m_TabCtrl;
    CDetailBG m_BG;
    CDetailGR m_GR;
    CDetailAW m_AW;
    CDetailIW m_IW;
    CDetailDE m_DE;
    CDetailDA m_DA;
    CDetailTE m_TE;
    CDetailNON m_NON;

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    // The seven construction elements in tab order.
    std::array<CDetailElementPage *, 7> ElementPages();
    void ColourTabs();

    CLabel m_lblErgebnis;
    CLabel m_lblGewerke;
    CLabel m_lblPruefung;
    CLabel m_lblTipp;
    CLabel m_lblGesamtText;
    CLabel m_lblGesamt;
};
